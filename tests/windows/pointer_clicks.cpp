/*
 * Sends Qt test mouse events to whatever widget hit testing finds at a window point, so layout and
 * stacking decide who gets a click. PointerClick checks its target, then hands the target's middle
 * to PointerClickAt, which moves, presses and releases, running pending events after the press and
 * again after the release. PickFromList sends its own clicks, first to the combo box and then to
 * the list it opened.
 */
#include "pointer_clicks.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <string>

namespace quotiva::testing {

void PointerClick(QWidget* target, Qt::MouseButton button) {
    ASSERT_NE(target, nullptr);
    const std::string name = target->objectName().toStdString();
    ASSERT_TRUE(target->isVisible()) << name << " is hidden";
    ASSERT_TRUE(target->isEnabled()) << name << " is disabled";
    QWidget* window = target->window();
    const QPoint middle = MiddleInWindow(target);
    QWidget* at = window->childAt(middle);
    // A child lying over the middle counts as the target too, since it is part of it; a sibling on
    // top does not.
    ASSERT_TRUE(at == target || target->isAncestorOf(at))
        << name << " is covered by " << (at ? at->objectName().toStdString() : "nothing");
    PointerClickAt(window, middle, button);
}

QPoint MiddleInWindow(const QWidget* w) {
    return w->mapTo(w->window(), w->rect().center());
}

QWidget* PointerClickAt(QWidget* window, QPoint at, Qt::MouseButton button,
                        Qt::KeyboardModifiers keys) {
    QWidget* under = window->childAt(at);
    if (under == nullptr) under = window;
    // Mouse events take the receiver's own coordinates: window point (100, 50) on a child placed
    // at (90, 40) becomes (10, 10).
    const QPoint point = under->mapFrom(window, at);
    QTest::mouseMove(under, point);
    // The button is down a moment, and the window runs meanwhile: what the press set going (a
    // box it took the focus from checks its entry) happens before the release.
    QTest::mousePress(under, button, keys, point);
    QApplication::processEvents();
    QTest::mouseRelease(under, button, keys, point);
    QApplication::processEvents();
    return under;
}

void PickFromList(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << text.toStdString() << " is not in the list of "
                        << box->objectName().toStdString();
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << box->objectName().toStdString();
    // A box typed into opens its list from its arrow; another from anywhere on it.
    QStyleOptionComboBox option;
    option.initFrom(box);
    // initFrom copies only general widget state, so the editable flag is set by hand before the
    // style places the arrow.
    option.editable = box->isEditable();
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    const QPoint at = box->isEditable() ? arrow.center() : box->rect().center();
    // In an editable box the line edit covers the text part, so only a point outside it finds the
    // box itself.
    ASSERT_EQ(box->window()->childAt(box->mapTo(box->window(), at)), box)
        << box->objectName().toStdString() << " is covered";
    QTest::mouseMove(box, at);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible())
        << "the list of " << box->objectName().toStdString() << " did not open";
    const QModelIndex entry = box->model()->index(index, box->modelColumn(), box->rootModelIndex());
    // An entry scrolled out of view has its rectangle outside the viewport, so the scroll must
    // come before visualRect.
    list->scrollTo(entry);
    const QPoint item = list->visualRect(entry).center();
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
}

}  // namespace quotiva::testing
