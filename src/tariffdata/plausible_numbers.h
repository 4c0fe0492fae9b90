#pragma once
// Checked reads of the numbers the rating takes from the installation (tariff tables, data
// files, the carrier's settings file) and from the user's own number settings. A number is
// plausible when it is a plain finite number inside the range its meaning allows; anything else
// raises a numbered DataError that names where the number was read (table and row, file and
// line, or section and key), so no implausible amount is ever shown as money.
//
// Ranges (both ends included unless said otherwise):
//   kMoney        0 to below 1,000,000: a rate, price, minimum, maximum, floor or charge in
//                 dollars (also dollars per unit: per hundredweight, per cubic foot).
//   kPercent      0 to 100: a percentage (discount, fuel surcharge) or a factor (a lane bump,
//                 the guarantee share, a bunker fraction).
//   kGridCents    a whole number of cents from 0 to below 100,000,000 ($1,000,000): a rate of a
//                 grid line or of table "AK Rates".
//   kExchangeRateRange 0 to 100: Canadian dollars per US dollar (1 or less: not set).
//   kDensityRange above 0 up to 1,000: pounds per cubic foot.
// An empty stored value (Null, or empty text) reads as 0, as the tables store "no value".

#include <cstdint>
#include <string>

#include "tariffdata/settings_keys.h"

namespace quotiva {

class Recordset;
class SettingsStore;

enum PlausibleNumberError : int {
    // A number read from the installation is not a plain finite number inside the range its
    // meaning allows. The description names the place and the range.
    kErrImplausibleNumber = 20101,
    // The carrier's settings file (data/tq2002.ini) is missing, unreadable, not a regular file or
    // larger than any such file, or a required key of it is missing or malformed.
    kErrCarrierSettingsFile = 20102,
    // The user's fuel surcharge or exchange rate is not a plain number inside its range; the
    // description names the setting.
    kErrUserSetting = 20103,
    // The user's own settings file (fuel surcharge, exchange rate, default origin and classes)
    // is there but cannot be used: no regular file (a FIFO, a folder, a device), larger than any
    // such file, or unreadable. The description names the file.
    kErrUserSettingsFile = 20110,
};

struct NumberRange {
    double lo;
    double hi;
    bool loIncluded;
    bool hiIncluded;
    bool whole;              // only whole numbers
    const char* meaning;     // for the message: "an amount in dollars"
};

inline constexpr NumberRange kMoney{0, 1000000, true, false, false, "an amount in dollars"};
inline constexpr NumberRange kPercent{0, 100, true, true, false, "a percentage or factor"};
inline constexpr NumberRange kGridCents{0, 100000000, true, false, true, "a whole number of cents"};
inline constexpr NumberRange kExchangeRateRange{0, 100, true, true, false, "an exchange rate"};
inline constexpr NumberRange kDensityRange{0, 1000, false, true, false, "a density in lb per cubic foot"};

// The number a text holds when the whole text, blanks around it aside, is one plain decimal
// number (optional minus sign, digits, optional point and digits, optional exponent) that is
// finite as a double; false otherwise ("12,5", "abc", "inf", "1e400", "5 lb").
bool ParsePlainNumber(const std::string& text, double& out);

// Whether v lies in r (and is whole, when r asks for it).
bool InRange(double v, const NumberRange& r);

// The range as words: "from 0 to below 1,000,000".
std::string DescribeRange(const NumberRange& r);

// The checked number of a text read at `where` ("line 3 of 'grids/grid01.dat'"): raises
// kErrImplausibleNumber naming `where` when the text is no plain number inside r.
double CheckedNumber(const std::string& text, const NumberRange& r, const std::string& where);

// A field of the recordset's current row, checked; the error names the table, the row (by its
// first fields) and the field.
double CheckedField(const Recordset& rs, const std::string& field, const NumberRange& r);
double CheckedField(const Recordset& rs, int position, const NumberRange& r);
// The same, for fields the rating keeps as text (discount percentages, floors): the stored text
// once it is known to be plausible.
std::string CheckedFieldText(const Recordset& rs, const std::string& field, const NumberRange& r);
std::string CheckedFieldText(const Recordset& rs, int position, const NumberRange& r);
// A whole-number field that must lie in [lo, hi] (a subscript, a zone, a region): a value out
// of the type's range would otherwise be undefined when it is narrowed.
std::int64_t CheckedWholeField(const Recordset& rs, const std::string& field, std::int64_t lo,
                               std::int64_t hi);

// The user's own number setting (fuel surcharge, exchange rate): blank reads as 0 (none set);
// anything else must be a plain number in r, or kErrUserSetting names the setting.
double CheckedUserSetting(const SettingsStore& s, const SettingKey& k, const NumberRange& r);

// A setting of the store, checked; the error names the section and the key. `error` is the
// number raised: kErrImplausibleNumber for the carrier's values, kErrUserSetting for the user's.
double CheckedSetting(const SettingsStore& s, const SettingKey& k, const NumberRange& r,
                      int error = kErrImplausibleNumber);

}  // namespace quotiva
