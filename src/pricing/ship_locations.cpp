/*
 * Creates, lists and deletes shipping locations and writes the pricing rows that belong to them.
 * Adding a location goes in a fixed order: its `shipzips` row, then its `states` rows, then
 * discount and FAK rows up to the highest region found in those `states` rows. Each new discount
 * row takes its values from the cached carrier settings through SetShipLocDefaults, which chooses
 * by company, region and direction. The row builders open no transaction of their own; the adding,
 * deleting and region-creating procedures open one and commit at the end.
 */
#include "pricing/ship_locations.h"

#include <cctype>
#include <stdexcept>

#include "common/text_rules.h"
#include "pricing/discount_formats.h"
#include "rating/fak.h"
#include "tariffdata/data_error.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

namespace {

// The eleven break-discount fields of a `discounts` row, in column order.
constexpr const char* kBreakFields[11] = {"dmc", "dL5C", "d5c",  "d1m",  "d2m", "d5m",
                                          "d10m", "d15m", "d20m", "d25m", "d30m"};
// Used where no setting supplies a floor; its floorKey is then left empty.
constexpr const char* kNoFloor = "00.00";
constexpr std::uint8_t kInbound = 1;
constexpr std::uint8_t kOutbound = 0;

Database& Db(TariffData& td) {
    if (!td.dbTariff) throw DataError(kErrCannotOpen, "The tariff database is not open.");
    return *td.dbTariff;
}

// Three letters or digits: the form of the lane keys a location is matched with.
bool IsShipLocCodeForm(const std::string& code) {
    // The size is in bytes and only ASCII letters and digits pass, so "43" and "4-3" are refused.
    // Lower case passes too, though AddShipLocation has already raised the letters.
    if (code.size() != 3) return false;
    for (const char c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// `shipzips` is left out on purpose of order: AddShipLocation calls this just after inserting its
// row there, and DeleteShipLocation removes that row itself. A table name cannot be a bound
// parameter, so it is joined into the text from this fixed list.
void DeleteRowsOfCode(TariffData& td, const std::string& code) {
    for (const char* table : {"discounts", "faktable", "states"})
        Db(td).execute(std::string("DELETE FROM ") + QuoteIdentifier(table) + " WHERE zip = ?1",
                       {Value(code)});
}

}  // namespace

// The zone decides which set of regions applies: 4 passes for both kinds, 254 only for "ALL", and
// 2 only for a location.
void RequireRegion(const std::string& zone, int region) {
    if (zone == kDefaultProgramKey) {
        for (const int r : kDefaultProgramRegions)
            if (region == r) return;
        throw DataError(kErrBadFormat,
                        "Region " + std::to_string(region) +
                            " is not a region of the default program (1, 4 or 254).");
    }
    if (region >= 1 && region <= kMaxRegions) return;
    throw DataError(kErrBadFormat, "Region " + std::to_string(region) + " of location " + zone +
                                       " is not a region from 1 to " + std::to_string(kMaxRegions) +
                                       ".");
}

void RequireDirection(int direction) {
    if (direction == kInbound || direction == kOutbound) return;
    throw DataError(kErrBadFormat, "Direction " + std::to_string(direction) +
                                       " is neither inbound (1) nor outbound (0).");
}

// Worked cases: an HQN location gets the USA_Canada discount for region 3 inbound and Canada_US
// outbound, while for a US company region 4 is the other way round. Region 5 of an HGL location
// falls through to the hglinter floor with the USADefault discount. The values are returned as the
// settings hold them; AddDiscountRecord puts them into the stored form.
ShipLocDefaults SetShipLocDefaults(TariffData& td, const std::string& code, int region,
                                   std::uint8_t direction) {
    const CachedSettings& s = td.settings;
    const std::string company = CompanyOfPoint(td, code);
    const bool inbound = direction == kInbound;
    // Both cross-border pairs share the canadaus floor; only the discount depends on the direction
    // of the lane.
    const ShipLocDefaults usaToCanada{s.CanadaUSFloor, s.USACanadaDiscount, "canadaus",
                                      "USA_Canada"};
    const ShipLocDefaults canadaToUsa{s.CanadaUSFloor, s.CanadaUSDiscount, "canadaus", "Canada_US"};
    if (company == "HQN") {
        if (region >= 2 && region <= 4) return inbound ? usaToCanada : canadaToUsa;
        // Region 1 and the regions from 5 up of an HQN location end here.
        return {kNoFloor, s.CanadaDefaultDiscount, "", "CanadaDefault"};
    }
    // A US company: its own floor for its own region and the user's regions.
    if (region == 2 || region == 3)
        return {s.JointLineFloor, s.USADefaultDiscount, "jointline", "USADefault"};
    if (region == 4) return inbound ? canadaToUsa : usaToCanada;
    if (company == "HGL") return {s.HglInterFloor, s.USADefaultDiscount, "hglinter", "USADefault"};
    if (company == "HPR") return {s.HprInterFloor, s.USADefaultDiscount, "hprinter", "USADefault"};
    return {kNoFloor, s.USADefaultDiscount, "", "USADefault"};
}

int MaxRegionForZip(TariffData& td, const std::string& code) {
    QueryRecordset r = Db(td).query("SELECT max(region) FROM states WHERE zip = ?1", {Value(code)});
    // max() over no rows still returns one row, holding NULL, so the null test is what catches a
    // code without `states` rows.
    if (r.eof() || r.field(0).isNull()) return 0;
    return static_cast<int>(r.field(0).integer());
}

void AddStateRowsForShipLoc(TariffData& td, const std::string& code) {
    // Checked before the first insert, because the loop below indexes 60 entries without a test.
    // Entries after the sixtieth are not used.
    if (td.StateList.size() < 60)
        throw DataError(kErrBadFormat, "The states file holds " +
                                           std::to_string(td.StateList.size()) +
                                           " states and provinces; 60 are needed.");
    for (std::size_t i = 0; i < 60; ++i) {
        const StateRow& st = td.StateList[i];
        // The starting region comes from pairing the location with the state and its company. The
        // highest one given here sets how many regions get pricing rows.
        const std::uint8_t region = PairRegionCode(td, code, st.abbrev, st.company);
        Db(td).execute("INSERT INTO states (zip, State, region) VALUES (?1, ?2, ?3)",
                       {Value(code), Value(st.abbrev), Value(static_cast<int>(region))});
    }
}

// Both settings are formatted before the insert, so a bad one leaves no row behind. It does not
// look for an existing row: callers check first, as EnsureRegionRows does, or delete first, as
// CreateRegion does.
void AddDiscountRecord(TariffData& td, const std::string& code, int region, std::uint8_t direction) {
    RequireRegion(code, region);
    RequireDirection(direction);
    ShipLocDefaults d = SetShipLocDefaults(td, code, region, direction);
    // The carrier's values in the forms the windows show and the stores write.
    const auto refuse = [](const std::string& key, const char* section, const std::string& value,
                           const char* form) {
        return DataError(kErrBadFormat, "The setting \"" + key + "\" of section \"" + section +
                                            "\" holds '" + value.substr(0, 20) +
                                            "', which is not in the format '" + form + "'.");
    };
    // The formatted text goes into a separate variable so that the error can still quote the
    // setting as it was entered.
    const std::string floor = FormatPct2(d.NewLocFloor);
    if (floor == kBadPct2) throw refuse(d.floorKey, "floors", d.NewLocFloor, "99.99");
    const std::string discount = FormatPct1(d.NewLocDiscount);
    if (discount == kBadPct1) throw refuse(d.discountKey, "discounts", d.NewLocDiscount, "99.9");
    d.NewLocFloor = floor;
    d.NewLocDiscount = discount;
    std::string sql = "INSERT INTO discounts (zip, region, IBOB, Floor";
    for (const char* f : kBreakFields) sql += std::string(", ") + f;
    sql += ") VALUES (?1, ?2, ?3, ?4";
    std::vector<Value> params = {Value(code), Value(region), Value(static_cast<int>(direction)),
                                 Value(d.NewLocFloor)};
    for (int i = 0; i < 11; ++i) {
        // The key takes ?1 to ?3 and the floor ?4, so the breaks run from ?5 for dmc to ?15 for
        // d30m. The parameters must be added in that same order.
        sql += ", ?" + std::to_string(5 + i);
        params.emplace_back(d.NewLocDiscount);
    }
    Db(td).execute(sql + ")", params);
}

// Like AddDiscountRecord, it inserts without looking for an existing row, so the caller must know
// that the key is free.
void AddFakRecord(TariffData& td, const std::string& code, int region, std::uint8_t direction) {
    RequireRegion(code, region);
    RequireDirection(direction);
    Db(td).execute("INSERT INTO faktable (zip, region, IBOB, profil) VALUES (?1, ?2, ?3, ?4)",
                   {Value(code), Value(region), Value(static_cast<int>(direction)),
                    Value(kIdentityFakProfile)});
}

void AddDiscountRowsForShipLoc(TariffData& td, const std::string& code) {
    // Needs the `states` rows to be written already; without them the highest region is 0 and
    // nothing is added. With a highest region of 4 it writes eight rows, and a region in between
    // that no state uses gets its rows too.
    const int n = MaxRegionForZip(td, code);
    for (int r = 1; r <= n; ++r) {
        AddDiscountRecord(td, code, r, kInbound);
        AddDiscountRecord(td, code, r, kOutbound);
    }
}

void AddFakRowsForShipLoc(TariffData& td, const std::string& code) {
    // Takes the same count from `states` as the discount rows do, so both tables cover the same
    // regions.
    const int n = MaxRegionForZip(td, code);
    for (int r = 1; r <= n; ++r) {
        AddFakRecord(td, code, r, kInbound);
        AddFakRecord(td, code, r, kOutbound);
    }
}

void AddPricingRowsForRegion(TariffData& td, const std::string& code, int region) {
    AddDiscountRecord(td, code, region, kInbound);
    AddDiscountRecord(td, code, region, kOutbound);
    AddFakRecord(td, code, region, kInbound);
    AddFakRecord(td, code, region, kOutbound);
}

std::vector<std::string> ListShipLocations(TariffData& td) {
    std::vector<std::string> codes;
    QueryRecordset r = Db(td).query("SELECT zip FROM shipzips ORDER BY zip, rowid");
    for (; !r.eof(); r.moveNext()) codes.push_back(r.field(0).text());
    return codes;
}

long CountShipLocations(TariffData& td) {
    // count(*) returns one row even for an empty table, so the field is read without an eof test.
    return static_cast<long>(Db(td).query("SELECT count(*) FROM shipzips").field(0).integer());
}

std::string NormalizeShipLocCode(const std::string& typed) {
    std::string code = TrimBlanks(typed, Blank::WhiteSpace);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold. As an example, " k1a " becomes "K1A".
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

AddShipLocResult AddShipLocation(TariffData& td, const std::string& typed, std::string& code) {
    // Set before the checks, so the caller gets the normalised code back with a refusal as well.
    code = NormalizeShipLocCode(typed);
    if (code.empty()) return AddShipLocResult::Blank;
    if (code == kDefaultProgramKey) return AddShipLocResult::Reserved;
    if (!IsShipLocCodeForm(code)) return AddShipLocResult::Malformed;
    Transaction t(Db(td));
    try {
        // This insert must come first: a taken code fails on the duplicate key and returns here,
        // before DeleteRowsOfCode could remove the pricing rows of the existing location.
        Db(td).execute("INSERT INTO shipzips (zip) VALUES (?1)", {Value(code)});
    } catch (const DataError& e) {
        if (e.number() == kErrDuplicateKey) return AddShipLocResult::Duplicate;
        throw;
    }
    // Rows of this code without a location (left by an older delete) would be found before the
    // new ones by every lookup; the new location starts from its defaults only.
    DeleteRowsOfCode(td, code);
    // The `states` rows go in before the other two, which read their number of regions from them.
    AddStateRowsForShipLoc(td, code);
    AddDiscountRowsForShipLoc(td, code);
    AddFakRowsForShipLoc(td, code);
    t.commit();
    return AddShipLocResult::Added;
}

void DeleteShipLocation(TariffData& td, const std::string& code) {
    // The test uses the normalised form, so " all " is refused as well, while the statements below
    // match the code exactly as it was passed.
    if (NormalizeShipLocCode(code) == kDefaultProgramKey)
        throw std::invalid_argument("the default program is not a shipping location");
    Transaction t(Db(td));
    Db(td).execute("DELETE FROM shipzips WHERE zip = ?1", {Value(code)});
    DeleteRowsOfCode(td, code);
    t.commit();
}

bool IsShipLocation(TariffData& td, const std::string& code) {
    return Db(td).query("SELECT 1 FROM shipzips WHERE zip = ?1 LIMIT 1", {Value(code)}).recordCount() > 0;
}

// The new region gets pricing rows but no `states` row, so it does not count as the highest until
// a state is painted into it. If the highest is 4, two calls in a row both return 5, and the
// second replaces the rows of the first.
int CreateRegion(TariffData& td, const std::string& code) {
    Transaction t(Db(td));
    // Pricing rows of a code without a location would wait for the next location of that code.
    if (!IsShipLocation(td, code)) return 0;
    const int highest = MaxRegionForZip(td, code);
    // The limit is tested before adding one: a highest region of 12 still gives 13, and 13 gives 0
    // with nothing written.
    if (highest >= kMaxRegions) return 0;
    const int region = highest + 1;
    // Clears whatever the number still holds, because AddPricingRowsForRegion only inserts and
    // would leave duplicates.
    for (const char* table : {"discounts", "faktable"})
        Db(td).execute(std::string("DELETE FROM ") + QuoteIdentifier(table) +
                           " WHERE zip = ?1 AND region = ?2",
                       {Value(code), Value(region)});
    AddPricingRowsForRegion(td, code, region);
    t.commit();
    return region;
}

}  // namespace quotiva
