#pragma once
// The rate table window: for the lane of the quote on screen, the rows of the rate table
// (rating/rate_table.h), gross or net of the quote's discount percentages, laid out at tab
// columns. It writes no quote state, table or setting.

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

class QLabel;
class QFrame;

namespace quotiva {

// One printed item: its text at a tab column of the window's font (1 = the left edge). An
// amount and its column's heading also name their weight-break column (0 to 10): they are drawn
// right-aligned at that column's right edge, so the decimal points of a column line up under a
// heading that ends where they do.
struct RateTableItem {
    int tab = 1;
    std::string text;
    int column = -1;  // -1: drawn from its tab
    bool operator==(const RateTableItem& o) const { return tab == o.tab && text == o.text; }
};
// One printed line and its text colour (0xRRGGBB).
struct RateTableLine {
    std::vector<RateTableItem> items;
    std::uint32_t color = 0;
};

// The surface the table is printed on: lines of items at tab columns.
class RateTableSurface : public QWidget {
    Q_OBJECT

public:
    explicit RateTableSurface(QWidget* parent = nullptr);
    void Cls() { lines_.clear(); update(); }
    void Print(RateTableLine line) { lines_.push_back(std::move(line)); update(); }
    const std::vector<RateTableLine>& lines() const { return lines_; }
    // The left edge of a tab column and the top of a printed line, in pixels.
    int tabX(int tab) const;
    int lineY(int line) const;
    // The right edge of a weight-break column: the columns are as wide as the widest amount or
    // heading they may hold, plus a gap of two average characters, so no two items ever touch.
    int columnRight(int column) const;
    // Where an item's text starts, in pixels from the left.
    int itemX(const RateTableItem& item) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RateTableLine> lines_;
};

class frmRateTable : public QDialog {
    Q_OBJECT

public:
    frmRateTable(const TariffData& td, const QuoteState& q, QWidget* parent = nullptr);

    // Clears the surface and prints heading and rows: gross when `net` is 0, net otherwise.
    void DisplayRateTable(std::uint8_t net);
    void PrintRateTableRows(std::uint8_t net);
    void lblGross_Click();
    void lblNet_Click();
    void lblDone_Click();

    RateTableSurface* surface() const { return surface_; }
    QLabel* lblGross() const { return lblGross_; }
    QLabel* lblNet() const { return lblNet_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setUnderlined(QLabel* lbl, bool on);

    const TariffData& td_;
    const QuoteState& q_;
    RateTableSurface* surface_ = nullptr;
    QLabel* lblGross_ = nullptr;
    QLabel* lblNet_ = nullptr;
    QLabel* lblDone_ = nullptr;
    QFrame* Line1_ = nullptr;
    QFrame* Line2_ = nullptr;
};

}  // namespace quotiva
