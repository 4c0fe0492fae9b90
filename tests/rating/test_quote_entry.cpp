// The main window's entry session without a window, on the sample installation: what each step
// answers (the message, the field to focus, what to show) and what it leaves in the quote.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <functional>
#include <set>

#include "common/text_rules.h"
#include "rating/quote_entry.h"
#include "sample_rating_fixture.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {
namespace {

constexpr auto kNone = EntryField::None;
constexpr auto kOrigin = EntryField::OriginBox;
constexpr auto kDest = EntryField::DestBox;
constexpr auto kList = EntryField::CityList;
const std::string kEntryError = "Data Entry Error";

class QuoteEntry : public testing::LoadedSampleTest {
  protected:
    // Both points typed and left, as the user tabs through the boxes.
    void enterLane(const std::string& orig, const std::string& dest) {
        session.originChanged();
        ASSERT_FALSE(session.originLeft(orig).message) << orig;
        session.destChanged();
        ASSERT_FALSE(session.destLeft(dest).message) << dest;
        ASSERT_TRUE(session.bothVerified());
    }

    static RateEntry lines(std::vector<std::array<std::string, 3>> l, std::string volume = "") {
        RateEntry e;
        for (std::size_t i = 0; i < kLineCount; ++i) {
            e.lines[i] = {"", "100", ""};
            if (i < l.size()) e.lines[i] = {l[i][0], l[i][1], l[i][2]};
        }
        e.oceanVolume = std::move(volume);
        return e;
    }
    QuoteState q;
    QuoteEntrySession session{*td, q};
};

// A point box left: its message, the field the focus goes to, and whether the point is verified.
TEST_F(QuoteEntry, APointLeftAnswersItsMessageAndFocus) {
    struct Case {
        const char* what;
        bool isDest;
        std::string typed;
        std::string message, title;
        EntryFocus focus;
        bool verified;
    } cases[] = {
        {"a ZIP", false, "10001", "", "", {kNone}, true},
        {"a ZIP with blanks", true, " 60601 ", "", "", {kNone}, true},
        {"an unknown ZIP",
         false,
         "00002",
         "Origin was not verified.  Please try again.",
         kEntryError,
         {kOrigin},
         false},
        {"an unknown city",
         true,
         "Nowhereville",
         "Destination was not verified.  Please try again.",
         kEntryError,
         {kDest},
         false},
        {"an Alaska origin",
         false,
         "99501",
         OffshoreOriginNotice("AK"),
         kOffshoreOriginTitle,
         {kOrigin},
         false},
        {"a special-service destination",
         true,
         "96742",
         kSpecialServiceNotice,
         kSpecialServiceTitle,
         {kDest},
         false},
        {"a city in several states", false, "springfield", "", "", {kList}, false},
        {"a city in several states, for the destination",
         true,
         "Springfield",
         "",
         "",
         {kList},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        q = QuoteState{};
        if (c.isDest) {
            ASSERT_FALSE(session.originLeft("10001").message);
        }
        const EntryAnswer a = c.isDest ? session.destLeft(c.typed) : session.originLeft(c.typed);
        EXPECT_FALSE(a.error);
        EXPECT_EQ(a.message ? a.message->text : "", c.message);
        EXPECT_EQ(a.message ? a.message->title : "", c.title);
        EXPECT_EQ(a.focus, c.focus);
        EXPECT_EQ(q.point(c.isDest).Country != kCountryNotVerified, c.verified);
    }
}

// The box shows the code in capitals; a refused origin is emptied once the notice is read, and
// its caption with it.
TEST_F(QuoteEntry, TheBoxIsRewrittenAndARefusedOriginEmptiedAfterTheNotice) {
    EntryAnswer a = session.originLeft(" b0c1l0 ");
    EXPECT_EQ(a.view.origin.box, "B0C1L0");
    EXPECT_TRUE(a.view.daysHidden);  // rewritten: the origin typed over
    EXPECT_EQ(a.view.origin.caption, q.Orig.CityText);
    EXPECT_EQ(q.Orig.Country, kCountryCanada);

    a = session.originLeft("99501");
    ASSERT_TRUE(a.message);
    EXPECT_FALSE(a.view.origin.emptied);
    EXPECT_TRUE(a.afterMessage.origin.emptied);
    EXPECT_EQ(a.afterMessage.origin.caption, "");
    EXPECT_TRUE(q.OffshoreZip.empty());
}

// A point box is written back as the window's boxes would hold it: trimmed of every blank a text
// box trims, in capitals, accented letters too. Only a box that changed counts as typed over.
TEST_F(QuoteEntry, APointBoxIsWrittenBackTrimmedAndInCapitals) {
    const struct {
        std::string typed, box;
        bool rewritten;
    } cases[] = {
        {"60601", "60601", false},
        {"\t60601\r\n", "60601", true},
        {"\u00a0b0c1l0\u00a0", "B0C1L0", true},  // no-break spaces
        {" \u00e9tang-inconnu ", "\u00c9TANG-INCONNU", true},
        {"stra\u00dfe", "STRASSE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const EntryAnswer origin = session.originLeft(c.typed);
        EXPECT_EQ(origin.view.origin.box, c.box);
        EXPECT_EQ(origin.view.daysHidden, c.rewritten);
        EXPECT_EQ(session.destLeft(c.typed).view.dest.box, c.box);
    }
}

// The pick list: shown with its rows, then a row picked, or the list clicked or left without one.
TEST_F(QuoteEntry, TheCityPickListIsShownAndAnsweredWhicheverWayItIsLeft) {
    EntryAnswer a = session.originLeft("Springfield");
    ASSERT_TRUE(a.view.cityItems);
    EXPECT_GE(a.view.cityItems->size(), 2u);
    EXPECT_EQ(a.view.cityListCaption, std::string(kChooseCityCaption));
    EXPECT_TRUE(session.cityPickPending());

    // Clicked without a row: told, and the focus stays in the list, which stays open.
    a = session.cityListClicked(std::nullopt);
    EXPECT_EQ(a.message->text, "Origin was not verified.  Choose a city.  Please try again.");
    EXPECT_EQ(a.focus, EntryFocus{kList});
    EXPECT_FALSE(a.view.cityListClosed || a.afterMessage.cityListClosed);
    EXPECT_TRUE(session.cityPickPending());

    // Left without a row: told once (its own spacing), the list closes after the message.
    a = session.cityListLeft(std::nullopt);
    EXPECT_EQ(a.message->text, "Origin was not verified. Choose a city.  Please try again.");
    EXPECT_TRUE(a.afterMessage.cityListClosed);
    EXPECT_EQ(a.focus, EntryFocus{kNone});
    EXPECT_FALSE(session.cityPickPending());
    EXPECT_EQ(q.Orig.Country, kCountryNotVerified);

    // A row picked: the box takes it, the list closes and the focus moves on.
    session.originLeft("Springfield");
    a = session.cityListClicked("Springfield, IL");
    EXPECT_FALSE(a.message);
    EXPECT_EQ(a.view.origin.box, "Springfield, IL");
    EXPECT_TRUE(a.view.cityListClosed);
    EXPECT_EQ(a.focus, EntryFocus{kDest});
    EXPECT_EQ(q.Orig.Country, kCountryUS);

    // For the destination the focus goes on to the first weight, whose box refreshes the lane.
    session.destLeft("Springfield");
    a = session.cityListClicked("Springfield, MO");
    EXPECT_EQ(a.focus, (EntryFocus{EntryField::Weight, 0}));
    EXPECT_FALSE(a.view.lineMode);
    a = session.weightFocused();
    EXPECT_EQ(a.view.lineMode, LineMode::Classes);
    EXPECT_TRUE(a.view.transitDays.has_value());
}

// Both points verified: the line mode and the transit days; leaving a box of the same lane keeps
// the days shown, a new lane works them out again.
TEST_F(QuoteEntry, TheLaneBringsItsLineModeAndItsDaysOnce) {
    enterLane("10001", "60601");
    EntryAnswer a = session.weightFocused();
    EXPECT_EQ(a.view.lineMode, LineMode::Classes);
    EXPECT_FALSE(a.view.transitDays);  // the same lane: its days stay shown
    EXPECT_EQ(session.afterWeight(0), (EntryFocus{EntryField::Class, 0}));
    EXPECT_EQ(session.afterClass(3), (EntryFocus{EntryField::Weight, 4}));
    EXPECT_EQ(session.afterClass(4), EntryFocus{kNone});

    session.destChanged();
    a = session.destLeft("B0C1L0");
    EXPECT_TRUE(a.view.transitDays.has_value());
    EXPECT_EQ(*a.view.transitDays, session.transitDays());

    session.originChanged();
    a = session.originLeft("B0E1A7");
    EXPECT_EQ(a.view.lineMode, LineMode::Densities);
    EXPECT_EQ(session.afterWeight(2), (EntryFocus{EntryField::Density, 2}));
}

// Hawaii: the ocean-volume controls and the will-call box are shown; the Rate command asks for
// the volume, showing its controls again, with the lines already the quote's.
TEST_F(QuoteEntry, AHawaiiDestinationAsksForTheOceanVolume) {
    session.originLeft("10001");
    EntryAnswer a = session.destLeft("96813");
    EXPECT_EQ(a.view.oceanVolumeShown, true);
    EXPECT_EQ(a.view.willCallShown, true);
    EXPECT_EQ(q.OffshoreZip, "96813");

    a = session.rate(lines({{" 500 ", "100", ""}}, ""));
    EXPECT_FALSE(a.readyToQuote);
    ASSERT_TRUE(a.message);
    EXPECT_EQ(a.message->text, "You must specify a density value for ocean-going shipments.");
    EXPECT_EQ(a.afterMessage.oceanVolumeShown, true);
    EXPECT_EQ(a.focus, EntryFocus{EntryField::OceanVolume});
    EXPECT_EQ(q.Lines[0].Weight, "500");

    a = session.rate(lines({{"500", "100", ""}}, " 120 "));
    EXPECT_TRUE(a.readyToQuote);
    EXPECT_EQ(q.OceanCube, "120");

    // A destination typed over hides them again.
    a = session.destChanged();
    EXPECT_EQ(a.view.oceanVolumeShown, false);
    EXPECT_EQ(a.view.willCallShown, false);
}

// The Rate command's checks in order: each stops with its message and the field to correct.
TEST_F(QuoteEntry, RateAnswersTheFirstEntryToCorrect) {
    struct Case {
        const char* what;
        RateEntry entry;
        std::string message;
        EntryFocus focus;
    } cases[] = {
        {"no weight", lines({}), "No commodity weight entered.", {EntryField::Weight, 0}},
        {"a gap on line 2",
         lines({{"100", "100", ""}, {"", "100", ""}, {"5", "100", ""}}),
         "The commodity on line   2 is missing a weight value.  Please correct the problem.",
         {EntryField::Weight, 1}},
        {"a class not of the 18",
         lines({{"100", "100", ""}, {"", "100", ""}, {"", "99", ""}}),
         "This is an illegal NMFC Class value.  Please correct",
         {EntryField::Class, 2}},
        {"a sound entry", lines({{" 1000 ", "100", ""}}), "", {kOrigin}},
    };
    enterLane("10001", "60601");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EntryAnswer a = session.rate(c.entry);
        EXPECT_FALSE(a.error);
        EXPECT_EQ(a.message ? a.message->text : "", c.message);
        EXPECT_EQ(a.focus, c.focus);
        EXPECT_EQ(a.readyToQuote, c.message.empty());
    }
    EXPECT_EQ(q.Lines[0].Weight, "1000");
    EXPECT_EQ(q.Lines[0].ClassBox, "100");
}

// A point not verified stops the Rate command at its box: a point typed there (not found, typed
// over and not left, its pick list left without a choice) is told as when the box was left; an
// empty box is only where the user goes next.
TEST_F(QuoteEntry, RateTellsWhichTypedPointIsNotVerified) {
    const std::string origin = "Origin was not verified.  Please try again.";
    const std::string dest = "Destination was not verified.  Please try again.";
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::string originBox, destBox;
        std::string message;
        EntryFocus focus;
    } cases[] = {
        {"an origin not found",
         [&] { session.originLeft("00002"); },
         "00002",
         "60601",
         origin,
         {kOrigin}},
        {"an origin typed over and not left",
         [&] { session.originChanged(); },
         "30301",
         "60601",
         origin,
         {kOrigin}},
        {"an origin box emptied",
         [&] {
             session.originChanged();
             session.originLeft("");
         },
         "",
         "60601",
         "",
         {kOrigin}},
        {"an origin box left blank",
         [&] {
             session.originChanged();
             session.originLeft(" \t ");
         },
         " \t ",
         "60601",
         "",
         {kOrigin}},
        {"a destination whose pick list was left",
         [&] {
             session.destLeft("PORTLAND");
             session.cityListLeft(std::nullopt);
         },
         "10001",
         "PORTLAND",
         dest,
         {kDest}},
        {"an empty destination box", [&] { session.destChanged(); }, "10001", "", "", {kDest}},
        {"both not verified: the origin first",
         [&] {
             session.originLeft("00002");
             session.destLeft("00002");
         },
         "00002",
         "00002",
         origin,
         {kOrigin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterLane("10001", "60601");
        c.enter();
        ASSERT_FALSE(session.cityPickPending());
        RateEntry entry = lines({{"100", "100", ""}});
        entry.originBox = c.originBox;
        entry.destBox = c.destBox;
        const EntryAnswer a = session.rate(entry);
        EXPECT_EQ(a.message ? a.message->text : "", c.message);
        EXPECT_EQ(a.message ? a.message->title : kEntryError, kEntryError);
        EXPECT_EQ(a.focus, c.focus);
        EXPECT_FALSE(a.readyToQuote);
    }
}

// Rate while the user is still in a point box is as though the box were left first: a point
// typed is verified and rated, or told as leaving the box tells it; a city name of several
// cities opens the pick list, and nothing is rated until a city is chosen.
TEST_F(QuoteEntry, RateLeavesThePointBoxTheUserIsStillIn) {
    struct Case {
        const char* what;
        EntryField stillIn;
        std::string typed;
        std::string message;
        EntryFocus focus;
        bool rated;
        bool pickPending;
    } cases[] = {
        {"an origin typed", kOrigin, "30301", "", {kOrigin}, true, false},
        {"a destination typed", kDest, "m5v1a1", "", {kOrigin}, true, false},
        {"an origin not found", kOrigin, "00002", "Origin was not verified.  Please try again.",
         {kOrigin}, false, false},
        {"a destination of several cities", kDest, "Portland", "", {EntryField::CityList},
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterLane("10001", "60601");
        const bool dest = c.stillIn == kDest;
        if (dest)
            session.destChanged();
        else
            session.originChanged();
        RateEntry entry = lines({{"100", "100", ""}});
        entry.originBox = dest ? "10001" : c.typed;
        entry.destBox = dest ? c.typed : "60601";
        entry.stillIn = c.stillIn;
        const EntryAnswer a = session.rate(entry);
        EXPECT_EQ(a.message ? a.message->text : "", c.message);
        EXPECT_EQ(a.focus, c.focus);
        EXPECT_EQ(a.readyToQuote, c.rated);
        EXPECT_EQ(session.cityPickPending(), c.pickPending);
        if (c.rated) EXPECT_EQ(UpperCased(c.typed), dest ? q.Dest.Zip : q.Orig.Zip);
        if (c.pickPending) session.cityListLeft(std::nullopt);
    }
}

// The lane is checked before the lines: a lane without service is told first, however wrong
// the lines are.
TEST_F(QuoteEntry, ALaneWithoutServiceIsToldBeforeTheLines) {
    enterLane("39901", "95501");
    for (const RateEntry& entry : {lines({}), lines({{"100", "", ""}, {"", "", ""}, {"5", "", ""}}),
                                   lines({{"100", "100", ""}})}) {
        const EntryAnswer a = session.rate(entry);
        ASSERT_TRUE(a.message);
        EXPECT_EQ(a.message->title, "No Service");
        EXPECT_EQ(a.message->text, "As of " + td->EffectiveDate +
                                       " HALVARD does not service this lane.  Please contact "
                                       "your Service Center.");
        EXPECT_EQ(a.focus, EntryFocus{kOrigin});
        EXPECT_FALSE(a.readyToQuote);
    }
}

// The transit days of an offshore destination run to the ZIP typed, not to its gateway: from
// New York, Puerto Rico's 00601 is ten days away and its gateway in New Jersey one.
TEST_F(QuoteEntry, TransitDaysRunToTheOffshoreZipTyped) {
    session.originLeft("10001");
    const EntryAnswer a = session.destLeft("00601");
    ASSERT_FALSE(a.message);
    ASSERT_EQ(q.OffshoreZip, "00601");
    ASSERT_NE(q.Dest.Zip, "00601");  // the gateway
    const std::uint8_t typed = ServiceDays(*td, "10001", "00601");
    ASSERT_NE(typed, ServiceDays(*td, "10001", q.Dest.Zip));
    ASSERT_TRUE(a.view.transitDays);
    EXPECT_EQ(*a.view.transitDays, typed);
    EXPECT_EQ(session.transitDays(), typed);
    // The origin changed and left: the days are worked out again, to the typed ZIP still.
    session.originChanged();
    const EntryAnswer again = session.originLeft("10002");
    ASSERT_TRUE(again.view.transitDays);
    EXPECT_EQ(*again.view.transitDays, ServiceDays(*td, "10002", "00601"));
}

// A city of Alaska, Hawaii or Puerto Rico picked from the origin's list is refused as a typed one
// is, whether the row is clicked or the list left with it: the notice, the box emptied, the list
// closed and nothing pending.
TEST_F(QuoteEntry, AnOffshoreCityPickedForTheOriginIsRefused) {
    for (const bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "clicked" : "left");
        q = QuoteState{};
        session.originLeft("Bethel");
        ASSERT_TRUE(session.cityPickPending());
        const EntryAnswer a =
            clicked ? session.cityListClicked("Bethel, AK") : session.cityListLeft("Bethel, AK");
        ASSERT_TRUE(a.message);
        EXPECT_EQ(a.message->text, OffshoreOriginNotice("AK"));
        EXPECT_EQ(a.message->title, kOffshoreOriginTitle);
        EXPECT_TRUE(a.afterMessage.origin.emptied);
        EXPECT_TRUE(a.view.cityListClosed || a.afterMessage.cityListClosed);
        EXPECT_EQ(a.focus, EntryFocus{kOrigin});
        EXPECT_FALSE(session.cityPickPending());
        EXPECT_EQ(q.Orig.Country, kCountryNotVerified);
        EXPECT_TRUE(q.OffshoreZip.empty());
    }
}

// The saved default origin as the window becomes active: a saved "City, ST" among the cities of
// its name is taken at once; when it is not among them the list waits with the focus.
TEST_F(QuoteEntry, TheSavedDefaultOriginIsTakenOrOffersItsList) {
    const std::string notVerified = "Origin was not verified.  Please try again.";
    struct Case {
        const char* saved;
        std::string cityText;  // "" when not verified
        bool listWaits;
        std::string message;
        EntryFocus focus;
    } cases[] = {
        {"10001", "New York, NY", false, "", {kDest}},
        {"Abilene, TX", "Abilene, TX", false, "", {kDest}},
        {"Abilene, KS", "Abilene, KS", false, "", {kDest}},
        {" springfield, il ", "Springfield, IL", false, "", {kDest}},
        {"Cap-Pel\u00e9, NB", "Cap-Pel\u00e9, NB", false, "", {kDest}},
        {"Spring Arbor, MI", "Spring Arbor, MI", false, "", {kDest}},
        {"Abilene, NM", "", true, "", {kList}},
        {"Abilene", "", true, "", {kList}},
        {"Nowhereville", "", false, notVerified, {kOrigin}},
        {"Bethel, AK", "", false, OffshoreOriginNotice("AK"), {kOrigin}},
        {"   ", "", false, "", {kNone}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        q = QuoteState{};
        session.originLeft("");  // the list of the last case closed
        const EntryAnswer a = session.defaultOriginApplied(c.saved);
        EXPECT_FALSE(a.error);
        EXPECT_EQ(a.message ? a.message->text : "", c.message);
        EXPECT_EQ(a.focus, c.focus);
        EXPECT_EQ(session.cityPickPending(), c.listWaits);
        const bool listShown = a.view.cityListCaption.has_value();
        const bool listClosed = a.view.cityListClosed || a.afterMessage.cityListClosed;
        EXPECT_EQ(listShown && !listClosed, c.listWaits);
        if (c.listWaits) {
            EXPECT_EQ(a.view.cityListCaption, std::string(kChooseCityCaption));
        }
        EXPECT_EQ(q.Orig.Country != kCountryNotVerified, !c.cityText.empty());
        if (!c.cityText.empty()) {
            EXPECT_EQ(q.Orig.CityText, c.cityText);
            EXPECT_EQ(a.view.origin.caption, c.cityText);
        }
        if (std::string(c.saved).find(',') != std::string::npos && !c.cityText.empty()) {
            EXPECT_EQ(a.view.origin.box, c.cityText);
        }
    }
}

// The pick list is up exactly while a pick is pending: a search that ends without one closes a
// list left up, so no row stays in it that does nothing when clicked.
TEST_F(QuoteEntry, ThePickListIsUpOnlyWhileAPickIsPending) {
    const struct {
        const char* what;
        std::function<EntryAnswer()> step;
        bool listUp;
    } steps[] = {
        {"a name of several cities", [&] { return session.originLeft("Springfield"); }, true},
        {"another for the destination", [&] { return session.destLeft("Abilene"); }, true},
        {"a name of one city", [&] { return session.destLeft("Spring Arbor"); }, false},
        {"several again", [&] { return session.destLeft("Abilene"); }, true},
        {"a name of none", [&] { return session.originLeft("Nowhereville"); }, false},
        {"several again", [&] { return session.originLeft("Portland"); }, true},
        {"the list left without a choice", [&] { return session.cityListLeft(std::nullopt); },
         false},
        {"a code", [&] { return session.originLeft("10001"); }, false},
    };
    bool up = false;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const EntryAnswer a = s.step();
        if (a.view.cityListCaption) up = true;
        if (a.view.cityListClosed || a.afterMessage.cityListClosed) up = false;
        EXPECT_EQ(up, s.listUp);
        EXPECT_EQ(session.cityPickPending(), s.listUp);
    }
}

// Every city name the three tables hold is found when typed into a point box in lower case, in
// capitals or as the table holds it, accented names included: one city is resolved at once,
// several are offered in the pick list, from which the city is then picked.
TEST_F(QuoteEntry, EveryCityNameOfTheTablesIsFoundWhateverItsCase) {
    std::set<std::string> names;
    for (const char* table : {"us_cities", "can_cities", "can_rural"})
        for (QueryRecordset r =
                 td->dbTariff->query(std::string("SELECT DISTINCT City FROM ") + table);
             !r.eof(); r.moveNext())
            names.insert(r.field(0).text());
    ASSERT_GT(names.size(), 19000u);
    std::size_t accented = 0;
    const std::string notVerified = "Destination was not verified.  Please try again.";
    auto cityOf = [](const std::string& item) { return item.substr(0, item.find(',')); };
    for (const std::string& name : names) {
        accented += !IsAsciiText(name);
        const QString held = QString::fromStdString(name);
        for (const QString& typed : {held.toLower(), held.toUpper(), held}) {
            const EntryAnswer a = session.destLeft(typed.toStdString());
            ASSERT_FALSE(a.error) << name;
            ASSERT_FALSE(a.message && a.message->text == notVerified) << typed.toStdString();
            if (!session.cityPickPending()) {
                // One city, resolved at once (an offshore one may then be refused).
                ASSERT_TRUE(a.view.dest.box) << typed.toStdString();
                ASSERT_EQ(cityOf(*a.view.dest.box), name) << typed.toStdString();
                continue;
            }
            ASSERT_TRUE(a.view.cityItems);
            const auto& items = *a.view.cityItems;
            const auto item = std::find_if(items.begin(), items.end(),
                                           [&](const std::string& i) { return cityOf(i) == name; });
            ASSERT_NE(item, items.end()) << typed.toStdString();
            const EntryAnswer picked = session.cityListClicked(*item);
            ASSERT_FALSE(picked.message && picked.message->text == notVerified) << *item;
        }
    }
    EXPECT_EQ(accented, 42u);  // the sample's accented names, every one among them
}

// A Canada-to-Canada lane checks densities, not classes.
TEST_F(QuoteEntry, ACanadianLaneChecksDensities) {
    enterLane("B0E1A7", "B0C1L0");
    EntryAnswer a = session.rate(lines({{"100", "x", ""}}));
    ASSERT_TRUE(a.message);
    EXPECT_EQ(a.focus, (EntryFocus{EntryField::Density, 0}));
    a = session.rate(lines({{"100", "x", " 9 "}}));
    EXPECT_TRUE(a.readyToQuote) << (a.message ? a.message->text : "");
    EXPECT_EQ(q.Lines[0].Density, "9");
}

}  // namespace
}  // namespace quotiva
