#pragma once
// The discount program rows as the pricing windows read and store them: the default program
// ("ALL") of the default program window and one row's weight breaks of the weight-break editor.
// Each store is one transaction: all of its rows or none. What is stored is exactly what the
// rating reads (src/rating/discount_levels.h).

#include <array>
#include <cstdint>
#include <string>

#include "tariffdata/tariff_data.h"

namespace quotiva {

// Error numbers of the pricing windows (DataError, like the table layer's). A missing discounts
// row is kErrNoDiscountRow of rating_errors.h, with the same description as the rating gives.
enum PricingErrorNumber : int {
    // The faktable row of a zone, region and direction is missing; the description names them.
    kErrNoFakRow = 20201,
};

// Number of weight-break columns: dmc .. d30m.
inline constexpr int kWeightBreakCount = 11;
using WeightBreakTexts = std::array<std::string, kWeightBreakCount>;

// A discounts row key.
struct DiscountRowKey {
    std::string zone;
    std::uint8_t region = 0;
    std::uint8_t direction = 0;  // IBOB: 1 inbound, 0 outbound
};

// The default program's four rows in the window's order: domestic U.S.A. ("ALL", 1, 0), U.S.A.
// to Canada ("ALL", 4, 0), Canada to the U.S.A. ("ALL", 4, 1), domestic Canada ("ALL", 254, 0).
inline constexpr int kDefaultProgramRows = 4;
DiscountRowKey DefaultProgramRow(int box);

// The default program window's texts: per row "tier" or the common percentage, and the domestic
// U.S.A. floor.
struct DefaultProgramTexts {
    std::array<std::string, kDefaultProgramRows> boxes;
    std::string floor;
};

// Positions the discounts table on the row; raises DataError kErrNoDiscountRow naming it when
// missing.
void RequireDiscountRow(TariffData& td, const DiscountRowKey& key);

// Reads the four rows and the floor. Raises kErrNoDiscountRow for a missing row.
DefaultProgramTexts LoadDefaultProgram(TariffData& td);

// Which entry of the default program window is refused: a box index 0..3, kFloorEntry for the
// floor, or kNoBadEntry. A box reading "tier" is never checked.
inline constexpr int kFloorEntry = 4;
inline constexpr int kNoBadEntry = -1;
int FirstBadDefaultProgramEntry(const DefaultProgramTexts& texts);

// Stores the default program as one transaction: every row whose box does not read "tier" gets
// the box's FormatPct1 text in all eleven percentages, and the ("ALL", 1, 0) row gets the floor's
// FormatPct2 text whether or not its box reads "tier". Raises DataError (kErrBadFormat for an
// entry FirstBadDefaultProgramEntry refuses, kErrNoDiscountRow, or the engine's number) with
// every row as it was.
void SaveDefaultProgram(TariffData& td, const DefaultProgramTexts& texts);

// The eleven percentages of a row (raises kErrNoDiscountRow when it is missing).
WeightBreakTexts LoadWeightBreaks(TariffData& td, const DiscountRowKey& key);
// Stores the eleven texts (each PadWeightBreakText'ed) in dmc .. d30m of the row as one
// transaction, and returns what the caller's box shows for the row now: "tier" or the common
// value. Raises DataError with the row as it was: kErrBadFormat for a text no weight-break box
// holds (IsWeightBreakBoxText), kErrNoDiscountRow, or the engine's number.
std::string SaveWeightBreaks(TariffData& td, const DiscountRowKey& key,
                             const WeightBreakTexts& texts);

}  // namespace quotiva
