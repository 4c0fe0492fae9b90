#pragma once
// The default program window frmSimpleDiscount: the four "ALL" discount rows and the domestic
// U.S.A. floor. Done checks every box and stores them as one transaction; Back stores nothing.
// From it the weight-break editor (double click on a box) and frmSimpleFAK ("Set FAK") open.

#include <QDialog>
#include <array>
#include <string>

#include "pricing/discount_program.h"

class QLabel;
class QLineEdit;

namespace quotiva {

struct AppContext;
class LinkLabel;

// How the window was left.
enum class SimpleDiscountExit {
    Done,    // the boxes were stored
    Back,    // Back: nothing of the boxes stored (the editors store their own rows)
    Closed,  // the close box or Escape: as Back, but the caller's lists stay as they are
};

// Shows frmSimpleDiscount modally (ctx.modal) over `parent` and returns how it was left. A caller
// with a location list (frmDiscounts) sets it to its first entry on Back when it has entries.
// A missing discounts row is reported (number and description) and the window does not open;
// the result is then Closed.
SimpleDiscountExit RunSimpleDiscountWindow(AppContext& ctx, QWidget* parent);

class frmSimpleDiscount : public QDialog {
    Q_OBJECT

public:
    // Loads the four rows; raises DataError kErrNoDiscountRow when one is missing.
    frmSimpleDiscount(AppContext& ctx, QWidget* parent);

    void Form_Load();
    // Leave checks of a discount box (0 txtUSA .. 3 txtCanada) and of txtUSAFloor; false when the
    // entry was refused (message shown, old text back, focus back).
    bool Discount_LostFocus(int box);
    bool txtUSAFloor_LostFocus();
    void Discount_DblClick(int box);
    // FakProfileKey 10, 40, 41.
    void OpenSimpleFak(int fakProfileKey);
    void lblDone_Click();
    void lblBack_Click();

    QLineEdit* discountBox(int box) const { return boxes_.at(static_cast<std::size_t>(box)); }
    QLineEdit* txtUSAFloor() const { return floor_; }
    QLabel* imgPoint() const { return imgPoint_; }
    SimpleDiscountExit exit() const { return exit_; }

    QString PrevDiscountText;
    QString PrevFloorText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool leaveCheck(QLineEdit* box, int entry);

    AppContext& ctx_;
    std::array<QLineEdit*, kDefaultProgramRows> boxes_{};
    QLineEdit* floor_ = nullptr;
    QLabel* imgPoint_ = nullptr;
    // The box PrevDiscountText or PrevFloorText was taken from.
    QLineEdit* prevOwner_ = nullptr;
    SimpleDiscountExit exit_ = SimpleDiscountExit::Closed;
    // Set while a leave check shows its message, so the focus moves it causes check nothing.
    bool checking_ = false;
};

}  // namespace quotiva
