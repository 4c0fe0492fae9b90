#pragma once
// The platform's standard message box (text, style, title), behind an interface so that windows
// which use it are tested with a scripted answer instead of a real modal box.

#include <deque>
#include <string>
#include <vector>

class QWidget;

namespace quotiva {

// Styles the program passes: an OK notice with the exclamation or information mark, and a Yes/No
// question with Yes or No as the default answer.
constexpr int kMbExclamationOk = 48;
constexpr int kMbInformationOk = 64;
constexpr int kMbQuestionYesNo = 36;
constexpr int kMbQuestionYesNoDefaultNo = 292;
// Plain OK with no mark (style 0): the start-up error box.
constexpr int kMbOkOnly = 0;

// Answers.
constexpr int kMbAnswerOk = 1;
constexpr int kMbAnswerYes = 6;
constexpr int kMbAnswerNo = 7;

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally over `parent` (may be null) and returns the answer.
    virtual int MsgBox(QWidget* parent, const std::string& text, int style,
                       const std::string& title) = 0;
};

// The real box: QMessageBox with the button set and icon the style names.
class QtMessageBox : public MessageBoxService {
public:
    int MsgBox(QWidget* parent, const std::string& text, int style,
               const std::string& title) override;
};
// The program's instance of the real box.
MessageBoxService& DefaultMessageBox();

// Tests: records every box and answers from a queue; with the queue empty a question gets its
// default answer (Yes, or No for style 292) and a notice OK.
class ScriptedMessageBox : public MessageBoxService {
public:
    struct Call {
        std::string text;
        int style = 0;
        std::string title;
    };
    int MsgBox(QWidget* parent, const std::string& text, int style,
               const std::string& title) override;

    std::vector<Call> calls;
    std::deque<int> answers;
};

}  // namespace quotiva
