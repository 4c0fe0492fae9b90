/*
 * Decides whether a typed bill, party or commodity may be stored, and words the refusal when it
 * may not. ValidateBill first runs CheckBillEntry, which leans on CheckBillNumber, IsValidBillDate
 * and IsValidProNumber, and only after that passes hands the lines with a commodity to
 * CheckBillLinesForRating. A failed check returns at once, so reordering the checks changes which
 * message the user sees. Nothing is remembered between calls: the BillStore is asked for the
 * edited bill's number, for duplicates and for commodity classes.
 */
#include "billoflading/bill_checks.h"

#include <cctype>
#include <vector>

#include "billoflading/bill_line_checks.h"
#include "common/carrier_info.h"
#include "common/numeric.h"
#include "common/text_rules.h"

namespace quotiva {

namespace {

constexpr const char* kOops = "Oops!";
constexpr const char* kDataEntryError = "Data entry error";
constexpr const char* kCR = "\r";

// The line stays at its default of -1, as box tells only of the number and the date, which belong
// to no line.
template <class Field>
CheckFailure<Field> box(const std::string& text, Field field) {
    return {text, kOops, Teller::MessageBox, 64, field};
}
template <class Field>
CheckFailure<Field> notice(const std::string& text, const std::string& title, Field field,
                           int line = -1) {
    return {text, title, Teller::MessageWindow, 48, field, line};
}

// The characters of a UTF-8 text: every byte but the continuation bytes of a character.
std::size_t characterCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

bool allDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// --- Dates ---------------------------------------------------------------------------------

const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                               "jul", "aug", "sep", "oct", "nov", "dec"};

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be in range before it indexes the table, which the early return sees to. 29
// February 2024 passes as 28 + 1, while in 2026 the limit stays 28.
bool realDay(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    return d <= days[m - 1] + (m == 2 && leap(y) ? 1 : 0);
}

// Expects one to four digits, as isNum lets through; an empty text would make std::stoi throw.
// "29" gives 2029, "30" gives 1930, and a three-digit year gives -1, which realDay then refuses.
int fullYear(const std::string& digits) {
    const int y = std::stoi(digits);
    if (digits.size() <= 2) return y < 30 ? 2000 + y : 1900 + y;
    return digits.size() == 4 ? y : -1;
}

// A month name, or its first three letters or more ("Dec", "December"); 0 when none.
int monthNamed(const std::string& word) {
    // Two letters would be ambiguous: "ju" begins both June and July.
    if (word.size() < 3) return 0;
    std::string w;
    for (char c : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kFull[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    // The word must be a beginning of the full name, so "sept" gives 9, while "decx" or a word
    // longer than the name matches nothing.
    for (int m = 0; m < 12; ++m)
        if (std::string(kFull[m]).compare(0, w.size(), w) == 0 && w.compare(0, 3, kMonths[m]) == 0)
            return m + 1;
    return 0;
}

}  // namespace

bool IsValidBillDate(const std::string& text) {
    // Split into words of digits and words of letters; separators are / - . , and blanks, and
    // digit words are separated by one kind of separator only.
    std::vector<std::string> words;
    // seps records only / - and . in order of appearance; blanks and commas end a word without a
    // trace, which the tests after the loop depend on.
    std::string cur, seps;
    for (char c : TrimBlanks(text)) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        const bool alpha = std::isalpha(static_cast<unsigned char>(c)) != 0;
        if (digit || alpha) {
            // A change between digits and letters ends a word too, so "17Dec2026" splits into
            // "17", "Dec" and "2026" with no separator between.
            if (!cur.empty() &&
                (std::isdigit(static_cast<unsigned char>(cur.back())) != 0) != digit) {
                words.push_back(cur);
                cur.clear();
            }
            cur += c;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
            if (c != ' ' && c != ',') seps += c;
        } else {
            return false;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    if (words.size() != 3) return false;
    // The first character is enough, because the loop never mixes digits and letters in one word.
    // The limit of four digits keeps the std::stoi calls below within range.
    auto isNum = [](const std::string& w) {
        return !w.empty() && std::isdigit(static_cast<unsigned char>(w[0])) != 0 && w.size() <= 4;
    };
    const bool allNumbers = isNum(words[0]) && isNum(words[1]) && isNum(words[2]);
    if (allNumbers) {
        // Two equal marks are required: "12/17-2026" fails, and so does "12 17 2026", whose blanks
        // left seps empty.
        if (seps.size() != 2 || seps[0] != seps[1]) return false;
        if (words[0].size() == 4)  // year-month-day
            return realDay(std::stoi(words[0]), std::stoi(words[1]), std::stoi(words[2]));
        if (words[0].size() > 2 || words[1].size() > 2) return false;
        return realDay(fullYear(words[2]), std::stoi(words[0]), std::stoi(words[1]));
    }
    // With a month name, only blanks, commas or nothing may stand between the words, so
    // "17-Dec-2026" is refused.
    if (!seps.empty()) return false;
    // "Dec 17 2026" or "17 Dec 2026".
    if (monthNamed(words[0]) && isNum(words[1]) && isNum(words[2]) && words[1].size() <= 2)
        return realDay(fullYear(words[2]), monthNamed(words[0]), std::stoi(words[1]));
    if (isNum(words[0]) && words[0].size() <= 2 && monthNamed(words[1]) && isNum(words[2]))
        return realDay(fullYear(words[2]), monthNamed(words[1]), std::stoi(words[0]));
    return false;
}

int CheckBillNumber(BillStore& store, const std::string& number, BillId editedId) {
    // Counted in characters, so fifteen accented letters pass even where they take thirty bytes in
    // UTF-8.
    if (characterCount(TrimBlanks(number)) > kBillNumberMaxLength) return 1;
    StoredBill edited;
    // The edited bill's own number returns here, ahead of the control character and duplicate
    // tests. With id 0, or when the bill cannot be loaded, the number is judged like a new one.
    if (editedId != 0 && store.LoadBill(editedId, edited) &&
        TrimBlanks(edited.number) == TrimBlanks(number))
        return 0;
    if (HasControlCharacter(number)) return 3;
    return store.OtherBillHasNumber(number, editedId) ? 2 : 0;
}

// A const at namespace level is private to its file unless declared extern; the header's
// declarations are what let other files link to these two texts.
const char* const kPartyNameControlText =
    "A B/L party name cannot hold a tab, a line end or another control character.";
const char* const kCommodityControlText =
    "A commodity description cannot hold a tab, a line end or another control character.";

bool IsValidProNumber(const std::string& pro) {
    const std::string t = TrimBlanks(pro);
    // Digits only, as the PRO box admits them: eight digits are at most 99,999,999, which the
    // 32-bit number holds ("1e999999" would read as infinity).
    if (t.size() < 9 || !allDigits(t)) return false;
    // Worked through: "123456782" has 12345678 = 7 * 1763668 + 2, and its last digit is 2, so it
    // passes. A remainder is at most 6, so a number ending in 7, 8 or 9 never does.
    const auto n = static_cast<std::int32_t>(Val(t.substr(0, 8)));
    const auto d = static_cast<std::int32_t>(t.back() - '0');
    return n % 7 == d;
}

CheckResult<BillField> CheckBillEntry(BillStore& store, const BillEntry& e, BillId editedId) {
    // A number of blanks only is no number: it could never be told apart in the list.
    if (TrimBlanks(e.number).empty())
        return box(std::string("Every B/L must have a number.") + kCR + "Please try again.",
                   BillField::Number);
    const int numberCheck = CheckBillNumber(store, e.number, editedId);
    if (numberCheck == 2)
        return box(std::string("A B/L is already on") + kCR + "file with this number." + kCR +
                       "Please try again.",
                   BillField::Number);
    if (numberCheck == 1)
        return box(std::string("B/L number must be less") + kCR + "than 16 characters." + kCR +
                       "Please try again.",
                   BillField::Number);
    if (numberCheck == 3)
        return box(std::string("A B/L number cannot hold a tab,") + kCR +
                       "a line end or another control character." + kCR + "Please try again.",
                   BillField::Number);
    // Only a truly empty date gets this message; one of blanks yields no words in IsValidBillDate
    // and is told as invalid.
    if (e.date.empty())
        return box(std::string("Every B/L must have a date.") + kCR + "Please try again.",
                   BillField::Date);
    if (!IsValidBillDate(e.date))
        return box(std::string("Date is invalid.") + kCR + "Please try again.", BillField::Date);
    // The PRO number is optional, but blanks alone count as given and fail the length test.
    if (!e.proNumber.empty() && !IsValidProNumber(e.proNumber))
        return notice(std::string("This is not a valid ") + kCarrierNameUpper +
                          " PRO Number.  Please try again.",
                      "Check PRO #", BillField::ProNumber);
    if (IsPlaceholder(e.shipper))
        return notice("Please define a shipping party for this B/L.", kDataEntryError,
                      BillField::Shipper);
    if (IsPlaceholder(e.consignee))
        return notice("Please define a consignee for this B/L.", kDataEntryError,
                      BillField::Consignee);
    if (IsPlaceholder(e.lines[0].item))
        return notice("Every B/L must include at least one commodity.", kDataEntryError,
                      BillField::Item, 0);
    // Every line with a commodity is stored and rated, so every one is checked.
    for (int i = 0; i < kBillLineCount; ++i) {
        const BillLineEntry& line = e.lines[i];
        if (IsPlaceholder(line.item)) continue;
        const std::string quantity = TrimBlanks(line.quantity);
        if (quantity.empty() || Val(quantity) <= 0 || !IsPositiveNumber(quantity))
            return notice("Any commodity must a quantity (number).", kDataEntryError,
                          BillField::Quantity, i);
        if (!(Val(quantity) < kBillQuantityLimit))
            return notice("The quantity on line   " + std::to_string(i + 1) +
                              " must be below 100,000 pieces.  Please correct the problem.",
                          kDataEntryError, BillField::Quantity, i);
        const std::string weight = TrimBlanks(line.weight);
        if (weight.empty() || Val(weight) <= 0)
            return notice("Any commodity must a weight (number).", kDataEntryError,
                          BillField::Weight, i);
    }
    return std::nullopt;
}

CheckResult<BillField> ValidateBill(BillStore& store, const BillEntry& e, BillId editedId,
                                    const ClassNames& classes) {
    if (CheckResult<BillField> failure = CheckBillEntry(store, e, editedId)) return failure;
    std::vector<BillLineForRating> rated;
    for (int i = 0; i < kBillLineCount; ++i) {
        const BillLineEntry& line = e.lines[i];
        if (IsPlaceholder(line.item)) continue;
        StoredCommodity c;
        // A commodity not on file is passed on with an empty class, leaving the verdict to the
        // rating checks.
        const bool found = store.LoadCommodity(store.FindCommodityId(line.item), c);
        rated.push_back({i, TrimBlanks(line.weight), found ? c.cls : std::string()});
    }
    return CheckBillLinesForRating(rated, classes);
}

CheckResult<CommodityField> ValidateCommodity(BillStore& store, const CommodityEntry& e,
                                              CommodityId shownId, const ClassNames& classes) {
    if (TrimBlanks(e.description).empty())
        return notice("Every commodity must have a name.", "Error!", CommodityField::Description);
    // The editor's line boxes read a description beginning with "..." as their placeholder, so
    // such a commodity would be dropped from every line that names it.
    if (TrimBlanks(e.description).compare(0, 3, "...") == 0)
        return notice("A commodity description cannot begin with \"...\".", "Error!",
                      CommodityField::Description);
    if (HasControlCharacter(e.description))
        return notice(kCommodityControlText, "Error!", CommodityField::Description);
    const CommodityId other = store.FindCommodityId(e.description);
    // An id of 0 stands for no match. On an edit the match may be the shown commodity itself,
    // which is allowed; for a new one shownId is 0, so a match with a stored commodity is refused.
    if (other != 0 && other != shownId)
        return notice("Another commodity already has this description.", "Error!",
                      CommodityField::Description);
    if (e.weight.empty())
        return notice("Every commodity must include a weight.", "Error", CommodityField::Weight);
    if (Val(e.weight) <= 0)
        return notice("Every commodity must include a positive weight value.", "Error!",
                      CommodityField::Weight);
    bool known = false;
    // Classes are compared as text, not as numbers: "050" does not equal "50".
    for (const auto& c : classes) known = known || c == e.cls;
    if (!known) return notice("Illegal NMFC class.", "Error!", CommodityField::Class);
    return std::nullopt;
}

CheckResult<PartyField> ValidateParty(BillStore& store, const PartyEntry& e, PartyId shownId) {
    if (TrimBlanks(e.name).empty())
        return notice("Every B/L party must have a name.", "Error", PartyField::Name);
    // The editor's party boxes read a name beginning with "..." as their placeholder, so such a
    // party could never be put on a bill.
    if (TrimBlanks(e.name).compare(0, 3, "...") == 0)
        return notice("A B/L party name cannot begin with \"...\".", "Error", PartyField::Name);
    if (HasControlCharacter(e.name))
        return notice(kPartyNameControlText, "Error", PartyField::Name);
    const PartyId other = store.FindPartyId(e.name);
    // The same rule as for commodities: a party may keep its own name, and a new one may not take
    // a stored name.
    if (other != 0 && other != shownId)
        return notice("Another B/L party already has this name.", "Error", PartyField::Name);
    if (e.address.empty())
        return notice("Every B/L party must have an address.", "Error", PartyField::Address);
    if (e.city.empty())
        return notice("Every address must Include a city name.", "Error", PartyField::City);
    if (!e.shipper && !e.consignee && !e.billTo)
        return notice("Every B/L party must have a role.  Please choose one or more of the roles.",
                      "Error", PartyField::Roles);
    return std::nullopt;
}

}  // namespace quotiva
