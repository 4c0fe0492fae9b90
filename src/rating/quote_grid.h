#pragma once
// The quote as the quote window shows it: rows of four cells (class, weight, rate, charge) with
// their colour, alignment and left edge, the discount box's row and text, the ZIP boxes' colour
// and the marquee. The rating engine writes it; the quote window shows it and the printed quote
// reads it. Nothing here knows of widgets.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quotiva {

// The quote's four columns: class, weight, rate and charge.
enum class QuoteColumn : std::uint8_t { Class = 0, Weight = 1, Rate = 2, Charge = 3 };

enum class CellAlign : std::uint8_t { Default, Left, Right, Center };

// Colours are 0xRRGGBB.
constexpr std::uint32_t kRgbBlack = 0x000000;
constexpr std::uint32_t kRgbBlue = 0x0000FF;
constexpr std::uint32_t kRgbRed = 0xFF0000;

struct QuoteCell {
    std::string Text;
    // No colour: the window's own colour for that column.
    std::optional<std::uint32_t> Color;
    CellAlign Align = CellAlign::Default;
    // Left edge in twips; no value: the column's own left edge.
    std::optional<int> LeftTwips;

    bool operator==(const QuoteCell& o) const {
        return Text == o.Text && Color == o.Color && Align == o.Align && LeftTwips == o.LeftTwips;
    }
};

using QuoteGridRow = std::array<QuoteCell, 4>;

// A cell the layout left empty: never written ("") or blanked (" "). Readers (the printed quote,
// the tax rows' search) skip both.
inline bool IsBlankCaption(const std::string& text) {
    return text.empty() || text == " ";
}

struct QuoteGrid {
    // The window's 18 rows; a layout that needs more rows grows the grid and every reader shows
    // them all.
    static constexpr int kMinRows = 18;

    std::vector<QuoteGridRow> Rows = std::vector<QuoteGridRow>(kMinRows);
    // The discount box over the weight column: the row whose weight cell it covers, none when it
    // is not placed, and its text.
    std::optional<int> DiscountBoxRow;
    std::string DiscountBoxText = " ";
    // Text colour of the origin and destination ZIP boxes.
    std::uint32_t ZipBoxColor = kRgbBlue;
    // The scrolling offer line and whether it runs.
    std::string MarqueeText;
    bool MarqueeVisible = false;
    // False when the quote cannot give a whole total (an Alaska point without air service).
    bool Complete = true;

    // A cell; writing below the last row grows the grid.
    QuoteCell& cell(int row, QuoteColumn col) {
        if (row >= static_cast<int>(Rows.size())) Rows.resize(row + 1);
        return Rows[row][static_cast<int>(col)];
    }
    const QuoteCell* find(int row, QuoteColumn col) const {
        if (row < 0 || row >= static_cast<int>(Rows.size())) return nullptr;
        return &Rows[row][static_cast<int>(col)];
    }
    // A clean grid of 18 blank rows, nothing placed.
    void Clear() { *this = QuoteGrid(); }
};

}  // namespace quotiva
