#include "windows/masked_number_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "windows/select_on_focus.h"

namespace quotiva {

MaskedNumberBox::MaskedNumberBox(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    setInputMask(mask);
    const QString form = mask.section(QLatin1Char(';'), 0, 0);
    const int point = static_cast<int>(form.indexOf(QLatin1Char('.')));
    wholePlaces_ = point < 0 ? static_cast<int>(form.size()) : point;
    decimalPlaces_ = point < 0 ? 0 : static_cast<int>(form.size()) - point - 1;
    SelectOnFocus::Install(this);
    // Text set by the program (a stored value, a refused entry put back) ends an entry.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!showing_) entering_ = false;
    });
}

bool MaskedNumberBox::wholeTextSelected() const {
    return hasSelectedText() && selectionStart() == 0 && selectionLength() >= displayText().size();
}

void MaskedNumberBox::focusInEvent(QFocusEvent* event) {
    // Tab puts a masked box's cursor on its first place; the text selected on coming to the box
    // stays selected.
    const bool selected = wholeTextSelected();
    QLineEdit::focusInEvent(event);
    if (selected) selectAll();
    entering_ = false;
}

void MaskedNumberBox::focusOutEvent(QFocusEvent* event) {
    entering_ = false;
    QLineEdit::focusOutEvent(event);
}

void MaskedNumberBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool plain = held == Qt::NoModifier;
    const bool numberKey =
        plain && (c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
    if (!entering_ && wholeTextSelected()) {
        if (numberKey) {
            entering_ = true;
            entry_.clear();
        } else if (plain && c.isPrint()) {
            // A letter or a sign: refused without emptying the selected text, as the mask
            // would empty it before refusing the key.
            event->accept();
            return;
        }
    }
    if (entering_) {
        if (numberKey) {
            type(c);
            event->accept();
            return;
        }
        if (plain && event->key() == Qt::Key_Backspace) {
            entry_.chop(1);
            showEntry();
            event->accept();
            return;
        }
        if (plain && c.isPrint()) {
            event->accept();
            return;
        }
        if (IsModifierKey(event->key())) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        entering_ = false;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedNumberBox::type(QChar c) {
    const int point = static_cast<int>(entry_.indexOf(QLatin1Char('.')));
    if (c == QLatin1Char('.')) {
        if (point >= 0 || decimalPlaces_ == 0) return;
    } else if (point < 0) {
        if (entry_.size() >= wholePlaces_) {
            // A leading zero is no place of the number: "075" is 75.
            if (!entry_.startsWith(QLatin1Char('0'))) return;
            entry_.remove(0, 1);
        }
    } else if (entry_.size() - point - 1 >= decimalPlaces_) {
        return;
    }
    entry_ += c;
    showEntry();
}

void MaskedNumberBox::showEntry() {
    const int point = static_cast<int>(entry_.indexOf(QLatin1Char('.')));
    const QString whole = point < 0 ? entry_ : entry_.left(point);
    const QString decimals = point < 0 ? QString() : entry_.mid(point + 1);
    QString shown = whole.rightJustified(wholePlaces_, QLatin1Char('0'));
    if (decimalPlaces_ > 0)
        shown += QLatin1Char('.') + decimals.leftJustified(decimalPlaces_, QLatin1Char('0'));
    showing_ = true;
    setText(shown);
    showing_ = false;
    // The cursor stands where the next key goes: before the point until one is typed.
    setCursorPosition(point < 0 ? wholePlaces_
                                : wholePlaces_ + 1 + static_cast<int>(decimals.size()));
}

void MaskedNumberBox::mousePressEvent(QMouseEvent* event) {
    entering_ = false;
    QLineEdit::mousePressEvent(event);
}

void MaskedNumberBox::mouseDoubleClickEvent(QMouseEvent* event) {
    entering_ = false;
    QLineEdit::mouseDoubleClickEvent(event);
}

}  // namespace quotiva
