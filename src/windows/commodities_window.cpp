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
    : RecordEditor(ctx, parent, "frmCommodities", "Bill of Lading Commodities", 8300, 3900),
      classes_(ctx.td.ClassList) {
    mlblFunctions = findChild<QLabel*>("mlblFunctions");
    BlOrangeLine(this, "Line1", 240, 620, 2100);
    mlblNew = MakeBlLink(this, "mlblNew", "New Commodity", 360, 800);
    mlblEdit = MakeBlLink(this, "mlblEdit", "Edit", 360, 1200);
    mlblSave = MakeBlLink(this, "mlblSave", "Save", 360, 1600);
    mlblDelete = MakeBlLink(this, "mlblDelete", "Delete", 360, 2000);
    BlOrangeLine(this, "Line3", 240, 2560, 2100);
    mlblDone = MakeBlLink(this, "mlblDone", "Done", 360, 2760);
    WhiteLabels(this);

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

    SetUpFlow(cmbName, mlblNew, mlblEdit, mlblSave, mlblDelete, mlblDone);

    // Form_Load: the hand, the classes, the descriptions, the first commodity.
    HandCursor(ctx.td.installDir);
    for (const auto& c : classes_) cmbCommClass->addItem(QString::fromStdString(c));
    cmbCommClass->setCurrentIndex(0);
    FillCommodityLists();
    ShowFirstEntry(cmbName);
    ShowCommodity();
}

CommodityEntry frmCommodities::entry() const {
    CommodityEntry e;
    e.description = cmbName->currentText().toStdString();
    e.weight = txtWeight->text().toStdString();
    e.nmfc = txtNMFC->text().toStdString();
    e.cls = cmbCommClass->currentText().toStdString();
    e.hazmat = chkHazMat->isChecked();
    return e;
}

void frmCommodities::FillCommodityLists() {
    try {
        FillSortedList(cmbName, store_.CommodityDescriptions());
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
    }
}

void frmCommodities::ClearCommodityForm() {
    txtWeight->clear();
    txtNMFC->clear();
    chkHazMat->setChecked(false);
    cmbCommClass->setCurrentIndex(0);
    cmbCommClass->setEditText(cmbCommClass->itemText(0));
}

void frmCommodities::ShowCommodity() {
    ClearCommodityForm();
    shownId_ = 0;
    if (cmbName->count() > 0) {
        try {
            StoredCommodity c;
            // A description no commodity has shows the empty form.
            if (store_.LoadCommodity(store_.FindCommodityId(cmbName->currentText().toStdString()),
                                     c)) {
                shownId_ = c.id;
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
        } catch (const DataError& e) {
            TellDataError(ctx_, this, e);
        }
    }
    ShowBrowseLinks(shownId_ != 0);
    // The entries stay locked while a stored commodity is only shown: a change typed here
    // would never be saved.
    for (QWidget* w : std::initializer_list<QWidget*>{txtWeight, txtNMFC, cmbCommClass, chkHazMat})
        w->setEnabled(false);
    cmbName->setEnabled(true);
}

void frmCommodities::lockForBrowse() {
    LockForBrowse({cmbName, txtWeight, txtNMFC, cmbCommClass, chkHazMat});
}

void frmCommodities::ClearForNew() {
    ClearCommodityForm();
    cmbName->setEditText(QString());
}

bool frmCommodities::StoreEntry(bool isEdit) {
    const CommodityEntry e = entry();
    return StoreChecked(ValidateCommodity(store_, e, isEdit ? shownId_ : 0, classes_), [&] {
        store_.SaveCommodity(isEdit, shownId_, e);
        storedName_ = e.description;
    });
}

void frmCommodities::ShowStored(EditorMode was) {
    lockForBrowse();
    FillCommodityLists();
    ShowKeyedRecord(was, storedName_);
}

void frmCommodities::ShowAbandoned(EditorMode was) {
    lockForBrowse();
    std::optional<std::string> description;
    StoredCommodity c;
    try {
        if (was != EditorMode::Adding && store_.LoadCommodity(shownId_, c))
            description = c.description;
    } catch (const DataError& err) {
        TellDataError(ctx_, this, err);
    }
    ShowKeyedRecord(was, description);
}

bool frmCommodities::ConfirmDelete() {
    return ShowMessage(ctx_, "Are you sure you want to delete this commodity?", kMsgQuestion,
                       "Confirm Delete") == kMsgYes;
}

std::string frmCommodities::DeleteShown() {
    StoredCommodity c;
    store_.LoadCommodity(shownId_, c);
    const std::string used = store_.DeleteCommodity(shownId_);
    if (used == kNotUsed) return {};
    return c.description + "\ris included on one or more\rB/Ls that are still on file.\r\r" +
           used + "\r\rCan not delete this commodity.";
}

void frmCommodities::ShowAfterDelete() {
    lockForBrowse();
    FillCommodityLists();
    ShowFirstEntry(cmbName);
    ShowCommodity();
}

bool frmCommodities::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const QString t = k->text();
        const bool typed = !t.isEmpty() && t[0].isPrint();
        if (obj == txtWeight && typed && !t[0].isDigit()) return true;  // digits only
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
    return RecordEditor::eventFilter(obj, ev);
}

}  // namespace quotiva
