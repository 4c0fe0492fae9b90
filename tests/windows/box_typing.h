#pragma once
// Typing into boxes as hands do: the pointer clicks at a point inside a box's text, and the keys
// go to whichever widget has the focus then, each key afresh, as a keyboard sends them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "pointer_clicks.h"

namespace quotiva::testing {

// The middle of the characters `from` to `to` (positions of the cursor before and after them) of
// the text the box shows, in its own coordinates. Read from where its cursor would stand; the
// box's cursor and selection are left as they were.
inline QPoint Between(QLineEdit* box, int from, int to) {
    const int cursor = box->cursorPosition();
    const int start = box->selectionStart();
    const int length = box->selectionLength();
    const auto edge = [box](int position) {
        box->setCursorPosition(position);
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int left = edge(from);
    const int right = edge(to);
    if (start >= 0)
        box->setSelection(start, length);
    else
        box->setCursorPosition(cursor);
    return QPoint((left + right) / 2, box->height() / 2);
}

// The middle of the text the box shows (where its cursor stands when it shows none); of the part
// of it in sight when it is too long for the box.
inline QPoint InsideText(QLineEdit* box) {
    const QPoint first = Between(box, 0, 0);
    const QPoint last = Between(box, static_cast<int>(box->displayText().size()),
                                static_cast<int>(box->displayText().size()));
    const QRect inside = box->rect().adjusted(2, 0, -2, 0);
    const int left = std::clamp(first.x(), inside.left(), inside.right());
    const int right = std::clamp(last.x(), inside.left(), inside.right());
    return QPoint((left + right) / 2, box->height() / 2);
}

// The middle of `word` in the box's text.
inline QPoint OnWord(QLineEdit* box, const QString& word) {
    const int at = static_cast<int>(box->displayText().indexOf(word));
    EXPECT_GE(at, 0) << word.toStdString();
    return Between(box, at, at + static_cast<int>(word.size()));
}

// Where a hand clicks into a box: before the first character of its text, in the middle of the
// text, right after its last character, and in the empty part of the box past the text.
enum class TextSpot { Start, Middle, End, PastTheEnd };
inline constexpr TextSpot kTextSpots[] = {TextSpot::Start, TextSpot::Middle, TextSpot::End,
                                          TextSpot::PastTheEnd};

inline const char* SpotName(TextSpot spot) {
    switch (spot) {
        case TextSpot::Start:
            return "at the start";
        case TextSpot::Middle:
            return "in the middle";
        case TextSpot::End:
            return "at the end";
        default:
            return "past the end";
    }
}

// That spot of the box's text as the box shows it now, in its own coordinates.
inline QPoint SpotOf(QLineEdit* box, TextSpot spot) {
    const int shown = static_cast<int>(box->displayText().size());
    switch (spot) {
        case TextSpot::Start:
            return Between(box, 0, 0);
        case TextSpot::Middle:
            return InsideText(box);
        case TextSpot::End:
            return Between(box, shown, shown);
        default:
            return QPoint(box->width() - 4, box->height() / 2);
    }
}

// Clicks with the pointer at that spot of the box's text, the click going to the widget the
// window has there; then lets the window do what the click set going. The widget that has the
// focus then.
inline QWidget* ClickAtSpot(QLineEdit* box, TextSpot spot) {
    if (!box->window()->isActiveWindow()) QApplication::setActiveWindow(box->window());
    QApplication::processEvents();
    QWidget* window = box->window();
    PointerClickAt(window, box->mapTo(window, SpotOf(box, spot)));
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    return QApplication::focusWidget();
}

// Clicks with the pointer at a point inside the box's text; the widget that has the focus then.
inline QWidget* ClickIntoText(QLineEdit* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, InsideText(box));
    return QApplication::focusWidget();
}

// Keys to the widget that has the focus, each key afresh; '\b' is Backspace. A letter beyond
// ASCII ("è") comes as a keyboard that has it sends it: the key of its capital, with the letter
// as its text.
inline void TypeKeys(const QString& keys) {
    for (const QChar c : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (c == QLatin1Char('\b'))
            QTest::keyClick(focus, Qt::Key_Backspace);
        else if (c.unicode() >= 0x80)
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        else
            QTest::keyClicks(focus, QString(c));
    }
}

inline void PressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}

// Clicks into the box's text and types `keys` there.
inline void ClickAndType(QLineEdit* box, const QString& keys) {
    ASSERT_EQ(ClickIntoText(box), box) << box->objectName().toStdString();
    TypeKeys(keys);
}

// Whether the keys now go to `box`: it has the focus, or the editable combo box it is the text
// of has.
inline bool TakesKeys(QLineEdit* box) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == box || focus == box->focusProxy());
}

// Clicks into the box's text as the window shows it (drawn afresh: a box whose long text was
// just replaced shows the new one from its start), then lets the window do what the click set
// going (a box left behind checks its entry, the box just come to does its work) before a key
// is pressed; the box must then have the keys. The box's window is the active one by then, as
// the window manager makes it when a window over it closes (the offscreen platform does not).
inline void ClickToTypeInto(QLineEdit* box) {
    if (!box->window()->isActiveWindow()) QApplication::setActiveWindow(box->window());
    QApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, InsideText(box));
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    ASSERT_TRUE(TakesKeys(box)) << box->objectName().toStdString() << " does not have the keys";
}

// Types `text` over what the box that has the keys shows, as a hand does that sees the box: text
// the box has not selected whole (a box that does not select its text when the user comes to
// it, or one the cursor was in already) is selected with End and Shift+Home first; an empty
// `text` then deletes it. Letters, digits, blanks and ", . -" are typed key by key; any other
// text (quotes and signs, a tab, letters beyond plain ASCII) is pasted whole.
inline void TypeOver(QLineEdit* box, const QString& text) {
    ASSERT_TRUE(TakesKeys(box)) << box->objectName().toStdString() << " does not have the keys";
    if (text.isEmpty() || box->selectedText().trimmed() != box->text().trimmed() ||
        (box->text().trimmed().isEmpty() && !box->text().isEmpty())) {
        PressKey(Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    }
    if (text.isEmpty()) {
        if (box->hasSelectedText()) PressKey(Qt::Key_Delete);
        return;
    }
    bool typeable = true;
    for (const QChar c : text)
        typeable = typeable && c.unicode() < 0x7f &&
                   (c.isLetterOrNumber() || QStringLiteral(" ,.-").contains(c));
    if (typeable)
        TypeKeys(text);
    else
        box->insert(text);  // pasted over the selection
}

// Clicks into the box's text and types `text` over it.
inline void ClickAndTypeOver(QLineEdit* box, const QString& text) {
    ClickToTypeInto(box);
    TypeOver(box, text);
}

// Shows a window and makes it the active one, as opening it does.
inline void ShowActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

// Another window (a message) comes up over `back` and goes, and `back` is the active window again.
inline void AnotherWindowComesAndGoes(QWidget& back) {
    QDialog other;
    ShowActive(other);
    other.hide();
    QApplication::setActiveWindow(&back);
    QApplication::processEvents();
}

}  // namespace quotiva::testing
