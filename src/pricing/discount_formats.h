#pragma once
// The texts of the pricing rows: a discount percentage is two digits, a point and one digit
// ("05.0"), a floor two digits, a point and two digits ("75.00"). Every pricing window brings
// what the user typed into these forms before it stores anything, and shows a row whose eleven
// percentages differ as "tier".

#include <array>
#include <string>

#include "tariffdata/tariff_data.h"

namespace quotiva {

// The word a discount box shows for a tiered row, and that a user leaves in it to keep the row's
// weight-break discounts as they are.
inline constexpr const char* kTierText = "tier";
// What FormatPct1 and FormatPct2 give for an entry that cannot be brought into form.
inline constexpr const char* kBadPct1 = "XX.X";
inline constexpr const char* kBadPct2 = "XX.XX";

// A percentage entry in the form "99.9", or "XX.X". Only digits with at most one point, and that
// point third, are taken: "5" gives "05.0", "25" and "25." give "25.0", "25.5" stays; "2.55",
// "125.5", "5.", ".5", "-5" and letters give "XX.X".
std::string FormatPct1(const std::string& text);
// A floor entry in the form "99.99", or "XX.XX", by the same rules with two decimals: "7" gives
// "07.00", "75.5" gives "75.50", "175.55" gives "XX.XX".
std::string FormatPct2(const std::string& text);

// The stores write only the stored forms: a discount exactly as FormatPct1 gives it ("05.0") and
// a floor exactly as FormatPct2 gives it ("75.00"). These raise DataError kErrBadFormat naming
// `what` and the text for anything else ("5", "abc", "XX.X", "-5.0").
void RequireStoredPct1(const std::string& text, const std::string& what);
void RequireStoredPct2(const std::string& text, const std::string& what);

// What a weight-break box of the mask "##.#" can hand over: up to two whole digits, then
// optionally a point and one digit, any place still blank ("_" or " ") as the mask leaves it
// ("07.5", "5_._", "_5.5", "", "5."). Nothing else ("150", "-5", "abc", "1e1").
bool IsWeightBreakBoxText(const std::string& maskText);

// The weight-break editor's leave rule for a box of the mask "##.#": the number typed, padded to
// "99.9" ("5" gives "05.0", "5.5" gives "05.5", "0" and "" give "00.0"). A box the mask left
// half-filled ("5_._", "_5.5") is read for its digits as typed.
std::string PadWeightBreakText(const std::string& maskText);

// True when the eleven percentages dmc .. d30m of the current row of the discounts table are not
// all equal (a tiered row). Raises DataError 3021 when the recordset stands on no row.
bool IsTierDiscount(const TariffData& td);
// The same test on eleven texts in weight-break order.
bool IsTierDiscount(const std::array<std::string, 11>& pcts);
// What a discount box shows for the current row of the discounts table: "tier" for a tiered row,
// otherwise the row's d5c text.
std::string DiscountBoxText(const TariffData& td);

}  // namespace quotiva
