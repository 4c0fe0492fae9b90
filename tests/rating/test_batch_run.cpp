// The batch run on a small installation: which destinations get a row, the row values, the
// answer about earlier rows, and that a failure leaves ponyout as it was.
#include <filesystem>

#include "common/numeric.h"
#include "rating/batch_run.h"
#include "rating_fixture.h"
#include "tariffdata/batch_tables.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"

namespace quotiva {
namespace {

using testing::ErrorNumber;
using testing::GridLine;

TEST(CanadaPonyProv, ProvinceByFirstLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"B", "NS"}, {"C", "PE"}, {"E", "NB"}, {"G", "QC"}, {"H", "QC"}, {"J", "QC"},
        {"K", "ON"}, {"L", "ON"}, {"M", "ON"}, {"N", "ON"}, {"P", "ON"}, {"R", "MB"},
        {"S", "SK"}, {"T", "AB"},
        // British Columbia and the territories have no province here; nor has Newfoundland.
        {"V", ""},   {"X", ""},   {"Y", ""},   {"A", ""},   {"t", ""},   {"", ""},  {"TT", ""}};
    for (const auto& [letter, prov] : cases) EXPECT_EQ(CanadaPonyProv(letter), prov) << letter;
}

// A discount level is a text the "##.#" box can hold: two whole places, a point, one decimal,
// blanks where nothing was typed. Anything else, even a number from 0 to 100 ("100", "-0"), is
// none: the box cannot hold it, and Val would read most of them as a discount nobody typed.
TEST(IsLegalBatchDiscount, OnlyWhatTheBoxCanHoldIsADiscountLevel) {
    const std::pair<const char*, bool> cases[] = {
        // The box as it shows a level, typed whole or in part, and the same texts trimmed.
        {"00.0", true},    {"12.5", true},   {"99.9", true},    {"07.5", true},
        {"  . ", true},    {"1 .5", true},   {" 7. ", true},    {"7 . ", true},
        {".5", true},      {"0", true},      {"", true},        {" 5. ", true},
        // Numbers the box cannot hold.
        {"100", false},    {"100.0", false}, {"0099.9", false}, {"99.95", false},
        {" 5 . 5", false}, {"-0", false},    {"-0.0", false},   {"+12.5", false},
        {"-5", false},     {"-1", false},    {"100.1", false},  {"  .  ", false},
        {"1e9", false},    {"1e3", false},   {"1e1", false},    {"0x10", false},
        // Texts that are no number, or another box's blanks.
        {"nan", false},    {"NaN", false},   {"inf", false},    {"-inf", false},
        {"abc", false},    {"__._", false},  {"1_.5", false},   {"12.5%", false},
        {"1.2.3", false},  {"-", false},     {"+ . ", false},   {"12,5", false},
        {"\x01", false},   {"\t5.0", false}};
    for (const auto& [text, legal] : cases)
        EXPECT_EQ(IsLegalBatchDiscount(text), legal) << "[" << text << "]";
}

const std::array<std::int32_t, 12> kGrid{7501, 2403, 2117, 1899, 1600, 1333, 1111, 1010, 999, 905, 801, 0};

TEST(BatchRateValues, Class100NoDiscountIsGridCentsInDollars) {
    const auto v = BatchRateValues(kGrid, 1, 1, "100", "00.0");
    for (int c = 0; c < kBreakCount; ++c)
        EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(c)], ToSingle(kGrid[static_cast<std::size_t>(c)] / 100.0)) << c;
}

TEST(BatchRateValues, DiscountClassAndFactors) {
    const auto full = BatchRateValues(kGrid, 1, 1, "100", "00.0");
    const auto half = BatchRateValues(kGrid, 1, 1, "100", "50.0");
    for (int c = 0; c < kBreakCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        EXPECT_EQ(half[i], RoundToCents(full[i] * 0.5)) << c;
    }
    // Odd cents halve to the half-cent rounded up: 24.03 -> 12.02, 75.01 -> 37.51.
    EXPECT_FLOAT_EQ(half[1], 12.02f);
    EXPECT_FLOAT_EQ(half[0], 37.51f);

    // The minimum charge does not depend on the class; the other columns scale with it.
    const auto c50 = BatchRateValues(kGrid, 1, 1, "50", "00.0");
    const auto c500 = BatchRateValues(kGrid, 1, 1, "500", "00.0");
    EXPECT_EQ(c50[0], full[0]);
    EXPECT_EQ(c500[0], full[0]);
    EXPECT_FLOAT_EQ(c50[1], 12.02f);   // 24.03 x 0.5
    EXPECT_FLOAT_EQ(c500[2], 105.85f);  // 21.17 x 5
    EXPECT_FLOAT_EQ(BatchRateValues(kGrid, 1, 1, "77.5", "00.0")[3], 14.72f);  // 18.99 x .775

    // Each factor rounds to cents on its own: 7501 x 1.07 = 8026.07, x 1.1 = 8828.677 -> 8828.68;
    // in dollars 88.2868, which the discount step (x 1) rounds to 88.29.
    const auto factored = BatchRateValues(kGrid, 1.07f, 1.1f, "100", "00.0");
    EXPECT_FLOAT_EQ(factored[0], 88.29f);
    EXPECT_FLOAT_EQ(factored[10], 9.43f);  // 801 x 1.07 = 857.07, x 1.1 = 942.777 -> 942.78 -> 9.43
}

// Origin 10001 (NY, subscript 1); destinations, in Fullzip order, of every kind.
class BatchRun : public testing::RatingTest {
protected:
    void SetUp() override {
        addZip("10001", "X01", "NY");
        addRows("ziplist", {{"100", 1}, {"303", 2}, {"328", 3}, {"400", 4}, {"T2P", 5}, {"V6B", 6}});
        addZip("30301", "G01", "GA");   // lane 1-2: grid 7 line 1
        addZip("30302", "G01", "GA");   // same lane, with a bump: lane factor B 1.1
        addRows("ziparbs", {{"30302", 0.1}});
        addZip("32801", "N01", "FL");   // lane 1-3: grid 7 line 2, lane factor A 1.07
        addZip("40001", "G02", "KY");   // lane 1-4: no service
        addRows("Fullzip", {{"55501", "G03"}});  // a ZIP3 without subscript
        addRows("Fullzip", {{"60601", "G03"}});  // a ZIP without us_cities row...
        addRows("ziplist", {{"606", 7}});        // ...though its ZIP3 has a subscript
        addRows("Fullzip", {{"T2P1", "C01"}, {"V6B2", "C02"}, {"Q1A1", "C03"}});
        addRows("can3", {{"T2P", "T2P"}, {"V6B", "V6B"}});  // Q1A has no base zone
        setLane(GridIndex(1, 1), 7, 1);  // the origin's own ZIP is a destination too
        setLane(GridIndex(1, 2), 7, 1);
        setLane(GridIndex(1, 3), 7, 2);
        setLane(GridIndex(1, 4), 99, 99);
        setLane(GridIndex(1, 5), 9, 1);
        setLane(GridIndex(1, 6), 9, 2);
        setLane(GridIndex(1, 7), 9, 2);
        writeGrid("07", {GridLine{7000, 2400, 2000, 1800, 1600, 1400, 1200, 1000, 900, 800, 700},
                         GridLine{8000, 3000, 2500, 2200, 2000, 1800, 1500, 1300, 1100, 1000, 900}});
        writeGrid("09", {GridLine{9000, 4000, 3500}, GridLine{9900, 4400, 3300}});
        open();
    }

    bool verify(const std::string& code) { return VerifyBatchOrigin(td, q, code); }

    struct Row {
        std::string origin, dest, cls;
        std::array<double, 11> v;
    };
    std::vector<Row> rows() {
        std::vector<Row> out;
        QueryRecordset r = td.dbTariff->query(
            "SELECT ORIGIN, DEST, Class, minchg, L5C, r5c, r1m, r2m, r5m, r10m, r15m, r20m, r25m, "
            "r30m FROM ponyout ORDER BY rowid");
        for (; !r.eof(); r.moveNext()) {
            Row row{r.field(0).text(), r.field(1).text(), r.field(2).text(), {}};
            for (int c = 0; c < 11; ++c) row.v[static_cast<std::size_t>(c)] = r.field(3 + c).number();
            out.push_back(row);
        }
        return out;
    }
    static std::vector<std::string> dests(const std::vector<Row>& rs) {
        std::vector<std::string> d;
        for (const auto& r : rs) d.push_back(r.dest);
        return d;
    }
};

TEST_F(BatchRun, OneRowPerRatedDestinationWithItsLaneFactors) {
    ASSERT_TRUE(verify(" 10001 "));
    const BatchRunResult res = RunBatch(td, q, {"100", "00.0", false});
    const auto rs = rows();
    // No row: 40001 (no service), 55501 (no subscript), 60601 (no point), Q1A1 (no base zone).
    EXPECT_EQ(dests(rs),
              (std::vector<std::string>{"10001", "30301", "30302", "32801", "T2P1", "V6B2"}));
    EXPECT_EQ(res.rowsWritten, 6);
    for (const auto& r : rs) {
        EXPECT_EQ(r.origin, "10001");
        EXPECT_EQ(r.cls, "100");
    }
    ASSERT_EQ(rs.size(), 6u);
    // Class 100, no discount, factors 1: the grid line in dollars.
    EXPECT_FLOAT_EQ(rs[1].v[0], 70.00f);
    EXPECT_FLOAT_EQ(rs[1].v[2], 20.00f);
    EXPECT_FLOAT_EQ(rs[1].v[10], 7.00f);
    // Lane factor B 1.1 of the bump: 7000 x 1.1 = 7700 cents; 2400 -> 2640.
    EXPECT_FLOAT_EQ(rs[2].v[0], 77.00f);
    EXPECT_FLOAT_EQ(rs[2].v[1], 26.40f);
    // Lane factor A 1.07 of a Florida destination: 8000 -> 8560, 3000 -> 3210.
    EXPECT_FLOAT_EQ(rs[3].v[0], 85.60f);
    EXPECT_FLOAT_EQ(rs[3].v[1], 32.10f);
    EXPECT_FLOAT_EQ(rs[4].v[1], 40.00f);
    EXPECT_FLOAT_EQ(rs[5].v[2], 33.00f);
    // The run's own state ends on its last destination, a Canadian one without province.
    EXPECT_EQ(q.Dest.Zip, "V6B2");
    EXPECT_EQ(q.Dest.State, "");
}

TEST_F(BatchRun, DiscountAndClassOfTheRequest) {
    ASSERT_TRUE(verify("10001"));
    RunBatch(td, q, {"50", "50.0", false});
    const auto rs = rows();
    ASSERT_EQ(rs.size(), 6u);
    EXPECT_FLOAT_EQ(rs[1].v[0], 35.00f);  // 70.00 halved, whatever the class
    EXPECT_FLOAT_EQ(rs[1].v[1], 6.00f);   // 24.00 x .5 x .5
    EXPECT_EQ(rs[0].cls, "50");
}

TEST_F(BatchRun, EarlierRowsKeptOnNoAndDeletedOnYes) {
    ASSERT_TRUE(verify("10001"));
    RunBatch(td, q, {"100", "00.0", false});
    RunBatch(td, q, {"200", "00.0", false});
    auto rs = rows();
    ASSERT_EQ(rs.size(), 12u);
    EXPECT_EQ(rs[0].cls, "100");
    EXPECT_EQ(rs[11].cls, "200");
    EXPECT_EQ(PonyoutRowCount(td), 12);
    RunBatch(td, q, {"300", "00.0", true});
    rs = rows();
    ASSERT_EQ(rs.size(), 6u);
    EXPECT_EQ(rs[0].cls, "300");
}

TEST_F(BatchRun, RefusesAnOriginNotVerifiedNow) {
    // Never verified, and verified once but then changed to a code that is not found: the run
    // must not rate from the fields an earlier origin left.
    EXPECT_EQ(ErrorNumber([&] { RunBatch(td, q, {"100", "00.0", true}); }), kErrBadFormat);
    ASSERT_TRUE(verify("10001"));
    RunBatch(td, q, {"100", "00.0", false});
    EXPECT_FALSE(verify("99999"));
    EXPECT_FALSE(verify("   "));
    EXPECT_EQ(ErrorNumber([&] { RunBatch(td, q, {"100", "00.0", true}); }), kErrBadFormat);
    EXPECT_EQ(rows().size(), 6u);
    // An illegal discount writes nothing either.
    ASSERT_TRUE(verify("10001"));
    EXPECT_EQ(ErrorNumber([&] { RunBatch(td, q, {"100", "100.5", true}); }), kErrBadFormat);
    EXPECT_EQ(rows().size(), 6u);
}

// A discount text that is no discount level is refused with the window's message, writing and
// deleting nothing, rather than rating every destination at 0 % or, for "100", at 0.
TEST_F(BatchRun, RefusesADiscountTextTheBoxCannotHold) {
    ASSERT_TRUE(verify("10001"));
    RunBatch(td, q, {"100", "00.0", false});
    const auto before = rows();
    for (const char* discount :
         {"nan", "inf", "abc", "__._", "-5", "100.1", "1e3", "12.5%", "100", "100.0", "-0"}) {
        SCOPED_TRACE(std::string("[") + discount + "]");
        std::string message;
        try {
            RunBatch(td, q, {"100", discount, true});
            ADD_FAILURE() << "rated";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrBadFormat);
            message = e.description();
        }
        EXPECT_EQ(message, "Illegal discount level");
        ASSERT_EQ(rows().size(), before.size());
    }
    RunBatch(td, q, {"100", "12.5", true});
    const auto discounted = rows();
    ASSERT_EQ(discounted.size(), before.size());
    EXPECT_FLOAT_EQ(discounted[1].v[0], 61.25f);  // 70.00 less 12.5 %
}

// A class text that is not one of the 18 classes would rate every destination at its leading
// number (0 for an empty or lettered text, a negative rate for "-50"): refused, writing nothing
// and deleting nothing, whatever the user answered about earlier rows.
TEST_F(BatchRun, RefusesAClassThatIsNotAFreightClass) {
    ASSERT_TRUE(verify("10001"));
    RunBatch(td, q, {"100", "00.0", false});
    const auto before = rows();
    for (const char* cls : {"", " ", "abc", "0", "-50", "45", "77", "92.50", " 100", "100 ", "1e2",
                            "600", "50abc", "5000"}) {
        SCOPED_TRACE(std::string("[") + cls + "]");
        std::string message;
        try {
            RunBatch(td, q, {cls, "00.0", true});
            ADD_FAILURE() << "rated";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrBadFormat);
            message = e.description();
        }
        EXPECT_NE(message.find("is not one of the 18 freight classes"), std::string::npos)
            << message;
        EXPECT_EQ(rows().size(), before.size());
    }
    // Every class of the list rates: a minimum charge and a rate under 500 lb above zero on
    // every row (the fixture's grid lines give every lane those two).
    for (const std::string& cls : td.ClassList) {
        SCOPED_TRACE(cls);
        RunBatch(td, q, {cls, "00.0", true});
        ASSERT_EQ(rows().size(), before.size());
        for (const auto& r : rows()) {
            EXPECT_GT(r.v[0], 0);
            EXPECT_GT(r.v[1], 0);
        }
    }
}

TEST_F(BatchRun, FailureMidRunLeavesPonyoutAsItWas) {
    ASSERT_TRUE(verify("10001"));
    RunBatch(td, q, {"100", "00.0", false});
    const auto before = rows();
    // The Canadian lanes' grid goes missing (its lines read so far forgotten, as a program
    // started on the damaged installation has none): the run fails after its deletion and first
    // rows.
    std::filesystem::remove(fx.file("grids/grid09.dat"));
    ForgetGridFiles(td);
    EXPECT_EQ(ErrorNumber([&] { RunBatch(td, q, {"150", "10.0", true}); }), kErrFile);
    const auto after = rows();
    EXPECT_EQ(dests(after), dests(before));
    for (const auto& r : after) EXPECT_EQ(r.cls, "100");
    EXPECT_EQ(td.dbTariff->transactionDepth(), 0);
}

}  // namespace
}  // namespace quotiva
