// A seeded sweep of the whole rating path on a copy of the sample installation: a few hundred
// shipments between points drawn from its own tables (US ZIPs, Canadian postal codes, Alaska,
// Hawaii and Puerto Rico destinations through their gateways), resolved in the main window's
// order, with varied lines, densities, ocean cubes, picked services and fuel surcharges. Every
// quote must keep the invariants a user reads off the quote window: amounts that are money,
// a net charge that is the gross less the discount, totals that add up, nothing left over from
// the quote before, and the same grid when the same shipment is rated again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/numeric.h"
#include "fixture.h"
#include "rating/accessorials.h"
#include "rating/break_charges.h"
#include "rating/quote_run.h"
#include "rating/rating_errors.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_access.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {
namespace {

constexpr unsigned kSeed = 20021;
constexpr int kShipments = 300;

// Answers the layout's questions from the shipment's script and keeps what it was told.
class ScriptedUi : public QuoteUi {
public:
    float codAmount = 0;
    std::vector<std::string> messages;
    int ShowMessage(const std::string& text, int, const std::string& title) override {
        messages.push_back(title + ": " + text);
        return kMsgYes;
    }
    float AskCodAmount() override { return codAmount; }
};

// "$1,234.56", "1234.56" or "$0.00" as cents; nothing for any other text, negative amounts
// included.
std::optional<std::int64_t> MoneyCents(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    const std::size_t point = text.find('.', i);
    if (point == std::string::npos || point == i || text.size() != point + 3) return std::nullopt;
    const std::string whole = text.substr(i, point - i);
    std::string digits;
    const bool grouped = whole.find(',') != std::string::npos;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        const char c = whole[k];
        if (c == ',') {
            // A separator stands exactly three digits from the next one or the point.
            if ((whole.size() - k - 1) % 4 != 3 || k == 0) return std::nullopt;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (grouped && (whole.size() - k - 1) % 4 == 3) return std::nullopt;
        digits += c;
    }
    if (!std::isdigit(static_cast<unsigned char>(text[point + 1])) ||
        !std::isdigit(static_cast<unsigned char>(text[point + 2])))
        return std::nullopt;
    return std::stoll(digits) * 100 + (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
}

std::int64_t Cents(double v) {
    return std::llround(v * 100);
}

const std::string& RateText(const QuoteGrid& g, int r) {
    return g.Rows[r][static_cast<int>(QuoteColumn::Rate)].Text;
}
const std::string& ChargeText(const QuoteGrid& g, int r) {
    return g.Rows[r][static_cast<int>(QuoteColumn::Charge)].Text;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

const char* const kOffshoreTitles[] = {
    "BEYOND CHARGES",    "OCEAN CHARGES",     "AIR CHARGES",
    "BUNKER SURCHARGE",  "DOCUMENT CHARGE",   "WHARFAGE CHARGE",
    "WILL CALL CHARGES", "ZONE DLVY CHARGES", "MILITARY BASE CHARGE"};
constexpr const char* kCanadaDiscountNote = "Halvard Canada discount included in above rate ";

bool IsOffshoreTitle(const std::string& t) {
    for (const char* o : kOffshoreTitles)
        if (t == o) return true;
    return false;
}

std::string Describe(const QuoteGrid& g) {
    std::ostringstream out;
    for (std::size_t r = 0; r < g.Rows.size(); ++r) {
        out << r << ":";
        for (const auto& c : g.Rows[r]) out << " [" << c.Text << "]";
        out << "\n";
    }
    return out.str();
}

// One shipment as the main window would pass it on.
struct Shipment {
    std::string orig, dest;
    std::vector<std::string> weights, classes, densities;
    std::string oceanCube;
    bool willCall = false;
    std::vector<std::string> services;
    float codAmount = 0;
    std::string fuel;
};

class RatingSweep : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tmp = new testing::TempDir;
        // A copy: the sweep picks services in the database, which the other tests read.
        const std::string install = tmp->file("install");
        std::filesystem::copy(QUOTIVA_SAMPLE_INSTALL, install,
                              std::filesystem::copy_options::recursive);
        td = new TariffData;
        td->installDir = install;
        settings = new SettingsStore(tmp->file("user.ini"), SettingsStore::CarrierFile(install));
        LoadTariffData(*td, *settings);
    }
    static void TearDownTestSuite() {
        CloseTariffData(*td);
        delete settings;
        delete td;
        delete tmp;
    }

    static std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        QueryRecordset rs = td->dbTariff->query(sql);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).text());
        return out;
    }

    static TariffData* td;
    static SettingsStore* settings;
    static testing::TempDir* tmp;
};

TariffData* RatingSweep::td = nullptr;
SettingsStore* RatingSweep::settings = nullptr;
testing::TempDir* RatingSweep::tmp = nullptr;

// The main window's steps for typed codes: the origin, then the destination with its offshore
// gateway, then the shipping-location marks. False where the window refuses the shipment.
bool ResolveLane(TariffData& td, QuoteState& q, const std::string& orig, const std::string& dest) {
    NoPointWindow window;
    q.Orig.Zip = orig;
    q.Orig.Country = kCountryNotVerified;
    if (!LookupPoint(td, q, window, q.Orig.Zip, false)) return false;
    if (IsAlaskaHawaiiPR(td, q.Orig.Zip)) return false;

    q.Dest.Zip = dest;
    q.Dest.Country = kCountryNotVerified;
    q.OffshoreName.clear();
    q.OffshoreState.clear();
    q.OffshoreZip.clear();
    q.OffshoreZone = 0;
    q.DestIsAK = q.DestIsHI = q.DestIsPR = false;
    if (!LookupPoint(td, q, window, q.Dest.Zip, true)) return false;
    if (IsAlaskaHawaiiPR(td, q.Dest.Zip)) {
        SetOffshoreDestination(td, q, q.Dest.State);
        if (IsSpecialServiceZip(q.OffshoreZip) || IsAlaskaNoServiceZip(td, q.OffshoreZip))
            return false;
        const std::string gateway = q.Dest.Zip;
        LookupPoint(td, q, window, gateway, true);
    }
    if (q.Orig.Country + q.Dest.Country >= kCountryNotVerified) return false;
    q.Orig.IsShipLoc = IsShipLocZip(td, q, q.Orig.Zip3, false);
    q.Dest.IsShipLoc = IsShipLocZip(td, q, q.Dest.Zip3, true);
    return true;
}

// Picks exactly the shipment's services, as the main window's list stores them.
void PickServices(TariffData& td, const std::vector<std::string>& all,
                  const std::vector<std::string>& picked) {
    Recordset& rs = *td.rsAccessorials;
    rs.setIndex("byname");
    for (const auto& name : all) {
        rs.seek(Value(name));
        if (rs.noMatch()) continue;
        rs.edit();
        const bool on = std::find(picked.begin(), picked.end(), name) != picked.end();
        rs.setField("apply", Value(on ? 1 : 0));
        rs.update();
    }
}

// The invariants of one quote: `rated` as the rating left it, `q` and `g` after the layout (the
// Alaska beyond rating reuses the weight-break results).
void CheckQuote(TariffData& td, const QuoteState& rated, const QuoteState& q, const QuoteGrid& g) {
    const BreakResults& b = rated.Break;
    const bool c2c = IsCanadaToCanada(q);
    const int rb = q.RatedBreak;

    // The quoted column is rated, the cheapest of them, or the minimum charge.
    ASSERT_GE(b.NaturalBreak, 1);
    ASSERT_LE(b.LastBreak, 10);
    ASSERT_LE(b.NaturalBreak, b.LastBreak);
    if (rb == 0) {
        EXPECT_LT(b.TotalWeight, 2000);
    } else {
        EXPECT_GE(rb, b.NaturalBreak);
        EXPECT_LE(rb, b.LastBreak);
    }
    // The minimum charge is quoted when it is above the cheapest rated column.
    float cheapest = b.NetCharge[b.NaturalBreak];
    for (int c = b.NaturalBreak; c <= b.LastBreak; ++c)
        cheapest = std::min(cheapest, b.NetCharge[c]);
    if (rb == 0) {
        EXPECT_GT(b.NetCharge[0], cheapest);
    } else {
        EXPECT_EQ(b.NetCharge[rb], cheapest);
    }
    for (int c = b.NaturalBreak; c <= b.LastBreak; ++c) {
        // Every net charge is the gross less the discount, and none is negative.
        EXPECT_EQ(Cents(b.NetCharge[c]), Cents(b.GrossCharge[c]) - Cents(b.DiscountAmount[c]))
            << "column " << c;
        EXPECT_GE(b.DiscountAmount[c], 0) << "column " << c;
        EXPECT_GT(b.GrossCharge[c], 0) << "column " << c;
    }
    if (b.TotalWeight < 2000) {
        // The minimum charge's net is its gross less the discount, raised to the lane's floor.
        const std::int64_t own = Cents(b.GrossCharge[0]) - Cents(b.DiscountAmount[0]);
        EXPECT_EQ(Cents(b.NetCharge[0]), std::max(own, Cents(Val(q.LaneFloor))));
        EXPECT_EQ(rated.MinChargeApplies, own < Cents(b.NetCharge[0]));
    }

    // Every charge cell is money, apart from the Canadian discount note.
    const int rows = static_cast<int>(g.Rows.size());
    for (int r = 0; r < rows; ++r) {
        const std::string& t = ChargeText(g, r);
        if (IsBlankCaption(t) || t == kCanadaDiscountNote) continue;
        EXPECT_TRUE(MoneyCents(t)) << "row " << r << " charge [" << t << "]";
    }
    for (int r = 0; r < b.LineCount && r < rows; ++r) {
        const std::string& t = RateText(g, r);
        if (IsBlankCaption(t) || t == "M") continue;
        EXPECT_TRUE(MoneyCents(t)) << "row " << r << " rate [" << t << "]";
    }

    // The row the add-ons start below: "Net Charges", or the Canadian discount note.
    int netRow = -1;
    for (int r = 0; r < rows && netRow < 0; ++r)
        if ((!c2c && RateText(g, r) == "Net Charges") ||
            (c2c && ChargeText(g, r) == kCanadaDiscountNote))
            netRow = r;
    ASSERT_GE(netRow, 0) << "no net-charge row";
    const std::int64_t net = Cents(b.NetCharge[rb]);
    if (c2c) {
        // Between Canadian points the shipment's own row (the line, the minimum charge or the
        // totals) shows the net the total is built on; the rated columns' net is taken off the
        // gross by a rounding of its own, which may differ by a cent.
        ASSERT_GE(netRow, 2);
        const auto shown = MoneyCents(ChargeText(g, netRow - 2));
        ASSERT_TRUE(shown) << "row " << netRow - 2;
        EXPECT_LE(std::llabs(*shown - net), rb == 0 && b.LineCount == 1 ? 0 : 1)
            << "row " << netRow - 2;
    } else {
        const auto shown = MoneyCents(ChargeText(g, netRow));
        ASSERT_TRUE(shown);
        EXPECT_EQ(*shown, net);
        // The amount two rows up less the discount row (when there is one) is the net.
        ASSERT_GE(netRow, 2);
        const auto gross = MoneyCents(ChargeText(g, netRow - 2));
        ASSERT_TRUE(gross) << "row " << netRow - 2;
        std::int64_t discount = 0;
        if (!IsBlankCaption(ChargeText(g, netRow - 1))) {
            EXPECT_EQ(g.DiscountBoxRow, std::optional<int>(netRow - 1));
            EXPECT_EQ(g.DiscountBoxText, q.DiscountPct[rb]);
            discount = MoneyCents(ChargeText(g, netRow - 1)).value_or(-1);
        }
        EXPECT_EQ(*gross - discount, *shown) << "gross less discount is not the net charge";
    }

    // The offshore rows begin at the first offshore title; they come exactly for an offshore
    // destination.
    int offshoreRow = rows;
    for (int r = netRow + 1; r < rows && offshoreRow == rows; ++r)
        if (IsOffshoreTitle(RateText(g, r))) offshoreRow = r;
    const bool offshore = IsAlaskaHawaiiPR(td, q.OffshoreZip);
    EXPECT_EQ(offshoreRow < rows, offshore);

    // The land total: the net charge with every add-on row below it adds up to the last total
    // row. Services priced per hundredweight, the fuel surcharge and the guaranteed service are
    // shown rounded but totalled whole: each such row may move the total by a cent, no more.
    int landTotalRow = -1;
    for (int r = netRow + 1; r < offshoreRow; ++r)
        if (StartsWith(RateText(g, r), "TOTAL")) landTotalRow = r;
    std::int64_t sum = net;
    std::int64_t slack = 0;
    for (int r = netRow + 1; r < offshoreRow; ++r) {
        const std::string& title = RateText(g, r);
        const std::string& amount = ChargeText(g, r);
        if (IsBlankCaption(amount) || StartsWith(title, "TOTAL")) continue;
        EXPECT_LT(r, landTotalRow) << "add-on row " << r << " [" << title << "] below the total";
        ++slack;
        sum += MoneyCents(amount).value_or(0);
    }
    std::int64_t landTotal = net;
    if (landTotalRow >= 0) landTotal = MoneyCents(ChargeText(g, landTotalRow)).value_or(-1);
    EXPECT_LE(std::llabs(landTotal - sum), slack)
        << "land total " << landTotal << " against net and add-ons " << sum;
    if (!c2c) {
        EXPECT_LE(std::llabs(Cents(q.QuoteTotal) - landTotal), slack);
    }

    if (offshore) {
        // The ocean, wharfage and delivery amounts are shown rounded but totalled whole, in
        // single precision: each row may move the total by a cent, never by more.
        std::int64_t all = landTotal;
        std::int64_t slackAll = slack;
        int totalRow = -1;
        for (int r = offshoreRow; r < rows; ++r) {
            const std::string& amount = ChargeText(g, r);
            if (IsBlankCaption(amount)) continue;
            if (RateText(g, r) == "TOTAL CHARGES") {
                totalRow = r;
                continue;
            }
            EXPECT_LT(totalRow, 0) << "offshore row below the total";
            all += MoneyCents(amount).value_or(0);
            ++slackAll;
        }
        EXPECT_EQ(totalRow >= 0, g.Complete);
        if (totalRow >= 0) {
            EXPECT_LE(std::llabs(MoneyCents(ChargeText(g, totalRow)).value_or(-1) - all), slackAll)
                << "offshore total";
        }
    } else {
        EXPECT_TRUE(g.Complete);
    }
}

bool SameGrid(const QuoteGrid& a, const QuoteGrid& b) {
    return a.Rows == b.Rows && a.DiscountBoxRow == b.DiscountBoxRow &&
           a.DiscountBoxText == b.DiscountBoxText && a.ZipBoxColor == b.ZipBoxColor &&
           a.MarqueeText == b.MarqueeText && a.MarqueeVisible == b.MarqueeVisible &&
           a.Complete == b.Complete;
}

TEST_F(RatingSweep, EveryQuoteAddsUpAndStandsAlone) {
    std::mt19937 rng(kSeed);
    auto pick = [&](const std::vector<std::string>& v) -> const std::string& {
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
    };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    const auto usZips =
        Column("SELECT zip FROM us_cities WHERE State NOT IN ('AK','HI','PR') ORDER BY zip");
    const auto offshoreZips =
        Column("SELECT zip FROM us_cities WHERE State IN ('AK','HI','PR') ORDER BY zip");
    std::vector<std::string> canCodes;
    // A can_cities key is a postal code's first four characters.
    for (const auto& k : Column("SELECT zip FROM can_cities ORDER BY zip"))
        if (k.size() == 4) canCodes.push_back(k + "A" + std::to_string(k[3] % 10));
    for (const auto& k : Column("SELECT zip FROM can_rural ORDER BY zip")) canCodes.push_back(k);
    const auto services = Column("SELECT Name FROM accessorials ORDER BY Name");
    std::vector<std::string> pickable;
    for (const auto& s : services)
        if (!IsReservedAccessorial(s)) pickable.push_back(s);
    ASSERT_FALSE(usZips.empty());
    ASSERT_FALSE(offshoreZips.empty());
    ASSERT_FALSE(canCodes.empty());
    std::vector<std::string> classes(td->ClassList.begin(), td->ClassList.end());

    auto randomWeight = [&](int pounds) {
        // Now and then a half pound, which the weight-break step rounds half to even.
        if (pounds > 1 && chance(0.1)) return std::to_string(pounds - 1) + ".5";
        return std::to_string(pounds);
    };

    auto makeShipment = [&]() {
        Shipment s;
        const int kind = between(0, 99);
        if (kind < 40) {
            s.orig = pick(usZips), s.dest = pick(usZips);
        } else if (kind < 50) {
            s.orig = pick(usZips), s.dest = pick(canCodes);
        } else if (kind < 60) {
            s.orig = pick(canCodes), s.dest = pick(usZips);
        } else if (kind < 78) {
            s.orig = pick(canCodes), s.dest = pick(canCodes);
        } else {
            s.orig = chance(0.8) ? pick(usZips) : pick(canCodes);
            s.dest = pick(offshoreZips);
        }
        const int lines = between(1, 5);
        // Totals spread evenly over the orders of magnitude from 1 to 99,999 lb.
        const double logTotal = std::uniform_real_distribution<double>(0, std::log(99999.0))(rng);
        int total = std::max(lines, static_cast<int>(std::exp(logTotal)));
        total = std::min(total, 99999);
        int left = total;
        for (int i = 0; i < lines; ++i) {
            const int w = i == lines - 1 ? left : between(1, std::max(1, left - (lines - 1 - i)));
            left -= w;
            s.weights.push_back(randomWeight(w));
        }
        for (int i = 0; i < kLineCount; ++i) {
            s.classes.push_back(pick(classes));
            std::ostringstream d;
            d << between(1, 60) << (chance(0.5) ? ".5" : "");
            s.densities.push_back(i < lines ? d.str() : "");
        }
        s.oceanCube = std::to_string(between(1, 4000)) + (chance(0.3) ? ".25" : "");
        s.willCall = chance(0.5);
        if (chance(0.4))
            for (int n = between(1, 3); n > 0; --n) s.services.push_back(pick(pickable));
        s.codAmount = static_cast<float>(between(0, 250000)) / 100;
        s.fuel =
            chance(0.5) ? "" : std::to_string(between(1, 35)) + "." + std::to_string(between(0, 9));
        return s;
    };

    QuoteState q;    // carried from quote to quote, like the main window's
    QuoteGrid grid;  // likewise the quote window's
    ScriptedUi ui;
    int rated = 0, refused = 0, noService = 0, offshoreRated = 0, c2cRated = 0;
    for (int n = 0; n < kShipments; ++n) {
        const Shipment s = makeShipment();
        SCOPED_TRACE("shipment " + std::to_string(n) + ": " + s.orig + " to " + s.dest);
        if (!ResolveLane(*td, q, s.orig, s.dest)) {
            ++refused;
            continue;
        }
        q.GridCode = LaneGridCodeNumber(*td, q.Orig.Subscript, q.Dest.Subscript);
        if (q.GridCode == kNoServiceGridCode) {
            ++noService;
            continue;
        }
        const bool c2c = IsCanadaToCanada(q);
        for (int i = 0; i < kLineCount; ++i) {
            q.Lines[i].Weight = i < static_cast<int>(s.weights.size()) ? s.weights[i] : "";
            q.Lines[i].ClassBox = s.classes[i];
            q.Lines[i].Density = c2c ? s.densities[i] : "";
        }
        const bool ocean = IsAlaskaHawaiiPR(*td, q.OffshoreZip) && q.OffshoreState != "AK";
        q.OceanCube = ocean ? s.oceanCube : "";
        q.HawaiiWillCall = q.DestIsHI && s.willCall;
        PickServices(*td, services, s.services);
        settings->Save(settings::kFuelSurcharge, s.fuel);
        ui.codAmount = s.codAmount;

        QuoteState before = q;
        try {
            RateQuote(*td, before);
        } catch (const std::exception&) {
            // RunQuote below reports it.
        }
        auto rate = [&](QuoteGrid& into) {
            q.ChangingDiscount = false;
            ui.messages.clear();
            try {
                RunQuote(*td, *settings, q, into, ui);
                return true;
            } catch (const DataError& e) {
                // The one refusal a lane of this installation may meet.
                EXPECT_EQ(e.number(), kErrNoDiscountRow) << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unexpected exception: " << e.what();
            }
            return false;
        };
        if (!rate(grid)) continue;
        ++rated;
        offshoreRated += IsAlaskaHawaiiPR(*td, q.OffshoreZip) ? 1 : 0;
        c2cRated += c2c ? 1 : 0;
        {
            SCOPED_TRACE(Describe(grid));
            CheckQuote(*td, before, q, grid);
        }
        const auto firstMessages = ui.messages;
        const QuoteState first = q;

        // The same shipment again, into a window that never showed a quote.
        QuoteGrid fresh;
        ASSERT_TRUE(rate(fresh));
        EXPECT_TRUE(SameGrid(grid, fresh)) << "first:\n"
                                           << Describe(grid) << "again:\n"
                                           << Describe(fresh);
        EXPECT_EQ(ui.messages, firstMessages);
        EXPECT_EQ(q.QuoteTotal, first.QuoteTotal);
        EXPECT_EQ(q.RatedBreak, first.RatedBreak);
        EXPECT_EQ(q.Break.NetCharge, first.Break.NetCharge);
        if (HasFailure()) break;  // one shipment's story is enough to read
    }
    PickServices(*td, services, {});
    // The sweep must have reached every kind of lane it is meant to cover.
    EXPECT_GT(rated, kShipments / 2) << refused << " refused, " << noService << " without service";
    EXPECT_GT(offshoreRated, 10);
    EXPECT_GT(c2cRated, 10);
    std::printf("rated %d (offshore %d, Canada to Canada %d), refused %d, no service %d\n", rated,
                offshoreRated, c2cRated, refused, noService);
}

}  // namespace
}  // namespace quotiva
