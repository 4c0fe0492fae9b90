#pragma once
// The batch run: one origin, one freight class and one discount level rated against every
// destination point of table Fullzip, one row per destination into table ponyout (minimum charge
// and the ten weight-break rates). The batch window only gathers the three entries and the user's
// answer about earlier rows; everything here runs without widgets.
//
// The run reads Fullzip once into memory and keeps what depends only on the lane key (subscript,
// grid code, grid line) and on the few fields the lane factors read, so each destination costs a
// lookup in memory and one insert through a statement prepared once. Its values are those of the
// straightforward per-row procedure (point lookup, lane files, grid file and lane factors for
// every row), which the tests check on every row of the sample installation.

#include <array>
#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// The province of a Canadian base zone by its first letter: "B" NS, "C" PE, "E" NB, "G", "H",
// "J" QC, "K" to "P" ON (K, L, M, N, P), "R" MB, "S" SK, "T" AB; any other text gives "".
std::string CanadaPonyProv(const std::string& letter);

// Verifies the batch origin into q.Orig: Zip becomes the trimmed code in upper case, and the
// point lookup writes the rest. False when the code is empty or not found (q.Orig is then not
// verified).
bool VerifyBatchOrigin(TariffData& td, QuoteState& q, const std::string& code);

// Whether a discount text of the batch window is a discount level: a text its "##.#" box can
// hold (IsPercentBoxText with the blank " "), which reads as 0 to 99.9 ("12.5"; a partly filled
// "1 .5" reads as the digits typed, a blank box as 0). Any other text ("100", "-0", "99.95",
// "nan", "1e3", "__._") is none.
bool IsLegalBatchDiscount(const std::string& discountText);

// The eleven values of one ponyout row (minimum charge in dollars, then dollars per hundredweight
// at the class), each step rounded to cents the program's way:
//   minimum charge: grid cents x A, rounded; x B, rounded; / 100;
//   other columns: grid cents x A, rounded; x B, rounded; / 100 x class / 100, rounded;
//   then every value x (1 - discount / 100), rounded.
std::array<float, kBreakCount> BatchRateValues(const std::array<std::int32_t, 12>& gridRate,
                                               float laneFactorA, float laneFactorB,
                                               const std::string& classText,
                                               const std::string& discountText);

struct BatchRunRequest {
    // The class text ("50" ... "500") and the discount text ("##.#") of the window.
    std::string classText;
    std::string discountText;
    // The user agreed to delete the rows ponyout holds; the deletion is part of the run.
    bool deleteExisting = false;
};

struct BatchRunResult {
    long rowsWritten = 0;
};

// Runs the batch from the origin verified in q.Orig (the caller's own copy of the quote state:
// the run rewrites its destination and lane fields). The deletion and every row are one
// transaction: any failure (a grid file missing, the disk full) rolls all of it back, leaves
// ponyout as it was and raises DataError. Raises DataError kErrBadFormat, writing nothing, when
// the origin is not verified, the discount is out of range or the class text is not one of the
// 18 freight classes exactly as the class list writes it.
BatchRunResult RunBatch(TariffData& td, QuoteState& q, const BatchRunRequest& request);

}  // namespace quotiva
