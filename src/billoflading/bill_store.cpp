/*
 * Reads and writes bills, parties and commodities through SQL on one database, and keeps the
 * references between them. Windows name records by text, so a save first turns those texts into
 * identifiers, and the tables hold only the identifiers. A bill is spread over three tables, for
 * its header row, its instructions and its lines, which are written and deleted together. Every
 * write runs in a transaction that counts only once commit is reached; a raised error or an early
 * return leaves the tables as they were. Parties and commodities can be deleted only while no bill
 * refers to them, and that check shares the delete's transaction.
 */
#include "billoflading/bill_store.h"

#include <limits>

#include "billoflading/bill_checks.h"
#include "common/numeric.h"
#include "common/text_rules.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"

namespace quotiva {

namespace {

// The usage lists stop growing here; only their first 36 characters are ever shown.
constexpr std::size_t kUsageListCap = 230;
// A list of exactly 40 characters is shown whole; one of 41 is cut to its first 36 plus three
// dots, 39 in all.
constexpr std::size_t kUsageListShown = 40;
constexpr std::size_t kUsageListCut = 36;

constexpr int kErrOverflow = 6;

// Adds one bill number to a usage list as the lists are built: a blank, then the number, while
// the list is still short enough to be worth growing.
void appendUsage(std::string& list, const std::string& number) {
    // The length is tested before adding, so the last number goes in whole and may carry the list
    // past the cap. Numbers A1 and B2 give " A1 B2", with the leading blank kept.
    if (list.size() < kUsageListCap) list += " " + number;
}

std::string finishUsage(const std::string& list) {
    // A list made only of blank numbers also reads as not used, so a caller that must know whether
    // a bill was found needs the row count as well.
    if (TrimBlanks(list).empty()) return kNotUsed;
    if (list.size() > kUsageListShown) return list.substr(0, kUsageListCut) + "...";
    return list;
}

// A line's number box as a stored number: Null when the box is empty, else the plain number it
// holds, above 0 and below `limit` (the line checks refuse anything else before a save; this
// keeps an infinite or absurd number out of the table whoever calls).
Value lineNumberOrNull(const std::string& text, double limit, int line, const char* field) {
    const std::string t = TrimBlanks(text);
    if (t.empty()) return Value();
    double v = 0;
    // Written as the negation of the accepted range so that a NaN, for which both comparisons are
    // false, is refused too. Both ends are excluded: 0 and the limit itself raise the error.
    if (!ParsePlainNumber(t, v) || !(v > 0 && v < limit))
        throw DataError(kErrBillLineNumber, "The " + std::string(field) + " of line " +
                                                std::to_string(line + 1) + " (\"" + t +
                                                "\") is not a number above 0 and below " +
                                                ShortestText(limit) + ". The bill was not saved.");
    return Value(v);
}

// A check's failure as the store tells it: the window's text on one line, with the line of
// the bill it names, counted from 1 (the quantity of line index 1 is "(line 2)").
std::string refusalText(const CheckFailure<BillField>& f) {
    std::string text = f.text;
    for (char& c : text)
        if (c == '\r') c = ' ';
    // A negative line means the failure belongs to the bill as a whole, so no line is named.
    if (f.line >= 0) text += " (line " + std::to_string(f.line + 1) + ")";
    return text;
}

// The counterpart of lineNumberOrNull: a box left empty is stored as Null and comes back as an
// empty text, not as 0.
std::string numberText(const Value& v) {
    return v.isNull() ? std::string() : ShortestText(v.number());
}

// Narrows the engine's 64-bit integer to the 32-bit identifier. New identifiers fit, because
// nextId refuses to go past the 32-bit maximum.
std::int32_t toId(const Value& v) {
    return static_cast<std::int32_t>(v.integer());
}

}  // namespace

// A stored role is a set of bits from 0 to 7. The range is tested first because a number outside
// it belongs to no role, whatever its bits: -1 has every bit set and would otherwise pass all
// three role tests.
bool IsShipperRole(std::int64_t role) {
    return role >= 0 && role <= 7 && (role & kRoleShipper);
}
bool IsConsigneeRole(std::int64_t role) {
    return role >= 0 && role <= 7 && (role & kRoleConsignee);
}
bool IsBillToRole(std::int64_t role) {
    return role >= 0 && role <= 7 && (role & kRoleBillTo);
}

// True for a box left empty or showing a prompt that starts with three dots. A box holding only
// blanks is not a placeholder, so SaveBill goes on to look it up as a name.
bool IsPlaceholder(const std::string& boxText) {
    return boxText.empty() || boxText.compare(0, 3, "...") == 0;
}

// Adding the constants gives the same number as joining their bits, as long as each constant is a
// separate bit; the role tests above read them that way.
int PartyEntry::roleMask() const {
    return (shipper ? kRoleShipper : 0) + (consignee ? kRoleConsignee : 0) +
           (billTo ? kRoleBillTo : 0);
}

BillStore::BillStore(Database& db) : db_(db) {}

// --- Lookups -------------------------------------------------------------------------------

// The columns ignore letter case, so the comparison is made binary on the trimmed texts; the
// engine's trim() removes blanks only, as TrimBlanks does.
std::int32_t BillStore::firstIdWithText(const char* table, const char* idField,
                                        const char* textField, const std::string& text) {
    const std::string sql = "SELECT " + QuoteIdentifier(idField) + " FROM " +
                            QuoteIdentifier(table) + " WHERE trim(" + QuoteIdentifier(textField) +
                            ") COLLATE BINARY = ?1 ORDER BY " + QuoteIdentifier(idField) +
                            " LIMIT 1";
    // Identifier order with a limit of one makes the lowest identifier win when several rows carry
    // the same text. 0 stands for no match, which is possible because nextId starts at 1.
    const QueryRecordset r = db_.query(sql, {Value(TrimBlanks(text))});
    return r.recordCount() == 0 ? 0 : toId(r.field(0));
}

BillId BillStore::FindBillId(const std::string& number) {
    return firstIdWithText("Bills", "BL ID", "BL number", number);
}
// Tells whether a bill other than `exceptId` carries the number, so that a bill being edited does
// not clash with itself. An `exceptId` of 0 leaves out no bill numbered by nextId. IS NOT, unlike
// <>, also holds for a row whose identifier is Null.
bool BillStore::OtherBillHasNumber(const std::string& number, BillId exceptId) {
    const QueryRecordset r = db_.query(
        "SELECT 1 FROM \"Bills\" WHERE trim(\"BL number\") COLLATE BINARY = ?1 "
        "AND \"BL ID\" IS NOT ?2 LIMIT 1",
        {Value(TrimBlanks(number)), Value(exceptId)});
    return r.recordCount() > 0;
}
PartyId BillStore::FindPartyId(const std::string& name) {
    return firstIdWithText("BL parties", "Party ID", "Name", name);
}
CommodityId BillStore::FindCommodityId(const std::string& description) {
    return firstIdWithText("Commodity", "commodity ID", "Description", description);
}

// One more than the highest identifier in the table, or 1 when the table is empty. Gaps are not
// filled: 1, 2 and 7 give 8. Deleting the highest row does free its number, so 7 is given out
// again once that row is gone. The saves call this inside their own transaction, so that the
// number and the row that takes it belong together.
std::int32_t BillStore::nextId(const char* table, const char* idField) {
    const QueryRecordset r =
        db_.query("SELECT " + QuoteIdentifier(idField) + " FROM " + QuoteIdentifier(table) +
                  " ORDER BY " + QuoteIdentifier(idField) + " DESC LIMIT 1");
    if (r.recordCount() == 0) return 1;
    const std::int64_t last = r.field(0).integer();
    // Tested before the addition, because 2147483647 + 1 no longer fits the 32-bit identifier.
    if (last >= std::numeric_limits<std::int32_t>::max())
        throw DataError(
            kErrOverflow,
            std::string("Overflow: no identifier is left for a new row of ") + table + ".");
    // When the highest identifier is negative, all the others are too, so numbering starts at 1.
    return static_cast<std::int32_t>(last < 0 ? 1 : last + 1);
}

BillId BillStore::NextBillId() {
    return nextId("Bills", "BL ID");
}
PartyId BillStore::NextPartyId() {
    return nextId("BL parties", "Party ID");
}
CommodityId BillStore::NextCommodityId() {
    return nextId("Commodity", "commodity ID");
}

// Gathers the bill from its three tables. For an identifier not on file it returns false before
// touching `out`.
bool BillStore::LoadBill(BillId id, StoredBill& out) {
    const QueryRecordset b = db_.query(
        "SELECT \"BL ID\", \"BL number\", \"Date\", \"PRO Number\", \"PONbr\", \"Shipper ID\", "
        "\"Consignee ID\", \"Bill To ID\" FROM \"Bills\" WHERE \"BL ID\" = ?1",
        {Value(id)});
    if (b.recordCount() == 0) return false;
    // Starts from an empty record, so that lines or instructions left in `out` from an earlier
    // bill do not mix with this one's.
    out = StoredBill{};
    out.id = toId(b.field(0));
    out.number = b.field(1).text();
    out.date = b.field(2).text();
    out.proNumber = b.field(3).text();
    out.poNumber = b.field(4).text();
    out.shipperId = toId(b.field(5));
    out.consigneeId = toId(b.field(6));
    out.billToId = toId(b.field(7));
    const QueryRecordset n = db_.query(
        "SELECT \"Instructions\" FROM \"BL Notes\" WHERE \"BL ID\" = ?1 ORDER BY rowid LIMIT 1",
        {Value(id)});
    // A bill without a note row is normal, as SaveBill writes none for blank instructions; the
    // text then stays empty.
    if (n.recordCount() > 0) out.instructions = n.field(0).text();
    QueryRecordset l = db_.query(
        "SELECT \"commodity ID\", \"Quantity\", \"Weight\" FROM \"BLdetail\" WHERE \"BL ID\" = ?1 "
        "ORDER BY rowid",
        {Value(id)});
    // Rows come in the order they were inserted, which is the order of the entry's lines. Lines
    // without a commodity were never stored, so an entry filled on its first and third lines comes
    // back as two adjacent ones.
    for (l.moveFirst(); !l.eof(); l.moveNext())
        out.lines.push_back({toId(l.field(0)), numberText(l.field(1)), numberText(l.field(2))});
    return true;
}

bool BillStore::LoadParty(PartyId id, StoredParty& out) {
    const QueryRecordset r = db_.query(
        "SELECT \"Party ID\", \"Name\", \"Address\", \"City\", \"zip\", \"State\", \"role\" "
        "FROM \"BL parties\" WHERE \"Party ID\" = ?1",
        {Value(id)});
    if (r.recordCount() == 0) return false;
    // Filled by position: the columns selected above must keep the order of the record's members.
    // Parties below relies on the same order, so a new column has to be added in both places.
    out = {toId(r.field(0)),  r.field(1).text(), r.field(2).text(),   r.field(3).text(),
           r.field(4).text(), r.field(5).text(), r.field(6).integer()};
    return true;
}

bool BillStore::LoadCommodity(CommodityId id, StoredCommodity& out) {
    const QueryRecordset r = db_.query(
        "SELECT \"commodity ID\", \"Description\", \"Weight\", \"nmfc\", \"Class\", \"HAZMAT\" "
        "FROM \"Commodity\" WHERE \"commodity ID\" = ?1",
        {Value(id)});
    if (r.recordCount() == 0) return false;
    // Filled by position, as in LoadParty. Only a stored 1 counts as hazardous; any other number
    // reads as not hazardous.
    out = {toId(r.field(0)),  r.field(1).text(), r.field(2).text(),
           r.field(3).text(), r.field(4).text(), r.field(5).integer() == 1};
    return true;
}

std::vector<std::string> BillStore::BillNumbers() {
    QueryRecordset r = db_.query("SELECT \"BL number\" FROM \"Bills\" ORDER BY \"BL ID\"");
    std::vector<std::string> out;
    for (r.moveFirst(); !r.eof(); r.moveNext()) out.push_back(r.field(0).text());
    return out;
}

std::vector<StoredParty> BillStore::Parties() {
    QueryRecordset r = db_.query(
        "SELECT \"Party ID\", \"Name\", \"Address\", \"City\", \"zip\", \"State\", \"role\" "
        "FROM \"BL parties\" ORDER BY \"Party ID\"");
    std::vector<StoredParty> out;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        out.push_back({toId(r.field(0)), r.field(1).text(), r.field(2).text(), r.field(3).text(),
                       r.field(4).text(), r.field(5).text(), r.field(6).integer()});
    return out;
}

std::vector<std::string> BillStore::PartyNames() {
    QueryRecordset r = db_.query("SELECT \"Name\" FROM \"BL parties\" ORDER BY \"Party ID\"");
    std::vector<std::string> out;
    for (r.moveFirst(); !r.eof(); r.moveNext()) out.push_back(r.field(0).text());
    return out;
}

// Expects exactly one role constant. A combination of roles, or any other number, picks no test
// and gives an empty list. A party holding several roles is listed under each of them, in
// identifier order.
std::vector<std::string> BillStore::PartyNamesInRole(int role) {
    bool (*test)(std::int64_t) = role == kRoleShipper     ? IsShipperRole
                                 : role == kRoleConsignee ? IsConsigneeRole
                                 : role == kRoleBillTo    ? IsBillToRole
                                                          : nullptr;
    std::vector<std::string> out;
    if (!test) return out;
    for (const StoredParty& p : Parties())
        if (test(p.role)) out.push_back(p.name);
    return out;
}

std::vector<std::string> BillStore::CommodityDescriptions() {
    QueryRecordset r =
        db_.query("SELECT \"Description\" FROM \"Commodity\" ORDER BY \"commodity ID\"");
    std::vector<std::string> out;
    for (r.moveFirst(); !r.eof(); r.moveNext()) out.push_back(r.field(0).text());
    return out;
}

namespace {

// The one bound identifier is compared with all three party columns. A bill gives one row even
// when the same party is both its shipper and its bill-to party, so its number is listed once.
const char* const kBillsNamingParty =
    "SELECT \"BL number\" FROM \"Bills\" WHERE \"Shipper ID\" = ?1 OR \"Consignee ID\" = ?1 "
    "OR \"Bill To ID\" = ?1 ORDER BY \"BL ID\"";
// Once per line: a bill with the commodity on two lines is named twice. A line whose bill is
// not on file names nothing.
const char* const kBillsCarryingCommodity =
    "SELECT b.\"BL number\" FROM \"BLdetail\" d JOIN \"Bills\" b ON b.\"BL ID\" = d.\"BL ID\" "
    "WHERE d.\"commodity ID\" = ?1 ORDER BY d.\"BL ID\", d.rowid";

// The usage list of a query's bill numbers; `any` tells whether a bill was found at all (a
// bill stored with a blank number still counts as a use).
std::string usageList(Database& db, const char* sql, std::int32_t id, bool& any) {
    QueryRecordset r = db.query(sql, {Value(id)});
    // Taken from the row count and not from the text, since blank numbers leave a list that
    // finishUsage reports as not used.
    any = r.recordCount() > 0;
    std::string list;
    // Stops at the cap, beyond which appendUsage would add nothing, so a heavily used record does
    // not make the loop walk all its bills.
    for (r.moveFirst(); !r.eof() && list.size() < kUsageListCap; r.moveNext())
        appendUsage(list, r.field(0).text());
    return finishUsage(list);
}

// Deletes a row when no bill uses it, in one transaction with the check.
std::string deleteUnused(Database& db, const char* usageSql, const char* deleteSql,
                         std::int32_t id) {
    // Opened before the usage query, so that the check and the delete see the same state of the
    // tables.
    Transaction t(db);
    bool any = false;
    const std::string used = usageList(db, usageSql, id, any);
    // Returns without deleting or committing. When the only bills found have blank numbers, the
    // list reads as not used; a substitute text replaces it, because callers take kNotUsed to mean
    // that the row was deleted.
    if (any) return used == kNotUsed ? std::string(" (a B/L without a number)") : used;
    // The count of deleted rows is not looked at: a record already gone ends the same way as one
    // deleted now.
    db.execute(deleteSql, {Value(id)});
    t.commit();
    return kNotUsed;
}

}  // namespace

std::string BillStore::BillsUsingParty(PartyId id) {
    bool any = false;
    return usageList(db_, kBillsNamingParty, id, any);
}

std::string BillStore::BillsUsingCommodity(CommodityId id) {
    bool any = false;
    return usageList(db_, kBillsCarryingCommodity, id, any);
}

// --- Writes --------------------------------------------------------------------------------

PartyId BillStore::requireParty(const std::string& boxText, const char* role) {
    const PartyId id = FindPartyId(boxText);
    if (id == 0)
        throw DataError(kErrNoCurrentRecord,
                        std::string("The ") + role + " \"" + TrimBlanks(boxText) +
                            "\" is no longer on file. The bill was not saved.");
    return id;
}

// Checks the entry, resolves its names, writes the header row, then the instructions and the
// lines, and commits last. An error at any step leaves the commit unreached. Returns the
// identifier, which for a new bill is chosen here and not taken from `id`.
BillId BillStore::SaveBill(bool isEdit, BillId id, const BillEntry& e) {
    Transaction t(db_);
    // The window's rules, made again whoever calls: a duplicate number is sought in the same
    // transaction that writes the bill.
    if (const CheckResult<BillField> refused = CheckBillEntry(*this, e, isEdit ? id : 0))
        throw DataError(kErrBillRefused, "The bill was not saved: " + refusalText(*refused));
    // All names are resolved before the first write. The bill-to party may be left out and is then
    // stored as 0; the shipper and the consignee must be found.
    const PartyId shipper = requireParty(e.shipper, "shipper");
    const PartyId consignee = requireParty(e.consignee, "consignee");
    const PartyId billTo = IsPlaceholder(e.billTo) ? 0 : requireParty(e.billTo, "bill-to party");
    // Starts as all zeros; an entry still 0 after the loop marks a line without a commodity, which
    // the insert loop below skips.
    std::array<CommodityId, kBillLineCount> items{};
    for (int i = 0; i < kBillLineCount; ++i) {
        if (IsPlaceholder(e.lines[i].item)) continue;
        items[i] = FindCommodityId(e.lines[i].item);
        if (items[i] == 0)
            throw DataError(kErrNoCurrentRecord,
                            "The commodity \"" + TrimBlanks(e.lines[i].item) + "\" on line " +
                                std::to_string(i + 1) +
                                " is no longer on file. The bill was not saved.");
    }

    // In the order of parameters ?1 to ?7 of the update. The update appends the identifier as ?8,
    // while the insert puts it in front as ?1 and so moves every header value up by one; a new
    // column must be fitted into both statements.
    const std::vector<Value> header = {Value(e.number),   Value(e.date),  Value(e.proNumber),
                                       Value(e.poNumber), Value(shipper), Value(consignee),
                                       Value(billTo)};
    if (isEdit) {
        std::vector<Value> p = header;
        p.push_back(Value(id));
        const int changed = db_.execute(
            "UPDATE \"Bills\" SET \"BL number\" = ?1, \"Date\" = ?2, \"PRO Number\" = ?3, "
            "\"PONbr\" = ?4, \"Shipper ID\" = ?5, \"Consignee ID\" = ?6, \"Bill To ID\" = ?7 "
            "WHERE \"BL ID\" = ?8",
            p);
        // No row changed means the bill was deleted since it was loaded. Raising here keeps notes
        // and lines from being written for a bill that has no header row.
        if (changed == 0)
            throw DataError(kErrNoCurrentRecord,
                            "Bill " + TrimBlanks(e.number) + " is no longer on file.");
        // The old note and lines are removed and written anew, not matched one by one. Lines
        // dropped from the entry disappear this way, and the insertion order LoadBill sorts by
        // follows the entry again.
        db_.execute("DELETE FROM \"BL Notes\" WHERE \"BL ID\" = ?1", {Value(id)});
        db_.execute("DELETE FROM \"BLdetail\" WHERE \"BL ID\" = ?1", {Value(id)});
    } else {
        id = NextBillId();
        std::vector<Value> p = {Value(id)};
        p.insert(p.end(), header.begin(), header.end());
        db_.execute(
            "INSERT INTO \"Bills\" (\"BL ID\", \"BL number\", \"Date\", \"PRO Number\", "
            "\"PONbr\", \"Shipper ID\", \"Consignee ID\", \"Bill To ID\") "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            p);
    }
    // Called, when set, with the bill row written but its note and lines not yet, and still before
    // the commit; an exception from the hook therefore abandons the whole save.
    if (afterBillRowHook) afterBillRowHook(id);
    // Blanks are trimmed only for the test; the instructions themselves are stored as entered.
    if (!TrimBlanks(e.instructions).empty())
        db_.execute("INSERT INTO \"BL Notes\" (\"BL ID\", \"Instructions\") VALUES (?1, ?2)",
                    {Value(id), Value(e.instructions)});
    for (int i = 0; i < kBillLineCount; ++i) {
        if (items[i] == 0) continue;
        // lineNumberOrNull can still raise an error here, after the header row and perhaps earlier
        // lines are written. They are not kept, since the commit comes after the loop.
        db_.execute(
            "INSERT INTO \"BLdetail\" (\"BL ID\", \"commodity ID\", \"Quantity\", \"Weight\") "
            "VALUES (?1, ?2, ?3, ?4)",
            {Value(id), Value(items[i]),
             lineNumberOrNull(e.lines[i].quantity, kBillQuantityLimit, i, "quantity"),
             lineNumberOrNull(e.lines[i].weight, kBillWeightLimit, i, "weight")});
    }
    t.commit();
    return id;
}

// Removes the header row, the lines and the note together, so that none outlives the others. The
// number is read first because it cannot be queried once the row is gone. An identifier not on
// file gives an empty text and changes nothing.
std::string BillStore::DeleteBill(BillId id) {
    Transaction t(db_);
    const QueryRecordset r =
        db_.query("SELECT \"BL number\" FROM \"Bills\" WHERE \"BL ID\" = ?1", {Value(id)});
    if (r.recordCount() == 0) return {};
    const std::string number = r.field(0).text();
    db_.execute("DELETE FROM \"Bills\" WHERE \"BL ID\" = ?1", {Value(id)});
    db_.execute("DELETE FROM \"BLdetail\" WHERE \"BL ID\" = ?1", {Value(id)});
    db_.execute("DELETE FROM \"BL Notes\" WHERE \"BL ID\" = ?1", {Value(id)});
    t.commit();
    return number;
}

PartyId BillStore::SaveParty(bool isEdit, PartyId id, const PartyEntry& e) {
    // Made again here whoever calls, and before the transaction opens, since it needs no table.
    if (HasControlCharacter(e.name))
        throw DataError(kErrBillRefused,
                        std::string("The party was not saved: ") + kPartyNameControlText);
    Transaction t(db_);
    // Shared by both statements: the update takes these as ?1 to ?6 with the identifier last, the
    // insert as ?2 to ?7 with the identifier first.
    const std::vector<Value> fields = {Value(e.name), Value(e.address), Value(e.city),
                                       Value(e.zip),  Value(e.state),   Value(e.roleMask())};
    if (isEdit) {
        std::vector<Value> p = fields;
        p.push_back(Value(id));
        // An update that changes no row means the party was deleted meanwhile; the edit is then
        // refused and not turned into a new party.
        if (db_.execute("UPDATE \"BL parties\" SET \"Name\" = ?1, \"Address\" = ?2, "
                        "\"City\" = ?3, \"zip\" = ?4, \"State\" = ?5, \"role\" = ?6 "
                        "WHERE \"Party ID\" = ?7",
                        p) == 0)
            throw DataError(kErrNoCurrentRecord, "This party is no longer on file.");
    } else {
        id = NextPartyId();
        std::vector<Value> p = {Value(id)};
        p.insert(p.end(), fields.begin(), fields.end());
        db_.execute(
            "INSERT INTO \"BL parties\" (\"Party ID\", \"Name\", \"Address\", \"City\", \"zip\", "
            "\"State\", \"role\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            p);
    }
    t.commit();
    return id;
}

// Works as SaveParty does: the text check, then an update that must hit a row or an insert under
// the next identifier. Bills hold the commodity's identifier, so an edit here shows in bills
// already stored.
CommodityId BillStore::SaveCommodity(bool isEdit, CommodityId id, const CommodityEntry& e) {
    if (HasControlCharacter(e.description))
        throw DataError(kErrBillRefused,
                        std::string("The commodity was not saved: ") + kCommodityControlText);
    Transaction t(db_);
    // The hazardous mark is written as 1 or 0, matching LoadCommodity, which takes only 1 as true.
    const std::vector<Value> fields = {Value(e.description), Value(e.weight), Value(e.nmfc),
                                       Value(e.cls), Value(e.hazmat ? 1 : 0)};
    if (isEdit) {
        std::vector<Value> p = fields;
        p.push_back(Value(id));
        if (db_.execute("UPDATE \"Commodity\" SET \"Description\" = ?1, \"Weight\" = ?2, "
                        "\"nmfc\" = ?3, \"Class\" = ?4, \"HAZMAT\" = ?5 "
                        "WHERE \"commodity ID\" = ?6",
                        p) == 0)
            throw DataError(kErrNoCurrentRecord, "This commodity is no longer on file.");
    } else {
        id = NextCommodityId();
        std::vector<Value> p = {Value(id)};
        p.insert(p.end(), fields.begin(), fields.end());
        db_.execute(
            "INSERT INTO \"Commodity\" (\"commodity ID\", \"Description\", \"Weight\", \"nmfc\", "
            "\"Class\", \"HAZMAT\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            p);
    }
    t.commit();
    return id;
}

// Returns kNotUsed once the party is deleted, else the list of bills that name it as shipper,
// consignee or bill-to party, with nothing deleted.
std::string BillStore::DeleteParty(PartyId id) {
    return deleteUnused(db_, kBillsNamingParty,
                        "DELETE FROM \"BL parties\" WHERE \"Party ID\" = ?1", id);
}

// Answers as DeleteParty does. A detail line whose bill is not on file does not hold the delete
// back, because the usage query joins each line to its bill.
std::string BillStore::DeleteCommodity(CommodityId id) {
    return deleteUnused(db_, kBillsCarryingCommodity,
                        "DELETE FROM \"Commodity\" WHERE \"commodity ID\" = ?1", id);
}

}  // namespace quotiva
