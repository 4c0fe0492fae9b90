// The party address book and the commodity catalogue with real widgets, on a copy of the
// sample installation: modes, the ZIP lookup, deletes refused while bills use a row, and every
// way of closing doing what Done does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "bill_window_fixture.h"
#include "billoflading/bill_store.h"
#include "box_typing.h"
#include "platform/message_box.h"
#include "pointer_clicks.h"
#include "windows/bl_parties_window.h"
#include "windows/commodities_window.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

class BlWindows : public BillStoreWindowTest {
  protected:
    void bill(const std::string& number, const std::string& shipper, const std::string& consignee,
              const std::string& billTo, const std::vector<std::string>& items) {
        BillEntry e;
        e.number = number;
        e.date = "12/17/2026";
        e.shipper = shipper;
        e.consignee = consignee;
        e.billTo = billTo;
        for (std::size_t i = 0; i < items.size(); ++i) e.lines[i] = {items[i], "1", "100"};
        store->SaveBill(false, 0, e);
    }
    // A link of the window, by its name.
    template <class W>
    static LinkLabel* link(W& w, const char* name) {
        return w.template findChild<LinkLabel*>(name);
    }
    template <class W>
    static bool enabled(W& w, const char* name) {
        return w.template findChild<QWidget*>(name)->isEnabled();
    }
    template <class W>
    static QString text(W& w, const char* name) {
        if (auto* c = w.template findChild<QComboBox*>(name)) return c->currentText();
        if (auto* e = w.template findChild<QLineEdit*>(name)) return e->text();
        return w.template findChild<QLabel*>(name)->text();
    }
    template <class W>
    static QStringList items(W& w) {
        QStringList out;
        auto* c = w.template findChild<QComboBox*>("cmbName");
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    template <class W>
    static void type(W& w, const char* name, const QString& t) {
        auto* e = w.template findChild<QLineEdit*>(name);
        if (!e) e = w.template findChild<QComboBox*>(name)->lineEdit();
        BillStoreWindowTest::type(e, t);
    }
    void fillParty(frmBLParties& w, const QString& name, const QString& zip) {
        type(w, "cmbName", name);
        type(w, "txtAddress", "5 Elm St");
        type(w, "txtCity", "Anytown");
        type(w, "txtZip", zip);
    }
};

TEST_F(BlWindows, EmptyAddressBookOffersOnlyNewPartyAndDone) {
    auto w = open<frmBLParties>();
    EXPECT_EQ(text(*w, "cmbName"), "");
    EXPECT_EQ(w->windowTitle(), "Bill of Lading Parties Maintenance");
    for (const char* on : {"mlblNew", "mlblDone", "cmbName"}) EXPECT_TRUE(enabled(*w, on)) << on;
    for (const char* off :
         {"mlblEdit", "mlblDelete", "mlblSave", "txtAddress", "txtZip", "chkShipper"})
        EXPECT_FALSE(enabled(*w, off)) << off;
}

TEST_F(BlWindows, PartiesShowTheirRolesSortedByName) {
    party("Zeta Freight", 5);
    party("alpha Supply", 0);
    party("Beta Mills", 8);
    auto w = open<frmBLParties>();
    EXPECT_EQ(items(*w), (QStringList{"alpha Supply", "Beta Mills", "Zeta Freight"}));
    struct Case {
        int index;
        bool shipper, consignee, billTo;
    };
    for (const Case c :
         {Case{0, false, false, false}, Case{1, false, false, false}, Case{2, true, false, true}}) {
        auto* box = w->findChild<QComboBox*>("cmbName");
        PickFromList(box, box->itemText(c.index));
        EXPECT_EQ(w->findChild<QCheckBox*>("chkShipper")->isChecked(), c.shipper) << c.index;
        EXPECT_EQ(w->findChild<QCheckBox*>("chkConsignee")->isChecked(), c.consignee) << c.index;
        EXPECT_EQ(w->findChild<QCheckBox*>("chkBillTo")->isChecked(), c.billTo) << c.index;
        EXPECT_EQ(w->ShipperRoleFlag, c.shipper);
        EXPECT_EQ(w->BillToRoleFlag, c.billTo);
    }
    EXPECT_EQ(text(*w, "txtCity"), "Holtsville");
}

// A new party's Save looks its code up first: US ZIP, rural postal code, a postal code known by
// its first four characters, and codes the tables do not hold. The role is ticked first and the
// code typed last, so that Save, with the focus still in the ZIP box, is what looks it up.
TEST_F(BlWindows, SaveLooksTheZipUpFirst) {
    party("Existing", 1);
    struct Case {
        const char* zip;
        const char* state;  // "" : refused with the notice
    };
    const Case cases[] = {{"00501", "NY"},      {"B0C1L0", "NS"},     {" b0c1l0 ", "NS"},
                          {"B1A1Z9", "NS"},     {"B0C 1L0", "NS"},    {"M5V 1A1", "ON"},
                          {"005011234", "NY"},  {"00501-1234", "NY"}, {"99999", ""},
                          {"Z9Z9Z9", ""},       {"0050112", ""},      {"00501-12345", ""},
                          {"", ""}};
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        auto w = open<frmBLParties>();
        PointerClick(link(*w, "mlblNew"));
        PointerClick(w->findChild<QCheckBox*>("chkConsignee"));
        fillParty(*w, QString("Party %1").arg(saved), c.zip);
        seen.clear();
        runner.Add(AnswerMessage(seen, 100));
        PointerClick(link(*w, "mlblSave"));
        if (*c.state) {
            EXPECT_TRUE(seen.empty());
            EXPECT_NE(w->Mode(), EditorMode::Adding);
            ++saved;
            StoredParty p;
            ASSERT_TRUE(store->LoadParty(
                store->FindPartyId(QString("Party %1").arg(saved - 1).toStdString()), p));
            EXPECT_EQ(p.state, c.state);
            EXPECT_EQ(p.role, 2);
            // The first party of the sorted list is shown, and the new name is in the list.
            EXPECT_EQ(text(*w, "cmbName"), "Existing");
            EXPECT_TRUE(items(*w).contains(QString("Party %1").arg(saved - 1)));
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].title, "Data entry error");
            EXPECT_NE(seen[0].text.find("This is not a legal ZIP or"), std::string::npos)
                << seen[0].text;
            EXPECT_EQ(w->Mode(), EditorMode::Adding);
            EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>("txtZip"));
            EXPECT_EQ(text(*w, "mlblDelete"), "Abandon");
        }
        runner.steps.clear();
    }
    EXPECT_EQ(store->PartyNames().size(), 1u + saved);
    EXPECT_EQ(runner.unanswered, 0) << "no notice before Save";
}

// Runs what leaving a box sets going: the lookup it posts, and what the notice posts in turn as
// it takes the focus and gives it back (a second notice, were there one).
void RunPosted() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// Leaving the ZIP box by the keyboard: one notice for a code not on file, the focus back in the
// box, and no second notice from the notice taking the focus. Leaving it by a click on a role
// box: the notice comes as the button goes down, and the role box is not ticked.
TEST_F(BlWindows, LeavingTheZipBoxTellsOnce) {
    auto w = open<frmBLParties>();
    PointerClick(link(*w, "mlblNew"));
    fillParty(*w, "Gamma", "");
    auto* zip = w->findChild<QLineEdit*>("txtZip");
    runner.Add(AnswerMessage(seen, 100));
    runner.Add(AnswerMessage(seen, 100));
    type(*w, "txtZip", "99999");
    PressKey(Qt::Key_Tab);
    RunPosted();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), zip);
    EXPECT_EQ(runner.steps.size(), 1u);
    // A known code fills the state as the focus leaves, without a notice.
    type(*w, "txtZip", "B1A1A1");
    PressKey(Qt::Key_Tab);
    RunPosted();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(text(*w, "lblState"), "NS");
    runner.steps.clear();

    auto* consignee = w->findChild<QCheckBox*>("chkConsignee");
    type(*w, "txtZip", "Z9Z9Z9");
    runner.Add(AnswerMessage(seen, 100));
    runner.Add(AnswerMessage(seen, 100));
    PointerClick(consignee);
    RunPosted();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Data entry error");
    EXPECT_FALSE(consignee->isChecked());
    EXPECT_FALSE(w->ConsigneeRoleFlag);
    EXPECT_EQ(QApplication::focusWidget(), zip);
    EXPECT_EQ(text(*w, "lblState"), "NS");

    // Save with the focus still in the box: the notice takes the focus from it, which is no
    // reason for a second notice.
    type(*w, "txtZip", "Z9Z9Z9");
    seen.clear();
    runner.steps.clear();
    runner.Add(AnswerMessage(seen, 100));
    runner.Add(AnswerMessage(seen, 100));
    PointerClick(link(*w, "mlblSave"));
    RunPosted();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), zip);
    EXPECT_EQ(text(*w, "lblState"), "NS");
    EXPECT_EQ(w->Mode(), EditorMode::Adding);
}

TEST_F(BlWindows, EditRenameAndAbandon) {
    party("Acme", 1);
    party("Beta", 2);
    auto w = open<frmBLParties>();
    ASSERT_EQ(text(*w, "cmbName"), "Acme");
    const PartyId acme = w->ShownPartyId();

    // Abandon answered No keeps the edit; Yes brings the stored party back.
    PointerClick(link(*w, "mlblEdit"));
    type(*w, "txtCity", "Changed");
    runner.Add(AnswerMessage(seen, 101, Qt::Key_N));
    PointerClick(link(*w, "mlblDelete"));
    EXPECT_EQ(w->Mode(), EditorMode::Editing);
    EXPECT_EQ(text(*w, "txtCity"), "Changed");
    runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
    PointerClick(link(*w, "mlblDelete"));
    EXPECT_NE(w->Mode(), EditorMode::Editing);
    EXPECT_EQ(text(*w, "txtCity"), "Holtsville");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Confirm Abandon");

    // A consignee role ticked and a rename: same party, role 3, the list holds the new name only.
    PointerClick(link(*w, "mlblEdit"));
    PointerClick(w->findChild<QCheckBox*>("chkConsignee"));
    type(*w, "cmbName", "Acme");
    QTest::keyClicks(w->findChild<QComboBox*>("cmbName")->lineEdit(), " Renamed");
    // A name chosen from the list meanwhile neither replaces the typed one nor shows its party.
    auto* box = w->findChild<QComboBox*>("cmbName");
    PickFromList(box, "Beta");
    EXPECT_EQ(text(*w, "cmbName"), "Acme Renamed");
    EXPECT_TRUE(w->findChild<QCheckBox*>("chkConsignee")->isChecked());
    PointerClick(link(*w, "mlblSave"));
    EXPECT_NE(w->Mode(), EditorMode::Editing);
    EXPECT_EQ(text(*w, "cmbName"), "Acme Renamed");
    EXPECT_EQ(w->ShownPartyId(), acme);
    EXPECT_EQ(items(*w), (QStringList{"Acme Renamed", "Beta"}));
    StoredParty p;
    ASSERT_TRUE(store->LoadParty(acme, p));
    EXPECT_EQ(p.role, 3);
    EXPECT_EQ(p.name, "Acme Renamed");

    // Renaming onto another party's name is refused and the edit goes on.
    PointerClick(link(*w, "mlblEdit"));
    type(*w, "cmbName", "Beta");
    seen.clear();
    runner.Add(AnswerMessage(seen, 100));
    PointerClick(link(*w, "mlblSave"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_EQ(w->Mode(), EditorMode::Editing);
    EXPECT_EQ(store->FindPartyId("Beta"), 2);
}

// Typing into the name box before New or Edit is refused, as a keyboard meets it: the keys go to
// the widget that has the focus once the box is clicked or tabbed into (the combo box itself).
// In add mode the same keys make the name.
TEST_F(BlWindows, TypingIntoTheNameBoxOutsideAddOrEditIsRefused) {
    party("Acme", 1);
    commodity("Widgets");
    const std::string partyText =
        "Click the New or Edit button\n(as applicable) before trying\nto enter a B/L party name.";
    const std::string commodityText =
        "Click the New or Edit button\n(as applicable) before trying\nto enter a commodity "
        "description.";
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        bool byTab;
        const std::string& text;
        const char* shown;
    };
    const Case cases[] = {
        {"party, clicked", [this] { return open<frmBLParties>(); }, false, partyText, "Acme"},
        {"party, tabbed", [this] { return open<frmBLParties>(); }, true, partyText, "Acme"},
        {"commodity, clicked", [this] { return open<frmCommodities>(); }, false, commodityText,
         "Widgets"},
        {"commodity, tabbed", [this] { return open<frmCommodities>(); }, true, commodityText,
         "Widgets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.calls.clear();
        auto w = c.open();
        auto* box = w->findChild<QComboBox*>("cmbName");
        QWidget* keys = nullptr;
        if (c.byTab) {
            // The name box is the only control open to the keyboard in the browse state.
            w->setFocus();
            QTest::keyClick(w.get(), Qt::Key_Tab);
            keys = QApplication::focusWidget();
        } else {
            keys = ClickToType(box);
        }
        ASSERT_EQ(keys, box);
        QTest::keyClick(keys, Qt::Key_X);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].title, "Error");
        EXPECT_EQ(boxes.calls[0].style, kMbExclamationOk);
        EXPECT_EQ(boxes.calls[0].text, c.text);
        EXPECT_EQ(box->currentText(), c.shown);
        QTest::keyClick(keys, Qt::Key_Delete);
        EXPECT_EQ(box->currentText(), c.shown);

        // New: the same keys make the new name.
        PointerClick(link(*w, "mlblNew"));
        QTest::keyClicks(QApplication::focusWidget(), "Xy");
        EXPECT_EQ(box->currentText(), "Xy");
        EXPECT_EQ(boxes.calls.size(), 1u);
    }
}

TEST_F(BlWindows, DeleteIsRefusedWhileABillNamesTheParty) {
    party("Shipper", 1);
    party("Consignee", 2);
    party("Payer", 4);
    party("Unused", 7);
    commodity("Widgets");
    bill("BL-9", "Shipper", "Consignee", "Payer", {"Widgets"});
    auto w = open<frmBLParties>();
    auto* box = w->findChild<QComboBox*>("cmbName");
    PickFromList(box, "Payer");
    ASSERT_EQ(text(*w, "txtCity"), "Holtsville");

    boxes.answers = {kMbAnswerYes};
    PointerClick(link(*w, "mlblDelete"));
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].title, "Confirm Delete");
    EXPECT_EQ(boxes.calls[0].style, 292);
    EXPECT_EQ(boxes.calls[1].title, "Database error");
    EXPECT_EQ(
        boxes.calls[1].text,
        "Payer\nis listed as a party to one or\nmore B/Ls that are still on file.\n\n BL-9\n\n"
        "Can not delete this party.");
    EXPECT_NE(store->FindPartyId("Payer"), 0);

    // The default answer to the question is No: nothing happens.
    PickFromList(box, "Unused");
    PointerClick(link(*w, "mlblDelete"));
    EXPECT_NE(store->FindPartyId("Unused"), 0);
    boxes.answers = {kMbAnswerYes};
    PointerClick(link(*w, "mlblDelete"));
    EXPECT_EQ(store->FindPartyId("Unused"), 0);
    EXPECT_EQ(items(*w), (QStringList{"Consignee", "Payer", "Shipper"}));
    EXPECT_EQ(text(*w, "cmbName"), "Consignee");
}

// Done, the close box and Escape all close the window and tell the editor; in add or edit mode
// the Abandon question comes first.
TEST_F(BlWindows, EveryWayOutDoesWhatDoneDoes) {
    party("Acme", 1);
    struct Case {
        const char* name;
        bool adding;
        std::function<void(QDialog&)> close;
        Qt::Key answer;
        bool closes;
    };
    const Case cases[] = {
        {"Done", false, [](QDialog& d) { PointerClick(link(d, "mlblDone")); }, Qt::Key_Y, true},
        {"close box", false, [](QDialog& d) { d.close(); }, Qt::Key_Y, true},
        {"Escape", false, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, Qt::Key_Y, true},
        {"close box while adding, No", true, [](QDialog& d) { d.close(); }, Qt::Key_N, false},
        {"close box while adding, Yes", true, [](QDialog& d) { d.close(); }, Qt::Key_Y, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open<frmBLParties>();
        QSignalSpy spy(w.get(), &frmBLParties::closedLikeDone);
        seen.clear();
        if (c.adding) {
            PointerClick(link(*w, "mlblNew"));
            runner.Add(AnswerMessage(seen, 101, c.answer));
        }
        c.close(*w);
        QApplication::processEvents();
        EXPECT_EQ(spy.count(), c.closes ? 1 : 0);
        EXPECT_EQ(w->isVisible(), !c.closes);
        EXPECT_EQ(seen.size(), c.adding ? 1u : 0u);
        if (!c.closes) {
            EXPECT_EQ(w->Mode(), EditorMode::Adding);
        }
        runner.steps.clear();
    }
}

TEST_F(BlWindows, EmptyCatalogueAndNewCommodities) {
    auto w = open<frmCommodities>();
    EXPECT_EQ(w->windowTitle(), "Bill of Lading Commodities");
    EXPECT_EQ(text(*w, "cmbCommClass"), "50");
    EXPECT_FALSE(enabled(*w, "mlblEdit"));
    EXPECT_FALSE(enabled(*w, "mlblDelete"));
    EXPECT_TRUE(enabled(*w, "mlblNew"));

    struct Case {
        const char* description;
        const char* weight;
        const char* cls;
        const char* refusedWith;  // "" : saved
    };
    const Case cases[] = {
        {"Steel pipe", "120", "77.5", ""},
        {"Bolts", "2", "100", ""},
        {"bolts", "2", "100", ""},
        {"Bolts", "3", "100", "Another commodity already has this description."},
        {"...Stuff", "3", "100", "A commodity description cannot begin with \"...\"."},
        {"Nails", "1", "77", "Illegal NMFC class."},
        {"Nails", "1", "5", "Illegal NMFC class."},
        {"Nails", "1", "92.", "Illegal NMFC class."},
        {"Nails", "1", "92.5", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PointerClick(link(*w, "mlblNew"));
        type(*w, "cmbName", c.description);
        type(*w, "txtWeight", c.weight);
        // The class is typed over the shown one, as a hand does: click, select all, type.
        QWidget* keys = ClickToType(w->findChild<QComboBox*>("cmbCommClass"));
        QTest::keySequence(keys, QKeySequence::SelectAll);
        QTest::keyClicks(keys, c.cls);
        seen.clear();
        runner.Add(AnswerMessage(seen, 100));
        PointerClick(link(*w, "mlblSave"));
        if (*c.refusedWith) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text.find(c.refusedWith), 0u) << seen[0].text;
            EXPECT_EQ(w->Mode(), EditorMode::Adding);
            runner.steps.clear();
            runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
            PointerClick(link(*w, "mlblDelete"));
            EXPECT_NE(w->Mode(), EditorMode::Adding);
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_NE(w->Mode(), EditorMode::Adding);
            // The first description of the sorted list is shown, not the new one.
            EXPECT_EQ(text(*w, "cmbName"), items(*w).first());
        }
        runner.steps.clear();
    }
    EXPECT_EQ(items(*w), (QStringList{"Bolts", "bolts", "Nails", "Steel pipe"}));
    StoredCommodity c;
    ASSERT_TRUE(store->LoadCommodity(store->FindCommodityId("Steel pipe"), c));
    EXPECT_EQ(c.cls, "77.5");
    EXPECT_EQ(c.weight, "120");
    ASSERT_TRUE(store->LoadCommodity(store->FindCommodityId("Nails"), c));
    EXPECT_EQ(c.cls, "92.5");
    // Shown in browse state, the entries are locked.
    for (const char* off : {"txtWeight", "txtNMFC", "cmbCommClass", "chkHazMat", "mlblSave"})
        EXPECT_FALSE(enabled(*w, off)) << off;
}

TEST_F(BlWindows, CommodityWeightTakesDigitsOnlyAndAbandonNoKeepsTheEntry) {
    auto w = open<frmCommodities>();
    PointerClick(link(*w, "mlblNew"));
    type(*w, "cmbName", "Crates");
    auto* weight = w->findChild<QLineEdit*>("txtWeight");
    weight->setFocus();
    QTest::keyClicks(weight, "1a2.5");
    EXPECT_EQ(weight->text(), "125");
    runner.Add(AnswerMessage(seen, 101, Qt::Key_N));
    PointerClick(link(*w, "mlblDelete"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Confirm Abandon");
    EXPECT_EQ(w->Mode(), EditorMode::Adding);
    EXPECT_EQ(text(*w, "cmbName"), "Crates");
    EXPECT_EQ(text(*w, "mlblDelete"), "Abandon");
}

TEST_F(BlWindows, CommodityInUseIsNotDeletedAndTheLastOneLeavesAnEmptyCatalogue) {
    party("Shipper", 1);
    party("Consignee", 2);
    commodity("Widgets", "10", "85");
    bill("7", "Shipper", "Consignee", "...choose a bill-to party", {"Widgets", "Widgets"});
    auto w = open<frmCommodities>();
    ASSERT_EQ(text(*w, "cmbCommClass"), "85");
    runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
    PointerClick(link(*w, "mlblDelete"));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text,
              "Widgets\nis included on one or more\nB/Ls that are still on file.\n\n 7 7\n\n"
              "Can not delete this commodity.");
    EXPECT_NE(store->FindCommodityId("Widgets"), 0);

    store->DeleteBill(store->FindBillId("7"));
    runner.Add(AnswerMessage(seen, 101, Qt::Key_Y));
    PointerClick(link(*w, "mlblDelete"));
    EXPECT_EQ(store->FindCommodityId("Widgets"), 0);
    EXPECT_TRUE(items(*w).isEmpty());
    EXPECT_EQ(text(*w, "cmbName"), "");
    EXPECT_FALSE(enabled(*w, "mlblEdit"));
    EXPECT_FALSE(enabled(*w, "mlblDelete"));

    QSignalSpy spy(w.get(), &frmCommodities::closedLikeDone);
    w->close();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(w->isVisible());
}

// A save the checks refuse tells why and puts the focus on the box of the entry they name; the
// entry goes on.
TEST_F(BlWindows, RefusedSavePutsTheFocusOnTheNamedBox) {
    party("Acme", 1);
    commodity("Widgets");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<void(QDialog&)> enter;  // after New
        const char* text;
        const char* box;
    };
    auto partyWith = [this](const QString& name, const QString& city, bool role) {
        return [this, name, city, role](QDialog& d) {
            auto& w = static_cast<frmBLParties&>(d);
            if (role) PointerClick(w.findChild<QCheckBox*>("chkConsignee"));
            fillParty(w, name, "00501");
            type(w, "txtCity", city);
        };
    };
    auto commodityWith = [](const QString& name, const QString& weight, const QString& cls) {
        return [name, weight, cls](QDialog& w) {
            type(w, "cmbName", name);
            type(w, "txtWeight", weight);
            QWidget* keys = ClickToType(w.findChild<QComboBox*>("cmbCommClass"));
            QTest::keySequence(keys, QKeySequence::SelectAll);
            QTest::keyClicks(keys, cls);
        };
    };
    auto parties = [this] { return open<frmBLParties>(); };
    auto catalogue = [this] { return open<frmCommodities>(); };
    const Case cases[] = {
        {"party of another's name", parties, partyWith("Acme", "Anytown", true),
         "Another B/L party already has this name.", "cmbName"},
        {"party without a city", parties, partyWith("Gamma", "", true),
         "Every address must Include a city name.", "txtCity"},
        {"party without a role", parties, partyWith("Gamma", "Anytown", false),
         "Every B/L party must have a role.", "chkShipper"},
        {"commodity of another's description", catalogue, commodityWith("Widgets", "3", "100"),
         "Another commodity already has this description.", "cmbName"},
        {"commodity weighing 0", catalogue, commodityWith("Crates", "0", "100"),
         "Every commodity must include a positive weight value.", "txtWeight"},
        {"commodity of no class", catalogue, commodityWith("Crates", "3", "77"),
         "Illegal NMFC class.", "cmbCommClass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = c.open();
        PointerClick(link(*w, "mlblNew"));
        c.enter(*w);
        seen.clear();
        runner.Add(AnswerMessage(seen, 100));
        PointerClick(link(*w, "mlblSave"));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text.find(c.text), 0u) << seen[0].text;
        auto* box = w->findChild<QWidget*>(c.box);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == box || (focus != nullptr && focus->focusProxy() == box))
            << (focus ? focus->objectName().toStdString() : "no focus");
        EXPECT_EQ(static_cast<RecordEditor&>(*w).Mode(), EditorMode::Adding);
        runner.steps.clear();
    }
}

TEST_F(BlWindows, LinksTurnOrangeUnderTheMouseAndWhiteOverTheBackground) {
    auto w = open<frmCommodities>();
    auto* save = w->findChild<QLabel*>("mlblSave");
    auto* done = w->findChild<QLabel*>("mlblDone");
    auto* add = w->findChild<QLabel*>("mlblNew");
    auto* image = w->findChild<QLabel*>("Image1");
    auto colour = [](QLabel* l) {
        return l->palette().color(QPalette::Active, QPalette::WindowText);
    };
    // The pointer moves over the links and the panel as a hand moves it.
    auto moveOnto = [&](QLabel* l, QPoint at) {
        ASSERT_EQ(w->childAt(l->mapTo(w.get(), at)), l) << l->objectName().toStdString();
        QTest::mouseMove(l, at);
        QApplication::processEvents();
    };
    moveOnto(done, done->rect().center());
    EXPECT_EQ(colour(done), QColor(229, 120, 51));
    moveOnto(add, add->rect().center());
    EXPECT_EQ(colour(add), QColor(229, 120, 51));
    EXPECT_EQ(colour(done), QColor(255, 255, 255));
    // Save cannot be used in the browse state: the pointer over it highlights nothing.
    moveOnto(save, save->rect().center());
    EXPECT_NE(colour(save), QColor(229, 120, 51));
    moveOnto(image, QPoint(5, 200));
    EXPECT_EQ(colour(add), QColor(255, 255, 255));
    EXPECT_EQ(colour(save), QColor(255, 255, 255));
    // Save cannot be used in the browse state, and is drawn so: not in the links' white.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_NE(save->palette().color(QPalette::Disabled, QPalette::WindowText),
              QColor(255, 255, 255));
}

}  // namespace
}  // namespace quotiva::testing
