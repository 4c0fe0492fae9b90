// Whole quotes on the sample installation: RunQuote from the lines' classes to the laid-out
// quote grid (no window), for a fixed mix of lanes and shipments (US, cross-border,
// Canada-to-Canada and offshore lanes; one to three lines; minimum charges to 25,000 lb; a
// picked service and C.O.D.; the fuel surcharge), and the time to print one quote to PDF.
//
// The same mix is rated a second time on a copy of the installation with 50 shipping locations
// added the way the user adds them (a shipzips row, a states row per state and province, an
// inbound and an outbound discount and FAK row per region), half of them at the mix's origins.
// Those 60 quotes repeat, so most of what they read was kept from the last time round. A user's
// shipments seldom repeat: a third figure rates several thousand different shipments one after
// another as the main window's Rate command takes them (see Desk), with the user's accessorial
// marks, over US ZIPs, Canadian postal codes, city names and offshore destinations.
//
// A bare prepared-statement seek, as in bench_table_access, is timed in the same run. The last
// lines printed are the CPU-time medians' ratios: full quote / bare seek,
// `locations ratio R` (quote with 50 locations / quote with none),
// `different shipments / bare seek ratio R` and `city name search / bare seek ratio R` (one name
// typed into a point box and searched in the city tables).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text_rules.h"
#include "platform/print_module.h"
#include "platform/tab_printer.h"
#include "rating/accessorials.h"
#include "rating/printed_quote.h"
#include "rating/quote_entry.h"
#include "rating/quote_run.h"
#include "rating/shipment_checks.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/data_error.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"
#include "tariffdata/tariff_schema.h"

namespace {

using namespace quotiva;

#ifdef QUOTIVA_SAMPLE_INSTALL
constexpr const char* kInstall = QUOTIVA_SAMPLE_INSTALL;
#else
constexpr const char* kInstall = "";
#endif

// The user's answers, always the same.
class BenchUi : public QuoteUi {
public:
    int ShowMessage(const std::string&, int, const std::string&) override { return kMsgYes; }
    float AskCodAmount() override { return 900; }
};

struct Shipment {
    std::vector<std::pair<const char*, const char*>> lines;  // weight, class
    const char* density;                                    // Canada-to-Canada lines
};

const std::vector<Shipment> kShipments = {
    {{{"300", "100"}}, "12"},
    {{{"1200", "85"}}, "25"},
    {{{"600", "100"}, {"700", "70"}}, "9"},
    {{{"300", "150"}, {"150", "70"}, {"40", "250"}}, "40"},
    {{{"4800", "65"}}, "30"},
    {{{"25000", "100"}, {"1500", "125"}}, "5"},
};

std::vector<std::string> column(Database& db, const std::string& sql) {
    std::vector<std::string> out;
    for (QueryRecordset r = db.query(sql); !r.eof(); r.moveNext()) out.push_back(r.field(0).text());
    return out;
}

struct Sample {
    std::filesystem::path tmp;
    TariffData td;
    std::unique_ptr<SettingsStore> settings;
    std::vector<QuoteState> quotes;  // ready for RunQuote
    std::string error;

    // kUserDesk: the installation as the user finds it, no picks of the quote window left on.
    static constexpr int kUserDesk = -1;

    explicit Sample(int locations) {
        try {
            std::string dir =
                (std::filesystem::temp_directory_path() / "quotiva-bench-XXXXXX").string();
            if (!mkdtemp(dir.data())) throw std::runtime_error("no temporary folder");
            tmp = dir;
            // The picks below are written to the database: work on a copy, so tests that use
            // the sample installation at the same time never see them.
            const std::filesystem::path install = tmp / "install";
            std::filesystem::copy(kInstall, install, std::filesystem::copy_options::recursive);
            // As installed: its files stand unwritten since they were built, not since the copy
            // (a file written in the last seconds is read afresh at every ask).
            for (const auto& e : std::filesystem::recursive_directory_iterator(kInstall))
                if (e.is_regular_file())
                    std::filesystem::last_write_time(
                        install / std::filesystem::relative(e.path(), kInstall),
                        e.last_write_time());
            std::ofstream((tmp / "user.ini").string()) << "[Fuel%20Surcharge]\nfsc=12.4\n";
            settings = std::make_unique<SettingsStore>(
                (tmp / "user.ini").string(), SettingsStore::CarrierFile(install.string()));
            td.installDir = install.string();
            LoadTariffData(td, *settings);
            td.dbTariff->execute("UPDATE accessorials SET \"temp on\" = 0");
            if (locations == kUserDesk) return;
            // A picked service and C.O.D. on every quote, as the quote window leaves them.
            td.dbTariff->execute(
                "UPDATE accessorials SET \"temp on\" = 1 WHERE Name = 'C.O.D.' OR Name IN "
                "(SELECT Name FROM accessorials WHERE Name NOT LIKE 'SF%' AND Name NOT LIKE "
                "'Halvard%' AND Name <> 'C.O.D.' AND Name <> 'Single shipment' "
                "ORDER BY Name LIMIT 1)");
            if (locations > 0) addShippingLocations(locations);
            buildQuotes();
        } catch (const std::exception& e) {
            error = std::string("sample installation not usable at '") + kInstall + "': " + e.what();
        }
    }
    ~Sample() {
        if (td.dbTariff) CloseTariffData(td);
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    }

    // The US points the mix takes its origins from, in the order buildQuotes uses them.
    std::vector<std::string> usZips() {
        return column(*td.dbTariff, "SELECT zip FROM us_cities WHERE State NOT IN "
                                    "('AK','HI','PR') ORDER BY zip");
    }

    // The rows the shipping-location window writes for one new location, in its order, as one
    // user action.
    void addShippingLocation(const std::string& code) {
        Transaction t(*td.dbTariff);
        Recordset& zips = *td.recordsets->rsShipzips;
        zips.addNew();
        zips.setField("zip", Value(code));
        zips.update();
        Recordset& states = *td.recordsets->rsStates;
        std::uint8_t maxRegion = 0;
        for (std::size_t i = 0; i < td.StateList.size() && i < 60; ++i) {
            const std::uint8_t region =
                PairRegionCode(td, code, td.StateList[i].abbrev, td.StateList[i].company);
            maxRegion = std::max(maxRegion, region);
            states.addNew();
            states.setField("State", Value(td.StateList[i].abbrev));
            states.setField("zip", Value(code));
            states.setField("region", Value(static_cast<int>(region)));
            states.update();
        }
        const CachedSettings& cs = td.settings;
        for (int region = 1; region <= maxRegion; ++region)
            for (int direction : {1, 0}) {
                Recordset& d = *td.recordsets->rsDiscounts;
                d.addNew();
                d.setField("zip", Value(code));
                d.setField("region", Value(region));
                d.setField("IBOB", Value(direction));
                d.setField("Floor", Value(region == 1 ? cs.HglInterFloor : cs.JointLineFloor));
                for (int c = 0; c < 11; ++c) d.setField(4 + c, Value(cs.USADefaultDiscount));
                d.update();
            }
        for (int region = 1; region <= maxRegion; ++region)
            for (int direction : {1, 0}) {
                Recordset& f = *td.recordsets->rsFaktable;
                f.addNew();
                f.setField("zip", Value(code));
                f.setField("region", Value(region));
                f.setField("IBOB", Value(direction));
                f.setField("profil", Value("000102030405060708091011121314151617"));
                f.update();
            }
        t.commit();
    }

    // Half the locations at the zip3s the mix's US lanes start from, half elsewhere.
    void addShippingLocations(int count) {
        const std::vector<std::string> us = usZips();
        std::vector<std::string> codes;
        std::set<std::string> seen;
        auto take = [&](const std::string& zip) {
            const std::string code = zip.substr(0, 3);
            if (static_cast<int>(codes.size()) < count && seen.insert(code).second)
                codes.push_back(code);
        };
        for (std::size_t i = 0; static_cast<int>(codes.size()) < count / 2 && i < 400; ++i)
            if (i % 4 != 2) take(us[(i * 997) % us.size()]);
        for (std::size_t i = 0; static_cast<int>(codes.size()) < count && i < us.size(); ++i)
            take(us[(i * 7001 + 3) % us.size()]);
        for (const auto& code : codes) addShippingLocation(code);
    }

    // The mix's lanes entered as the main window takes them, through its entry session: the
    // origin and destination boxes left, the first weight box entered, then the Rate command
    // with the lane's shipment. A point the window refuses, a lane without service and a lane
    // the sample cannot rate are left out.
    void buildQuotes() {
        Database& db = *td.dbTariff;
        const std::vector<std::string> us = usZips();
        const std::vector<std::string> ca = column(db, "SELECT zip FROM can_rural ORDER BY zip");
        std::vector<std::string> offshore;
        for (const char* st : {"AK", "HI", "PR"})
            for (const auto& z : column(db, std::string("SELECT zip FROM us_cities WHERE State = '") +
                                                st + "' ORDER BY zip LIMIT 40"))
                offshore.push_back(z);

        QuoteGrid grid;
        BenchUi ui;
        std::size_t served = 0;
        for (std::size_t i = 0; served < 60 && i < 400; ++i) {
            const int kind = static_cast<int>(i % 4);  // US, US to Canada, Canada, offshore
            const std::string o = kind == 2 ? ca[(i * 7) % ca.size()] : us[(i * 997) % us.size()];
            const std::string d = kind == 3   ? offshore[(i * 13) % offshore.size()]
                                  : kind == 0 ? us[(i * 7919 + 11) % us.size()]
                                              : ca[(i * 31 + 5) % ca.size()];
            QuoteState q;
            QuoteEntrySession session(td, q);
            if (session.originLeft(o).message || session.destLeft(d).message ||
                !session.bothVerified())
                continue;
            session.weightFocused();
            const Shipment& s = kShipments[served % kShipments.size()];
            RateEntry entry;
            entry.originBox = o;
            entry.destBox = d;
            for (std::size_t l = 0; l < entry.lines.size(); ++l)
                entry.lines[l] = l < s.lines.size()
                                     ? ShipmentLineEntry{s.lines[l].first, s.lines[l].second,
                                                         s.density}
                                     : ShipmentLineEntry{"", "100", ""};
            if (kind == 3) entry.oceanVolume = "120";
            if (!session.rate(entry).readyToQuote) continue;
            ++served;
            try {
                QuoteState probe = q;
                RunQuote(td, *settings, probe, grid, ui);
                quotes.push_back(q);
            } catch (const DataError&) {
                // A lane the sample cannot rate is left out of the mix.
            }
        }
        if (quotes.empty()) throw std::runtime_error("no lane could be rated");
    }
};

Sample& sample(int locations = 0) {
    if (locations == 0) {
        static Sample none(0);
        return none;
    }
    static Sample with(locations);
    return with;
}

bool ready(benchmark::State& state, int locations = 0) {
    if (sample(locations).error.empty()) return true;
    state.SkipWithError(sample(locations).error.c_str());
    return false;
}

// RunQuote steps 1 to 10: the rating and the layout into the grid model. The argument is the
// number of shipping locations added to the installation.
void BM_FullQuote(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    if (!ready(state, locations)) return;
    Sample& s = sample(locations);
    QuoteGrid grid;
    BenchUi ui;
    std::size_t i = 0;
    for (auto _ : state) {
        QuoteState q = s.quotes[i++ % s.quotes.size()];
        RunQuote(s.td, *s.settings, q, grid, ui);
        benchmark::DoNotOptimize(grid.Rows.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["quotes_in_mix"] = static_cast<double>(s.quotes.size());
    std::size_t offshore = 0, canadian = 0;
    for (const QuoteState& q : s.quotes) {
        offshore += !q.OffshoreZip.empty();
        canadian += q.Orig.Country + q.Dest.Country > 0;
    }
    std::size_t located = 0;
    for (const QuoteState& q : s.quotes) located += q.Orig.IsShipLoc || q.Dest.IsShipLoc;
    state.counters["offshore_in_mix"] = static_cast<double>(offshore);
    state.counters["canadian_in_mix"] = static_cast<double>(canadian);
    state.counters["shiploc_in_mix"] = static_cast<double>(located);
}
BENCHMARK(BM_FullQuote)->Arg(0)->Arg(50)->Repetitions(9);

// --- Different shipments, as a user rates them ---------------------------------------------------

// One end of a shipment as the user types it: a ZIP, a postal code or a city name, and for a city
// name with several matches the row picked from the list ("Springfield, IL").
struct TypedPoint {
    std::string text;
    std::string pick;
};

struct UserShipment {
    TypedPoint origin, dest;
    std::vector<std::pair<std::string, std::string>> lines;  // weight, class or density
    std::string oceanCube;
    bool hawaiiWillCall = false;
    std::vector<std::string> marks;  // the services the user has ticked in the drop-down
};

// The main window's work for one shipment, from the origin box to the quote's rows, through the
// entry session the window's handlers call, without its widgets and painting: the origin and
// destination boxes typed over and left (a row picked from the city list where it opens), the
// first weight box entered, then the Rate command: the accessorial marks stored, the drop-down
// read again, the entries checked and the quote rated and laid out into the grid model; then
// the quote window's Done (its picks cleared) and the main window active again (the drop-down
// read again). The quote state and the session stay from one shipment to the next, as the main
// window's do.
class Desk {
public:
    Desk(TariffData& td, const SettingsStore& settings)
        : td_(td), settings_(settings), session_(td, q_) {
        for (auto& line : boxes_) line = {"", "100", ""};
    }

    // The names of the drop-down, as the main window lists them.
    std::vector<std::string> accessorialList() {
        std::vector<std::string> names;
        for (const ListedAccessorial& a : MainWindowAccessorials(td_)) names.push_back(a.name);
        return names;
    }

    // False where the main window would have stopped with a message instead of a quote.
    bool rate(const UserShipment& s) {
        if (!enter(s.origin, false) || !enter(s.dest, true)) return false;
        shown(session_.weightFocused());
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            ShipmentLineEntry& box = boxes_[i];
            box.weight = i < s.lines.size() ? s.lines[i].first : "";
            if (i < s.lines.size())
                (IsCanadaToCanada(q_) ? box.density : box.classText) = s.lines[i].second;
        }
        return rateCommand(s);
    }

    QuoteState q_;
    QuoteGrid grid_;

private:
    // A data error the window would have reported stops the shipment, as it stops the handler.
    static const EntryAnswer& shown(const EntryAnswer& a) {
        if (a.error) std::rethrow_exception(a.error);
        return a;
    }

    // A point box typed over and left; a city name that opens the pick list has its row picked.
    bool enter(const TypedPoint& typed, bool isDest) {
        if (isDest)
            shown(session_.destChanged());
        else
            session_.originChanged();
        // A point typed over hides the days shown.
        if (!session_.bothVerified()) session_.forgetDays();
        const EntryAnswer left =
            shown(isDest ? session_.destLeft(typed.text) : session_.originLeft(typed.text));
        if (left.view.cityItems) list_ = *left.view.cityItems;
        if (session_.cityPickPending()) {
            // The row clicked, or the list left without one (the point stays unverified).
            const bool offered = std::find(list_.begin(), list_.end(), typed.pick) != list_.end();
            shown(offered ? session_.cityListClicked(typed.pick)
                          : session_.cityListLeft(std::nullopt));
        }
        return q_.point(isDest).Country != kCountryNotVerified;
    }

    bool rateCommand(const UserShipment& s) {
        std::vector<AccessorialMark> marks;
        for (const std::string& name : accessorials_)
            marks.push_back(
                {name, std::find(s.marks.begin(), s.marks.end(), name) != s.marks.end()});
        session_.storeMarks(marks);
        accessorials_ = accessorialList();
        RateEntry entry;
        entry.lines = boxes_;
        entry.oceanVolume = s.oceanCube;
        entry.hawaiiWillCall = s.hawaiiWillCall;
        if (!shown(session_.rate(entry)).readyToQuote) return false;
        RateEnteredQuote(td_, settings_, q_, grid_, ui_);
        // The quote window's Done: its picks end with it.
        ClearQuoteWindowPicks(td_);
        accessorials_ = accessorialList();  // the main window active again
        return true;
    }

    TariffData& td_;
    const SettingsStore& settings_;
    QuoteEntrySession session_;
    BenchUi ui_;
    std::vector<std::string> list_;  // the city pick list's rows
    std::vector<std::string> accessorials_;
    std::array<ShipmentLineEntry, kLineCount> boxes_;

public:
    void start() { accessorials_ = accessorialList(); }
};

// Several thousand different shipments from the sample installation, in a fixed order: US to US
// (ZIPs), US to Canada and back, Canada to Canada (postal codes, densities), city names (one
// match, or several with a row picked), and Alaska, Hawaii and Puerto Rico destinations; one to
// three lines from 85 to 26,000 lb over every class; the user's marks changing every other
// shipment (none, one or two services ticked).
std::vector<UserShipment> DifferentShipments(Database& db, const std::vector<std::string>& services,
                                             const std::array<std::string, 18>& classes) {
    const std::vector<std::string> us = column(
        db, "SELECT zip FROM us_cities WHERE State NOT IN ('AK','HI','PR') ORDER BY zip");
    std::vector<std::string> ca = column(db, "SELECT zip FROM can_rural ORDER BY zip");
    // An urban postal code: its first four characters name the city's row.
    for (const auto& z : column(db, "SELECT zip FROM can_cities ORDER BY zip"))
        ca.push_back(z + (z.back() % 2 ? "A7" : "K2"));
    std::vector<std::pair<std::string, std::string>> offshore;
    for (const auto& z : column(db, "SELECT zip || State FROM us_cities WHERE State IN "
                                    "('AK','HI','PR') ORDER BY zip"))
        offshore.emplace_back(z.substr(0, z.size() - 2), z.substr(z.size() - 2));
    // City names typed: "City" alone, and the "City, ST" row to pick when it names several.
    std::vector<TypedPoint> usCities, caCities;
    for (const auto& c : column(db, "SELECT City || ', ' || State FROM us_cities WHERE State NOT "
                                    "IN ('AK','HI','PR') GROUP BY City, State ORDER BY City, State"))
        usCities.push_back({c.substr(0, c.find(',')), c});
    for (const auto& c : column(db, "SELECT City || ', ' || Province FROM can_cities "
                                    "GROUP BY City, Province ORDER BY City, Province"))
        caCities.push_back({c.substr(0, c.find(',')), c});
    if (us.empty() || ca.empty() || offshore.empty() || usCities.empty() || caCities.empty())
        throw std::runtime_error("the sample installation lacks a kind of point");

    static const char* const kWeights[] = {"85",   "150",  "240",  "300",   "480",   "620",
                                           "900",  "1200", "1750", "2400",  "3600",  "4800",
                                           "7500", "9800", "12000", "18000", "26000"};
    static const char* const kDensities[] = {"3", "6.5", "9", "12", "18", "25", "40"};
    static const char* const kCubes[] = {"40", "120", "360", "75"};
    auto pick = [](const auto& v, std::size_t i) -> const auto& { return v[i % std::size(v)]; };

    std::vector<UserShipment> out;
    for (std::size_t i = 0; i < 4000; ++i) {
        UserShipment s;
        const TypedPoint usZip{pick(us, i * 7919 + 11), ""};
        const TypedPoint usZip2{pick(us, i * 997 + 5), ""};
        const TypedPoint caCode{pick(ca, i * 131 + 7), ""};
        const TypedPoint caCode2{pick(ca, i * 61 + 3), ""};
        switch (i % 20) {
            case 9: case 10: s.origin = usZip; s.dest = caCode; break;
            case 11: s.origin = caCode; s.dest = usZip; break;
            case 12: case 13: s.origin = caCode; s.dest = caCode2; break;
            case 14: s.origin = pick(usCities, i * 37 + 1); s.dest = usZip; break;
            case 15: s.origin = usZip2; s.dest = pick(usCities, i * 53 + 9); break;
            case 16: s.origin = caCode; s.dest = pick(caCities, i * 29 + 2); break;
            case 17: case 18: case 19: {
                const auto& [zip, state] = pick(offshore, i * 13 + 1);
                s.origin = usZip;
                s.dest = {zip, ""};
                if (state != "AK") s.oceanCube = pick(kCubes, i / 20);
                s.hawaiiWillCall = state == "HI" && i % 3 == 0;
                break;
            }
            default: s.origin = usZip2; s.dest = usZip; break;
        }
        const std::size_t lines = 1 + (i / 7) % 3;
        const bool densities = i % 20 == 12 || i % 20 == 13;
        for (std::size_t l = 0; l < lines; ++l)
            s.lines.emplace_back(pick(kWeights, i * 5 + l * 11 + i / 17),
                                 densities ? pick(kDensities, i + l * 3)
                                           : pick(classes, i * 7 + l * 5 + i / 20));
        const std::size_t set = i / 2;
        if (set % 3 >= 1) s.marks.push_back(pick(services, set * 7));
        if (set % 3 == 2) s.marks.push_back(pick(services, set * 11 + 3));
        out.push_back(std::move(s));
    }
    return out;
}

// The shipments the user's desk can rate, with the desk that rates them: those the main window
// would have stopped with a message (a lane without service, a point it refuses) are left out.
struct DeskRun {
    Sample& s;
    Desk desk;
    std::vector<UserShipment> shipments;
    std::size_t next = 0;
    std::string error;

    DeskRun(Sample& sample) : s(sample), desk(sample.td, *sample.settings) {
        if (!s.error.empty()) {
            error = s.error;
            return;
        }
        try {
            desk.start();
            const std::vector<std::string> services = desk.accessorialList();
            for (UserShipment& u : DifferentShipments(*s.td.dbTariff, services, s.td.ClassList)) {
                try {
                    if (desk.rate(u)) shipments.push_back(std::move(u));
                } catch (const DataError&) {
                    // A shipment the sample cannot rate is left out.
                }
            }
            if (shipments.size() < 1000) throw std::runtime_error("too few shipments rated");
        } catch (const std::exception& e) {
            error = std::string("different shipments not ready: ") + e.what();
        }
    }
};

DeskRun& deskRun() {
    static Sample userDesk(Sample::kUserDesk);
    static DeskRun run(userDesk);
    return run;
}

// One shipment after another, each different, from typing the origin to the quote's rows.
void BM_DifferentShipments(benchmark::State& state) {
    DeskRun& run = deskRun();
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    std::size_t failed = 0;
    for (auto _ : state) {
        const UserShipment& u = run.shipments[run.next++ % run.shipments.size()];
        try {
            if (!run.desk.rate(u)) ++failed;
        } catch (const DataError&) {
            ++failed;
        }
        benchmark::DoNotOptimize(run.desk.grid_.Rows.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["shipments"] = static_cast<double>(run.shipments.size());
    state.counters["not_rated"] = static_cast<double>(failed);
}
BENCHMARK(BM_DifferentShipments)->Repetitions(9);


// --- City names, as the point boxes search them -------------------------------------------------

// One city name typed into a point box and searched in the three city tables, as the box passes
// it: trimmed and in capitals. Every 25th distinct US name and every Canadian one (accented
// names among them), in a fixed order; a name in several places fills the pick list, a name in
// one place resolves it.
void BM_CityNameSearch(benchmark::State& state) {
    if (!ready(state)) return;
    Sample& s = sample();
    static const std::vector<std::string> names = [&s] {
        std::vector<std::string> all, out;
        for (const char* sql :
             {"SELECT DISTINCT City FROM us_cities ORDER BY City",
              "SELECT DISTINCT City FROM can_cities UNION SELECT DISTINCT City FROM can_rural"}) {
            all = column(*s.td.dbTariff, sql);
            const std::size_t step = out.empty() ? 25 : 1;
            for (std::size_t i = 0; i < all.size(); i += step)
                out.push_back(UpperCased(TrimBlanks(all[i], Blank::WhiteSpace)));
        }
        return out;
    }();
    NoPointWindow window;
    QuoteState q;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        found += FindCitiesByName(s.td, q, window, names[i++ % names.size()], true);
        q.CityPickPending = false;
        benchmark::DoNotOptimize(q.Dest.Country);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["names"] = static_cast<double>(names.size());
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CityNameSearch)->Repetitions(9);

// One seek with a bare prepared statement on a 40,000-row city table, as bench_table_access
// times it: the yardstick a full quote is compared with.
constexpr int kSeekRows = 40000;

std::string seekZipOf(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%05d", (i * 7919) % 99991);
    return buf;
}

void BM_BareSeek(benchmark::State& state) {
    const std::string file = (sample().tmp / "cities.mdb").string();
    {
        auto db = Database::create(file);
        CreateTariffSchema(*db);
        db->execute("BEGIN");
        for (int i = 0; i < kSeekRows; ++i)
            db->execute("INSERT INTO us_cities (zip, City, State) VALUES (?1, ?2, ?3)",
                        {seekZipOf(i), "City " + std::to_string(i % 5000), "GA"});
        db->execute("COMMIT");
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT zip, City, State FROM us_cities WHERE zip = ?1 LIMIT 1", -1,
                       &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const std::string key = seekZipOf(i++ % kSeekRows);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(std::string(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSeek)->Repetitions(9);

// One laid-out quote printed to a PDF file: printer set-up, drawing and writing the file.
void BM_PrintQuoteToPdf(benchmark::State& state) {
    if (!ready(state)) return;
    Sample& s = sample();
    QuoteGrid grid;
    BenchUi ui;
    QuoteState q = s.quotes[2 % s.quotes.size()];
    RunQuote(s.td, *s.settings, q, grid, ui);
    const std::string pdf = (s.tmp / "quote.pdf").string();
    PdfFileChooser chooser(pdf);
    std::string failure;
    for (auto _ : state) {
        PrintOnChosenPrinter(
            chooser, [&](TabOutput& out) { PrintQuote(out, grid, q.Orig.Zip, q.Dest.Zip); },
            [&](const std::string& m) { failure = m; });
    }
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintQuoteToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Keeps the CPU time per iteration of every repetition, by benchmark name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> cpuNs;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                cpuNs[r.run_name.function_name +
                      (r.run_name.args.empty() ? "" : "/" + r.run_name.args)]
                    .push_back(r.GetAdjustedCPUTime() *
                                                  benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                                  benchmark::GetTimeUnitMultiplier(r.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }

    double median(const std::string& name) const {
        const auto it = cpuNs.find(name);
        if (it == cpuNs.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Not run from the program's folder: the print module the build made.
    quotiva::SetPrintModulePath(QUOTIVA_PRINT_MODULE);
    // The repetitions of the benchmarks compared are interleaved, so a change in the machine's
    // load during the run weighs on both sides of each ratio alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double none = reporter.median("BM_FullQuote/0");
    const double with = reporter.median("BM_FullQuote/50");
    const double seek = reporter.median("BM_BareSeek");
    const double different = reporter.median("BM_DifferentShipments");
    const double names = reporter.median("BM_CityNameSearch");
    std::printf("CPU time medians: full quote %.0f ns, with 50 locations %.0f ns, different "
                "shipments %.0f ns, city name search %.0f ns, bare seek %.0f ns\n",
                none, with, different, names, seek);
    if (none > 0 && seek > 0) std::printf("full quote / bare seek ratio %.1f\n", none / seek);
    if (none > 0 && with > 0) std::printf("locations ratio %.2f\n", with / none);
    if (different > 0 && seek > 0)
        std::printf("different shipments / bare seek ratio %.1f\n", different / seek);
    if (names > 0 && seek > 0)
        std::printf("city name search / bare seek ratio %.1f\n", names / seek);
    return 0;
}
