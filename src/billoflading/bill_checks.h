#pragma once
// The checks a bill, a party and a commodity pass before their windows save them. Each check
// procedure takes the window's entries as plain texts, runs its checks in a fixed order and
// stops at the first failure, which it returns as what the window is to tell the user (text,
// title, the way of telling) and the entry to correct, as a field and, for a bill's line
// entries, the line (the quantity of line 3 is BillField::Quantity, line 2). Each window puts
// the focus on its own control for that field. No failure: the entry may be saved. Nothing here
// shows a window.

#include <array>
#include <optional>
#include <string>

#include "billoflading/bill_store.h"

namespace quotiva {

// How a failure is told: the platform's standard message box (kMbInformationOk, 64) or the
// program's message window as a notice (ShowMessage, style 48).
enum class Teller { MessageBox, MessageWindow };

// The entries a failed check names. A bill's line entries (its commodity, quantity, weight and
// the commodity's class) come with their line, 0 to 4; every other entry with line -1.
enum class BillField { Number, Date, ProNumber, Shipper, Consignee, Item, Quantity, Weight, Class };
enum class PartyField { Name, Address, City, Roles };
enum class CommodityField { Description, Weight, Class };

template <class Field>
struct CheckFailure {
    std::string text;  // lines separated by a carriage return ("\r")
    std::string title;
    Teller teller = Teller::MessageWindow;
    int style = 48;
    Field field{};  // the entry to correct
    int line = -1;  // and its line, for a bill's line entries

    bool operator==(const CheckFailure& o) const {
        return text == o.text && title == o.title && teller == o.teller && style == o.style &&
               field == o.field && line == o.line;
    }
};
template <class Field>
using CheckResult = std::optional<CheckFailure<Field>>;

// The freight classes a commodity may have, "50" to "500" (the tariff data's ClassList).
using ClassNames = std::array<std::string, 18>;

// The longest bill number, in characters after its blanks are trimmed: the message says "less
// than 16 characters", so 16 is refused.
constexpr std::size_t kBillNumberMaxLength = 15;

// 0 acceptable, 1 too long, 2 a duplicate: another stored bill has the trimmed number (letter
// case counting), 3 a control character in it (HasControlCharacter). `editedId` is the stored
// bill being edited (0 for a new bill): its own number as stored is never a duplicate, even where
// an older version stored it twice, nor refused for what an older version let into it (its
// number cannot change).
int CheckBillNumber(BillStore& store, const std::string& number, BillId editedId);

// What refuses a party's name or a commodity's description holding a control character (a tab,
// a line end, a NUL pasted with the text): shown as another text in the windows' sorted lists,
// or cut short, it could never be typed to find the row again. The window checks and the store
// refuse such a key alike.
extern const char* const kPartyNameControlText;
extern const char* const kCommodityControlText;

// A PRO number's check digit: the first 8 characters as a number, modulo 7, equal the last.
// Fewer than 9 characters (after trimming), or any character that is not a digit, is not valid.
bool IsValidProNumber(const std::string& pro);

// Whether a typed bill date reads as a calendar date: month/day/year with "/", "-" or "."
// between (two-digit years 00-29 are 2000s, 30-99 1900s), year-month-day, or a month name with
// a day and a year ("Dec 17, 2026", "17 December 2026").
bool IsValidBillDate(const std::string& text);

// The checks of a bill as a record, which the store makes again before it writes one: number
// (empty, duplicate, too long, control characters), date (empty, not a date), PRO number,
// shipper, consignee, a first line, then each line that has a commodity: its quantity (a number
// of pieces above 0 and below kBillQuantityLimit) and its weight (above 0). `editedId` as for
// CheckBillNumber.
CheckResult<BillField> CheckBillEntry(BillStore& store, const BillEntry& entry, BillId editedId);

// The bill window's checks: CheckBillEntry, then the weights and classes of the lines as a
// quote would accept them (bill_line_checks.h).
CheckResult<BillField> ValidateBill(BillStore& store, const BillEntry& entry, BillId editedId,
                                    const ClassNames& classes);

// The commodity checks: description (empty, beginning with "...", control characters, another
// commodity's), piece weight (empty, not above 0), class. `shownId` is the commodity being
// edited (0 for a new one), which may keep its own description.
CheckResult<CommodityField> ValidateCommodity(BillStore& store, const CommodityEntry& entry,
                                              CommodityId shownId, const ClassNames& classes);

// The party checks: name (empty, beginning with "...", control characters, another party's),
// address, city, roles. `shownId` is the party being edited (0 for a new one).
CheckResult<PartyField> ValidateParty(BillStore& store, const PartyEntry& entry, PartyId shownId);

}  // namespace quotiva
