#pragma once
// Showing a window modally. The program's runner runs the dialog's own event loop; tests put a
// scripted runner in its place, which shows the real dialog and lets the test act on it (keys,
// clicks) the way a user would, without a nested event loop.

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace quotiva {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the dialog modally; returns when it has been closed or hidden.
    virtual void RunModal(QDialog& dialog) = 0;

    // The dialog on top of those being run now, or nullptr: the window a message or another
    // modal window asked from belongs to. Known without the window manager's activation.
    static QDialog* Current();

    // Runs `open`, which opens one of the main window's child windows (modally, or left open
    // beside it) and returns when the child has closed or stands on its own. While it runs a
    // child window is open, and the main window's focus-loss checks wait: the loss of focus the
    // child causes neither verifies nor reports.
    void RunChild(const std::function<void()>& open);
    bool ChildWindowOpen() const { return childWindows_ > 0; }

protected:
    // Marks a dialog as run for the length of a RunModal.
    class Running {
    public:
        explicit Running(QDialog& dialog);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };

private:
    int childWindows_ = 0;
};

// QDialog::exec.
class ExecModalRunner : public ModalRunner {
public:
    void RunModal(QDialog& dialog) override;
};
// The program's instance.
ModalRunner& DefaultModalRunner();

// Tests: each dialog shown takes the next step of the script. A step gets the dialog, shown modal
// and active, and answers it. A dialog with no step left, or still open after its step, is counted
// in `unanswered` and closed, so a test never hangs on a window it did not expect.
class ScriptedModalRunner : public ModalRunner {
public:
    using Step = std::function<void(QDialog&)>;
    void RunModal(QDialog& dialog) override;

    void Add(Step step) { steps.push_back(std::move(step)); }

    std::deque<Step> steps;
    // objectName of every dialog shown, in order.
    std::vector<std::string> shown;
    int unanswered = 0;
};

}  // namespace quotiva
