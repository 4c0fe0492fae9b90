// Boxes that select their text when the user comes to them, reached with the pointer: the click
// that brings the focus selects the box's text, so the keys typed next replace it; a later click
// places the cursor, a double click selects a word, a trembling hand does not drag, and a window
// coming back over the box leaves its cursor alone. Then every window's such box, clicked and
// typed into.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "bill_window_fixture.h"
#include "box_typing.h"
#include "pointer_clicks.h"
#include "tariffdata/settings_keys.h"
#include "windows/batch_window.h"
#include "windows/bl_config_window.h"
#include "windows/bl_parties_window.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/link_label.h"
#include "windows/ocean_dims_window.h"
#include "windows/select_on_focus.h"
#include "windows/ship_loc_window.h"
#include "windows/twips.h"

namespace quotiva::testing {
namespace {

// A box that selects its text without the blanks around it, after another box, in a window.
struct Host {
    explicit Host(const QString& text) {
        before = new QLineEdit(&window);
        before->setGeometry(10, 10, 120, 26);
        box = new QLineEdit(text, &window);
        box->setGeometry(140, 10, 160, 26);
        SelectOnFocus::Install(box, [b = box] { SelectTrimmedText(b); });
        window.resize(320, 50);
        ShowActive(window);
        before->setFocus(Qt::MouseFocusReason);
    }
    // The middle of `word` in the box, where a hand clicks on it.
    QPoint on(const QString& word) const { return OnWord(box, word); }
    QDialog window;
    QLineEdit* before;
    QLineEdit* box;
};

TEST(SelectOnFocus, TheClickThatBringsTheFocusSelectsTheTextAndTypingReplacesIt) {
    Host h("  Plymouth MI ");
    QTest::mouseClick(h.box, Qt::LeftButton, {}, h.on("outh"));
    ASSERT_EQ(QApplication::focusWidget(), h.box);
    EXPECT_EQ(h.box->selectedText().toStdString(), "Plymouth MI");
    TypeKeys("Romulus");
    EXPECT_EQ(h.box->text().toStdString(), "  Romulus ");

    // Brought by the program, by Tab and by Shift+Tab alike; the first click into a box that has
    // just got the focus keeps the text selected.
    for (const auto& come : std::vector<std::function<void()>>{
             [&] { h.box->setFocus(Qt::OtherFocusReason); }, [&] { PressKey(Qt::Key_Tab); },
             [&] {
                 h.before->setFocus(Qt::OtherFocusReason);
                 h.box->setFocus(Qt::OtherFocusReason);
                 PressKey(Qt::Key_Tab);
                 PressKey(Qt::Key_Backtab);
             }}) {
        h.box->setText(" 48170 ");
        h.before->setFocus(Qt::MouseFocusReason);
        come();
        ASSERT_EQ(QApplication::focusWidget(), h.box);
        EXPECT_EQ(h.box->selectedText().toStdString(), "48170");
        QTest::mouseClick(h.box, Qt::LeftButton, {}, h.on("17"));
        EXPECT_EQ(h.box->selectedText().toStdString(), "48170");
        TypeKeys("60601");
        EXPECT_EQ(h.box->text().toStdString(), " 60601 ");
    }
}

TEST(SelectOnFocus, ALaterClickPlacesTheCursorAndADoubleClickSelectsAWord) {
    Host h("Plymouth MI");
    QTest::mouseClick(h.box, Qt::LeftButton, {}, h.on("Plymouth"));
    // The second click lands on the "m" of "Plymouth", the cursor before or after it.
    const QPoint onM = Between(h.box, 3, 4);
    const int landed = h.box->cursorPositionAt(onM);
    ASSERT_TRUE(landed == 3 || landed == 4) << landed;
    QTest::mouseClick(h.box, Qt::LeftButton, {}, onM);
    EXPECT_FALSE(h.box->hasSelectedText());
    EXPECT_EQ(h.box->cursorPosition(), landed);
    TypeKeys("x");
    EXPECT_EQ(h.box->text().toStdString(),
              QString("Plymouth MI").insert(landed, 'x').toStdString());

    // A double click that brings the focus: its first click selects the text, its second the word.
    Host d("Plymouth MI");
    const QPoint onMI = d.on("MI");
    QTest::mouseClick(d.box, Qt::LeftButton, {}, onMI);
    QTest::mouseDClick(d.box, Qt::LeftButton, {}, onMI);
    QTest::mouseRelease(d.box, Qt::LeftButton, {}, onMI);
    EXPECT_EQ(d.box->selectedText().toStdString(), "MI");
}

// The button held down a moment on the box while the hand trembles: the text stays selected. With
// the box already focused, the same drag selects what it passes over.
TEST(SelectOnFocus, AHandTremblingWhileItClicksDoesNotDrag) {
    Host h("Plymouth MI");
    const QPoint at = h.on("mouth");
    QTest::mousePress(h.box, Qt::LeftButton, {}, at);
    for (const QPoint step : {QPoint(1, 0), QPoint(2, 1), QPoint(4, 1), QPoint(6, 0)})
        QTest::mouseMove(h.box, at + step);
    QTest::mouseRelease(h.box, Qt::LeftButton, {}, at + QPoint(6, 0));
    EXPECT_EQ(h.box->selectedText().toStdString(), "Plymouth MI");

    const QPoint from = h.on("Plymouth");
    const QPoint to = h.on("MI");
    QTest::mousePress(h.box, Qt::LeftButton, {}, from);
    for (int x = from.x(); x <= to.x(); x += 3) QTest::mouseMove(h.box, QPoint(x, from.y()));
    QTest::mouseRelease(h.box, Qt::LeftButton, {}, to);
    EXPECT_TRUE(h.box->hasSelectedText());
    EXPECT_NE(h.box->selectedText().toStdString(), "Plymouth MI");
}

// A key typed in the box, then a click: the click places the cursor. A message window coming up
// and going leaves the cursor where it was.
TEST(SelectOnFocus, AfterTheFirstKeyOrAnotherWindowTheCursorStays) {
    Host h("Plymouth MI");
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_End);
    const QPoint onPly = h.on("Ply");
    QTest::mouseClick(h.box, Qt::LeftButton, {}, onPly);
    EXPECT_FALSE(h.box->hasSelectedText());

    PressKey(Qt::Key_End);
    AnotherWindowComesAndGoes(h.window);
    ASSERT_EQ(QApplication::focusWidget(), h.box);
    EXPECT_FALSE(h.box->hasSelectedText());
    EXPECT_EQ(h.box->cursorPosition(), h.box->text().size());
}

// A window coming up over a box that the user has come to but not yet typed or clicked into (the
// window a link beside it opens), then going: the text is still selected, and the first click
// into it keeps it so; the keys replace it. The window opening with the focus in the box is such
// a coming too.
TEST(SelectOnFocus, AnotherWindowComingAndGoingLeavesAnUntouchedBoxToTheFirstClick) {
    for (const bool atOpening : {false, true}) {
        SCOPED_TRACE(atOpening ? "focus in the box as the window opens" : "reached by Tab");
        Host h("Plymouth MI");
        if (atOpening) {
            h.window.hide();
            h.box->setFocus(Qt::OtherFocusReason);
            ShowActive(h.window);
        } else {
            PressKey(Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), h.box);
        AnotherWindowComesAndGoes(h.window);
        ASSERT_EQ(QApplication::focusWidget(), h.box);
        EXPECT_EQ(h.box->selectedText().toStdString(), "Plymouth MI");
        QTest::mouseClick(h.box, Qt::LeftButton, {}, h.on("mouth"));
        EXPECT_EQ(h.box->selectedText().toStdString(), "Plymouth MI");
        TypeKeys("Romulus");
        EXPECT_EQ(h.box->text().toStdString(), "Romulus");
    }
}

// Every window's box that selects its text when the user comes to it: a click into its text
// selects what the window selects there, and the keys typed then replace it.
class WindowBoxes : public BillStoreWindowTest {};

TEST_F(WindowBoxes, AClickIntoTheTextThenTypingReplacesIt) {
    struct Case {
        const char* name;
        // Opens the window with the box showing its text; the box.
        std::function<QLineEdit*()> open;
        bool focusedAtOpen;
        const char* selected;
        const char* keys;
        const char* shown;  // the box's text as shown after typing
    };
    std::shared_ptr<QWidget> window;
    QLineEdit volume;
    const auto show = [&](QWidget* w) {
        window.reset(w);
        ShowActive(*w);
    };
    const std::vector<Case> cases = {
        {"ocean dimensions",
         [&] {
             show(new frmOceanDims(ctx, &volume));
             return window->findChild<QLineEdit*>("txtW");
         },
         false, "W", "48", "48"},
        {"shipping location",
         [&] {
             auto* w = new frmShipLoc(ctx);
             show(w);
             PointerClick(w->findChild<LinkLabel*>("lblAdd"));
             auto* code = w->findChild<QLineEdit*>("txtShiploc");
             TypeKeys("m5v");  // the box has the focus in add mode
             code->clearFocus();
             return code;
         },
         false, "M5V", "k1a", "K1A"},
        {"bill-of-lading copies",
         [&] {
             ctx.settings->Save(settings::kBLCopies, "2");
             static BillPrintFlags flags;
             show(new frmBLConfig(ctx, flags));
             PressKey(Qt::Key_Tab);  // the window opens with the focus in the box
             return window->findChild<QLineEdit*>("txtBLCopies");
         },
         false, "2", "3", "3"},
        {"exchange rate",
         [&] {
             ctx.settings->Save(settings::kExchangeRate, "1.3500");
             auto* w = new frmCdnRate(ctx);
             show(w);
             // The window opens with the rate selected; a hand clicks into it all the same.
             EXPECT_EQ(w->mskCdnRate->selectedText().toStdString(), "1.3500");
             return w->mskCdnRate;
         },
         true, "1.3500", "1.42", "1.42__"},
        {"batch origin",
         [&] {
             show(new frmPony(ctx));
             // The sample installation's two access codes, then an origin, left with Tab.
             for (const char* code : {"2718", "314159"}) {
                 TypeKeys(code);
                 PressKey(Qt::Key_Return);
             }
             TypeKeys("t2p1a1");
             PressKey(Qt::Key_Tab);
             return window->findChild<QLineEdit*>("txtOzip");
         },
         false, "T2P1A1", "48170", "48170"},
        {"party ZIP",
         [&] {
             party("Acme", 1, "00501");
             auto* w = new frmBLParties(ctx);
             show(w);
             PointerClick(w->findChild<LinkLabel*>("mlblEdit"));
             return w->findChild<QLineEdit*>("txtZip");
         },
         false, "00501", "48170", "48170"},
        {"bill line weight",
         [&] {
             StoreSimpleBill(*store, "W-", 1, "48170", "60601", {{"100", "85"}});
             auto* w = new frmBL(ctx);
             show(w);
             PointerClick(w->mlblEdit);
             return w->txtWeight[0];
         },
         false, "100", "250", "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.open();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled());
        ASSERT_EQ(QApplication::focusWidget() == box, c.focusedAtOpen);
        EXPECT_EQ(ClickIntoText(box), box);
        EXPECT_EQ(box->selectedText().toStdString(), c.selected);
        TypeKeys(c.keys);
        EXPECT_EQ(box->displayText().toStdString(), c.shown);
        window.reset();
    }
}

}  // namespace
}  // namespace quotiva::testing
