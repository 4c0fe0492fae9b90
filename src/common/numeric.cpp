#include "common/numeric.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/cents.h"

namespace quotiva {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Converts text made only of digits, at most one point and an optional exponent, with an
// optional leading "-". std::from_chars is correctly rounded and ignores the C locale, which Qt
// sets from the environment (a German desktop would otherwise read "1.5" as 1).
double ParsePlainNumber(const std::string& number) {
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched; strtod_l with the C locale tells overflow
        // (HUGE_VAL) from underflow (0) reliably, whatever the shape of the digits.
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return strtod_l(number.c_str(), nullptr, c_locale);
    }
    if (result.ec != std::errc()) return 0.0;
    return value;
}

// The magnitude of a value rounded to cents, as digit strings, plus whether it is negative.
// Non-finite values come back with `non_finite` set to their text.
struct Cents {
    bool negative = false;
    std::string whole;  // at least one digit
    std::string cents;  // exactly two digits
    std::string non_finite;
};

Cents ToCents(double v) {
    Cents out;
    if (!std::isfinite(v)) {
        out.non_finite = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
        return out;
    }
    // Print enough decimals for the expansion to be exact: a double is a 53-bit integer times
    // 2^(exp - 53), so it has at most 53 - exp binary, hence decimal, fraction digits. Then the
    // third decimal alone decides the rounding; printing fewer digits would let printf round
    // first and turn 2.67499999... into 2.675.
    int exp = 0;
    std::frexp(v, &exp);
    const int precision = std::clamp(53 - exp, 3, 1100);
    char buf[1500];  // sign + up to 309 integer digits + point + 1100 decimals
    const auto result =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, precision);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const std::size_t point = text.find('.');

    std::string digits(text.substr(0, point));
    digits.append(text.substr(point + 1, 2));
    if (text[point + 3] >= '5') {  // at least half a cent: away from zero
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    out.whole = digits.substr(0, digits.size() - 2);
    out.cents = digits.substr(digits.size() - 2);
    out.negative = v < 0 && digits.find_first_not_of('0') != std::string::npos;
    return out;
}

std::string GroupThousands(const std::string& whole) {
    std::string out;
    out.reserve(whole.size() + whole.size() / 3);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// The text of a money format from its parts, shared by the exact and the by-text routes.
std::string MoneyText(const Cents& c, bool dollar, bool grouped) {
    std::string out;
    if (c.negative) out += '-';
    if (dollar) out += '$';
    out += grouped ? GroupThousands(c.whole) : c.whole;
    out += '.';
    out += c.cents;
    return out;
}

std::string FormatMoneyByText(double v, bool dollar, bool grouped) {
    const Cents c = ToCents(v);
    if (!c.non_finite.empty()) return c.non_finite;
    return MoneyText(c, dollar, grouped);
}

std::string FormatMoney(double v, bool dollar, bool grouped) {
    std::int64_t cents = 0;
    if (!ExactCents(v, cents)) return FormatMoneyByText(v, dollar, grouped);
    const std::uint64_t magnitude =
        cents < 0 ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
    Cents c;
    c.negative = cents < 0;
    c.whole = std::to_string(magnitude / 100);
    const auto hundredths = static_cast<char>(magnitude % 100);
    c.cents = {static_cast<char>('0' + hundredths / 10), static_cast<char>('0' + hundredths % 10)};
    return MoneyText(c, dollar, grouped);
}

}  // namespace

double Val(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto skip_blanks = [&](std::size_t& pos) {
        while (pos < n && IsBlank(text[pos])) ++pos;
    };

    std::string number;
    skip_blanks(i);
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    bool seen_digit = false;
    bool seen_point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsBlank(c)) continue;
        if (IsDigit(c)) {
            number += c;
            seen_digit = true;
        } else if (c == '.' && !seen_point) {
            number += c;
            seen_point = true;
        } else {
            break;
        }
    }
    if (!seen_digit) return 0.0;

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // Read ahead; the exponent only counts once a digit follows.
        std::size_t j = i + 1;
        std::string exponent = "e";
        skip_blanks(j);
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            if (text[j] == '-') exponent += '-';
            ++j;
        }
        bool exponent_digit = false;
        for (; j < n; ++j) {
            if (IsBlank(text[j])) continue;
            if (!IsDigit(text[j])) break;
            exponent += text[j];
            exponent_digit = true;
        }
        if (exponent_digit) number += exponent;
    }

    const double value = ParsePlainNumber(number);
    return value == 0.0 ? 0.0 : value;  // no "-0" from "-0" or "-0.0"
}

bool IsPercentBoxText(std::string_view text, std::string_view blanks) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.size() > 2 || decimals.size() > 1) return false;
    const auto place = [blanks](char c) {
        return IsDigit(c) || blanks.find(c) != std::string_view::npos;
    };
    return std::all_of(whole.begin(), whole.end(), place) &&
           std::all_of(decimals.begin(), decimals.end(), place);
}

bool IsNumeric(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const std::string_view s = text.substr(begin, end - begin);

    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;

    bool digits = false;
    while (i < n) {
        if (IsDigit(s[i])) {
            digits = true;
            ++i;
        } else if (s[i] == ',' && i > 0 && IsDigit(s[i - 1]) && i + 1 < n && IsDigit(s[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits) return false;

    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t exponent_start = i;
        while (i < n && IsDigit(s[i])) ++i;
        if (i == exponent_start) return false;
    }
    return i == n;
}

bool IsPositiveNumber(std::string_view text) {
    int points = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.')
            ++points;
        else if (IsDigit(c))
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0 && Val(text) > 0;
}

std::string FormatFixed2(double v) {
    return FormatMoney(v, false, false);
}

std::string FormatDollars(double v) {
    return FormatMoney(v, true, true);
}

std::string FormatDollarsPlain(double v) {
    return FormatMoney(v, true, false);
}

float ParseAmountSingle(std::string_view formatted) {
    std::string stripped;
    stripped.reserve(formatted.size());
    for (const char c : formatted) {
        if (c != '$' && c != ',') stripped += c;
    }
    return ToSingle(Val(stripped));
}

float RoundToCents(double v) {
    return RoundToCents(v, 0.00001);
}

float RoundToCents(double v, double addend) {
    const double sum = v + addend;
    std::int64_t cents = 0;
    // cents / 100.0 is the double nearest the decimal text, as Val reads it; then to Single.
    if (ExactCents(sum, cents)) return ToSingle(static_cast<double>(cents) / 100.0);
    return RoundToCentsByText(v, addend);
}

float AddShownAmount(float total, double amount) {
    std::int64_t a = 0, b = 0;
    // In whole cents, so a large total and an amount add without any rounding between them.
    if (ExactCents(total, a) && ExactCents(amount, b))
        return ToSingle(static_cast<double>(a + b) / 100.0);
    return RoundToCents(static_cast<double>(RoundToCents(total, 0)) + RoundToCents(amount, 0), 0);
}

std::string FormatFixed2ByText(double v) {
    return FormatMoneyByText(v, false, false);
}

std::string FormatDollarsByText(double v) {
    return FormatMoneyByText(v, true, true);
}

std::string FormatDollarsPlainByText(double v) {
    return FormatMoneyByText(v, true, false);
}

float RoundToCentsByText(double v, double addend) {
    return ParseAmountSingle(FormatFixed2ByText(v + addend));
}

std::int32_t RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Done by hand rather than with nearbyint so it does not depend on the FPU rounding mode;
    // v - floor(v) is exact for every double, so the half test is exact too.
    double whole = std::floor(v);
    const double fraction = v - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (whole >= kMax) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

std::string ShortestText(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    if (v == 0.0) return "0";  // also for -0.0

    // "d.dddddde+XX": seven significant digits, rounded from the exact binary value.
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 6);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const std::size_t e = text.find('e');
    std::string digits;
    digits += text[0];
    digits.append(text.substr(2, e - 2));
    const int exp10 = std::atoi(std::string(text.substr(e + 1)).c_str());
    const std::size_t last = digits.find_last_not_of('0');
    digits.erase(last + 1);  // digits[0] is never '0' for a non-zero value

    std::string out = v < 0 ? "-" : "";
    if (exp10 < -5 || exp10 > 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += exp10 < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exp10);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exp10 < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exp10 - 1), '0');
        out += digits;
    } else {
        const std::size_t whole = static_cast<std::size_t>(exp10) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole, std::string::npos);
        }
    }
    return out;
}

}  // namespace quotiva
