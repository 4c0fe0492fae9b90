#pragma once
// Pieces of texts the way the point code takes them: the first or last n characters, or all of a
// shorter text, and blanks trimmed from both ends. Codes come straight from the user, so a code
// shorter than the piece asked for is normal, never an error.

#include <cstddef>
#include <string>
#include <string_view>

namespace quotiva {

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

// Trims blanks (spaces only, not tabs) from both ends.
inline std::string TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace quotiva
