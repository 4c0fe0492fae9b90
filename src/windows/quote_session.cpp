/*
 * Connects the rating of a quote to the windows that show it. RateFromMainWindow starts the main
 * window's quote and turns exceptions into a report; the RunQuoteWindow it calls supplies the
 * rating step, and the general one loops over rating and showing. The quote state and grid are
 * shared by reference, so each rating must finish before its window is built.
 */
#include "windows/quote_session.h"

#include <QWidget>

#include "rating/quote_entry.h"
#include "rating/quote_run.h"
#include "windows/app_context.h"
#include "windows/cod_window.h"
#include "windows/error_report.h"
#include "windows/message_window.h"
#include "windows/quote_window.h"

namespace quotiva {

int WindowQuoteUi::ShowMessage(const std::string& text, int style, const std::string& title) {
    return quotiva::ShowMessage(ctx_, text, style, title);
}

float WindowQuoteUi::AskCodAmount() {
    frmCOD dlg(parent_);
    ctx_.modal->RunModal(dlg);
    return dlg.amount();
}

void WindowQuoteUi::HideMainWindow() {
    if (ctx_.MainWindow) ctx_.MainWindow->hide();
}

bool RateQuoteForWindow(TariffData& td, const RateForWindow& rate, std::uint8_t& transitDays) {
    try {
        return rate(transitDays);
    } catch (...) {
        ClearQuoteWindowPicks(td);
        // Rethrows the same exception, type intact, for the caller to report.
        throw;
    }
}

void RunQuoteWindow(AppContext& ctx, QuoteState& q, QuoteGrid& grid, QuoteUi& ui, QWidget* parent,
                    const RateForWindow& rate) {
    for (;;) {
        // Declared inside the loop so that no round sees the previous round's days.
        std::uint8_t transitDays = 0;
        if (!RateQuoteForWindow(ctx.td, rate, transitDays)) return;
        frmQPO window(ctx, q, grid, transitDays, ui, parent);
        window.ShowGrid();
        ctx.modal->RunModal(window);
        if (window.outcome() != frmQPO::Outcome::ReRate) return;
    }
}

void RunQuoteWindow(AppContext& ctx, QuoteUi& ui, QWidget* parent) {
    RunQuoteWindow(ctx, ctx.q, ctx.grid, ui, parent, [&](std::uint8_t& transitDays) {
        RateEnteredQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
        transitDays = ctx.TransitDays;
        // Failures leave by exception, so this path never reports false.
        return true;
    });
}

void RateFromMainWindow(AppContext& ctx, QWidget* mainWindow) {
    WindowQuoteUi ui(ctx, mainWindow);
    try {
        RunQuoteWindow(ctx, ui, mainWindow);
    } catch (const std::exception& e) {
        ReportRatingError(ctx, mainWindow, e);
    }
}

}  // namespace quotiva
