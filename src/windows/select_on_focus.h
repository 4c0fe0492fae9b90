#pragma once
// Coming to a text box selects its text, so that what the user types replaces it. A line edit on
// its own selects only when Tab brings the focus: the click that brings it puts the cursor where
// it lands, so typing after a click went in beside the old text, and a full box refused it. A box
// watched by SelectOnFocus selects its text whenever the user comes to it:
//
// - by Tab or Shift+Tab, by a click, when the program moves the focus there, or when its window
//   opens with the focus in it;
// - the click that brings the focus, or the first click into a box that has just got it (no key
//   or click since), keeps the text selected; a hand trembling while it clicks does not drag the
//   selection smaller;
// - a later click places the cursor as usual, and a double click selects a word;
// - a window coming back over the box (after a message, a menu) is not coming to the box: the
//   cursor stays where it was, and a box the user had not yet typed or clicked into keeps its
//   text selected for the first click.
//
// What "its text" is belongs to the box: the whole text, the text without its surrounding blanks,
// or its first characters.
//
// When the program sends the user back to a box (a check refused what it holds, a notice was
// about it), SendBack selects its text in the same way, whether or not the focus was there
// already, so that what the user types next replaces it and the first click keeps it selected.

#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace quotiva {

class SelectOnFocus : public QObject {
  public:
    using Selection = std::function<void()>;

    // Watches `box` for as long as it lives; `select` selects its text (empty: the whole text).
    // Focus changes and keys still reach the box and its other filters; the click that keeps the
    // selection, and the trembling during it, do not reach the box.
    static void Install(QLineEdit* box, Selection select = {});

    // Sends the user back to `target`: the focus goes there and, for a text box or an editable
    // combo box, its text is selected as on coming to it (the whole text for a box not watched,
    // which is then watched for the click that follows only). Any other control only gets the
    // focus.
    static void SendBack(QWidget* target);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SelectOnFocus(QLineEdit* box, Selection select, bool selectsOnComing);
    void select();
    void sentBack();

    QLineEdit* box_;
    // What has the focus for the box: the box, or the combo box it is the text of (which takes
    // the focus and the keys, and hands them to its text box without a filter seeing them).
    QWidget* holder_;
    Selection select_;
    bool selectsOnComing_;
    bool fresh_ = false;               // selected on coming to the box; no key, click or edit since
    bool holding_ = false;             // the click that kept the selection is still down
    bool leftForOtherWindow_ = false;  // the focus went to another window, not elsewhere here
};

// Keys that only change what the next key means (Shift, Control, ...): pressing one is not yet
// typing.
bool IsModifierKey(int key);

}  // namespace quotiva
