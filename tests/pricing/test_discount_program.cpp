// The default program and a row's weight breaks as the pricing windows store them: what is read,
// what each store writes (and leaves alone), and that a store is whole or not at all.
#include <gtest/gtest.h>

#include "pricing/discount_formats.h"
#include "pricing/discount_program.h"
#include "rating/discount_levels.h"
#include "rating/rating_errors.h"
#include "rating_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::Pcts;
using testing::SamePct;

// One discounts row as stored: Floor then dmc .. d30m.
struct StoredRow {
    std::string floor;
    Pcts pcts;
    // Compares the texts, not the numbers, so a floor stored as 7.00 instead of 07.00 counts as a
    // difference.
    bool operator==(const StoredRow& o) const { return floor == o.floor && pcts == o.pcts; }
};
// GoogleTest finds this by its name and prints both rows readably when a comparison fails.
void PrintTo(const StoredRow& r, std::ostream* os) {
    *os << r.floor << " |";
    for (const auto& p : r.pcts) *os << ' ' << p;
}

// The rows are added before the database is opened for the program; each test calls open() itself,
// so it can still add or delete rows first.
class DefaultProgram : public testing::RatingTest {
protected:
    void SetUp() override {
        // Domestic U.S.A. tiered; a location's row that no default-program store may touch.
        Pcts tier = SamePct("40.0");
        // One differing column is enough to make the domestic row show as "tier".
        tier[5] = "45.0";
        addDiscount("ALL", 1, 0, "50.00", tier);
        addDiscount("ALL", 4, 1, "00.00", "42.0");
        addDiscount("ALL", 4, 0, "00.00", "41.0");
        addDiscount("ALL", 254, 0, "00.00", "43.0");
        addDiscount("606", 1, 0, "12.00", "20.0");
    }
    // The lookup leaves rsDiscounts standing on the row, and the fields are read from there. The
    // floor is read by name, but the eleven percentages by position, fields 4 to 14, so this
    // depends on the column order of the table.
    StoredRow row(const std::string& zone, int region, int ibob) {
        EXPECT_TRUE(FindDiscountRecord(td, zone, static_cast<std::uint8_t>(region),
                                       static_cast<std::uint8_t>(ibob)));
        StoredRow r;
        r.floor = td.recordsets->rsDiscounts->field("Floor").text();
        for (int c = 0; c < 11; ++c)
            r.pcts[static_cast<std::size_t>(c)] = td.recordsets->rsDiscounts->field(4 + c).text();
        return r;
    }
    // The first four rows stand in the order of the program's boxes, so rows[i] belongs to
    // boxes[i]; rows[4] is the location's row, which must stay as it was.
    std::vector<StoredRow> all() {
        return {row("ALL", 1, 0), row("ALL", 4, 0), row("ALL", 4, 1), row("ALL", 254, 0),
                row("606", 1, 0)};
    }
};

TEST_F(DefaultProgram, LoadShowsTierForATieredRowAndTheCommonValueOtherwise) {
    open();
    const DefaultProgramTexts t = LoadDefaultProgram(td);
    EXPECT_EQ(t.boxes, (std::array<std::string, 4>{"tier", "41.0", "42.0", "43.0"}));
    // The floor shown is the domestic row's; the other three default rows hold 00.00.
    EXPECT_EQ(t.floor, "50.00");
}

TEST_F(DefaultProgram, SaveWritesEachRowsBoxIntoAllElevenPercentagesAndTheFloor) {
    open();
    SaveDefaultProgram(td, {{"31", "5", "32.5", "7"}, "7"});
    const auto rows = all();
    // Only the domestic row takes the floor, padded from 7 to 07.00. The next three rows keep
    // 00.00 although their percentages change.
    EXPECT_EQ(rows[0], (StoredRow{"07.00", SamePct("31.0")}));
    EXPECT_EQ(rows[1], (StoredRow{"00.00", SamePct("05.0")}));
    EXPECT_EQ(rows[2], (StoredRow{"00.00", SamePct("32.5")}));
    EXPECT_EQ(rows[3], (StoredRow{"00.00", SamePct("07.0")}));
    EXPECT_EQ(rows[4], (StoredRow{"12.00", SamePct("20.0")}));
}

TEST_F(DefaultProgram, ATierBoxKeepsItsPercentagesButTheFloorBesideItIsStored) {
    open();
    const auto before = all();
    // "tier" is what the load shows for a tiered row, so storing it back must not overwrite the
    // eleven values. The third box repeats the 42.0 already stored.
    SaveDefaultProgram(td, {{"tier", "tier", "42.0", "tier"}, "65.5"});
    const auto rows = all();
    EXPECT_EQ(rows[0].pcts, before[0].pcts);
    EXPECT_EQ(rows[0].floor, "65.50");
    EXPECT_EQ(rows[1], before[1]);
    EXPECT_EQ(rows[3], before[3]);
}

TEST_F(DefaultProgram, ARefusedEntryStoresNothing) {
    open();
    const auto before = all();
    // bad is the index of the first refused box, or kFloorEntry when the four boxes pass and the
    // floor does not. The last case shows that "tier" is accepted in a box but not as a floor.
    const struct {
        DefaultProgramTexts texts;
        int bad;
    } cases[] = {
        {{{"250", "41.0", "42.0", "43.0"}, "50.00"}, 0},
        {{{"tier", "41.0", "-5", "43.0"}, "50.00"}, 2},
        {{{"tier", "41.0", "42.0", "5."}, "50.00"}, 3},
        {{{"tier", "41.0", "42.0", "43.0"}, "150"}, kFloorEntry},
        {{{"tier", "41.0", "42.0", "43.0"}, "tier"}, kFloorEntry},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstBadDefaultProgramEntry(c.texts), c.bad);
        EXPECT_EQ(testing::ErrorNumber([&] { SaveDefaultProgram(td, c.texts); }), kErrBadFormat);
        // Boxes before the bad one are valid, so an unchanged table shows that no row is written
        // ahead of a later refusal.
        EXPECT_EQ(all(), before);
    }
}

TEST_F(DefaultProgram, AFailureOnTheThirdRowLeavesEveryRowAsItWas) {
    open();
    const auto before = all();
    // The Canada-to-U.S.A. row is the third the store writes.
    td.dbTariff->execute(
        "CREATE TRIGGER fail_third BEFORE UPDATE ON discounts WHEN NEW.region = 4 AND NEW.IBOB = 1 "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const int err =
        testing::ErrorNumber([&] { SaveDefaultProgram(td, {{"11", "12", "13", "14"}, "15"}); });
    // The number of the injected error does not matter here, only that the failure reaches the
    // caller.
    EXPECT_NE(err, 0);
    EXPECT_EQ(all(), before);
    // A transaction left open would keep the next store from being committed on its own.
    EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
    // The rows can be stored again once the fault is gone.
    td.dbTariff->execute("DROP TRIGGER fail_third");
    SaveDefaultProgram(td, {{"11", "12", "13", "14"}, "15"});
    EXPECT_EQ(row("ALL", 4, 1).pcts, SamePct("13.0"));
}

TEST_F(DefaultProgram, AMissingRowIsReportedAndNothingIsStored) {
    fx.openDb()->execute("DELETE FROM discounts WHERE zip = 'ALL' AND region = 254");
    open();
    EXPECT_EQ(testing::ErrorNumber([&] { LoadDefaultProgram(td); }), kErrNoDiscountRow);
    // all() would look up the deleted row, so one of the remaining rows is compared instead.
    const StoredRow before = row("ALL", 4, 0);
    EXPECT_EQ(testing::ErrorNumber([&] { SaveDefaultProgram(td, {{"11", "12", "13", "14"}, "15"}); }),
              kErrNoDiscountRow);
    EXPECT_EQ(row("ALL", 4, 0), before);
}

TEST_F(DefaultProgram, WeightBreaksAreStoredPaddedAndTheCallersBoxTextComesBack) {
    open();
    Pcts typed = SamePct("30");
    // The return value is the text for the row's box in the calling window: the common percentage
    // when all eleven agree, otherwise "tier".
    EXPECT_EQ(SaveWeightBreaks(td, {"ALL", 4, 1}, typed), "30.0");
    EXPECT_EQ(row("ALL", 4, 1).pcts, SamePct("30.0"));
    // The last column alone changes, from 30.0 to 05.0 once padded, which turns the row into a
    // tiered one. Its floor stays 00.00, as this store writes percentages only.
    typed[10] = "5_._";
    EXPECT_EQ(SaveWeightBreaks(td, {"ALL", 4, 1}, typed), "tier");
    Pcts expected = SamePct("30.0");
    expected[10] = "05.0";
    EXPECT_EQ(row("ALL", 4, 1), (StoredRow{"00.00", expected}));
    EXPECT_EQ(LoadWeightBreaks(td, {"ALL", 4, 1}), expected);
    // The texts are the ones just stored, so the missing region 9 is the only reason for the
    // error.
    EXPECT_EQ(testing::ErrorNumber([&] { SaveWeightBreaks(td, {"ALL", 9, 1}, typed); }),
              kErrNoDiscountRow);
}

// The weight-break store takes what a "##.#" box holds and refuses anything else, row unchanged.
TEST_F(DefaultProgram, WeightBreaksRefuseTextsNoBoxHolds) {
    open();
    const StoredRow before = row("ALL", 4, 1);
    // "-5" is refused here although PadWeightBreakText turns it into 00.0, so the store has to
    // check the texts before padding them.
    for (const char* bad : {"150", "-5", "abc", "1e1", "5.55", "12.3.4", "+5", "5,5", "XX.X"}) {
        SCOPED_TRACE(bad);
        Pcts typed = SamePct("30.0");
        typed[3] = bad;
        EXPECT_EQ(testing::ErrorNumber([&] {
                      SaveWeightBreaks(td, {"ALL", 4, 1}, typed);
                  }),
                  kErrBadFormat);
        EXPECT_EQ(row("ALL", 4, 1), before);
    }
    // These are the unfinished forms a box may hold: "" becomes 00.0, "5." becomes 05.0 and " 7. "
    // becomes 07.0. A default-program box refuses "5.", so the two checks are not interchangeable.
    Pcts typed = {"07.5", "5_._", "_5.5", "", "5.", "__.5", "99.9", "00.0", " 7. ", "30", "3"};
    EXPECT_EQ(SaveWeightBreaks(td, {"ALL", 4, 1}, typed), "tier");
    EXPECT_EQ(row("ALL", 4, 1).pcts, (Pcts{"07.5", "05.0", "05.5", "00.0", "05.0", "00.5", "99.9",
                                           "00.0", "07.0", "30.0", "03.0"}));
}

// What the store writes is what the rating reads: a domestic lane without shipping locations
// rates with the new percentages and floor.
TEST_F(DefaultProgram, TheRatingReadsWhatWasStored) {
    addZip("30301", "G01", "GA");
    addZip("60601", "G03", "IL");
    open();
    // "tier" keeps the domestic percentages of SetUp, 45.0 in column 5 and 40.0 elsewhere, while
    // the floor changes from 50.00 to 61.25.
    SaveDefaultProgram(td, {{"tier", "41.0", "42.0", "43.0"}, "61.25"});
    setPoints("30301", "GA", "60601", "IL");
    LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    EXPECT_EQ(q.DiscountPct[5], "45.0");
    EXPECT_EQ(q.DiscountPct[0], "40.0");
    // The destination 60601 begins with 606, which has a discounts row of its own with floor
    // 12.00; the lane still takes the default row's floor.
    EXPECT_EQ(q.LaneFloor, "61.25");
    SaveDefaultProgram(td, {{"33.5", "41.0", "42.0", "43.0"}, "61.25"});
    // q holds the levels of the previous load, so they are loaded again to pick up the second
    // store.
    LoadDiscountLevels(td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
    for (std::size_t c = 0; c < 11; ++c) EXPECT_EQ(q.DiscountPct[c], "33.5") << "column " << c;
}

}  // namespace
}  // namespace quotiva
