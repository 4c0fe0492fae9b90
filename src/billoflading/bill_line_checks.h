#pragma once
// The checks a bill's lines share with the main window's commodity lines (src/rating's shipment
// checks), so that a bill and a quote accept the same lines: weights the rating reads as whole
// pounds, the lines together below the heaviest shipment a quote takes, and freight classes of
// the class list. Bills are rated by class only (never by density or ocean volume).

#include <array>
#include <string>

#include "billoflading/bill_checks.h"

namespace quotiva {

// One line of the bill window that has a commodity: its weight and the class its commodity has
// in the catalogue.
struct BillLineForRating {
    int windowLine = 0;  // 0 to 4: the line's place in the bill window
    std::string weight;
    std::string cls;
};

// Checks the bill's lines with a commodity, in window order, as the rating takes them (one
// after the other, empty lines left out). A failure names the window's line and its weight, or
// its class (BillField::Class, which the window shows in the line's commodity).
CheckResult<BillField> CheckBillLinesForRating(const std::vector<BillLineForRating>& lines,
                                               const ClassNames& classes);

}  // namespace quotiva
