#include "rating/batch_run.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "rating/shipment_checks.h"
#include "tariffdata/batch_tables.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"

namespace quotiva {

namespace {

std::string foldCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// What the per-row procedure would look up again and again, kept the first time: each value is
// what the same procedure returns, so the rows equal the per-row procedure's.
class LaneCache {
public:
    LaneCache(TariffData& td, QuoteState& q) : td_(td), q_(q) {
        // ziparbs keys compare without regard to case, as its seeks do.
        for (const std::string& code : BumpedCodes(td)) bumped_.insert(foldCase(code));
    }

    std::int16_t subscript(const std::string& key) {
        auto it = subscripts_.find(key);
        if (it == subscripts_.end()) it = subscripts_.emplace(key, ZipSubscript(td_, key)).first;
        return it->second;
    }

    const std::string& baseZone(const std::string& zip) {
        const std::string head = LeftText(zip, 3);
        auto it = zones_.find(head);
        if (it == zones_.end()) it = zones_.emplace(head, CdnBaseZone(td_, head)).first;
        return it->second;
    }

    std::int32_t gridCode(std::int16_t destSubscript) {
        std::int32_t& code = codes_[static_cast<std::size_t>(destSubscript)];
        if (code < 0) code = LaneGridCodeNumber(td_, q_.Orig.Subscript, destSubscript);
        return code;
    }

    // Lane factor A reads, of the destination, only its state and lane key.
    float factorA() {
        const std::string key = q_.Dest.State + '|' + q_.Dest.Zip3;
        auto it = factorA_.find(key);
        if (it == factorA_.end()) it = factorA_.emplace(key, ComputeLaneFactorA(td_, q_)).first;
        return it->second;
    }

    // Lane factor B reads, of the destination, its state, its code's first three characters and
    // the bump of the whole code; codes without a bump share the value of their state and head.
    float factorB() {
        if (bumped_.count(foldCase(q_.Dest.Zip))) return ComputeLaneFactorB(td_, q_);
        const std::string key = q_.Dest.State + '|' + LeftText(q_.Dest.Zip, 3);
        auto it = factorB_.find(key);
        if (it == factorB_.end()) it = factorB_.emplace(key, ComputeLaneFactorB(td_, q_)).first;
        return it->second;
    }

private:
    TariffData& td_;
    QuoteState& q_;
    std::unordered_set<std::string> bumped_;
    std::unordered_map<std::string, std::int16_t> subscripts_;
    std::unordered_map<std::string, std::string> zones_;
    std::vector<std::int32_t> codes_ = std::vector<std::int32_t>(kLanePointCount + 1, -1);
    std::unordered_map<std::string, float> factorA_;
    std::unordered_map<std::string, float> factorB_;
};

// The eleven values depend only on the grid line (its code), the two factors and the run's class
// and discount; destinations of one lane with the same factors share them.
struct ValueKey {
    std::int32_t code;
    float a, b;
    bool operator==(const ValueKey& o) const { return code == o.code && a == o.a && b == o.b; }
};
struct ValueKeyHash {
    std::size_t operator()(const ValueKey& k) const {
        std::uint32_t a = 0, b = 0;
        std::memcpy(&a, &k.a, sizeof a);
        std::memcpy(&b, &k.b, sizeof b);
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(a) << 32 | b) ^
                                          static_cast<std::uint64_t>(k.code) * 0x9E3779B97F4A7C15ull);
    }
};

// Sets the destination of q from one Fullzip code; false when the destination gets no row
// (no lane subscript, not a point, or a Canadian code without base zone).
bool setDestination(LaneCache& cache, QuoteState& q, const BatchDestination& d) {
    LanePoint& dest = q.Dest;
    dest.Zip = d.zip;
    const std::string head = LeftText(d.zip, 3);
    if (IsNumeric(head) && cache.subscript(head) == 0) return false;
    if (IsNumeric(d.zip)) {
        // What LookupPoint finds for a ZIP: its us_cities row's state and its ZIP3's subscript.
        if (!d.inUsCities) return false;
        dest.Zip3 = head;
        dest.State = d.usState;
        dest.Subscript = cache.subscript(head);
        dest.Country = kCountryUS;
        return dest.Subscript != 0;
    }
    dest.Zip3 = cache.baseZone(d.zip);
    dest.Subscript = cache.subscript(dest.Zip3);
    dest.State = CanadaPonyProv(LeftText(dest.Zip3, 1));
    dest.Country = kCountryCanada;
    // Without a base zone or subscript there is no lane to read.
    return !dest.Zip3.empty() && dest.Subscript != 0;
}

}  // namespace

std::string CanadaPonyProv(const std::string& letter) {
    if (letter.size() != 1) return "";
    switch (letter[0]) {
        case 'B': return "NS";
        case 'C': return "PE";
        case 'E': return "NB";
        case 'G': case 'H': case 'J': return "QC";
        case 'K': case 'L': case 'M': case 'N': case 'P': return "ON";
        case 'R': return "MB";
        case 'S': return "SK";
        case 'T': return "AB";
        default: return "";
    }
}

bool VerifyBatchOrigin(TariffData& td, QuoteState& q, const std::string& code) {
    std::string zip = TrimBlanks(code);
    for (char& c : zip)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    q.Orig.Zip = zip;
    NoPointWindow none;
    return LookupPoint(td, q, none, zip, false);
}

bool IsLegalBatchDiscount(const std::string& discountText) {
    // Only what the box can hold: any other text ("100", "-0", "99.95", "abc", "1e3") would rate
    // every destination at whatever Val reads in it, a discount nobody typed ("100": every rate
    // 0).
    return IsPercentBoxText(discountText, " ");
}

std::array<float, kBreakCount> BatchRateValues(const std::array<std::int32_t, 12>& gridRate,
                                               float laneFactorA, float laneFactorB,
                                               const std::string& classText,
                                               const std::string& discountText) {
    std::array<float, kBreakCount> v{};
    const double classPct = Val(classText);
    for (int c = 0; c < kBreakCount; ++c) {
        float x = RoundToCents(static_cast<double>(gridRate[static_cast<std::size_t>(c)]) *
                               laneFactorA);
        x = RoundToCents(static_cast<double>(x) * laneFactorB);
        // The minimum charge is in dollars and does not depend on the class.
        v[static_cast<std::size_t>(c)] =
            c == 0 ? ToSingle(x / 100.0) : RoundToCents(x / 100.0 * (classPct / 100));
    }
    // BatchDiscountFactor
    const float factor = ToSingle(1 - Val(discountText) / 100);
    for (float& x : v) x = RoundToCents(static_cast<double>(factor) * x);
    return v;
}

BatchRunResult RunBatch(TariffData& td, QuoteState& q, const BatchRunRequest& request) {
    if (q.Orig.Country == kCountryNotVerified || q.Orig.Subscript == 0)
        throw DataError(kErrBadFormat, "Origin not verified.");
    if (!IsLegalBatchDiscount(request.discountText))
        throw DataError(kErrBadFormat, "Illegal discount level");
    // Any other text would rate every destination at a class of its leading number: 0 rates
    // for "" or "abc", negative ones for "-50".
    if (!IsFreightClassText(request.classText, td.ClassList))
        throw DataError(kErrBadFormat, "The class \"" + LeftChars(request.classText, 20) +
                                           "\" is not one of the 18 freight classes, 50 to 500.");

    // Read before the first write: a write resets table walks, and the walk is not needed again.
    const std::vector<BatchDestination> destinations = BatchDestinations(td);
    LaneCache cache(td, q);

    BatchRunResult result;
    PonyoutWriter ponyout(td, request.deleteExisting, q.Orig.Zip, request.classText);
    std::unordered_map<ValueKey, std::array<float, kBreakCount>, ValueKeyHash> rowValues;
    for (const BatchDestination& d : destinations) {
        if (!setDestination(cache, q, d)) continue;
        const std::int32_t code = cache.gridCode(q.Dest.Subscript);
        q.GridCode = code;
        if (code == kNoServiceGridCode) continue;
        const auto& rates = GridLineRates(td, code);
        std::copy(rates.begin(), rates.end(), q.GridRate.begin());
        q.GridRate[11] = 0;
        q.LaneFactorA = cache.factorA();
        q.LaneFactorB = cache.factorB();
        const ValueKey key{code, q.LaneFactorA, q.LaneFactorB};
        auto it = rowValues.find(key);
        if (it == rowValues.end())
            it = rowValues.emplace(key, BatchRateValues(q.GridRate, q.LaneFactorA, q.LaneFactorB,
                                                      request.classText, request.discountText))
                     .first;
        ponyout.add(d.zip, it->second);
        ++result.rowsWritten;
    }
    ponyout.commit();
    return result;
}

}  // namespace quotiva
