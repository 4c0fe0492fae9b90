#pragma once

// The numeric rules of the rating: how a text reads as a number, how amounts are rounded to
// cents and printed, and where values are held in single precision. Every quote, bill and rate
// sheet goes through these, and a quote must come out the same to the cent each time it is
// rated and on every page that shows it, so each rule is exact as written here, small addends
// and single-precision steps included, rather than a "nicer" rounding that would move a cent.

#include <cstdint>
#include <string>
#include <string_view>

namespace quotiva {

// The leading number of a text, 0 when there is none: the one way the program reads a number
// typed into a box or kept as text in its tables and settings, so a box, a stored row and the
// rating always agree on what a text is worth. Blanks and tabs are skipped anywhere until the
// number ends ("1 2" -> 12); then an optional sign, digits with at most one decimal point, and
// an optional exponent (E or e, optional sign, digits). An exponent without digits is ignored
// ("1e" -> 1). Reading stops at the first other character: "1,200" -> 1, " 12.5kg" -> 12.5,
// "abc" -> 0. Parsing does not depend on the C locale. A number too large for a double gives
// +/-infinity; one too small gives 0.
double Val(std::string_view text);

// Whether a text is numeric in the broad sense that tells a US ZIP code from a Canadian postal
// code: after trimming blanks and tabs, an optional sign, digits with optional thousands commas
// (each comma between two digits, before any decimal point), at most one decimal point, at
// least one digit, and an optional exponent (E or e, optional sign, at least one digit).
// "1,200" and " 12 " are numeric; "", ".", "1234A" are not.
bool IsNumeric(std::string_view text);

// Whether a text is one that a masked box of the form "##.#" (a percentage, a density) can
// hold: at most two whole places, then optionally a point and at most one decimal place, each
// place a digit or one of `blanks`, the characters the box shows where nothing was typed. With
// the blank " ": "07.5", " 7. ", "7 .5", ".5", "5" and "" are; "100", "0099.9", "99.95", "-0",
// "+5", " 5 . 5" and "1e1" are not. Read by Val, such a text is 0 to 99.9.
bool IsPercentBoxText(std::string_view text, std::string_view blanks);

// Stores a double in single precision. Rates, charges and totals are held as floats between
// steps (a "Single"), and the cents a quote shows depend on that storage, so every such step
// goes through here.
inline float ToSingle(double v) {
    return static_cast<float>(v);
}

// "#0.00": the exact binary value of v rounded to two decimals, halves away from zero. 2.675 is
// stored as 2.67499999... and so gives "2.67"; 0.125 is exact and gives "0.13". A value that rounds
// to zero prints "0.00", never "-0.00". Non-finite values print as "inf", "-inf" or "nan".
std::string FormatFixed2(double v);
// "$##,##0.00": 1234.5 -> "$1,234.50"; negatives put the sign before the dollar: "-$12.50".
std::string FormatDollars(double v);
// "$0.00": like FormatDollars without thousands commas: 1234.5 -> "$1234.50".
std::string FormatDollarsPlain(double v);
// Reads back a formatted amount as the rating takes a shown amount into the next step: "$" and
// "," are dropped, the number is read as by Val and stored as float.
float ParseAmountSingle(std::string_view formatted);

// Rounds an intermediate money amount to cents: (v + 0.00001) formatted "#0.00" and read back
// as Single. The small addend lifts an amount held a hair below a half cent (2.675 is stored as
// 2.67499999...) to the cent a person would round it to. Most intermediate amounts of a quote
// are rounded this way; the steps that add another addend, or none, use the overload below.
float RoundToCents(double v);
// The same with another addend (0.0001 for some tax steps, 0 for steps that add nothing).
float RoundToCents(double v, double addend);

// A running total with an amount added as its row shows it: the amount rounded to cents the way
// "$0.00" prints it (halves away from zero, no addend) and the sum held in Single. A total kept
// this way is the sum of the amounts its rows show, never a cent off it, however many amounts
// were rounded up or down on their way to the page.
float AddShownAmount(float total, double amount);

// The definitions by text that FormatFixed2, FormatDollars, FormatDollarsPlain and RoundToCents
// must equal: the exact decimal expansion printed and rounded at its third decimal, and that text
// read back as Single. The program uses the functions above, which reach the same results by
// exact arithmetic (common/cents.h); these stay as the reference they are tested against.
std::string FormatFixed2ByText(double v);
std::string FormatDollarsByText(double v);
std::string FormatDollarsPlainByText(double v);
float RoundToCentsByText(double v, double addend);

// Whole pounds: nearest integer, exact halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond the int32 range saturate; NaN gives 0.
std::int32_t RoundHalfEven(double v);

// Whether a text is a positive number written plainly: digits with at most one decimal point
// and nothing else (no sign, blank, comma or exponent), above zero. The checks of weights,
// densities, volumes and quantities use it, because Val would read "1,200" as 1 and "12abc" as
// 12 and so rate something other than what the box shows. Callers trim the text first.
bool IsPositiveNumber(std::string_view text);

// The shortest text of a Single, as the program shows and stores a number it computed: rounded
// to 7 significant digits (what a float holds), no leading blank, no trailing zeros, no trailing
// point, "0.5" rather than ".5". 12.4f prints "12.4", not "12.3999996". Magnitudes from 1e-5 up to
// below 1e16 print as plain decimals ("10000000" for 1e7); outside that range as mantissa and
// exponent ("1E+16", "1E-06"). Takes a double; callers pass floats, which widen exactly.
std::string ShortestText(double v);

}  // namespace quotiva
