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
#include "rating/quote_entry.h"
#include "rating/quote_run.h"
#include "rating/rating_errors.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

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

// The main window's steps for typed codes, through its entry session: the origin, then the
// destination with its offshore gateway, then the first weight box (the shipping-location
// marks). False where the window refuses the shipment.
bool ResolveLane(TariffData& td, QuoteState& q, const std::string& orig, const std::string& dest) {
    QuoteEntrySession session(td, q);
    auto done = [](const EntryAnswer& a) {
        if (a.error) std::rethrow_exception(a.error);
        return !a.message;
    };
    session.originChanged();
    if (!done(session.originLeft(orig))) return false;
    session.destChanged();
    if (!done(session.destLeft(dest))) return false;
    if (!done(session.weightFocused())) return false;
    return session.bothVerified();
}

// Picks exactly the shipment's services, as the main window's list stores them.
void PickServices(TariffData& td, const std::vector<std::string>& all,
                  const std::vector<std::string>& picked) {
    Recordset& rs = *td.recordsets->rsAccessorials;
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

enum class Lane { Served, Refused, NoService };

// Enters a shipment as the main window passes it on: its lane, lines, ocean volume, will-call
// box, picked services, fuel surcharge and C.O.D. amount. The lane says whether it can be rated.
Lane EnterShipment(TariffData& td, SettingsStore& settings, QuoteState& q, ScriptedUi& ui,
                   const Shipment& s, const std::vector<std::string>& services) {
    if (!ResolveLane(td, q, s.orig, s.dest)) return Lane::Refused;
    q.GridCode = LaneGridCodeNumber(td, q.Orig.Subscript, q.Dest.Subscript);
    if (q.GridCode == kNoServiceGridCode) return Lane::NoService;
    const bool c2c = IsCanadaToCanada(q);
    for (int i = 0; i < kLineCount; ++i) {
        const auto line = static_cast<std::size_t>(i);
        q.Lines[i].Weight = line < s.weights.size() ? s.weights[line] : "";
        q.Lines[i].ClassBox = line < s.classes.size() ? s.classes[line] : "100";
        q.Lines[i].Density = c2c && line < s.densities.size() ? s.densities[line] : "";
    }
    const bool ocean = IsAlaskaHawaiiPR(td, q.OffshoreZip) && q.OffshoreState != "AK";
    q.OceanCube = ocean ? s.oceanCube : "";
    q.HawaiiWillCall = q.DestIsHI && s.willCall;
    PickServices(td, services, s.services);
    settings.Save(settings::kFuelSurcharge, s.fuel);
    ui.codAmount = s.codAmount;
    return Lane::Served;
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
    // The net the add-ons are totalled on, as the quote shows it.
    std::int64_t shownNet = net;
    if (c2c) {
        // Between Canadian points the shipment's own row (the line, the minimum charge or the
        // summary of the lines) shows the net the total is built on. Each line and deficit
        // charge is net of the discount, rounded on its own, and the summary is their sum; the
        // rated column's net is taken off the gross by one rounding, which may differ by up to
        // a cent for each of them.
        ASSERT_GE(netRow, 2);
        const auto shown = MoneyCents(ChargeText(g, netRow - 2));
        ASSERT_TRUE(shown) << "row " << netRow - 2;
        shownNet = *shown;
        const int rounded = b.LineCount + (rb > b.NaturalBreak && b.LineCount >= 2 ? 1 : 0);
        EXPECT_LE(std::llabs(shownNet - net), rb == 0 && b.LineCount == 1 ? 0 : rounded)
            << "row " << netRow - 2;
        if (b.LineCount >= 2) {
            std::int64_t above = 0;
            for (int r = 0; r < netRow - 2; ++r)
                if (!IsBlankCaption(ChargeText(g, r)))
                    above += MoneyCents(ChargeText(g, r)).value_or(-1);
            EXPECT_EQ(above, shownNet) << "the lines do not add up to their summary";
        }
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

    // The land total: the net charge with every add-on row below it (services, fees, the fuel
    // surcharge, the guaranteed service, the Canadian taxes) adds up to the last total row, each
    // amount as it is shown. A Single holds every cent of a total below $65,536; above, its
    // cents are what single precision keeps, a cent a row at most.
    constexpr std::int64_t kSingleCentsLimit = 6553600;
    int landTotalRow = -1;
    for (int r = netRow + 1; r < offshoreRow; ++r)
        if (StartsWith(RateText(g, r), "TOTAL")) landTotalRow = r;
    std::int64_t sum = shownNet;
    std::int64_t rowsAdded = 0;
    for (int r = netRow + 1; r < offshoreRow; ++r) {
        const std::string& title = RateText(g, r);
        const std::string& amount = ChargeText(g, r);
        if (IsBlankCaption(amount) || StartsWith(title, "TOTAL")) continue;
        EXPECT_LT(r, landTotalRow) << "add-on row " << r << " [" << title << "] below the total";
        ++rowsAdded;
        sum += MoneyCents(amount).value_or(0);
    }
    std::int64_t landTotal = shownNet;
    if (landTotalRow >= 0) landTotal = MoneyCents(ChargeText(g, landTotalRow)).value_or(-1);
    const std::int64_t slack = landTotal < kSingleCentsLimit ? 0 : rowsAdded;
    EXPECT_LE(std::llabs(landTotal - sum), slack)
        << "land total " << landTotal << " against net and add-ons " << sum;
    if (!c2c) {
        EXPECT_LE(std::llabs(Cents(q.QuoteTotal) - landTotal), slack);
    }

    if (offshore) {
        // The ocean, wharfage and delivery amounts are priced unrounded and shown to the cent;
        // the total charges are the land total and those rows as shown.
        std::int64_t all = landTotal;
        std::int64_t offshoreRows = 0;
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
            ++offshoreRows;
        }
        EXPECT_EQ(totalRow >= 0, g.Complete);
        if (totalRow >= 0) {
            EXPECT_LE(std::llabs(MoneyCents(ChargeText(g, totalRow)).value_or(-1) - all),
                      all < kSingleCentsLimit ? 0 : offshoreRows + slack)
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
        const Lane lane = EnterShipment(*td, *settings, q, ui, s, services);
        if (lane == Lane::Refused) ++refused;
        if (lane == Lane::NoService) ++noService;
        if (lane != Lane::Served) continue;
        const bool c2c = IsCanadaToCanada(q);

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

// Shipments of the sample installation whose amounts, added unrounded, gave a total a cent
// away from the sum of the rows the quote shows: a service priced per hundredweight, a fuel
// surcharge, the guaranteed service, the Canadian taxes, the Hawaii, Puerto Rico and Alaska
// ocean charges, and Canada-to-Canada lines (and deficit) net of the discount each rounded on
// its own. Every row of each quote adds up to the totals below it, and each total is the one
// worked out from its rows.
TEST_F(RatingSweep, ShownRowsAddUpToTheirTotals) {
    struct Case {
        const char* what;
        Shipment shipment;
        const char* total;  // the last "TOTAL CHARGES" row
    } cases[] = {
        {"residential delivery per cwt and fuel",
         {"27407", "15139", {"5342"}, {"250"}, {}, "", false, {"Residential Delivery"}, 0, "23.1"},
         "$2,401.53"},
        {"three services and fuel",
         {"95685", "92782", {"3485", "2785", "249"}, {"50", "55", "175"}, {}, "", false,
          {"Redelivery", "In-Bond Freight", "Lift Gate Service"}, 0, "2.4"},
         "$1,121.70"},
        {"cross-border: services, security fee, fuel, guaranteed service",
         {"51577", "T3Z4A2", {"29", "55", "2", "52"}, {"70", "200", "150", "65"}, {}, "", false,
          {"In-Bond Freight", "Halvard Guaranteed", "Exhibition Site Delivery"}, 0, "1.3"},
         "$353.47"},
        {"Ontario: C.O.D., guaranteed service, fuel and GST",
         {"M2N6A4", "P0M1G0", {"1054", "274", "178"}, {}, {"10", "8", "7"}, "", false,
          {"C.O.D.", "Notify Before Delivery", "Halvard Guaranteed"}, 2495.70f, "31.5"},
         "$795.71"},
        {"Canadian lines net, each rounded",
         {"J4S8A6", "L0C2B0", {"149", "6", "18", "5"}, {}, {"49", "20", "40.5", "36"}, "", false,
          {"Notify Before Delivery", "Mine or Remote Site Delivery", "Single shipment"}, 0, ""},
         "$281.45"},
        {"Canadian lines and deficit net",
         {"R0M1B0", "J2H5A3", {"2679.5", "9060", "1178", "50", "643"}, {},
          {"9", "51", "55", "6.5", "20"}, "", false, {}, 0, ""},
         "$5,818.90"},
        {"Hawaii will call",
         {"93943", "96706", {"4"}, {"100"}, {}, "1366.25", true, {}, 0, ""}, "$9,702.47"},
        {"Hawaii with services and fuel",
         {"60040", "96744", {"230", "70", "447", "240", "41"},
          {"65", "100", "125", "55", "250"}, {}, "3321.25", true,
          {"Protective Service", "Pier or Wharf Delivery", "Lift Gate Service"}, 0, "21.1"},
         "$24,577.80"},
        {"Puerto Rico and fuel",
         {"44398", "00731", {"131.5", "195", "2", "1"}, {"55", "65", "125", "125"}, {}, "686",
          false, {}, 0, "4.5"},
         "$2,489.59"},
        {"Alaska beyond and fuel",
         {"90242", "99669", {"3568"}, {"65"}, {}, "", false, {}, 0, "12.0"}, "$2,056.14"},
    };
    const auto services = Column("SELECT Name FROM accessorials ORDER BY Name");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuoteState q;
        QuoteGrid g;
        ScriptedUi ui;
        ASSERT_EQ(EnterShipment(*td, *settings, q, ui, c.shipment, services), Lane::Served);
        QuoteState rated = q;
        RateQuote(*td, rated);
        RunQuote(*td, *settings, q, g, ui);
        SCOPED_TRACE(Describe(g));
        CheckQuote(*td, rated, q, g);
        std::string total;
        for (int r = 0; r < static_cast<int>(g.Rows.size()); ++r)
            if (RateText(g, r) == "TOTAL CHARGES") total = ChargeText(g, r);
        EXPECT_EQ(total, c.total);
    }
    PickServices(*td, services, {});
    settings->Save(settings::kFuelSurcharge, "");
}

}  // namespace
}  // namespace quotiva
