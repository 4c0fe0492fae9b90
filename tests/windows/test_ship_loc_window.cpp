// The shipping-location window: adding with the code as typed or pasted, the refusals, deleting.
#include <sys/stat.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <functional>

#include "box_typing.h"
#include "pointer_clicks.h"
#include "pricing_window_fixture.h"
#include "windows/link_label.h"
#include "windows/message_window.h"
#include "windows/ship_loc_window.h"

namespace quotiva {
namespace {

using testing::AnswerMessage;
using testing::PointerClick;

// Drives the shipping-location window by clicks and keys, then checks its texts, its list and the
// rows it leaves in the database. The first fixture opens one window per test. Where a click
// raises a message, the test first queues an answer on the runner and afterwards reads the message
// from `seen`. The second fixture's test instead builds a new window for each state of the guide
// page on disk, while the added locations pile up in one database.
class ShipLocWindow : public testing::PricingWindowTest {
protected:
    // Fatal assertions stop a test here if the window never becomes active or a child's object
    // name no longer matches, before a null pointer is used.
    void SetUp() override {
        w = std::make_unique<frmShipLoc>(ctx);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        list = w->findChild<QComboBox*>("cmbShipLoc");
        code = w->findChild<QLineEdit*>("txtShiploc");
        ASSERT_TRUE(list && code);
    }
    // Keeps the list's order, so the comparisons pin the position of an entry as well as its
    // presence.
    std::vector<std::string> entries() const {
        std::vector<std::string> e;
        for (int i = 0; i < list->count(); ++i) e.push_back(list->itemText(i).toStdString());
        return e;
    }
    // Clicks the window's link `name` with the pointer.
    void click(const char* name) const { PointerClick(w->findChild<LinkLabel*>(name)); }
    std::string why() const { return w->findChild<QLabel*>("lblWhy")->text().toStdString(); }
    std::string page() const {
        return w->findChild<QTextBrowser*>("rtbShipLoc")->toPlainText().toStdString();
    }
    // A count query yields one row even when nothing matches, so element 0 exists and an unknown
    // zone gives 0.
    long statesOf(const char* zone) {
        return std::stol(column("SELECT count(*) FROM states WHERE zip = ?1", {Value(zone)})[0]);
    }

    // Owns the window, and with it the two boxes below. Replacing it leaves those pointers stale
    // until they are looked up again.
    std::unique_ptr<frmShipLoc> w;
    QComboBox* list = nullptr;
    QLineEdit* code = nullptr;
};

TEST_F(ShipLocWindow, AddsTheCodeAsTypedOrPastedInUpperCase) {
    EXPECT_EQ(entries(), std::vector<std::string>{"ALL"});
    EXPECT_NE(page().find("three-character ZIP or postal code"), std::string::npos);
    click("lblAdd");
    EXPECT_TRUE(w->InAddMode());
    EXPECT_EQ(why(), "What is the shipping location?");
    QTest::keyClicks(code, "m5v1");  // the box takes three characters
    EXPECT_EQ(code->text(), "M5V");
    click("lblOK");
    EXPECT_FALSE(w->InAddMode());
    EXPECT_EQ(why(), "Why use Shipping Locations?");
    EXPECT_EQ(entries(), (std::vector<std::string>{"ALL", "M5V"}));
    // Adding a location also writes 60 state rows under its code.
    EXPECT_EQ(statesOf("M5V"), 60);

    // Pasted in lower case.
    click("lblAdd");
    // insert() works at the cursor and replaces the selection, which makes it behave like a paste.
    testing::ClickToTypeInto(code);
    code->insert("k1a");
    EXPECT_EQ(code->text(), "K1A");
    click("lblOK");
    EXPECT_EQ(entries(), (std::vector<std::string>{"ALL", "M5V", "K1A"}));
    EXPECT_EQ(statesOf("K1A"), 60);
    // Neither add raised a dialog.
    EXPECT_EQ(runner.shown.size(), 0u);

    // Pasted with a blank, the box keeps two characters of the code: no location is made of them.
    click("lblAdd");
    testing::ClickToTypeInto(code);
    code->insert(" k1b");
    // The blank uses up one of the three places, so " k1b" is cut to " K1" and the b is lost.
    EXPECT_EQ(code->text(), " K1");
    runner.Add(AnswerMessage(seen, kMsgModeNotice));
    click("lblOK");
    ASSERT_EQ(seen.size(), 1u);
    // rfind with position 0 matches at the start only, which makes this a prefix test.
    EXPECT_EQ(seen[0].text.rfind("A shipping location is the first three digits", 0), 0u);
    EXPECT_TRUE(w->InAddMode());
    EXPECT_EQ(statesOf("K1"), 0);
}

TEST_F(ShipLocWindow, RefusesBlankDefaultKeyAndDuplicateAndStaysInAddMode) {
    // A null text means the code is expected to be accepted. The cases share one window and run in
    // order: "481" is added first, and its repeat is then the duplicate.
    struct Case {
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"", "Please type the three-character ZIP or postal code of the location."},
        {"ALL",
         "ALL is the default program for all undefined location shipments.  Please type another "
         "code."},
        {"48",
         "A shipping location is the first three digits of a ZIP code or the first three "
         "characters of a postal code.  Please try again."},
        {"4-8",
         "A shipping location is the first three digits of a ZIP code or the first three "
         "characters of a postal code.  Please try again."},
        {"481", nullptr},  // added
        {"481", "Duplicate shipping location.  Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A refusal leaves the window in add mode, so the link is clicked only for the first case
        // and after a successful add.
        if (!w->InAddMode()) click("lblAdd");
        code->setText(c.typed);
        // `seen` grows across the cases, so each refusal is measured against the count before its
        // own click.
        const std::size_t before = seen.size();
        if (c.text) runner.Add(AnswerMessage(seen, kMsgModeNotice));
        click("lblOK");
        if (!c.text) {
            EXPECT_FALSE(w->InAddMode());
            continue;
        }
        ASSERT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back().text, c.text);
        EXPECT_EQ(seen.back().title, "Data Entry Error");
        EXPECT_TRUE(w->InAddMode());
        EXPECT_EQ(why(), "Adding shipping location...");
    }
    // One row remains from six attempts: the refused codes and the duplicate wrote nothing.
    EXPECT_EQ(column("SELECT zip FROM shipzips"), std::vector<std::string>{"481"});
    EXPECT_EQ(statesOf("481"), 60);
    EXPECT_EQ(statesOf("ALL"), 0);
    click("lblCancel");
    EXPECT_FALSE(w->InAddMode());
}

TEST_F(ShipLocWindow, DeletingTheOnlyLocationLeavesAll) {
    click("lblAdd");
    code->setText("481");
    click("lblOK");
    // Reopened: the list holds the location alone.
    w = std::make_unique<frmShipLoc>(ctx);
    testing::ShowActive(*w);
    // The earlier combo box was destroyed with its window.
    list = w->findChild<QComboBox*>("cmbShipLoc");
    ASSERT_EQ(entries(), std::vector<std::string>{"481"});

    runner.Add(AnswerMessage(seen, kMsgModeQuestion, Qt::Key_N));
    click("lblDelete");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Are you sure you want to delete 481?");
    // Answering N keeps the location's rows.
    EXPECT_EQ(statesOf("481"), 60);

    runner.Add(AnswerMessage(seen, kMsgModeQuestion, Qt::Key_Y));
    click("lblDelete");
    // With the last location gone, the list falls back to ALL, which it had dropped while 481
    // existed.
    EXPECT_EQ(entries(), std::vector<std::string>{"ALL"});
    EXPECT_EQ(list->currentText(), "ALL");
    for (const char* table : {"shipzips", "states", "discounts", "faktable"})
        EXPECT_EQ(column(std::string("SELECT count(*) FROM ") + table + " WHERE zip = '481'")[0], "0") << table;
    // The delete is confined to the location's own code; the default's discounts survive.
    EXPECT_NE(column("SELECT count(*) FROM discounts WHERE zip = 'ALL'")[0], "0");

    // ALL is now the current entry, so the same link brings a refusal instead of the question, as
    // the third message.
    runner.Add(AnswerMessage(seen, kMsgModeNotice));
    click("lblDelete");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].text,
              "You can't delete this location.  It is the default for all undefined location shipments.");
    EXPECT_EQ(seen[2].title, "Error!");
}

// A damaged guide page: the pane names the file and what is wrong with it (a FIFO is not waited
// on), a page whose numbers do not fit is shown without them, and the window adds a location.
class ShipLocGuidePages : public testing::PricingWindowTest {};

TEST_F(ShipLocGuidePages, ADamagedGuidePageIsToldInThePaneAndTheWindowWorksOn) {
    namespace fs = std::filesystem;
    const std::string page = copy.dir() + "/HLV199/shiploc.rtf";
    const std::string text = "Shipping locations help.";
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string shown;  // the pane's text
    };
    // The lambdas capture the path and text by reference, so both must outlive this table. The
    // huge page holds 1,048,576 x's plus 8 characters of markup, which puts it just over the
    // limit.
    const std::vector<Case> cases = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(page.c_str(), 0600), 0); },
         "Error 53: The file '" + page + "' is not a regular file."},
        {"directory", [&] { fs::create_directory(page); },
         "Error 53: The file '" + page + "' is not a regular file."},
        {"missing", [] {}, "Error 53: The file '" + page + "' is missing or cannot be opened."},
        {"huge", [&] { std::ofstream(page) << "{\\rtf1 " << std::string(1 << 20, 'x') << "}"; },
         "Error 53: The file '" + page + "' is larger than 1048576 bytes."},
        {"numbers past any range",
         [&] {
             // The first number exceeds 32 bits and the second 64 bits.
             std::ofstream(page) << "{\\rtf1\\fs99999999999 \\b-99999999999999999999 " << text
                                 << "\\par}";
         },
         text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Clears what the previous case left: mkfifo fails on an existing path, and opening a
        // leftover FIFO for writing would block.
        fs::remove(page, ec);
        c.damage();
        // Built after the damage, so that this window meets the damaged page.
        frmShipLoc w(ctx);
        w.show();
        QApplication::setActiveWindow(&w);
        auto* pane = w.findChild<QTextBrowser*>("rtbShipLoc");
        EXPECT_EQ(pane->toPlainText().toStdString(), c.shown);
        // The window works on: a location is added, and the add mode's own page shows.
        PointerClick(w.findChild<LinkLabel*>("lblAdd"));
        EXPECT_NE(pane->toPlainText().toStdString().find("shipping location"), std::string::npos)
            << pane->toPlainText().toStdString();
        // The case's index makes the code unique, 400 for the first and 404 for the fifth, so no
        // add is refused as a duplicate. This relies on `c` being a reference into the vector.
        w.findChild<QLineEdit*>("txtShiploc")
            ->setText(
                QString::fromStdString(std::to_string(400 + static_cast<int>(&c - cases.data()))));
        PointerClick(w.findChild<LinkLabel*>("lblOK"));
        EXPECT_FALSE(w.InAddMode());
    }
    EXPECT_EQ(column("SELECT count(*) FROM shipzips")[0], std::to_string(cases.size()));
    // The page errors appear in the pane alone; no dialog was left without an answer.
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva
