#include "tariffdata/service_centers.h"

#include <algorithm>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "tariffdata/binary_file.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

bool seekFound(Recordset& rs, const std::string& key) {
    rs.seek(Value(key));
    return !rs.noMatch();
}

// The service center's row and column in the service-days file, or 0 when it has none there.
int serviceDaysSubscript(TariffData& td, const std::string& sic) {
    return td.serviceDaysPlace.get(*td.dbTariff, sic, [&] {
        Recordset& rs = *td.recordsets->rsSvcctrs;
        if (!seekFound(rs, sic)) return 0;
        const std::int64_t s = CheckedWholeField(rs, "subscript", 0, kServiceCenterCount);
        return s >= 1 ? static_cast<int>(s) : 0;
    });
}

// The ZIP3 and the key just above every text that begins with it, in the database's
// case-insensitive order (ASCII letters fold to lower case there). Empty when no such key exists.
std::string keyAfterPrefix(const std::string& prefix) {
    std::string k = prefix;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (k.empty() || static_cast<unsigned char>(k.back()) == 0xFF) return {};
    k.back() = static_cast<char>(static_cast<unsigned char>(k.back()) + 1);
    return k;
}

}  // namespace

std::string FindServiceCenter(TariffData& td, const std::string& code) {
    if (code.empty()) return kNoServiceCenter;
    return td.serviceCenterOfCode.get(*td.dbTariff, code, [&] {
        Recordset& rs = *td.recordsets->rsFullzip;
        const bool found = IsNumeric(code) ? seekFound(rs, code)
                                           : seekFound(rs, LeftText(code, 5)) ||
                                                 seekFound(rs, LeftText(code, 4));
        return found ? rs.field("SIC").text() : std::string(kNoServiceCenter);
    });
}

bool IsServedFromNorLCenter(TariffData& td, const std::string& code) {
    const std::string sic = FindServiceCenter(td, code);
    return !sic.empty() && (sic[0] == 'N' || sic[0] == 'L');
}

std::string CompanyOfPoint(TariffData& td, const std::string& code) {
    if (!IsNumeric(code)) return "HQN";
    // A ZIP3 or location key has no Fullzip row of its own.
    const std::string sic =
        FindServiceCenter(td, code.size() == 5 ? code : FirstZipOfZip3(td, code));
    const char first = sic.empty() ? '\0' : sic[0];
    if (first == 'X') return "HMD";
    if (first == 'U') return "HPR";
    return "HGL";
}

std::string FirstZipOfZip3(TariffData& td, const std::string& zip3) {
    return td.firstZipOfZip3.get(*td.dbTariff, zip3, [&] {
        // The ZIPs that begin with zip3 are one range of the "byzip" index; the range bounds let
        // the query read only that range, the substr condition keeps exactly the ZIPs whose
        // first three characters equal zip3. ZIP order makes "the first" well defined.
        const std::string after = keyAfterPrefix(zip3);
        const std::string exact = "substr(zip, 1, 3) = ?1 COLLATE NOCASE";
        QueryRecordset r =
            after.empty()
                ? td.dbTariff->query("SELECT zip FROM us_cities WHERE " + exact +
                                         " ORDER BY zip, rowid LIMIT 1",
                                     {Value(zip3)})
                : td.dbTariff->query("SELECT zip FROM us_cities WHERE zip >= ?1 AND zip < ?2 AND " +
                                         exact + " ORDER BY zip, rowid LIMIT 1",
                                     {Value(zip3), Value(after)});
        return r.eof() ? std::string() : r.field(0).text();
    });
}

std::uint8_t PairRegionCode(TariffData& td, const std::string& zip, const std::string&,
                            const std::string& company) {
    const std::string own = CompanyOfPoint(td, zip);
    if (company == own) return 1;
    // Regions 2 and 3 go to the first two of the other companies in the order HMD, HGL, HPR,
    // HQN; any other company text gets region 4.
    struct Row {
        const char* own;
        const char* region2;
        const char* region3;
    };
    static const Row kRows[] = {
        {"HMD", "HGL", "HPR"},
        {"HGL", "HMD", "HPR"},
        {"HPR", "HMD", "HGL"},
        {"HQN", "HMD", "HGL"},
    };
    for (const Row& r : kRows) {
        if (own != r.own) continue;
        if (company == r.region2) return 2;
        if (company == r.region3) return 3;
        return 4;
    }
    return 0;
}

std::uint8_t ServiceDays(TariffData& td, const std::string& origCode,
                         const std::string& destCode) {
    const int a = serviceDaysSubscript(td, FindServiceCenter(td, origCode));
    const int b = serviceDaysSubscript(td, FindServiceCenter(td, destCode));
    if (a == 0 || b == 0) return 0;
    // Read as it stands at each call (a file removed or replaced while the program runs is
    // seen at once), but only read again when it has changed.
    const std::int64_t position = static_cast<std::int64_t>(a - 1) * kServiceCenterCount + b;
    return td.serviceDaysFile.byteAt(td.path("data/svc.dat"), position);
}

bool IsFloridaKeysZip(const std::string& zip) {
    static const std::string kKeysEndings = "01,36,37,40,41,42,43,44,45,50,51,70";
    // The ending is looked for as a piece of the list text; for two digits that is the same as
    // being one of the listed endings.
    return LeftText(zip, 3) == "330" && kKeysEndings.find(RightText(zip, 2)) != std::string::npos;
}

bool IsEasternProvince(const std::string& code) {
    static const char* const kEastern[] = {"NB", "NS", "PE", "ON", "QC"};
    return std::any_of(std::begin(kEastern), std::end(kEastern),
                       [&](const char* p) { return code == p; });
}

bool IsWesternProvince(const std::string& code) {
    static const char* const kWestern[] = {"SK", "MB", "AB", "BC", "NT", "YT"};
    return std::any_of(std::begin(kWestern), std::end(kWestern),
                       [&](const char* p) { return code == p; });
}

bool IsHighCostDeliveryZip(TariffData& td, const std::string& zip) {
    return !zip.empty() && seekFound(*td.recordsets->rsHCDRS235, zip);
}

}  // namespace quotiva
