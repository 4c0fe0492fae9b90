/*
 * Runs dialogs modally and keeps a stack of those running, so that code without a parent window
 * can ask for the topmost. The stack is shared by all runners, while the count of open child
 * windows belongs to each runner.
 */
#include "platform/modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace quotiva {

namespace {
std::vector<QDialog*>& RunningDialogs() {
    static std::vector<QDialog*> dialogs;
    return dialogs;
}
}  // namespace

QDialog* ModalRunner::Current() {
    return RunningDialogs().empty() ? nullptr : RunningDialogs().back();
}

ModalRunner::Running::Running(QDialog& dialog) { RunningDialogs().push_back(&dialog); }

// Pops the last entry without checking whose it is, so marks must end in reverse order of their
// making, as nested scopes do.
ModalRunner::Running::~Running() { RunningDialogs().pop_back(); }

void ModalRunner::RunChild(const std::function<void()>& open) {
    // A count rather than a flag, so nested calls keep ChildWindowOpen true until the outermost
    // ends; the destructor counts down even when open throws.
    struct Open {
        int& count;
        explicit Open(int& c) : count(c) { ++count; }
        ~Open() { --count; }
    } childOpen(childWindows_);
    open();
}

void ExecModalRunner::RunModal(QDialog& dialog) {
    Running running(dialog);
    dialog.exec();
}

ModalRunner& DefaultModalRunner() {
    static ExecModalRunner runner;
    return runner;
}

void ScriptedModalRunner::RunModal(QDialog& dialog) {
    Running running(dialog);
    // Modal as QDialog::exec makes it: the windows under it take no pointer or keys meanwhile.
    struct ShowModal {
        QDialog& dialog;
        // Read before the attribute is set below, so the destructor restores the earlier value.
        const bool was = dialog.testAttribute(Qt::WA_ShowModal);
        ~ShowModal() { dialog.setAttribute(Qt::WA_ShowModal, was); }
    } showModal{dialog};
    dialog.setAttribute(Qt::WA_ShowModal, true);
    // Like a real modal window, the one that was active gets the activation back afterwards.
    struct GiveBack {
        // Becomes null if the step destroys that window.
        QPointer<QWidget> previous = QApplication::activeWindow();
        ~GiveBack() {
            if (previous && previous->isVisible()) QApplication::setActiveWindow(previous);
        }
    } giveBack;
    shown.push_back(dialog.objectName().toStdString());
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    if (steps.empty()) {
        ++unanswered;
        dialog.reject();
        return;
    }
    // Taken off the queue before it runs, so a dialog opened inside the step gets the next one.
    Step step = std::move(steps.front());
    steps.pop_front();
    step(dialog);
    QApplication::processEvents();
    if (dialog.isVisible()) {
        ++unanswered;
        dialog.reject();
    }
}

}  // namespace quotiva
