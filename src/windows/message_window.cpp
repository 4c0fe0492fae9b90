/*
 * Builds, fills and runs the modal message window. ShowMessage makes a frmMssgBox on the stack,
 * Fill sizes it to the text and picks the question or notice form, and the modal runner holds it
 * until a click or key reaches answer(). That stores the result and closes the dialog, after which
 * Answer() reads it. The mode set by Fill also decides what Enter, Escape and an unanswered close
 * mean, so Fill has to come before the window is shown.
 */
#include "windows/message_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "common/text_rules.h"
#include "platform/modal_runner.h"
#include "rating/quote_ui.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

constexpr int kHeightTwips = 2700;
constexpr int kAnswerTopTwips = 2040;
constexpr int kTextLeftTwips = 1800;
// Up to this many characters the message stands on one line and the window fits it.
constexpr int kOneLineChars = 64;

QFont arial(double points, bool bold) {
    QFont f("Arial");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(fill_);
    // One pixel is taken off the right and bottom so the outline is not cut off at the widget's
    // edge.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const int side = std::min(r.width(), r.height());
    // The largest centred square: with r at 80 by 60 the side is 60, starting 10 pixels in from
    // the left and 0 from the top.
    const QRect sq(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    if (kind_ == Kind::Circle)
        p.drawEllipse(sq);
    else
        p.drawRect(sq);
}

frmMssgBox::frmMssgBox(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
    setObjectName("frmMssgBox");
    // HighlightLabelBlue reads this property to find the hand cursor, so it has to be set on the
    // window itself.
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    setMouseTracking(true);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Shape1 = new ShapeBox(this);
    Shape1->setObjectName("Shape1");
    SetTwipsGeometry(Shape1, 240, 660, 1200, 1200);
    hdlPunct = new QLabel("?", this);
    hdlPunct->setObjectName("hdlPunct");
    hdlPunct->setFont(QFont("Comic Sans MS", 48));
    hdlPunct->setAlignment(Qt::AlignCenter);
    SetForeColor(hdlPunct, kWhite);
    SetTwipsGeometry(hdlPunct, 240, 660, 1200, 1200);

    lblTitle = new QLabel("Label1", this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setFont(arial(15.75, true));
    lblTitle->move(TwipsToPx(kTextLeftTwips), TwipsToPx(120));

    lblMssg1 = new QLabel(this);
    lblMssg1->setObjectName("lblMssg1");
    lblMssg1->setFont(arial(9.75, false));
    lblMssg1->move(TwipsToPx(kTextLeftTwips), TwipsToPx(900));

    lblOK = new LinkLabel("Yes", this);
    lblOK->setObjectName("lblOK");
    lblOK->setFont(arial(15, true));
    lblNo = new LinkLabel("No", this);
    lblNo->setObjectName("lblNo");
    lblNo->setFont(arial(15, true));
    connect(lblOK, &LinkLabel::clicked, this, &frmMssgBox::lblOK_Click);
    connect(lblNo, &LinkLabel::clicked, this, &frmMssgBox::lblNo_Click);
    connect(lblOK, &LinkLabel::mouseMoved, this, [this] { HighlightLabelBlue(lblOK, this); });
    connect(lblNo, &LinkLabel::mouseMoved, this, [this] { HighlightLabelBlue(lblNo, this); });
    // Blackens the labels created above, except hdlPunct, whose "hdl" prefix lets it keep its
    // white on the coloured mark.
    ResetLabelsBlack(this);
    Form_Load();
}

void frmMssgBox::Form_Load() {
    SetTwipsGeometry(Image1, 120, 480, 1500, 1620);
    // Image1 overlaps the mark's area, so it goes to the bottom of the stacking order and cannot
    // cover the shape or the punctuation.
    Image1->lower();
    Shape1->setFillColor(kOrange);
    // The installation's hand, which the links show under the mouse.
    HandCursor(ctx_.td.installDir);
}

// Everything that depends on the message is set here, and the width comes first because the answer
// links are placed from the right edge.
void frmMssgBox::Fill(const std::string& text, int style, const std::string& title) {
    lblMssg1->setText(QString::fromStdString(text));
    lblTitle->setText(QString::fromStdString(title));
    lblTitle->adjustSize();

    // The width counts the message without its surrounding blanks, in characters.
    const int n = static_cast<int>(QString::fromStdString(TrimBlanks(text)).size());
    if (n <= kOneLineChars) {
        // 20 characters give 120 * 20 + 2200 = 4600 twips; the longest one-line message, 64
        // characters, gives 9880, just under the fixed 10000 used for wrapped text.
        widthTwips_ = 120 * n + 2200;
        lblMssg1->setWordWrap(false);
        lblMssg1->adjustSize();
    } else {
        widthTwips_ = 10000;
        lblMssg1->setWordWrap(true);
        lblMssg1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetTwipsGeometry(lblMssg1, kTextLeftTwips, 900, 7800, 450);
    }
    setFixedSize(TwipsToPx(widthTwips_), TwipsToPx(kHeightTwips));

    // Any style other than kMsgQuestion is shown as a notice.
    if (style == kMsgQuestion) {
        lblNo->show();
        Shape1->setKind(ShapeBox::Kind::Circle);
        Shape1->setFillColor(QColor(0, 255, 0));
        hdlPunct->setText("?");
        lblOK->setText("Yes");
        mode_ = kMsgModeQuestion;
        // In a window 4600 twips wide, Yes starts at 3000 and No at 3800; each is 700 wide, which
        // leaves 100 between them and 100 at the right edge.
        SetTwipsGeometry(lblOK, widthTwips_ - 1600, kAnswerTopTwips, 700, 450);
        SetTwipsGeometry(lblNo, widthTwips_ - 800, kAnswerTopTwips, 700, 450);
    } else {
        lblNo->hide();
        Shape1->setKind(ShapeBox::Kind::Square);
        Shape1->setFillColor(QColor(255, 0, 0));
        hdlPunct->setText("!");
        lblOK->setText("OK");
        mode_ = kMsgModeNotice;
        // A notice's single OK takes the place No has in a question.
        SetTwipsGeometry(lblOK, widthTwips_ - 800, kAnswerTopTwips, 700, 450);
    }
}

// Both links and the handled keys end here. The result is stored before done() closes the dialog,
// so Answer() has it once the modal run returns.
void frmMssgBox::answer(std::uint8_t result) {
    answer_ = result;
    done(result == kMsgYes ? QDialog::Accepted : QDialog::Rejected);
}

std::uint8_t frmMssgBox::Answer() const {
    // Zero marks "no answer yet"; this works because neither kMsgYes (6) nor kMsgNo (7) is zero.
    if (answer_ != 0) return answer_;
    return mode_ == kMsgModeNotice ? kMsgYes : kMsgNo;
}

void frmMssgBox::lblOK_Click() {
    answer(kMsgYes);
}

void frmMssgBox::lblNo_Click() {
    answer(kMsgNo);
}

// Letters count in either case and whatever the mode, so O also answers Yes to a question. Only
// Enter, passed as character 13, depends on the mode.
void frmMssgBox::Form_KeyPress(QChar key) {
    if (key == 'N' || key == 'n')
        lblNo_Click();
    else if (key == 'Y' || key == 'y' || key == 'O' || key == 'o')
        lblOK_Click();
    else if (key == QChar(13)) {
        if (mode_ == kMsgModeNotice)
            lblOK_Click();
        else
            lblNo_Click();
    }
}

void frmMssgBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Form_KeyPress(QChar(13));
    } else if (e->key() == Qt::Key_Escape) {
        // Escape leaves the window with the answer Enter gives: OK to a notice, No to a
        // question, so it never says Yes.
        Form_KeyPress(QChar(13));
    } else if (!e->text().isEmpty()) {
        // Only the first character of the key's text is looked at; one that Form_KeyPress does not
        // know leaves the window open.
        Form_KeyPress(e->text().at(0));
    }
    // Every other key stays here: the window is left only by an answer.
    e->accept();
}

void frmMssgBox::mouseMoveEvent(QMouseEvent*) {
    // Reached when the pointer is over the background, as the links accept their own moves; it
    // undoes the last highlight.
    ResetLabelsBlack(this);
    setCursor(Qt::ArrowCursor);
}

QWidget* AskingWindow(AppContext& ctx) {
    // The first window found wins, so a message raised from a modal window belongs to that window
    // and not to the one beneath it.
    if (QWidget* w = ModalRunner::Current()) return w;
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return ctx.MainWindow;
}

int ShowMessage(AppContext& ctx, const std::string& text, int style, const std::string& title) {
    frmMssgBox w(ctx, AskingWindow(ctx));
    w.Fill(text, style, title);
    QApplication::beep();
    // A minimised main window is restored before the modal run, so that the message does not
    // appear over a program that is still out of sight.
    if (ctx.MainWindow && ctx.MainWindow->isMinimized()) ctx.MainWindow->showNormal();
    ctx.modal->RunModal(w);
    return w.Answer();
}

}  // namespace quotiva
