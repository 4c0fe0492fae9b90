// The message window: its width rule, the mark and links of each style, and the answers given
// by keys and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "rating/quote_ui.h"
#include "window_fixture.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {
namespace {

using testing::SeenMessage;

// Runs the message window through ShowMessage with no user present. The context's modal runner is
// replaced by a scripted one, so each step queued with runner.Add is handed the window that a
// later ShowMessage opens, inspects it and answers or closes it. Steps are taken in the order they
// were added, so a test queues a step before the call it serves. What the window shows is checked
// inside the step, and the answer afterwards from ShowMessage's return value.
class MessageWindowTest : public ::testing::Test {
protected:
    MessageWindowTest() { ctx.modal = &runner; }
    AppContext ctx;
    ScriptedModalRunner runner;
    std::vector<SeenMessage> seen;
};

// The width is 120 twips a character plus 2200, counted on the trimmed text. 64 characters give
// 7680 + 2200 = 9880 and stay on one line; a 65th reaches 10000, where the width stops and the
// text wraps. In the third case the six blanks would make 70 characters and force wrapping if they
// were counted.
TEST_F(MessageWindowTest, WidthFollowsTheTrimmedLengthUpToTwoLines) {
    struct Case {
        std::string text;
        int widthTwips;
        bool wraps;
    };
    const std::vector<Case> cases = {
        {std::string(64, 'x'), 120 * 64 + 2200, false},
        {std::string(65, 'x'), 10000, true},
        {"   " + std::string(64, 'x') + "   ", 9880, false},  // blanks shown, not counted
        {"", 2200, false},
    };
    for (const auto& c : cases) {
        int width = 0;
        bool wraps = false;
        std::string shown;
        // The step writes to this iteration's locals by reference, so it has to run within the
        // ShowMessage call below, before they go out of scope.
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmMssgBox&>(d);
            width = w.WidthTwips();
            auto* m = d.findChild<QLabel*>("lblMssg1");
            wraps = m->wordWrap();
            shown = m->text().toStdString();
            EXPECT_EQ(d.width(), TwipsToPx(width));
            QTest::keyClick(&d, Qt::Key_O);
        });
        ShowMessage(ctx, c.text, kMsgNotice, "T");
        EXPECT_EQ(width, c.widthTwips) << c.text.size();
        EXPECT_EQ(wraps, c.wraps) << c.text.size();
        // Trimming affects only the measuring: the label keeps the leading and trailing blanks.
        EXPECT_EQ(shown, c.text);
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MessageWindowTest, EachStyleShowsItsMarkAndLinks) {
    runner.Add([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("hdlPunct")->text(), "!");
        EXPECT_EQ(d.findChild<QLabel*>("lblOK")->text(), "OK");
        EXPECT_FALSE(d.findChild<QLabel*>("lblNo")->isVisible());
        auto* shape = d.findChild<ShapeBox*>("Shape1");
        EXPECT_EQ(shape->kind(), ShapeBox::Kind::Square);
        EXPECT_EQ(shape->fillColor(), QColor(255, 0, 0));
        EXPECT_EQ(d.findChild<QLabel*>("lblTitle")->text(), "Saved");
        EXPECT_EQ(static_cast<frmMssgBox&>(d).Mode(), kMsgModeNotice);
        // OK sits 800 twips from the right edge.
        EXPECT_EQ(TwipsGeometry(d.findChild<QLabel*>("lblOK")).left(),
                  static_cast<frmMssgBox&>(d).WidthTwips() - 800);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    // Both steps are queued before either message is shown; this second one gets the question
    // window.
    runner.Add([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("hdlPunct")->text(), "?");
        EXPECT_EQ(d.findChild<QLabel*>("lblOK")->text(), "Yes");
        EXPECT_TRUE(d.findChild<QLabel*>("lblNo")->isVisible());
        auto* shape = d.findChild<ShapeBox*>("Shape1");
        EXPECT_EQ(shape->kind(), ShapeBox::Kind::Circle);
        EXPECT_EQ(shape->fillColor(), QColor(0, 255, 0));
        const int w = static_cast<frmMssgBox&>(d).WidthTwips();
        // A question's two links share the right edge, No taking the place OK has in a notice.
        // "Sure?" has 5 characters, so the window is 2800 twips wide, with Yes at 1200 and No at
        // 2000.
        EXPECT_EQ(TwipsGeometry(d.findChild<QLabel*>("lblOK")).left(), w - 1600);
        EXPECT_EQ(TwipsGeometry(d.findChild<QLabel*>("lblNo")).left(), w - 800);
        EXPECT_EQ(static_cast<frmMssgBox&>(d).Mode(), kMsgModeQuestion);
        QTest::keyClick(&d, Qt::Key_Y);
    });
    EXPECT_EQ(ShowMessage(ctx, "x will be saved", kMsgNotice, "Saved"), kMsgYes);
    EXPECT_EQ(ShowMessage(ctx, "Sure?", kMsgQuestion, "Q"), kMsgYes);
    EXPECT_EQ(runner.unanswered, 0);
}

// Enter depends on the style: Yes for a notice, No for a question. The letters do not: O means Yes
// even where the link reads "Yes", and N means No even in a notice, which shows no such link.
TEST_F(MessageWindowTest, KeysAnswerInTheirOrder) {
    struct Case {
        int style;
        Qt::Key key;
        int result;
    };
    const std::vector<Case> cases = {
        {kMsgQuestion, Qt::Key_Return, kMsgNo},  {kMsgNotice, Qt::Key_Return, kMsgYes},
        {kMsgQuestion, Qt::Key_O, kMsgYes},      {kMsgQuestion, Qt::Key_Y, kMsgYes},
        {kMsgQuestion, Qt::Key_N, kMsgNo},       {kMsgNotice, Qt::Key_N, kMsgNo},
        {kMsgNotice, Qt::Key_Enter, kMsgYes},
        // Escape answers as Enter does: it closes a notice with OK and a question with No.
        {kMsgNotice, Qt::Key_Escape, kMsgYes},   {kMsgQuestion, Qt::Key_Escape, kMsgNo},
    };
    for (const auto& c : cases) {
        runner.Add([&](QDialog& d) {
            // Typed as on a keyboard: to whatever has the focus in the active window.
            ASSERT_EQ(QApplication::activeWindow(), &d);
            // With no widget named, QTest sends the key to the focus widget, or to the active
            // window if nothing has the focus, so the answer must work wherever the focus starts.
            QTest::keyClick(static_cast<QWidget*>(nullptr), c.key);
            EXPECT_FALSE(d.isVisible()) << c.key;
        });
        EXPECT_EQ(ShowMessage(ctx, "m", c.style, "t"), c.result) << c.style << " " << c.key;
    }
    // Keys that answer nothing leave the window up.
    runner.Add([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_X);
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_TRUE(d.isVisible());
        // Shift does not stop N from answering.
        QTest::keyClick(&d, Qt::Key_N, Qt::ShiftModifier);
    });
    EXPECT_EQ(ShowMessage(ctx, "m", kMsgQuestion, "t"), kMsgNo);
    EXPECT_EQ(runner.unanswered, 0);
}

// Each message returns its own window's answer: one left without an answer (hidden by the test)
// answers as Enter does, whatever the message before it was answered.
TEST_F(MessageWindowTest, ClicksAnswerAndAWindowLeftUnansweredAnswersAsEnter) {
    runner.Add([](QDialog& d) { QTest::mouseClick(d.findChild<QLabel*>("lblNo"), Qt::LeftButton); });
    EXPECT_EQ(ShowMessage(ctx, "q", kMsgQuestion, "t"), kMsgNo);
    // The notice follows a No and must still return Yes; the hidden question further down follows
    // a Yes and must return No. An answer carried over from the previous window would fail both.
    runner.Add([](QDialog& d) { d.hide(); });
    EXPECT_EQ(ShowMessage(ctx, "notice", kMsgNotice, "t"), kMsgYes);
    runner.Add([](QDialog& d) { QTest::mouseClick(d.findChild<QLabel*>("lblOK"), Qt::LeftButton); });
    EXPECT_EQ(ShowMessage(ctx, "q", kMsgQuestion, "t"), kMsgYes);
    runner.Add([](QDialog& d) { d.hide(); });
    EXPECT_EQ(ShowMessage(ctx, "q", kMsgQuestion, "t"), kMsgNo);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MessageWindowTest, ClosingAQuestionWithoutAnAnswerMeansNo) {
    // After a Yes, so the closed question cannot pass by repeating the answer before it.
    runner.Add([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Y); });
    ASSERT_EQ(ShowMessage(ctx, "Save?", kMsgQuestion, "t"), kMsgYes);
    // Unlike hide(), close() sends the window a close event, as its title bar button would.
    runner.Add([](QDialog& d) { d.close(); });
    EXPECT_EQ(ShowMessage(ctx, "Exit?", kMsgQuestion, "t"), kMsgNo);
}

TEST_F(MessageWindowTest, HoverHighlightsBlueAndBackgroundResetsKeepingHeadings) {
    runner.Add([](QDialog& d) {
        auto* ok = d.findChild<QLabel*>("lblOK");
        auto* no = d.findChild<QLabel*>("lblNo");
        auto* punct = d.findChild<QLabel*>("hdlPunct");
        QTest::mouseMove(ok);
        EXPECT_EQ(ForeColor(ok), kBlue);
        QTest::mouseMove(no);
        EXPECT_EQ(ForeColor(ok), kBlack);
        EXPECT_EQ(ForeColor(no), kBlue);
        EXPECT_EQ(ForeColor(punct), kWhite);
        // A point in the bottom left corner, on the window itself and off the links, so the move
        // counts as one over the background.
        QTest::mouseMove(&d, QPoint(2, d.height() - 2));
        EXPECT_EQ(ForeColor(no), kBlack);
        EXPECT_EQ(ForeColor(punct), kWhite);
        EXPECT_EQ(d.cursor().shape(), Qt::ArrowCursor);
        QTest::keyClick(&d, Qt::Key_N);
    });
    ShowMessage(ctx, "q", kMsgQuestion, "t");
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MessageWindowTest, RestoresAMinimizedMainWindow) {
    QWidget main;
    main.showMinimized();
    ctx.MainWindow = &main;
    // Starts false, so the test also fails if the step never runs. The state is read while the
    // message is up, because a check after ShowMessage returns could not tell when the main window
    // was restored.
    bool restoredBeforeShown = false;
    runner.Add([&](QDialog& d) {
        restoredBeforeShown = !main.isMinimized();
        QTest::keyClick(&d, Qt::Key_Return);
    });
    ShowMessage(ctx, "m", kMsgNotice, "t");
    EXPECT_TRUE(restoredBeforeShown);
}

}  // namespace
}  // namespace quotiva
