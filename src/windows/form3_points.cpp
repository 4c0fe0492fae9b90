// The main window's points: the origin and destination boxes, their verification, the offshore
// destinations and the city pick list.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "rating/quote_entry.h"
#include "tariffdata/data_error.h"
#include "tariffdata/settings_keys.h"
#include "windows/form3.h"
#include "windows/error_report.h"
#include "windows/form3_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/select_on_focus.h"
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

}  // namespace

void Form3::lblorigin_DblClick() {
    const std::string text = txtOzip->text().toStdString();
    try {
        ctx_.settings->Save(settings::kDefaultOrigin, text);
    } catch (const DataError& e) {
        ReportError(ctx_, this, DataFailureReport(), e.number(),
                    e.description() + "\n\nThe default origin (" + text + ") was not saved.");
        return;
    }
    Msg(text + " will be saved as the default origin" + " ZIP/Postal code", "Saved");
    // Back in the box after the notice, what the user types next replaces the saved text.
    if (focusWidget() == txtOzip) SelectOnFocus::SendBack(txtOzip);
}

void Form3::applyDefaultOrigin(const std::string& saved) {
    // Like the origin box's own check, it waits while a window opened from here is open.
    if (ctx_.modal->ChildWindowOpen()) return;
    const OnExit showVerified{[this] {
        skipFocusHandlers_ = false;
        clearUnverifiedPoints();
    }};
    // The window moves the focus itself: the box or list it leaves is not checked for it.
    skipFocusHandlers_ = true;
    showAnswer(session_.defaultOriginApplied(saved));
}

// A point's caption and the transit-days picture belong to the points as verified now: a point
// that lost its verification (typed over, emptied, not found, refused, waiting on the city
// list) shows no caption, and the picture needs both points verified.
void Form3::clearUnverifiedPoints() {
    if (q_.Orig.Country == kCountryNotVerified) lblOrigCityState->clear();
    if (q_.Dest.Country == kCountryNotVerified) lblDestCityState->clear();
    if (!session_.bothVerified()) {
        imgDays->hide();
        lblCall->hide();
        session_.forgetDays();
    }
}

void Form3::txtOzip_Change() {
    if (writingPointBox_) return;
    session_.originChanged();
    clearUnverifiedPoints();
}

void Form3::txtdzip_Change() {
    if (writingPointBox_) return;
    showAnswer(session_.destChanged());
    clearUnverifiedPoints();
}

void Form3::txtOzip_GotFocus() {
    showAnswer(session_.originFocused());
}

void Form3::txtOzip_Click() {
    if (session_.cityPickPending()) lstCities->setFocus(Qt::OtherFocusReason);
}

void Form3::txtOzip_LostFocus() {
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    if (ctx_.modal->ChildWindowOpen()) return;
    showAnswer(session_.originLeft(txtOzip->text().toStdString()));
}

void Form3::txtdzip_LostFocus() {
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    if (ctx_.modal->ChildWindowOpen()) return;
    showAnswer(session_.destLeft(txtdzip->text().toStdString()));
}

void Form3::txtWeight_GotFocus() {
    showAnswer(session_.weightFocused());
}

std::optional<std::string> Form3::pickedCity(bool offered) const {
    const QList<QListWidgetItem*> selected = lstCities->selectedItems();
    if (selected.isEmpty() || (cityRowOffered_ && !offered)) return std::nullopt;
    QListWidgetItem* first = selected.front();
    for (QListWidgetItem* it : selected)
        if (lstCities->row(it) < lstCities->row(first)) first = it;
    return first->text().toStdString();
}

void Form3::lstCities_Click() {
    if (!session_.cityPickPending()) return;
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    showAnswer(session_.cityListClicked(pickedCity(true)));
}

void Form3::lstCities_LostFocus() {
    if (!session_.cityPickPending()) return;
    const OnExit showVerified{[this] { clearUnverifiedPoints(); }};
    // Leaving the list is no choice of the row it offered.
    showAnswer(session_.cityListLeft(pickedCity(false)));
}

// ---------------------------------------------------------------------------------------------
// The session's answers

// The one table of the entry's fields and this window's controls.
QWidget* Form3::control(const EntryFocus& f) const {
    const auto line = static_cast<std::size_t>(f.line);
    switch (f.field) {
        case EntryField::OriginBox:
            return txtOzip;
        case EntryField::DestBox:
            return txtdzip;
        case EntryField::CityList:
            return lstCities;
        case EntryField::Weight:
            return txtWeight.at(line);
        case EntryField::Class:
            return cmbclass.at(line);
        case EntryField::Density:
            return txtDensity.at(line);
        case EntryField::OceanVolume:
            return txtOceanDensity;
        case EntryField::None:
            break;
    }
    return nullptr;
}

void Form3::setPointBox(bool isDest, const std::string& text) {
    writingPointBox_ = true;
    (isDest ? txtdzip : txtOzip)->setText(QString::fromStdString(text));
    writingPointBox_ = false;
}

void Form3::showView(const EntryView& v) {
    for (const bool isDest : {false, true}) {
        const PointView& p = isDest ? v.dest : v.origin;
        if (p.box) setPointBox(isDest, *p.box);
        // As the user empties it: the box's change handling runs.
        if (p.emptied) (isDest ? txtdzip : txtOzip)->setText("");
        if (p.caption)
            (isDest ? lblDestCityState : lblOrigCityState)
                ->setText(QString::fromStdString(*p.caption));
    }
    if (v.cityItems) {
        lstCities->clear();
        for (const std::string& item : *v.cityItems)
            lstCities->addItem(QString::fromStdString(item));
    }
    if (v.cityListCaption) {
        lblChooseCity->setText(QString::fromStdString(*v.cityListCaption));
        lblChooseCity->show();
        lblChooseCity->raise();
        lstCities->show();
        lstCities->raise();
        // The row Enter takes is shown selected.
        lstCities->setCurrentRow(0);
        cityRowOffered_ = true;
    }
    if (v.cityListClosed) {
        lstCities->hide();
        lblChooseCity->hide();
        cityRowOffered_ = false;
    }
    if (v.oceanVolumeShown)
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblDensity, lblClickHere, txtOceanDensity})
            w->setVisible(*v.oceanVolumeShown);
    if (v.willCallShown) chkHawaiiWillCall->setVisible(*v.willCallShown);
    if (v.lineMode) {
        if (*v.lineMode == LineMode::Densities)
            SetDensityMode();
        else
            SetClassMode();
    }
    if (v.daysHidden) {
        imgDays->hide();
        lblCall->hide();
    }
    if (v.transitDays) {
        ctx_.TransitDays = *v.transitDays;
        ShowTransitDays(ctx_.td.installDir, ctx_.TransitDays, imgDays);
    }
}

void Form3::showAnswer(const EntryAnswer& a) {
    showView(a.view);
    if (a.message) Msg(a.message->text, a.message->title);
    showView(a.afterMessage);
    // A box the user is sent to has its text selected, so that typing replaces it, even when
    // the focus was there already (a refused entry).
    if (QWidget* w = control(a.focus)) SelectOnFocus::SendBack(w);
    if (a.error) {
        try {
            std::rethrow_exception(a.error);
        } catch (const std::exception& e) {
            showDataError(e);
        }
    }
}

}  // namespace quotiva
