// Adding and deleting shipping locations with their default pricing rows.
#include <gtest/gtest.h>

#include "pricing/ship_locations.h"
#include "pricing_fixture.h"
#include "rating/fak.h"
#include "tariffdata/data_error.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"

namespace quotiva {
namespace {

using testing::PricingTest;

// The company's own area is region 1 and the others follow in the order NY, OH, CA, ON. For 432
// that gives OH 1, NY 2, CA 3 and ON 4.
struct NewLocationCase {
    const char* code;
    const char* company;
    // Regions of four states of the four companies: NY (HMD), OH (HGL), CA (HPR), ON (HQN).
    int ny, oh, ca, on;
    // Region 1 and user-region floor, region 1 discount.
    const char* ownFloor;
    const char* ownDiscount;
};

class NewLocation : public PricingTest, public ::testing::WithParamInterface<NewLocationCase> {};

TEST_P(NewLocation, GetsStatesDiscountAndFakRowsWithTheirDefaults) {
    const NewLocationCase& c = GetParam();
    // The expected values hang on the company, so a wrong sample code stops the test here and not
    // in a confusing mismatch further down.
    ASSERT_EQ(CompanyOfPoint(td, c.code), c.company);
    std::string code;
    ASSERT_EQ(AddShipLocation(td, c.code, code), AddShipLocResult::Added);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(ListShipLocations(td), std::vector<std::string>{c.code});

    EXPECT_EQ(rowsOf("states", code), 60);
    const auto regionOf = [&](const char* st) {
        // The helper returns the number that the query yields, which here is a region and not a
        // count of rows.
        return count("SELECT region FROM states WHERE zip = ?1 AND State = ?2",
                     {Value(code), Value(st)});
    };
    EXPECT_EQ(regionOf("NY"), c.ny);
    EXPECT_EQ(regionOf("OH"), c.oh);
    EXPECT_EQ(regionOf("CA"), c.ca);
    EXPECT_EQ(regionOf("ON"), c.on);
    EXPECT_EQ(MaxRegionForZip(td, code), 4);

    // Region 1 inbound, region 1 outbound, region 2 inbound, ... as stored.
    const bool canadian = std::string(c.company) == "HQN";
    struct Want {
        int region, ibob;
        std::string floor, pct;
    };
    // Four regions with two directions make eight rows. The cross-border discounts follow the way
    // the freight moves: 22.0 from Canada to the United States and 23.0 the other way. So region 4
    // of a US location has 22.0 inbound, while regions 2 to 4 of a Canadian one have 22.0
    // outbound.
    const std::vector<Want> want = {
        {1, 1, c.ownFloor, c.ownDiscount},
        {1, 0, c.ownFloor, c.ownDiscount},
        {2, 1, canadian ? "14.14" : "13.13", canadian ? "23.0" : "21.0"},
        {2, 0, canadian ? "14.14" : "13.13", canadian ? "22.0" : "21.0"},
        {3, 1, canadian ? "14.14" : "13.13", canadian ? "23.0" : "21.0"},
        {3, 0, canadian ? "14.14" : "13.13", canadian ? "22.0" : "21.0"},
        {4, 1, "14.14", canadian ? "23.0" : "22.0"},
        {4, 0, "14.14", canadian ? "22.0" : "23.0"},
    };
    // Sorting by rowid returns the rows as they were inserted, so the loop checks the order of the
    // inserts along with the values.
    QueryRecordset d = td.dbTariff->query(
        "SELECT region, IBOB, Floor, dmc, dL5C, d5c, d1m, d2m, d5m, d10m, d15m, d20m, d25m, d30m "
        "FROM discounts WHERE zip = ?1 ORDER BY rowid",
        {Value(code)});
    // Fatal on purpose: the loop steps through eight rows and would otherwise read past the end.
    ASSERT_EQ(d.recordCount(), 8);
    for (const Want& w : want) {
        SCOPED_TRACE("region " + std::to_string(w.region) + " IBOB " + std::to_string(w.ibob));
        EXPECT_EQ(d.field(0).integer(), w.region);
        EXPECT_EQ(d.field(1).integer(), w.ibob);
        EXPECT_EQ(d.field(2).text(), w.floor);
        // Fields 3 to 13 are the eleven break columns, dmc to d30m. A new location starts with the
        // same percentage in all of them.
        for (int i = 3; i < 14; ++i) EXPECT_EQ(d.field(i).text(), w.pct) << "break " << i - 3;
        d.moveNext();
    }
    QueryRecordset f = td.dbTariff->query(
        "SELECT region, IBOB, profil FROM faktable WHERE zip = ?1 ORDER BY rowid", {Value(code)});
    ASSERT_EQ(f.recordCount(), 8);
    for (const Want& w : want) {
        EXPECT_EQ(f.field(0).integer(), w.region);
        EXPECT_EQ(f.field(1).integer(), w.ibob);
        EXPECT_EQ(f.field(2).text(), kIdentityFakProfile);
        f.moveNext();
    }
    // A user region takes the own-company floor and the region 1 discount.
    ASSERT_EQ(CreateRegion(td, code), 5);
    // Both directions of a user region get the same floor and discount, unlike the cross-border
    // rows above.
    for (std::uint8_t dir : {1, 0}) {
        const ShipLocDefaults r5 = SetShipLocDefaults(td, code, 5, dir);
        EXPECT_EQ(r5.NewLocFloor, canadian ? "00.00" : c.ownFloor);
        EXPECT_EQ(r5.NewLocDiscount, c.ownDiscount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Companies, NewLocation,
    ::testing::Values(NewLocationCase{"100", "HMD", 1, 2, 3, 4, "00.00", "21.0"},
                      NewLocationCase{"432", "HGL", 2, 1, 3, 4, "11.11", "21.0"},
                      NewLocationCase{"900", "HPR", 2, 3, 1, 4, "12.12", "21.0"},
                      NewLocationCase{"M5V", "HQN", 2, 3, 4, 1, "00.00", "24.0"}),
    [](const auto& info) { return std::string(info.param.company); });

TEST_F(PricingTest, AddRefusesBlankDefaultKeyAndDuplicateAndUpperCasesTheCode) {
    std::string code;
    ASSERT_EQ(AddShipLocation(td, "m5v", code), AddShipLocResult::Added);
    EXPECT_EQ(code, "M5V");
    // Counted after the first add, so the rows of M5V are part of the baseline that a refused add
    // must leave alone.
    const long states = count("SELECT count(*) FROM states");
    const long discounts = count("SELECT count(*) FROM discounts");
    const long faks = count("SELECT count(*) FROM faktable");
    struct Refusal {
        const char* typed;
        AddShipLocResult result;
    };
    // Trimming and upper-casing come before the other checks, which is why the lower-case default
    // key is Reserved and the padded m5v is a Duplicate. Several malformed codes are exactly three
    // bytes long, so a test of the length alone would let them in.
    for (const Refusal& r :
         {Refusal{"", AddShipLocResult::Blank}, Refusal{"   ", AddShipLocResult::Blank},
          Refusal{"ALL", AddShipLocResult::Reserved}, Refusal{"all", AddShipLocResult::Reserved},
          Refusal{"M5V", AddShipLocResult::Duplicate},
          Refusal{" m5v\t", AddShipLocResult::Duplicate},
          // Not three letters or digits: no lane key ever matches it.
          Refusal{"48", AddShipLocResult::Malformed}, Refusal{"4", AddShipLocResult::Malformed},
          Refusal{"4811", AddShipLocResult::Malformed}, Refusal{"4 8", AddShipLocResult::Malformed},
          Refusal{"4-8", AddShipLocResult::Malformed},
          Refusal{"\xc3\x89\x41", AddShipLocResult::Malformed},
          Refusal{"4\n8", AddShipLocResult::Malformed}}) {
        SCOPED_TRACE(std::string("typed '") + r.typed + "'");
        EXPECT_EQ(AddShipLocation(td, r.typed, code), r.result);
        EXPECT_EQ(count("SELECT count(*) FROM shipzips"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM states"), states);
        EXPECT_EQ(count("SELECT count(*) FROM discounts"), discounts);
        EXPECT_EQ(count("SELECT count(*) FROM faktable"), faks);
        EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
    }
    // Pasted with blanks and in lower case, a new code is stored trimmed and upper-cased.
    ASSERT_EQ(AddShipLocation(td, " k1a ", code), AddShipLocResult::Added);
    // The list is sorted by code: K1A comes first although it was added last.
    EXPECT_EQ(ListShipLocations(td), (std::vector<std::string>{"K1A", "M5V"}));
    EXPECT_EQ(CountShipLocations(td), 2);
}

// The carrier's defaults go into a new location's rows in the stored forms; one that cannot be
// brought into its form refuses the add, naming the setting, with nothing written.
TEST_F(PricingTest, TheCarriersDefaultsAreWrittenInTheirFormsOrRefused) {
    // Values short of their stored form are completed: 5 becomes 05.0 and 93 becomes 93.00.
    td.settings.USADefaultDiscount = "5";
    td.settings.JointLineFloor = "93";
    std::string code;
    ASSERT_EQ(AddShipLocation(td, "432", code), AddShipLocResult::Added);
    // For this US location the discount covers regions 1 to 3 in both directions, six rows; region
    // 4 is cross-border and has its own. The joint-line floor covers regions 2 and 3, four rows.
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '432' AND d5c = '05.0'"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '432' AND Floor = '93.00'"), 4);
    struct Bad {
        std::string* setting;
        const char* value;
        const char* named;
    };
    for (const Bad& b :
         {Bad{&td.settings.USADefaultDiscount, "12.345", "\"USADefault\" of section \"discounts\""},
          Bad{&td.settings.CanadaUSFloor, "150.5", "\"canadaus\" of section \"floors\""},
          Bad{&td.settings.HglInterFloor, "abc", "\"hglinter\" of section \"floors\""}}) {
        SCOPED_TRACE(b.value);
        // The setting is put back at the end of the pass, so one bad value is present at a time.
        // Otherwise a later pass could fail on an earlier setting and name the wrong one.
        const std::string kept = *b.setting;
        *b.setting = b.value;
        std::string description;
        try {
            AddShipLocation(td, "481", code);
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrBadFormat);
            description = e.description();
        }
        // If the add does not throw, the description is still empty and this check fails.
        EXPECT_NE(description.find(b.named), std::string::npos) << description;
        for (const char* table : {"shipzips", "states", "discounts", "faktable"})
            EXPECT_EQ(rowsOf(table, "481"), 0) << table;
        *b.setting = kept;
    }
}

TEST_F(PricingTest, AFailedAddLeavesNothingBehind) {
    // A states file too short fails the add after the location row is written.
    td.StateList.resize(59);
    std::string code;
    // A location needs 60 states and the list now has 59. The location row already written must be
    // undone with the rest, which the shipzips count proves.
    EXPECT_EQ(testing::ErrorNumber([&] { AddShipLocation(td, "432", code); }), kErrBadFormat);
    for (const char* table : {"shipzips", "states", "discounts", "faktable"})
        EXPECT_EQ(rowsOf(table, "432"), 0) << table;
    EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
}

TEST_F(PricingTest, DeletingTheOnlyLocationRemovesEveryRowOfItsCodeAndNoOther) {
    // The rows under ALL hold the default program and must survive even when no location is left.
    const long allRows = count("SELECT count(*) FROM discounts WHERE zip = 'ALL'") +
                         count("SELECT count(*) FROM faktable WHERE zip = 'ALL'");
    // Guards the comparison at the end, which would prove nothing if both counts were zero.
    ASSERT_GT(allRows, 0);
    std::string code;
    ASSERT_EQ(AddShipLocation(td, "481", code), AddShipLocResult::Added);
    // A fifth region gives the code more rows than an add creates, so the delete has to go by code
    // and not by a fixed set of regions.
    ASSERT_EQ(CreateRegion(td, "481"), 5);
    DeleteShipLocation(td, "481");
    EXPECT_TRUE(ListShipLocations(td).empty());
    for (const char* table : {"shipzips", "states", "discounts", "faktable"})
        EXPECT_EQ(rowsOf(table, "481"), 0) << table;
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = 'ALL'") +
                  count("SELECT count(*) FROM faktable WHERE zip = 'ALL'"),
              allRows);
    // Deleting under ALL would take the default program with it, so that key is refused with an
    // exception.
    EXPECT_THROW(DeleteShipLocation(td, "ALL"), std::invalid_argument);
}

TEST_F(PricingTest, DeleteIsAllOrNothing) {
    std::string code;
    ASSERT_EQ(AddShipLocation(td, "481", code), AddShipLocResult::Added);
    ASSERT_EQ(AddShipLocation(td, "432", code), AddShipLocResult::Added);
    // The last table's delete fails.
    td.dbTariff->execute(
        "CREATE TRIGGER refuse BEFORE DELETE ON states BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger aborts the delete on states, so anything already removed from the other tables
    // has to come back. The counts below are those of a fresh location: 60 states, and 8 rows for
    // four regions in two directions.
    EXPECT_NE(testing::ErrorNumber([&] { DeleteShipLocation(td, "481"); }), 0);
    EXPECT_EQ(rowsOf("shipzips", "481"), 1);
    EXPECT_EQ(rowsOf("states", "481"), 60);
    EXPECT_EQ(rowsOf("discounts", "481"), 8);
    EXPECT_EQ(rowsOf("faktable", "481"), 8);
    // With the trigger gone the same call succeeds, so the failed attempt left nothing that blocks
    // a second one.
    td.dbTariff->execute("DROP TRIGGER refuse");
    // The second location shows that neither attempt touched another code.
    DeleteShipLocation(td, "481");
    EXPECT_EQ(ListShipLocations(td), std::vector<std::string>{"432"});
    EXPECT_EQ(rowsOf("states", "432"), 60);
}

TEST_F(PricingTest, AReAddedCodeStartsFromItsDefaultsOnly) {
    // Rows left by an older program's partial delete.
    td.dbTariff->execute("INSERT INTO states (zip, State, region) VALUES ('481', 'OH', 9)");
    td.dbTariff->execute(
        "INSERT INTO discounts (zip, region, IBOB, Floor, dmc, dL5C, d5c, d1m, d2m, d5m, d10m, "
        "d15m, d20m, d25m, d30m) VALUES ('481', 1, 1, '99.99', '1', '1', '1', '1', '1', '1', '1', "
        "'1', '1', '1', '1')");
    std::string code;
    // The code is missing from shipzips, so it is not a duplicate in spite of its leftover rows.
    // If the add did not clear them first, there would be 61 states and 9 discount rows.
    ASSERT_EQ(AddShipLocation(td, "481", code), AddShipLocResult::Added);
    EXPECT_EQ(rowsOf("states", "481"), 60);
    EXPECT_EQ(rowsOf("discounts", "481"), 8);
    // The leftover row is marked by its floor of 99.99. The count alone would not tell whether it
    // had survived in place of a default row.
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '481' AND Floor = '99.99'"), 0);
}

TEST_F(PricingTest, CreateRegionStopsAtThirteenAndNeverDoublesARegionsRows) {
    std::string code;
    ASSERT_EQ(AddShipLocation(td, "432", code), AddShipLocResult::Added);
    // The new number is one above the highest region that holds a state, here 4. Discount rows
    // alone do not move it on.
    ASSERT_EQ(CreateRegion(td, "432"), 5);
    // Marks the rows of region 5, so that the second call can be seen to reset them.
    td.dbTariff->execute("UPDATE discounts SET Floor = '55.55' WHERE zip = '432' AND region = 5");
    // Region 5 holds no state yet: the same number again, its rows reset, not doubled.
    ASSERT_EQ(CreateRegion(td, "432"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '432' AND region = 5"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM faktable WHERE zip = '432' AND region = 5"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM discounts WHERE zip = '432' AND Floor = '55.55'"), 0);
    // Paint one state into each new region up to 12: region 13 is the last one.
    const char* states[] = {"TX", "FL", "GA", "IL", "IN", "IA", "KS", "KY"};
    // State r - 5 of the list goes into region r: TX into 5 and so on to KY into 12. Each painting
    // occupies the newest region, so the next call has to return r + 1. The last pass creates
    // nothing, which lets the highest region be checked at 12 first.
    for (int r = 5; r <= 12; ++r) {
        td.dbTariff->execute("UPDATE states SET region = ?1 WHERE zip = '432' AND State = ?2",
                             {Value(r), Value(states[r - 5])});
        if (r < 12) {
            ASSERT_EQ(CreateRegion(td, "432"), r + 1);
        }
    }
    ASSERT_EQ(MaxRegionForZip(td, "432"), 12);
    EXPECT_EQ(CreateRegion(td, "432"), 13);
    // Moving KY on leaves region 12 without a state, but the highest region in use is now 13. The
    // gap is not filled again.
    td.dbTariff->execute("UPDATE states SET region = 13 WHERE zip = '432' AND State = 'KY'");
    const long before = rowsOf("discounts", "432");
    // A result of 0 means that no region was created, so callers must not use it as a region
    // number.
    EXPECT_EQ(CreateRegion(td, "432"), 0);
    EXPECT_EQ(rowsOf("discounts", "432"), before);
    // Thirteen regions in two directions give 26 rows, so no region was doubled on the way.
    EXPECT_EQ(before, 26);
}

}  // namespace
}  // namespace quotiva
