#include "windows/rate_sheet.h"

#include "common/numeric.h"
#include "rating/discount_levels.h"
#include "rating/freight_classes.h"
#include "rating/printed_quote.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "tariffdata/text_pieces.h"
#include "windows/rate_table_window.h"

namespace quotiva {

namespace {

constexpr const char* kWorkTable = "canada rate sheet";
constexpr std::uint32_t kTitleRgb = 0x0000FF;
constexpr std::uint32_t kTextRgb = 0x000000;

// Tab columns of the rates, minimum charge first: seven columns, or all eleven with truckload.
constexpr std::array<int, 7> kRateTabs{26, 37, 47, 59, 70, 81, 93};
constexpr std::array<int, 11> kTruckloadRateTabs{26, 37, 47, 58, 68, 79, 92, 102, 113, 123, 133};

// The column heads, minimum charge first. Each stands over its column of rates, right-aligned
// with them: placed at head columns of their own, a few columns left of their rates, they drift
// away from them across the sheet, and on the truckload sheet by a whole column.
constexpr const char* kHeads[] = {"M/C",   "L5C",   "500",   "1000",  "2000", "5000",
                                  "10000", "15000", "20000", "25000", "30000"};
// Rates are printed ten characters wide.
constexpr int kRateWidth = 10;

bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// The field of the first row, on index `index`, of a city in a province; none when the table
// has no such row. The index orders rows of one name in the order they were added.
std::optional<std::string> fieldOfCity(Recordset& rs, const char* index, const char* cityField,
                                       const char* provinceField, const std::string& city,
                                       const std::string& province, const char* field) {
    rs.setIndex(index);
    rs.seek(Value(city));
    if (rs.noMatch()) return std::nullopt;
    for (; !rs.eof() && sameText(TrimBlanks(rs.field(cityField).text()), TrimBlanks(city));
         rs.moveNext())
        if (rs.field(provinceField).text() == province) return rs.field(field).text();
    return std::nullopt;
}

DataError missingCity(const std::string& item) {
    return DataError(kErrNoCurrentRecord,
                     "The point tables hold no city '" + TrimBlanks(item) + "'.");
}

// One end of the sheet's lane from its item: Canadian, its base zone as lane key, or the
// shipping location that lies in that zone. Returns the base zone.
std::string setEnd(TariffData& td, LanePoint& pt, const std::string& item, bool ruralToo) {
    const std::string city = ItemCity(item);
    const std::string province = ItemProvince(item);
    std::optional<std::string> zip =
        fieldOfCity(*td.rsCanCities, "bycity", "City", "Province", city, province, "zip");
    if (!zip && ruralToo)
        zip = fieldOfCity(*td.rsCanRural, "bycity", "City", "Province", city, province, "zip");
    // Whoever seeks the city tables by code selects their ZIP index first; leave them on it.
    td.rsCanCities->setIndex("byzip");
    td.rsCanRural->setIndex("byzip");
    if (!zip) throw missingCity(item);
    const std::string zone = CdnBaseZone(td, *zip);
    if (zone.empty()) throw missingCity(item);
    pt.Country = kCountryCanada;
    pt.State = province;
    pt.CityText = TrimBlanks(item);
    pt.IsShipLoc = IsCanadianShipLocZone(td, zone);
    // IsCanadianShipLocZone leaves shipzips on the location it found.
    pt.Zip3 = pt.IsShipLoc ? td.rsShipzips->field("zip").text() : zone;
    pt.Zip = pt.Zip3 + "1A1";
    pt.Subscript = ZipSubscript(td, zone);
    if (pt.Subscript == 0)
        throw DataError(kErrNoCurrentRecord,
                        "The base zone " + zone + " of '" + TrimBlanks(item) + "' has no lane.");
    return zone;
}

}  // namespace

std::string ItemCity(const std::string& item) {
    return item.substr(0, item.find(','));
}

std::string ItemProvince(const std::string& item) {
    return RightText(TrimBlanks(item), 2);
}

std::string CanTrim(const std::string& text) {
    if (CharCount(text) < 19) return text;
    const std::size_t comma = text.find(',');
    // Position 17 or earlier, counted from 1 in characters.
    if (comma != std::string::npos && CharCount(text.substr(0, comma)) + 1 <= 17)
        return text.substr(0, comma);
    return LeftChars(text, 17);
}

std::string DensityBoxText(const std::string& shown, bool complete) {
    const std::size_t point = shown.find('.');
    std::string whole, decimals;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] < '0' || shown[i] > '9') continue;
        (point == std::string::npos || i < point ? whole : decimals) += shown[i];
    }
    if (whole.empty() && decimals.empty()) return "";
    if (complete) {
        if (whole.empty()) whole = "0";
        if (decimals.empty()) decimals = "0";
    }
    if (whole.size() < 2) whole.insert(0, 2 - whole.size(), ' ');
    return whole + "." + (decimals.empty() ? std::string(" ") : decimals.substr(0, 1));
}

bool IsSheetDensity(const std::string& shown) {
    return Val(shown) > 0;
}

std::string FormatAmountRight(std::int16_t width, const std::string& amount) {
    std::string t = TrimBlanks(amount);
    const std::size_t point = t.find('.');
    if (point == std::string::npos)
        t += ".00";
    else if (t.size() >= 2 && point == t.size() - 2)
        t += "0";
    if (width >= static_cast<std::int16_t>(t.size()))
        return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
    return t;
}

std::vector<std::string> BaseCityItems(TariffData& td) {
    std::vector<std::string> items;
    Recordset& rs = *td.rsBasezone00;
    if (rs.recordCount() == 0) return items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        items.push_back(TrimBlanks(rs.field("City").text()) + ", " + rs.field("State").text());
    return items;
}

void MakeCanadaRateSheet(TariffData& td, QuoteState& q, const std::string& originItem,
                         const std::vector<std::string>& destItems, const std::string& density) {
    // An empty box reads as 0, which would rate every lane at the lightest freight's class.
    if (!IsSheetDensity(density))
        throw DataError(kErrBadFormat, "The density '" + TrimBlanks(density) +
                                           "' is not a density in pounds per cubic foot above 0.");
    Database& db = *td.dbTariff;
    OpenWorkTable(td, kWorkTable);
    Transaction t(db);
    // Rows an interrupted sheet left are never printed with this one.
    db.execute("DELETE FROM " + QuoteIdentifier(kWorkTable));
    PreparedStatement insert(
        db, "INSERT INTO " + QuoteIdentifier(kWorkTable) +
                " (\"origin city\", \"dest city\", orig, DEST, minchg, L5C, r5c, r1m, r2m, r5m, "
                "r10m, r15m, r20m, r25m, r30m) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                "?11, ?12, ?13, ?14, ?15)");

    const std::string origZone = setEnd(td, q.Orig, originItem, false);
    insert.bind(1, originItem);
    insert.bind(3, origZone);
    for (const std::string& item : destItems) {
        const std::string destZone = setEnd(td, q.Dest, item, true);
        q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
        insert.bind(2, item);
        insert.bind(4, destZone);
        if (q.GridCode == kNoServiceGridCode) {
            for (int c = 0; c < kBreakCount; ++c) insert.bind(5 + c, Value());
            insert.run();
            continue;
        }
        ReadGridLine(td, q, q.GridCode);
        // The lane flags first, so the minimum discounts are this lane's, not the last quote's.
        SetLaneFlags(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        const float classPct = ToSingle(Val(DensityToClass(density, q.GridCode)));
        for (int c = 0; c < kBreakCount; ++c)
            insert.bind(5 + c, Val(RateTableCell(q, static_cast<std::int16_t>(c), classPct, 1, 1, 1)));
        insert.run();
    }
    t.commit();
    td.rsBasezone00->setIndex("bypostcode");
}

std::vector<RateSheetRow> ReadRateSheetRows(TariffData& td) {
    std::vector<RateSheetRow> rows;
    QueryRecordset r = td.dbTariff->query(
        "SELECT \"origin city\", \"dest city\", orig, DEST, minchg, L5C, r5c, r1m, r2m, r5m, "
        "r10m, r15m, r20m, r25m, r30m FROM " + QuoteIdentifier(kWorkTable) + " ORDER BY rowid");
    for (; !r.eof(); r.moveNext()) {
        RateSheetRow row{r.field(0).text(), r.field(1).text(), r.field(2).text(),
                         r.field(3).text(), std::nullopt};
        if (!r.field(4).isNull()) {
            std::array<float, kBreakCount> v{};
            for (int c = 0; c < kBreakCount; ++c)
                v[static_cast<std::size_t>(c)] = ToSingle(r.field(4 + c).number());
            row.rates = v;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void EmptyRateSheetTable(TariffData& td) {
    td.dbTariff->execute("DELETE FROM " + QuoteIdentifier(kWorkTable));
}

std::vector<std::string> ListCdnCitiesInZone(TariffData& td, const std::string& item) {
    const std::optional<std::string> zip = fieldOfCity(
        *td.rsBasezone00, "bycityname", "City", "State", ItemCity(item), ItemProvince(item), "zip");
    if (!zip) throw missingCity(item);
    const std::string zone = CdnBaseZone(td, *zip);
    std::vector<std::string> items;
    for (const char* table : {"can_cities", "can_rural"}) {
        QueryRecordset r = td.dbTariff->query(
            std::string("SELECT DISTINCT City, Province FROM ") + QuoteIdentifier(table) +
            " WHERE substr(zip, 1, 3) IN (SELECT postcode FROM can3 "
            "WHERE substr(basezone, 1, 3) = ?1) ORDER BY 1, 2",
            {Value(zone)});
        for (; !r.eof(); r.moveNext())
            items.push_back(TrimBlanks(r.field(0).text()) + ", " + r.field(1).text());
    }
    return items;
}

namespace {

int RateTab(std::uint8_t truckload, int column) {
    const auto c = static_cast<std::size_t>(column);
    return truckload ? kTruckloadRateTabs[c] : kRateTabs[c];
}

int RateColumns(std::uint8_t truckload) {
    return truckload ? static_cast<int>(kTruckloadRateTabs.size())
                     : static_cast<int>(kRateTabs.size());
}

}  // namespace

void PrintColumnHeads(TabOutput& out, std::uint8_t truckload) {
    out.Print("Destination Cities");
    for (int c = 0; c < RateColumns(truckload); ++c)
        out.PrintAt(RateTab(truckload, c), PadLeft(kRateWidth, kHeads[c]));
}

void PrintRateRow(TabOutput& out, const RateSheetRow& row, std::uint8_t truckload) {
    out.Print(CanTrim(row.destCity));
    if (!row.rates) {
        out.PrintAt(kRateTabs[0], kNoServiceText);
        return;
    }
    for (int c = 0; c < RateColumns(truckload); ++c)
        out.PrintAt(
            RateTab(truckload, c),
            FormatAmountRight(kRateWidth, ShortestText((*row.rates)[static_cast<std::size_t>(c)])));
}

void PrintRateSheetPages(TabOutput& out, const std::vector<RateSheetRow>& rows,
                         std::uint8_t truckload, const std::string& effectiveDate,
                         const std::string& picturePath) {
    const std::size_t pages = (rows.size() + kRateSheetRowsPerPage - 1) / kRateSheetRowsPerPage;
    const double size = truckload ? 9 : 12;
    // The last rate of a row ends the sheet's widest line: the columns narrow, if need be, so
    // that the sheet keeps its sizes and still fits across the page.
    out.SetFont("Arial", size, false, false);
    out.FitColumns(RateTab(truckload, RateColumns(truckload) - 1) - 1 + kRateWidth);
    for (std::size_t page = 0; page < pages; ++page) {
        if (page > 0) out.NewPage();
        out.SetFont("Arial", 8, false, false);
        for (int i = 0; i < 3; ++i) out.EndLine();
        out.PaintPicture(picturePath);
        for (int i = 0; i < 5; ++i) out.EndLine();
        out.SetFont("Arial", 18, true, false);
        out.SetColor(kTitleRgb);
        out.PrintAt(23, "Domestic Rate Tariff");
        out.EndLine();
        out.SetFont("Arial", size, true, false);
        out.SetColor(kTextRgb);
        out.EndLine();
        out.EndLine();
        const std::size_t first = page * kRateSheetRowsPerPage;
        out.Print("FROM:");
        out.PrintAt(10, rows[first].originCity);
        out.EndLine();
        out.EndLine();
        PrintColumnHeads(out, truckload);
        out.EndLine();
        out.SetFont("Arial", size, false, false);
        for (std::size_t i = first; i < rows.size() && i < first + kRateSheetRowsPerPage; ++i) {
            PrintRateRow(out, rows[i], truckload);
            out.EndLine();
        }
        out.SetFont("Arial", 8, false, false);
        out.EndLine();
        out.EndLine();
        const auto line = [&out](int tab, const char* text) {
            out.PrintAt(tab, text);
            out.EndLine();
        };
        line(52, "Rates are expressed in Canadian dollars per CWT");
        out.EndLine();
        line(20, "Rates calculated using HALVARD's HLVD599 Tariff and are estimates only based on "
                 "the information provided by the user.");
        out.EndLine();
        line(20, "Actual shipping charges may vary based on the specific terms and conditions of "
                 "service contained in your pricing agreement");
        line(24, "with HALVARD.  These rates do not include provisions for accessorial charges, "
                 "which may apply to your shipment.");
        out.EndLine();
        line(24, "Accessorial charges are outlined in HALVARD's HLVD 199 Tariff.  Please ask your "
                 "HALVARD Account Executive");
        line(52, "for specific information on service and rates.");
        out.EndLine();
        out.Print("Rates effective " + effectiveDate);
        out.PrintAt(140, std::to_string(page + 1));
        out.EndLine();
    }
}

}  // namespace quotiva
