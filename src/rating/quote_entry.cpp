#include "rating/quote_entry.h"

#include <algorithm>

#include "common/carrier_info.h"
#include "common/text_rules.h"
#include "rating/quote_run.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

namespace {

constexpr const char* kDataEntryError = "Data Entry Error";

// A city name has no digit in its first two characters (a ZIP begins with one, a postal code
// has one second). A text with one there that no code table holds is still sought as a name:
// a few cities' names begin with a number ("100 Mile House").
bool isCityName(const std::string& s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !(s.size() > 0 && digit(s[0])) && !(s.size() > 1 && digit(s[1]));
}

// Trimmed as the window's boxes trim their text, whatever blanks they hold.
std::string trimmed(const std::string& s) {
    return TrimBlanks(s, Blank::WhiteSpace);
}

std::string notVerifiedMessage(bool isDest) {
    return isDest ? "Destination was not verified.  Please try again."
                  : "Origin was not verified.  Please try again.";
}

EntryField fieldOf(ShipmentField f) {
    switch (f) {
        case ShipmentField::Weight:
            return EntryField::Weight;
        case ShipmentField::Class:
            return EntryField::Class;
        case ShipmentField::Density:
            return EntryField::Density;
        case ShipmentField::OceanVolume:
            return EntryField::OceanVolume;
    }
    return EntryField::None;
}

}  // namespace

// What point resolution writes, kept in the answer of the step under way.
class QuoteEntrySession::Sink : public PointWindow {
  public:
    explicit Sink(QuoteEntrySession& s) : s_(s) {}
    void clearCityList() override { s_.view().cityItems.emplace(); }
    void addCityItem(const std::string& item) override {
        auto& items = s_.view().cityItems;
        if (!items) items.emplace();
        items->push_back(item);
    }
    void showCityList(const std::string& caption) override {
        s_.view().cityListCaption = caption;
        s_.cityListShown_ = true;
    }
    void setPointBox(bool isDest, const std::string& text) override {
        (isDest ? s_.view().dest : s_.view().origin).box = text;
    }
    void setPointCaption(bool isDest, const std::string& text) override {
        (isDest ? s_.view().dest : s_.view().origin).caption = text;
    }
    void showBusyPointer() override {
        if (s_.slowSearch_) s_.slowSearch_();
    }

  private:
    QuoteEntrySession& s_;
};

QuoteEntrySession::QuoteEntrySession(TariffData& td, QuoteState& q,
                                     std::function<void()> slowSearch)
    : td_(td), q_(q), slowSearch_(std::move(slowSearch)) {}

EntryView& QuoteEntrySession::view() {
    return answer_->message ? answer_->afterMessage : answer_->view;
}

void QuoteEntrySession::tell(const std::string& text, const std::string& title) {
    answer_->message = EntryMessage{text, title};
}

void QuoteEntrySession::focus(EntryField field, int line) {
    answer_->focus = {field, line};
}

// The answer of a step under way, for as long as the step runs.
struct QuoteEntrySession::Under {
    Under(QuoteEntrySession& s, EntryAnswer& a) : s_(s) { s_.answer_ = &a; }
    ~Under() { s_.answer_ = nullptr; }
    QuoteEntrySession& s_;
};

// Runs one step with its answer under way. A data error stops the step; what it had answered
// until then is still shown, the error after it.
template <class Step>
EntryAnswer QuoteEntrySession::run(Step step) {
    EntryAnswer a;
    const Under under(*this, a);
    try {
        step();
    } catch (const std::exception&) {
        a.error = std::current_exception();
    }
    // The pick list is up exactly while a pick is pending: a list left up without one would
    // hold a row that does nothing when clicked.
    if (cityListShown_ && !q_.CityPickPending) closeCityList();
    return a;
}

void QuoteEntrySession::closeCityList() {
    view().cityListClosed = true;
    cityListShown_ = false;
    q_.CityPickPending = false;
}

bool QuoteEntrySession::bothVerified() const {
    return q_.Orig.Country + q_.Dest.Country < kCountryNotVerified;
}

void QuoteEntrySession::originChanged() {
    q_.Orig.Country = kCountryNotVerified;
    // Dropped on a change rather than on entering the box: a picked "City, ST" is not looked up
    // again when the box is left, and the quote reads the origin's state.
    q_.Orig.State.clear();
}

void QuoteEntrySession::originKeyed() {
    q_.Orig.Country = kCountryNotVerified;
}

void QuoteEntrySession::hideOceanControls() {
    view().oceanVolumeShown = false;
    view().willCallShown = false;
}

EntryAnswer QuoteEntrySession::destChanged() {
    return run([this] {
        q_.Dest.Country = kCountryNotVerified;
        // A changed destination starts without the earlier one's offshore state.
        q_.Dest.State.clear();
        ClearOffshoreDestination(q_);
        hideOceanControls();
    });
}

EntryAnswer QuoteEntrySession::originFocused() {
    EntryAnswer a;
    // Not run(): a failure here is not the step's to report.
    const Under under(*this, a);
    if (!IsAlaskaHawaiiPR(td_, q_.OffshoreZip)) {
        q_.OffshoreState.clear();
        hideOceanControls();
    }
    return a;
}

void QuoteEntrySession::refuseOrigin() {
    tell(OffshoreOriginNotice(q_.Orig.State), kOffshoreOriginTitle);
    view().origin.emptied = true;
    view().origin.caption = "";
    focus(EntryField::OriginBox);
}

void QuoteEntrySession::refreshLane(bool origMark, bool destMark) {
    if (!bothVerified()) return;
    if (origMark) q_.Orig.IsShipLoc = IsShipLocZip(td_, q_, q_.Orig.Zip3, false);
    if (destMark) q_.Dest.IsShipLoc = IsShipLocZip(td_, q_, q_.Dest.Zip3, true);
    view().lineMode = IsCanadaToCanada(q_) ? LineMode::Densities : LineMode::Classes;
    // Transit days run to the typed offshore ZIP, not to its gateway. They are worked out when
    // the lane changes; leaving a box of the lane shown keeps its days.
    std::pair<std::string, std::string> lane{q_.Orig.Zip, TransitDaysDestination(td_, q_)};
    if (lane == daysLane_) return;
    // A service-days file that cannot be read leaves no days shown, never the last lane's.
    daysLane_ = {};
    transitDays_ = 0;
    view().transitDays = transitDays_;
    transitDays_ = ServiceDays(td_, lane.first, lane.second);
    view().transitDays = transitDays_;
    daysLane_ = std::move(lane);
}

EntryAnswer QuoteEntrySession::originLeft(const std::string& boxText) {
    return run([this, &boxText] { leaveOrigin(boxText); });
}

EntryAnswer QuoteEntrySession::defaultOriginApplied(const std::string& saved) {
    return run([this, &saved] {
        if (trimmed(saved).empty()) return;
        // A saved "City, ST" goes into the box as its city name, which is looked up again.
        const std::string text = saved.substr(0, saved.find(','));
        originChanged();
        view().origin.box = text;
        focus(EntryField::DestBox);
        leaveOrigin(text);
        if (!q_.CityPickPending) return;
        // The city the user saved, among those of its name, is taken at once; when it is not
        // among them the list waits for the user's choice.
        const std::optional<std::vector<std::string>>& rows = view().cityItems;
        if (!rows) return;
        const auto row = std::find_if(rows->begin(), rows->end(), [&](const std::string& r) {
            return SameTextIgnoringCase(r, trimmed(saved));
        });
        if (row != rows->end()) chooseFromCityList(*row, true);
    });
}

void QuoteEntrySession::leaveOrigin(const std::string& boxText) {
    Sink sink(*this);
    view().origin.caption = "";
    const std::string text = trimmed(boxText);
    if (!text.empty() && text.find(',') == std::string::npos) {
        q_.Orig.Zip = UpperCased(text);
        view().origin.box = q_.Orig.Zip;
        // The box rewritten in capitals is a changed origin, as though typed so.
        if (q_.Orig.Zip != boxText) {
            originChanged();
            view().daysHidden = true;
            forgetDays();
        }
        q_.Orig.Country = kCountryNotVerified;
        if (!findTyped(false, sink)) return;
        // A name waiting in the pick list is no offshore ZIP.
        if (RefuseOffshoreOrigin(td_, q_)) return refuseOrigin();
    }
    view().origin.caption = q_.Orig.CityText;
    // The mark is taken whether or not the destination is verified yet; it also brings a
    // Canadian origin's lane key to the form its pricing rows are keyed by.
    q_.Orig.IsShipLoc = IsShipLocZip(td_, q_, q_.Orig.Zip3, false);
    refreshLane(false, ResolveGatewayAgain(td_, q_, sink));
}

bool QuoteEntrySession::findTyped(bool isDest, PointWindow& window) {
    const std::string typed = q_.point(isDest).Zip;
    if (!isCityName(typed) && LookupPoint(td_, q_, window, typed, isDest)) {
        (isDest ? view().dest : view().origin).caption = q_.point(isDest).CityText;
        return true;
    }
    if (!FindCitiesByName(td_, q_, window, typed, isDest)) {
        tell(notVerifiedMessage(isDest), kDataEntryError);
        focus(isDest ? EntryField::DestBox : EntryField::OriginBox);
        return false;
    }
    // The list waits for a pick; a single city resolved moves on to the next box.
    if (q_.CityPickPending)
        focus(EntryField::CityList);
    else if (isDest)
        focus(EntryField::Weight, 0);
    else
        focus(EntryField::DestBox);
    return true;
}

bool QuoteEntrySession::applyDestinationOffshore() {
    Sink sink(*this);
    const OffshoreDestination how = ApplyOffshoreDestination(td_, q_, sink);
    if (how == OffshoreDestination::SpecialService) {
        // Not a destination the quote can be rated to.
        tell(kSpecialServiceNotice, kSpecialServiceTitle);
        focus(EntryField::DestBox);
        return false;
    }
    if (how == OffshoreDestination::Gateway) {
        if (NeedsOceanVolume(td_, q_)) view().oceanVolumeShown = true;
        if (q_.DestIsHI) view().willCallShown = true;
    }
    return true;
}

EntryAnswer QuoteEntrySession::destLeft(const std::string& boxText) {
    return run([this, &boxText] { leaveDest(boxText); });
}

void QuoteEntrySession::leaveDest(const std::string& boxText) {
    Sink sink(*this);
    view().dest.caption = "";
    const std::string text = trimmed(boxText);
    if (!text.empty() && text.find(',') == std::string::npos) {
        q_.Dest.Zip = UpperCased(text);
        view().dest.box = q_.Dest.Zip;
        q_.Dest.Country = kCountryNotVerified;
        ClearOffshoreDestination(q_);
        hideOceanControls();
        if (!findTyped(true, sink)) return;
        // Resolved, by its code or as the single city of its name, it is offshore-checked.
        if (q_.Dest.Country != kCountryNotVerified && !applyDestinationOffshore()) return;
    }
    refreshLane(false, true);
}

void QuoteEntrySession::chooseFromCityList(const std::optional<std::string>& row, bool fromClick) {
    Sink sink(*this);
    const bool isDest = q_.CityPickForDest != 0;
    if (!row) {
        const std::string which = isDest      ? "Destination was not verified.  Choose a city.  "
                                  : fromClick ? "Origin was not verified.  Choose a city.  "
                                              : "Origin was not verified. Choose a city.  ";
        tell(which + "Please try again.", kDataEntryError);
        if (fromClick) return focus(EntryField::CityList);
        // Left without a choice: told once, and the user goes on where the focus went. Pulling
        // the focus back would tell it again at every try to leave, with the rest of the window
        // held until a city is chosen. The point stays unverified (the Rate command tells it and
        // returns to its box), and leaving the box again brings the list back.
        return closeCityList();
    }
    const bool resolved = SetPointFromCityList(td_, q_, sink, *row);
    // An offshore origin is refused whichever way the list was left.
    if (RefuseOffshoreOrigin(td_, q_)) {
        closeCityList();
        return refuseOrigin();
    }
    if (!resolved) {
        closeCityList();
        tell(notVerifiedMessage(isDest), kDataEntryError);
        return focus(isDest ? EntryField::DestBox : EntryField::OriginBox);
    }
    (isDest ? view().dest : view().origin).box = *row;
    closeCityList();
    if (isDest) {
        if (!applyDestinationOffshore()) return;
        focus(EntryField::Weight, 0);
    } else {
        if (ResolveGatewayAgain(td_, q_, sink)) refreshLane(false, true);
        focus(EntryField::DestBox);
    }
}

EntryAnswer QuoteEntrySession::cityListClicked(const std::optional<std::string>& row) {
    if (!q_.CityPickPending) return {};
    return run([this, &row] { chooseFromCityList(row, true); });
}

EntryAnswer QuoteEntrySession::cityListLeft(const std::optional<std::string>& row) {
    if (!q_.CityPickPending) return {};
    return run([this, &row] {
        if (IsAlaskaHawaiiPR(td_, q_.Orig.Zip)) return;
        chooseFromCityList(row, false);
    });
}

EntryAnswer QuoteEntrySession::weightFocused() {
    return run([this] { refreshLane(true, true); });
}

EntryFocus QuoteEntrySession::afterWeight(int line) const {
    return {IsCanadaToCanada(q_) ? EntryField::Density : EntryField::Class, line};
}

EntryFocus QuoteEntrySession::afterClass(int line) const {
    if (line < kLineCount - 1) return {EntryField::Weight, line + 1};
    return {};
}

EntryAnswer QuoteEntrySession::classLeft(int line, const std::string& text) {
    return run([&] {
        if (IsFreightClassText(text, td_.ClassList)) return;
        tell(kIllegalClassMessage, kIllegalClassTitle);
        focus(EntryField::Class, line);
    });
}

void QuoteEntrySession::storeMarks(const std::vector<AccessorialMark>& marks) {
    StoreAccessorialMarks(td_, marks);
}

EntryAnswer QuoteEntrySession::rate(const RateEntry& entry) {
    return run([this, &entry] {
        // Rate before the user has left a point box: what the box holds is verified first, as
        // leaving the box verifies it, and a point not found, refused or waiting in the pick
        // list has been told or shown there.
        for (const bool isDest : {false, true}) {
            const EntryField box = isDest ? EntryField::DestBox : EntryField::OriginBox;
            if (entry.stillIn != box || q_.point(isDest).Country != kCountryNotVerified) continue;
            if (isDest)
                leaveDest(entry.destBox);
            else
                leaveOrigin(entry.originBox);
            if (answer_->message || q_.CityPickPending) return;
        }
        // A point typed and not verified (not found, or its pick list left without a choice)
        // is told as when its box was left; an empty box is only where the user goes next.
        for (const bool isDest : {false, true}) {
            if (q_.point(isDest).Country != kCountryNotVerified) continue;
            if (!trimmed(isDest ? entry.destBox : entry.originBox).empty())
                tell(notVerifiedMessage(isDest), kDataEntryError);
            return focus(isDest ? EntryField::DestBox : EntryField::OriginBox);
        }
        q_.GridCode = LaneGridCodeNumber(td_, q_.Orig.Subscript, q_.Dest.Subscript);
        if (q_.GridCode == kNoServiceGridCode) {
            tell("As of " + td_.EffectiveDate + " " + kCarrierNameUpper + " " +
                     "does not service this lane.  Please contact your Service Center.",
                 "No Service");
            return focus(EntryField::OriginBox);
        }

        ShipmentEntry checked;
        checked.lines = entry.lines;
        checked.canadaToCanada = IsCanadaToCanada(q_);
        checked.oceanVolume = entry.oceanVolume;
        // A Hawaii or Puerto Rico destination; Alaska is reached by road and air.
        checked.oceanVolumeRequired = NeedsOceanVolume(td_, q_);
        const auto failure = FirstShipmentFailure(checked, td_.ClassList);
        // The weights are the quote's once the lines themselves have passed; only the ocean
        // volume is checked after they are copied.
        if (!failure || failure->field == ShipmentField::OceanVolume) {
            for (int i = 0; i < kLineCount; ++i) {
                q_.Lines[i].Weight = trimmed(entry.lines[i].weight);
                q_.Lines[i].ClassBox = entry.lines[i].classText;
                q_.Lines[i].Density = trimmed(entry.lines[i].density);
            }
        }
        if (failure) {
            tell(failure->message, failure->title);
            if (failure->field == ShipmentField::OceanVolume) view().oceanVolumeShown = true;
            return focus(fieldOf(failure->field), failure->line < 0 ? 0 : failure->line);
        }
        q_.OceanCube = trimmed(entry.oceanVolume);
        q_.HawaiiWillCall = entry.hawaiiWillCall;
        answer_->readyToQuote = true;
        focus(EntryField::OriginBox);
    });
}

void RateEnteredQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
                      QuoteUi& ui) {
    q.ChangingDiscount = false;
    RunQuote(td, settings, q, grid, ui);
}

}  // namespace quotiva
