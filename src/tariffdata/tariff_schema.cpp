#include "tariffdata/tariff_schema.h"

#include <stdexcept>

#include "tariffdata/table_database.h"

namespace quotiva {

const char* const kCanadaRateSheetTable = "canada rate sheet";
const char* const kPonyoutTable = "ponyout";

namespace {

constexpr FieldType T = FieldType::Text;
constexpr FieldType W = FieldType::Whole;
constexpr FieldType N = FieldType::Number;
constexpr FieldType Y = FieldType::YesNo;

// The eleven weight-break columns, as rate fields of the work tables.
std::vector<FieldDef> withRates(std::vector<FieldDef> head) {
    for (const char* f : {"minchg", "L5C", "r5c", "r1m", "r2m", "r5m", "r10m", "r15m", "r20m",
                          "r25m", "r30m"})
        head.push_back({f, N});
    return head;
}

std::vector<TableDef> buildTables() {
    return {
        {"accessorials",
         {{"Name", T}, {"apply", Y}, {"temp on", Y}, {"Minimum", N}, {"maximum", N}, {"per cwt", N}},
         {{"byname", {"Name"}, true}}},
        {"shipzips", {{"zip", T}}, {{"byzip", {"zip"}, true}}},
        {"states",
         {{"zip", T}, {"State", T}, {"region", W}},
         {{"bystateandzip", {"State", "zip"}}}},
        {"discounts",
         {{"zip", T}, {"region", W}, {"IBOB", W}, {"Floor", T}, {"dmc", T}, {"dL5C", T},
          {"d5c", T}, {"d1m", T}, {"d2m", T}, {"d5m", T}, {"d10m", T}, {"d15m", T}, {"d20m", T},
          {"d25m", T}, {"d30m", T}},
         {{"byzipandregion", {"zip", "region"}}}},
        {"tariff", {{"Title", T}, {"Item", T}}, {{"bytitle", {"Title"}}}},
        {"basezone00",
         {{"zip", T}, {"City", T}, {"State", T}},
         {{"bypostcode", {"zip"}}, {"bycityname", {"City"}}}},
        {"can3", {{"postcode", T}, {"basezone", T}}, {{"can3post", {"postcode"}}}},
        {"faktable",
         {{"zip", T}, {"region", W}, {"IBOB", W}, {"profil", T}},
         {{"fakzip", {"zip"}}}},
        {"Fullzip", {{"zip", T}, {"SIC", T}}, {{"byzip", {"zip"}}}},
        {"us_cities",
         {{"zip", T}, {"City", T}, {"State", T}},
         {{"byzip", {"zip"}}, {"bycity", {"City"}}}},
        {"can_cities",
         {{"zip", T}, {"City", T}, {"Province", T}},
         {{"byzip", {"zip"}}, {"bycity", {"City"}}}},
        {"can_rural",
         {{"zip", T}, {"City", T}, {"Province", T}},
         {{"byzip", {"zip"}}, {"bycity", {"City"}}}},
        {"ziplist", {{"zip", T}, {"subscript", W}}, {{"byzip", {"zip"}}}},
        {"svcctrs",
         {{"SIC", T}, {"subscript", W}, {"Name", T}, {"Address", T}, {"citystatezip", T},
          {"Phone", T}, {"FAX", T}, {"tollfree", T}},
         {{"bysic", {"SIC"}}}},
        {"ziparbs", {{"zip", T}, {"bump", N}}, {{"byzip", {"zip"}}}},
        {"PR Delvy zones", {{"zip", T}, {"zone", W}}, {{"byzip", {"zip"}}}},
        {"PR charges",
         {{"zone", W}, {"CFT", N}, {"Town", T}, {"L3M", N}, {"L6M", N}, {"O6M", N}, {"Min", N}},
         {{"byzone", {"zone"}}}},
        {"AK Zones", {{"zip", T}, {"zone", W}}, {{"byzip", {"zip"}}}},
        // Key "z" & zone & "c" & class, e.g. "z3c100"; the six rates in cents from position 3.
        {"AK Rates",
         {{"zone", T}, {"AKZone", W}, {"Class", T}, {"minchg", W}, {"r1m", W}, {"r2m", W},
          {"r5m", W}, {"r10m", W}, {"r32m", W}},
         {{"byzone", {"zone"}}}},
        {"AK Air Rates",
         {{"zone", W}, {"minchg", N}, {"CL50-925", N}, {"CL100", N}, {"Cl110-150", N}},
         {{"byzone", {"zone"}}}},
        {"HI Zones", {{"zip", T}, {"zone", W}}, {{"byzip", {"zip"}}}},
        // Dollars per cubic foot by cube bracket from position 2.
        {"HI Rates",
         {{"zone", W}, {"Island", T}, {"C100", N}, {"C200", N}, {"C300", N}, {"C400", N},
          {"C401", N}, {"minchg", N}},
         {{"byzone", {"zone"}}}},
        {"BL parties",
         {{"Party ID", W}, {"Name", T}, {"Address", T}, {"City", T}, {"zip", T}, {"State", T},
          {"role", W}},
         {{"bypartyid", {"Party ID"}, true}}},
        {"Commodity",
         {{"commodity ID", W}, {"Description", T}, {"Weight", T}, {"nmfc", T}, {"Class", T},
          {"HAZMAT", W}},
         {{"byid", {"commodity ID"}, true}}},
        {"Bills",
         {{"BL ID", W}, {"BL number", T}, {"Date", T}, {"PRO Number", T}, {"PONbr", T},
          {"Shipper ID", W}, {"Consignee ID", W}, {"Bill To ID", W}},
         {{"byblid", {"BL ID"}, true}}},
        {"BL Notes", {{"BL ID", W}, {"Instructions", T}}, {{"byblid", {"BL ID"}}}},
        {"BLdetail",
         {{"BL ID", W}, {"commodity ID", W}, {"Quantity", N}, {"Weight", N}},
         {{"BL number", {"BL ID"}}}},
        {"HCDRS235", {{"zip", T}}, {{"byzip", {"zip"}}}},
        {kCanadaRateSheetTable,
         withRates({{"origin city", T}, {"dest city", T}, {"orig", T}, {"DEST", T}}),
         {}},
        {kPonyoutTable, withRates({{"ORIGIN", T}, {"DEST", T}, {"Class", T}}), {}},
    };
}

const char* columnType(FieldType t) {
    switch (t) {
        case FieldType::Text: return "TEXT COLLATE NOCASE";
        case FieldType::Number: return "REAL";
        default: return "INTEGER";
    }
}

}  // namespace

const std::vector<TableDef>& TariffTables() {
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef& TariffTable(const std::string& name) {
    for (const auto& t : TariffTables())
        if (t.name == name) return t;
    throw std::out_of_range("no table " + name);
}

const std::vector<OpenedTable>& OpeningOrder() {
    static const std::vector<OpenedTable> order = {
        {"accessorials", "rsAccessorialsView", "byname"},
        {"shipzips", "rsShipzips", "byzip"},
        {"states", "rsStates", "bystateandzip"},
        {"discounts", "rsDiscounts", "byzipandregion"},
        {"tariff", "rsTariff", "bytitle"},
        {"basezone00", "rsBasezone00", ""},
        {"can3", "rsCan3", "can3post"},
        {"faktable", "rsFaktable", "fakzip"},
        {"Fullzip", "rsFullzip", "byzip"},
        {"us_cities", "rsUsCities", "byzip"},
        {"can_cities", "rsCanCities", "byzip"},
        {"can_rural", "rsCanRural", "byzip"},
        {"ziplist", "rsZiplist", "byzip"},
        {"svcctrs", "rsSvcctrs", "bysic"},
        {"ziparbs", "rsZiparbs", "byzip"},
        {"accessorials", "rsAccessorials", "byname"},
        {"PR Delvy zones", "rsPRDelvyZones", "byzip"},
        {"PR charges", "rsPRCharges", "byzone"},
        {"AK Zones", "rsAKZones", "byzip"},
        {"AK Rates", "rsAKRates", "byzone"},
        {"AK Air Rates", "rsAKAirRates", "byzone"},
        {"HI Zones", "rsHIZones", "byzip"},
        {"HI Rates", "rsHIRates", "byzone"},
        {"BL parties", "rsBLParties", "bypartyid"},
        {"Commodity", "rsCommodity", "byid"},
        {"Bills", "rsBills", "byblid"},
        {"BL Notes", "rsBLNotes", "byblid"},
        {"BLdetail", "rsBLdetail", "BL number"},
        {"HCDRS235", "rsHCDRS235", "byzip"},
    };
    return order;
}

void CreateTariffSchema(Database& db) {
    db.execute("BEGIN");
    for (const auto& t : TariffTables()) {
        std::string cols;
        for (const auto& f : t.fields)
            cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(f.name) + " " + columnType(f.type);
        db.execute("CREATE TABLE " + QuoteIdentifier(t.name) + " (" + cols + ")");
        for (const auto& ix : t.indexes) {
            std::string keys;
            for (const auto& f : ix.fields) keys += (keys.empty() ? "" : ", ") + QuoteIdentifier(f);
            db.execute(std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                       QuoteIdentifier(t.name + "|" + ix.name) + " ON " + QuoteIdentifier(t.name) + " (" + keys + ")");
        }
    }
    db.execute("COMMIT");
}

}  // namespace quotiva
