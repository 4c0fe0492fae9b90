#pragma once
// A main window on a private copy of the sample installation, with scripted message windows and
// standard message boxes, driven like a user drives it: focus, keys, Tab, clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/message_box.h"
#include "quote_fixture.h"
#include "window_fixture.h"
#include "windows/form3.h"
#include "windows/link_label.h"

namespace quotiva::testing {

// Points a program's context at a copy of the sample installation as the program's start does:
// the copy's folder, the user's settings file in it and the carrier's settings file it ships.
void UseSampleCopy(AppContext& ctx, const SampleCopy& copy);

// One copy of the program on a copy of the sample installation: its context, with scripted
// modal windows and standard message boxes, and its main window, which rates through the
// program's quote session. Closing it closes the main window, then the tariff data.
class MainProgram {
public:
    explicit MainProgram(const SampleCopy& copy);
    virtual ~MainProgram();
    MainProgram(const MainProgram&) = delete;
    MainProgram& operator=(const MainProgram&) = delete;

    // Makes the main window (unless made already) and loads it; when the start-up succeeds,
    // shows it and runs its first activation. False when the start-up refused.
    bool Open();
    // The main window's control of that name (a failure when it has none).
    template <typename T>
    T* Find(const QString& name) {
        T* w = main->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Each clicks into a box and types over its text as a user does (ClickAndTypeOver), leaving
    // the point and class boxes with Tab for the window's checks: the two points, then the five
    // commodity lines (weight, and class or density; lines beyond `lines` emptied), then the
    // ocean cube.
    void TypePoints(const std::string& orig, const std::string& dest);
    void TypeLines(const std::vector<Line>& lines);
    void TypeOceanCube(const std::string& cube);

    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedMessageBox box;
    std::unique_ptr<Form3> main;
};

namespace detail {
// Holds the test's copy, so that it is made before the program on it and removed after.
struct OwnSampleCopy {
    SampleCopy copy;
};
}  // namespace detail

// A test with its own copy of the sample installation and one program on it.
class MainProgramTest : public ::testing::Test,
                        protected detail::OwnSampleCopy,
                        public MainProgram {
protected:
    MainProgramTest() : MainProgram(copy) {}
    // MainProgram::Open, which the test needs to succeed.
    void Open() { ASSERT_TRUE(MainProgram::Open()); }
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Loads and shows the window and runs its first activation; settings written before this
    // are what the window finds.
    void Start();
    // Lets queued focus handlers run.
    static void Settle();
    // Clicks into a box's text and types over it (TypeOver), into the widget that has the focus
    // once the window has done what the click set going; a point, weight or density box the
    // click brings the focus to must have its text selected by it. TypeAndLeave then leaves the
    // box with Tab, as Leave does a control that has the focus.
    void Type(QLineEdit* box, const QString& text);
    void TypeAndLeave(QLineEdit* box, const QString& text);
    void Leave(QWidget* w);
    // Verifies an origin and a destination typed as codes or names.
    void Points(const QString& origin, const QString& dest);
    // The control that has (or, in an inactive window, would get) the focus.
    QWidget* Focus() const { return form->focusWidget(); }
    // Expects the next message window; answers it with `key`.
    void ExpectMessage(Qt::Key key = Qt::Key_Return) { runner.Add(AnswerMessage(seen, 0, key)); }
    // A mouse move over a control (or the window's background), delivered to it directly so
    // the pointer position left by earlier tests does not matter; the pointer is put there.
    static void MoveMouseOver(QWidget* w, QPoint at = QPoint(-1, -1));
    // Moves the pointer over the window from `from` to `to` (window coordinates) through points
    // `step` pixels apart, as a hand does; `each` runs at every point after the move.
    void PointerPath(QPoint from, QPoint to, int step,
                     const std::function<void(QPoint)>& each = {});
    // Sets every hook a link of the window calls so that the call is written into `calls`: the
    // window's short name, the web page's number, the help call with its file, command and data,
    // which discount windows; marked " (unguarded)" when the point boxes' checks were not waiting
    // meanwhile.
    void RecordEveryLink(std::vector<std::string>& calls);
    // The link groups: the top-level link that opens each, and its items.
    struct LinkGroup {
        LinkLabel* link;
        std::vector<LinkLabel*> items;
    };
    std::vector<LinkGroup> Groups() const;
    // The pointer comes onto `link` as a hand does, in small steps from its left; onto a group's
    // item by way of the group's link, which opens the group, then along the link's row to the
    // items and along them to the item. ClickLink then clicks there.
    void PointTo(LinkLabel* link);
    void ClickLink(LinkLabel* link);
    void SaveSetting(const SettingKey& k, const std::string& v);
    std::string StoredApply(const std::string& accessorial);

    SampleCopy copy;
    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedMessageBox stdBox;
    std::vector<SeenMessage> seen;
    std::unique_ptr<Form3> form;
    int quoteRuns = 0;
};

}  // namespace quotiva::testing
