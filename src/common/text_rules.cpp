/*
 * Trims texts and compares them without regard to case, with a short path for plain ASCII and Qt's
 * Unicode capitals for the rest. The white-space trim cuts the text into UTF-8 characters from
 * either end and decodes each one strictly before testing it, so damaged bytes stop the trim and
 * stay in the result. Nothing here keeps state between calls.
 */
#include "common/text_rules.h"

#include <QString>

namespace quotiva {

namespace {

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Unicode's White_Space characters (the ones QChar::isSpace names).
bool isWhiteSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The character of the well-formed UTF-8 sequence s[at, end); U+FFFD for anything else, which is
// no blank.
char32_t codePoint(std::string_view s, std::size_t at, std::size_t end) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The piece must be exactly as long as its lead byte says, so a cut-off character or one with
    // extra continuation bytes is refused.
    if (end - at != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) return 0xFFFD;
    if (length == 1) return lead;
    // Keeps the lead byte's payload bits: for C2 A0 the mask is 0x1F, leaving 2, and the next byte
    // makes it 0xA0, the no-break space.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = at + 1; i < end; ++i) c = (c << 6) | (byte(i) & 0x3F);
    // An overlong form (a space written in three bytes) is no character.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return c < kLeast[length] ? 0xFFFD : c;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string TrimBlanks(std::string_view s, Blank blank) {
    if (blank == Blank::Space) {
        const auto first = s.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
    }
    // Character by character from each end; the bytes between are kept as they are.
    std::size_t begin = 0, end = s.size();
    while (begin < end) {
        std::size_t next = begin + 1;
        if (static_cast<unsigned char>(s[begin]) >= 0x80)
            while (next < end && IsUtf8Continuation(s[next])) ++next;
        if (!isWhiteSpace(codePoint(s, begin, next))) break;
        begin = next;
    }
    // A text of blanks only has begin == end by now and comes out empty.
    while (end > begin) {
        std::size_t last = end - 1;
        while (last > begin && IsUtf8Continuation(s[last])) --last;
        // A stray continuation byte after a space is taken together with it here, fails the length
        // check and ends the trim.
        if (!isWhiteSpace(codePoint(s, last, end))) break;
        end = last;
    }
    return std::string(s.substr(begin, end - begin));
}

std::string UpperCased(std::string_view s) {
    if (!IsAsciiText(s)) return toQString(s).toUpper().toStdString();
    std::string upper(s);
    for (char& c : upper) c = asciiUpper(c);
    return upper;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (IsAsciiText(a) && IsAsciiText(b)) {
        // ASCII capitals keep the length, so unequal sizes settle it.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
        return true;
    }
    // Sizes prove nothing here, and one side may be ASCII: "ß" and "ss" both become "SS".
    return UpperCased(a) == UpperCased(b);
}

}  // namespace quotiva
