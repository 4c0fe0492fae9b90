// The shipment checks of the Rate command, without a display: entries in, first failure out.

#include <gtest/gtest.h>

#include "rating/shipment_checks.h"

namespace quotiva {
namespace {

// Feeds a table of shipment entries to FirstShipmentFailure and compares the message, title, field
// and line of the failure it returns. entryOf turns a Case into a full ShipmentEntry and fills in
// what the row leaves out, so a row names only what matters to it. Rows with two faults pin the
// order of the checks: weights come before classes, densities and the ocean volume, and classes
// before the ocean volume. The second test hands texts straight to IsFreightClassText with the
// same class list.
const FreightClassTexts kClasses = {"50",  "55",  "60",  "65",  "70",  "77.5",
                                    "85",  "92.5", "100", "110", "125", "150",
                                    "175", "200", "250", "300", "400", "500"};

// The messages are compared whole, so spacing counts too, such as the two blanks before "Please"
// in kIllegal.
const std::string kNoWeight = "No commodity weight entered.";
const std::string kOcean = "You must specify a density value for ocean-going shipments.";
const std::string kIllegal = "This is an illegal NMFC Class value.  Please correct";

// n is the number shown to the user and counts from 1, while Case::line counts from 0: line(2,
// ...) stands beside a 1 in the table.
std::string line(int n, const std::string& what) {
    return "The commodity on line   " + std::to_string(n) + " " + what +
           "  Please correct the problem.";
}

// The rows are filled by position, so a member added in the middle would shift the values of the
// rows below. Members left off at the end keep their defaults.
struct Case {
    const char* name;
    std::vector<std::string> weights;
    std::vector<std::string> classes;    // missing entries keep "100"
    std::vector<std::string> densities;  // missing entries stay empty
    bool canadaToCanada = false;
    bool ocean = false;
    std::string volume;
    // The expected first failure; an empty text means the entry passes.
    std::string text, title;
    // Compared only when a failure is expected; rows with an empty text leave the loop before
    // field and line are looked at.
    ShipmentField field = ShipmentField::Weight;
    // Index of the commodity line from 0, or -1 for a failure that belongs to no line, as with the
    // ocean volume.
    int line = -1;
};

ShipmentEntry entryOf(const Case& c) {
    ShipmentEntry e;
    // Each line starts with a valid class because the classes of unused lines are checked too.
    // With an empty default, a row that gives only a weight would fail on its class.
    for (int i = 0; i < kLineCount; ++i) {
        e.lines[i].classText = "100";
        // The size is cast to int to match i. Lists shorter than kLineCount leave the remaining
        // lines as they are.
        if (i < static_cast<int>(c.weights.size())) e.lines[i].weight = c.weights[i];
        if (i < static_cast<int>(c.classes.size())) e.lines[i].classText = c.classes[i];
        if (i < static_cast<int>(c.densities.size())) e.lines[i].density = c.densities[i];
    }
    e.canadaToCanada = c.canadaToCanada;
    e.oceanVolumeRequired = c.ocean;
    // Copied even when no volume is required, which lets the row with "abc" show that the text is
    // then ignored.
    e.oceanVolume = c.volume;
    return e;
}

constexpr auto W = ShipmentField::Weight;
constexpr auto C = ShipmentField::Class;
constexpr auto D = ShipmentField::Density;
constexpr auto O = ShipmentField::OceanVolume;
// The title of every expected failure except the class one, which is plain "Error".
const std::string E = "Data Entry Error";

TEST(ShipmentChecks, FirstFailureOfEachEntry) {
    const std::vector<Case> cases = {
        // Passing entries.
        {"one line", {"100"}, {}, {}, false, false, "", "", ""},
        {"five lines, blanks trimmed", {" 100", "200 ", "\t300", "400", "500"}, {}, {}, false,
         false, "", "", ""},
        {"77.5 and a fraction that rounds up", {"1.5"}, {"77.5"}, {}, false, false, "", "", ""},
        {"just below the limit", {"50000", "49999.4"}, {}, {}, false, false, "", "", ""},
        {"ocean volume given", {"100"}, {}, {}, false, true, " 40.5 ", "", ""},
        {"ocean volume not needed", {"100"}, {}, {}, false, false, "abc", "", ""},
        {"Canada: densities, classes not read", {"100", "200"}, {"x", "y", "z"}, {"10", "7.5"},
         true, false, "", "", ""},

        // The first weight.
        {"no weight", {}, {}, {}, false, false, "", kNoWeight, E, W, 0},
        {"blank weight", {"   "}, {}, {}, false, false, "", kNoWeight, E, W, 0},
        {"zero", {"0"}, {}, {}, false, false, "", kNoWeight, E, W, 0},
        {"letters", {"abc"}, {}, {}, false, false, "", kNoWeight, E, W, 0},
        {"negative", {"-50"}, {}, {}, false, false, "", kNoWeight, E, W, 0},
        {"empty first, second filled", {"", "200"}, {}, {}, false, false, "", kNoWeight, E, W, 0},

        // Gaps: the first from the top.
        {"gap on line 2", {"100", "", "300"}, {}, {}, false, false, "",
         line(2, "is missing a weight value."), E, W, 1},
        {"lines 1 and 5", {"100", "", "", "", "500"}, {}, {}, false, false, "",
         line(4, "is missing a weight value."), E, W, 3},
        {"gap before a bad weight", {"100", "", "abc", "", "5"}, {}, {}, false, false, "",
         line(2, "is missing a weight value."), E, W, 1},

        // Weights the quote run could not read, and the total.
        {"letters on line 2", {"100", "abc"}, {}, {}, false, false, "",
         line(2, "has an invalid weight value."), E, W, 1},
        {"thousands comma", {"100", "1,200"}, {}, {}, false, false, "",
         line(2, "has an invalid weight value."), E, W, 1},
        {"trailing text on line 1", {"12abc"}, {}, {}, false, false, "",
         line(1, "has an invalid weight value."), E, W, 0},
        {"two points", {"1.2.3"}, {}, {}, false, false, "",
         line(1, "has an invalid weight value."), E, W, 0},
        {"half a pound rounds to none", {"100", "0.5"}, {}, {}, false, false, "",
         line(2, "has an invalid weight value."), E, W, 1},
        {"exponent", {"1e3"}, {}, {}, false, false, "",
         line(1, "has an invalid weight value."), E, W, 0},
        {"total too heavy in whole pounds", {"60000", "39999.4", "0.6"}, {}, {}, false, false, "",
         line(3, "brings the total weight to 100,000 lb or more."), E, W, 2},
        {"one line rounding to the limit", {"99999.5"}, {}, {}, false, false, "",
         line(1, "brings the total weight to 100,000 lb or more."), E, W, 0},
        {"bad weight before a bad class", {"100", "x"}, {"1"}, {}, false, false, "",
         line(2, "has an invalid weight value."), E, W, 1},

        // Classes: exact text, every box.
        {"class with a trailing zero", {"100"}, {"92.50"}, {}, false, false, "", kIllegal,
         "Error", C, 0},
        {"class with a leading blank", {"100"}, {"100", " 85"}, {}, false, false, "", kIllegal,
         "Error", C, 1},
        {"class of an unused line", {"100"}, {"100", "100", "100", "100", "abc"}, {}, false,
         false, "", kIllegal, "Error", C, 4},
        {"empty class", {"100"}, {""}, {}, false, false, "", kIllegal, "Error", C,
         0},
        {"bad class before the ocean volume", {"100"}, {"99"}, {}, false, true, "", kIllegal,
         "Error", C, 0},

        // Densities of a Canada-to-Canada lane: every missing one first, then the bad ones.
        {"density missing on line 3", {"100", "200", "300"}, {}, {"10", "12"}, true, false, "",
         line(3, "is missing a density value."), E, D, 2},
        {"missing before invalid", {"100", "200", "300"}, {}, {"x", "12", " "}, true, false, "",
         line(3, "is missing a density value."), E, D, 2},
        {"density not a number", {"100", "200"}, {}, {"10", "x1"}, true, false, "",
         line(2, "has an invalid density value."), E, D, 1},
        {"zero density", {"100"}, {}, {"0"}, true, false, "",
         line(1, "has an invalid density value."), E, D, 0},
        {"weight before density", {"0"}, {}, {}, true, false, "", kNoWeight, E, W,
         0},

        // The ocean volume of a Hawaii or Puerto Rico shipment.
        {"ocean volume missing", {"100"}, {}, {}, false, true, "  ", kOcean, E,
         O, -1},
        {"ocean volume with a comma", {"100"}, {}, {}, false, true, "4,0", kOcean, E, O, -1},
        {"ocean volume zero", {"100"}, {}, {}, false, true, "0", kOcean, E, O,
         -1},
        {"ocean volume too large", {"100"}, {}, {}, false, true, "100000", kOcean, E, O, -1},
        {"weight before ocean volume", {"100", "", "1"}, {}, {}, false, true, "",
         line(2, "is missing a weight value."), E, W, 1},
    };
    for (const auto& c : cases) {
        // All rows run inside one test, so the name is what tells them apart in the output.
        SCOPED_TRACE(c.name);
        const auto failure = FirstShipmentFailure(entryOf(c), kClasses);
        if (c.text.empty()) {
            // The message is streamed only when the expectation fails, which is when failure holds
            // a value.
            EXPECT_FALSE(failure.has_value()) << failure->message;
            continue;
        }
        // The comparisons below dereference failure, so an empty one has to end the test here,
        // without running the later rows.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message, c.text);
        EXPECT_EQ(failure->title, c.title);
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->line, c.line);
    }
}

TEST(ShipmentChecks, ClassTextsCompareExactly) {
    // Every text of the list must be found in it. The refused texts that follow include 92.50, 050
    // and 1e2, equal as numbers to 92.5, 50 and 100, so a numeric comparison would wrongly accept
    // them.
    for (const auto& c : kClasses) EXPECT_TRUE(IsFreightClassText(c, kClasses)) << c;
    for (const char* t : {"", "92.50", "77", "100 ", "5", "050", "1e2"})
        EXPECT_FALSE(IsFreightClassText(t, kClasses)) << t;
}

}  // namespace
}  // namespace quotiva
