/*
 * Tests an in-memory Installation against a fixed set of consistency rules and reports whatever
 * breaks them as pairs of rule name and offending row. CheckInstallation() builds a Checker, whose
 * constructor fills the shared lookups before run() goes through the checks one after another. The
 * checks read the installation and those lookups and change no shared state but the violation
 * list, so a failure in one does not stop the next. The lookups chain the tables together: ZIPs
 * lead to service centers, centers to companies, ziplist subscripts to lanes, and lanes to lines
 * of grid files. DescribeViolations() turns the resulting list into text grouped by rule.
 */
#include "rules.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <unordered_map>
#include <set>
#include <sstream>

#include "common/numeric.h"
#include "regions.h"
#include "synthesis.h"
#include "tariffdata/settings_store.h"

namespace quotiva::sampledata {

// Positions count from zero, because tariff() uses them directly as indexes into the sorted
// titles: {1, "203"} asks for item 203 as the second title, and position 60 is the last of 61.
// Adding or renaming a title can therefore shift every link after it.
const std::vector<QuickReferenceLink>& QuickReferenceLinks() {
    // Position in the viewer's title-ordered list -> item of the subject found there.
    static const std::vector<QuickReferenceLink> links = {
        {1, "203"},  {4, "205"},  {5, "204"},  {6, "206"},  {9, "100"},  {10, "200"}, {11, "217"},
        {12, "201"}, {16, "211"}, {17, "212"}, {18, "213"}, {19, "227"}, {21, "226"}, {22, "214"},
        {24, "215"}, {26, "232"}, {27, "235"}, {28, "209"}, {29, "216"}, {30, "207"}, {31, "218"},
        {32, "234"}, {34, "202"}, {38, "221"}, {44, "219"}, {47, "220"}, {48, "228"}, {49, "229"},
        {51, "223"}, {52, "224"}, {54, "208"}, {55, "225"}, {56, "230"}, {57, "222"}, {58, "231"},
        {59, "210"}, {60, "233"},
    };
    return links;
}

namespace {

// This list and the next are read only by usCities(), which demands a us_cities row for each ZIP
// in them.
const char* const kMilitaryZips[] = {"96862", "96861", "96853", "96863", "96860", "96857", "96859"};
const char* const kSpecialServiceZips[] = {"96742", "96729", "96748", "96757", "96763"};
// Each ending is appended to "330", so "01" means ZIP 33001. usCities() wants these ZIPs in
// us_cities, and cases() wants a Fullzip row for them as well.
const char* const kKeysEndings[] = {"01", "36", "37", "40", "41", "42", "43", "44", "45", "50", "51", "70"};
// Compared with the first three characters of the can_rural codes; canada() needs at least one
// code for each prefix.
const char* const kRuralPrefixes[] = {"T0A", "T0B", "T0C", "T0E", "T0G"};
// Kept as text because the class is part of the rate key: class "77.5" in zone 1 is looked up as
// "z1c77.5", so the spelling matters.
const char* const kAkClasses[] = {"50", "55", "60", "65", "70", "77.5", "85", "92.5", "100"};
// defaultProgram() compares this character for character with the profile of the faktable rows
// whose zip is ALL, in any letter case.
const char* const kIdentityProfile = "000102030405060708091011121314151617";
// States where the south-eastern "N" and "L" centers may serve.
const std::set<std::string> kSouthEast = {"AL", "AR", "FL", "GA", "KY", "LA", "MS", "NC", "SC", "TN", "VA", "WV", "PR"};
// cases() needs a can_cities row from this set and one from the western set. A province in neither
// set counts for neither side.
const std::set<std::string> kEasternProvinces = {"NB", "NS", "PE", "ON", "QC"};
const std::set<std::string> kWesternProvinces = {"SK", "MB", "AB", "BC"};

// The length must be exactly n. With n equal to s.size() it tests only that the characters are
// digits, and then an empty string passes, so such a caller has to test for empty itself. The
// unsigned char parameter matters because std::isdigit is undefined for negative values.
bool digits(const std::string& s, std::size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}
// Looks only at the first three characters, so "K1A" and "K1A0" both pass. Callers that need a
// bare three-character code or a four-character key test the size as well.
bool isFsa(const std::string& s) {
    return s.size() >= 3 && std::isupper(static_cast<unsigned char>(s[0])) &&
           std::isdigit(static_cast<unsigned char>(s[1])) && std::isupper(static_cast<unsigned char>(s[2]));
}
// Whether s has the shape of pattern: '9' stands for any digit, 'A' for any capital letter, every
// other character for itself.
bool matches(const std::string& s, const std::string& pattern) {
    // Patterns have no optional or repeated parts, so a different length can never match. This
    // test also keeps pattern[i] within range in the loop.
    if (s.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A literal '9' or 'A' cannot be demanded, since both are wildcards wherever they stand in
        // the pattern. Any other character, such as '0' or '(', must be equal.
        const bool ok = pattern[i] == '9' ? std::isdigit(c) : pattern[i] == 'A' ? std::isupper(c) : s[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}
// Used to build keys that ignore letter case, such as city names, titles and settings paths. It
// works on its own copy, byte by byte, so the caller's string keeps its spelling for the messages.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
std::string money(double v) { return FormatFixed2(v); }

// The checks over one installation, with the lookups they share.
class Checker {
public:
    // The installation is kept by reference and src may be null. Because index() runs here, every
    // lookup is complete before run() can start a check.
    Checker(const Installation& in, const SourceData* src) : in_(in), src_(src) { index(); }

    // No check depends on the findings of another, so this order decides only the order of the
    // violations, which DescribeViolations() keeps for its groups. Nothing clears out_, so a
    // second call on the same object would add the findings again.
    std::vector<Violation> run() {
        states();
        usCities();
        canada();
        ziplist();
        serviceCenters();
        fullzip();
        serviceDays();
        lanes();
        grids();
        accessorials();
        defaultProgram();
        tariff();
        offshore();
        remotePlaces();
        settings();
        cases();
        return out_;
    }

private:
    void fail(const std::string& rule, const std::string& row) { out_.push_back({rule, row}); }
    // The caller builds the message before the call, whether or not the rule holds, so the
    // expressions in it must be valid in both cases.
    void require(bool ok, const std::string& rule, const std::string& what) {
        if (!ok) fail(rule, what);
    }

    // The first loops must come before the one that fills at_, because companyOfKey() reads
    // firstZipOf_ and sicOf_, and offshoreZip3_ has to be complete. Duplicate rows are not
    // reported here: in most of these maps the last row wins, and the check of the table concerned
    // reports the repeat.
    void index() {
        for (const auto& r : in_.usCities) {
            // Points into in_.usCities, so that vector must not change while the checker lives.
            usByZip_[r.zip] = &r;
            const std::string z3 = r.zip.substr(0, 3);
            // Keeps the first ZIP in file order. usCities() demands ascending ZIPs, so in valid
            // data this is the lowest ZIP of the prefix.
            if (!firstZipOf_.count(z3)) firstZipOf_[z3] = r.zip;
            // A single ZIP in an offshore region marks the whole three-digit prefix as offshore.
            if (const Region* reg = FindRegion(r.state); reg && reg->offshore) offshoreZip3_.insert(z3);
        }
        for (const auto& r : in_.fullzip) sicOf_[r.zip] = r.sic;
        for (const auto& r : in_.svcctrs) subscriptOfSic_[r.sic] = r.subscript;
        for (const auto& r : in_.can3) can3_[r.postcode] = r.basezone;
        for (const auto& r : in_.ziplist) {
            subscriptOf_[r.zip] = r.subscript;
            // Only subscripts in range enter keyAt_, because the loop below uses them as indexes
            // into at_. A bad subscript is reported by ziplist().
            if (r.subscript >= 1 && r.subscript <= kLanePoints) keyAt_[r.subscript] = r.zip;
        }
        for (const auto& s : in_.states) companyOfState_[s.abbrev] = s.company;
        // One slot more than there are lane points, so that subscripts from 1 to kLanePoints index
        // the vector directly. Slot 0 stays unused.
        at_.assign(kLanePoints + 1, LaneKey{});
        for (const auto& [sub, key] : keyAt_) {
            LaneKey& k = at_[static_cast<std::size_t>(sub)];
            k.key = key;
            k.used = true;
            k.offshore = offshoreZip3_.count(key) > 0;
            // A ziplist key is either a three-digit ZIP prefix or a Canadian base zone such as
            // "M5V", so whatever is not three digits counts as Canadian.
            k.canadian = !digits(key, 3);
            k.company = companyOfKey(key);
        }
    }

    // What the checks need to know of each lane subscript, looked up once.
    struct LaneKey {
        // While used is false the subscript has no ziplist row and the other fields hold only
        // their defaults, so callers test used first.
        std::string key, company;
        bool used = false, offshore = false, canadian = false;
    };

    // The company of a lane key as the program derives it.
    std::string companyOfKey(const std::string& key) const {
        // The fallbacks matter as much as the lookup: a key that is not three digits is HQN, a
        // prefix without a ZIP is HGL, and a prefix whose first ZIP has no Fullzip row is treated
        // as if its center's letter were 'B'. Otherwise the first letter of that one ZIP's center
        // decides for the whole prefix.
        if (!digits(key, 3)) return "HQN";
        const auto first = firstZipOf_.find(key);
        if (first == firstZipOf_.end()) return "HGL";
        const auto sic = sicOf_.find(first->second);
        return CompanyOfCenterLetter(sic == sicOf_.end() ? 'B' : sic->second[0]);
    }
    bool mainlandKey(const std::string& key) const { return digits(key, 3) && !offshoreZip3_.count(key); }

    // --- states file ---------------------------------------------------------------------------
    void states() {
        const std::string r = "states: 60 lines";
        require(in_.states.size() == 60, r, std::to_string(in_.states.size()) + " lines");
        std::set<std::string> expected;
        for (const auto& reg : Regions())
            if (reg.inStatesFile) expected.insert(reg.abbrev);
        // Holds only abbreviations that FindRegion() knows and that belong in the file, so the
        // comparison with expected further down finds the missing ones.
        std::set<std::string> seen;
        for (const auto& s : in_.states) {
            // The line must read as name, comma, two-letter abbreviation, later a period, and a
            // three-letter company that ends it. "Ohio,OH.HGL" passes: the comma is at 4, the
            // period at 7, and the size 11 is 7 + 4. A comma or period inside the name would move
            // the first match, so such names are refused.
            const std::string line = s.text();
            const auto comma = line.find(','), period = line.find('.');
            const bool parses = comma != std::string::npos && period != std::string::npos &&
                                line.substr(0, comma) == s.name && line.substr(comma + 1, 2) == s.abbrev &&
                                line.substr(period + 1, 3) == s.company && line.size() == period + 4;
            if (!parses || s.name.empty() || s.name.find_first_of(",.") != std::string::npos || s.abbrev.size() != 2)
                fail("states: line format", line);
            const Region* reg = FindRegion(s.abbrev);
            // The tests run left to right, so an abbreviation is recorded only once it is known to
            // belong, and a repeat fails on the insert. The company is examined only for rows that
            // pass: HQN goes with Canadian regions and with no others.
            if (!reg || !reg->inStatesFile || !seen.insert(s.abbrev).second)
                fail("states: the 50 states, DC and the nine provinces", line);
            else if ((s.company == "HQN") != reg->canadian ||
                     (s.company != "HQN" && s.company != "HMD" && s.company != "HGL" && s.company != "HPR"))
                fail("states: line format", line + " (company)");
        }
        for (const auto& ab : expected)
            if (!seen.count(ab)) fail("states: the 50 states, DC and the nine provinces", "missing " + ab);

        // A state's company is what its points' service centers say it is.
        std::set<char> hglLetters;
        // Rows whose zip is not in us_cities, such as Canadian points, have no state to compare
        // and are skipped.
        for (const auto& row : in_.fullzip) {
            const auto city = usByZip_.find(row.zip);
            if (city == usByZip_.end() || row.sic.empty()) continue;
            const std::string& state = city->second->state;
            const char letter = row.sic[0];
            // A state without a row in the states file is passed over here; the loop over expected
            // has already reported it.
            const auto company = companyOfState_.find(state);
            if (company != companyOfState_.end() && company->second != CompanyOfCenterLetter(letter))
                fail("states: company agrees with service centers",
                     row.zip + " " + state + " (" + company->second + ") served by " + row.sic);
            if ((letter == 'N' || letter == 'L') && !kSouthEast.count(state))
                fail("states: N and L centers are south-eastern", row.zip + " " + state + " served by " + row.sic);
            if (CompanyOfCenterLetter(letter) == "HGL") hglLetters.insert(letter);
        }
        for (char c : {'N', 'L'})
            require(hglLetters.count(c) > 0, "states: N and L centers are south-eastern", std::string("no center ") + c);
        // With N and L taken out, some other HGL letter must remain. If the set held only those
        // two it is now empty, and the rule below fails.
        hglLetters.erase('N');
        hglLetters.erase('L');
        require(!hglLetters.empty(), "states: another HGL letter", "only N and L centers serve HGL");
    }

    // --- US places -----------------------------------------------------------------------------
    void usCities() {
        // ZIPs are compared as text, which for five digits is also numeric order. Because equal
        // counts as out of order, this catches duplicates too.
        std::string previous;
        for (const auto& r : in_.usCities) {
            if (r.zip <= previous) fail("us_cities: ZIP order", r.zip + " after " + previous);
            previous = r.zip;
            const Region* reg = FindRegion(r.state);
            if (!digits(r.zip, 5) || r.city.empty() || r.city.find(',') != std::string::npos || !reg || reg->canadian)
                fail("us_cities: fields", r.zip + "," + r.city + "," + r.state);
        }
        // Gathers the ZIPs that other rules or fixed lists rely on into one list, so that each
        // missing one is reported by the same test.
        std::vector<std::string> required(std::begin(kGatewayZips), std::end(kGatewayZips));
        required.insert(required.end(), std::begin(kMilitaryZips), std::end(kMilitaryZips));
        required.insert(required.end(), std::begin(kSpecialServiceZips), std::end(kSpecialServiceZips));
        for (const char* e : kKeysEndings) required.push_back(std::string("330") + e);
        for (const auto& z : required) require(usByZip_.count(z) > 0, "us_cities: required ZIPs", "missing " + z);
        std::set<std::string> statesSeen;
        for (const auto& r : in_.usCities) statesSeen.insert(r.state);
        for (const auto& reg : Regions())
            if (!reg.canadian) require(statesSeen.count(reg.abbrev) > 0, "us_cities: every state", "no ZIP in " + reg.abbrev);
        // The comparison with the source ZIPs runs only when source data was passed in. It goes
        // one way: us_cities may hold ZIPs that the source lacks.
        if (src_)
            for (const auto& z : src_->zips)
                require(usByZip_.count(z.zip) > 0, "us_cities: every source ZIP", "missing " + z.zip);
    }

    // --- Canada --------------------------------------------------------------------------------
    void canada() {
        std::set<std::string> zones, baseCities;
        const std::size_t n = in_.basezone00.size();
        require(n >= 33 && n <= 255, "basezone00: 33 to 255 base points", std::to_string(n) + " rows");
        // A multimap, because one city name may stand on many can_cities rows, and the test below
        // has to look at each of them.
        std::multimap<std::string, const PlaceRow*> canByCity;
        for (const auto& r : in_.canCities) canByCity.insert({lower(r.city), &r});
        for (const auto& b : in_.basezone00) {
            const std::string row = b.zip + "," + b.city + "," + b.state;
            // isFsa() is tested before the first letter is turned into a province, so a short or
            // empty zip fails without being looked up.
            if (b.zip.size() != 3 || !isFsa(b.zip) || ProvinceOfPostalLetter(b.zip[0]) != b.state)
                fail("canada: base zones are FSAs of their province", row);
            if (!zones.insert(b.zip).second || !baseCities.insert(lower(b.city)).second)
                fail("basezone00: one row per base point", row);
            // A base point's city name may occur in can_cities many times, provided that each
            // occurrence maps through can3 to that same base zone. If base zone M5V is named
            // Toronto, a can_cities key M4B1 with that name needs can3 to map M4B to M5V. A
            // namesake in another zone would make the name ambiguous.
            const auto [from, to] = canByCity.equal_range(lower(b.city));
            if (from == to) fail("basezone00: city unique in can_cities", row + " (not in can_cities)");
            for (auto it = from; it != to; ++it) {
                const auto zone = can3_.find(it->second->zip.substr(0, 3));
                if (zone == can3_.end() || zone->second != b.zip)
                    fail("basezone00: city unique in can_cities", row + " also names " + it->second->zip);
            }
        }
        // Works on the map built by index(), so for a repeated postcode only the last row is seen.
        // zones.count(zone) comes before zone[0], so the letter is read only from a zone already
        // known.
        for (const auto& [key, zone] : can3_) {
            if (key.size() != 3 || !isFsa(key) || !zones.count(zone) ||
                ProvinceOfPostalLetter(key[0]) != ProvinceOfPostalLetter(zone[0]))
                fail("can3: maps FSAs to base zones of their province", key + " -> " + zone);
        }
        // A base zone must map to itself; otherwise looking up the base point would lead to a
        // different zone.
        for (const auto& z : zones)
            require(can3_.count(z) && can3_.at(z) == z, "can3: maps FSAs to base zones of their province", z + " is not its own zone");
        // Starts with the base zones and then collects the three-character prefixes from
        // can_cities, can_rural, Fullzip and ziplist. The last loop of this method demands a can3
        // row for each.
        std::set<std::string> used(zones);
        std::set<std::string> keys;
        for (const auto& r : in_.canCities) {
            used.insert(r.zip.substr(0, 3));
            // The key is an FSA and one more letter or digit, such as "K1A0". Its first letter has
            // to agree with the province on the row.
            const bool ok = r.zip.size() == 4 && isFsa(r.zip) && std::isalnum(static_cast<unsigned char>(r.zip[3])) &&
                            ProvinceOfPostalLetter(r.zip[0]) == r.state && !r.city.empty() &&
                            r.city.find(',') == std::string::npos;
            if (!ok || !keys.insert(r.zip).second) fail("can_cities: 4-character keys", r.zip + "," + r.city + "," + r.state);
        }
        std::set<std::string> prefixes;
        for (const auto& r : in_.canRural) {
            used.insert(r.zip.substr(0, 3));
            prefixes.insert(r.zip.substr(0, 3));
            // Whole codes are written as six characters without a space, such as "T0A0A0".
            const bool ok = matches(r.zip, "A9A9A9") &&
                            ProvinceOfPostalLetter(r.zip[0]) == r.state && !r.city.empty() &&
                            r.city.find(',') == std::string::npos;
            if (!ok || !keys.insert(r.zip).second) fail("can_rural: whole postal codes", r.zip + "," + r.city + "," + r.state);
        }
        for (const char* p : kRuralPrefixes) require(prefixes.count(p) > 0, "can_rural: T0x prefixes", std::string("no code ") + p + "...");
        // Fullzip mixes both countries, so a zip that is not five digits is taken as Canadian.
        for (const auto& r : in_.fullzip)
            if (!digits(r.zip, 5)) used.insert(r.zip.substr(0, 3));
        for (const auto& r : in_.ziplist)
            if (!digits(r.zip, 3)) used.insert(r.zip);
        for (const auto& f : used) require(can3_.count(f) > 0, "can3: every FSA used", f);
    }

    // --- ziplist -------------------------------------------------------------------------------
    void ziplist() {
        // The tests work in both directions, so a valid ziplist holds exactly the ZIP prefixes
        // found in us_cities and the base zones, once each. Gaps between subscripts are allowed;
        // lanes() expects the unused ones to have no service.
        std::set<int> subs;
        std::set<std::string> keys;
        for (const auto& r : in_.ziplist) {
            if (r.subscript < 1 || r.subscript > kLanePoints || !subs.insert(r.subscript).second || !keys.insert(r.zip).second)
                fail("ziplist: subscripts 1 to 1052", r.zip + " " + std::to_string(r.subscript));
            if (!digits(r.zip, 3) && !std::any_of(in_.basezone00.begin(), in_.basezone00.end(), [&](const PlaceRow& b) { return b.zip == r.zip; }))
                fail("ziplist: every ZIP3 and base zone", r.zip + " is neither");
            if (digits(r.zip, 3) && !firstZipOf_.count(r.zip)) fail("ziplist: every ZIP3 and base zone", r.zip + " has no ZIP");
        }
        for (const auto& [z3, first] : firstZipOf_) require(keys.count(z3) > 0, "ziplist: every ZIP3 and base zone", "missing " + z3);
        for (const auto& b : in_.basezone00) require(keys.count(b.zip) > 0, "ziplist: every ZIP3 and base zone", "missing " + b.zip);
    }

    // --- service centers -----------------------------------------------------------------------
    void serviceCenters() {
        // Together with the tests for range and uniqueness below, this row count means that each
        // subscript from 1 to 521 is used exactly once.
        require(in_.svcctrs.size() == static_cast<std::size_t>(kServiceCenters), "svcctrs: 521 rows",
                std::to_string(in_.svcctrs.size()) + " rows");
        std::set<int> subs;
        std::set<std::string> codes;
        for (const auto& c : in_.svcctrs) {
            if (c.subscript < 1 || c.subscript > kServiceCenters || !subs.insert(c.subscript).second)
                fail("svcctrs: subscripts 1 to 521", c.sic + " " + std::to_string(c.subscript));
            const bool code = c.sic.size() == 3 && std::all_of(c.sic.begin(), c.sic.end(), [](unsigned char ch) { return std::isupper(ch); });
            // BZC is refused although it has the right shape. The insert comes last, so only
            // well-formed codes are recorded as seen.
            if (!code || c.sic == "BZC" || !codes.insert(c.sic).second) fail("svcctrs: codes", c.sic);
            // The nines are wildcards while the other digits are literal, so the last four digits
            // may run from 0100 to 0199 behind any area code. "(312) 555-0142" passes and "(312)
            // 555-0200" does not.
            for (const auto* phone : {&c.phone, &c.fax, &c.tollFree})
                if (!matches(*phone, "(999) 555-0199"))
                    fail("svcctrs: fictitious 555 numbers", c.sic + " " + *phone);
            if (c.name.empty() || c.address.empty() || c.cityStateZip.empty()) fail("svcctrs: names and addresses", c.sic);
        }
    }

    // --- Fullzip -------------------------------------------------------------------------------
    void fullzip() {
        // Rural points appear in Fullzip under the first five characters of their code, and
        // can_cities points under their four-character key. These two sets and the US ZIPs are the
        // only keys a row may have.
        std::set<std::string> rural5;
        for (const auto& r : in_.canRural) rural5.insert(r.zip.substr(0, 5));
        std::set<std::string> canKeys;
        for (const auto& r : in_.canCities) canKeys.insert(r.zip);
        std::set<std::string> seen;
        for (const auto& r : in_.fullzip) {
            const bool known = usByZip_.count(r.zip) || canKeys.count(r.zip) || rural5.count(r.zip);
            if (!known || !seen.insert(r.zip).second) fail("Fullzip: one row per point", r.zip + " " + r.sic);
            if (!subscriptOfSic_.count(r.sic)) fail("Fullzip: every SIC in svcctrs", r.zip + " " + r.sic);
        }
        // kZipWithoutCenter is the one US ZIP allowed to have no row. cases() in turn requires
        // that some US ZIP has none, so both pass only if that ZIP is in us_cities and absent from
        // Fullzip.
        for (const auto& r : in_.usCities)
            if (!seen.count(r.zip) && r.zip != kZipWithoutCenter) fail("Fullzip: one row per point", "missing " + r.zip);
        for (const auto& k : canKeys) require(seen.count(k) > 0, "Fullzip: one row per point", "missing " + k);
        // US ZIPs are five characters long too, so the digit test is what tells a rural row apart.
        require(std::any_of(seen.begin(), seen.end(), [](const std::string& z) { return z.size() == 5 && !digits(z, 5); }),
                "Fullzip: one row per point", "no 5-character rural row");
        // Either length of key is enough: "T0A1B2" is served by a row "T0A1B" or by a row "T0A1".
        for (const auto& r : in_.canRural)
            require(seen.count(r.zip.substr(0, 5)) || seen.count(r.zip.substr(0, 4)), "Fullzip: one row per point",
                    r.zip + " finds no service center");
    }

    // --- service days --------------------------------------------------------------------------
    void serviceDays() {
        const std::size_t n = kServiceCenters;
        // The indexing below assumes a full square of bytes, so with any other size this method
        // reports it and stops.
        if (in_.serviceDays.size() != n * n) {
            fail("svc.dat: 521 x 521 bytes", std::to_string(in_.serviceDays.size()) + " bytes");
            return;
        }
        // The table is stored row by row with one row per center. Index 522 gives 522 / 521 = 1
        // and 522 % 521 = 1, which is reported as centers 2 to 2.
        for (std::size_t i = 0; i < in_.serviceDays.size(); ++i)
            if (in_.serviceDays[i] == 0)
                fail("svc.dat: no zero", "centers " + std::to_string(i / n + 1) + " to " + std::to_string(i % n + 1));
        // Centers that serve offshore ZIPs, and those that serve the mainland.
        std::set<int> offshore, mainland;
        for (const auto& r : in_.fullzip) {
            const auto city = usByZip_.find(r.zip);
            const auto sub = subscriptOfSic_.find(r.sic);
            if (sub == subscriptOfSic_.end()) continue;
            // A place not found in us_cities counts as mainland, and that includes Canadian
            // points. A center that serves both kinds lands in both sets, so even its own byte,
            // from the center to itself, must then be 9 or more.
            const bool off = city != usByZip_.end() && FindRegion(city->second->state) && FindRegion(city->second->state)->offshore;
            (off ? offshore : mainland).insert(sub->second);
        }
        require(!offshore.empty(), "svc.dat: offshore pairs 9 or more", "no center serves Alaska, Hawaii or Puerto Rico");
        // Each direction has a byte of its own, so both orders of a pair are tested.
        for (int a : offshore)
            for (int b : mainland)
                for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
                    // Subscripts count from 1 and the bytes from 0: centers 2 to 3 are at 1 * 521
                    // + 2 = 523.
                    const auto byte = in_.serviceDays[static_cast<std::size_t>(x - 1) * n + static_cast<std::size_t>(y - 1)];
                    if (byte < 9)
                        fail("svc.dat: offshore pairs 9 or more",
                             "centers " + std::to_string(x) + " to " + std::to_string(y) + ": " + std::to_string(byte));
                }
    }

    // --- lanes ---------------------------------------------------------------------------------
    std::pair<int, int> lane(int a, int b) const {
        // Both vectors are parallel and indexed from zero, while LanePosition() counts from 1.
        // Callers must have seen lanesComplete() return true. The gateway checks pass a point and
        // a gateway without sorting them, so they rely on a lane having the same position in
        // either order.
        const auto p = static_cast<std::size_t>(LanePosition(a, b) - 1);
        return {in_.laneGrid[p], in_.laneLine[p]};
    }

    // One entry per unordered pair of lane points, with each point paired with itself too: 1052 *
    // 1053 / 2 = 553,878.
    bool lanesComplete() const {
        return in_.laneGrid.size() == static_cast<std::size_t>(kLaneBytes) && in_.laneLine.size() == static_cast<std::size_t>(kLaneBytes);
    }

    void lanes() {
        // Without complete vectors lane() would read past their ends, so nothing more is tested.
        // grids() and equalHawaiiGateways() make the same test for themselves.
        if (!lanesComplete()) {
            fail("lanes: 553,878 bytes each", std::to_string(in_.laneGrid.size()) + " and " + std::to_string(in_.laneLine.size()));
            return;
        }
        // A set, so gateways that share a ZIP prefix would count once, and one without a ziplist
        // row is left out. The count of seven further down reports either case.
        std::set<int> gatewaySubs;
        for (const char* g : kGatewayZips)
            if (const auto it = subscriptOf_.find(std::string(g).substr(0, 3)); it != subscriptOf_.end()) gatewaySubs.insert(it->second);
        // These flags record that a certain kind of lane occurs at least once. They are set during
        // the loop over the pairs and tested after it.
        bool codes7005 = false, codes12130 = false, noServiceMainland = false, dense = false, ordinaryCanada = false;
        auto pair = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
        for (int a = 1; a <= kLanePoints; ++a) {
            const LaneKey& ka = at_[static_cast<std::size_t>(a)];
            // Starting at a covers each unordered pair once, including the lane from a point to
            // itself.
            for (int b = a; b <= kLanePoints; ++b) {
                const LaneKey& kb = at_[static_cast<std::size_t>(b)];
                const auto [g, l] = lane(a, b);
                const int code = g * 1000 + l;
                if (g < 1 || g > 99 || l < 1 || l > 255) {
                    fail("lanes: grid 1 to 99, line 1 to 255", pair(a, b) + ": " + std::to_string(code));
                    continue;
                }
                // 99/99 marks a lane without service and needs no grid file; grids() accepts only
                // numbers 1 to 98. Grid 99 with any other line is not the marker and fails the
                // lookup below, as long as no such file exists.
                const bool noService = g == kNoServiceGrid && l == kNoServiceLine;
                if (!noService) {
                    const auto grid = in_.grids.find(g);
                    if (grid == in_.grids.end() || static_cast<int>(grid->second.size()) < l)
                        fail("lanes: every grid line exists", pair(a, b) + ": " + std::to_string(code));
                }
                const bool offshore = ka.offshore || kb.offshore;
                // A lane that touches an unused or offshore subscript must carry the marker. The
                // continue also keeps these lanes from setting the flags, so only lanes between
                // points in real use can satisfy the required cases.
                if (!ka.used || !kb.used || offshore) {
                    if (!noService) fail("lanes: offshore and unused subscripts 99/99", pair(a, b) + ": " + std::to_string(code));
                    continue;
                }
                if (noService && !ka.canadian && !kb.canadian) noServiceMainland = true;
                codes7005 |= code == 7005;
                codes12130 |= code == 12130;
                // The program takes a lane code whose text begins with "80" for dense freight:
                // grid 80, and grid 8 up to line 99.
                const bool denseCode = g == 80 || (g == 8 && l <= 99);
                if (denseCode && !(ka.canadian && kb.canadian))
                    fail("lanes: dense freight only between Canadian base zones", ka.key + "-" + kb.key + ": " + std::to_string(code));
                if (ka.canadian && kb.canadian) {
                    dense |= g == 80;
                    ordinaryCanada |= !denseCode && !noService;
                }
            }
        }
        // Every gateway reached from every mainland and Canadian point, including its own.
        for (int g : gatewaySubs)
            for (const auto& [s, key] : keyAt_) {
                if (offshoreZip3_.count(key)) continue;
                // The loop includes the gateway's own subscript, so the lane from a gateway to
                // itself needs service as well.
                const auto [grid, line] = lane(s, g);
                if (grid == kNoServiceGrid && line == kNoServiceLine) fail("lanes: gateways served from every point", key + " to " + keyAt_.at(g));
            }
        require(gatewaySubs.size() == 7, "lanes: gateways served from every point", "a gateway ZIP3 is not in ziplist");
        require(noServiceMainland, "lanes: a mainland pair without service", "every mainland pair is served");
        require(dense, "lanes: dense freight only between Canadian base zones", "no lane on grid 80");
        require(ordinaryCanada, "lanes: dense freight only between Canadian base zones", "no ordinary Canada-to-Canada lane");
        require(codes7005, "lanes: codes 7005 and 12130", "no lane coded 7005");
        require(codes12130, "lanes: codes 7005 and 12130", "no lane coded 12130");
    }

    // --- grids ---------------------------------------------------------------------------------
    enum class Kind { Intra, Joint, CrossBorder, Canada, Dense };

    // Works in three passes: it tests each grid file by itself, learns from the lanes what each
    // grid is used for, and then compares the prices of the different kinds of grid.
    void grids() {
        for (const auto& [number, lines] : in_.grids) {
            const std::string g = "grid" + std::to_string(number);
            if (number < 1 || number > 98 || lines.size() != static_cast<std::size_t>(kGridLines))
                fail("grids: 255 lines of 44 bytes", g + ": " + std::to_string(lines.size()) + " lines");
            for (std::size_t n = 0; n < lines.size(); ++n) {
                const GridLine& l = lines[n];
                const std::string at = g + " line " + std::to_string(n + 1);
                // Column 0 is the minimum charge. Columns 1 to 10 are rates by weight break, each
                // strictly lower than the one before, so only column 0 is left out of the falling
                // order.
                if (l[0] <= 0) fail("grids: rates fall as the weight break grows", at + ": minimum charge " + std::to_string(l[0]));
                for (int c = 1; c <= 10; ++c)
                    if (l[static_cast<std::size_t>(c)] <= 0 || (c > 1 && l[static_cast<std::size_t>(c)] >= l[static_cast<std::size_t>(c - 1)]))
                        fail("grids: rates fall as the weight break grows", at + " column " + std::to_string(c));
                // Column 4 holds the 2,000 lb rate. equalHawaiiGateways() starts its search for
                // the lowest rate at 32000, so a rate at or above that could never win there.
                if (l[4] >= 32000) fail("grids: 2,000 lb rate below 32,000 cents", at + ": " + std::to_string(l[4]));
                if (n > 0)
                    for (int c = 0; c <= 10; ++c) {
                        const auto i = static_cast<std::size_t>(c);
                        // From one line to the next the rates must strictly rise, but the minimum
                        // charge may stay the same. A 500 below a 500 passes in column 0 and fails
                        // in columns 1 to 10.
                        if (l[i] < lines[n - 1][i] || (c > 0 && l[i] == lines[n - 1][i]))
                            fail("grids: rates rise with distance", at + " column " + std::to_string(c));
                    }
            }
        }
        // What kind of lane each grid prices, learnt from the lanes that use it.
        std::map<int, std::set<Kind>> kinds;
        // When the lanes are incomplete the loop does not run at all. kinds then stays empty, and
        // the comparisons at the end have nothing to compare.
        for (int a = 1; a <= kLanePoints && lanesComplete(); ++a) {
            const LaneKey& ka = at_[static_cast<std::size_t>(a)];
            if (!ka.used || ka.offshore) continue;
            for (int b = a; b <= kLanePoints; ++b) {
                const LaneKey& kb = at_[static_cast<std::size_t>(b)];
                if (!kb.used || kb.offshore) continue;
                const auto [g, l] = lane(a, b);
                // Unserved lanes price nothing, so they say nothing about the use of a grid.
                if (g == kNoServiceGrid) continue;
                Kind k;
                // Only grid 80 counts as dense here; a Canadian lane on any other grid is an
                // ordinary one. Within the US the companies from companyOfKey() decide: the same
                // at both ends is intra, different is joint.
                if (ka.canadian && kb.canadian) k = g == 80 ? Kind::Dense : Kind::Canada;
                else if (ka.canadian || kb.canadian) k = Kind::CrossBorder;
                else k = ka.company == kb.company ? Kind::Intra : Kind::Joint;
                kinds[g].insert(k);
            }
        }
        std::map<Kind, std::vector<int>> gridsOf;
        for (const auto& [g, set] : kinds) {
            // A grid with mixed use is reported, and then filed under the first of its kinds in
            // the order of the enum. One used for both Intra and Joint is still compared as Intra.
            if (set.size() != 1) fail("grids: one kind of lane per grid", "grid" + std::to_string(g));
            gridsOf[*set.begin()].push_back(g);
        }
        // Requires every grid of the low kind to be strictly cheaper than every grid of the high
        // kind, line by line in columns 1 to 10. The minimum charge is not compared. A kind
        // without grids gives an empty list and no findings, so this does not prove that the kind
        // exists.
        auto cheaper = [&](Kind lowKind, Kind highKind, const std::string& rule) {
            for (int lo : gridsOf[lowKind])
                for (int hi : gridsOf[highKind]) {
                    const auto l = in_.grids.find(lo), h = in_.grids.find(hi);
                    if (l == in_.grids.end() || h == in_.grids.end()) continue;
                    for (std::size_t n = 0; n < l->second.size() && n < h->second.size(); ++n)
                        for (std::size_t c = 1; c <= 10; ++c)
                            if (l->second[n][c] >= h->second[n][c]) {
                                fail(rule, "grid" + std::to_string(lo) + " against grid" + std::to_string(hi) + " line " +
                                               std::to_string(n + 1) + " column " + std::to_string(c));
                                // Ends the outer loop as well, so a pair of grids yields one
                                // finding and not thousands. With 255 lines, n becomes 255, the
                                // break leaves the column loop, and ++n makes it 256, which fails
                                // the loop condition. The message above must be built first, since
                                // it uses n.
                                n = l->second.size();
                                break;
                            }
                }
        };
        cheaper(Kind::Intra, Kind::Joint, "grids: joint-line grids dearer");
        cheaper(Kind::Intra, Kind::CrossBorder, "grids: cross-border grids dearer");
        cheaper(Kind::Dense, Kind::Canada, "grids: dense grid cheaper");
    }

    // --- accessorials --------------------------------------------------------------------------
    void accessorials() {
        // Each row falls into one class, chosen by the first branch that fits: a name beginning
        // with Halvard, one beginning with SF, the two special names, a row of zeros, and
        // otherwise an ordinary service. The totals are tested after the loop.
        int halvard = 0, sf = 0, zeros = 0, ordinary = 0;
        bool cod = false, single = false;
        std::set<std::string> names;
        for (const auto& a : in_.accessorials) {
            const std::string row = a.name + " " + money(a.minimum) + "/" + money(a.maximum) + "/" + ShortestText(a.perCwt);
            if (a.apply || a.tempOn) fail("accessorials: apply and temp on clear", row);
            if (!names.insert(lower(a.name)).second || a.name.empty()) fail("accessorials: names unique", row);
            // A maximum of 0 means there is no upper limit, so it may stand beside a higher
            // minimum. Only a positive maximum is compared with the minimum.
            if (a.minimum < 0 || a.maximum < 0 || a.perCwt < 0 || (a.maximum > 0 && a.maximum < a.minimum))
                fail("accessorials: plausible prices", row);
            const std::string l = lower(a.name);
            // The prefix is matched in lower case so that a misspelled "HALVARD" still counts as
            // the Halvard row and then fails on its spelling, instead of passing as an ordinary
            // service.
            if (l.compare(0, 7, "halvard") == 0) {
                ++halvard;
                if (a.name.compare(0, 7, "Halvard") != 0) fail("accessorials: one Halvard row", row);
            } else if (l.compare(0, 2, "sf") == 0) {
                // Any name beginning with "sf" in either case lands here, so an ordinary service
                // must not begin with those letters.
                ++sf;
                if (a.name != "SF" || a.maximum <= 0) fail("accessorials: SF surcharge", row);
            } else if (a.name == "C.O.D.") {
                cod = true;
                // For this row perCwt is a charge per dollar and not per hundredweight, hence the
                // small upper limit of 0.10.
                if (a.perCwt <= 0 || a.perCwt > 0.10 || a.minimum <= 0) fail("accessorials: C.O.D. per dollar", row);
            } else if (a.name == "Single shipment") {
                single = true;
                // A flat charge has only a minimum, so the other two prices must be exactly zero.
                if (a.maximum != 0 || a.perCwt != 0 || a.minimum <= 0) fail("accessorials: Single shipment flat", row);
            } else if (a.minimum == 0 && a.maximum == 0 && a.perCwt == 0) {
                ++zeros;
            } else {
                ++ordinary;
            }
        }
        require(halvard == 1, "accessorials: one Halvard row", std::to_string(halvard) + " rows");
        require(sf == 1, "accessorials: SF surcharge", std::to_string(sf) + " rows begin with SF");
        require(cod, "accessorials: C.O.D. per dollar", "no C.O.D. row");
        require(single, "accessorials: Single shipment flat", "no Single shipment row");
        require(zeros == 1, "accessorials: one row of zeros", std::to_string(zeros) + " rows");
        require(ordinary >= 10 && ordinary <= 16, "accessorials: about a dozen services", std::to_string(ordinary) + " ordinary services");
    }

    // --- default program -----------------------------------------------------------------------
    template <typename Row>
    void defaultRows(const std::vector<Row>& rows, const std::string& table) {
        // Shared by discounts and faktable, whose rows both have zip, region and ibob. These four
        // rows must exist with ALL in capitals. A row spelled "all" in any other way must still
        // use one of the four combinations, but does not replace the required row.
        std::set<std::tuple<std::string, int, int>> want = {{"ALL", 1, 0}, {"ALL", 4, 0}, {"ALL", 4, 1}, {"ALL", 254, 0}};
        std::set<std::tuple<std::string, int, int>> seen;
        std::set<std::pair<std::string, int>> outboundSeen;
        for (const auto& r : rows) {
            const auto key = std::make_tuple(lower(r.zip), r.region, r.ibob);
            const std::string row = r.zip + "," + std::to_string(r.region) + "," + std::to_string(r.ibob);
            if (!seen.insert(std::make_tuple(r.zip, r.region, r.ibob)).second) fail(table + ": the four ALL rows", row + " twice");
            if (std::get<0>(key) == "all" && !want.count(std::make_tuple(std::string("ALL"), r.region, r.ibob)))
                fail(table + ": the four ALL rows", row + " is not a default-program row");
            // An outbound row (ibob 0) is remembered by zip and region, and an inbound row that
            // comes after it fails. ALL,4,1 must therefore stand before ALL,4,0. Zips are folded
            // to lower case, so a different spelling does not escape the test.
            if (r.ibob == 0) outboundSeen.insert({lower(r.zip), r.region});
            else if (outboundSeen.count({lower(r.zip), r.region})) fail(table + ": inbound before outbound", row);
        }
        for (const auto& w : want)
            if (!seen.count(w))
                fail(table + ": the four ALL rows", "missing ALL," + std::to_string(std::get<1>(w)) + "," + std::to_string(std::get<2>(w)));
    }

    void defaultProgram() {
        defaultRows(in_.discounts, "discounts");
        defaultRows(in_.faktable, "faktable");
        for (const auto& d : in_.discounts) {
            // The patterns fix the width as well as the digits: a floor of "07.50" passes and
            // "7.50" does not.
            if (!matches(d.floor, "99.99")) fail("discounts: NN.N percentages, NN.NN floors", d.zip + " floor " + d.floor);
            for (const auto& p : d.pct)
                if (!matches(p, "99.9")) fail("discounts: NN.N percentages, NN.NN floors", d.zip + " " + p);
        }
        for (const auto& f : in_.faktable)
            if (lower(f.zip) == "all" && f.profile != kIdentityProfile)
                fail("faktable: identity profiles", f.zip + "," + std::to_string(f.region) + " " + f.profile);
    }

    // --- tariff --------------------------------------------------------------------------------
    void tariff() {
        require(in_.tariff.size() == 61, "tariff: 61 titles", std::to_string(in_.tariff.size()) + " titles");
        // Sorts a copy, since the installation is read-only here and the quick-reference positions
        // refer to title order, not file order.
        std::vector<TariffRow> sorted = in_.tariff;
        // The viewer lists titles as the database orders them: letters folded to lower case.
        std::stable_sort(sorted.begin(), sorted.end(), [](const TariffRow& a, const TariffRow& b) { return lower(a.title) < lower(b.title); });
        std::set<std::string> titles, items;
        for (const auto& t : sorted) {
            if (!titles.insert(lower(t.title)).second) fail("tariff: titles and items unique", t.title);
            // The empty test comes before the look at the first character. It is also needed
            // because digits() accepts an empty string when asked for length 0.
            if (!items.insert(t.item).second || t.item.empty() || t.item[0] == '0' || !digits(t.item, t.item.size()))
                fail("tariff: titles and items unique", t.item + " " + t.title);
            const auto page = in_.pages.find(t.item);
            if (page == in_.pages.end() || page->second.find("Item " + t.item) == std::string::npos)
                fail("tariff: one page per item", t.item + " " + t.title);
        }
        // The loop above finds titles without a page; this one finds pages without a title.
        for (const auto& [item, html] : in_.pages)
            require(items.count(item) > 0, "tariff: one page per item", item + ".htm has no title");
        for (const auto& link : QuickReferenceLinks()) {
            // With too few titles a position can lie past the end, so the bound is tested before
            // each access, and the message then says "missing".
            const auto p = static_cast<std::size_t>(link.position);
            if (p >= sorted.size() || sorted[p].item != link.item)
                fail("tariff: quick-reference positions",
                     "position " + std::to_string(link.position) + " should be item " + link.item + ", is " +
                         (p < sorted.size() ? sorted[p].item + " " + sorted[p].title : std::string("missing")));
        }
    }

    // --- offshore ------------------------------------------------------------------------------
    // Each ZIP of the state has exactly one zone row, and no other ZIP has one.
    void zoneRows(const std::vector<ZoneRow>& rows, const std::string& state, const std::string& rule) {
        std::map<std::string, int> count;
        for (const auto& r : rows) {
            ++count[r.zip];
            const auto city = usByZip_.find(r.zip);
            if (city == usByZip_.end() || city->second->state != state) fail(rule, r.zip + " is not a ZIP of " + state);
        }
        // count[] creates a zero for a ZIP without any row, so this one comparison finds both
        // missing ZIPs (0 rows) and repeated ones (2 or more).
        for (const auto& r : in_.usCities)
            if (r.state == state && count[r.zip] != 1) fail(rule, r.zip + " has " + std::to_string(count[r.zip]) + " zone rows");
    }

    void offshore() {
        zoneRows(in_.akZones, "AK", "AK Zones: every Alaska ZIP");
        zoneRows(in_.hiZones, "HI", "HI Zones: every Hawaii ZIP");
        zoneRows(in_.prZones, "PR", "PR Delvy zones: every Puerto Rico ZIP");
        std::set<int> airZones;
        for (const auto& z : in_.akZones) {
            // Zones 1 to 6 use the rates by class, zones from 101 up are air zones with rates of
            // their own, and 99 stands apart from both. Zone 100 and the numbers 7 to 98 are
            // refused.
            const bool ok = (z.zone >= 1 && z.zone <= 6) || z.zone == 99 || (z.zone >= 101 && z.zone <= 255);
            if (!ok) fail("AK Zones: zones 1 to 6, 99, 101 and up", z.zip + " zone " + std::to_string(z.zone));
            if (z.zone >= 101) airZones.insert(z.zone);
        }
        std::set<std::string> keys;
        for (const auto& r : in_.akRates) {
            keys.insert(lower(r.key));
            // The key must be spelled from the row's own fields: zone 3 and class 77.5 give
            // "z3c77.5".
            bool ok = r.key == "z" + std::to_string(r.zone) + "c" + r.cls && r.cents[0] > 0;
            // cents[1] to cents[5] must fall strictly and cents[0] stands outside that order.
            // cents[1] needs no test of its own, because it has to exceed a positive cents[2].
            for (std::size_t b = 2; b < 6; ++b) ok &= r.cents[b] > 0 && r.cents[b] < r.cents[b - 1];
            if (!ok) fail("AK Rates: every zone and class", r.key);
        }
        // Six zones with nine classes make 54 required keys.
        for (int zone = 1; zone <= 6; ++zone)
            for (const char* cls : kAkClasses) {
                const std::string key = "z" + std::to_string(zone) + "c" + cls;
                require(keys.count(key) > 0, "AK Rates: every zone and class", "missing " + key);
            }
        std::set<int> airRows;
        for (const auto& r : in_.akAirRates) {
            airRows.insert(r.zone);
            // Air rates must rise strictly from one class group to the next, the opposite
            // direction to rates that fall by weight.
            if (r.minchg <= 0 || r.cl50to925 <= 0 || r.cl100 <= r.cl50to925 || r.cl110to150 <= r.cl100)
                fail("AK Air Rates: every air zone", std::to_string(r.zone));
        }
        // Only air zones that some ZIP uses need a rate row; extra rows do no harm. The Hawaii and
        // Puerto Rico checks below follow the same rule.
        for (int z : airZones) require(airRows.count(z) > 0, "AK Air Rates: every air zone", "missing zone " + std::to_string(z));

        std::set<int> hiZones, hiRows, prZones, prRows;
        for (const auto& z : in_.hiZones) {
            if (z.zone < 1 || z.zone > 16) fail("HI Zones: zones 1 to 16", z.zip + " zone " + std::to_string(z.zone));
            hiZones.insert(z.zone);
        }
        for (const auto& r : in_.hiRates) {
            hiRows.insert(r.zone);
            bool ok = r.minchg > 0 && r.perCft[0] > 0 && !r.island.empty();
            // Neighboring breaks may be equal here, unlike the Alaska class rates, which must fall
            // strictly.
            for (std::size_t b = 1; b < 5; ++b) ok &= r.perCft[b] > 0 && r.perCft[b] <= r.perCft[b - 1];
            if (!ok) fail("HI Rates: every zone", std::to_string(r.zone));
        }
        for (int z : hiZones) require(hiRows.count(z) > 0, "HI Rates: every zone", "missing zone " + std::to_string(z));
        for (const auto& z : in_.prZones) {
            if (z.zone < 1 || z.zone > 255) fail("PR Delvy zones: every Puerto Rico ZIP", z.zip + " zone " + std::to_string(z.zone));
            prZones.insert(z.zone);
        }
        for (const auto& r : in_.prCharges) {
            prRows.insert(r.zone);
            // The charges must satisfy l3m >= l6m >= o6m > 0, which also makes l6m positive
            // without a test of its own.
            if (r.cft <= 0 || r.town.empty() || r.l3m <= 0 || r.l6m > r.l3m || r.o6m > r.l6m || r.o6m <= 0 || r.min <= 0)
                fail("PR charges: every zone", std::to_string(r.zone));
        }
        for (int z : prZones) require(prRows.count(z) > 0, "PR charges: every zone", "missing zone " + std::to_string(z));
    }

    // --- arbitraries and high-cost delivery ----------------------------------------------------
    void remotePlaces() {
        // Holds whole six-character codes, so a Canadian bump must name a full rural postal code
        // and not a four-character key.
        std::set<std::string> rural;
        for (const auto& r : in_.canRural) rural.insert(r.zip);
        std::set<std::string> seen;
        for (const auto& b : in_.ziparbs) {
            // The margin of 1e-9 allows for binary rounding: 0.05 has no exact double, so a
            // computed bump could land a hair outside the limit.
            if (b.bump < 0.05 - 1e-9 || b.bump > 0.25 + 1e-9 || !seen.insert(b.zip).second ||
                (!usByZip_.count(b.zip) && !rural.count(b.zip)))
                fail("ziparbs: bumps 0.05 to 0.25", b.zip + " " + ShortestText(b.bump));
        }
        require(!in_.ziparbs.empty(), "ziparbs: bumps 0.05 to 0.25", "no bumps");
        std::set<std::string> gateways(std::begin(kGatewayZips), std::end(kGatewayZips));
        std::set<std::string> hc;
        // A gateway ZIP may not be on the high-cost list, and the insert refuses repeated ZIPs.
        for (const auto& z : in_.hcdrs235)
            if (!usByZip_.count(z) || gateways.count(z) || !hc.insert(z).second) fail("HCDRS235: ZIPs, not gateways", z);
        require(!in_.hcdrs235.empty(), "HCDRS235: ZIPs, not gateways", "no ZIPs");
    }

    // --- settings and effective date -----------------------------------------------------------
    void settings() {
        std::map<std::string, std::string> values;
        for (const auto& s : in_.settings) {
            // Section and key become one lower-case path, so two settings that differ only in
            // letter case count as duplicates. emplace() keeps the first value.
            const std::string path = lower(s.section + "\\" + s.key);
            if (!values.emplace(path, s.value).second) fail("settings: carrier values", s.section + "/" + s.key + " twice");
            if (!SettingsStore::IsCarrierKey(s.section, s.key)) fail("settings: carrier values", s.section + "/" + s.key + " is not the carrier's");
        }
        // Demands that a setting exists with a value above zero. A pattern additionally fixes its
        // text form, and nullptr means that any positive number will do. "00.00" fits the pattern
        // "99.99" but still fails because its value is zero.
        auto need = [&](const std::string& section, const std::string& key, const char* pattern) {
            const auto it = values.find(lower(section + "\\" + key));
            if (it == values.end()) return fail("settings: carrier values", "missing " + section + "/" + key);
            if (Val(it->second) <= 0 || (pattern && !matches(it->second, pattern)))
                fail("settings: carrier values", section + "/" + key + " = " + it->second);
        };
        for (const char* k : {"hmdinter", "hmdintra", "hglinter", "hglintra", "hprcalif", "hprinter", "hprintra", "canadaus", "flakeys", "jointline"})
            need("floors", k, "99.99");
        for (const char* k : {"USADefault", "Canada_US", "USA_Canada", "CanadaDefault"}) need("discounts", k, "99.9");
        need("Guarantee", "percentage", nullptr);
        need("Version", "currver", nullptr);
        need("Default class", "density", nullptr);
        need("AK", "Discount", nullptr);
        need("AK", "FSC", nullptr);
        need("HI", "FSC", nullptr);
        for (const char* k : {"bunker surcharge", "bunker min", "CFT", "CWT", "floor", "docs"}) need("PR", k, nullptr);
        // The section may itself be a nested path: section "HI\Ocean" with key "L400" is looked up
        // as "hi\ocean\l400".
        for (const char* k : {"L400", "L800", "L801", "min"}) need("HI\\Ocean", k, nullptr);
        for (const char* k : {"CFT", "min", "MilitaryBase"}) need("HI\\Wharfage", k, nullptr);
        // One section for each will-call band. cases() sorts the Hawaii zones into the same four
        // bands.
        for (const char* band : {"z13", "z48", "z911", "z1216"})
            for (const char* k : {"CFT", "minchg"}) need(std::string("HI\\WillCall\\") + band, k, nullptr);

        const std::string& d = in_.effectiveDate;
        // The pattern is tested first, so std::stoi only ever sees two digits and cannot throw.
        // The month must be 1 to 12 and the day 1 to 31, whatever the month.
        const bool date = matches(d, "99/99/9999") && std::stoi(d.substr(0, 2)) >= 1 && std::stoi(d.substr(0, 2)) <= 12 &&
                          std::stoi(d.substr(3, 2)) >= 1 && std::stoi(d.substr(3, 2)) <= 31;
        require(date, "effdate: one line, the effective date", d);
    }

    // --- cases the data must contain -----------------------------------------------------------
    void cases() {
        std::map<std::string, std::set<std::string>> companiesIn;  // state -> companies of its ZIPs
        std::map<std::string, int> zipsOfCompany;
        std::set<char> letters;
        std::map<std::string, std::set<std::string>> statesOfCity;
        // City names are recorded for every US ZIP, but center letters and companies only for ZIPs
        // with a Fullzip row.
        for (const auto& r : in_.usCities) {
            statesOfCity[lower(r.city)].insert(r.state);
            const auto sic = sicOf_.find(r.zip);
            if (sic == sicOf_.end()) continue;
            letters.insert(sic->second[0]);
            companiesIn[r.state].insert(CompanyOfCenterLetter(sic->second[0]));
            ++zipsOfCompany[CompanyOfCenterLetter(sic->second[0])];
        }
        // True only if the state has a ZIP with a service center. companiesIn["CA"] further down
        // creates an empty entry when California is absent, so asking for "CA" after that point
        // would always give true.
        auto hasState = [&](const char* s) { return companiesIn.count(s) > 0; };
        auto inZiplist = [&](const std::string& z3) { return subscriptOf_.count(z3) > 0; };

        bool a = hasState("FL") && letters.count('N') && letters.count('L');
        for (const char* z : {"201", "220", "221", "222", "223", "200", "202", "203", "204", "205"}) a &= inZiplist(z);
        for (int z = 100; z <= 119; ++z) a &= inZiplist(std::to_string(z));
        bool metro = false;
        // Three-digit keys compare as text in the same order as numbers, so the ranges work on
        // strings. One matching prefix is enough.
        for (const auto& [key, sub] : subscriptOf_)
            metro |= digits(key, 3) && ((key >= "900" && key <= "918") || (key >= "926" && key <= "928") ||
                                        (key >= "939" && key <= "951") || key == "954");
        require(a && metro, "case: lane factor A", "Florida, N and L centers, ZIP3 lists or California metro ZIP3s missing");
        require(!in_.ziparbs.empty() && hasState("MS") && hasState("LA"), "case: lane factor B", "bumps, Mississippi or Louisiana missing");

        // operator[] yields 0 for a company that serves no ZIP, so the comparison needs no
        // separate lookup.
        bool minimums = hasState("MN") && hasState("ND") && hasState("NE") && hasState("SD") && zipsOfCompany["HMD"] > 0 &&
                        !in_.prZones.empty();
        bool chicago = false;
        for (int z = 600; z <= 609; ++z) chicago |= inZiplist(std::to_string(z));
        std::set<std::string> provinces;
        for (const auto& r : in_.canCities) provinces.insert(r.state);
        bool east = false, west = false;
        for (const auto& p : provinces) {
            east |= kEasternProvinces.count(p) > 0;
            west |= kWesternProvinces.count(p) > 0;
        }
        require(minimums && chicago && east && west, "case: minimum discounts",
                "MN/ND/NE/SD origins, ZIP3 600-609, eastern and western provinces or an HMD origin to Puerto Rico missing");

        // Every company pair's floor: each US company with an intrastate and an interstate pair,
        // Canadian points, California for HPR, and the Florida Keys.
        bool floors = !in_.canCities.empty() && companiesIn["CA"].count("HPR") > 0;
        // Serving ZIPs in at least two states gives a company an interstate pair between them and
        // an intrastate pair within either one.
        for (const char* company : {"HMD", "HGL", "HPR"}) {
            int statesWith = 0;
            for (const auto& [state, set] : companiesIn) statesWith += set.count(company) > 0;
            floors &= statesWith >= 2;
        }
        // It is not enough for these ZIPs to be in us_cities; each needs a service center as well.
        for (const char* e : kKeysEndings) floors &= sicOf_.count(std::string("330") + e) > 0;
        require(floors, "case: every company pair's floor", "a company, California or the Florida Keys is missing");

        bool twoStates = false;
        for (const auto& [city, set] : statesOfCity) twoStates |= set.size() >= 2;
        require(twoStates, "case: a city name in two states", "none");
        bool usAndCanada = false, citiesAndRural = false;
        std::set<std::pair<std::string, std::string>> canCityProvince;
        for (const auto& r : in_.canCities) {
            usAndCanada |= statesOfCity.count(lower(r.city)) > 0;
            canCityProvince.insert({lower(r.city), r.state});
        }
        // City and province must both agree, so a namesake in another province does not count.
        for (const auto& r : in_.canRural) citiesAndRural |= canCityProvince.count({lower(r.city), r.state}) > 0;
        require(usAndCanada, "case: a name in both us_cities and can_cities", "none");
        require(citiesAndRural, "case: a city in both can_cities and can_rural", "none");
        std::set<std::string> rural4;
        for (const auto& r : in_.canRural) rural4.insert(r.zip.substr(0, 4));
        // Looks for a can_cities key that is not the start of any rural code, so that only the
        // four-character key can find such a place.
        bool onlyByKey = std::any_of(in_.canCities.begin(), in_.canCities.end(), [&](const PlaceRow& r) { return !rural4.count(r.zip); });
        require(onlyByKey, "case: a postal code found only by its 4-character key", "none");
        require(std::any_of(in_.usCities.begin(), in_.usCities.end(), [&](const PlaceRow& r) { return !sicOf_.count(r.zip); }),
                "case: a ZIP missing from Fullzip", "none");
        bool ak99 = false, akAir = false;
        for (const auto& z : in_.akZones) {
            ak99 |= z.zone == 99;
            akAir |= z.zone >= 101;
        }
        require(ak99 && akAir, "case: AK zone 99 and air-only ZIPs", "none");
        std::set<int> bands;
        // Zones 1 to 3, 4 to 8, 9 to 11 and 12 upward become bands 0 to 3, matching the will-call
        // sections z13, z48, z911 and z1216 in settings(). All four must occur.
        for (const auto& z : in_.hiZones) bands.insert(z.zone <= 3 ? 0 : z.zone <= 8 ? 1 : z.zone <= 11 ? 2 : 3);
        require(bands.size() == 4, "case: HI zones in each will-call band", std::to_string(bands.size()) + " bands");
        std::set<int> prZones;
        for (const auto& z : in_.prZones) prZones.insert(z.zone);
        require(prZones.size() >= 2, "case: PR zones", std::to_string(prZones.size()) + " zones");
        equalHawaiiGateways();
    }

    // From some origin, two Hawaii gateways tie for the lowest 2,000 lb rate.
    void equalHawaiiGateways() {
        std::vector<int> gateways;
        for (const char* g : kHawaiiGateways)
            if (const auto it = subscriptOf_.find(std::string(g).substr(0, 3)); it != subscriptOf_.end()) gateways.push_back(it->second);
        // All four gateways need a ziplist subscript, otherwise the comparison would be
        // incomplete.
        if (!lanesComplete() || gateways.size() != 4)
            return fail("case: equal Hawaii gateways", "no lanes to the four gateways");
        for (const auto& [s, key] : keyAt_) {
            if (offshoreZip3_.count(key)) continue;
            // Starts just above the highest 2,000 lb rate that grids() permits, so the first
            // usable rate replaces it.
            int best = 32000, ties = 0;
            for (int g : gateways) {
                const auto [grid, line] = lane(s, g);
                const auto file = in_.grids.find(grid);
                // A gateway without service is skipped here, since grid 99 has no file in valid
                // data.
                if (file == in_.grids.end() || line > static_cast<int>(file->second.size())) continue;
                // Lines count from 1 and the vector from 0; column 4 is the 2,000 lb rate.
                const int rate = file->second[static_cast<std::size_t>(line - 1)][4];
                // A lower rate starts the count again, so a tie at a rate that is later beaten is
                // forgotten. Rates of 2100, 1900, 1900 and 2500 leave best at 1900 and ties at 2,
                // which satisfies the rule. One such origin is enough.
                if (rate < best) {
                    best = rate;
                    ties = 1;
                } else if (rate == best) {
                    ++ties;
                }
            }
            if (ties >= 2) return;
        }
        fail("case: equal Hawaii gateways", "no origin has two gateways at the same lowest rate");
    }

    // Not owned: the installation must outlive the checker, and usByZip_ points into its rows.
    const Installation& in_;
    // Null when there is no source data to compare with.
    const SourceData* src_;
    std::vector<Violation> out_;
    std::unordered_map<std::string, const PlaceRow*> usByZip_;
    std::unordered_map<std::string, std::string> sicOf_;
    std::map<std::string, std::string> firstZipOf_, can3_, companyOfState_;
    std::map<std::string, int> subscriptOfSic_, subscriptOf_;
    // The reverse of subscriptOf_, but limited to subscripts in range; being ordered, it is walked
    // from the lowest subscript up.
    std::map<int, std::string> keyAt_;
    std::vector<LaneKey> at_;  // by subscript
    std::set<std::string> offshoreZip3_;
};

}  // namespace

// The checker lives only for this call. An empty result means that no rule was broken, and with
// null sources the comparison with the source ZIPs is left out.
std::vector<Violation> CheckInstallation(const Installation& in, const SourceData* sources) {
    return Checker(in, sources).run();
}

// Prints at most perRule rows for each rule and then a count of the rest: five rows with perRule 3
// give three lines and "... and 2 more rows". With perRule 0 only the counts appear.
std::string DescribeViolations(const std::vector<Violation>& v, std::size_t perRule) {
    std::map<std::string, std::vector<std::string>> byRule;
    // byRule sorts by name, so this list keeps the rules in the order in which they first failed.
    std::vector<std::string> order;
    for (const auto& x : v) {
        // Must come before the next line, because byRule[x.rule] creates the entry whose absence
        // is tested here.
        if (!byRule.count(x.rule)) order.push_back(x.rule);
        byRule[x.rule].push_back(x.row);
    }
    std::ostringstream s;
    for (const auto& rule : order) {
        const auto& rows = byRule[rule];
        for (std::size_t i = 0; i < rows.size() && i < perRule; ++i) s << "rule broken: " << rule << ": " << rows[i] << "\n";
        if (rows.size() > perRule) s << "rule broken: " << rule << ": ... and " << rows.size() - perRule << " more rows\n";
    }
    return s.str();
}

}  // namespace quotiva::sampledata
