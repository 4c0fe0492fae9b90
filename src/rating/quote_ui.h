#pragma once
// What the rating engine asks of the user while it lays a quote out. The windows implement it
// (the message window and the C.O.D. amount window); tests answer from a script.

#include <string>

namespace quotiva {

// ShowMessage styles and the answers it returns.
constexpr int kMsgNotice = 48;    // a notice with OK
constexpr int kMsgQuestion = 36;  // a Yes/No question
constexpr int kMsgYes = 6;        // OK or Yes
constexpr int kMsgNo = 7;

class QuoteUi {
public:
    virtual ~QuoteUi() = default;
    // The program's message window; returns the answer, kMsgYes or kMsgNo.
    virtual int ShowMessage(const std::string& text, int style, const std::string& title) = 0;
    // The C.O.D. amount window: the amount the user typed, in dollars (its units).
    virtual float AskCodAmount() = 0;
    // A quote laid out from the main window's Rate command takes the main window out of the way
    // while the quote is on screen; a re-layout on the open quote window (discount change) and
    // the bill of lading's rating do not call it.
    virtual void HideMainWindow() {}
};

}  // namespace quotiva
