// What the bill editor computes without its widgets: list positions over long lists, line
// weights at the edges of their range, and a stored bill as its printed form shows it.
#include <gtest/gtest.h>

#include "billoflading/bill_editor.h"
#include "store_fixture.h"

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

}  // namespace
}  // namespace quotiva::testing
