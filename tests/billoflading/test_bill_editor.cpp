// What the bill editor computes without its widgets: list positions over long lists, line
// weights at the edges of their range, a stored bill as its printed form shows it, and which of
// a print run's pages the desktop could not show is told.
#include <gtest/gtest.h>

#include "billoflading/bill_editor.h"
#include "billoflading/bill_print.h"
#include "store_fixture.h"
#include "tariffdata/data_error.h"

namespace quotiva::testing {
namespace {

TEST(BillEditorLists, PositionIsSearchedOverTheWholeListAndComparedExactly) {
    std::vector<std::string> list{"...choose a shipper"};
    for (int i = 1; i <= 12000; ++i) list.push_back("Party " + std::to_string(i));
    struct Case {
        std::string name;
        int expected;
    } cases[] = {{"Party 1", 1},         {"Party 10000", 10000}, {"Party 10001", 10001},
                 {"Party 12000", 12000}, {"party 12000", 0},     {"Party 12000 ", 0},
                 {"Nobody", 0}};
    for (const auto& c : cases) EXPECT_EQ(ListIndex(list, c.name), c.expected) << c.name;
}

TEST(BillEditorLines, LineWeightIsUnitTimesQuantityWithoutOverflow) {
    struct Case {
        std::string unit, quantity;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"35", "12", 420},
        {"35", "12abc", 420},  // the leading digits count
        {"35", "", 0},         // no digits: 0 (the window asks for above 0 first)
        {"2.5", "2", 4},       // halves round to the even pound
        {"3.5", "2", 8},
        {"40000", "2", 80000},              // beyond 16 bits per piece
        {"100000", "30000", std::nullopt},  // beyond 32 bits for the line
        {"1", "2147483647", 2147483647},
        {"1", "2147483648", std::nullopt},
        {"-3", "2", std::nullopt},
        {"abc", "2", std::nullopt},
        {"nan", "2", std::nullopt},
        {"inf", "2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeLineWeight(c.unit, c.quantity), c.expected)
            << c.unit << " x " << c.quantity;
}

class BillFormLoad : public StoreTest {};

TEST_F(BillFormLoad, StoredBillFillsItsFormWithPackedLinesAndOptionalParts) {
    const CommodityId hz = commodity("Acid");
    commodity("Paper", "55");
    // The first commodity hazardous.
    CommodityEntry acid{"Acid", "50", "12345", "100", true};
    store.SaveCommodity(true, hz, acid);
    BillEntry e = bill("B-1", {"Acid"});
    e.lines[2] = {"Paper", "3", "60"};
    e.proNumber = "123456782";
    const BillFormData f = LoadBillFormData(store, saveNew(e));
    EXPECT_EQ(f.number, "B-1");
    EXPECT_EQ(f.pro, "123456782");
    EXPECT_EQ(f.shipper.name, "Shipper Co");
    EXPECT_EQ(f.consignee.city, "Springfield");
    EXPECT_FALSE(f.billTo.has_value());
    EXPECT_FALSE(f.instructions.has_value());
    EXPECT_EQ(f.lines[0].hazmat, "X");
    EXPECT_EQ(f.lines[0].description, "Acid");
    EXPECT_EQ(f.lines[1].hazmat, " ");
    EXPECT_EQ(f.lines[1].description, "Paper");
    EXPECT_EQ(f.lines[1].freightClass, "55");
    EXPECT_EQ(f.lines[1].quantity, "3");
    EXPECT_EQ(f.lines[1].weight, "60");
    EXPECT_EQ(f.lines[2].description, "");
    EXPECT_EQ(f.lines[2].hazmat, "");

    party("Payer", kRoleBillTo);
    BillEntry g = bill("B-2", {"Paper"});
    g.billTo = "Payer";
    g.instructions = "Call first";
    const BillFormData h = LoadBillFormData(store, saveNew(g));
    ASSERT_TRUE(h.billTo.has_value());
    EXPECT_EQ(h.billTo->name, "Payer");
    EXPECT_EQ(h.instructions.value_or(""), "Call first");
}

TEST_F(BillFormLoad, BillNotOnFileIsAnErrorNotAnEmptyForm) {
    try {
        LoadBillFormData(store, 42);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

// The desktop's answers for a print run's pages come in any order: the first page in the run's
// order that could not be shown is told, once, as soon as every page before it has answered.
TEST(PrintRunOpenings, TheFirstPageNotShownIsToldOnceWhateverOrderTheAnswersComeIn) {
    struct Answer {
        std::size_t page;
        bool shown;
    };
    const struct {
        const char* name;
        std::size_t pages;
        std::vector<Answer> answers;
        int toldPage;           // -1: nothing told
        std::size_t toldAfter;  // the number of answers given when it was told
    } cases[] = {
        {"all fail, answered last to first",
         4,
         {{3, false}, {2, false}, {1, false}, {0, false}},
         0,
         4},
        {"all fail, the first answered first", 4, {{0, false}, {3, false}, {1, false}}, 0, 1},
        {"the front shown, the back not, answered back first", 2, {{1, false}, {0, true}}, 1, 2},
        {"all shown", 3, {{2, true}, {0, true}, {1, true}}, -1, 0},
        {"a page answered twice counts once", 2, {{1, false}, {1, true}, {0, true}}, 1, 3},
        {"a page still waiting holds back the pages after it", 3, {{1, false}, {2, false}}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::size_t>> told;
        std::size_t given = 0;
        PrintRunOpenings run([&](const PrintFailure& f) {
            told.push_back({f.description, given});
        });
        for (std::size_t p = 0; p < c.pages; ++p) EXPECT_EQ(run.Add(), p);
        for (const Answer& a : c.answers) {
            ++given;
            if (a.shown)
                run.Answer(a.page, std::nullopt);
            else
                run.Answer(a.page, PrintFailure{kErrPdfNotShown, "page " + std::to_string(a.page)});
        }
        if (c.toldPage < 0) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, "page " + std::to_string(c.toldPage));
        EXPECT_EQ(told[0].second, c.toldAfter);
    }
    // A page added after the earlier ones have answered (the run's second copy) is told too.
    std::vector<std::string> told;
    PrintRunOpenings run([&](const PrintFailure& f) { told.push_back(f.description); });
    run.Answer(run.Add(), std::nullopt);
    run.Answer(run.Add(), PrintFailure{kErrPdfOpen, "second copy"});
    run.Answer(run.Add(), PrintFailure{kErrPdfOpen, "third copy"});
    EXPECT_EQ(told, std::vector<std::string>{"second copy"});
}

}  // namespace
}  // namespace quotiva::testing
