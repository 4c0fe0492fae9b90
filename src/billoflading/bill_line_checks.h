#pragma once
// The checks a bill's line shares with the main window's commodity lines, so that a bill and a
// quote accept the same lines: a weight the rating reads as a whole number of pounds, the lines
// together below the heaviest shipment a quote takes, and a freight class of the class list.
// Bills are rated by class only (never by density), so no density check applies here.

#include <string>

#include "billoflading/bill_checks.h"

namespace quotiva {

// Checks line `line` (0 to 4) of a bill: its weight text (already known to be above 0), added
// to `totalPounds` (the whole pounds of the lines before it, updated here), and `cls`, the
// freight class its commodity has in the catalogue. Failures put the focus on the line's weight
// box, or on its item box for the class.
CheckResult CheckBillLine(int line, const std::string& weight, const std::string& cls,
                          const ClassNames& classes, double& totalPounds);

}  // namespace quotiva
