// The main window's commodity lines, the accessorial drop-down and the Rate command.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "rating/accessorials.h"
#include "rating/quote_entry.h"
#include "tariffdata/accessorial_marks.h"
#include "windows/form3.h"
#include "windows/form3_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/ocean_dims_window.h"
#include "windows/twips.h"

namespace quotiva {

using namespace form3_parts;

// This and SetClassMode undo each other: on each line the density box with its unit label and the
// class list share one place, and exactly one of them is shown and enabled. The hidden one keeps
// its contents, so switching back loses nothing.
void Form3::SetDensityMode() {
    for (int i = 0; i < kLineCount; ++i) {
        txtDensity[i]->setVisible(true);
        txtDensity[i]->setEnabled(true);
        lblPCF[i]->setVisible(true);
        lblClass[i]->setText("Density");
        fitCaption(lblClass[i]);
        cmbclass[i]->setVisible(false);
        cmbclass[i]->setEnabled(false);
    }
}

void Form3::SetClassMode() {
    for (int i = 0; i < kLineCount; ++i) {
        txtDensity[i]->setVisible(false);
        txtDensity[i]->setEnabled(false);
        lblPCF[i]->setVisible(false);
        lblClass[i]->setText("Class");
        cmbclass[i]->setVisible(true);
        cmbclass[i]->setEnabled(true);
    }
}

void Form3::addClass(int line, const std::string& cls) {
    cmbclass[line]->addItem(QString::fromStdString(cls));
}

void Form3::showClass(int line, int index) {
    cmbclass[line]->setCurrentIndex(index);
}

void Form3::cmbclass_LostFocus(int i) {
    showAnswer(session_.classLeft(i, cmbclass[i]->currentText().toStdString()));
}

// Rebuilds the list from the tariff data, so picks not yet stored are lost. Standard exceptions
// are swallowed here, which also guarantees that the flag set around the rebuild is cleared again.
void Form3::fillAccessorials() {
    fillingAccessorials_ = true;
    lstAccessorials->clear();
    try {
        for (const ListedAccessorial& a : MainWindowAccessorials(ctx_.td)) {
            lstAccessorials->addItem(QString::fromStdString(a.name));
            // The row is selected only after it is added, because an item outside a list has no
            // selection to set.
            if (a.picked) lstAccessorials->item(lstAccessorials->count() - 1)->setSelected(true);
        }
    } catch (const std::exception&) {
        // An empty or missing table leaves the list empty.
    }
    fillingAccessorials_ = false;
}

// Sends every row with its state, unselected ones too, so a pick the user has taken back is passed
// on as well. Failures are left to the callers, which report them.
void Form3::storeAccessorials() {
    std::vector<AccessorialMark> marks;
    for (int r = 0; r < lstAccessorials->count(); ++r)
        marks.push_back({lstAccessorials->item(r)->text().toStdString(),
                         lstAccessorials->item(r)->isSelected()});
    session_.storeMarks(marks);
}

void Form3::lstAccessorials_Click() {
    if (session_.cityPickPending()) return;
    try {
        storeAccessorials();
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

void Form3::lblApplyAccessorials_Click() {
    if (session_.cityPickPending()) return;
    // A visible list is already unfolding or unfolded, so another click does not start the timer
    // again.
    if (!lstAccessorials->isVisible()) Timer1->start(25);
}

void Form3::Timer1_Timer() {
    lstAccessorials->show();
    lstAccessorials->raise();
    // The list's own geometry is the unfolding's only state: each tick reads it, advances it one
    // step and writes it back. The last step is still applied after the timer stops.
    QRect g = TwipsGeometry(lstAccessorials);
    if (UnfoldDropDownStep(g)) Timer1->stop();
    SetTwipsGeometry(lstAccessorials, g.left(), g.top(), g.width(), g.height());
}

void Form3::resetAccessorialDropDown() {
    // Back to the folded size, from which the next unfolding starts.
    SetTwipsGeometry(lstAccessorials, kDropLeft, kDropTop, kDropWidth, kDropHeight);
    lstAccessorials->hide();
    // The list is the view of the stored choice; built again now, so a command stopped by a
    // check does not leave the drop-down empty.
    fillAccessorials();
}

void Form3::lblClickHere_Click() {
    frmOceanDims dims(ctx_, txtOceanDensity, this);
    ctx_.modal->RunModal(dims);
}

void Form3::lblrate_Click() {
    if (session_.cityPickPending() || !databaseSound()) return;
    try {
        // The picks must be stored before the drop-down is reset, since the reset clears the list
        // and refills it from the stored data.
        storeAccessorials();
    } catch (const std::exception& e) {
        showDataError(e);
        return;
    }
    resetAccessorialDropDown();
    RateEntry entry;
    entry.originBox = txtOzip->text().toStdString();
    entry.destBox = txtdzip->text().toStdString();
    // A point box that still has the focus has not been left, so its text may not have been
    // through the focus-loss check; the session is told which box that is.
    if (QWidget* in = focusWidget(); in == txtOzip || in == txtdzip)
        entry.stillIn = in == txtOzip ? EntryField::OriginBox : EntryField::DestBox;
    for (int i = 0; i < kLineCount; ++i) {
        entry.lines[i].weight = txtWeight[i]->text().toStdString();
        entry.lines[i].classText = cmbclass[i]->currentText().toStdString();
        entry.lines[i].density = txtDensity[i]->text().toStdString();
    }
    entry.oceanVolume = txtOceanDensity->text().toStdString();
    entry.hawaiiWillCall = chkHawaiiWillCall->isChecked();
    const EntryAnswer answer = session_.rate(entry);
    if (answer.readyToQuote) {
        if (quoteRunner_) quoteRunner_();
        show();
    }
    showAnswer(answer);
    if (answer.readyToQuote) Form_Activate();
}

}  // namespace quotiva
