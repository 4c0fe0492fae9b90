/*
 * Converts a stored field value to text, a double or a 64-bit integer by testing which alternative
 * its variant holds, and compares texts without regard to ASCII letter case.
 */
#include "tariffdata/table_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/numeric.h"

namespace quotiva {

// Names are ASCII; folding by hand keeps the locale out of every field access by name.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

std::string Value::text() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto i = std::get_if<std::int64_t>(&v_)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v_)) {
        // As a double converts to text: up to 15 significant digits.
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, *d, std::chars_format::general, 15);
        return std::string(buf, r.ptr);
    }
    return "";
}

double Value::number() const {
    if (auto s = std::get_if<std::string>(&v_)) return Val(*s);
    if (auto i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v_)) return *d;
    return 0;
}

std::int64_t Value::integer() const {
    // Returned without passing through a double, which would turn 9007199254740993 into
    // 9007199254740992.
    if (auto i = std::get_if<std::int64_t>(&v_)) return *i;
    const double d = number();
    if (std::isnan(d)) return 0;
    // As a double this literal rounds up to 2^63, one past INT64_MAX, so >= keeps that value from
    // the cast, which is undefined out of range.
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}

}  // namespace quotiva
