#include "tariffdata/fak_rows.h"

#include <cctype>

#include "tariffdata/table_access.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Leaves the recordset past its last row, so that nobody reads another zone's profile as if it
// were the one sought.
void ParkAtEnd(Recordset& rs) {
    rs.moveLast();
    if (!rs.eof()) rs.moveNext();
}

bool SameKeyText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool FindFakRecord(TariffData& td, const std::string& zone, std::uint8_t direction,
                   std::uint8_t region) {
    Recordset& rs = *td.recordsets->rsFaktable;
    rs.seek(Value(zone));
    if (rs.noMatch()) {
        ParkAtEnd(rs);
        return false;
    }
    // Only the zone's own rows are searched: stepping on into the next zone would put that
    // zone's profile in force. The seek ignores letter case, so the walk does too.
    for (; !rs.eof(); rs.moveNext()) {
        if (!SameKeyText(rs.field("zip").text(), zone)) break;
        if (rs.field("IBOB").integer() == direction && rs.field("region").integer() == region)
            return true;
    }
    ParkAtEnd(rs);
    return false;
}

std::optional<std::string> StoredFakProfile(TariffData& td) {
    const Value v = td.recordsets->rsFaktable->field("profil");
    if (v.isNull()) return std::nullopt;
    return v.text();
}

}  // namespace quotiva
