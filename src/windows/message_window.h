#pragma once
// The program's own message window for notices and Yes/No questions. Every window and procedure
// asks through ShowMessage, which shows frmMssgBox modally (through the context's modal runner,
// so tests answer it with real key presses and clicks) and returns the answer.

#include <QDialog>
#include <string>

#include "windows/app_context.h"

class QLabel;

namespace quotiva {

class LinkLabel;
class ShapeBox;

// Styles and answers: kMsgNotice (48) and kMsgQuestion (36); kMsgYes (6) and kMsgNo (7).
// The window's kind: a notice or a question is on screen.
constexpr std::uint8_t kMsgModeNotice = 100;
constexpr std::uint8_t kMsgModeQuestion = 101;

// The window a message or modal window opened now belongs to: the modal window on top (the
// quote window over the main window), else the active window, else the main window. Found
// without the window manager's help: with none running, no window is active, and a message
// without a parent would be a window of its own whose closing could end the program.
QWidget* AskingWindow(AppContext& ctx);

// Shows the message window for `text`, `style` and `title`, waits for the answer and returns it
// (kMsgYes, 6: OK or Yes; kMsgNo, 7: No).
int ShowMessage(AppContext& ctx, const std::string& text, int style, const std::string& title);

// The message window. Each ShowMessage builds one afresh and discards it after the answer.
class frmMssgBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMssgBox(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the window for a message: texts, width, the mark and the answer links.
    void Fill(const std::string& text, int style, const std::string& title);

    void lblOK_Click();
    void lblNo_Click();
    void Form_KeyPress(QChar key);

    // The window's width in twips, as the message set it.
    int WidthTwips() const { return widthTwips_; }
    // kMsgModeNotice or kMsgModeQuestion, as the message set it.
    std::uint8_t Mode() const { return mode_; }
    // The user's answer. A window left without one (closed by the window manager, hidden)
    // answers as Enter does: OK to a notice, No to a question, so a question never says Yes
    // unasked.
    std::uint8_t Answer() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Form_Load();
    void answer(std::uint8_t result);

    AppContext& ctx_;
    QLabel* lblTitle;
    QLabel* lblMssg1;
    QLabel* hdlPunct;
    ShapeBox* Shape1;
    QLabel* Image1;
    LinkLabel* lblOK;
    LinkLabel* lblNo;
    int widthTwips_ = 10000;
    std::uint8_t mode_ = kMsgModeNotice;
    std::uint8_t answer_ = 0;  // none yet
};

// A filled square or circle (the mark behind the message window's "!" or "?").
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Square, Circle };
    explicit ShapeBox(QWidget* parent = nullptr) : QWidget(parent) {}
    void setKind(Kind k) { kind_ = k; update(); }
    void setFillColor(const QColor& c) { fill_ = c; update(); }
    Kind kind() const { return kind_; }
    QColor fillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind_ = Kind::Square;
    QColor fill_;
};

}  // namespace quotiva
