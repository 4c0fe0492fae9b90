#pragma once
// Lanes, grid lines and lane factors. A lane (an unordered pair of lane points) maps, through the
// two lane files, to a grid file and a line in it; the line holds the lane's eleven base rates.
// Two lane factors then scale the rates for particular states, ZIP3s and postal prefixes.
//
// The factors are single-precision numbers built by products; each product is evaluated in
// double and stored to float (common/numeric.h), so a lane's rates come out the same to the cent
// in quotes, bills and rate sheets.

#include <array>
#include <cstdint>
#include <string>

#include "tariffdata/quote_state.h"

namespace quotiva {

struct TariffData;

// Bytes of one grid line: eleven signed 32-bit little-endian rates in cents.
constexpr int kGridLineBytes = 44;

// The position (counted from 1) of the lane of subscripts a and b in the lane files; the order
// of a and b does not matter: 1052 x (lo - 1) - lo x (lo - 1) / 2 + hi.
std::int32_t GridIndex(std::int16_t a, std::int16_t b);

// The grid number's digits followed by the line number as three digits ("5012" for grid 5, line
// 12), read at position p of the two lane files. A position outside the files raises DataError.
std::string LaneGridCode(const TariffData& td, std::int32_t p);

// The usual sequence: the numeric value of LaneGridCode(GridIndex(a, b)).
std::int32_t LaneGridCodeNumber(const TariffData& td, std::int16_t a, std::int16_t b);

// Forgets the grid lines and grid files read so far: the next lines are read from the files
// as they are then.
void ForgetGridFiles(TariffData& td);

// Reads the grid line of a grid code into q.GridRate (entries 0 to 10, cleared first) and sets
// both lane factors for the current points. A missing grid file raises DataError kErrFile, a line
// beyond its end kErrBadFileLength, a line number below 1 kErrBadRecordNumber; the factors are
// then left as they were. Callers test for kNoServiceGridCode before calling.
void ReadGridLine(TariffData& td, QuoteState& q, std::int32_t code);
// The eleven rates of a grid code's line, read and checked the first time (raising as
// ReadGridLine does) and kept in td for the rest of the run.
const std::array<std::int32_t, 11>& GridLineRates(TariffData& td, std::int32_t code);

// Lane factor A: Florida, the listed ZIP3s and the California metro ZIP3s.
float ComputeLaneFactorA(TariffData& td, const QuoteState& q);
// Lane factor B: the ZIPs' bumps, Mississippi and Louisiana destinations, special postal prefixes.
float ComputeLaneFactorB(TariffData& td, const QuoteState& q);

// The bump (table ziparbs) of a whole code; 0 when it has none.
float ZipBump(TariffData& td, const std::string& code);

// The code's first three characters are one of the special postal prefixes.
bool IsSpecialCdnPrefix(const std::string& code);
// Exactly one of entries 1 to 20 of Zip3List100, or of entries 1 to 5 of Zip3List200.
bool IsZip3In100List(const TariffData& td, const std::string& zip3);
bool IsZip3In200List(const TariffData& td, const std::string& zip3);
// A California metro ZIP3: "900" to "918", "926" to "928", "939" to "951" or "954", compared as
// texts with the bounds included.
bool IsCaliforniaMetroZip3(const std::string& zip3);

}  // namespace quotiva
