#pragma once
// The main window's entry without its widgets: the origin and destination as typed and verified,
// the city pick list, the commodity lines and the Rate command's checks, in the order the window
// takes them. Each step changes the quote state and answers, as values, what the window shows
// and where its focus goes; the window maps each field to its own control. The benchmark and the
// tests take the same steps without a window, so the order has one home.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rating/shipment_checks.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/point_window.h"
#include "tariffdata/quote_state.h"

namespace quotiva {

struct QuoteGrid;
class QuoteUi;
class SettingsStore;
struct TariffData;

// A field of the main window's entry. The line fields name their commodity line (0 to 4).
enum class EntryField { None, OriginBox, DestBox, CityList, Weight, Class, Density, OceanVolume };

struct EntryFocus {
    EntryField field = EntryField::None;
    int line = 0;
    bool operator==(const EntryFocus& o) const { return field == o.field && line == o.line; }
    bool operator!=(const EntryFocus& o) const { return !(*this == o); }
};

struct EntryMessage {
    std::string text;
    std::string title;
};

// How the commodity lines are entered: a class each, or a density each between Canadian points.
enum class LineMode { Classes, Densities };

// One point's box and the city caption beside it; unset leaves them as they are.
struct PointView {
    std::optional<std::string> box;
    std::optional<std::string> caption;
    // The box emptied as the user empties it: the window's handling of a typed change follows.
    bool emptied = false;
};

// What changes on the window, in this order: the points, the city pick list, the ocean-volume
// controls, the line mode and the transit days. Unset leaves each as it is.
struct EntryView {
    PointView origin, dest;
    // The pick list's rows, filled afresh.
    std::optional<std::vector<std::string>> cityItems;
    // The pick list shown with this caption over it, or closed.
    std::optional<std::string> cityListCaption;
    bool cityListClosed = false;
    // The ocean volume's prompt, its "click here" and its box.
    std::optional<bool> oceanVolumeShown;
    std::optional<bool> willCallShown;
    std::optional<LineMode> lineMode;
    // The transit-days picture and its call label hidden: the lane shown is no longer known.
    bool daysHidden = false;
    // The lane's transit days to show (0: none).
    std::optional<std::uint8_t> transitDays;
};

// One step's answer. The window shows `view`, then the message (and waits for it), then
// `afterMessage`, then moves the focus; a data error that stopped the step is reported last.
struct EntryAnswer {
    EntryView view;
    std::optional<EntryMessage> message;
    EntryView afterMessage;
    EntryFocus focus;
    // Rate only: every check passed and the entries are the quote's; the quote may be run. The
    // focus is where it goes once the quote window has closed.
    bool readyToQuote = false;
    std::exception_ptr error;
};

// The Rate command's entries as the window's boxes hold them.
struct RateEntry {
    std::string originBox, destBox;
    // The point box the focus is still in (OriginBox or DestBox), when Rate comes before the
    // user has left it: the Alt key, or a click on the link, which takes no focus.
    EntryField stillIn = EntryField::None;
    std::array<ShipmentLineEntry, kLineCount> lines;
    std::string oceanVolume;
    bool hawaiiWillCall = false;
};

class QuoteEntrySession {
  public:
    // `slowSearch` runs as the slower postal-code search starts (the window's busy pointer).
    QuoteEntrySession(TariffData& td, QuoteState& q, std::function<void()> slowSearch = {});

    // The origin box's text changed by the user, or a key typed into it.
    void originChanged();
    void originKeyed();
    // The destination box's text changed by the user.
    EntryAnswer destChanged();
    // Coming to the origin box.
    EntryAnswer originFocused();

    // A point box left holding `boxText` (as the box holds it): the point verified, a city name
    // looked up (its pick list shown when it names several), an offshore origin refused, an
    // offshore destination taken to its gateway, and both points verified, the lane refreshed.
    EntryAnswer originLeft(const std::string& boxText);
    EntryAnswer destLeft(const std::string& boxText);
    // The saved default origin put into the origin box as the window becomes active, and the box
    // left at once (blanks only: nothing happens). A saved "City, ST" goes in as its city name;
    // when several cities have the name, the saved one among them is taken at once, and when it
    // is not among them the pick list waits with the focus. The focus then goes on to the
    // destination, unless the origin is refused or waits for its pick.
    EntryAnswer defaultOriginApplied(const std::string& saved);

    // The pick list clicked or left with `row` picked (the first picked row in list order; none
    // when none is picked).
    EntryAnswer cityListClicked(const std::optional<std::string>& row);
    EntryAnswer cityListLeft(const std::optional<std::string>& row);

    // Coming to a weight box: the lane refreshed (shipping-location marks, line mode, days).
    EntryAnswer weightFocused();
    // Enter in a line's weight box, or in its class or density box.
    EntryFocus afterWeight(int line) const;
    EntryFocus afterClass(int line) const;
    // A class box left holding `text`.
    EntryAnswer classLeft(int line, const std::string& text);

    // The Rate command: first the drop-down's marks stored (a failure throws), then the points,
    // the lane and the entries checked and the entries copied into the quote. A point box the
    // user is still in is left first, as Tab would leave it. A point not verified sends the user
    // to its box, told why when the box holds a point typed.
    void storeMarks(const std::vector<AccessorialMark>& marks);
    EntryAnswer rate(const RateEntry& entry);

    bool cityPickPending() const { return q_.CityPickPending; }
    bool bothVerified() const;
    // The transit-days picture hidden: the next lane refreshed works its days out again.
    void forgetDays() { daysLane_ = {}; }
    std::uint8_t transitDays() const { return transitDays_; }

  private:
    class Sink;
    struct Under;

    EntryView& view();
    void tell(const std::string& text, const std::string& title);
    void focus(EntryField field, int line = 0);
    template <class Step>
    EntryAnswer run(Step step);

    void hideOceanControls();
    void refuseOrigin();
    // The point typed into a box (its code field, in capitals) found: a code in the code tables,
    // a name, or a text no code table holds, among the cities. False, told, when nothing is.
    bool findTyped(bool isDest, PointWindow& window);
    bool applyDestinationOffshore();
    void refreshLane(bool origMark, bool destMark);
    void leaveOrigin(const std::string& boxText);
    void leaveDest(const std::string& boxText);
    void chooseFromCityList(const std::optional<std::string>& row, bool fromClick);
    void closeCityList();

    TariffData& td_;
    QuoteState& q_;
    std::function<void()> slowSearch_;
    // The lane (origin and transit-days destination) whose days are shown; empty when none are.
    std::pair<std::string, std::string> daysLane_;
    std::uint8_t transitDays_ = 0;
    // The answer of the step under way.
    EntryAnswer* answer_ = nullptr;
    // The pick list has been shown and not closed since.
    bool cityListShown_ = false;
};

// The quote of the entries the Rate command passed, rated and laid out into the grid: a discount
// change on an earlier quote window does not carry over to a new quote.
void RateEnteredQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
                      QuoteUi& ui);

}  // namespace quotiva
