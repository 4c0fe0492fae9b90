/*
 * Lets the user page through, add, edit and delete bill-of-lading parties by plugging this form's
 * controls into the record editor base, which runs the flow and calls back through the overrides.
 * The three role flags are what Entered hands over; ShowRecord and ClearForm set flags and check
 * boxes together, and the click handlers flip both. The state is never typed: txtZip_LostFocus
 * derives it from the ZIP box, once the focus has moved on and again through ReadyToSave.
 */
#include "windows/bl_parties_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "billoflading/party_zip.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "windows/bl_window_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

frmBLParties::frmBLParties(AppContext& ctx, QWidget* parent)
    : RecordEditorOf(ctx, parent, "frmBLParties", "Bill of Lading Parties Maintenance", 8300, 4200,
                     PartyRecords(*ctx.td.dbTariff), ComeBack::ByKey),
      ctx_(ctx) {
    MakeFlowLinks("New party");

    BlCaption(this, "lblName", "Name", 2800, 240, 3000);
    cmbName = BlTypedBox(this, "cmbName", 2800, 480, 5200);
    WatchBoxKeys(cmbName, this);
    BlCaption(this, "lblAddress", "Address", 2800, 900, 3000);
    txtAddress = BlTextBox(this, "txtAddress", 2800, 1140, 5200);
    BlCaption(this, "lblCity", "City", 2800, 1560, 3000);
    txtCity = BlTextBox(this, "txtCity", 2800, 1800, 3400);
    BlCaption(this, "lblZip", "ZIP/Postal Code", 2800, 2220, 1700);
    txtZip = BlTextBox(this, "txtZip", 2800, 2460, 1500);
    // eventFilter needs this to see the box lose the focus, which is what starts the ZIP lookup.
    txtZip->installEventFilter(this);
    SelectOnFocus::Install(txtZip, [box = txtZip] { box->setSelection(0, 6); });
    BlCaption(this, "lblProvince", "State/Province", 4700, 2220, 1700);
    lblState = new QLabel(this);
    lblState->setObjectName("lblState");
    SetTwipsGeometry(lblState, 4700, 2460, 1200, 315);
    SetForeColor(lblState, kBlue);
    BlCaption(this, "lblRoles", "This party can be a.... (check all that apply)", 2800, 3000, 5200);
    // Adds 300 twips to `left`, so the boxes start at 2800, 4500 and 6200, the first in line with
    // the entry fields. At 1600 wide they stay 100 twips apart.
    auto check = [this](const char* name, const char* text, int left) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setEnabled(false);
        SetTwipsGeometry(c, left + 300, 3320, 1600, 315);
        return c;
    };
    chkShipper = check("chkShipper", "Shipper", 2500);
    chkConsignee = check("chkConsignee", "Consignee", 4200);
    chkBillTo = check("chkBillTo", "Bill To", 5900);

    SetUpFlow(cmbName);
    // clicked comes from the user's action and not from setChecked, so ShowRecord and ClearForm
    // can set the boxes without flipping the flags a second time.
    connect(chkShipper, &QCheckBox::clicked, this, &frmBLParties::chkShipper_Click);
    connect(chkConsignee, &QCheckBox::clicked, this, &frmBLParties::chkConsignee_Click);
    connect(chkBillTo, &QCheckBox::clicked, this, &frmBLParties::chkBillTo_Click);

    // Form_Load: the installation's hand for the links, the names, the first party.
    HandCursor(ctx.td.installDir);
    // Stays last because the overrides write to the controls, whose pointers are not set until the
    // lines above have run. It also belongs in this constructor: while the base's constructor
    // runs, virtual calls do not yet reach this class.
    ShowFirstRecord();
}

// Takes the state from the label, so it is as current as the last successful lookup; the roles
// come from the flags, not from the check boxes.
PartyEntry frmBLParties::Entered() const {
    PartyEntry e;
    e.name = cmbName->currentText().toStdString();
    e.address = txtAddress->text().toStdString();
    e.city = txtCity->text().toStdString();
    e.zip = txtZip->text().toStdString();
    e.state = lblState->text().toStdString();
    e.shipper = ShipperRoleFlag;
    e.consignee = ConsigneeRoleFlag;
    e.billTo = BillToRoleFlag;
    return e;
}

// The three role boxes count as one field, represented by the first of them. The second argument
// plays no part here.
QWidget* frmBLParties::FieldBox(PartyField f, int) const {
    switch (f) {
        case PartyField::Name:
            return cmbName;
        case PartyField::Address:
            return txtAddress;
        case PartyField::City:
            return txtCity;
        case PartyField::Roles:
            return chkShipper;
    }
    return nullptr;
}

// Leaves the name box alone; ClearForNew empties that as well. The flags are reset by hand because
// setChecked does not run the click handlers.
void frmBLParties::ClearForm() {
    txtAddress->clear();
    txtCity->clear();
    txtZip->clear();
    lblState->clear();
    chkShipper->setChecked(false);
    chkConsignee->setChecked(false);
    chkBillTo->setChecked(false);
    ShipperRoleFlag = ConsigneeRoleFlag = BillToRoleFlag = false;
}

// The stored party keeps its roles in one value, which the three predicates split into separate
// flags. The name box is not touched.
void frmBLParties::ShowRecord(const StoredParty& p) {
    txtAddress->setText(QString::fromStdString(p.address));
    txtCity->setText(QString::fromStdString(p.city));
    txtZip->setText(QString::fromStdString(p.zip));
    lblState->setText(QString::fromStdString(p.state));
    ShipperRoleFlag = IsShipperRole(p.role);
    ConsigneeRoleFlag = IsConsigneeRole(p.role);
    BillToRoleFlag = IsBillToRole(p.role);
    chkShipper->setChecked(ShipperRoleFlag);
    chkConsignee->setChecked(ConsigneeRoleFlag);
    chkBillTo->setChecked(BillToRoleFlag);
}

// Qt has already toggled the box when clicked arrives. With the flag false, a click has checked
// the box; the flag turns true and setChecked(true) changes nothing. Called directly, the handler
// makes the box follow the flag.
void frmBLParties::chkShipper_Click() {
    if (!Entering()) return;
    ShipperRoleFlag = !ShipperRoleFlag;
    chkShipper->setChecked(ShipperRoleFlag);
}
void frmBLParties::chkConsignee_Click() {
    if (!Entering()) return;
    ConsigneeRoleFlag = !ConsigneeRoleFlag;
    chkConsignee->setChecked(ConsigneeRoleFlag);
}
void frmBLParties::chkBillTo_Click() {
    if (!Entering()) return;
    BillToRoleFlag = !BillToRoleFlag;
    chkBillTo->setChecked(BillToRoleFlag);
}

// Ends in one of three ways: a database error is reported, a found state goes into the label, or
// an unknown code brings the notice and returns the focus to the box. Only the second gives true.
// After either failure the label still shows the earlier state, so callers must go by the result.
bool frmBLParties::txtZip_LostFocus() {
    std::optional<std::string> state;
    try {
        state = PartyZipState(ctx_.td, txtZip->text().toStdString());
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
        return false;
    }
    if (state) {
        lblState->setText(QString::fromStdString(*state));
        return true;
    }
    ShowMessage(ctx_, "This is not a legal ZIP or Postal code.", kMsgNotice, "Data entry error");
    txtZip->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmBLParties::ClearForNew() {
    ClearForm();
    cmbName->setEditText(QString());
}

// Any answer other than Yes keeps the party. BlMsgBox turns the \r into a line break.
bool frmBLParties::ConfirmDelete() {
    return BlMsgBox(ctx_, this, "Are you sure you want to delete\rthis Bill of Lading party?",
                    kMbQuestionYesNoDefaultNo, "Confirm Delete") == kMbAnswerYes;
}

// Does two jobs: it keeps typing out of the name box while nothing is being entered, and it starts
// the ZIP lookup. Returning true swallows the key; everything else goes on to the base's filter.
bool frmBLParties::eventFilter(QObject* obj, QEvent* ev) {
    if (IsBoxOrItsEdit(obj, cmbName) && ev->type() == QEvent::KeyPress && !Entering()) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // Keys without text, such as the arrows, pass so that the list stays usable. A letter such
        // as "A" does not pass and brings the message.
        const bool passes = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                            k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab ||
                            k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape ||
                            k->text().isEmpty();
        // Swallowed without a message, and tested before `passes` counts, because a Delete key
        // that carries no text would otherwise get through and change the name.
        if (k->key() == Qt::Key_Delete) return true;
        if (!passes) {
            BlMsgBox(ctx_, this,
                     "Click the New or Edit button\n(as applicable) before trying\nto enter a B/L "
                     "party name.",
                     kMbExclamationOk, "Error");
            return true;
        }
    } else if (obj == txtZip && ev->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(ev)->reason();
        // The focus leaves for another control of this window. A window coming up over this one
        // (the notice itself, any message) takes it only for a while: no lookup then, so a
        // notice cannot bring on another.
        const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // The lookup waits for the event loop, so the focus change is complete before a notice can
        // open or setFocus can pull the focus back.
        if (moved && !Closing() && Entering())
            QTimer::singleShot(0, this, [this] {
                // Asked again because the click that took the focus may have ended the entry in
                // the meantime, as Abandon does; there is then no code left to check.
                if (Entering() && txtZip->isEnabled()) txtZip_LostFocus();
            });
    }
    return RecordEditorOf::eventFilter(obj, ev);
}

}  // namespace quotiva
