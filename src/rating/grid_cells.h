#pragma once
// Writing the quote grid's cells, shared by the layout and its add-ons.

#include <cstdint>
#include <optional>
#include <string>

#include "rating/quote_grid.h"

namespace quotiva {

inline QuoteCell& PutText(QuoteGrid& g, int row, QuoteColumn col, std::string text) {
    QuoteCell& c = g.cell(row, col);
    c.Text = std::move(text);
    return c;
}

// A title in the rate column and an amount in the charge column, both in one colour (or the
// column's own colour when none is given).
inline void PutTitleRow(QuoteGrid& g, int row, std::string title, std::string amount,
                        std::optional<std::uint32_t> color = std::nullopt) {
    PutText(g, row, QuoteColumn::Rate, std::move(title)).Color = color;
    PutText(g, row, QuoteColumn::Charge, std::move(amount)).Color = color;
}

}  // namespace quotiva
