// The bill editor with real widgets on a copy of the sample installation: the one bill on
// display and its number box, the modes and their links, saves that come back as shown,
// deletes, the lines and their weights, and errors that keep what the user typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <functional>

#include "bill_window_fixture.h"
#include "billoflading/bill_store.h"
#include "box_typing.h"
#include "platform/message_box.h"
#include "pointer_clicks.h"
#include "windows/bill_window.h"
#include "windows/bl_parties_window.h"
#include "windows/commodities_window.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

// Drives the bill editor with simulated clicks and keys, then compares its widgets, its mode and
// the stored data. Where a test needs data, the helpers write it straight to the store before
// open() builds the window, because the window fills its lists from the store as it opens.
// Messages come back by two paths: message windows are answered by steps queued in the runner and
// logged in seen, while standard message boxes are logged in boxes. A runner step has to be queued
// before the click or key that raises its message, since the window opens during that event.
class BillWindow : public BillStoreWindowTest {
  protected:
    // The usual cast: two shippers, a consignee, a bill-to party, three commodities.
    void cast() {
        party("Acme Shipping", kRoleShipper);
        // Roles combine as bits, so this party stands in both the shipper and the consignee list.
        party("Zenith Goods", kRoleShipper | kRoleConsignee);
        party("Bolt Receiving", kRoleConsignee);
        party("Payer Inc", kRoleBillTo);
        // Bolts weigh 35 a piece, the figure behind the computed weights in these tests: 12 pieces
        // give 420 and 2 pieces give 70.
        commodity("Bolts", "35");
        commodity("Nails");
        commodity("Screws");
    }
    // Stores a bill without the window and returns its id. The parties are fixed names from
    // cast(), so cast() has to run first, and items must name stored commodities and fit into the
    // entry's lines. An empty billTo leaves the bill without a bill-to party.
    BillId bill(const std::string& number, const std::string& date,
                const std::vector<std::string>& items, const std::string& billTo = "") {
        BillEntry e;
        e.number = number;
        e.date = date;
        e.proNumber = "123456782";
        e.shipper = "Acme Shipping";
        e.consignee = "Bolt Receiving";
        e.billTo = billTo;
        // Quantity and weight grow with the line, so a value tells which line it came from: three
        // items give 1 and 100, 2 and 200, 3 and 300.
        for (std::size_t i = 0; i < items.size(); ++i)
            e.lines[i] = {items[i], std::to_string(i + 1), std::to_string(100 * (i + 1))};
        return store->SaveBill(false, 0, e);
    }
    // Reads the list in the order it is shown, so comparing the result checks the sorting as well
    // as the content.
    static QStringList numbers(frmBL& w) {
        QStringList out;
        for (int i = 0; i < w.cmbBillNbr->count(); ++i) out << w.cmbBillNbr->itemText(i);
        return out;
    }
    // Collects the names in the fixed order of this list, not in screen order; an expected vector
    // has to follow the same order to compare equal.
    static std::vector<std::string> enabledLinks(frmBL& w) {
        std::vector<std::string> out;
        for (LinkLabel* l :
             {w.mlblRate, w.mlblPrint, w.mlblNew, w.mlblEdit, w.mlblSave, w.mlblDelete, w.mlblDone,
              w.mlblBLParties, w.mlblCommodities, w.mlblConfig})
            if (l->isEnabled()) out.push_back(l->objectName().toStdString());
        return out;
    }
    // A new bill typed in the window (a valid PRO number: 12345678 mod 7 = 2).
    void enterNewBill(frmBL& w, const QString& number) {
        PointerClick(w.mlblNew);
        // New puts the focus in the number box.
        QTest::keyClicks(QApplication::focusWidget(), number);
        type(w.txtProNumber, "123456782");
        PickFromList(w.cmbShipper, "Acme Shipping");
        PickFromList(w.cmbConsignee, "Bolt Receiving");
        PickFromList(w.cmbItem[0], "Bolts");
        // The quantity box must hold the focus before the typing, because it is losing the focus
        // that makes the window compute the weight.
        PointerClick(w.txtQuantity[0]);
        type(w.txtQuantity[0], "12");
        // Leaving the quantity box computes the line's weight.
        PointerClick(w.txtWeight[0]);
    }
};

TEST_F(BillWindow, EmptyStartOffersOnlyNewDoneAndToolsAndRefusesTyping) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Halvard Freight Services Bill of Lading Management utility ");
    EXPECT_TRUE(numbers(*w).isEmpty());
    EXPECT_EQ(w->cmbBillNbr->currentText(), "");
    // With no bill on file there is nothing to rate, print, edit, save or delete, so those five
    // links are off.
    EXPECT_EQ(enabledLinks(*w), (std::vector<std::string>{"mlblNew", "mlblDone", "mlblBLParties",
                                                          "mlblCommodities", "mlblConfig"}));
    EXPECT_EQ(w->cmbShipper->currentText(), "...choose a shipper");
    // The single entry is the placeholder, as the catalogue is empty.
    EXPECT_EQ(w->cmbItem[4]->count(), 1);
    EXPECT_EQ(w->cmbItem[4]->currentText(), "...add a commodity");
    EXPECT_FALSE(w->txtDate->isEnabled());
    // The answer is queued ahead of the key, because the refusal opens its window while the key is
    // being handled.
    runner.Add(AnswerMessage(seen, 100));
    // The keyboard types into the widget that has the focus: the number box itself.
    QWidget* keys = ClickToType(w->cmbBillNbr);
    EXPECT_EQ(keys, w->cmbBillNbr);
    QTest::keyClick(keys, 'x');
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "You cannot change a B/L number.  Add a new B/L instead.");
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_EQ(w->cmbBillNbr->currentText(), "");
}

TEST_F(BillWindow, NewBillSavedJoinsTheSortedListAndShowsInBrowseMode) {
    cast();
    // A bill with a later number is on file first, so the new A-7 has to be sorted in ahead of it
    // and not just appended.
    bill("M-1", "12/01/2026", {"Nails"});
    auto w = open();
    enterNewBill(*w, "A-7");
    EXPECT_EQ(w->txtWeight[0]->text(), "420");  // 12 pieces of 35 lb
    EXPECT_EQ(w->txtDate->text(), QDate::currentDate().toString("MM/dd/yyyy"));
    // One link serves two purposes: it reads Abandon while a bill is being entered and Delete
    // again once the bill is saved.
    EXPECT_EQ(w->mlblDelete->text(), "Abandon");
    EXPECT_EQ(enabledLinks(*w), (std::vector<std::string>{"mlblSave", "mlblDelete"}));
    PointerClick(w->mlblSave);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_NE(w->Mode(), EditorMode::Adding);
    EXPECT_EQ(numbers(*w), (QStringList{"A-7", "M-1"}));
    EXPECT_EQ(w->cmbBillNbr->currentText(), "A-7");
    EXPECT_EQ(w->CurrentBillNumber, "A-7");
    // The number in the box and the id of the displayed bill are checked separately, since the box
    // could name one bill while the window holds another.
    EXPECT_EQ(w->ShownBillId(), store->FindBillId("A-7"));
    EXPECT_EQ(w->mlblDelete->text(), "Delete");
    EXPECT_FALSE(w->cmbShipper->isEnabled());
    EXPECT_EQ(w->cmbItem[0]->currentText(), "Bolts");
    StoredBill b;
    // Reading the bill back shows that the computed weight reached the store and that the
    // untouched lines were not stored as empty ones.
    ASSERT_TRUE(store->LoadBill(w->ShownBillId(), b));
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_EQ(b.lines[0].weight, "420");
}

TEST_F(BillWindow, EditToFewerLinesBlankNoteAndNoBillToReopensAsShown) {
    cast();
    const BillId id = bill("E-1", "12/01/2026", {"Bolts", "Nails", "Screws"}, "Payer Inc");
    StoredBill stored;
    ASSERT_TRUE(store->LoadBill(id, stored));
    {
        // The window lives in its own block, so it is gone before the second one opens and what
        // that one shows can come only from the store.
        auto w = open();
        ASSERT_EQ(w->cmbBillTo->currentText(), "Payer Inc");
        ASSERT_EQ(w->cmbItem[2]->currentText(), "Screws");
        PointerClick(w->mlblEdit);
        EXPECT_FALSE(w->cmbBillNbr->isEnabled());
        // A note is saved first, so that blanking it afterwards has to remove a stored note and
        // does not merely leave an empty one empty.
        w->txtInstructions->setPlainText("Dock 4");
        PointerClick(w->mlblSave);
        PointerClick(w->mlblEdit);
        // A note of spaces counts as no note: it comes back as an empty text.
        w->txtInstructions->setPlainText("   ");
        PickFromList(w->cmbBillTo, "...choose a bill-to party");
        PickFromList(w->cmbItem[1], "...add a commodity");
        type(w->txtQuantity[1], "");
        type(w->txtWeight[1], "");
        PointerClick(w->mlblSave);
        EXPECT_TRUE(boxes.calls.empty());
    }
    auto w = open();
    EXPECT_EQ(w->cmbBillNbr->currentText(), "E-1");
    EXPECT_EQ(w->txtInstructions->toPlainText(), "");
    EXPECT_EQ(w->cmbBillTo->currentText(), "...choose a bill-to party");
    // Lines 1 and 3 come back as lines 1 and 2.
    EXPECT_EQ(w->cmbItem[0]->currentText(), "Bolts");
    EXPECT_EQ(w->cmbItem[1]->currentText(), "Screws");
    EXPECT_EQ(w->txtWeight[1]->text(), "300");
    EXPECT_EQ(w->cmbItem[2]->currentText(), "...add a commodity");
    // The old third line must leave nothing behind, or the bill would still seem to have three
    // lines.
    EXPECT_EQ(w->txtQuantity[2]->text(), "");
}

TEST_F(BillWindow, BoxAndDisplayShowTheSameBillWhenTheOldestIsNotFirstInOrder) {
    cast();
    // Each bill has its own date, so the date box tells which bill is really on display: 01/01 is
    // Z-9, 02/02 is B-2 and 03/03 is K-5.
    bill("Z-9", "01/01/2026", {"Nails"});
    bill("B-2", "02/02/2026", {"Screws"});
    bill("K-5", "03/03/2026", {"Bolts"});
    auto w = open();
    // The order follows the number, not the date or the order of adding: Z-9 was stored first and
    // comes last.
    EXPECT_EQ(numbers(*w), (QStringList{"B-2", "K-5", "Z-9"}));
    EXPECT_EQ(w->cmbBillNbr->currentText(), "B-2");
    EXPECT_EQ(w->txtDate->text(), "02/02/2026");
    EXPECT_EQ(w->ShownBillId(), store->FindBillId("B-2"));
    PickFromList(w->cmbBillNbr, "Z-9");
    EXPECT_EQ(w->txtDate->text(), "01/01/2026");
    EXPECT_EQ(w->ShownBillId(), store->FindBillId("Z-9"));
}

TEST_F(BillWindow, DeletingFirstAndThirdBillShowsTheFirstRemaining) {
    cast();
    for (const char* n : {"D-1", "D-2", "D-3", "D-4"}) bill(n, "12/01/2026", {"Nails"});
    auto w = open();
    // Key Y answers the confirmation with Yes; the same step with N further down answers No.
    runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
    PointerClick(w->mlblDelete);
    EXPECT_EQ(seen.back().title, "Confirm Delete");
    EXPECT_EQ(numbers(*w), (QStringList{"D-2", "D-3", "D-4"}));
    EXPECT_EQ(w->cmbBillNbr->currentText(), "D-2");
    EXPECT_EQ(w->ShownBillId(), store->FindBillId("D-2"));
    // D-4 is now third of three, so this delete acts on a bill that is not at the head of the
    // list.
    PickFromList(w->cmbBillNbr, "D-4");
    runner.Add(AnswerMessage(seen, 101, Qt::Key_N));
    PointerClick(w->mlblDelete);
    // FindBillId gives 0 for a number that is not on file, so a value other than 0 means that
    // answering No kept the bill.
    EXPECT_NE(store->FindBillId("D-4"), 0);
    runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
    PointerClick(w->mlblDelete);
    EXPECT_EQ(store->FindBillId("D-4"), 0);
    // The neighbour is checked too, because a delete that was off by one place in the list would
    // have taken D-3.
    EXPECT_NE(store->FindBillId("D-3"), 0);
    EXPECT_EQ(numbers(*w), (QStringList{"D-2", "D-3"}));
    // After a delete the window goes back to the first bill, D-2, and not to D-3, the neighbour of
    // the deleted one.
    EXPECT_EQ(w->cmbBillNbr->currentText(), "D-2");
}

TEST_F(BillWindow, NumberBoxCannotChangeOutsideAddModeByAnyEditing) {
    cast();
    bill("N-1", "12/01/2026", {"Nails"});
    bill("N-2", "12/02/2026", {"Nails"});
    auto w = open();
    // The test reaches the number by two ways: keys go to the widget with the focus, while cut and
    // paste are called on the inner line edit and so pass by the key handling.
    QLineEdit* box = w->cmbBillNbr->lineEdit();
    QWidget* keys = ClickToType(w->cmbBillNbr);
    runner.Add(AnswerMessage(seen, 100));
    QTest::keyClick(keys, '7');
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(w->cmbBillNbr->currentText(), "N-1");
    // Delete, cut and paste do not reach the box either.
    runner.Add(AnswerMessage(seen, 100));
    box->setCursorPosition(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // The clipboard holds the number of another stored bill, so a paste that got through would
    // leave a believable number in the box.
    QApplication::clipboard()->setText("N-2");
    PressKey(Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    // Cut needs a selection to act on; without this check the lines below could pass while doing
    // nothing.
    ASSERT_EQ(box->selectedText(), "N-1");
    box->cut();
    box->paste();
    EXPECT_EQ(w->cmbBillNbr->currentText(), "N-1");
    EXPECT_EQ(w->ShownBillId(), store->FindBillId("N-1"));
    // In add mode the typed number stays when a number is chosen from the list.
    PointerClick(w->mlblNew);
    QTest::keyClicks(QApplication::focusWidget(), "Q-5");
    EXPECT_EQ(w->cmbBillNbr->currentText(), "Q-5");
    PickFromList(w->cmbBillNbr, "N-2");
    EXPECT_EQ(w->cmbBillNbr->currentText(), "Q-5");
    EXPECT_EQ(w->Mode(), EditorMode::Adding);
    // Add mode keeps the id of the bill shown before New, and choosing N-2 from the list does not
    // load that bill.
    EXPECT_EQ(w->ShownBillId(), store->FindBillId("N-1"));
}

TEST_F(BillWindow, LineWeightsFollowTheQuantityOnlyWhenTheyCan) {
    cast();
    // 30000 pieces of 100000 make 3,000,000,000, which serves as the product too large for a line.
    commodity("Anvils", "100000");
    auto w = open();
    PointerClick(w->mlblNew);
    // The typed weight is in the box before the quantity is left; expected is what the box holds
    // afterwards. Where no weight can be computed, as with quantity 0, no quantity or no
    // commodity, the two are the same.
    struct Case {
        const char* item;
        const char* quantity;
        const char* typedWeight;
        const char* expected;
    } cases[] = {
        {"Bolts", "12", "", "420"},    {"Bolts", "0", "77", "77"},
        {"Bolts", "", "77", "77"},     {"...add a commodity", "3", "77", "77"},
        {"Bolts", "2", "999", "70"},    // the computed weight replaces a typed one
        {"Anvils", "30000", "5", "5"},  // beyond a line's range: left as it was
    };
    for (const auto& c : cases) {
        PickFromList(w->cmbItem[2], c.item);
        type(w->txtWeight[2], c.typedWeight);
        PointerClick(w->txtQuantity[2]);
        type(w->txtQuantity[2], c.quantity);
        // Leaving the quantity box computes the weight when it can.
        PointerClick(w->txtQuantity[3]);
        EXPECT_EQ(w->txtWeight[2]->text(), c.expected) << c.item << " x " << c.quantity;
    }
    // Letters and Backspace are discarded; pasted letters too.
    type(w->txtQuantity[2], "12");
    PointerClick(w->txtQuantity[2]);
    ASSERT_EQ(QApplication::focusWidget(), w->txtQuantity[2]);
    // Starting from 12, the letter is dropped and the 3 is added, which gives 123.
    QTest::keyClicks(QApplication::focusWidget(), "a3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QApplication::clipboard()->setText("x9");
    // The paste is refused as a whole: taking just its digit would give 1239.
    w->txtQuantity[2]->paste();
    EXPECT_EQ(w->txtQuantity[2]->text(), "123");
}

TEST_F(BillWindow, SaveErrorIsToldWithItsNumberAndKeepsTheEntries) {
    cast();
    auto w = open();
    enterNewBill(*w, "S-1");
    // The shipper leaves the address book after the lists were filled.
    store->DeleteParty(store->FindPartyId("Acme Shipping"));
    PointerClick(w->mlblSave);
    // The count is asserted before the first call is read, so a missing message ends the test
    // here.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("3021"), std::string::npos) << boxes.calls[0].text;
    EXPECT_EQ(w->Mode(), EditorMode::Adding);
    EXPECT_EQ(w->cmbBillNbr->currentText(), "S-1");
    EXPECT_EQ(w->txtWeight[0]->text(), "420");
    // The refused save leaves no part of the bill under its number, so the user can correct the
    // entry and save again.
    EXPECT_EQ(store->FindBillId("S-1"), 0);
}

// A save the checks refuse tells why and puts the focus on the box of the entry they name, on
// its line for a line's entries; the edit goes on.
TEST_F(BillWindow, RefusedSavePutsTheFocusOnTheNamedBox) {
    cast();
    commodity("Odd", "5", "77");  // a class the class list does not have
    bill("F-1", "12/01/2026", {"Bolts", "Nails", "Screws"});
    // Each case puts one wrong entry into a bill that is otherwise good, so the message and the
    // focus can be traced to that entry. The boxes are found through functions because every case
    // opens a new window.
    struct Case {
        const char* name;
        std::function<void(frmBL&)> change;
        bool messageBox;  // told in the standard message box, else in the message window
        const char* text;
        std::function<QWidget*(frmBL&)> box;
    };
    // The values sit close to the rules: 100000 is the first quantity not below 100,000, and
    // 123456783 ends in 3 where 12345678 mod 7 gives 2.
    const Case cases[] = {
        {"line 3 without quantity", [](frmBL& w) { type(w.txtQuantity[2], ""); }, false,
         "Any commodity must a quantity (number).", [](frmBL& w) { return w.txtQuantity[2]; }},
        {"line 2 quantity too large", [](frmBL& w) { type(w.txtQuantity[1], "100000"); }, false,
         "The quantity on line   2 must be below 100,000 pieces.",
         [](frmBL& w) { return w.txtQuantity[1]; }},
        {"line 2 weight 0", [](frmBL& w) { type(w.txtWeight[1], "0"); }, false,
         "Any commodity must a weight (number).", [](frmBL& w) { return w.txtWeight[1]; }},
        {"line 3 of no class", [](frmBL& w) { PickFromList(w.cmbItem[2], "Odd"); }, false,
         "This is an illegal NMFC Class value.", [](frmBL& w) { return w.cmbItem[2]; }},
        {"first line empty", [](frmBL& w) { PickFromList(w.cmbItem[0], "...add a commodity"); },
         false, "Every B/L must include at least one commodity.",
         [](frmBL& w) { return w.cmbItem[0]; }},
        {"wrong PRO check digit", [](frmBL& w) { type(w.txtProNumber, "123456783"); }, false,
         "This is not a valid", [](frmBL& w) { return w.txtProNumber; }},
        {"no consignee", [](frmBL& w) { PickFromList(w.cmbConsignee, "...choose a consignee"); },
         false, "Please define a consignee", [](frmBL& w) { return w.cmbConsignee; }},
        {"bad date", [](frmBL& w) { type(w.txtDate, "2/30/2026"); }, true, "Date is invalid.",
         [](frmBL& w) { return w.txtDate; }},
    };
    // The cases share the stored bill F-1. As each save is refused, the bill stays good for the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        PointerClick(w->mlblEdit);
        c.change(*w);
        seen.clear();
        boxes.calls.clear();
        // A step is queued just for messages that open a window; the standard message box is
        // logged without one.
        if (!c.messageBox) runner.Add(AnswerMessage(seen, 100));
        PointerClick(w->mlblSave);
        const std::string told = c.messageBox ? (boxes.calls.empty() ? "" : boxes.calls[0].text)
                                              : (seen.empty() ? "" : seen[0].text);
        // Position 0 means that the message starts with the expected text. If no message came,
        // told is empty and the check fails.
        EXPECT_EQ(told.find(c.text), 0u) << told;
        QWidget* box = c.box(*w);
        QWidget* focus = QApplication::focusWidget();
        // The inner line edit of an editable combo box names the combo box as its focus proxy, so
        // either of the two counts as focus on the box.
        EXPECT_TRUE(focus == box || (focus != nullptr && focus->focusProxy() == box))
            << (focus ? focus->objectName().toStdString() : "no focus");
        EXPECT_EQ(w->Mode(), EditorMode::Editing);
        // An answer that was not used must not wait for a message of the next case.
        runner.steps.clear();
    }
}

// A number pasted with a line end (or any control character) into the number box of a new bill
// is refused as the number checks refuse, with the focus on the number box, and nothing stored.
TEST_F(BillWindow, ANumberPastedWithALineEndIsRefusedAndNotStored) {
    cast();
    auto w = open();
    // The empty number types nothing and leaves the box free for the paste, while the other
    // entries are valid, so the number alone can cause the refusal.
    enterNewBill(*w, "");
    QApplication::clipboard()->setText("P-1\n2");
    QWidget* keys = ClickToType(w->cmbBillNbr);
    QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    // The line end has to survive the paste; if the box had dropped it, the save below would test
    // an ordinary number.
    ASSERT_EQ(w->cmbBillNbr->currentText(), "P-1\n2");
    PointerClick(w->mlblSave);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text,
              "A B/L number cannot hold a tab,\na line end or another control character.\n"
              "Please try again.");
    EXPECT_EQ(boxes.calls[0].title, "Oops!");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == w->cmbBillNbr || (focus && focus->focusProxy() == w->cmbBillNbr))
        << (focus ? focus->objectName().toStdString() : "no focus");
    EXPECT_EQ(w->Mode(), EditorMode::Adding);
    // This test stores no bill of its own, so an empty list proves that the save wrote nothing.
    EXPECT_TRUE(store->BillNumbers().empty());
}

TEST_F(BillWindow, CloseBoxAsksToAbandonAnEditAndNoKeepsIt) {
    cast();
    bill("C-1", "12/01/2026", {"Nails"});
    auto w = open();
    PointerClick(w->mlblEdit);
    type(w->txtPONbr, "PO77");
    runner.Add(AnswerMessage(seen, 101, Qt::Key_N));
    // Closing during an edit asks first, and the answer No cancels the close: the window, the
    // typed text and the mode all stay.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(seen.back().title, "Confirm Abandon");
    EXPECT_EQ(w->txtPONbr->text(), "PO77");
    EXPECT_EQ(w->Mode(), EditorMode::Editing);
    runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
    PointerClick(w->mlblDelete);
    // Yes brings back the stored bill, which was made without a PO number, so the box is empty
    // again.
    EXPECT_EQ(w->txtPONbr->text(), "");
    EXPECT_NE(w->Mode(), EditorMode::Editing);
    // With the edit over there is nothing to abandon, and no answer is queued: the window simply
    // closes.
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BillWindow, RightClicksShowPartyAndCommodityDetailsOnlyForAChoice) {
    cast();
    bill("R-1", "12/01/2026", {"Bolts"});
    auto w = open();
    // A left click on a label with a real choice shows nothing either; the check for no messages
    // below covers all three clicks.
    PointerClick(w->labConsignee, Qt::LeftButton);
    PointerClick(w->labBillTo, Qt::RightButton);   // placeholder: nothing
    PointerClick(w->labItem[1], Qt::RightButton);  // placeholder: nothing
    EXPECT_TRUE(boxes.calls.empty());
    PointerClick(w->labConsignee, Qt::RightButton);
    PointerClick(w->labItem[0], Qt::RightButton);
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].title, "Consignee");
    // The details come from the party's stored address and not from the bill, which names the
    // party alone.
    EXPECT_EQ(boxes.calls[0].text, "Bolt Receiving\n1 Main St\nHoltsville, NY  00501");
    EXPECT_EQ(boxes.calls[1].title, "Detail on this commodity...");
    EXPECT_EQ(boxes.calls[1].text,
              "Description: Bolts\nHazardous material: No\nNMFC Number: 123\nWeight: 35\n"
              "NMFC Class: 100");
}

TEST_F(BillWindow, ToolsRefreshTheListsAndTheBillOnDisplayWhenTheyClose) {
    cast();
    bill("T-1", "12/01/2026", {"Nails"});
    auto w = open();
    // The address book renames the shipper of the bill on display; the catalogue adds a
    // commodity. Each closes by Done.
    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmBLParties");
        // The party keeps its id under the new name, so the stored bill still refers to it and
        // must show the new name once reloaded.
        const PartyId id = store->FindPartyId("Acme Shipping");
        store->SaveParty(
            true, id,
            {"Acme Freight", "1 Main St", "Holtsville", "00501", "NY", true, false, false});
        PointerClick(d.findChild<LinkLabel*>("mlblDone"));
    });
    PointerClick(w->mlblBLParties);
    EXPECT_EQ(w->cmbShipper->currentText(), "Acme Freight");
    EXPECT_EQ(w->cmbShipper->findText("Acme Shipping"), -1);
    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmCommodities");
        store->SaveCommodity(false, 0, {"Anchors", "90", "7", "70", false});
        PointerClick(d.findChild<LinkLabel*>("mlblDone"));
    });
    PointerClick(w->mlblCommodities);
    // Entry 0 is the placeholder, so the first commodity in sorted order stands at 1, and Anchors
    // sorts before Bolts.
    EXPECT_EQ(w->cmbItem[3]->itemText(1), "Anchors");
    // Anchors moves Nails from entry 2 to entry 3. A selection restored by its old position would
    // now show Bolts.
    EXPECT_EQ(w->cmbItem[0]->currentText(), "Nails");
    EXPECT_EQ(w->cmbBillNbr->currentText(), "T-1");
    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmBLConfig");
        d.reject();
    });
    PointerClick(w->mlblConfig);
    EXPECT_EQ(runner.shown,
              (std::vector<std::string>{"frmBLParties", "frmCommodities", "frmBLConfig"}));
}

// The links stand on the installation's panel picture, its foot (the trailer's orange stripe)
// at the foot of each window's panel; without the picture the panel is plain.
TEST_F(BillWindow, LinksStandOnTheInstallationsPanelPicture) {
    // The test takes a range of red and green instead of one exact colour, so small differences in
    // the drawn picture do not matter.
    auto isOrange = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 150; };
    auto stripeShown = [&](QWidget* image) {
        const QImage shot = image->grab().toImage();
        // The sample point lies 35 pixels above the lower edge, so it follows the foot of the
        // panel whatever the panel's height.
        return isOrange(shot.pixel(50, shot.height() - 35));
    };
    {
        auto w = open();
        EXPECT_FALSE(w->Image1->pixmap().isNull());
        EXPECT_EQ(w->Image1->pixmap().size(), w->Image1->size());
        EXPECT_TRUE(stripeShown(w->Image1));
        // The top, behind the links, stays dark.
        const QColor top = w->Image1->grab().toImage().pixelColor(100, 20);
        EXPECT_LT(top.lightness(), 100);
        frmBLParties parties(ctx);
        parties.show();
        EXPECT_TRUE(stripeShown(parties.findChild<QLabel*>("Image1")));
        frmCommodities catalogue(ctx);
        catalogue.show();
        EXPECT_TRUE(stripeShown(catalogue.findChild<QLabel*>("Image1")));
    }
    // The picture is removed from the test's own copy of the installation, and the windows that
    // showed it are already gone, so the next one has to open without it.
    std::filesystem::remove(copy.dir() + "/graphics/billpanel.png");
    auto w = open();
    EXPECT_TRUE(w->Image1->pixmap().isNull());
    EXPECT_FALSE(stripeShown(w->Image1));
    EXPECT_EQ(w->Image1->grab().toImage().pixelColor(50, 50), QColor(28, 63, 136));
}

}  // namespace
}  // namespace quotiva::testing
