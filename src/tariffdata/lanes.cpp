#include "tariffdata/lanes.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "tariffdata/binary_file.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// One product of a lane factor: evaluated in double, stored in single precision.
float times(float f, double k) {
    return ToSingle(static_cast<double>(f) * k);
}

std::int32_t littleEndian32(const unsigned char* b) {
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) |
                            static_cast<std::uint32_t>(b[1]) << 8 |
                            static_cast<std::uint32_t>(b[2]) << 16 |
                            static_cast<std::uint32_t>(b[3]) << 24;
    return static_cast<std::int32_t>(u);
}

}  // namespace

std::int32_t GridIndex(std::int16_t a, std::int16_t b) {
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    // The first part in 32-bit integers, the rest in double, as the lane files were laid out;
    // the result is always whole.
    const std::int32_t head = lo * 1052 - 1052;
    const double p = head - static_cast<double>(lo) * lo / 2 + static_cast<double>(lo) / 2 + hi;
    return static_cast<std::int32_t>(std::lround(p));
}

std::string LaneGridCode(const TariffData& td, std::int32_t p) {
    const unsigned grid = td.laneGrid.byteAt(p);
    const std::string line = std::to_string(td.laneLine.byteAt(p));
    return std::to_string(grid) + std::string(3 - line.size(), '0') + line;
}

std::int32_t LaneGridCodeNumber(const TariffData& td, std::int16_t a, std::int16_t b) {
    // The number LaneGridCode spells: the grid byte, then the line byte in three digits.
    const std::int32_t p = GridIndex(a, b);
    const std::int32_t grid = td.laneGrid.byteAt(p);
    return grid * 1000 + td.laneLine.byteAt(p);
}

namespace {

// The largest grid file held in memory: far more than the 999 lines a grid code can name.
constexpr std::int64_t kHeldGridFileBytes = 1 << 20;

// The grid file of that name, opened when first asked for and then kept: grid files are
// installation data, unchanged while the program runs. One that cannot be opened is not kept.
const BinaryFile& GridFile(TariffData& td, const std::string& gridPart) {
    auto it = td.gridFiles.find(gridPart);
    if (it == td.gridFiles.end()) {
        BinaryFile file(td.path("grids/grid" + gridPart + ".dat"));
        file.holdInMemory(kHeldGridFileBytes);
        it = td.gridFiles.emplace(gridPart, std::move(file)).first;
    }
    return it->second;
}

// The rates of a grid line, read from its grid file and checked.
std::array<std::int32_t, 11> ReadGridRates(TariffData& td, std::int32_t code) {
    const std::string t = std::to_string(code);
    const std::string gridPart = t.size() == 4 ? "0" + t.substr(0, 1) : LeftText(t, 2);
    const auto line = static_cast<std::int32_t>(Val(RightText(t, 3)));

    const BinaryFile& grid = GridFile(td, gridPart);
    if (line < 1)
        throw DataError(kErrBadRecordNumber, "Bad record number: line " + std::to_string(line) +
                                                 " of '" + grid.path() + "'.");
    unsigned char bytes[kGridLineBytes];
    try {
        grid.readAt(static_cast<std::int64_t>(line - 1) * kGridLineBytes, bytes, sizeof bytes);
    } catch (const DataError&) {
        // A file too short for the line is opened again when next asked: it may be whole then.
        td.gridFiles.erase(gridPart);
        throw;
    }
    // Every rate is checked before any is kept: a damaged line leaves no rate of it behind.
    std::array<std::int32_t, 11> rates{};
    for (int i = 0; i < 11; ++i) {
        rates[static_cast<std::size_t>(i)] = littleEndian32(bytes + 4 * i);
        CheckedNumber(std::to_string(rates[static_cast<std::size_t>(i)]), kGridCents,
                      "Rate " + std::to_string(i + 1) + " of line " + std::to_string(line) +
                          " of '" + grid.path() + "'");
    }
    return rates;
}

}  // namespace

void ForgetGridFiles(TariffData& td) {
    td.gridLines.clear();
    td.gridFiles.clear();
}

const std::array<std::int32_t, 11>& GridLineRates(TariffData& td, std::int32_t code) {
    // A line that fails its checks is not kept, so it fails again on every quote that needs it.
    auto it = td.gridLines.find(code);
    if (it == td.gridLines.end()) it = td.gridLines.emplace(code, ReadGridRates(td, code)).first;
    return it->second;
}

void ReadGridLine(TariffData& td, QuoteState& q, std::int32_t code) {
    std::fill(q.GridRate.begin(), q.GridRate.begin() + 11, 0);
    const auto& rates = GridLineRates(td, code);
    std::copy(rates.begin(), rates.end(), q.GridRate.begin());

    q.LaneFactorA = ComputeLaneFactorA(td, q);
    q.LaneFactorB = ComputeLaneFactorB(td, q);
}

float ComputeLaneFactorA(TariffData& td, const QuoteState& q) {
    static const std::string kListText = "201,220,221,222,223";
    float f = 1;
    if (q.Orig.State != "FL" && q.Dest.State == "FL") f = ToSingle(1.07);
    if (q.Orig.State == "FL") f = times(f, 1.02);
    // The ZIP3 is looked for as a piece of the list text; for a three-digit key that is the same
    // as being one of the listed ZIP3s.
    if ((q.Dest.State == "FL" || kListText.find(q.Dest.Zip3) != std::string::npos) &&
        IsServedFromNorLCenter(td, q.Orig.Zip))
        f = times(f, 1.1);
    if (IsZip3In100List(td, q.Dest.Zip3)) f = times(f, 1.15);
    if (IsZip3In200List(td, q.Orig.Zip3)) f = times(f, 1.5);
    if (IsZip3In200List(td, q.Dest.Zip3)) f = times(f, 1.5);
    if (IsCaliforniaMetroZip3(q.Orig.Zip3) || IsCaliforniaMetroZip3(q.Dest.Zip3))
        f = times(f, 1.015);
    return f;
}

float ComputeLaneFactorB(TariffData& td, const QuoteState& q) {
    float f = 1;
    const float origBump = ZipBump(td, q.Orig.Zip);
    if (origBump > 0) f = ToSingle(1.0 + origBump);
    const float destBump = ZipBump(td, q.Dest.Zip);
    if (destBump > 0) f = ToSingle((1.0 + destBump) * f);
    if (q.Dest.State == "MS" || q.Dest.State == "LA") f = times(f, 1.1);
    if (IsSpecialCdnPrefix(q.Orig.Zip)) f = times(f, 1.3);
    if (IsSpecialCdnPrefix(q.Dest.Zip)) f = times(f, 1.3);
    return f;
}

float ZipBump(TariffData& td, const std::string& code) {
    if (code.empty()) return 0;
    Recordset& rs = *td.recordsets->rsZiparbs;
    rs.seek(Value(code));
    return rs.noMatch() ? 0.0f : ToSingle(CheckedField(rs, "bump", kPercent));
}

bool IsSpecialCdnPrefix(const std::string& code) {
    static const char* const kPrefixes[] = {"T0A", "T0B", "T0C", "T0E", "T0G"};
    const std::string head = LeftText(code, 3);
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](const char* p) { return head == p; });
}

bool IsZip3In100List(const TariffData& td, const std::string& zip3) {
    return std::find(td.Zip3List100.begin() + 1, td.Zip3List100.begin() + 21, zip3) !=
           td.Zip3List100.begin() + 21;
}

bool IsZip3In200List(const TariffData& td, const std::string& zip3) {
    return std::find(td.Zip3List200.begin() + 1, td.Zip3List200.begin() + 6, zip3) !=
           td.Zip3List200.begin() + 6;
}

bool IsCaliforniaMetroZip3(const std::string& zip3) {
    auto within = [&](const char* lo, const char* hi) { return zip3 >= lo && zip3 <= hi; };
    return within("900", "918") || within("926", "928") || within("939", "951") || zip3 == "954";
}

}  // namespace quotiva
