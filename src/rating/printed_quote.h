#pragma once
// The printed quote: a title, the origin and destination, the column headings and every
// non-blank cell of the quote grid, each column right-aligned at a fixed tab. It is written to a
// TabOutput; the printer layer (platform/tab_printer.h) chooses the printer and prints it.

#include <string>

#include "common/tab_output.h"
#include "rating/quote_grid.h"

namespace quotiva {

// The text preceded by blanks up to `width` characters; a longer text unchanged.
std::string PadLeft(int width, const std::string& text);

// Writes the quote in `grid` to `out` and ends the document. originText and destText are the
// quote window's origin and destination boxes; the discount row prints the discount box's text.
void PrintQuote(TabOutput& out, const QuoteGrid& grid, const std::string& originText,
                const std::string& destText);

}  // namespace quotiva
