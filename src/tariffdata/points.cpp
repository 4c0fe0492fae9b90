#include "tariffdata/points.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "tariffdata/keyed_walk.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// What a successful resolution writes into a LanePoint.
struct Resolved {
    std::string cityText;
    std::string state;
    std::string laneKey;
    std::int16_t subscript = 0;
    std::uint8_t country = kCountryNotVerified;
};

std::string cityStateText(const Recordset& rs, const char* stateField) {
    return TrimBlanks(rs.field("City").text()) + ", " + rs.field(stateField).text();
}

// Fills the lane key's subscript; a point without a lane key (no base zone) or without a
// subscript cannot be rated, so it is not verified.
std::optional<Resolved> withSubscript(TariffData& td, Resolved r) {
    r.subscript = ZipSubscript(td, r.laneKey);
    if (r.subscript == 0) return std::nullopt;
    return r;
}

std::optional<Resolved> findUsZip(TariffData& td, const std::string& code) {
    Recordset& rs = *td.recordsets->rsUsCities;
    // The pick list may have left the city tables on "bycity".
    rs.setIndex("byzip");
    rs.seek(Value(code));
    if (rs.noMatch()) return std::nullopt;
    return withSubscript(td, {cityStateText(rs, "State"), rs.field("State").text(),
                              LeftText(code, 3), 0, kCountryUS});
}

std::optional<Resolved> findPostalCode(TariffData& td, PointWindow& window,
                                       const std::string& code) {
    Recordset* found = td.recordsets->rsCanRural.get();
    found->setIndex("byzip");
    found->seek(Value(code));
    if (found->noMatch()) {
        window.showBusyPointer();
        found = td.recordsets->rsCanCities.get();
        found->setIndex("byzip");
        found->seek(Value(LeftText(code, 4)));
        if (found->noMatch()) return std::nullopt;
    }
    return withSubscript(td, {cityStateText(*found, "Province"), found->field("Province").text(),
                              CdnBaseZone(td, code), 0, kCountryCanada});
}

// Walks the rows of one city (from the seek on "bycity") to the first of the given state or
// province; its zip, or nothing when the city's rows end first.
std::optional<std::string> zipOfCityRow(Recordset& rs, const std::string& city,
                                        const char* stateField, const std::string& state) {
    rs.seek(Value(city));
    if (rs.noMatch()) return std::nullopt;
    for (; !rs.eof() && SameKeyNoCase(rs.field("City").text(), city); rs.moveNext())
        if (rs.field(stateField).text() == state) return rs.field("zip").text();
    return std::nullopt;
}

bool isProvinceOfCityList(const std::string& code) {
    static const char* const kProvinces[] = {"PE", "NS", "NB", "QC", "ON", "MB", "SK", "AB", "BC"};
    return std::any_of(std::begin(kProvinces), std::end(kProvinces),
                       [&](const char* p) { return code == p; });
}

void markNotVerified(LanePoint& pt) {
    pt.CityText.clear();
    pt.Country = kCountryNotVerified;
}

// The bytes of a name before its first letter beyond ASCII.
std::string asciiBeginning(const std::string& name) {
    std::size_t n = 0;
    while (n < name.size() && static_cast<unsigned char>(name[n]) < 0x80) ++n;
    return name.substr(0, n);
}

// The distinct "City, ST" items of one city table whose city is the name without regard to
// letter case, sorted by city and then state or province, the order in which the pick list shows
// them. The search stays on the table's city index, whose comparison (NOCASE) folds only ASCII
// letters: a name all in ASCII is sought as it is, and the database finds it in any case. A name
// with a letter beyond ASCII ("CAP-PELÉ") is sought by its ASCII beginning followed by any such
// letter, a range of the index that holds few names, and each row found is compared with the name
// as Unicode's letter case has it ("Cap-Pelé" is the same name). (A stored letter beyond ASCII
// whose capitals are ASCII letters, as "ß" is "SS", is not sought: no city of the tables has one.)
void addCityItems(Database& db, const char* table, const char* stateField,
                  const std::string& city, std::vector<std::string>& items) {
    const std::string select = std::string("SELECT DISTINCT City, ") + stateField + " FROM " +
                               QuoteIdentifier(table) + " WHERE ";
    const bool ascii = IsAsciiText(city);
    const std::string start = asciiBeginning(city);
    // A UTF-8 character beyond ASCII begins with a byte from 0xC2 to 0xF4.
    QueryRecordset r = ascii ? db.query(select + "City = ?1 ORDER BY 1, 2", {Value(city)})
                             : db.query(select + "City >= ?1 AND City < ?2 ORDER BY 1, 2",
                                        {Value(start + "\x80"), Value(start + "\xF8")});
    for (; !r.eof(); r.moveNext())
        if (ascii || SameTextIgnoringCase(r.field(0).text(), city))
            items.push_back(TrimBlanks(r.field(0).text()) + ", " + r.field(1).text());
}

}  // namespace

bool LookupPoint(TariffData& td, QuoteState& q, PointWindow& window, const std::string& code,
                 bool isDest) {
    LanePoint& pt = q.point(isDest);
    // An empty code is no point at all, whatever rows with empty keys the tables may hold.
    std::optional<Resolved> r;
    if (!code.empty())
        r = IsNumeric(code) ? findUsZip(td, code) : findPostalCode(td, window, code);
    if (!r) {
        markNotVerified(pt);
        return false;
    }
    pt.CityText = r->cityText;
    pt.State = r->state;
    pt.Zip3 = r->laneKey;
    pt.Subscript = r->subscript;
    pt.Country = r->country;
    return true;
}

std::string CdnBaseZone(TariffData& td, const std::string& code) {
    const std::string key = LeftText(code, 3);
    if (key.empty()) return {};
    Recordset& rs = *td.recordsets->rsCan3;
    rs.seek(Value(key));
    return rs.noMatch() ? std::string() : rs.field("basezone").text();
}

std::int16_t ZipSubscript(TariffData& td, const std::string& key) {
    if (key.empty()) return 0;
    Recordset& rs = *td.recordsets->rsZiplist;
    rs.seek(Value(key));
    if (rs.noMatch()) return 0;
    const std::int64_t s = CheckedWholeField(rs, "subscript", 0, kLanePointCount);
    return s >= 1 ? static_cast<std::int16_t>(s) : 0;
}

bool FindCitiesByName(TariffData& td, QuoteState& q, PointWindow& window, const std::string& city,
                      bool isDest) {
    q.CityPickPending = true;
    std::vector<std::string> items;
    try {
        addCityItems(*td.dbTariff, "us_cities", "State", city, items);
        addCityItems(*td.dbTariff, "can_cities", "Province", city, items);
        addCityItems(*td.dbTariff, "can_rural", "Province", city, items);
    } catch (...) {
        // A failed search must not leave the window waiting for a pick that never comes.
        q.CityPickPending = false;
        throw;
    }
    items.erase(std::unique(items.begin(), items.end()), items.end());

    window.clearCityList();
    for (const auto& item : items) window.addCityItem(item);

    if (items.empty()) {
        q.CityPickPending = false;
        return false;
    }
    q.CityPickForDest = isDest ? 1 : 0;
    if (items.size() > 1) {
        window.showCityList(kChooseCityCaption);
        return true;
    }
    const bool resolved = SetPointFromCityList(td, q, window, items.front());
    q.CityPickPending = false;
    return resolved;
}

bool SetPointFromCityList(TariffData& td, QuoteState& q, PointWindow& window,
                          const std::string& item) {
    const bool isDest = q.CityPickForDest != 0;
    LanePoint& pt = q.point(isDest);
    const std::string city = item.substr(0, item.find(','));
    const std::string code = RightText(TrimBlanks(item), 2);

    // Every city recordset is left on "bycity"; whoever seeks them by code selects "byzip".
    for (Recordset* rs : {td.recordsets->rsUsCities.get(), td.recordsets->rsCanCities.get(),
                          td.recordsets->rsCanRural.get()})
        rs->setIndex("bycity");

    std::optional<std::string> zip;
    Resolved r;
    if (isProvinceOfCityList(code)) {
        zip = zipOfCityRow(*td.recordsets->rsCanCities, city, "Province", code);
        if (!zip) zip = zipOfCityRow(*td.recordsets->rsCanRural, city, "Province", code);
        if (zip) r.laneKey = CdnBaseZone(td, LeftText(*zip, 3));
        r.country = kCountryCanada;
    } else {
        zip = zipOfCityRow(*td.recordsets->rsUsCities, city, "State", code);
        if (zip) r.laneKey = LeftText(*zip, 3);
        r.country = kCountryUS;
    }
    const std::optional<Resolved> done = zip ? withSubscript(td, r) : std::nullopt;
    if (!done) {
        markNotVerified(pt);
        return false;
    }
    pt.Zip = *zip;
    pt.Zip3 = done->laneKey;
    pt.Country = done->country;
    pt.State = RightText(item, 2);
    pt.Subscript = done->subscript;
    pt.CityText = item;

    window.setPointBox(isDest, item);
    window.setPointCaption(isDest, item);
    return true;
}

bool IsShipLocZip(TariffData& td, const QuoteState& q, std::string& key, bool isDest) {
    const bool beginsWithDigit = !key.empty() && key[0] >= '0' && key[0] <= '9';
    if (!beginsWithDigit) key = LeftText(q.point(isDest).Zip, 3);
    if (key.empty()) return false;
    Recordset& rs = *td.recordsets->rsShipzips;
    rs.seek(Value(key));
    return !rs.noMatch();
}

bool IsCanadianShipLocZone(TariffData& td, const std::string& zone) {
    Recordset& rs = *td.recordsets->rsShipzips;
    if (rs.recordCount() == 0) return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const std::string zip = rs.field("zip").text();
        if (IsNumeric(zip)) continue;
        const std::string base = CdnBaseZone(td, zip);
        // A location whose base zone is unknown lies in no zone.
        if (!base.empty() && base == zone) return true;
    }
    return false;
}

bool IsCanadaToCanada(const QuoteState& q) {
    return q.Orig.Country + q.Dest.Country == 2;
}

}  // namespace quotiva
