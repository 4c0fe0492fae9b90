#include "platform/modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace quotiva {

void ExecModalRunner::RunModal(QDialog& dialog) {
    dialog.exec();
}

ModalRunner& DefaultModalRunner() {
    static ExecModalRunner runner;
    return runner;
}

void ScriptedModalRunner::RunModal(QDialog& dialog) {
    // Like a real modal window, the one that was active gets the activation back afterwards.
    struct GiveBack {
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
