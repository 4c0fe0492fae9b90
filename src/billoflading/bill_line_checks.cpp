#include "billoflading/bill_line_checks.h"

#include "common/numeric.h"

namespace quotiva {

namespace {

constexpr const char* kDataEntryError = "Data Entry Error";
// The heaviest shipment the lines may add up to, exclusive, as the Rate command refuses it.
constexpr double kWeightLimit = 100000;

// A weight as the quote run can read it: digits with at most one decimal point and nothing
// else, above zero. Val would read "1,200" as 1 and "12abc" as 12.
bool isPositiveNumber(const std::string& s) {
    if (s.empty()) return false;
    int points = 0, digits = 0;
    for (char c : s) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0 && Val(s) > 0;
}

std::string boxName(const char* name, int line) {
    return std::string(name) + "(" + std::to_string(line) + ")";
}

}  // namespace

CheckResult CheckBillLine(int line, const std::string& weight, const std::string& cls,
                          const ClassNames& classes, double& totalPounds) {
    const std::string w = TrimBlanks(weight);
    const std::string lineNumber = " " + std::to_string(line + 1);
    // A weight that rounds to no whole pound would rate as an empty line.
    if (!isPositiveNumber(w) || RoundHalfEven(Val(w)) < 1)
        return CheckFailure{"The commodity on line  " + lineNumber +
                                " has an invalid weight value.  Please correct the problem.",
                            kDataEntryError, Teller::MessageWindow, 48,
                            boxName("txtWeight", line)};
    // Summed in whole pounds, as the rating rounds each line: "99999.5" rates as 100000.
    totalPounds += RoundHalfEven(Val(w));
    if (totalPounds >= kWeightLimit)
        return CheckFailure{"The commodity on line  " + lineNumber +
                                " brings the total weight to 100,000 lb or more.  " +
                                "Please correct the problem.",
                            kDataEntryError, Teller::MessageWindow, 48,
                            boxName("txtWeight", line)};
    bool known = false;
    for (const auto& c : classes) known = known || c == cls;
    if (!known)
        return CheckFailure{"This is an illegal NMFC Class value.  Please correct", "Error",
                            Teller::MessageWindow, 48, boxName("cmbItem", line)};
    return std::nullopt;
}

}  // namespace quotiva
