/*
 * Adds the commodity's boxes to the shared record editor, which runs the flow of choosing,
 * entering and saving and calls back here to clear, fill and read them. ShowRecord puts a stored
 * commodity into the boxes, and Entered collects their texts just as they stand. Input is limited
 * in the event filter, which refuses single keys according to the box and to whether a record is
 * being entered.
 */
#include "windows/commodities_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "windows/bl_window_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

frmCommodities::frmCommodities(AppContext& ctx, QWidget* parent)
    : RecordEditorOf(ctx, parent, "frmCommodities", "Bill of Lading Commodities", 8300, 3900,
                     CommodityRecords(*ctx.td.dbTariff, ctx.td.ClassList), ComeBack::ByKey),
      ctx_(ctx),
      classes_(ctx.td.ClassList) {
    MakeFlowLinks("New Commodity");

    BlCaption(this, "lblName", "Description", 2800, 240, 3000);
    cmbName = BlTypedBox(this, "cmbName", 2800, 480, 5200);
    WatchBoxKeys(cmbName, this);
    BlCaption(this, "lblCity", "Weight (each)", 2800, 900, 1700);
    txtWeight = BlTextBox(this, "txtWeight", 2800, 1140, 1500);
    txtWeight->installEventFilter(this);
    BlCaption(this, "lblAddress", "NMFC Number", 4700, 900, 1700);
    txtNMFC = BlTextBox(this, "txtNMFC", 4700, 1140, 1700);
    BlCaption(this, "lblClass", "Class", 2800, 1560, 1700);
    // A class is typed or chosen; a typed text stays as typed, so "77" is refused, not stored
    // as "77.5".
    cmbCommClass = BlTypedBox(this, "cmbCommClass", 2800, 1800, 1500);
    chkHazMat = new QCheckBox("Hazardous Material", this);
    chkHazMat->setObjectName("chkHazMat");
    chkHazMat->setEnabled(false);
    SetTwipsGeometry(chkHazMat, 2800, 2400, 3000, 315);

    // The boxes must exist by now: the editor is handed the description box here, and
    // ShowFirstRecord at the end fills the others.
    SetUpFlow(cmbName);

    // Form_Load: the hand, the classes, the descriptions, the first commodity.
    HandCursor(ctx.td.installDir);
    for (const auto& c : classes_) cmbCommClass->addItem(QString::fromStdString(c));
    cmbCommClass->setCurrentIndex(0);
    ShowFirstRecord();
}

CommodityEntry frmCommodities::Entered() const {
    CommodityEntry e;
    e.description = cmbName->currentText().toStdString();
    e.weight = txtWeight->text().toStdString();
    e.nmfc = txtNMFC->text().toStdString();
    e.cls = cmbCommClass->currentText().toStdString();
    e.hazmat = chkHazMat->isChecked();
    return e;
}

// Tells the record editor which box belongs to a field. Each field has a single box, so the line
// number is ignored; a field without a case here gives nullptr.
QWidget* frmCommodities::FieldBox(CommodityField f, int) const {
    switch (f) {
        case CommodityField::Description:
            return cmbName;
        case CommodityField::Weight:
            return txtWeight;
        case CommodityField::Class:
            return cmbCommClass;
    }
    return nullptr;
}

// Leaves the description alone, since it is the key a record is chosen by; ClearForNew empties
// that as well.
void frmCommodities::ClearForm() {
    txtWeight->clear();
    txtNMFC->clear();
    chkHazMat->setChecked(false);
    cmbCommClass->setCurrentIndex(0);
    // setCurrentIndex changes nothing when entry 0 is already current, so a typed text such as
    // "77" would stay in the box without this.
    cmbCommClass->setEditText(cmbCommClass->itemText(0));
}

void frmCommodities::ShowRecord(const StoredCommodity& c) {
    txtNMFC->setText(QString::fromStdString(c.nmfc));
    txtWeight->setText(QString::fromStdString(c.weight));
    chkHazMat->setChecked(c.hazmat);
    // A class the list does not have leaves the first one.
    for (int i = 0; i < static_cast<int>(classes_.size()); ++i)
        if (c.cls == classes_[static_cast<std::size_t>(i)]) {
            cmbCommClass->setCurrentIndex(i);
            cmbCommClass->setEditText(cmbCommClass->itemText(i));
            break;
        }
}

void frmCommodities::ClearForNew() {
    ClearForm();
    cmbName->setEditText(QString());
}

bool frmCommodities::ConfirmDelete() {
    return ShowMessage(ctx_, "Are you sure you want to delete this commodity?", kMsgQuestion,
                       "Confirm Delete") == kMsgYes;
}

// Returning true swallows a key before the box sees it. Keys without printable text, such as
// Backspace or the arrows, do not count as typed.
bool frmCommodities::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const QString t = k->text();
        const bool typed = !t.isEmpty() && t[0].isPrint();
        if (obj == txtWeight && typed && !t[0].isDigit()) return true;  // digits only
        // Outside New and Edit the description only chooses a record. Delete is dropped silently,
        // while a printable key brings the message. The combo box and its inner edit are both
        // tested because either can be the receiver of the key.
        if (IsBoxOrItsEdit(obj, cmbName) && !Entering()) {
            if (k->key() == Qt::Key_Delete) return true;
            if (typed) {
                BlMsgBox(ctx_, this,
                         "Click the New or Edit button\n(as applicable) before trying\nto enter a "
                         "commodity description.",
                         kMbExclamationOk, "Error");
                return true;
            }
        }
    }
    return RecordEditorOf::eventFilter(obj, ev);
}

}  // namespace quotiva
