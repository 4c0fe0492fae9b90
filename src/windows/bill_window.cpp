/*
 * Builds the bill of lading form and adds to RecordEditorOf what is particular to bills: reading
 * the boxes into a BillEntry, showing a StoredBill, clearing the form and switching links by mode.
 * The constructor makes the boxes first, then fills the party and commodity lists, and only then
 * shows a bill, because a party is shown by its position in its list. The number box shows the
 * current bill while browsing and takes a typed number while adding.
 */
#include "windows/bill_window.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStandardPaths>

#include "billoflading/bill_editor.h"
#include "common/carrier_info.h"
#include "platform/desktop_openers.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "windows/bl_config_window.h"
#include "windows/bl_parties_window.h"
#include "windows/bl_window_parts.h"
#include "windows/commodities_window.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// Makes a party's box, empty and disabled; its entries are added later, once all the boxes exist.
QComboBox* listBox(QWidget* parent, const char* name, int l, int t, int w) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEnabled(false);
    SetTwipsGeometry(c, l, t, w, 315);
    return c;
}

// The window's title, which names the carrier; kept for the window's lifetime.
const char* BillWindowTitle() {
    // Static because the caller gets only the character pointer; with a local string it would
    // dangle on return.
    static const std::string title =
        std::string(kCarrierName) + " Freight Services Bill of Lading Management utility ";
    return title.c_str();
}

}  // namespace

// The base is built first, which is why LinksPanel() can be called for Image1. The record source
// and store_ both use *ctx.td.dbTariff, so the tariff database must exist before this window does.
frmBL::frmBL(AppContext& ctx, QWidget* parent)
    : RecordEditorOf(ctx, parent, "frmBL", BillWindowTitle(), 11400, 6400,
                     BillRecords(*ctx.td.dbTariff, ctx.td.ClassList), ComeBack::ById),
      opener(&DefaultDocumentOpener()),
      Image1(LinksPanel()),
      ctx_(ctx),
      store_(*ctx.td.dbTariff) {
    // A per-user folder named by Qt, which may not exist yet; the string is empty if Qt can
    // determine no such place.
    outputDir =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();

    // The links on the panel at the left stand in two groups.
    BlOrangeLine(this, "Line1", 240, 620, 2100);
    mlblRate = MakeBlLink(this, "mlblRate", "Rate", 360, 760);
    mlblPrint = MakeBlLink(this, "mlblPrint", "Print", 360, 1120);
    mlblNew = MakeBlLink(this, "mlblNew", "New B/L", 360, 1480);
    mlblEdit = MakeBlLink(this, "mlblEdit", "Edit", 360, 1840);
    mlblSave = MakeBlLink(this, "mlblSave", "Save", 360, 2200);
    mlblDelete = MakeBlLink(this, "mlblDelete", "Delete", 360, 2560);
    mlblDone = MakeBlLink(this, "mlblDone", "Done", 360, 2920);
    BlOrangeLine(this, "Line2", 240, 3420, 2100);
    mlblTools = new QLabel("Tools", this);
    mlblTools->setObjectName("mlblTools");
    // Borrows the font of the child named "mlblFunctions", which must already exist here. The
    // lookup is by object name and its result is used untested, so that name must not change
    // alone.
    mlblTools->setFont(findChild<QLabel*>("mlblFunctions")->font());
    SetTwipsGeometry(mlblTools, 240, 3560, 1900, 360);
    BlOrangeLine(this, "Line3", 240, 3980, 2100);
    mlblBLParties = MakeBlLink(this, "mlblBLParties", "B/L Parties", 360, 4120);
    mlblCommodities = MakeBlLink(this, "mlblCommodities", "Commodities", 360, 4480);
    mlblConfig = MakeBlLink(this, "mlblConfig", "Config", 360, 4840);
    WhiteLabels(this);

    // The header of the bill.
    BlCaption(this, "lblNumber", "Number", 2800, 200, 2000);
    cmbBillNbr = BlTypedBox(this, "cmbBillNbr", 2800, 440, 2200);
    cmbBillNbr->setEnabled(true);
    // Key presses in this box have to reach eventFilter, which refuses changes to the number of a
    // stored bill.
    WatchBoxKeys(cmbBillNbr, this);
    BlCaption(this, "lblDate", "Date", 5200, 200, 1500);
    txtDate = BlTextBox(this, "txtDate", 5200, 440, 1500);
    BlCaption(this, "lblPro", "PRO #", 6900, 200, 1500);
    txtProNumber = BlTextBox(this, "txtProNumber", 6900, 440, 1500);
    txtProNumber->setMaxLength(9);
    // The pattern accepts digits only and also an empty box. Typing "12A" leaves "12", and the
    // length limit stops entry after nine digits.
    txtProNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtProNumber));
    BlCaption(this, "lblPONbr", "PO Number", 8600, 200, 1500);
    txtPONbr = BlTextBox(this, "txtPONbr", 8600, 440, 1500);
    txtPONbr->setMaxLength(9);

    // The parties; each caption shows the party's address on a right click.
    auto partyCaption = [this](const char* name, const char* text, const char* tip, int top) {
        // A LinkLabel rather than a QLabel, because the right click is received through its
        // pressed signal.
        auto* l = new LinkLabel(text, this);
        l->setObjectName(name);
        l->setToolTip(tip);
        SetTwipsGeometry(l, 2800, top, 1200, 255);
        return l;
    };
    labShipper =
        partyCaption("labShipper", "Shipper", "  Right-click me to see shipper detail  ", 960);
    cmbShipper = listBox(this, "cmbShipper", 2800, 1200, 4000);
    labConsignee = partyCaption("labConsignee", "Consignee",
                                "  Right-click me to see consignee detail  ", 1600);
    cmbConsignee = listBox(this, "cmbConsignee", 2800, 1840, 4000);
    labBillTo = partyCaption("labBillTo", "Bill To",
                             "  Right-click me to see bill-to party detail  ", 2240);
    cmbBillTo = listBox(this, "cmbBillTo", 2800, 2480, 4000);
    BlCaption(this, "lblNotes", "Notes", 7100, 960, 1500);
    txtInstructions = new QPlainTextEdit(this);
    txtInstructions->setObjectName("txtInstructions");
    txtInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInstructions->setEnabled(false);
    SetTwipsGeometry(txtInstructions, 7100, 1200, 4000, 1600);
    connect(txtInstructions, &QPlainTextEdit::textChanged, this, [this] {
        // The note holds at most 255 characters, however they arrive (typed or pasted).
        const QString t = txtInstructions->toPlainText();
        // Counts UTF-16 units, as QString does. A paste that brings the note to 300 is cut back to
        // its first 255, so what goes is the end of the note, even when the paste was in the
        // middle.
        if (t.size() <= 255) return;
        // Setting the text would raise textChanged again from inside its own handler. It also puts
        // the cursor at the start, hence the move to the end, so that typing goes on where the
        // text stops.
        const QSignalBlocker block(txtInstructions);
        txtInstructions->setPlainText(t.left(255));
        txtInstructions->moveCursor(QTextCursor::End);
    });

    buildLines();

    // The number box and the five record links go to the base's flow; the links it is not given
    // are wired in the table below.
    SetUpFlow(cmbBillNbr, mlblNew, mlblEdit, mlblSave, mlblDelete, mlblDone);
    const std::pair<LinkLabel*, void (frmBL::*)()> links[] = {
        {mlblRate, &frmBL::mlblRate_Click},
        {mlblPrint, &frmBL::mlblPrint_Click},
        {mlblBLParties, &frmBL::mlblBLParties_Click},
        {mlblCommodities, &frmBL::mlblCommodities_Click},
        {mlblConfig, &frmBL::mlblConfig_Click}};
    // h is a copy of the method pointer, since the links array is gone when the constructor
    // returns and the handler runs long after.
    for (const auto& [link, handler] : links) WireLink(link, [this, h = handler] { (this->*h)(); });
    const std::pair<LinkLabel*, int> parties[] = {
        {labShipper, kRoleShipper}, {labConsignee, kRoleConsignee}, {labBillTo, kRoleBillTo}};
    for (const auto& [label, role] : parties)
        connect(label, &LinkLabel::pressed, this,
                [this, r = role](Qt::MouseButton b, Qt::KeyboardModifiers) {
                    labParty_MouseDown(r, b);
                });

    // Form_Load: the installation's hand for the links, the lists, the first bill.
    HandCursor(ctx.td.installDir);
    FillPartyLists();
    FillCommodityLists();
    ShowFirstRecord();
}

frmBL::~frmBL() = default;

// Gives null for a role with no box; PartyListIndex and labParty_MouseDown both test for that.
QComboBox* frmBL::partyBox(int roleCode) const {
    switch (roleCode) {
        case kRoleShipper:
            return cmbShipper;
        case kRoleConsignee:
            return cmbConsignee;
        case kRoleBillTo:
            return cmbBillTo;
        default:
            return nullptr;
    }
}

// Copies the texts as they stand, with no trimming, conversion or check. Blank lines are included,
// so an entry's index in e.lines is its row on the form.
BillEntry frmBL::Entered() const {
    BillEntry e;
    e.number = cmbBillNbr->currentText().toStdString();
    e.date = txtDate->text().toStdString();
    e.proNumber = txtProNumber->text().toStdString();
    e.poNumber = txtPONbr->text().toStdString();
    e.instructions = txtInstructions->toPlainText().toStdString();
    e.shipper = cmbShipper->currentText().toStdString();
    e.consignee = cmbConsignee->currentText().toStdString();
    e.billTo = cmbBillTo->currentText().toStdString();
    for (int i = 0; i < kBillLineCount; ++i)
        e.lines[i] = {cmbItem[i]->currentText().toStdString(), txtQuantity[i]->text().toStdString(),
                      txtWeight[i]->text().toStdString()};
    return e;
}

// The line counts from 0 and matters only for the fields that stand on a line; the header fields
// ignore it. A line outside 0 to kBillLineCount - 1 gives null, so callers must allow for no box.
QWidget* frmBL::FieldBox(BillField f, int line) const {
    // Generic because the box arrays hold different widget types; each result is returned as a
    // plain QWidget pointer.
    const auto onLine = [line](const auto& boxes) -> QWidget* {
        return line >= 0 && line < kBillLineCount ? boxes[static_cast<std::size_t>(line)] : nullptr;
    };
    switch (f) {
        case BillField::Number:
            return cmbBillNbr;
        case BillField::Date:
            return txtDate;
        case BillField::ProNumber:
            return txtProNumber;
        case BillField::Shipper:
            return cmbShipper;
        case BillField::Consignee:
            return cmbConsignee;
        // A line's class is its commodity's: the user corrects it by choosing another.
        case BillField::Item:
        case BillField::Class:
            return onLine(cmbItem);
        case BillField::Quantity:
            return onLine(txtQuantity);
        case BillField::Weight:
            return onLine(txtWeight);
    }
    return nullptr;
}

// Leaves the number box alone; ClearForNew empties that one itself.
void frmBL::ClearForm() {
    txtDate->clear();
    txtInstructions->clear();
    txtProNumber->clear();
    txtPONbr->clear();
    for (int i = 0; i < kBillLineCount; ++i) {
        // With no commodities listed there is no first entry to go to, so the box is set to no
        // choice.
        cmbItem[i]->setCurrentIndex(cmbItem[i]->count() > 0 ? 0 : -1);
        txtQuantity[i]->clear();
        txtWeight[i]->clear();
    }
    for (QComboBox* b : {cmbShipper, cmbConsignee, cmbBillTo}) b->setCurrentIndex(0);
}

// Goes from id to name through the store, then from name to position in the box. An unknown role
// or a party not on file gives 0, the first entry.
int frmBL::PartyListIndex(PartyId id, int roleCode) {
    QComboBox* box = partyBox(roleCode);
    StoredParty p;
    if (!box || !store_.LoadParty(id, p)) return 0;
    std::vector<std::string> list;
    // Read from the box itself, so that the position found is right for the list as it is now.
    for (int i = 0; i < box->count(); ++i) list.push_back(box->itemText(i).toStdString());
    return ListIndex(list, p.name);
}

// Sets everything but the bill's number, which ShownInBrowse puts in its box.
void frmBL::ShowRecord(const StoredBill& b) {
    txtDate->setText(QString::fromStdString(b.date));
    txtProNumber->setText(QString::fromStdString(b.proNumber));
    txtPONbr->setText(QString::fromStdString(b.poNumber));
    txtInstructions->setPlainText(QString::fromStdString(b.instructions));
    cmbShipper->setCurrentIndex(PartyListIndex(b.shipperId, kRoleShipper));
    cmbConsignee->setCurrentIndex(PartyListIndex(b.consigneeId, kRoleConsignee));
    // An id of 0 is not looked up, and the box keeps the entry it had, such as the first one after
    // ClearForm.
    if (b.billToId != 0) cmbBillTo->setCurrentIndex(PartyListIndex(b.billToId, kRoleBillTo));
    ShowBillLines(b);
}

// A null b means no bill is on display. Rating and printing need one, so their links go off, while
// parties, commodities and configuration stay available.
void frmBL::ShownInBrowse(const StoredBill* b) {
    for (LinkLabel* l : {mlblRate, mlblPrint}) l->setEnabled(b != nullptr);
    for (LinkLabel* l : {mlblBLParties, mlblCommodities, mlblConfig}) l->setEnabled(true);
    // The box shows the number of the bill on display, and nothing when none is.
    {
        // The list's current entry follows too: an editable box that loses the focus with a text
        // other than its current entry's would choose that entry by itself.
        const QSignalBlocker block(cmbBillNbr);
        const QString number = b ? QString::fromStdString(b->number) : QString();
        // Gives -1 for a number that is not in the list, and the text set below still shows it.
        // The order matters, as setCurrentIndex overwrites the edit text. Signals are blocked so
        // that this is not taken for the user choosing a bill.
        cmbBillNbr->setCurrentIndex(
            number.isEmpty()
                ? -1
                : cmbBillNbr->findText(number, Qt::MatchExactly | Qt::MatchCaseSensitive));
        cmbBillNbr->setEditText(number);
    }
    // Read-only stops typing but leaves the box enabled, so the user can still drop the list and
    // choose another bill.
    cmbBillNbr->lineEdit()->setReadOnly(true);
    cmbBillNbr->setEnabled(true);
    // Kept as the text that eventFilter puts back after a refused key.
    CurrentBillNumber = cmbBillNbr->currentText().toStdString();
}

void frmBL::OpenForEntry(EditorMode mode) {
    if (mode == EditorMode::Adding) {
        cmbBillNbr->setEnabled(true);
        cmbBillNbr->lineEdit()->setReadOnly(false);
    } else {
        // The number of a stored bill cannot change.
        cmbBillNbr->setEnabled(false);
    }
    // These stay off until ShownInBrowse turns them on again. The parties and commodities windows
    // end by showing the stored bill anew, which would overwrite entries not yet saved.
    for (LinkLabel* l : {mlblBLParties, mlblCommodities, mlblConfig, mlblPrint, mlblRate})
        l->setEnabled(false);
}

void frmBL::ClearForNew() {
    ClearForm();
    {
        // Without the block, dropping the current entry would be signalled as a change of bill in
        // the middle of starting a new one.
        const QSignalBlocker block(cmbBillNbr);
        cmbBillNbr->setCurrentIndex(-1);
        cmbBillNbr->setEditText(QString());
    }
    // Month/day/year whatever the desktop's language: the form the bill checks read.
    txtDate->setText(QDate::currentDate().toString("MM/dd/yyyy"));
}

void frmBL::AbandonRefused(EditorMode was) {
    // Only while adding can the number box take the focus: for an edit, OpenForEntry has disabled
    // it.
    if (was == EditorMode::Adding) cmbBillNbr->setFocus(Qt::OtherFocusReason);
}

bool frmBL::ConfirmDelete() {
    // Any answer other than Yes counts as a refusal, so nothing is deleted by closing the message
    // another way.
    return ShowMessage(ctx_, "Are you sure you want to delete this Bill of Lading?", kMsgQuestion,
                       "Confirm Delete") == kMsgYes;
}

// The parties may have changed, so the lists are refilled and the same bill is shown again.
// Positions can shift: if a new name lands ahead of the party at 3, that party is now at 4 and
// must be looked up afresh.
void frmBL::mlblBLParties_Click() {
    frmBLParties dlg(ctx_, this);
    connect(&dlg, &frmBLParties::closedLikeDone, this, [this] {
        FillPartyLists();
        ShowRecordId(ShownId());
    });
    ctx_.modal->RunModal(dlg);
}

// Works as the parties link does, for the commodity boxes. The dialog lives on the stack, so
// RunModal must not return before it has closed.
void frmBL::mlblCommodities_Click() {
    frmCommodities dlg(ctx_, this);
    connect(&dlg, &frmCommodities::closedLikeDone, this, [this] {
        FillCommodityLists();
        ShowRecordId(ShownId());
    });
    ctx_.modal->RunModal(dlg);
}

// Unlike the two windows above, this one causes no refill and no new showing of the bill when it
// closes.
void frmBL::mlblConfig_Click() {
    frmBLConfig dlg(ctx_, printFlags, this);
    ctx_.modal->RunModal(dlg);
}

void frmBL::labParty_MouseDown(int roleCode, Qt::MouseButton button) {
    QComboBox* box = partyBox(roleCode);
    if (button != Qt::RightButton || !box || IsPlaceholder(box->currentText().toStdString()))
        return;
    StoredParty p;
    try {
        // The box holds only a name, so the id is found from the name and the record from the id.
        // A party that is not on file ends the click without a message.
        if (!store_.LoadParty(store_.FindPartyId(box->currentText().toStdString()), p)) return;
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
        return;
    }
    // The last case can safely mean the bill-to party, since a role with no box has already
    // returned.
    const char* title = roleCode == kRoleShipper     ? "Shipper"
                        : roleCode == kRoleConsignee ? "Consignee"
                                                     : "Bill To";
    // Shows three lines: name, address, then city, state and zip. "Toledo ", "OH" and "43604" make
    // "Toledo, OH  43604".
    BlMsgBox(ctx_, this,
             TrimBlanks(p.name) + "\r" + TrimBlanks(p.address) + "\r" + TrimBlanks(p.city) + ", " +
                 p.state + "  " + p.zip,
             kMbInformationOk, title);
}

// While no bill is being added, key presses in the number box are sorted here into harmless ones,
// passed to the base, and changes, refused with a message. Everything else is offered to lineEvent
// first and then to the base.
bool frmBL::eventFilter(QObject* obj, QEvent* ev) {
    if (IsBoxOrItsEdit(obj, cmbBillNbr) && ev->type() == QEvent::KeyPress &&
        Mode() != EditorMode::Adding) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool navigation =
            k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape ||
            k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Up ||
            k->key() == Qt::Key_Down || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
            k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
        // Keys without text, such as Shift or F4, change nothing and pass. Delete and Backspace
        // are named because they alter the number even when they carry no text.
        if (navigation ||
            (k->text().isEmpty() && k->key() != Qt::Key_Delete && k->key() != Qt::Key_Backspace))
            return RecordEditorOf::eventFilter(obj, ev);
        // These can carry a control character as their text, so the test above would not let them
        // through.
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll))
            return RecordEditorOf::eventFilter(obj, ev);
        ShowMessage(ctx_, "You cannot change a B/L number.  Add a new B/L instead.", kMsgNotice,
                    "Error");
        // Puts the shown number back without signalling a change; returning true then keeps the
        // key from the box.
        const QSignalBlocker block(cmbBillNbr);
        cmbBillNbr->setEditText(QString::fromStdString(CurrentBillNumber));
        return true;
    } else if (lineEvent(obj, ev)) {
        // lineEvent has dealt with the event, so neither the base nor the box gets it.
        return true;
    }
    return RecordEditorOf::eventFilter(obj, ev);
}

}  // namespace quotiva
