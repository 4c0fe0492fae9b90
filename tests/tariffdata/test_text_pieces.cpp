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

TEST(HasControlCharacter, FindsUnicodesControlCharactersOnly) {
    struct Case {
        const char* what;
        std::string text;
        bool control;
    };
    const std::vector<Case> cases = {
        {"plain", "B-0001", false},
        {"accents and capitals", "\xC3\x89tienne \xC3\xA0 Qu\xC3\xA9" "bec", false},
        {"blanks", "  A 1  ", false},
        {"non-breaking space U+00A0", "A\xC2\xA0" "1", false},
        {"U+00BF after U+009F", "\xC2\xBF", false},
        {"line separator U+2028 is no Cc", "A\xE2\x80\xA8" "1", false},
        {"empty", "", false},
        {"NUL", std::string("A\0" "1", 3), true},
        {"line feed", "A\n", true},
        {"carriage return", "\rA", true},
        {"tab", "A\t1", true},
        {"escape", "A\x1B", true},
        {"delete U+007F", "A\x7F", true},
        {"U+0085 next line", "A\xC2\x85", true},
        {"U+009F", "\xC2\x9F", true},
        {"U+0080", "\xC2\x80", true},
        {"a lone 0xC2 at the end", "A\xC2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasControlCharacter(c.text), c.control) << c.what;
}

}  // namespace
}  // namespace quotiva
