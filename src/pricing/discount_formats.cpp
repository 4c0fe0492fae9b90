#include "pricing/discount_formats.h"

#include <cctype>
#include <cmath>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Field position of dmc; the eleven percentages follow in weight-break order.
constexpr int kFirstPctField = 4;
constexpr int kPctFieldCount = 11;

// Digits with at most one point, that point (if any) third: the only entries the two formats
// can pad without changing what the user meant. A sign, a leading point or a second point
// would otherwise be padded into text the rating reads as another number.
bool PaddableEntry(const std::string& t) {
    if (t.empty()) return false;
    int digits = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.') {
            if (i != 2) return false;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0;
}

// Pads a paddable entry to two whole digits and `decimals` decimals; "" when it has more.
std::string PadEntry(const std::string& text, std::size_t decimals) {
    const std::string t = TrimBlanks(text);
    if (!PaddableEntry(t)) return {};
    const std::size_t full = 3 + decimals;
    switch (t.size()) {
        case 1:
            return "0" + t + "." + std::string(decimals, '0');
        case 2:
            return t + "." + std::string(decimals, '0');
        default:
            // Three characters or more: the third must be the point ("125" is no percentage).
            if (t.size() > full || t[2] != '.') return {};
            return t + std::string(full - t.size(), '0');
    }
}

}  // namespace

std::string FormatPct1(const std::string& text) {
    const std::string s = PadEntry(text, 1);
    return s.empty() ? kBadPct1 : s;
}

std::string FormatPct2(const std::string& text) {
    const std::string s = PadEntry(text, 2);
    return s.empty() ? kBadPct2 : s;
}

void RequireStoredPct1(const std::string& text, const std::string& what) {
    if (text != kBadPct1 && FormatPct1(text) == text) return;
    throw DataError(kErrBadFormat,
                    what + " '" + text.substr(0, 20) + "' is not a discount in the format '99.9'.");
}

void RequireStoredPct2(const std::string& text, const std::string& what) {
    if (text != kBadPct2 && FormatPct2(text) == text) return;
    throw DataError(kErrBadFormat,
                    what + " '" + text.substr(0, 20) + "' is not a floor in the format '99.99'.");
}

bool IsWeightBreakBoxText(const std::string& maskText) {
    return IsPercentBoxText(maskText, "_ ");
}

std::string PadWeightBreakText(const std::string& maskText) {
    // The mask's prompt and blank positions hold nothing the user typed.
    std::string typed;
    for (const char c : maskText)
        if (c != '_' && c != ' ') typed += c;
    // The mask admits two digits and one decimal; anything else (a pasted sign) counts as 0.
    const double v = std::round(Val(typed) * 10) / 10;
    if (!(v > 0) || v >= 100) return "00.0";
    const std::string t = ShortestText(v);
    switch (t.size()) {
        case 1:
            return "0" + t + ".0";
        case 2:
            return t + ".0";
        case 3:
            return "0" + t;
        default:
            return t;
    }
}

bool IsTierDiscount(const TariffData& td) {
    const Recordset& rs = *td.recordsets->rsDiscounts;
    for (int f = kFirstPctField; f < kFirstPctField + kPctFieldCount - 1; ++f)
        if (rs.field(f).text() != rs.field(f + 1).text()) return true;
    return false;
}

bool IsTierDiscount(const std::array<std::string, 11>& pcts) {
    for (std::size_t i = 0; i + 1 < pcts.size(); ++i)
        if (pcts[i] != pcts[i + 1]) return true;
    return false;
}

std::string DiscountBoxText(const TariffData& td) {
    return IsTierDiscount(td) ? kTierText : td.recordsets->rsDiscounts->field("d5c").text();
}

}  // namespace quotiva
