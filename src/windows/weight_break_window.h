#pragma once
// The weight-break discount editor frmDiscWtBrks: the eleven percentages of one discounts row.
// Done stores them (one transaction) and hands the row back to the window that opened it, which
// puts "tier" or the common value into its own box and hides its pointer picture; every other
// way out (close box, Escape) stores nothing.

#include <QDialog>
#include <array>
#include <string>

#include "pricing/discount_program.h"

class QLabel;
class QLineEdit;

namespace quotiva {

struct AppContext;
class LinkLabel;

// What the editor hands back to its caller.
struct WeightBreakResult {
    // Done stored the row.
    bool saved = false;
    // When saved: what the caller's box shows for the row now, "tier" or the common value.
    std::string boxText;
};

// Opens the editor modally on the row (ctx.pricing.CurShipLoc, CurRegion, CurIBOB); the caller
// sets those and ctx.pricing.WtBrkCaller (0 frmSimpleDiscount, 1 frmDiscounts) first. The editor
// is placed `leftTwips`, `topTwips` from the caller's top left corner. The caller restores its
// own boxes and pointer picture when this returns, saved or not, and on `saved` shows
// `boxText` in the row's box. A missing row is reported (number and description) and the
// editor does not open.
WeightBreakResult RunWeightBreakEditor(AppContext& ctx, QWidget* caller, int leftTwips,
                                       int topTwips);

class frmDiscWtBrks : public QDialog {
    Q_OBJECT

public:
    // Loads the row's eleven texts; raises DataError kErrNoDiscountRow when it is missing.
    frmDiscWtBrks(AppContext& ctx, QWidget* parent);

    void Form_Load();
    void lblDone_Click();
    // LostFocus of box i: the leave rule (PadWeightBreakText).
    void mskWtBrks_LostFocus(int i);

    QLineEdit* mskWtBrks(int i) const { return boxes_.at(static_cast<std::size_t>(i)); }
    const WeightBreakResult& result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    AppContext& ctx_;
    DiscountRowKey row_;
    std::array<QLineEdit*, kWeightBreakCount> boxes_{};
    LinkLabel* lblDone_ = nullptr;
    WeightBreakResult result_;
};

}  // namespace quotiva
