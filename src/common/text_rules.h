#pragma once
// The program's text rules, in one place: pieces of a text, what a trim takes off, capitals, and
// comparison without regard to letter case. Texts are UTF-8, and letter case follows Unicode:
// "Trois-Rivières" in capitals is "TROIS-RIVIÈRES", and the two are the same name without
// regard to case. Codes come straight from the user, so a text shorter than the piece asked for
// is normal, never an error.
//
// The database's own comparison of its text keys (NOCASE: ASCII letters only) is no text rule of
// ours; the table-access layer mirrors it where it walks an index (SameKeyNoCase).

#include <cstddef>
#include <string>
#include <string_view>

namespace quotiva {

// The first or last n bytes of a text, or all of a shorter one: for codes, which are ASCII.
inline std::string LeftText(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, n));
}

inline std::string RightText(std::string_view s, std::size_t n) {
    return std::string(s.size() <= n ? s : s.substr(s.size() - n));
}

// Characters of a UTF-8 text, not bytes: "Trois-Rivières" is 14 characters long. Continuation
// bytes go with the byte before them, so a cut never splits a character, damaged text included.
inline bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !IsUtf8Continuation(s[i])) ++n;
    return n;
}

// The first n characters of a UTF-8 text, or all of a shorter one; never part of a character.
inline std::string LeftChars(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size(); ++count) {
        if (count == n) break;
        ++i;
        while (i < s.size() && IsUtf8Continuation(s[i])) ++i;
    }
    return std::string(s.substr(0, i));
}

inline bool IsAsciiText(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// What a trim takes off the ends of a text.
enum class Blank {
    // The space character only. Names, codes, cities and stored fields are compared as the
    // database's trim() compares them, so a tab or a line end inside the text stays part of it.
    Space,
    // Every white-space character Unicode names (space, tab, line feed, carriage return,
    // vertical tab, form feed, no-break space, the wide spaces...), as a text box trims its text:
    // for what the user typed or pasted into a box, where a tab, a line end or a no-break space
    // that came with the value is no part of it.
    WhiteSpace,
};

// The text without the blanks at both ends; spaces only unless told otherwise.
std::string TrimBlanks(std::string_view s, Blank blank = Blank::Space);

// The text in capitals, as Unicode writes them: accented letters too ("é" becomes "É"), and a
// letter whose capital is two letters becomes both ("ß" becomes "SS").
std::string UpperCased(std::string_view s);

// Whether two texts are the same without regard to letter case: their capitals are equal.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Whether a UTF-8 text holds a control character, Unicode's category Cc: U+0000 to U+001F (a NUL,
// a tab, a line end), U+007F and U+0080 to U+009F. Pasted into a box with a name or a number, one
// would show as another text in a list, or cut it short, and could never be typed to find it.
inline bool HasControlCharacter(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(s[i + 1]) >= 0x80)
            return true;
    }
    return false;
}

}  // namespace quotiva
