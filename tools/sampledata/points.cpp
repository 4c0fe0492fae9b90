// Service centers, the points they serve, the Canadian base zones and the lane points.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "prng.h"
#include "regions.h"
#include "synthesis.h"

namespace quotiva::sampledata {

const char* const kZipWithoutCenter = "00544";

namespace {

// Centers per group where shippers are too few for density alone to place them well.
const std::map<std::string, int> kFixedCenters = {{"AK", 4}, {"HI", 5}, {"PR", 3}, {"CA", 45}};
// Canadian base points: enough for every sizeable town group, and few enough that the US ZIP3s
// and the base zones fit the 1052 lane subscripts together.
constexpr int kBasePoints = 120;
// Base zones on the dense-freight corridors: the largest metropolitan zones.
constexpr int kDenseZones = 12;
// A town with this many FSAs is always a base point.
constexpr std::size_t kTownFsas = 5;
// Road miles from the terminal beyond which a ZIP is a high-cost delivery region.
constexpr double kHighCostMiles = 95;
// Rural postal codes per rural FSA: LDU digits 1 to 3, four letters each.
constexpr int kRuralDigits = 3;
constexpr int kRuralLetters = 4;

double chord2(const UnitVector& a, const UnitVector& b) { return 2.0 - 2.0 * a.dot(b); }

// Index of the candidate nearest to p (the first of equals).
std::size_t nearest(const UnitVector& p, const std::vector<UnitVector>& candidates) {
    std::size_t best = 0;
    double bestDot = -2;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double d = p.dot(candidates[i]);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return best;
}

struct Clustering {
    std::vector<UnitVector> centres;
    std::vector<std::size_t> owner;  // cluster of each point
};

// k-means on the sphere from a k-means++ start: every point weighs the same, so centres settle
// where points are dense, which for ZIPs and FSAs is where the shippers are.
Clustering kMeans(const std::vector<UnitVector>& pts, std::size_t k, std::uint64_t seed) {
    SplitMix64 rng(seed);
    const std::size_t n = pts.size();
    Clustering c;
    c.centres.push_back(pts[rng.next() % n]);
    std::vector<double> d2(n);
    for (std::size_t i = 0; i < n; ++i) d2[i] = chord2(pts[i], c.centres[0]);
    while (c.centres.size() < k) {
        double total = 0;
        for (double d : d2) total += d;
        std::size_t pick = 0;
        if (total > 0) {
            double r = rng.fraction() * total;
            while (pick + 1 < n && (r -= d2[pick]) >= 0) ++pick;
        }
        c.centres.push_back(pts[pick]);
        for (std::size_t i = 0; i < n; ++i) d2[i] = std::min(d2[i], chord2(pts[i], pts[pick]));
    }
    c.owner.assign(n, k);
    for (int iter = 0; iter < 40; ++iter) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t o = nearest(pts[i], c.centres);
            changed |= o != c.owner[i];
            c.owner[i] = o;
        }
        if (!changed) break;
        // Each cluster's mean, summed in the order of the points as MeanOf sums them, without a
        // list of members per cluster.
        std::vector<UnitVector> sums(k);
        std::vector<std::size_t> members(k, 0);
        for (std::size_t i = 0; i < n; ++i) {
            UnitVector& m = sums[c.owner[i]];
            m.x += pts[i].x;
            m.y += pts[i].y;
            m.z += pts[i].z;
            ++members[c.owner[i]];
        }
        for (std::size_t j = 0; j < k; ++j) {
            if (members[j] > 0) {
                c.centres[j] = Normalised(sums[j]);
                continue;
            }
            // An empty cluster restarts at the point worst served by its own centre.
            std::size_t worst = 0;
            double worstDot = 2;
            for (std::size_t i = 0; i < n; ++i) {
                const double d = pts[i].dot(c.centres[c.owner[i]]);
                if (d < worstDot) {
                    worstDot = d;
                    worst = i;
                }
            }
            c.centres[j] = pts[worst];
        }
    }
    return c;
}

// Where each cluster's center goes: in the cluster's biggest place near its centre (the place
// with the most ZIPs or FSAs, discounted by distance), at that place's point nearest the centre.
// Terminals sit in towns that have freight, not at the geometric middle of nowhere.
std::vector<std::size_t> sitesOf(const std::vector<UnitVector>& pts, const std::vector<std::string>& place, const Clustering& c) {
    constexpr double kMilesPerChord = 3958.8;  // chord length to miles, near enough at these ranges
    constexpr double kReach = 35.0;            // miles at which a place counts half
    std::vector<bool> taken(pts.size(), false);
    std::vector<std::size_t> sites;
    // The points of each cluster and of each place, in the order of the points.
    std::vector<std::vector<std::size_t>> members(c.centres.size());
    std::unordered_map<std::string, std::vector<std::size_t>> atPlace;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (c.owner[i] < members.size()) members[c.owner[i]].push_back(i);
        atPlace[place[i]].push_back(i);
    }
    for (std::size_t j = 0; j < c.centres.size(); ++j) {
        // A place's size: its distinct locations, so that one business with five ZIPs at one
        // address does not outweigh a town.
        std::map<std::string, std::set<std::tuple<double, double, double>>> spots;
        for (const std::size_t i : members[j]) spots[place[i]].insert({pts[i].x, pts[i].y, pts[i].z});
        std::map<std::string, std::size_t> size;
        for (const auto& [name, set] : spots) size[name] = set.size();
        std::size_t best = pts.size();
        double bestScore = -1, bestDot = -3;
        const auto consider = [&](std::size_t i) {
            if (taken[i]) return;
            const double d = pts[i].dot(c.centres[j]);
            const double miles = std::sqrt(std::max(0.0, 2.0 - 2.0 * d)) * kMilesPerChord;
            // A place with a single ZIP is often one business or a base, not a town.
            const auto it = size.find(place[i]);
            const double weight = it == size.end() ? 0.0 : it->second == 1 ? 0.3 : static_cast<double>(it->second);
            const double score = weight / (1.0 + (miles / kReach) * (miles / kReach));
            if (score > bestScore || (score == bestScore && d > bestDot)) {
                bestScore = score;
                bestDot = d;
                best = i;
            }
        };
        // Only a point of one of the cluster's places scores above zero: those are weighed first,
        // in the order of the points; every point is weighed only when none of them is left.
        std::vector<std::size_t> candidates;
        for (const auto& [name, n] : size) {
            const auto& at = atPlace[name];
            candidates.insert(candidates.end(), at.begin(), at.end());
        }
        std::sort(candidates.begin(), candidates.end());
        for (const std::size_t i : candidates) consider(i);
        if (!(bestScore > 0))
            for (std::size_t i = 0; i < pts.size(); ++i) consider(i);
        taken[best] = true;
        sites.push_back(best);
    }
    return sites;
}

// Splits total among groups in proportion to their weights (largest remainder, at least one
// each).
std::map<std::string, int> apportion(const std::map<std::string, std::size_t>& weights, int total) {
    std::map<std::string, int> out;
    if (weights.empty()) return out;
    std::size_t sum = 0;
    for (const auto& [name, w] : weights) sum += w;
    std::vector<std::pair<double, std::string>> rest;
    int given = 0;
    for (const auto& [name, w] : weights) {
        const double exact = static_cast<double>(total) * static_cast<double>(w) / static_cast<double>(sum);
        out[name] = std::max(1, static_cast<int>(exact));
        given += out[name];
        rest.push_back({exact - std::floor(exact), name});
    }
    std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; given < total; i = (i + 1) % rest.size(), ++given) ++out[rest[i].second];
    // Groups raised to one center took theirs from the largest groups.
    while (given > total) {
        auto largest = std::max_element(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        if (largest->second <= 1) break;
        --largest->second;
        --given;
    }
    return out;
}

std::string upperLetters(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
        if (std::isalpha(c) && c < 0x80) out += static_cast<char>(std::toupper(c));
    return out;
}

// A three-letter code: the company letter and two letters of the city, the first pair not yet
// taken; never "BZC", which the program reserves for "no service center".
std::string centerCode(char letter, const std::string& city, std::set<std::string>& taken, SplitMix64& rng) {
    const std::string l = upperLetters(city);
    auto tryCode = [&](char a, char b) {
        const std::string code{letter, a, b};
        if (code == "BZC" || taken.count(code)) return std::string();
        taken.insert(code);
        return code;
    };
    for (std::size_t i = 0; i < l.size(); ++i)
        for (std::size_t j = i + 1; j < l.size(); ++j)
            if (auto code = tryCode(l[i], l[j]); !code.empty()) return code;
    for (int start = rng.between(0, 675), n = 0; n < 676; ++n) {
        const int v = (start + n) % 676;
        if (auto code = tryCode(static_cast<char>('A' + v / 26), static_cast<char>('A' + v % 26)); !code.empty())
            return code;
    }
    throw std::runtime_error(std::string("no free service-center code for letter ") + letter);
}

const char* const kStreets[] = {"Commerce", "Industrial", "Freight", "Distribution", "Terminal",
                                "Logistics", "Enterprise", "Gateway", "Transport", "Warehouse",
                                "Depot", "Cargo", "Trade Center", "Interchange", "Railhead",
                                "Dock", "Shipping", "Carrier", "Trucking", "Harbor"};
const char* const kSuffixes[] = {"Drive", "Way", "Road", "Boulevard", "Court", "Avenue", "Parkway", "Lane"};
const char* const kRues[] = {"rue du Commerce", "rue de l'Industrie", "boulevard du Transport",
                             "rue des Entrepôts", "chemin du Terminus", "rue de la Gare"};
constexpr char kLduLetters[] = "ABCEGHJKLMNPRSTVWXYZ";

std::string fictitiousNumber(const std::string& area, int line) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%s) 555-%04d", area.c_str(), line);
    return buf;
}

std::string tollFreeOf(const std::string& company) {
    return company == "HMD" ? "(800) 555-0142" : company == "HGL" ? "(800) 555-0157"
         : company == "HPR" ? "(800) 555-0163" : "(800) 555-0171";
}

// A center as placed, before it has its code and subscript.
struct PlacedCenter {
    CenterSite site;
    std::string city, postal;  // for the address
};

struct CanadaGroup {
    std::string province, name;
    std::vector<std::size_t> fsas;  // indexes into the nine provinces' FSAs
    UnitVector centroid;
    std::size_t baseFsa = 0;  // when a base point: its base FSA
    bool base = false;
    std::string zone;         // the base zone it maps to
};

}  // namespace

std::string ShortPlaceName(const std::string& fsa, const std::string& name) {
    std::string s = name;
    const auto open = s.find(" (");
    const auto close = s.rfind(')');
    const bool rural = fsa.size() > 1 && fsa[1] == '0';
    if (open != std::string::npos && close != std::string::npos && close > open) {
        if (rural) {
            s = s.substr(open + 2, close - open - 2);
            s = s.substr(0, s.find('/'));
        } else {
            s = s.substr(0, open);
        }
    }
    // "Lethbridge West And Central", "Quebec City Inner North", "Dorval Outskirts": the town.
    static const std::set<std::string> trailing = {"North", "South", "East", "West", "Northeast", "Northwest",
                                                   "Southeast", "Southwest", "Central", "Inner", "Outer",
                                                   "Outskirts", "And", "&"};
    for (;;) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        const auto blank = s.rfind(' ');
        if (blank == std::string::npos || !trailing.count(s.substr(blank + 1))) break;
        s = s.substr(0, blank);
    }
    // Canada Post names the districts of the two biggest cities by side of town ("East Toronto",
    // "Downtown Montreal"); the tariff names the city.
    for (const char* metro : {"Toronto", "Montreal"}) {
        const auto at = s.find(metro);
        const auto end = at + std::string(metro).size();
        if (at != std::string::npos && (at == 0 || s[at - 1] == ' ') && (end == s.size() || s[end] == ' ')) return metro;
    }
    return s;
}

namespace {

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The steps of BuildPoints, sharing the sources and what earlier steps decided.
class PointBuilder {
public:
    PointBuilder(const SourceData& src, Installation& out) : zips_(src.zips), out_(out) {
        for (const auto& f : src.fsas)
            if (!IsUnservedCanadianRegion(f.province)) fsas_.push_back(f);
        for (const auto& f : fsas_) {
            fsaName_.push_back(ShortPlaceName(f.fsa, f.name));
            fsaUnit_.push_back(ToUnit(f.at));
        }
        for (const auto& z : zips_) zipUnit_.push_back(ToUnit(z.at));
    }

    Geography build() {
        placeCenters();
        describeCenters();
        for (std::size_t i = 0; i < zips_.size(); ++i) {
            out_.usCities.push_back({zips_[i].zip, zips_[i].city, zips_[i].state});
            if (zips_[i].zip != kZipWithoutCenter) out_.fullzip.push_back({zips_[i].zip, sicOfZip(i)});
        }
        canadianZones();
        canadianPlaces();
        lanePoints();
        remotePlaces();
        return std::move(geo_);
    }

private:
    std::string sicOfZip(std::size_t i) const { return geo_.centers[subscriptIndex_[zipCenter_[i]]].sic; }
    std::string sicOfFsa(std::size_t i) const { return geo_.centers[subscriptIndex_[fsaCenter_[i]]].sic; }

    // How many centers each group gets: fixed numbers for the offshore states and Canada, the
    // rest by the number of ZIPs.
    std::map<std::string, int> centersPerGroup(const std::map<std::string, std::vector<std::size_t>>& members) const {
        std::map<std::string, std::size_t> weights;
        int fixed = 0;
        for (const auto& [domain, m] : members) {
            if (kFixedCenters.count(domain)) fixed += kFixedCenters.at(domain);
            else weights[domain] = m.size();
        }
        std::map<std::string, int> counts = apportion(weights, kServiceCenters - fixed);
        for (const auto& [domain, n] : kFixedCenters)
            if (members.count(domain)) counts[domain] = n;
        int total = 0;
        for (const auto& [domain, m] : members) {
            if (static_cast<std::size_t>(counts[domain]) > m.size())
                throw std::runtime_error("the sources hold " + std::to_string(m.size()) + " places for the " +
                                         std::to_string(counts[domain]) + " service centers of group " + domain);
            total += counts[domain];
        }
        if (total != kServiceCenters)
            throw std::runtime_error("the sources do not cover every group of service centers (" + std::to_string(total) +
                                     " of " + std::to_string(kServiceCenters) + " placed)");
        return counts;
    }

    // Places each group's centers where its points are dense, and serves every point from the
    // nearest center of its own group.
    void placeCenters() {
        std::map<std::string, std::vector<std::size_t>> members;  // group -> ZIP or FSA indexes
        for (std::size_t i = 0; i < zips_.size(); ++i) members[FindRegion(zips_[i].state)->domain].push_back(i);
        for (std::size_t i = 0; i < fsas_.size(); ++i) members["CA"].push_back(i);
        const auto counts = centersPerGroup(members);
        zipCenter_.assign(zips_.size(), 0);
        fsaCenter_.assign(fsas_.size(), 0);
        for (const auto& [domain, m] : members) {
            const bool canada = domain == "CA";
            std::vector<UnitVector> pts;
            std::vector<std::string> place;
            for (auto i : m) {
                pts.push_back(canada ? fsaUnit_[i] : zipUnit_[i]);
                place.push_back(canada ? fsas_[i].province + "|" + fsaName_[i] : zips_[i].state + "|" + zips_[i].city);
            }
            const Clustering c = kMeans(pts, static_cast<std::size_t>(counts.at(domain)), SeedFor("centers/" + domain));
            std::vector<UnitVector> siteUnits;
            const std::size_t first = placed_.size();
            for (auto s : sitesOf(pts, place, c)) {
                const std::size_t i = m[s];
                siteUnits.push_back(pts[s]);
                PlacedCenter pc;
                pc.site.domain = domain;
                pc.site.canadian = canada;
                pc.site.offshore = domain == "AK" || domain == "HI" || domain == "PR";
                pc.site.state = canada ? fsas_[i].province : zips_[i].state;
                pc.site.at = canada ? fsas_[i].at : zips_[i].at;
                pc.city = canada ? fsaName_[i] : zips_[i].city;
                pc.postal = canada ? fsas_[i].fsa : zips_[i].zip;
                placed_.push_back(pc);
            }
            for (std::size_t p = 0; p < m.size(); ++p)
                (canada ? fsaCenter_ : zipCenter_)[m[p]] = first + nearest(pts[p], siteUnits);
        }
    }

    // Codes, subscripts in code order, and the fictitious names, addresses and numbers.
    void describeCenters() {
        std::set<std::string> taken;
        for (auto& pc : placed_) {
            SplitMix64 rng(SeedFor("code/" + pc.site.state + "/" + pc.postal));
            pc.site.sic = centerCode(FindRegion(pc.site.state)->letter, pc.city, taken, rng);
        }
        std::vector<std::size_t> order(placed_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return placed_[a].site.sic < placed_[b].site.sic; });
        subscriptIndex_.assign(placed_.size(), 0);
        const std::vector<std::string> names = centerNames(order);
        for (std::size_t s = 0; s < order.size(); ++s) {
            subscriptIndex_[order[s]] = s;
            out_.svcctrs.push_back(describe(placed_[order[s]], static_cast<int>(s + 1), names[order[s]]));
            geo_.centers.push_back(placed_[order[s]].site);
        }
    }

    // A terminal is named by its city; two in one city are told apart by side of town.
    std::vector<std::string> centerNames(const std::vector<std::size_t>& order) const {
        std::map<std::string, std::vector<std::size_t>> byCity;
        for (auto i : order) byCity[placed_[i].city + "|" + placed_[i].site.state].push_back(i);
        std::vector<std::string> names(placed_.size());
        for (auto& [key, list] : byCity) {
            std::sort(list.begin(), list.end(), [&](auto a, auto b) { return placed_[a].site.at.lon < placed_[b].site.at.lon; });
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::string& city = placed_[list[k]].city;
                if (list.size() == 1) names[list[k]] = city + " Terminal";
                else if (list.size() == 2) names[list[k]] = city + (k == 0 ? " West" : " East") + " Terminal";
                else names[list[k]] = city + " Terminal " + std::to_string(k + 1);
            }
        }
        return names;
    }

    static ServiceCenterRow describe(const PlacedCenter& pc, int subscript, const std::string& name) {
        const Region& region = *FindRegion(pc.site.state);
        SplitMix64 rng(SeedFor("center/" + pc.site.sic));
        ServiceCenterRow row;
        row.sic = pc.site.sic;
        row.subscript = subscript;
        row.name = name;
        const int number = rng.between(1, 98) * 100 + rng.between(0, 9) * 10;
        if (pc.site.state == "QC")
            row.address = std::to_string(number) + ", " + kRues[rng.between(0, 5)];
        else
            row.address = std::to_string(number) + " " + kStreets[rng.between(0, 19)] + " " + kSuffixes[rng.between(0, 7)];
        std::string postal = pc.postal;
        if (pc.site.canadian)
            postal += " " + std::to_string(rng.between(1, 9)) + kLduLetters[rng.between(0, 19)] + std::to_string(rng.between(0, 9));
        row.cityStateZip = pc.city + ", " + pc.site.state + " " + postal;
        // 555-0100 to 555-0199 are the numbers set aside for fiction.
        const int phone = rng.between(100, 199);
        row.phone = fictitiousNumber(region.areaCode, phone);
        row.fax = fictitiousNumber(region.areaCode, 100 + (phone - 100 + rng.between(1, 99)) % 100);
        row.tollFree = tollFreeOf(region.company);
        return row;
    }

    // Towns (FSAs of one place name), base points among them, and each town's base zone.
    void canadianZones() {
        for (std::size_t i = 0; i < fsas_.size(); ++i) {
            CanadaGroup& g = groups_[{fsas_[i].province, fsaName_[i]}];
            g.province = fsas_[i].province;
            g.name = fsaName_[i];
            g.fsas.push_back(i);
        }
        std::map<std::string, std::set<std::string>> provincesOfName;
        for (auto& [key, g] : groups_) {
            std::vector<UnitVector> u;
            for (auto i : g.fsas) u.push_back(fsaUnit_[i]);
            g.centroid = MeanOf(u);
            g.baseFsa = g.fsas[nearest(g.centroid, u)];
            provincesOfName[lowerCase(g.name)].insert(g.province);
        }
        std::map<std::string, std::size_t> fsaPerProvince;
        for (const auto& f : fsas_) ++fsaPerProvince[f.province];
        std::map<std::string, std::vector<CanadaGroup*>> basesOf;
        for (const auto& [province, wanted] : apportion(fsaPerProvince, kBasePoints)) {
            // A base city's name must lead the rate sheet to its own zone, so a name that two
            // provinces share is never a base point.
            std::vector<CanadaGroup*> candidates;
            for (auto& [key, g] : groups_)
                if (g.province == province && provincesOfName[lowerCase(g.name)].size() == 1) candidates.push_back(&g);
            basesOf[province] = chooseBasePoints(province, static_cast<std::size_t>(wanted), candidates);
        }
        // Every town maps to the nearest base point of its province.
        for (auto& [key, g] : groups_) {
            if (!g.base) {
                const auto& bases = basesOf[g.province];
                if (bases.empty()) throw std::runtime_error("province " + g.province + " has no base point");
                std::vector<UnitVector> u;
                for (const CanadaGroup* b : bases) u.push_back(fsaUnit_[b->baseFsa]);
                g.zone = bases[nearest(g.centroid, u)]->zone;
            }
            fsasInZone_[g.zone] += g.fsas.size();
            if (g.base) out_.basezone00.push_back({g.zone, g.name, g.province});
        }
        std::sort(out_.basezone00.begin(), out_.basezone00.end(), [](const PlaceRow& a, const PlaceRow& b) { return a.zip < b.zip; });
    }

    // Every sizeable town of the province is a base point; clusters of its FSAs place the rest,
    // each at the biggest town of a cluster that has no base point yet.
    std::vector<CanadaGroup*> chooseBasePoints(const std::string& province, std::size_t wanted,
                                               const std::vector<CanadaGroup*>& candidates) {
        const std::size_t k = std::min(wanted, candidates.size());
        if (k == 0) return {};
        std::vector<std::size_t> idx;
        std::vector<UnitVector> pts;
        for (std::size_t i = 0; i < fsas_.size(); ++i)
            if (fsas_[i].province == province) {
                idx.push_back(i);
                pts.push_back(fsaUnit_[i]);
            }
        std::vector<CanadaGroup*> bySize = candidates;
        std::stable_sort(bySize.begin(), bySize.end(), [](const CanadaGroup* a, const CanadaGroup* b) { return a->fsas.size() > b->fsas.size(); });
        std::vector<CanadaGroup*> chosen;
        for (CanadaGroup* g : bySize)
            if (chosen.size() < k && g->fsas.size() >= kTownFsas) {
                g->base = true;
                chosen.push_back(g);
            }
        const Clustering c = kMeans(pts, k, SeedFor("bases/" + province));
        auto clusterOf = [&](std::size_t fsa) {
            return c.owner[static_cast<std::size_t>(std::lower_bound(idx.begin(), idx.end(), fsa) - idx.begin())];
        };
        std::vector<std::size_t> clusterSize(k, 0);
        for (auto o : c.owner) ++clusterSize[o];
        std::vector<bool> served(k, false);
        for (const CanadaGroup* g : chosen) served[clusterOf(g->baseFsa)] = true;
        std::vector<std::size_t> clusters(k);
        for (std::size_t i = 0; i < k; ++i) clusters[i] = i;
        std::stable_sort(clusters.begin(), clusters.end(), [&](auto a, auto b) { return clusterSize[a] > clusterSize[b]; });
        for (int pass = 0; pass < 2 && chosen.size() < k; ++pass)
            for (std::size_t cl : clusters) {
                if (chosen.size() >= k || (pass == 0 && served[cl])) continue;
                CanadaGroup* best = nullptr;
                std::size_t bestCount = 0;
                double bestDot = -2;
                for (CanadaGroup* g : candidates) {
                    if (g->base) continue;
                    std::size_t inside = 0;
                    for (auto i : g->fsas) inside += clusterOf(i) == cl;
                    const double d = g->centroid.dot(c.centres[cl]);
                    if (!best || inside > bestCount || (inside == bestCount && d > bestDot)) {
                        best = g;
                        bestCount = inside;
                        bestDot = d;
                    }
                }
                if (!best) break;
                best->base = true;
                served[cl] = true;
                chosen.push_back(best);
            }
        for (CanadaGroup* g : chosen) g->zone = fsas_[g->baseFsa].fsa;
        return chosen;
    }

    // can3, the 4-character keys of can_cities, the whole rural codes, and their centers.
    void canadianPlaces() {
        std::map<std::size_t, std::string> zoneOfFsa;
        for (const auto& [key, g] : groups_)
            for (auto i : g.fsas) zoneOfFsa[i] = g.zone;
        std::vector<FullzipRow> canadianFullzip;
        for (std::size_t i = 0; i < fsas_.size(); ++i) {
            const Fsa& f = fsas_[i];
            out_.can3.push_back({f.fsa, zoneOfFsa[i]});
            const bool rural = f.fsa[1] == '0';
            // Urban FSAs: a 4-character key for every LDU digit, so any code of the FSA resolves.
            // Rural FSAs: the whole rural codes, and one 4-character key for the codes beyond them.
            for (int d = 1; d <= (rural ? 1 : 9); ++d) {
                const std::string key = f.fsa + std::to_string(d);
                out_.canCities.push_back({key, fsaName_[i], f.province});
                canadianFullzip.push_back({key, sicOfFsa(i)});
            }
            if (!rural) continue;
            SplitMix64 rng(SeedFor("rural/" + f.fsa));
            std::string letters;
            while (static_cast<int>(letters.size()) < kRuralLetters) {
                const char c = kLduLetters[rng.between(0, 19)];
                if (letters.find(c) == std::string::npos) letters += c;
            }
            std::sort(letters.begin(), letters.end());
            for (int d = 1; d <= kRuralDigits; ++d)
                for (char c : letters) {
                    const std::string five = f.fsa + std::to_string(d) + c;
                    out_.canRural.push_back({five + "0", fsaName_[i], f.province});
                    canadianFullzip.push_back({five, sicOfFsa(i)});
                }
        }
        std::sort(canadianFullzip.begin(), canadianFullzip.end(), [](const auto& a, const auto& b) { return a.zip < b.zip; });
        out_.fullzip.insert(out_.fullzip.end(), canadianFullzip.begin(), canadianFullzip.end());
    }

    // Lane points: every ZIP3, then every base zone; the rest of the subscripts stay unused.
    void lanePoints() {
        std::map<std::string, std::vector<std::size_t>> zip3s;
        for (std::size_t i = 0; i < zips_.size(); ++i) zip3s[zips_[i].zip.substr(0, 3)].push_back(i);
        std::map<std::string, std::string> sicByZip;
        for (const auto& r : out_.fullzip) sicByZip[r.zip] = r.sic;
        std::vector<LanePoint> points;
        for (const auto& [zip3, list] : zip3s) {
            LanePoint p;
            p.key = zip3;
            std::vector<UnitVector> u;
            for (auto i : list) u.push_back(zipUnit_[i]);
            p.at = FromUnit(MeanOf(u));
            p.state = zips_[list.front()].state;
            // The program takes a ZIP3's company from the center of its first ZIP.
            const auto sic = sicByZip.find(zips_[list.front()].zip);
            p.company = CompanyOfCenterLetter(sic == sicByZip.end() ? 'B' : sic->second[0]);
            p.places = static_cast<int>(list.size());
            p.offshore = FindRegion(p.state)->offshore;
            points.push_back(p);
        }
        std::vector<std::pair<std::size_t, std::string>> zoneSizes;
        for (const auto& row : out_.basezone00) zoneSizes.push_back({fsasInZone_[row.zip], row.zip});
        std::stable_sort(zoneSizes.begin(), zoneSizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::set<std::string> dense;
        for (std::size_t i = 0; i < zoneSizes.size() && i < kDenseZones; ++i) dense.insert(zoneSizes[i].second);
        for (const auto& row : out_.basezone00) {
            LanePoint p;
            p.key = row.zip;
            p.at = std::find_if(fsas_.begin(), fsas_.end(), [&](const Fsa& f) { return f.fsa == row.zip; })->at;
            p.state = row.state;
            p.company = "HQN";
            p.places = static_cast<int>(fsasInZone_[row.zip]);
            p.canadian = true;
            p.dense = dense.count(row.zip) > 0;
            points.push_back(p);
        }
        if (points.size() > static_cast<std::size_t>(kLanePoints))
            throw std::runtime_error(std::to_string(points.size()) + " lane points do not fit the " +
                                     std::to_string(kLanePoints) + " subscripts of the lane files");
        geo_.lanePoints.assign(kLanePoints, LanePoint{});
        for (std::size_t i = 0; i < points.size(); ++i) {
            geo_.lanePoints[i] = points[i];
            out_.ziplist.push_back({points[i].key, static_cast<int>(i + 1)});
        }
    }

    // Places far from their terminal: a bump on the lane price ("arbitrary") and, farther out,
    // the high-cost delivery surcharge. Gateways are ports with their own terminals, never remote.
    void remotePlaces() {
        const std::set<std::string> gateways(std::begin(kGatewayZips), std::end(kGatewayZips));
        auto bumpFor = [](double miles) {
            return miles <= 60 ? 0.0 : miles <= 80 ? 0.05 : miles <= 100 ? 0.10 : miles <= 125 ? 0.15 : miles <= 150 ? 0.20 : 0.25;
        };
        auto milesToCenter = [&](GeoPoint p, std::size_t center) { return RoadMiles(p, placed_[center].site.at); };
        std::vector<BumpRow> bumps;
        for (std::size_t i = 0; i < zips_.size(); ++i) {
            if (FindRegion(zips_[i].state)->offshore || gateways.count(zips_[i].zip)) continue;
            const double miles = milesToCenter(zips_[i].at, zipCenter_[i]);
            if (const double b = bumpFor(miles); b > 0) bumps.push_back({zips_[i].zip, b});
            if (miles > kHighCostMiles && zips_[i].zip != kZipWithoutCenter) out_.hcdrs235.push_back(zips_[i].zip);
        }
        for (const auto& r : out_.canRural) {
            const std::size_t i = ruralFsa(r.zip);
            if (const double b = bumpFor(milesToCenter(fsas_[i].at, fsaCenter_[i])); b > 0) bumps.push_back({r.zip, b});
        }
        std::sort(bumps.begin(), bumps.end(), [](const BumpRow& a, const BumpRow& b) { return a.zip < b.zip; });
        out_.ziparbs = bumps;
    }

    std::size_t ruralFsa(const std::string& code) const {
        const auto it = std::lower_bound(fsas_.begin(), fsas_.end(), code.substr(0, 3),
                                         [](const Fsa& f, const std::string& key) { return f.fsa < key; });
        return static_cast<std::size_t>(it - fsas_.begin());
    }

    const std::vector<UsZip>& zips_;
    Installation& out_;
    std::vector<Fsa> fsas_;  // the nine provinces', in FSA order
    std::vector<std::string> fsaName_;
    std::vector<UnitVector> zipUnit_, fsaUnit_;
    std::vector<PlacedCenter> placed_;
    std::vector<std::size_t> zipCenter_, fsaCenter_;  // index into placed_
    std::vector<std::size_t> subscriptIndex_;         // placed_ index -> subscript - 1
    std::map<std::pair<std::string, std::string>, CanadaGroup> groups_;  // (province, town)
    std::map<std::string, std::size_t> fsasInZone_;
    Geography geo_;
};

}  // namespace

Geography BuildPoints(const SourceData& src, Installation& out) { return PointBuilder(src, out).build(); }

}  // namespace quotiva::sampledata
