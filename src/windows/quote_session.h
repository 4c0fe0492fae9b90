#pragma once
// Rating the shipment on screen and showing its quote: the quote window stays up until the user
// leaves it, and an accessorial picked on it rates the same shipment again and shows the new
// quote in a fresh window.

#include <cstdint>
#include <functional>

#include "rating/quote_ui.h"

class QWidget;

namespace quotiva {

struct AppContext;
struct QuoteGrid;
struct QuoteState;
struct TariffData;

// The windows' answers to what the quote layout asks: the message window and the C.O.D. amount
// window; a quote from the Rate command also takes the main window out of the way.
class WindowQuoteUi : public QuoteUi {
public:
    WindowQuoteUi(AppContext& ctx, QWidget* parent) : ctx_(ctx), parent_(parent) {}
    int ShowMessage(const std::string& text, int style, const std::string& title) override;
    float AskCodAmount() override;
    void HideMainWindow() override;

private:
    AppContext& ctx_;
    QWidget* parent_;
};

// How a quote is rated for the quote window: into the quote state and grid the window will show,
// setting the transit days it shows. False when there is nothing to show (the rating told the
// user why); raises for a shipment that cannot be rated.
using RateForWindow = std::function<bool(std::uint8_t& transitDays)>;

// Rates with `rate`; a rating that fails drops the quote-window picks, so they cannot reach a
// later quote, and is raised.
bool RateQuoteForWindow(TariffData& td, const RateForWindow& rate, std::uint8_t& transitDays);

// Rates `q` into `grid` with `rate` and shows them in the quote window over `parent` until the
// user leaves it; an accessorial pick on the window rates again and shows the new quote in a
// fresh window. Raises what the rating raises.
void RunQuoteWindow(AppContext& ctx, QuoteState& q, QuoteGrid& grid, QuoteUi& ui, QWidget* parent,
                    const RateForWindow& rate);

// The main window's quote: ctx.q rated into ctx.grid with the main window's transit days, shown
// over `parent` (the main window) until the user leaves it. Raises DataError for a shipment that
// cannot be rated.
void RunQuoteWindow(AppContext& ctx, QuoteUi& ui, QWidget* parent);

// The main window's Rate command: RunQuoteWindow with the windows' answers. A shipment the tariff
// data cannot rate is reported instead of ending the program.
void RateFromMainWindow(AppContext& ctx, QWidget* mainWindow);

}  // namespace quotiva
