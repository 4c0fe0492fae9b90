#pragma once
// What the window tests share: the offscreen application, a private copy of the sample
// installation per test (the windows write accessorial choices and settings), and script steps
// that answer the message window the way a user does, recording what it said.

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "platform/modal_runner.h"

namespace quotiva::testing {

// One message window as the user saw it.
struct SeenMessage {
    std::string text;
    std::string title;
    int mode = 0;  // 100 notice, 101 question
    // The window's own kind (100 notice, 101 question) and the answer it returned (6 OK or Yes,
    // 7 No), once a script step answered it.
    int kind = 0;
    int answer = 0;
};

// A script step for the message window: records its texts, then types `key` into it.
ScriptedModalRunner::Step AnswerMessage(std::vector<SeenMessage>& log, int mode,
                                        Qt::Key key = Qt::Key_Return);
// Reads the message window's texts.
SeenMessage ReadMessage(QDialog& dlg, int mode);

// Clicks into an entry box where a hand clicks to type (an editable combo box's text area) and
// returns QApplication::focusWidget(): the widget the keyboard's keys now go to.
QWidget* ClickToType(QWidget* box);
// Whether a label shows its whole caption in its own area (a wrapped one in its height).
bool CaptionFits(const QLabel* l);
// The pairs of widgets whose areas overlap, as "name / name", their areas taken in `window`'s
// coordinates.
std::vector<std::string> Overlaps(const std::vector<QWidget*>& widgets, const QWidget* window);

// A copy of the generated sample installation under a fresh temporary folder, removed at the
// end of the test; the user's settings file lives in it too.
class SampleCopy {
public:
    SampleCopy();
    ~SampleCopy();
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;
    const std::string& dir() const { return dir_; }
    std::string userSettings() const { return dir_ + "/user/TQ2002.ini"; }

private:
    std::string dir_;
};

}  // namespace quotiva::testing
