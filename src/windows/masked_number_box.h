#pragma once
// A masked box for a number of a fixed form, such as a percentage "99.9": what typing over its
// selected text gives.
//
// A plain input mask overwrites from the cursor, place by place, and jumps over the point, so
// typing "7.5" over a selected "12.4" gave "70.5" (or "7_.5"), and "5" gave "50.0": the digits
// land left-aligned in the whole part. A person means 7.5 and 5. So this box reads a new entry as
// a person writes a number:
//
// - Coming to the box selects its whole text (SelectOnFocus): by Tab or Shift+Tab, by a click
//   (which keeps it selected), when the program moves the focus there, or when its window opens
//   with the focus in it.
// - Typing a digit or the point while the whole text is selected starts a new entry. The digits
//   typed before a point are the whole part, those after it the decimals, and the box shows the
//   entry at once in its form: whole digits right-aligned before the point, decimals after it,
//   every place not typed a 0. Over "12.4" in a "99.9" box: "5" shows 05.0, "7.5" shows 07.5,
//   "75" shows 75.0, ".5" shows 00.5, "755" shows 75.0 (no third whole digit) and "7.55" shows
//   07.5 (no second decimal). A leading 0 makes room: "075" shows 75.0.
// - Backspace takes back the last key of the entry; any key that is neither a digit nor the
//   point is refused, as the mask refuses it.
// - Any other key (arrows, Home, Delete, Enter, shortcuts), a click in the box, a change of the
//   text by the program, or leaving the box ends the entry. Typing without the whole text
//   selected overwrites at the cursor as the mask always does.

#include <QLineEdit>
#include <QString>

namespace quotiva {

class MaskedNumberBox : public QLineEdit {
    Q_OBJECT
  public:
    // `mask` is a Qt input mask of digit places ('9', '0' or '#'), one point and digit places,
    // optionally followed by ';' and the blank character: "99.9;_", "00.0;0", "##.#".
    MaskedNumberBox(const QString& mask, QWidget* parent);

    // A new entry is being typed.
    bool entering() const { return entering_; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool wholeTextSelected() const;
    // Adds a digit or the point to the entry when the form has room for it.
    void type(QChar c);
    void showEntry();

    int wholePlaces_ = 0;
    int decimalPlaces_ = 0;
    QString entry_;
    bool entering_ = false;
    bool showing_ = false;  // the box is showing the entry: not a change by the program
};

}  // namespace quotiva
