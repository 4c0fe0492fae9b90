// The text rules: the one trim, as each of its callers needs it (spaces only where texts are
// compared with the database's own trim: names, cities, stored fields; every white-space
// character where a value typed into a box is read: points, weights, densities, volumes,
// shipping-location codes), capitals and comparison without regard to case, as Unicode has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_rules.h"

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
        {"a no-break space stays part of a stored field", "\u00a0ACME ", Blank::Space,
         "\u00a0ACME"},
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
        // Unicode's blanks, as a text box trims them: no-break, ideographic and narrow spaces,
        // the next-line character.
        {"no-break spaces", "\u00a0b0c1l0\u00a0", Blank::WhiteSpace, "b0c1l0"},
        {"wide and narrow spaces", "\u30005\u202f\u0085", Blank::WhiteSpace, "5"},
        {"an accented letter at an end stays", " \xC3\xA9t\xC3\xA9 ", Blank::WhiteSpace,
         "\xC3\xA9t\xC3\xA9"},
        {"inner no-break space stays", "1\u00a02", Blank::WhiteSpace, "1\u00a02"},
        // Damaged text is kept byte for byte: a stray continuation byte, and a space written in
        // an overlong form, are no blanks.
        {"stray byte", " \x85\x35 ", Blank::WhiteSpace, "\x85\x35"},
        {"overlong space", "\xE0\x80\xA0\x35", Blank::WhiteSpace, "\xE0\x80\xA0\x35"},
        {"cut character", "5\xC3", Blank::WhiteSpace, "5\xC3"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimBlanks(c.text, c.blank), c.expected) << c.what;
}

TEST(TrimBlanks, TrimsSpacesOnlyUnlessToldOtherwise) {
    EXPECT_EQ(TrimBlanks(" \tA\t "), "\tA\t");
    EXPECT_EQ(TrimBlanks(" \tA\t ", Blank::WhiteSpace), "A");
}

// Capitals as Unicode writes them, and texts that are the same without regard to case.
TEST(LetterCase, CapitalsAndComparisonFollowUnicode) {
    const struct {
        std::string text, capitals;
    } capitals[] = {
        {"portland", "PORTLAND"},
        {"cap-pel\xC3\xA9", "CAP-PEL\xC3\x89"},
        {"trois-rivi\xC3\xA8res", "TROIS-RIVI\xC3\x88RES"},
        {"l'\xC3\xAEle-perrot", "L'\xC3\x8ELE-PERROT"},
        {"stra\u00dfe", "STRASSE"},
        {"Saint-\xC3\x89tienne 2", "SAINT-\xC3\x89TIENNE 2"},
        {"m5v 1a1", "M5V 1A1"},
        {"", ""},
    };
    for (const auto& c : capitals) EXPECT_EQ(UpperCased(c.text), c.capitals) << c.text;

    const struct {
        std::string a, b;
        bool same;
    } pairs[] = {
        {"Portland", "PORTLAND", true},
        {"Cap-Pel\xC3\xA9", "CAP-PEL\xC3\x89", true},  // é and É differ only in case
        {"Lam\xC3\xA8que", "lam\xC3\xA8que", true},
        {"Stra\u00dfe", "STRASSE", true},
        {"Cap-Pel\xC3\xA9", "CAP-PELE", false},  // an accent is no letter case
        {"Portland", "Portlan", false},
        {"Portland", "Portland ", false},
        {"", "", true},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(SameTextIgnoringCase(p.a, p.b), p.same) << p.a << " / " << p.b;
        EXPECT_EQ(SameTextIgnoringCase(p.b, p.a), p.same) << p.b << " / " << p.a;
    }
}

// Pieces of a text: bytes for codes, characters for what is printed in a column.
TEST(TextPieces, CutBytesForCodesAndCharactersForNames) {
    EXPECT_EQ(LeftText("M5V1A1", 3), "M5V");
    EXPECT_EQ(LeftText("M5", 3), "M5");
    EXPECT_EQ(RightText("Abilene, TX", 2), "TX");
    EXPECT_EQ(RightText("X", 2), "X");
    const std::string city = "Trois-Rivi\xC3\xA8res";
    EXPECT_EQ(CharCount(city), 14u);
    EXPECT_EQ(LeftChars(city, 11), "Trois-Rivi\xC3\xA8");
    EXPECT_EQ(LeftChars(city, 10), "Trois-Rivi");
    EXPECT_EQ(LeftChars(city, 40), city);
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
