/*
 * Serves the region map and the discount rows shown beside it: it loads and checks the map's
 * outline lines, finds a state's region, and reads or writes a region's discounts and floors.
 * Painting a state is the longest path: it moves the state's row, has EnsureRegionRows add pricing
 * rows that are missing, and may then store new floors in them. Reads and writes of a discount row
 * share one subquery, so the row shown is also the row changed. Region and direction are checked
 * before a write, and a bad value or a missing row raises DataError.
 */
#include "pricing/regions.h"

#include <algorithm>
#include <cmath>

#include "common/bounded_read.h"
#include "pricing/discount_formats.h"
#include "pricing/ship_locations.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

namespace {

// Painting into a region below this one moves the state but leaves the region's floors alone.
constexpr int kFirstUserRegion = 5;
// The position matters: entry i fills pct[i] in ReadDiscountRow, and entry 2, d5c, is the value
// boxText shows for a flat row.
constexpr const char* kBreakFields[11] = {"dmc", "dL5C", "d5c",  "d1m",  "d2m", "d5m",
                                          "d10m", "d15m", "d20m", "d25m", "d30m"};

Database& Db(TariffData& td) {
    if (!td.dbTariff) throw DataError(kErrCannotOpen, "The tariff database is not open.");
    return *td.dbTariff;
}

// An empty string counts as not numeric, so StateForZip stops before it looks for a ZIP.
bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The row the quote's lookup finds first: exact zone text, then the order rows were added.
const char* const kFirstRowOf =
    "SELECT rowid FROM discounts WHERE zip = ?1 COLLATE BINARY AND region = ?2 AND IBOB = ?3 "
    "ORDER BY rowid LIMIT 1";

// Parameters ?1 to ?3 are the row's key, used by the subquery, so setClause must number its own
// values from ?4 in the order of `values`. Choosing by rowid changes one row even when the key has
// duplicates. Without a matching row the subquery yields NULL, the update touches nothing, and the
// count of 0 becomes the error.
void UpdateFirstRow(TariffData& td, const std::string& zone, int region, std::uint8_t direction,
                    const std::string& setClause, std::vector<Value> values) {
    std::vector<Value> params = {Value(zone), Value(region), Value(static_cast<int>(direction))};
    for (auto& v : values) params.push_back(std::move(v));
    const int n = Db(td).execute(
        "UPDATE discounts SET " + setClause + " WHERE rowid = (" + kFirstRowOf + ")", params);
    if (n == 0)
        throw DataError(kErrNoCurrentRecord, "No discount program row for zone " + zone +
                                                 ", region " + std::to_string(region) + ", " +
                                                 (direction == 1 ? "inbound" : "outbound") + ".");
}

// The carrier's intrastate floor for a location's own state, by its company; "" when the
// company has none.
std::string OwnStateFloor(TariffData& td, const std::string& zone, const std::string& abbrev) {
    const std::string company = CompanyOfPoint(td, zone);
    std::string key, value;
    if (company == "HGL") {
        key = "hglintra";
        value = td.settings.HglIntraFloor;
    } else if (company == "HPR") {
        // HPR has two settings: a location whose state is "CA" takes hprcalif, any other takes
        // hprintra. The key is kept beside the value only so that the error below can name the
        // setting.
        key = abbrev == "CA" ? "hprcalif" : "hprintra";
        value = abbrev == "CA" ? td.settings.HprCalifFloor : td.settings.HprIntraFloor;
    } else {
        // Returned before the format check, so "" means no floor applies, while a setting that
        // cannot be formatted raises an error.
        return "";
    }
    // In the form the floor boxes show and the store writes ("77" is "77.00").
    const std::string floor = FormatPct2(value);
    if (floor == kBadPct2)
        throw DataError(kErrBadFormat, "The setting \"" + key + "\" of section \"floors\" holds '" +
                                           value.substr(0, 20) +
                                           "', which is not in the format '99.99'.");
    return floor;
}

// What is wrong with a shape line, or "" for a good one.
std::string ShapeLineProblem(const std::string& line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) return "it has no comma after the name";
    // The comma is itself no blank, so the search stops there at the latest; reaching it means the
    // name is empty or all blanks.
    if (line.find_first_not_of(" \t", 0) >= comma) return "it names no state or province";
    std::size_t start = comma + 1;
    // Each pass checks one ring. In "Ohio,1 2 3 4 5 6,7 8 9 10 11 12" the first ring starts at
    // position 5 and ends at the comma at 16, the second runs from 17 to the end of the line, and
    // both hold six numbers.
    for (int ring = 1;; ++ring) {
        // For the last ring find returns npos, which min cuts down to the line's length. A comma
        // at the very end of a line therefore opens an empty ring, refused below for having no
        // points.
        const std::size_t end = std::min(line.find(',', start), line.size());
        // Coordinates are separated by blanks, as the map reads them.
        int count = 0;
        for (std::size_t at = start; at < end;) {
            const std::size_t stop = std::min(line.find(' ', at), end);
            // Two blanks in a row give an empty token with stop equal to at, which is skipped and
            // not counted.
            if (stop > at) {
                const std::string token = line.substr(at, stop - at);
                double v = 0;
                if (!ParsePlainNumber(token, v) || std::fabs(v) > kMapCoordinateLimit)
                    return "outline " + std::to_string(ring) + " holds '" + token.substr(0, 20) +
                           "', which is no coordinate";
                ++count;
            }
            at = stop + 1;
        }
        // Three points need six numbers, so 4 is too few, and 7 is refused because the last x has
        // no y.
        if (count < 6 || count % 2 != 0)
            return "outline " + std::to_string(ring) + " is not three points or more";
        if (end == line.size()) return "";
        start = end + 1;
    }
}

}  // namespace

void LoadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::vector<std::string> all;
    const FileProblem problem = ReadRegularFileLines(path, kShapeFileLimit, all);
    // Cleared before the error is raised, so a caller that reuses its vector does not keep the
    // lines of an earlier file.
    lines.clear();
    if (problem != FileProblem::None)
        throw DataError(kErrFile, DescribeFileProblem(problem, path, kShapeFileLimit));
    for (std::string& line : all)
        if (!line.empty()) lines.push_back(std::move(line));
}

void CheckMapPolygons(const std::string& path, const std::vector<std::string>& lines) {
    if (lines.empty())
        throw DataError(kErrBadFormat, "The file '" + path + "' holds no shape of the map.");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string problem = ShapeLineProblem(lines[i]);
        if (!problem.empty())
            throw DataError(kErrBadFormat, "Line " + std::to_string(i + 1) + " of '" + path +
                                               "' is no shape of the map: " + problem + ".");
    }
}

// Without a comma find gives npos, and the whole line is returned.
std::string RegionKey(const std::string& line) { return line.substr(0, line.find(',')); }

// Rows in `states` hold abbreviations, so the full name is translated first. An unknown name ends
// there, before any query on the zone.
std::uint8_t RegionForStateNameSql(TariffData& td, const std::string& stateName,
                                   const std::string& zone) {
    const std::string abbrev = StateAbbrev(td, stateName);
    if (abbrev.empty()) return 0;
    QueryRecordset r = Db(td).query(
        "SELECT region FROM states WHERE State = ?1 AND zip = ?2 ORDER BY rowid LIMIT 1",
        {Value(abbrev), Value(zone)});
    return r.eof() ? 0 : static_cast<std::uint8_t>(r.field(0).integer());
}

std::string StateForZip(TariffData& td, const std::string& zone) {
    if (zone == kDefaultProgramKey || !IsDigits(zone)) return "";
    // The city table is searched by full ZIP, so the zone is first widened to its first ZIP. A
    // zone such as "M5V" never gets here, because its letters fail IsDigits.
    const std::string zip = FirstZipOfZip3(td, zone);
    if (zip.empty()) return "";
    QueryRecordset r = Db(td).query(
        "SELECT State FROM us_cities WHERE zip = ?1 ORDER BY rowid LIMIT 1", {Value(zip)});
    return r.eof() ? std::string() : r.field(0).text();
}

int SetStateRegionForShipLoc(TariffData& td, const std::string& stateName, int region,
                             const std::string& zone) {
    // The column is 8 bits wide: -1 would be read back as 255 and 256 as 0.
    RequireRegion(zone, region);
    const std::string abbrev = StateAbbrev(td, stateName);
    if (abbrev.empty()) return 0;
    // No LIMIT here: if a zone held a state twice, both rows would move and the result would be 2.
    // PaintStateIntoRegion only tests it against 0.
    return Db(td).execute("UPDATE states SET region = ?1 WHERE zip = ?2 AND State = ?3",
                          {Value(region), Value(zone), Value(abbrev)});
}

bool DiscountRowText::tiered() const {
    // The texts are compared, not the numbers, so "5.0" beside "05.0" would count as tiered. A row
    // that was not found has eleven empty texts and counts as flat.
    for (const auto& p : pct)
        if (p != pct[0]) return true;
    return false;
}

std::string DiscountRowText::boxText() const { return tiered() ? "tier" : pct[2]; }

DiscountRowText ReadDiscountRow(TariffData& td, const std::string& zone, int region,
                                std::uint8_t direction) {
    std::string sql = "SELECT Floor";
    for (const char* f : kBreakFields) sql += std::string(", ") + f;
    sql += " FROM discounts WHERE rowid = (" + std::string(kFirstRowOf) + ")";
    QueryRecordset r =
        Db(td).query(sql, {Value(zone), Value(region), Value(static_cast<int>(direction))});
    DiscountRowText row;
    if (r.eof()) return row;
    row.found = true;
    row.floor = r.field(0).text();
    // Column 0 is the floor, so break i sits in column i + 1.
    for (int i = 0; i < 11; ++i) row.pct[static_cast<std::size_t>(i)] = r.field(1 + i).text();
    return row;
}

bool EnsureRegionRows(TariffData& td, const std::string& zone, int region) {
    RequireRegion(zone, region);
    Transaction t(Db(td));
    bool created = false;
    // Leaves before anything is written, so there is nothing to commit.
    if (!IsShipLocation(td, zone)) return false;
    for (std::uint8_t direction : {std::uint8_t{1}, std::uint8_t{0}}) {
        // Each direction is tested by itself, since AddDiscountRecord inserts without looking and
        // would give an existing row a duplicate.
        if (!ReadDiscountRow(td, zone, region, direction).found) {
            AddDiscountRecord(td, zone, region, direction);
            created = true;
        }
    }
    for (std::uint8_t direction : {std::uint8_t{1}, std::uint8_t{0}}) {
        const bool has =
            Db(td)
                .query("SELECT 1 FROM faktable WHERE zip = ?1 COLLATE BINARY AND region = ?2 AND "
                       "IBOB = ?3 LIMIT 1",
                       {Value(zone), Value(region), Value(static_cast<int>(direction))})
                .recordCount() > 0;
        if (!has) {
            AddFakRecord(td, zone, region, direction);
            created = true;
        }
    }
    t.commit();
    return created;
}

void StoreFlatDiscount(TariffData& td, const std::string& zone, int region, std::uint8_t direction,
                       const std::string& pct) {
    RequireRegion(zone, region);
    RequireDirection(direction);
    RequireStoredPct1(pct, "The discount");
    std::string set;
    std::vector<Value> values;
    for (int i = 0; i < 11; ++i) {
        // Builds "dmc = ?4" up to "d30m = ?14", following the three key parameters of
        // UpdateFirstRow. The same text is bound eleven times, which is what makes tiered() false
        // afterwards.
        set += std::string(i ? ", " : "") + kBreakFields[i] + " = ?" + std::to_string(4 + i);
        values.emplace_back(pct);
    }
    UpdateFirstRow(td, zone, region, direction, set, std::move(values));
}

void StoreFloor(TariffData& td, const std::string& zone, int region, std::uint8_t direction,
                const std::string& floor) {
    RequireRegion(zone, region);
    RequireDirection(direction);
    RequireStoredPct2(floor, "The floor");
    UpdateFirstRow(td, zone, region, direction, "Floor = ?4", {Value(floor)});
}

// The steps depend on their order: the move shows whether the zone knows the state, the pricing
// rows must exist before StoreFloor can update them, and the commit comes last. A floor setting in
// a bad format raises an error before the commit, so the move is not kept either.
PaintResult PaintStateIntoRegion(TariffData& td, const std::string& stateName, int region,
                                 const std::string& zone) {
    PaintResult result;
    Transaction t(Db(td));
    if (SetStateRegionForShipLoc(td, stateName, region, zone) == 0) return result;
    result.moved = true;
    // The map now uses the region: it must have its pricing rows, or quotes to the state fail.
    EnsureRegionRows(td, zone, region);
    if (region >= kFirstUserRegion) {
        const std::string abbrev = StateAbbrev(td, stateName);
        // A location without a known US state gives "", which cannot equal the abbreviation here:
        // the move above succeeded, so it is not empty.
        if (StateForZip(td, zone) == abbrev) {
            const std::string floor = OwnStateFloor(td, zone, abbrev);
            // Empty for a company other than HGL and HPR; the region then keeps the floors it has.
            if (!floor.empty()) {
                StoreFloor(td, zone, region, 1, floor);
                StoreFloor(td, zone, region, 0, floor);
                result.floorsSet = true;
            }
        }
    }
    t.commit();
    return result;
}

}  // namespace quotiva
