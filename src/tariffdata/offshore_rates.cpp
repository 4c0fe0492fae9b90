/*
 * Reads one row of an offshore rate table by zone, or by zone and class, and returns its checked
 * values as a plain struct or array. Each reader seeks first and returns nothing when the row is
 * absent, so a missing rate stays distinct from a rate of zero. Where a table has brackets, the
 * weight or cube picks the field position to read.
 */
#include "tariffdata/offshore_rates.h"

#include "tariffdata/plausible_numbers.h"
#include "tariffdata/table_access.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Seeks a table on its key; false (and nothing read) when no row has it.
bool SeekRow(Recordset& rs, const Value& key) {
    rs.seek(key);
    // Callers read fields only after a true result, since a failed seek gives them no row to read.
    return !rs.noMatch();
}

}  // namespace

std::optional<std::array<double, 6>> AlaskaBeyondRates(TariffData& td, int zone,
                                                       const std::string& classText) {
    Recordset& rs = *td.recordsets->rsAKRates;
    // Zone 3 and class text "70" give the key "z3c70".
    if (!SeekRow(rs, "z" + std::to_string(zone) + "c" + classText)) return std::nullopt;
    std::array<double, 6> cents{};
    // Field positions 3 to 8: the minimum charge at 3, then the five weight brackets.
    for (std::size_t k = 0; k < cents.size(); ++k)
        cents[k] = CheckedField(rs, 3 + static_cast<int>(k), kGridCents);
    return cents;
}

std::optional<AlaskaAirRates> AlaskaAirRatesOfZone(TariffData& td, int zone) {
    Recordset& rs = *td.recordsets->rsAKAirRates;
    if (!SeekRow(rs, zone)) return std::nullopt;
    AlaskaAirRates r;
    r.minCharge = CheckedField(rs, "minchg", kMoney);
    r.below100 = CheckedField(rs, "CL50-925", kMoney);
    r.at100 = CheckedField(rs, "CL100", kMoney);
    r.below175 = CheckedField(rs, "Cl110-150", kMoney);
    return r;
}

std::optional<PuertoRicoZoneRates> PuertoRicoZoneRatesFor(TariffData& td, int zone,
                                                          std::int32_t weight) {
    Recordset& rs = *td.recordsets->rsPRCharges;
    if (!SeekRow(rs, zone)) return std::nullopt;
    // The bounds belong to the higher bracket: 2999 lb reads position 3, 3000 reads 4 and 6000
    // reads 5.
    const int pos = weight < 3000 ? 3 : weight < 6000 ? 4 : 5;
    PuertoRicoZoneRates r;
    r.perCft = CheckedField(rs, "CFT", kMoney);
    r.perCwt = CheckedField(rs, pos, kMoney);
    r.minimum = CheckedField(rs, "Min", kMoney);
    return r;
}

std::optional<HawaiiZoneRates> HawaiiZoneRatesFor(TariffData& td, int zone, double cube) {
    Recordset& rs = *td.recordsets->rsHIRates;
    if (!SeekRow(rs, zone)) return std::nullopt;
    // The cube may be fractional: 100.5 still reads position 2, 101 reads 3, and 401 or more reads
    // 6.
    const int pos = cube < 101 ? 2 : cube < 201 ? 3 : cube < 301 ? 4 : cube < 401 ? 5 : 6;
    HawaiiZoneRates r;
    r.perCft = CheckedField(rs, pos, kMoney);
    r.minimum = CheckedField(rs, "minchg", kMoney);
    return r;
}

}  // namespace quotiva
