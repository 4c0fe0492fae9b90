#include "windows/commodities_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "rating/quote_ui.h"
#include "windows/bl_window_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

frmCommodities::frmCommodities(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), store_(*ctx.td.dbTariff), classes_(ctx.td.ClassList) {
    setObjectName("frmCommodities");
    setWindowTitle("Bill of Lading Commodities");
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    setMouseTracking(true);
    setFixedSize(TwipsToPx(8300), TwipsToPx(3900));

    Image1 = MakeBlLinksPanel(this, 3900);
    Image1->installEventFilter(this);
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

    connect(cmbName->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { enteredName_ = t; });
    connect(cmbName, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbName_Click(); });
    const std::pair<LinkLabel*, void (frmCommodities::*)()> links[] = {
        {mlblNew, &frmCommodities::mlblNew_Click},
        {mlblEdit, &frmCommodities::mlblEdit_Click},
        {mlblSave, &frmCommodities::mlblSave_Click},
        {mlblDelete, &frmCommodities::mlblDelete_Click},
        {mlblDone, &frmCommodities::mlblDone_Click}};
    for (const auto& [link, handler] : links) {
        connect(link, &LinkLabel::clicked, this, handler);
        connect(link, &LinkLabel::mouseMoved, this, [this, l = link] { LookAtMeYellow(l, this); });
    }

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
        if (AddingCommodity) ShowFirstEntry(cmbName);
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
    mlblEdit->setEnabled(shownId_ != 0);
    mlblDelete->setEnabled(shownId_ != 0);
    // The entries stay locked while a stored commodity is only shown: a change typed here
    // would never be saved.
    for (QWidget* w : std::initializer_list<QWidget*>{txtWeight, txtNMFC, cmbCommClass, chkHazMat})
        w->setEnabled(false);
    mlblNew->setEnabled(true);
    mlblDone->setEnabled(true);
    mlblSave->setEnabled(false);
    cmbName->setEnabled(true);
}

void frmCommodities::browseStateStep() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbName, txtWeight, txtNMFC, cmbCommClass, chkHazMat,
                                         mlblNew, mlblEdit, mlblSave, mlblDelete, mlblDone})
        w->setEnabled(false);
}

void frmCommodities::enableEntryControls() {
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.startsWith("cmb") || n.startsWith("txt") || n.startsWith("chk")) w->setEnabled(true);
    }
}

void frmCommodities::cmbName_Click() {
    // While a commodity is being entered or edited the list does not switch to another one.
    if (AddingCommodity || EditingCommodity) {
        cmbName->setEditText(enteredName_);
        return;
    }
    ShowCommodity();
    cmbName->setFocus(Qt::OtherFocusReason);
}

void frmCommodities::mlblNew_Click() {
    enableEntryControls();
    mlblEdit->setEnabled(false);
    mlblNew->setEnabled(false);
    mlblDelete->setText("Abandon");
    mlblDelete->setEnabled(true);
    mlblSave->setEnabled(true);
    mlblDone->setEnabled(false);
    AddingCommodity = true;
    ClearCommodityForm();
    cmbName->setEditText(QString());
    enteredName_.clear();
    cmbName->setFocus(Qt::OtherFocusReason);
}

void frmCommodities::mlblEdit_Click() {
    enableEntryControls();
    mlblEdit->setEnabled(false);
    mlblNew->setEnabled(false);
    mlblDelete->setText("Abandon");
    mlblDone->setEnabled(false);
    mlblSave->setEnabled(true);
    EditingCommodity = true;
    enteredName_ = cmbName->currentText();
}

void frmCommodities::mlblSave_Click() {
    const bool isEdit = !AddingCommodity;
    const CommodityEntry e = entry();
    if (const CheckResult f = ValidateCommodity(store_, e, isEdit ? shownId_ : 0, classes_)) {
        TellCheckFailure(ctx_, this, *f);
        return;
    }
    try {
        store_.SaveCommodity(isEdit, shownId_, e);
    } catch (const DataError& err) {
        TellDataError(ctx_, this, err);
        return;
    }
    mlblDelete->setText("Delete");
    browseStateStep();
    FillCommodityLists();
    // A new commodity: the first of the list (ShowCommodity in add mode); an edit: as saved.
    if (!AddingCommodity) cmbName->setEditText(QString::fromStdString(e.description));
    ShowCommodity();
    cmbName->setFocus(Qt::OtherFocusReason);
    AddingCommodity = false;
    EditingCommodity = false;
}

bool frmCommodities::abandon() {
    if (AddingCommodity) {
        if (ShowMessage(ctx_, "Are you sure you want to cancel adding this record?", kMsgQuestion,
                        "Confirm Abandon") != kMsgYes)
            return false;
        mlblDelete->setText("Delete");
        browseStateStep();
        ShowCommodity();
        cmbName->setFocus(Qt::OtherFocusReason);
        AddingCommodity = false;
        return true;
    }
    if (ShowMessage(ctx_, "Are you sure you want to cancel editing this record?", kMsgQuestion,
                    "Confirm Abandon") != kMsgYes)
        return false;
    EditingCommodity = false;
    mlblDelete->setText("Delete");
    browseStateStep();
    StoredCommodity c;
    try {
        if (store_.LoadCommodity(shownId_, c))
            cmbName->setEditText(QString::fromStdString(c.description));
    } catch (const DataError& err) {
        TellDataError(ctx_, this, err);
    }
    ShowCommodity();
    cmbName->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmCommodities::mlblDelete_Click() {
    if (AddingCommodity || EditingCommodity) {
        abandon();
        return;
    }
    if (ShowMessage(ctx_, "Are you sure you want to delete this commodity?", kMsgQuestion,
                    "Confirm Delete") != kMsgYes)
        return;
    setCursor(Qt::WaitCursor);
    std::string used;
    StoredCommodity c;
    try {
        store_.LoadCommodity(shownId_, c);
        used = store_.DeleteCommodity(shownId_);
    } catch (const DataError& err) {
        setCursor(Qt::ArrowCursor);
        TellDataError(ctx_, this, err);
        return;
    }
    if (used != kNotUsed) {
        BlMsgBox(ctx_, this,
                 c.description + "\ris included on one or more\rB/Ls that are still on file.\r\r" +
                     used + "\r\rCan not delete this commodity.",
                 kMbExclamationOk, "Database error");
        setCursor(Qt::ArrowCursor);
        return;
    }
    mlblDelete->setText("Delete");
    browseStateStep();
    FillCommodityLists();
    ShowFirstEntry(cmbName);
    ShowCommodity();
    cmbName->setFocus(Qt::OtherFocusReason);
    setCursor(Qt::ArrowCursor);
}

void frmCommodities::mlblDone_Click() {
    closeLikeDone();
}

void frmCommodities::closeLikeDone() {
    if (closing_) return;
    closing_ = true;
    done(QDialog::Accepted);
    emit closedLikeDone();
}

void frmCommodities::reject() {
    if ((AddingCommodity || EditingCommodity) && !abandon()) return;
    closeLikeDone();
}

void frmCommodities::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    e->ignore();
    reject();
}

bool frmCommodities::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == Image1 && ev->type() == QEvent::MouseMove) {
        unsetCursor();
        WhiteLabels(this);
    } else if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const QString t = k->text();
        const bool typed = !t.isEmpty() && t[0].isPrint();
        if (obj == txtWeight && typed && !t[0].isDigit()) return true;  // digits only
        if (IsBoxOrItsEdit(obj, cmbName) && !(AddingCommodity || EditingCommodity)) {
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
    return QDialog::eventFilter(obj, ev);
}

void frmCommodities::mouseMoveEvent(QMouseEvent*) {
    unsetCursor();
}

}  // namespace quotiva
