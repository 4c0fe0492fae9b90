/*
 * Turns the text of a ZIP box into a state or province by reducing it to a lookup code and seeking
 * that code in the city tables. PartyZipState runs PartyLookupCode first, then lets IsNumeric
 * choose between the U.S. table and the two Canadian ones.
 */
#include "billoflading/party_zip.h"

#include <algorithm>
#include <cctype>

#include "billoflading/bill_store.h"
#include "common/numeric.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

bool digitsOnly(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::optional<std::string> seekState(Recordset& rs, const std::string& key, const char* field) {
    rs.setIndex("byzip");
    rs.seek(Value(key));
    if (rs.noMatch()) return std::nullopt;
    return rs.field(field).text();
}

}  // namespace

std::string PartyLookupCode(const std::string& text) {
    std::string code = TrimBlanks(text);
    if (code.size() == 9 && digitsOnly(code)) return code.substr(0, 5);
    if (code.size() == 10 && code[5] == '-' && digitsOnly(code.substr(0, 5)) &&
        digitsOnly(code.substr(6)))
        return code.substr(0, 5);
    // Blanks inside the text go only when it starts with a letter; "12 345" keeps its blank, fails
    // IsNumeric and is sought in the Canadian tables.
    if (!code.empty() && std::isalpha(static_cast<unsigned char>(code[0])) != 0)
        code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
    return code;
}

std::optional<std::string> PartyZipState(TariffData& td, const std::string& text) {
    const std::string code = PartyLookupCode(text);
    if (code.empty()) return std::nullopt;
    if (IsNumeric(code)) return seekState(*td.recordsets->rsUsCities, code, "State");
    // The test is whether a row was found, so a row with an empty province also ends the search.
    if (auto s = seekState(*td.recordsets->rsCanRural, code, "Province")) return s;
    return seekState(*td.recordsets->rsCanCities, code.substr(0, 4), "Province");
}

}  // namespace quotiva
