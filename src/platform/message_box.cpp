/*
 * Shows a message box described by a style number, or answers one from a script. Both services
 * read the number as bit fields: the low four bits choose the buttons, 0x70 the icon and 0x100
 * makes No the default. Style 292 is 256 + 32 + 4, a Yes/No question with the question icon and No
 * as default.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "platform/modal_runner.h"

namespace quotiva {

namespace {

bool isQuestion(int style) {
    // 36 and 292 both leave 4 here, 48 and 64 leave 0; other button values get a single OK.
    return (style & 0x0F) == 4;  // Yes/No button set
}

}  // namespace

int QtMessageBox::MsgBox(QWidget* parent, const std::string& text, int style,
                         const std::string& title) {
    // Without a parent the box would be a window of its own; the modal window on top asked.
    QWidget* asking = parent ? parent : static_cast<QWidget*>(ModalRunner::Current());
    QMessageBox box(asking ? asking : QApplication::activeModalWidget());
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(title));
    switch (style & 0x70) {
        case 0x10: box.setIcon(QMessageBox::Critical); break;
        case 0x20: box.setIcon(QMessageBox::Question); break;
        case 0x30: box.setIcon(QMessageBox::Warning); break;
        case 0x40: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (isQuestion(style)) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((style & 0x100) ? QMessageBox::No : QMessageBox::Yes);
        // Escape counts as No, like everything but Yes.
        return box.exec() == QMessageBox::Yes ? kMbAnswerYes : kMbAnswerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return kMbAnswerOk;
}

MessageBoxService& DefaultMessageBox() {
    static QtMessageBox box;
    return box;
}

int ScriptedMessageBox::MsgBox(QWidget*, const std::string& text, int style,
                               const std::string& title) {
    calls.push_back({text, style, title});
    // A queued answer is returned unchecked, and a notice uses one up just as a question does.
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    if (!isQuestion(style)) return kMbAnswerOk;
    return (style & 0x100) ? kMbAnswerNo : kMbAnswerYes;
}

}  // namespace quotiva
