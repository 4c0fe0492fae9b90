// The one trim, as each of its callers needs it: spaces only where texts are compared with the
// database's own trim (names, cities, stored fields), every white-space character where a value
// typed into a box is read (weights, densities, volumes, shipping-location codes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tariffdata/text_pieces.h"

namespace quotiva {
namespace {

TEST(TrimBlanks, TakesOffWhatEachCallerCountsAsBlank) {
    struct Case {
        const char* what;
        std::string text;
        Blank blank;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Spaces only: a city or name from a table, a party or bill looked up by its text.
        {"city padded in its table", "  Trois-Rivi\xC3\xA8res   ", Blank::Space,
         "Trois-Rivi\xC3\xA8res"},
        {"a tab stays part of a name", " ACME\t", Blank::Space, "ACME\t"},
        {"a line end stays part of a name", "\r\nACME ", Blank::Space, "\r\nACME"},
        {"inner blanks stay", "  1  2  ", Blank::Space, "1  2"},
        {"only blanks", "    ", Blank::Space, ""},
        {"empty", "", Blank::Space, ""},
        {"nothing to trim", "ACME", Blank::Space, "ACME"},
        // Every white-space character: a weight, density or code typed or pasted into a box.
        {"weight pasted with a tab and a line end", "\t300\r\n", Blank::WhiteSpace, "300"},
        {"shipping-location code", " m5v\t", Blank::WhiteSpace, "m5v"},
        {"vertical tab and form feed", "\v\f12.5\f\v", Blank::WhiteSpace, "12.5"},
        {"inner white space stays", "\t1\t2 ", Blank::WhiteSpace, "1\t2"},
        {"only white space", " \t\r\n\v\f", Blank::WhiteSpace, ""},
        {"empty", "", Blank::WhiteSpace, ""},
        // A non-breaking space (UTF-8) is a character of the text, not a blank.
        {"non-breaking space",
         "\xC2\xA0"
         "5 ",
         Blank::WhiteSpace,
         "\xC2\xA0"
         "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimBlanks(c.text, c.blank), c.expected) << c.what;
}

TEST(TrimBlanks, TrimsSpacesOnlyUnlessToldOtherwise) {
    EXPECT_EQ(TrimBlanks(" \tA\t "), "\tA\t");
    EXPECT_EQ(TrimBlanks(" \tA\t ", Blank::WhiteSpace), "A");
}

}  // namespace
}  // namespace quotiva
