#include "billoflading/party_zip.h"

#include "billoflading/bill_store.h"
#include "common/numeric.h"

namespace quotiva {

namespace {

std::optional<std::string> seekState(Recordset& rs, const std::string& key, const char* field) {
    rs.setIndex("byzip");
    rs.seek(Value(key));
    if (rs.noMatch()) return std::nullopt;
    return rs.field(field).text();
}

}  // namespace

std::optional<std::string> PartyZipState(TariffData& td, const std::string& text) {
    const std::string code = TrimBlanks(text);
    if (code.empty()) return std::nullopt;
    if (IsNumeric(code)) return seekState(*td.rsUsCities, code, "State");
    if (auto s = seekState(*td.rsCanRural, code, "Province")) return s;
    return seekState(*td.rsCanCities, code.substr(0, 4), "Province");
}

}  // namespace quotiva
