/*
 * Builds the controls the bill windows share, fills their name lists and passes their messages to
 * the user. Link colouring goes by object name, so a label's name decides whether it takes part. A
 * window must have its "installDir" property set before it calls LookAtMeYellow or
 * MakeBlLinksPanel, which find the cursor and the picture through it. The list functions block the
 * box's signals, so a refill is not taken for a user's choice.
 */
#include "windows/bl_window_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "platform/installation_picture.h"
#include "tariffdata/data_error.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// A link that cannot be used is drawn grey, so the user sees which functions the mode offers.
const QColor kDisabledLink(128, 140, 170);

// Leaves a palette that already has both colours untouched, which spares the label a needless
// palette change when the links are whitened again and again.
void setLinkColor(QLabel* label, const QColor& c) {
    QPalette p = label->palette();
    if (p.color(QPalette::Active, QPalette::WindowText) == c &&
        p.color(QPalette::Disabled, QPalette::WindowText) == kDisabledLink)
        return;
    p.setColor(QPalette::WindowText, c);
    // Must follow the line above: setColor without a group sets the colour for all groups, the
    // disabled one included, and would wipe out the grey.
    p.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledLink);
    label->setPalette(p);
}

}  // namespace

// findChildren searches nested widgets too. A new label that should keep its own colour needs a
// name that does not begin with a small "m".
void WhiteLabels(QWidget* window) {
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->objectName().startsWith("m")) setLinkColor(l, kWhite);
}

// Whitening comes first so that the link lit before goes back to white; in the reverse order
// `label` would lose its orange as well. The cursor is set on the whole window, not on the label.
void LookAtMeYellow(QLabel* label, QWidget* window) {
    WhiteLabels(window);
    setLinkColor(label, kOrange);
    window->setCursor(HandCursor(window->property("installDir").toString().toStdString()));
}

LinkLabel* MakeBlLink(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* l = new LinkLabel(caption, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(11);
    l->setFont(f);
    SetTwipsGeometry(l, left, top, 2200, 330);
    setLinkColor(l, kWhite);
    return l;
}

QLabel* BlCaption(QWidget* parent, const char* name, const char* text, int l, int t, int w) {
    auto* c = new QLabel(text, parent);
    c->setObjectName(name);
    SetTwipsGeometry(c, l, t, w, 255);
    return c;
}

QLineEdit* BlTextBox(QWidget* parent, const char* name, int l, int t, int w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    SetTwipsGeometry(e, l, t, w, 315);
    e->setEnabled(false);
    return e;
}

QComboBox* BlTypedBox(QWidget* parent, const char* name, int l, int t, int w) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Has to come after setEditable(true), which creates the inner line edit together with a
    // default completer; this removes that completer.
    c->setCompleter(nullptr);
    c->setEnabled(false);
    SetTwipsGeometry(c, l, t, w, 315);
    return c;
}

// The box must already be editable, since otherwise it has no inner line edit to watch.
void WatchBoxKeys(QComboBox* box, QObject* filter) {
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
}

bool IsBoxOrItsEdit(const QObject* obj, const QComboBox* box) {
    return obj == box || obj == box->lineEdit();
}

QFrame* BlOrangeLine(QWidget* parent, const char* name, int l, int t, int w) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    SetTwipsGeometry(f, l, t, w, 30);
    QPalette p = f->palette();
    // A plain frame line is drawn in the WindowText colour, so this is what makes the rule orange.
    p.setColor(QPalette::WindowText, kOrange);
    f->setPalette(p);
    return f;
}

QLabel* MakeBlLinksPanel(QWidget* window, int heightTwips) {
    auto* image = new QLabel(window);
    image->setObjectName("Image1");
    // Without this the label would not paint its Window colour, and no dark panel would show when
    // the picture is missing.
    image->setAutoFillBackground(true);
    QPalette ip = image->palette();
    ip.setColor(QPalette::Window, kBlPanel);
    image->setPalette(ip);
    SetTwipsGeometry(image, 0, 0, 2600, heightTwips);
    const QPixmap picture = LoadInstallationPicture(
        window->property("installDir").toString().toStdString() + "/graphics/billpanel.png");
    if (!picture.isNull()) {
        image->setPixmap(picture);
        image->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    // Without tracking, Qt reports mouse moves only while a button is held down.
    image->setMouseTracking(true);
    // Made after the picture, so it is stacked above it. Links placed on the panel need the same
    // order: call this function before creating them.
    auto* heading = new QLabel("Functions", window);
    heading->setObjectName("mlblFunctions");
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(12);
    heading->setFont(hf);
    SetTwipsGeometry(heading, 240, 200, 1900, 360);
    return image;
}

// Names that differ only in letter case are ordered by their bytes, which keeps the order
// definite: "beta", "alpha", "Alpha" become "Alpha", "alpha", "beta". The list is taken by value,
// so sorting leaves the caller's own copy as it was.
void FillSortedList(QComboBox* box, std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c =
            QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& n : names) box->addItem(QString::fromStdString(n));
    // Adding the first item to an empty box makes Qt select it, so the selection is taken back
    // here.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// With the signals blocked, choosing the entry loads no record; the caller has to show it.
void ShowFirstEntry(QComboBox* box) {
    const QSignalBlocker block(box);
    if (box->count() == 0) {
        box->setEditText(QString());
        return;
    }
    box->setCurrentIndex(0);
    box->setEditText(box->itemText(0));
}

// Only the text is converted, not the title. The result is the user's answer, which ConfirmDelete
// compares with kMbAnswerYes.
int BlMsgBox(AppContext& ctx, QWidget* window, const std::string& text, int style,
             const std::string& title) {
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    return ctx.msgBox->MsgBox(window, shown, style, title);
}

void TellCheckFailure(AppContext& ctx, QWidget* window, Teller teller, const std::string& text,
                      int style, const std::string& title, QWidget* focus) {
    if (teller == Teller::MessageBox)
        BlMsgBox(ctx, window, text, style, title);
    else
        ShowMessage(ctx, text, style, title);
    // Comes after the message, so the field to correct has the focus when the user gets back to
    // the window.
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

// Serves failed lookups as well: the parties window calls it when reading the ZIP tables fails.
void TellDataError(AppContext& ctx, QWidget* window, const DataError& e) {
    ReportError(ctx, window, BillWindowFailureReport("Database error"), e);
}

}  // namespace quotiva
