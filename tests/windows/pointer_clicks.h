#pragma once
// Clicking as hands do: the pointer moves onto what it clicks, and the click goes to the widget
// the window has at that point, so a target the user could not click fails the test.

#include <QComboBox>
#include <QString>
#include <QWidget>

namespace quotiva::testing {

// Clicks `target` with the pointer as a hand does: the pointer moves onto the middle of it and
// presses there, and the click goes to the widget the window has at that point. A target that is
// hidden, disabled or covered by another widget there takes no click and fails the test. A click
// that opens a modal window returns when the window's script step is done.
void PointerClick(QWidget* target, Qt::MouseButton button = Qt::LeftButton);
// The middle of `w` in its window's coordinates: where a hand aims to click it.
QPoint MiddleInWindow(const QWidget* w);
// Clicks with the pointer at `at`, a point of `window`, with `keys` held: the pointer moves there
// and the click goes to whichever widget the window has at that point (the window itself where
// it has none), whatever the test meant to click. Returns that widget.
QWidget* PointerClickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers keys = Qt::NoModifier);
// Chooses the entry `text` of `box` as a hand does: a click on the box (on its arrow when it is
// typed into) opens its list, a click on the entry chooses it.
void PickFromList(QComboBox* box, const QString& text);

}  // namespace quotiva::testing
