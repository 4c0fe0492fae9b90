// FAK profiles shown in and stored from a FAK window's lists, through a form that records what
// the procedures put in its lists and answers with the selection a test sets.
#include <gtest/gtest.h>

#include "pricing/discount_program.h"
#include "pricing/fak_profiles.h"
#include "rating/fak.h"
#include "rating_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

using testing::Profile;

// Keeps one set of lists per direction, index 0 outbound and 1 inbound, in public arrays, so a
// test can set a selection and read back what was shown.
class FakeFakForm : public FakForm {
public:
    explicit FakeFakForm(bool byDirection) : byDirection_(byDirection) {}
    // Decides how far an apply reaches: with true it stores the selections of both directions,
    // with false only the list it was called for.
    bool listsByDirection() const override { return byDirection_; }
    void clearFakClasses(int k) override { fak[static_cast<std::size_t>(k)].clear(); }
    // Rows are appended, so a list that is filled again without being cleared first would hold
    // more than 18 rows and fail the comparisons.
    void addFakClass(int k, const std::string& cls) override {
        fak[static_cast<std::size_t>(k)].push_back(cls);
    }
    std::array<bool, kFakClassCount> selectedActualClasses(int k) const override {
        return selected[static_cast<std::size_t>(k)];
    }
    void deselectActualClasses(int k) override { selected[static_cast<std::size_t>(k)] = {}; }
    int chosenFakRow(int k) const override { return chosen[static_cast<std::size_t>(k)]; }

    // Adds to the rows already selected and clears none, but replaces the chosen FAK row; -1
    // stands for no choice.
    void select(int k, std::initializer_list<int> rows, int fakRow) {
        for (int r : rows) selected[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = true;
        chosen[static_cast<std::size_t>(k)] = fakRow;
    }

    std::array<std::vector<std::string>, 2> fak;
    std::array<std::array<bool, kFakClassCount>, 2> selected{};
    std::array<int, 2> chosen{-1, -1};

private:
    bool byDirection_;
};

// A profile is a text of two digits per class position, holding the index of the class it is rated
// as. Profile() maps each class to itself, and {8, 4} rates class 100 as 70.
class FakProfiles : public testing::RatingTest {
protected:
    void SetUp() override {
        addFak("ALL", 1, 0, Value(Profile()));
        addFak("ALL", 4, 1, Value(Profile()));
        addFak("ALL", 4, 0, Value(Profile({{8, 4}})));
        // A location's region 2: inbound before outbound, as the rows are created.
        addFak("606", 2, 1, Value(Profile()));
        addFak("606", 2, 0, Value(Profile({{0, 17}})));
    }
    // Takes the direction before the region, the reverse of addFak, and reads the profile from the
    // row where the lookup leaves rsFaktable.
    std::string stored(const std::string& zone, int direction, int region) {
        EXPECT_TRUE(FindFakRecord(td, zone, static_cast<std::uint8_t>(direction),
                                  static_cast<std::uint8_t>(region)));
        return td.recordsets->rsFaktable->field("profil").text();
    }
    // Turns a profile into the 18 class names a list should show, by looking up each position's
    // index in ClassList.
    std::vector<std::string> classes(const std::string& profile) {
        std::vector<std::string> c;
        for (int i = 0; i < kFakClassCount; ++i)
            c.push_back(td.ClassList[static_cast<std::size_t>(ProfileClassIndex(profile, i))]);
        return c;
    }
    PricingState ps;
};

TEST_F(FakProfiles, ClassesPickedAsAnotherAreStoredAtTheirPositionsAndShownAgain) {
    open();
    FakeFakForm form(false);
    FillFakForm(td, "ALL", 0, 1, form);
    EXPECT_EQ(form.fak[0], classes(Profile()));
    // Classes 200 and 250 (rows 13 and 14) rated as 100 (row 8).
    form.select(0, {13, 14}, 8);
    // One call stores the selection, fills the list again from the new profile and clears the
    // selection, so a second apply would not repeat it.
    ShowFakProfile(td, ps, "ALL", 0, 1, form);
    EXPECT_EQ(stored("ALL", 0, 1), Profile({{13, 8}, {14, 8}}));
    EXPECT_EQ(form.fak[0][13], "100");
    EXPECT_EQ(form.fak[0][14], "100");
    EXPECT_EQ(form.fak[0][12], "175");
    EXPECT_EQ(form.selected[0], (std::array<bool, kFakClassCount>{}));
    // The other default rows are untouched.
    EXPECT_EQ(stored("ALL", 1, 4), Profile());
    EXPECT_EQ(stored("ALL", 0, 4), Profile({{8, 4}}));
}

TEST_F(FakProfiles, ApplyWithoutASelectionOrWithoutAChosenClassKeepsTheProfile) {
    open();
    FakeFakForm form(false);
    FillFakForm(td, "ALL", 0, 4, form);
    // A FAK class is chosen but no actual class is selected; the second apply has it the other way
    // round. Either alone must leave 100 rated as 70.
    form.select(0, {}, 2);
    ShowFakProfile(td, ps, "ALL", 0, 4, form);
    EXPECT_EQ(stored("ALL", 0, 4), Profile({{8, 4}}));
    form.select(0, {3}, -1);
    ShowFakProfile(td, ps, "ALL", 0, 4, form);
    EXPECT_EQ(stored("ALL", 0, 4), Profile({{8, 4}}));
    EXPECT_EQ(form.fak[0][8], "70");
}

// A FAK row that is none of the 18 classes is refused, and the profile stays as stored.
TEST_F(FakProfiles, AChosenRowOutsideTheClassesIsRefused) {
    open();
    // Both kinds of form are tried, since an apply by direction goes through two rows and the
    // other through one.
    for (const bool byDirection : {false, true}) {
        FakeFakForm form(byDirection);
        const std::string zone = byDirection ? "606" : "ALL";
        const int region = byDirection ? 2 : 4;
        // The valid rows are 0 to 17, so 18 is the first one past the end.
        for (const int row : {18, 99, 1000}) {
            SCOPED_TRACE(zone + " row " + std::to_string(row));
            form.select(0, {3}, row);
            EXPECT_EQ(testing::ErrorNumber([&] { ShowFakProfile(td, ps, zone, 0, region, form); }),
                      kErrBadFormat);
            EXPECT_EQ(stored(zone, 0, region),
                      byDirection ? Profile({{0, 17}}) : Profile({{8, 4}}));
            EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
        }
    }
}

TEST_F(FakProfiles, ALocationsApplyWritesBothDirectionsAndAResetOnlyItsOwn) {
    open();
    FakeFakForm form(true);
    // Each call fills the list of one direction only, so a form with both lists needs two.
    FillFakForm(td, "606", 1, 2, form);
    FillFakForm(td, "606", 0, 2, form);
    EXPECT_EQ(form.fak[0][0], "500");
    EXPECT_EQ(form.fak[1][0], "50");
    form.select(1, {5}, 0);  // inbound: 77.5 as 50
    form.select(0, {6}, 1);  // outbound: 85 as 55
    // Called for inbound, yet the outbound selection is stored as well. The new entry {6, 1} joins
    // the stored {0, 17} rather than replacing the profile.
    ShowFakProfile(td, ps, "606", 1, 2, form);
    EXPECT_EQ(stored("606", 1, 2), Profile({{5, 0}}));
    EXPECT_EQ(stored("606", 0, 2), Profile({{0, 17}, {6, 1}}));
    EXPECT_EQ(form.fak[1][5], "50");
    EXPECT_EQ(form.fak[0][6], "55");

    // Puts the inbound row back to the identity profile, while the outbound row keeps both of its
    // entries. FakResetToActual must be false again afterwards, or it would carry over into the
    // next call that reads it.
    ResetFakProfile(td, ps, "606", 1, 2, form);
    EXPECT_FALSE(ps.FakResetToActual);
    EXPECT_EQ(stored("606", 1, 2), Profile());
    EXPECT_EQ(stored("606", 0, 2), Profile({{0, 17}, {6, 1}}));
    EXPECT_EQ(form.fak[1], classes(Profile()));
}

TEST_F(FakProfiles, ADamagedPositionShowsAndKeepsTheClassAsTheRatingReadsIt) {
    // Position 2 holds "99", position 17 is cut off.
    std::string damaged = Profile({{8, 4}});
    damaged[4] = '9';
    damaged[5] = '9';
    // 34 characters are 17 positions, so the last class has no digits at all.
    damaged.resize(34);
    addFak("ALL", 254, 0, Value(damaged));
    open();
    FakeFakForm form(false);
    FillFakForm(td, "ALL", 0, 254, form);
    // An index outside the classes and a missing one both fall back to the class itself: position
    // 2 shows 60 and position 17 shows 500, while the sound entry at 8 still shows 70.
    EXPECT_EQ(form.fak[0][2], "60");
    EXPECT_EQ(form.fak[0][17], "500");
    EXPECT_EQ(form.fak[0][8], "70");
    // Each shown class is what the rating rates that class as.
    for (int i = 0; i < kFakClassCount; ++i) {
        const std::string cls = td.ClassList[static_cast<std::size_t>(i)];
        // The window and the rating must agree on the fallback, or a user would see a class other
        // than the one charged.
        EXPECT_FLOAT_EQ(FakRatedClass(td, q, cls), std::stof(form.fak[0][static_cast<std::size_t>(i)]))
            << cls;
    }
    form.select(0, {0}, 1);
    ShowFakProfile(td, ps, "ALL", 0, 254, form);
    // The apply writes a whole profile of 18 positions, so the damaged ones are stored as the
    // classes that were shown.
    EXPECT_EQ(stored("ALL", 0, 254), Profile({{0, 1}, {8, 4}}));
}

TEST_F(FakProfiles, AMissingRowIsReportedAndAFailedApplyStoresNothing) {
    open();
    FakeFakForm form(true);
    EXPECT_EQ(testing::ErrorNumber([&] { FillFakForm(td, "606", 1, 3, form); }), kErrNoFakRow);
    // The outbound row is written second: its failure takes the inbound write back too.
    td.dbTariff->execute(
        "CREATE TRIGGER fail_out BEFORE UPDATE ON faktable WHEN NEW.IBOB = 0 "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // Both directions have a selection, so the apply has an inbound write to take back when the
    // outbound one fails.
    form.select(1, {5}, 0);
    form.select(0, {6}, 1);
    EXPECT_NE(testing::ErrorNumber([&] { ShowFakProfile(td, ps, "606", 1, 2, form); }), 0);
    EXPECT_EQ(stored("606", 1, 2), Profile());
    EXPECT_EQ(stored("606", 0, 2), Profile({{0, 17}}));
    // After the failure the inbound list shows the stored classes, not the 50 that was picked for
    // position 5.
    EXPECT_EQ(form.fak[1], classes(Profile()));
    // The reset is for the outbound row, so it meets the same trigger.
    EXPECT_EQ(testing::ErrorNumber([&] { ResetFakProfile(td, ps, "606", 0, 2, form); }) != 0, true);
    // The flag has to be cleared on the failing path too, not only after a reset that succeeds.
    EXPECT_FALSE(ps.FakResetToActual);
    EXPECT_EQ(stored("606", 0, 2), Profile({{0, 17}}));
}

}  // namespace
}  // namespace quotiva
