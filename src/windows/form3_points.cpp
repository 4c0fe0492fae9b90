// The main window's points: the origin and destination boxes, their verification, the offshore
// destinations and the city pick list.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "rating/quote_ui.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_keys.h"
#include "windows/form3.h"
#include "windows/form3_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva {

using namespace form3_parts;

namespace {

// Runs `f` when the scope ends, however it ends.
template <class F>
struct OnExit {
    F f;
    ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

// A city name has no digit in its first two characters (a ZIP begins with one, a postal code
// has one second).
bool isCityName(const std::string& s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !(s.size() > 0 && digit(s[0])) && !(s.size() > 1 && digit(s[1]));
}

}  // namespace

void Form3::lblorigin_DblClick() {
    const std::string text = txtOzip->text().toStdString();
    try {
        ctx_.settings->Save(settings::kDefaultOrigin, text);
    } catch (const std::exception& e) {
        showDataError(e);
        return;
    }
    Msg(text + " will be saved as the default origin" + " ZIP/Postal code", "Saved");
}

// A point's caption and the transit-days picture belong to the points as verified now: a point
// that lost its verification (typed over, emptied, not found, refused, waiting on the city
// list) shows no caption, and the picture needs both points verified.
void Form3::clearUnverifiedPoints() {
    if (q_.Orig.Country == kCountryNotVerified) lblOrigCityState->clear();
    if (q_.Dest.Country == kCountryNotVerified) lblDestCityState->clear();
    if (!bothVerified()) {
        imgDays->hide();
        lblCall->hide();
        daysLane_ = {};
    }
}

void Form3::txtOzip_Change() {
    if (writingPointBox_) return;
    q_.Orig.Country = kCountryNotVerified;
    clearUnverifiedPoints();
    // Dropped on a change rather than on entering the box: a picked "City, ST" is not looked up
    // again when the box is left, and the quote reads the origin's state.
    q_.Orig.State.clear();
}

void Form3::txtdzip_Change() {
    if (writingPointBox_) return;
    q_.Dest.Country = kCountryNotVerified;
    // A changed destination starts without the earlier one's offshore state.
    q_.Dest.State.clear();
    clearOffshore();
    showOceanControls(false);
    clearUnverifiedPoints();
}

void Form3::txtOzip_GotFocus() {
    if (!IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip)) {
        q_.OffshoreState.clear();
        showOceanControls(false);
    }
}

void Form3::txtOzip_Click() {
    if (q_.CityPickPending) lstCities->setFocus(Qt::OtherFocusReason);
}

void Form3::clearOffshore() {
    ClearOffshoreDestination(q_);
}

void Form3::showOceanControls(bool show) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblDensity, lblClickHere, txtOceanDensity,
                                                      chkHawaiiWillCall})
        w->setVisible(show);
}

bool Form3::bothVerified() const {
    return q_.Orig.Country + q_.Dest.Country < kCountryNotVerified;
}

void Form3::refreshLane(bool origMark, bool destMark) {
    if (!bothVerified()) return;
    if (origMark) q_.Orig.IsShipLoc = IsShipLocZip(ctx_.td, q_, q_.Orig.Zip3, false);
    if (destMark) q_.Dest.IsShipLoc = IsShipLocZip(ctx_.td, q_, q_.Dest.Zip3, true);
    if (IsCanadaToCanada(q_))
        SetDensityMode();
    else
        SetClassMode();
    // Transit days run to the typed offshore ZIP, not to its gateway. They are worked out when
    // the lane changes; leaving a box of the lane shown keeps its days.
    std::pair<std::string, std::string> lane{q_.Orig.Zip, TransitDaysDestination(ctx_.td, q_)};
    if (lane == daysLane_) return;
    // A service-days file that cannot be read leaves no days shown, never the last lane's.
    daysLane_ = {};
    ctx_.TransitDays = 0;
    ShowTransitDays(ctx_.td.installDir, ctx_.TransitDays, imgDays);
    ctx_.TransitDays = ServiceDays(ctx_.td, lane.first, lane.second);
    ShowTransitDays(ctx_.td.installDir, ctx_.TransitDays, imgDays);
    daysLane_ = std::move(lane);
}

void Form3::refuseOrigin() {
    Msg(OffshoreOriginNotice(q_.Orig.State), kOffshoreOriginTitle);
    txtOzip->setText("");
    lblOrigCityState->setText("");
    txtOzip->setFocus(Qt::OtherFocusReason);
}

void Form3::txtOzip_LostFocus() {
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    if (ctx_.modal->ChildWindowOpen()) return;
    try {
        lblOrigCityState->setText("");
        const std::string text = trimmed(txtOzip->text());
        if (!text.empty() && text.find(',') == std::string::npos) {
            const QString upper = QString::fromStdString(text).toUpper();
            q_.Orig.Zip = upper.toStdString();
            txtOzip->setText(upper);
            q_.Orig.Country = kCountryNotVerified;
            if (isCityName(q_.Orig.Zip)) {
                if (!FindCitiesByName(ctx_.td, q_, *this, q_.Orig.Zip, false)) {
                    Msg("Origin was not verified.  Please try again.", kDataEntryError);
                    txtOzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                if (!q_.CityPickPending && RefuseOffshoreOrigin(ctx_.td, q_)) {
                    refuseOrigin();
                    return;
                }
            } else {
                if (!LookupPoint(ctx_.td, q_, *this, q_.Orig.Zip, false)) {
                    Msg("Origin was not verified.  Please try again.", kDataEntryError);
                    txtOzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                lblOrigCityState->setText(QString::fromStdString(q_.Orig.CityText));
                if (RefuseOffshoreOrigin(ctx_.td, q_)) {
                    refuseOrigin();
                    return;
                }
            }
        }
        lblOrigCityState->setText(QString::fromStdString(q_.Orig.CityText));
        // The mark is taken whether or not the destination is verified yet; it also brings a
        // Canadian origin's lane key to the form its pricing rows are keyed by.
        q_.Orig.IsShipLoc = IsShipLocZip(ctx_.td, q_, q_.Orig.Zip3, false);
        refreshLane(false, ResolveGatewayAgain(ctx_.td, q_, *this));
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

bool Form3::applyDestinationOffshore() {
    const OffshoreDestination how = ApplyOffshoreDestination(ctx_.td, q_, *this);
    if (how == OffshoreDestination::SpecialService) {
        // Not a destination the quote can be rated to.
        Msg(kSpecialServiceNotice, kSpecialServiceTitle);
        txtdzip->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (how == OffshoreDestination::Gateway) {
        if (NeedsOceanVolume(ctx_.td, q_)) {
            lblDensity->show();
            lblClickHere->show();
            txtOceanDensity->show();
        }
        if (q_.DestIsHI) chkHawaiiWillCall->show();
    }
    return true;
}

void Form3::txtdzip_LostFocus() {
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    if (ctx_.modal->ChildWindowOpen()) return;
    try {
        lblDestCityState->setText("");
        const std::string text = trimmed(txtdzip->text());
        if (!text.empty() && text.find(',') == std::string::npos) {
            const QString upper = QString::fromStdString(text).toUpper();
            q_.Dest.Zip = upper.toStdString();
            writingPointBox_ = true;
            txtdzip->setText(upper);
            writingPointBox_ = false;
            q_.Dest.Country = kCountryNotVerified;
            clearOffshore();
            showOceanControls(false);
            if (isCityName(q_.Dest.Zip)) {
                if (!FindCitiesByName(ctx_.td, q_, *this, q_.Dest.Zip, true)) {
                    Msg("Destination was not verified.  Please try again.", kDataEntryError);
                    txtdzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                // A single city resolved at once is offshore-checked like a typed ZIP.
                if (!q_.CityPickPending && q_.Dest.Country != kCountryNotVerified &&
                    !applyDestinationOffshore())
                    return;
            } else {
                if (!LookupPoint(ctx_.td, q_, *this, q_.Dest.Zip, true)) {
                    Msg("Destination was not verified.  Please try again.", kDataEntryError);
                    txtdzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                lblDestCityState->setText(QString::fromStdString(q_.Dest.CityText));
                if (!applyDestinationOffshore()) return;
            }
        }
        refreshLane(false, true);
    } catch (const std::exception& e) {
        writingPointBox_ = false;
        showDataError(e);
    }
}

void Form3::txtWeight_GotFocus() {
    try {
        refreshLane(true, true);
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

void Form3::chooseFromCityList(bool fromClick) {
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    const bool isDest = q_.CityPickForDest != 0;
    const QList<QListWidgetItem*> selected = lstCities->selectedItems();
    auto closeList = [this] {
        lstCities->hide();
        lblChooseCity->hide();
        q_.CityPickPending = false;
    };
    if (selected.isEmpty()) {
        const std::string which = isDest ? "Destination was not verified.  Choose a city.  "
                                  : fromClick ? "Origin was not verified.  Choose a city.  "
                                              : "Origin was not verified. Choose a city.  ";
        Msg(which + "Please try again.", kDataEntryError);
        if (fromClick) {
            lstCities->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Left without a choice: told once, and the user goes on where the focus went. Pulling
        // the focus back would tell it again at every try to leave, with the rest of the window
        // held until a city is chosen. The point stays unverified (the Rate command returns to
        // its box), and leaving the box again brings the list back.
        closeList();
        return;
    }
    // The first selected row in list order.
    QListWidgetItem* first = selected.front();
    for (QListWidgetItem* it : selected)
        if (lstCities->row(it) < lstCities->row(first)) first = it;
    const std::string row = first->text().toStdString();
    const bool resolved = SetPointFromCityList(ctx_.td, q_, *this, row);
    // An offshore origin is refused whichever way the list was left.
    if (RefuseOffshoreOrigin(ctx_.td, q_)) {
        closeList();
        refuseOrigin();
        return;
    }
    if (!resolved) {
        closeList();
        Msg(isDest ? "Destination was not verified.  Please try again."
                   : "Origin was not verified.  Please try again.",
            kDataEntryError);
        setFocus(isDest ? PointFocus::DestBox : PointFocus::OriginBox);
        return;
    }
    setPointBox(isDest, row);
    closeList();
    if (isDest) {
        if (!applyDestinationOffshore()) return;
        txtWeight[0]->setFocus(Qt::OtherFocusReason);
    } else {
        if (ResolveGatewayAgain(ctx_.td, q_, *this)) refreshLane(false, true);
        txtdzip->setFocus(Qt::OtherFocusReason);
    }
}

void Form3::lstCities_Click() {
    if (!q_.CityPickPending) return;
    try {
        chooseFromCityList(true);
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

void Form3::lstCities_LostFocus() {
    if (!q_.CityPickPending) return;
    try {
        if (IsAlaskaHawaiiPR(ctx_.td, q_.Orig.Zip)) return;
        chooseFromCityList(false);
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

// PointWindow

void Form3::clearCityList() {
    lstCities->clear();
}

void Form3::addCityItem(const std::string& item) {
    lstCities->addItem(QString::fromStdString(item));
}

void Form3::showCityList(const std::string& caption) {
    lblChooseCity->setText(QString::fromStdString(caption));
    lblChooseCity->show();
    lblChooseCity->raise();
    lstCities->show();
    lstCities->raise();
}

void Form3::setPointBox(bool isDest, const std::string& text) {
    writingPointBox_ = true;
    (isDest ? txtdzip : txtOzip)->setText(QString::fromStdString(text));
    writingPointBox_ = false;
}

void Form3::setPointCaption(bool isDest, const std::string& text) {
    (isDest ? lblDestCityState : lblOrigCityState)->setText(QString::fromStdString(text));
}

void Form3::setFocus(PointFocus control) {
    QWidget* w = control == PointFocus::OriginBox  ? static_cast<QWidget*>(txtOzip)
                 : control == PointFocus::DestBox  ? static_cast<QWidget*>(txtdzip)
                 : control == PointFocus::CityList ? static_cast<QWidget*>(lstCities)
                                                   : static_cast<QWidget*>(txtWeight[0]);
    w->setFocus(Qt::OtherFocusReason);
}

void Form3::showBusyPointer() {
    setCursor(Qt::WaitCursor);
}

}  // namespace quotiva
