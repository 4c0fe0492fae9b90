#pragma once
// A masked box for a number of a fixed form, such as a percentage "99.9": what typing over its
// selected text gives.
//
// A plain input mask overwrites from the cursor, place by place, and jumps over the point, so
// typing "7.5" over a selected "12.4" gave "70.5" (or "7_.5"), and "5" gave "50.0": the digits
// land left-aligned in the whole part. A person means 7.5 and 5. So this box reads a new entry as
// a person writes a number, and fills the places in order as the mask does:
//
// - Coming to the box selects its whole text (SelectOnFocus): by Tab or Shift+Tab, by a click
//   (which keeps it selected), when the program moves the focus there, or when its window opens
//   with the focus in it.
// - Typing a digit or the point while the whole text is selected starts a new entry, shown at
//   once in the box's form with every place not typed a 0. The digits go to the whole places,
//   shown right-aligned before the point, until the point is typed or the whole places are full;
//   a digit typed after that fills the decimals in order, stepping over the point as the mask
//   does. A digit with no place left is refused, and so is a second point.
//   Over "12.4" in a "99.9" box: "5" shows 05.0, "75" shows 75.0, "755" shows 75.5 (the third
//   digit is the tenths), "7555" shows 75.5 (the fourth has no place), "7.5" shows 07.5, ".5"
//   shows 00.5, "7.55" shows 07.5, and "075" shows 07.5: a leading 0 takes a place like any
//   digit. A box without decimal places takes as many digits as it has places and refuses the
//   point: "12" in a "999" box shows 012, and a fourth digit is refused.
// - Typing a digit or the point into a box that holds no digit starts a new entry too, wherever
//   the cursor stands.
// - Backspace takes back the last key of the entry; any key that is neither a digit nor the
//   point is refused, as the mask refuses it.
// - Any other key (arrows, Home, Delete, Enter, shortcuts), a click in the box, a change of the
//   text by the program, or leaving the box ends the entry. Typing into a box that holds digits
//   without its whole text selected overwrites at the cursor as the mask always does.

#include <QLineEdit>
#include <QString>
#include <optional>
#include <vector>

namespace quotiva {

// A box with an input mask, as a hand meets it.
//
// - A digit place takes a digit and nothing else, '#' too: Qt's own '#' would also take a sign,
//   so "-" typed over "12.4" gave "-2.4".
// - A click never leaves the cursor among the blank places after what the box holds: it stands
//   at the first place after the last one typed (the first place of an empty box), where the
//   next digit goes. A mask puts the cursor wherever the click lands, so a click into the middle
//   of an empty "$______" and 250 typed gave "$__250_" with the last digits dropped, and a click
//   past the end dropped every digit.
class MaskedBox : public QLineEdit {
    Q_OBJECT
  public:
    // `mask` is a Qt input mask, optionally followed by ';' and the blank character.
    MaskedBox(const QString& mask, QWidget* parent);

    // Whether the box holds no digit: every place is blank (or shows the blank character).
    bool holdsNothing() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The first place after the last one that holds a character; the end of the text when no
    // place follows it.
    int typedEnd() const;

    std::vector<bool> places_;  // per shown character: a place (true) or a literal
    QChar blank_;
};

class MaskedNumberBox : public MaskedBox {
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
    // The entry's keys laid into the places: the whole digits, the decimals, and whether the
    // keys have gone past the point (typed it, or filled the whole places).
    struct Places {
        QString whole;
        QString decimals;
        bool pastPoint = false;
    };

    bool wholeTextSelected() const;
    // The places `keys` fill; nothing when one of them has no place.
    std::optional<Places> place(const QString& keys) const;
    // Adds a digit or the point to the entry when the form has a place for it.
    void type(QChar c);
    void showEntry();

    int wholePlaces_ = 0;
    int decimalPlaces_ = 0;
    QString entry_;  // the keys of the entry, each with its place
    bool entering_ = false;
    bool showing_ = false;  // the box is showing the entry: not a change by the program
};

}  // namespace quotiva
