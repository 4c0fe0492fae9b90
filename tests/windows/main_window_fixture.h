#pragma once
// A main window on a private copy of the sample installation, with scripted message windows and
// standard message boxes, driven like a user drives it: focus, keys, Tab, clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "platform/message_box.h"
#include "window_fixture.h"
#include "windows/form3.h"

namespace quotiva::testing {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Loads and shows the window and runs its first activation; settings written before this
    // are what the window finds.
    void Start();
    // Lets queued focus handlers run.
    static void Settle();
    // Puts the focus into a box as a click would, replaces its text by typing, and leaves the
    // box with Tab.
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
    // the pointer position left by earlier tests does not matter.
    static void MoveMouseOver(QWidget* w, QPoint at = QPoint(-1, -1));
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
