/*
 * Turns text, table fields and settings into numbers, and raises a DataError for one that is not
 * plain, finite and inside its NumberRange. Text is parsed by ParsePlainNumber and tested by
 * InRange; the field readers share CheckedValue, which also takes values stored as numbers. A
 * refusal goes through Refuse, which words the message and throws, so a caller that gets a number
 * back may use it without testing it again. The field readers work on the recordset's current row,
 * so the caller must have placed it first.
 */
#include "tariffdata/plausible_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tariffdata/data_error.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"

namespace quotiva {

namespace {

// Only space and tab count, so a line end left on a text makes ParsePlainNumber refuse it.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Plain(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    std::string s(buf), out;
    // Thousands commas for the message: 1000000 -> 1,000,000.
    const std::size_t lead = s[0] == '-' ? 1 : 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // The digits still to come decide: in 1000000 a comma follows the first digit (6 left) and
        // the fourth (3 left). Without the test on lead, -100000 would get a comma right after its
        // sign.
        const std::size_t left = s.size() - i - 1;
        if (i >= lead && left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// The row as its first fields name it: "Name 'Lift Gate'", "zip 'ALL', region '1', IBOB '0'".
std::string RowName(const Recordset& rs, int skip) {
    std::string s;
    int named = 0;
    for (int i = 0; i < rs.fieldCount() && named < 3; ++i) {
        // The message already gives the refused field's name and value, so the next field takes
        // its place among the three.
        if (i == skip) continue;
        s += (named ? ", " : "") + rs.fieldName(i) + " '" + rs.field(i).text() + "'";
        ++named;
    }
    return s;
}

// The text as a message quotes it: a value hundreds of characters long (a damaged file) is cut,
// and says how long it was, so the message stays readable.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + text + "'";
    // Cut before a character, not inside one.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // With a two-byte character at bytes 39 and 40 the cut moves back to 39; the length given is
    // that of the whole text.
    return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bytes)";
}

[[noreturn]] void Refuse(int error, const std::string& where, const std::string& text,
                         const NumberRange& r) {
    throw DataError(error, where + " holds " + Quoted(text) + ", which is not " + r.meaning + " " +
                               DescribeRange(r) + ".");
}

// Null and empty text count as 0 but must still lie in the range, so kDensityRange, which excludes
// 0, refuses them. Text of blanks alone is refused too.
double CheckedValue(const Recordset& rs, int position, const NumberRange& r) {
    const Value v = rs.field(position);
    double n = 0;
    bool ok = true;
    if (v.isText()) {
        const std::string text = v.text();
        ok = ParsePlainNumber(text, n) || text.empty();
    } else if (!v.isNull()) {
        n = v.number();
        ok = std::isfinite(n);
    }
    if (!ok || !InRange(n, r))
        Refuse(kErrImplausibleNumber,
               "The field '" + rs.fieldName(position) + "' of table '" + rs.name() + "', row " +
                   RowName(rs, position) + ",",
               v.text(), r);
    return n;
}

int Position(const Recordset& rs, const std::string& field) {
    // Field names are ASCII: folded by hand, without the locale.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const std::string& n = rs.fieldName(i);
        if (n.size() == field.size() &&
            std::equal(n.begin(), n.end(), field.begin(),
                       [&](char a, char b) { return fold(a) == fold(b); }))
            return i;
    }
    return rs.fieldCount();  // field() raises the layer's own "no such field"
}

}  // namespace

// Writes `out` only on success; CheckedValue relies on this to read empty text as 0.
bool ParsePlainNumber(const std::string& text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (b == e) return false;
    // Digits, point and exponent only: from_chars would also take "inf", "nan" and hex forms.
    bool digit = false;
    for (std::size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    // A text such as "-" or "." has no digit and ends here. A plus is refused in front but allowed
    // in an exponent, as in "1e+3".
    if (!digit || text[b] == '+') return false;
    double v = 0;
    const auto r = std::from_chars(text.data() + b, text.data() + e, v,
                                   std::chars_format::general);
    // The end pointer catches what the character test lets through: for "1-2" the conversion stops
    // after the 1.
    if (r.ec != std::errc() || r.ptr != text.data() + e || !std::isfinite(v)) return false;
    out = v == 0 ? 0.0 : v;  // "-0" is 0
    return true;
}

bool InRange(double v, const NumberRange& r) {
    // NaN must go first: each comparison below is false for it, so it would pass as in range.
    if (!std::isfinite(v)) return false;
    if (r.loIncluded ? v < r.lo : v <= r.lo) return false;
    if (r.hiIncluded ? v > r.hi : v >= r.hi) return false;
    return !r.whole || std::floor(v) == v;
}

std::string DescribeRange(const NumberRange& r) {
    return std::string(r.loIncluded ? "from " : "above ") + Plain(r.lo) +
           (r.hiIncluded ? " to " : " to below ") + Plain(r.hi);
}

// Unlike an empty field, an empty text is refused here.
double CheckedNumber(const std::string& text, const NumberRange& r, const std::string& where) {
    double n = 0;
    if (!ParsePlainNumber(text, n) || !InRange(n, r)) Refuse(kErrImplausibleNumber, where, text, r);
    return n;
}

double CheckedField(const Recordset& rs, const std::string& field, const NumberRange& r) {
    return CheckedValue(rs, Position(rs, field), r);
}

double CheckedField(const Recordset& rs, int position, const NumberRange& r) {
    return CheckedValue(rs, position, r);
}

std::string CheckedFieldText(const Recordset& rs, const std::string& field, const NumberRange& r) {
    return CheckedFieldText(rs, Position(rs, field), r);
}

std::string CheckedFieldText(const Recordset& rs, int position, const NumberRange& r) {
    // Called for its exception alone; the text is returned as stored, not rebuilt from the number.
    CheckedValue(rs, position, r);
    return rs.field(position).text();
}

std::int64_t CheckedWholeField(const Recordset& rs, const std::string& field, std::int64_t lo,
                               std::int64_t hi) {
    // The bounds are compared as doubles, exact for whole numbers up to 2^53. An empty field reads
    // as 0, so it passes only when the bounds include 0.
    const NumberRange r{static_cast<double>(lo), static_cast<double>(hi), true, true, true,
                        "a whole number"};
    return static_cast<std::int64_t>(CheckedField(rs, field, r));
}

double CheckedSetting(const SettingsStore& s, const SettingKey& k, const NumberRange& r,
                      int error) {
    const std::string text = s.Get(k);
    double n = 0;
    if (!ParsePlainNumber(text, n) || !InRange(n, r))
        Refuse(error,
               std::string("The setting \"") + k.key + "\" of section \"" + k.section + "\"", text,
               r);
    return n;
}

double CheckedUserSetting(const SettingsStore& s, const SettingKey& k, const NumberRange& r) {
    const std::string text = s.Get(k);
    // Blank returns before the range is looked at, so 0 comes back even for a range that excludes
    // it.
    if (text.find_first_not_of(" \t") == std::string::npos) return 0;
    return CheckedSetting(s, k, r, kErrUserSetting);
}

}  // namespace quotiva
