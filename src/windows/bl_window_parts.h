#pragma once
// What the address book and the commodity catalogue share: their link labels and the hover
// convention (white links, the one under the mouse orange), the sorted name lists, and the
// ways they tell the user a failed check or a database error.

#include <QColor>
#include <string>
#include <vector>

#include "billoflading/bill_checks.h"
#include "tariffdata/data_error.h"
#include "windows/app_context.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QLabel;
class QObject;
class QWidget;

namespace quotiva {

class LinkLabel;

// Every label of the window whose name begins with "m" (the links and their heading) white.
void WhiteLabels(QWidget* window);
// WhiteLabels, then `label` orange and the pointer the installation's hand.
void LookAtMeYellow(QLabel* label, QWidget* window);

// A white link label in the links panel, at twips left/top.
LinkLabel* MakeBlLink(QWidget* parent, const char* name, const char* caption, int left, int top);

// The background picture "Image1" at the left, `height` twips high: the installation's
// "graphics/billpanel.png" (its lower part on a shorter panel; the plain dark panel when the
// picture is missing or cannot be read), with the heading "mlblFunctions" ("Functions") on it.
// The window's property "installDir" names the installation. Mouse moves over it reach the
// window's event filter.
QLabel* MakeBlLinksPanel(QWidget* window, int heightTwips);
// A caption label, an entry box (disabled, as designed) and an orange rule, at twips.
QLabel* BlCaption(QWidget* parent, const char* name, const char* text, int l, int t, int w);
QLineEdit* BlTextBox(QWidget* parent, const char* name, int l, int t, int w);
QFrame* BlOrangeLine(QWidget* parent, const char* name, int l, int t, int w);

// An editable box of these windows, named `name`: what is typed is its text, as typed. It
// neither completes a typed text from its list (a typed "77" would become "77.5", a new name a
// stored one) nor adds to its list. Disabled, as designed.
QComboBox* BlTypedBox(QWidget* parent, const char* name, int l, int t, int w);
// Key presses for an editable box reach `filter`: the focus stays on the box itself, which hands
// typed keys to its inner line edit without the line edit's event filters seeing them, so the
// filter watches both.
void WatchBoxKeys(QComboBox* box, QObject* filter);
// Whether an event's receiver is the editable box or its inner line edit.
bool IsBoxOrItsEdit(const QObject* obj, const QComboBox* box);

// Refills a name box's list in sorted order (letter case ignored, as the lists sort) and
// empties its text.
void FillSortedList(QComboBox* box, std::vector<std::string> names);
// The name box's text := its first list entry ("" for an empty list).
void ShowFirstEntry(QComboBox* box);

// Tells a failed check the way it names (the standard message box or the message window) and
// puts the focus on `focus`, the window's control for the field the check names (none: the
// focus stays where it is).
void TellCheckFailure(AppContext& ctx, QWidget* window, Teller teller, const std::string& text,
                      int style, const std::string& title, QWidget* focus);
template <class Field>
void TellCheckFailure(AppContext& ctx, QWidget* window, const CheckFailure<Field>& f,
                      QWidget* focus) {
    TellCheckFailure(ctx, window, f.teller, f.text, f.style, f.title, focus);
}
// A database error of a save or delete: its number and description in the standard message box.
void TellDataError(AppContext& ctx, QWidget* window, const DataError& e);
// The standard message box, with the carriage returns between lines shown as line breaks.
int BlMsgBox(AppContext& ctx, QWidget* window, const std::string& text, int style,
             const std::string& title);

// The program's fixed colours of these windows.
inline const QColor kBlPanel(28, 63, 136);

}  // namespace quotiva
