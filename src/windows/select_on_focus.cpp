#include "windows/select_on_focus.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace quotiva {

namespace {

// The focus moving because another window (a message, a menu) came up or went away.
bool WindowChange(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

void SelectOnFocus::Install(QLineEdit* box, Selection select) {
    new SelectOnFocus(box, std::move(select), true);
}

void SelectOnFocus::SendBack(QWidget* target) {
    target->setFocus(Qt::OtherFocusReason);
    auto* combo = qobject_cast<QComboBox*>(target);
    QLineEdit* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(target);
    if (!box) return;
    SelectOnFocus* watch = nullptr;
    for (QObject* child : box->children())
        if ((watch = dynamic_cast<SelectOnFocus*>(child))) break;
    if (!watch) watch = new SelectOnFocus(box, {}, false);
    watch->sentBack();
}

SelectOnFocus::SelectOnFocus(QLineEdit* box, Selection select, bool selectsOnComing)
    : QObject(box),
      box_(box),
      holder_(box),
      select_(std::move(select)),
      selectsOnComing_(selectsOnComing) {
    auto* combo = qobject_cast<QComboBox*>(box->parentWidget());
    if (combo && combo->lineEdit() == box) {
        holder_ = combo;
        combo->installEventFilter(this);
    }
    box->installEventFilter(this);
    // A key that a filter ahead of this one typed into the box itself (the main window types the
    // upper-case letter of a lower-case key) never reaches this filter; its text does.
    connect(box, &QLineEdit::textEdited, this, [this] { fresh_ = false; });
}

void SelectOnFocus::select() {
    if (select_)
        select_();
    else
        box_->selectAll();
}

// As though the user had just come to the box: a window coming back over it afterwards (the
// notice that sent the user back closing) finds it so.
void SelectOnFocus::sentBack() {
    select();
    fresh_ = true;
    holding_ = false;
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ && watched != holder_) return false;
    switch (event->type()) {
        case QEvent::FocusIn: {
            // Coming back to the window with the box still focused is not coming to the box; a
            // window that opens with the focus in the box is.
            const bool returning = WindowChange(event) && leftForOtherWindow_;
            leftForOtherWindow_ = false;
            if (!returning && selectsOnComing_) {
                select();
                fresh_ = true;
            }
            break;
        }
        case QEvent::FocusOut:
            leftForOtherWindow_ = WindowChange(event);
            // Another window over this one (a message, the window a link opens) takes the focus
            // only for a while: a box still as its coming left it is so when the window goes.
            if (!leftForOtherWindow_) fresh_ = false;
            holding_ = false;
            break;
        case QEvent::MouseButtonPress: {
            const bool first =
                fresh_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            fresh_ = false;
            if (first) {
                // The line edit would put the cursor where the click lands: it never sees this
                // click, and the text stays selected.
                select();
                holding_ = true;
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            // A hand trembling while it clicks into the box does not drag a smaller selection.
            if (holding_) return true;
            break;
        case QEvent::MouseButtonRelease:
            holding_ = false;
            break;
        case QEvent::MouseButtonDblClick:
            fresh_ = false;
            holding_ = false;
            break;
        case QEvent::KeyPress:
            if (!IsModifierKey(static_cast<QKeyEvent*>(event)->key())) fresh_ = false;
            break;
        default:
            break;
    }
    return false;
}

}  // namespace quotiva
