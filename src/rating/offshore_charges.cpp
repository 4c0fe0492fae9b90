#include "rating/offshore_charges.h"

#include <array>
#include <vector>

#include "common/numeric.h"
#include "common/text_rules.h"
#include "rating/break_charges.h"
#include "tariffdata/offshore_rates.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/table_value.h"

namespace quotiva {

namespace {

// The carrier's offshore prices and the ocean volume are used at the precision they are
// stored; each becomes single only where it is passed to a single.
double Setting(const SettingsStore& s, const SettingKey& k) {
    return CheckedSetting(s, k, kMoney);
}

double CubeOf(const std::string& cube) {
    return Val(cube);
}

// cents(x) of the "$##,##0.00" kind: formatted and read back.
float DollarCents(double v) {
    return ParseAmountSingle(FormatDollars(v));
}

// The lines the offshore ratings count: up to the first whose weight text is blank.
int CountedLines(const QuoteState& q) {
    int n = 0;
    while (n < kLineCount && !TrimBlanks(q.Lines[n].Weight).empty()) ++n;
    return n;
}

// ---- Alaska beyond rating -------------------------------------------------------------------

constexpr int kAkColumns = 6;
// Bracket bounds of columns 1 to 5.
constexpr std::array<std::int32_t, 5> kAkBreakWeights = {1000, 2000, 5000, 10000, 32000};

struct AkLine {
    std::int32_t weight = 0;
    float cls = 0;
    // Cents: the minimum charge, then the five bracket rates per hundredweight.
    std::array<std::int32_t, kAkColumns> value{};
};

AkLine ReadAkLine(TariffData& td, const CommodityLine& line, int zone) {
    AkLine a;
    a.weight = RoundHalfEven(Val(line.Weight));
    a.cls = ToSingle(Val(line.Class));
    // Classes above 100 use the class-100 row scaled by the class.
    const bool scaled = a.cls > 101;
    const std::string clsText = scaled ? "100" : TrimBlanks(line.Class);
    // A missing row prices the line as 0.
    const auto cents = AlaskaBeyondRates(td, zone, clsText);
    if (!cents) return a;
    for (int k = 0; k < kAkColumns; ++k) {
        const auto v = static_cast<std::int32_t>((*cents)[static_cast<std::size_t>(k)]);
        a.value[k] = scaled ? RoundHalfEven(RoundToCents(double(v) * a.cls / 100)) : v;
    }
    return a;
}

float AlaskaBeyondCharge(TariffData& td, QuoteState& q) {
    BreakResults& b = q.Break;
    std::vector<AkLine> lines;
    int zone = q.OffshoreZone;
    // Air-only points are rated to zone 1 over the road; the air leg is charged apart.
    if (zone > 100) zone = 1;
    std::int32_t total = 0;
    for (int i = 0, n = CountedLines(q); i < n; ++i) {
        lines.push_back(ReadAkLine(td, q.Lines[i], zone));
        total += lines.back().weight;
    }
    if (lines.empty()) return 0;

    // Above the last bracket the shipment is rated in the last bracket.
    int pos = kAkColumns - 2;
    for (int p = 0; p < static_cast<int>(kAkBreakWeights.size()); ++p)
        if (kAkBreakWeights[p] >= total) {
            pos = p;
            break;
        }
    b.NaturalBreak = static_cast<std::uint8_t>(pos + 1);
    b.LastBreak = kAkColumns - 1;

    if (total < 2000) b.GrossCharge[0] = RoundToCents(lines[0].value[0] / 100.0);

    // The deficit weight of a several-line shipment goes at the rate of its lowest class, as
    // over the mainland; the first such line on a tie.
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].cls < lines[lowest].cls) lowest = i;

    int best = b.NaturalBreak;
    for (int c = b.NaturalBreak; c < kAkColumns; ++c) {
        const bool heavier = c > b.NaturalBreak;
        if (lines.size() == 1) {
            const AkLine& l = lines[0];
            const float rate = RoundToCents(l.value[c] / 100.0);
            b.LineRate[c][0] = rate;
            if (!heavier) {
                b.GrossCharge[c] = RoundToCents(double(rate) * l.weight / 100);
            } else {
                b.BreakWeight[c] = static_cast<float>(kAkBreakWeights[pos]);
                b.DeficitWeight[c] = b.BreakWeight[c] - static_cast<float>(l.weight);
                b.LineCharge[c][0] = RoundToCents(double(rate) * l.weight / 100);
                b.DeficitCharge[c] = RoundToCents(double(b.DeficitWeight[c]) / 100 * rate, 0);
                b.GrossCharge[c] = ToSingle(double(b.DeficitCharge[c]) + b.LineCharge[c][0]);
                ++pos;
            }
        } else {
            b.LineChargeSum = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const float rate = RoundToCents(lines[i].value[c] / 100.0);
                b.LineRate[c][i] = rate;
                b.LineCharge[c][i] = RoundToCents(double(rate) * lines[i].weight / 100);
                b.LineChargeSum += b.LineCharge[c][i];
            }
            if (heavier) {
                b.DeficitRate[c] = b.LineRate[c][lowest];
                b.DeficitWeight[c] = static_cast<float>(kAkBreakWeights[pos] - total);
                b.DeficitCharge[c] =
                    RoundToCents(double(b.DeficitWeight[c]) / 100 * b.DeficitRate[c]);
                b.LineChargeSum += b.DeficitCharge[c];
                ++pos;
            }
            b.GrossCharge[c] = ToSingle(b.LineChargeSum);
        }
        if (b.GrossCharge[c] < b.GrossCharge[best]) best = c;
    }
    if (total < 2000) return MaxSingle(b.GrossCharge[0], b.GrossCharge[best]);
    return b.GrossCharge[best];
}

// ---- Hawaii and Puerto Rico -------------------------------------------------------------

float HawaiiOcean(const SettingsStore& s, double cube) {
    namespace k = settings;
    const double rate = Setting(s, cube < 401 ? k::kHIOceanL400
                                   : cube < 801 ? k::kHIOceanL800
                                                : k::kHIOceanL801);
    const float charge = ToSingle(rate * cube);
    // The minimum holds only for the smallest cube bracket.
    if (cube < 401) return MaxSingle(charge, ToSingle(Setting(s, k::kHIOceanMin)));
    return charge;
}

float PuertoRicoOcean(const SettingsStore& s, double cube, std::int32_t weight) {
    namespace k = settings;
    const float byCube = ToSingle(Setting(s, k::kPRCft) * cube);
    const float byWeight = ToSingle(weight / 100.0 * Setting(s, k::kPRCwt));
    return MaxSingle(MaxSingle(byCube, byWeight), ToSingle(Setting(s, k::kPRFloor)));
}

// The will-call band of a Hawaii zone: up to 3, 4 to 8, 9 to 11, 12 and above.
int WillCallBand(int zone) {
    if (zone <= 3) return 0;
    if (zone <= 8) return 1;
    if (zone <= 11) return 2;
    return 3;
}

}  // namespace

float ComputeOceanCharge(TariffData& td, const SettingsStore& settings, QuoteState& q,
                         const std::string& cube, std::int32_t weight) {
    if (q.OffshoreState == "PR") return PuertoRicoOcean(settings, CubeOf(cube), weight);
    if (q.OffshoreState == "HI") return HawaiiOcean(settings, CubeOf(cube));
    if (q.OffshoreState == "AK") return AlaskaBeyondCharge(td, q);
    return 0;
}

float ComputeAlaskaAirCharge(TariffData& td, const QuoteState& q, std::uint8_t zone) {
    if (zone < 100) return 0;
    // A zone the table lacks prices as 0.
    const AlaskaAirRates air = AlaskaAirRatesOfZone(td, zone).value_or(AlaskaAirRates{});
    float sum = 0;
    for (int i = 0, n = CountedLines(q); i < n; ++i) {
        const double cls = Val(q.Lines[i].Class);
        double rate;
        if (cls < 100)
            rate = air.below100;
        else if (cls == 100)
            rate = air.at100;
        else if (cls < 175)
            rate = air.below175;
        else return kNoAirService;
        const float charge = DollarCents(Val(q.Lines[i].Weight) / 100 * rate);
        sum = ToSingle(double(sum) + MaxSingle(charge, ToSingle(air.minCharge)));
    }
    return sum;
}

float ComputeBunkerSurcharge(const SettingsStore& settings, const QuoteState& q, float base) {
    namespace k = settings;
    if (q.DestIsPR)
        return MaxSingle(ToSingle(base / 100.0 * Setting(settings, k::kPRBunkerSurcharge)),
                         ToSingle(Setting(settings, k::kPRBunkerMin)));
    const double fsc = CheckedSetting(settings, q.DestIsAK ? k::kAKFsc : k::kHIFsc, kPercent);
    return DollarCents(fsc * base);
}

float HawaiiWharfage(const SettingsStore& settings, const std::string& cube) {
    namespace k = settings;
    return MaxSingle(ToSingle(Setting(settings, k::kHIWharfageCft) * CubeOf(cube)),
                     ToSingle(Setting(settings, k::kHIWharfageMin)));
}

float OceanLinehaulCharge(TariffData& td, const SettingsStore& settings, const QuoteState& q,
                          const std::string& cube, std::int32_t weight) {
    namespace k = settings;
    const double cu = CubeOf(cube);
    if (q.OffshoreState == "PR") {
        const auto r = PuertoRicoZoneRatesFor(td, q.OffshoreZone, weight);
        if (!r) return 0;
        const float byCube = ToSingle(r->perCft * cu);
        const float byWeight = ToSingle(weight / 100.0 * r->perCwt);
        return MaxSingle(MaxSingle(byCube, byWeight), ToSingle(r->minimum));
    }
    if (q.OffshoreState != "HI") return 0;
    if (q.HawaiiWillCall) {
        const int band = WillCallBand(q.OffshoreZone);
        return MaxSingle(ToSingle(Setting(settings, k::kHIWillCallCft[band]) * cu),
                         ToSingle(Setting(settings, k::kHIWillCallMin[band])));
    }
    const auto r = HawaiiZoneRatesFor(td, q.OffshoreZone, cu);
    if (!r) return 0;
    return MaxSingle(ToSingle(r->perCft * cu), ToSingle(r->minimum));
}

}  // namespace quotiva
