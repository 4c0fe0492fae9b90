#include "windows/masked_number_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "windows/select_on_focus.h"

namespace quotiva {

namespace {

// Qt's mask characters that stand for a place, and those that only set the letter case.
const QString kPlaceChars = QStringLiteral("AaNnXx90DdHhBb#");
const QString kCaseChars = QStringLiteral("<>!");

}  // namespace

MaskedBox::MaskedBox(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    QString form = mask.section(QLatin1Char(';'), 0, 0);
    const QString blank = mask.section(QLatin1Char(';'), 1);
    blank_ = blank.isEmpty() ? QLatin1Char(' ') : blank.at(0);
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;  // the next character stands for itself
            places_.push_back(false);
        } else if (kCaseChars.contains(c)) {
            continue;
        } else {
            places_.push_back(kPlaceChars.contains(c));
            if (c == QLatin1Char('#')) form[i] = QLatin1Char('0');  // a digit, without a sign
        }
    }
    setInputMask(blank.isEmpty() ? form : form + QLatin1Char(';') + blank);
}

bool MaskedBox::holdsNothing() const {
    // The text of a masked box leaves out the places still blank.
    for (const QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

int MaskedBox::typedEnd() const {
    const QString shown = displayText();
    const int count = static_cast<int>(std::min<std::size_t>(places_.size(), shown.size()));
    int last = -1;
    for (int i = 0; i < count; ++i)
        if (places_[static_cast<std::size_t>(i)] && shown.at(i) != blank_) last = i;
    for (int i = last + 1; i < count; ++i)
        if (places_[static_cast<std::size_t>(i)]) return i;
    return static_cast<int>(shown.size());
}

void MaskedBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || hasSelectedText()) return;
    const int end = typedEnd();
    if (cursorPosition() > end) setCursorPosition(end);
}

MaskedNumberBox::MaskedNumberBox(const QString& mask, QWidget* parent) : MaskedBox(mask, parent) {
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
    if (!entering_ && (wholeTextSelected() || holdsNothing())) {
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

std::optional<MaskedNumberBox::Places> MaskedNumberBox::place(const QString& keys) const {
    Places p;
    for (const QChar c : keys) {
        if (c == QLatin1Char('.')) {
            if (p.pastPoint || decimalPlaces_ == 0) return std::nullopt;
            p.pastPoint = true;
        } else if (!p.pastPoint && p.whole.size() < wholePlaces_) {
            p.whole += c;
            // The whole places full: the next digit steps over the point, as the mask's does.
            if (p.whole.size() == wholePlaces_ && decimalPlaces_ > 0) p.pastPoint = true;
        } else if (p.pastPoint && p.decimals.size() < decimalPlaces_) {
            p.decimals += c;
        } else {
            return std::nullopt;
        }
    }
    return p;
}

void MaskedNumberBox::type(QChar c) {
    if (!place(entry_ + c)) return;
    entry_ += c;
    showEntry();
}

void MaskedNumberBox::showEntry() {
    const Places p = place(entry_).value_or(Places{});
    QString shown = p.whole.rightJustified(wholePlaces_, QLatin1Char('0'));
    if (decimalPlaces_ > 0)
        shown += QLatin1Char('.') + p.decimals.leftJustified(decimalPlaces_, QLatin1Char('0'));
    showing_ = true;
    setText(shown);
    showing_ = false;
    // The cursor stands where the next key goes: before the point until the keys pass it.
    setCursorPosition(p.pastPoint ? wholePlaces_ + 1 + static_cast<int>(p.decimals.size())
                                  : wholePlaces_);
}

void MaskedNumberBox::mousePressEvent(QMouseEvent* event) {
    entering_ = false;
    MaskedBox::mousePressEvent(event);
}

void MaskedNumberBox::mouseDoubleClickEvent(QMouseEvent* event) {
    entering_ = false;
    QLineEdit::mouseDoubleClickEvent(event);
}

}  // namespace quotiva
