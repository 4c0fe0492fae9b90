#pragma once
// The bill store: bills of lading with their lines and special instructions, the party address
// book and the commodity catalogue, in five tables of the tariff database ("Bills", "BLdetail",
// "BL Notes", "BL parties", "Commodity").
//
// The contract, for every window that uses it:
// - Entries come in as the texts of a window's controls (BillEntry, PartyEntry, CommodityEntry);
//   the store reads no widget and keeps no "current row": a row is saved, shown or deleted by
//   the identifier the caller got when it displayed that row, so a lookup made in between can
//   never redirect a save. The store neither moves nor relies on the tariff data's shared table
//   recordsets (rsBills, rsBLParties ...); it reaches the tables through parameterised SQL.
// - Every write (a save or a delete) is one Transaction: it is stored whole or, when anything
//   fails (a full disk, a party deleted meanwhile, the process killed), not at all. A failure
//   raises DataError with its number and description after the rollback, so the caller shows
//   it and keeps the window's mode and entries. Callers refresh their lists only after a write
//   has returned, that is after COMMIT.
// - Names are keys: FindPartyId, FindCommodityId and FindBillId take the row, lowest identifier
//   first, whose text with its surrounding blanks removed equals the text sought with its
//   blanks removed, letter case counting ("ACME" does not find "Acme"), although the columns
//   themselves ignore case. Not found is 0.
// - Identifiers are 32-bit: a new row gets the highest identifier of its table plus 1, or 1 for
//   an empty table; deleted identifiers below the highest are never given out again.
// - A box whose text is empty or begins with "..." (the editor's placeholder entries such as
//   "...choose a shipper") counts as nothing chosen, for the checks and the saves alike.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/text_rules.h"
#include "tariffdata/table_database.h"

namespace quotiva {

using BillId = std::int32_t;
using PartyId = std::int32_t;
using CommodityId = std::int32_t;

constexpr int kBillLineCount = 5;

// A line's quantity (pieces) and weight (pounds) are stored as numbers above 0 and below these;
// every piece weighs a pound or more, and a shipment weighs less than 100,000 lb.
constexpr double kBillQuantityLimit = 100000;
constexpr double kBillWeightLimit = 100000;
// A line's quantity or weight that is not such a number: the save stores nothing.
constexpr int kErrBillLineNumber = 21013;
// A bill the bill window's record checks refuse (bill_checks.h, CheckBillEntry), or a party's
// name or a commodity's description holding a control character: the save stores nothing.
constexpr int kErrBillRefused = 21014;

// Party roles: a bit mask, any sum of these.
constexpr int kRoleShipper = 1;
constexpr int kRoleConsignee = 2;
constexpr int kRoleBillTo = 4;

// The role tests recognise 0 to 7 only; any other stored value passes none of them.
bool IsShipperRole(std::int64_t role);
bool IsConsigneeRole(std::int64_t role);
bool IsBillToRole(std::int64_t role);

// Whether a party or line box shows nothing chosen: empty, or a placeholder beginning "...".
bool IsPlaceholder(const std::string& boxText);

// One line of a bill as the editor shows it: the commodity's description (or the placeholder),
// the number of pieces and the line's total weight in pounds.
struct BillLineEntry {
    std::string item;
    std::string quantity;
    std::string weight;
};

// A bill as the editor shows it. Parties and commodities are named by the texts their boxes
// show; the save turns them into identifiers.
struct BillEntry {
    std::string number;
    std::string date;
    std::string proNumber;
    std::string poNumber;
    std::string instructions;                         // the notes
    std::string shipper, consignee, billTo;           // the parties' names
    std::array<BillLineEntry, kBillLineCount> lines;  // the five lines, in window order
};

// A party as the address book shows it.
struct PartyEntry {
    std::string name;
    std::string address;
    std::string city;
    std::string zip;                                          // the ZIP or postal code as typed
    std::string state;                                        // as the code's lookup gave it
    bool shipper = false, consignee = false, billTo = false;  // the three role flags

    int roleMask() const;
};

// A commodity as the catalogue shows it.
struct CommodityEntry {
    std::string description;
    std::string weight;   // the weight of one piece
    std::string nmfc;     // the NMFC item number
    std::string cls;      // the freight class as typed or chosen
    bool hazmat = false;  // hazardous material
};

// Rows as stored.
struct StoredBillLine {
    CommodityId commodityId = 0;
    std::string quantity;  // the stored number as text ("" when the field is empty)
    std::string weight;
};
struct StoredBill {
    BillId id = 0;
    std::string number, date, proNumber, poNumber;
    PartyId shipperId = 0, consigneeId = 0;
    PartyId billToId = 0;               // 0: no bill-to party (also for an empty field)
    std::string instructions;           // "" when the bill has no note
    std::vector<StoredBillLine> lines;  // in the order they were saved, at most five
};
struct StoredParty {
    PartyId id = 0;
    std::string name, address, city, zip, state;
    std::int64_t role = 0;
};
struct StoredCommodity {
    CommodityId id = 0;
    std::string description, weight, nmfc, cls;
    bool hazmat = false;
};

// The text a usage list gives when no stored bill uses the row.
inline const std::string kNotUsed = "OK";

class BillStore {
  public:
    // Works on the open tariff database; the caller keeps it open while the store is used.
    explicit BillStore(Database& db);

    // --- Lookups (no writes) ---------------------------------------------------------------
    BillId FindBillId(const std::string& number);
    // Whether a bill other than `exceptId` has the trimmed number, letter case counting (the
    // duplicate test: a walk that stops at the first such bill, in no particular order).
    bool OtherBillHasNumber(const std::string& number, BillId exceptId);
    PartyId FindPartyId(const std::string& name);
    CommodityId FindCommodityId(const std::string& description);

    // The identifier a new row would get now (highest + 1, or 1). Raises DataError 6 (overflow)
    // when the highest identifier is already the largest 32-bit value.
    BillId NextBillId();
    PartyId NextPartyId();
    CommodityId NextCommodityId();

    // The stored row; false when no row has that identifier.
    bool LoadBill(BillId id, StoredBill& out);
    bool LoadParty(PartyId id, StoredParty& out);
    bool LoadCommodity(CommodityId id, StoredCommodity& out);

    // Every bill number, party and commodity, in identifier order (the lists of the windows;
    // they sort their own lists).
    std::vector<std::string> BillNumbers();
    std::vector<StoredParty> Parties();
    std::vector<std::string> PartyNames();
    // The names of the parties that may take a role (kRoleShipper, kRoleConsignee or
    // kRoleBillTo), in identifier order: the editor's three party lists. Any other role code
    // gives an empty list.
    std::vector<std::string> PartyNamesInRole(int role);
    std::vector<std::string> CommodityDescriptions();

    // Which bills name the party (as shipper, consignee or bill-to party; each bill once) or
    // carry the commodity (once per line), in bill-identifier order: kNotUsed ("OK") when none,
    // else a blank before each bill number, cut to its first 36 characters and "..." when
    // longer than 40.
    std::string BillsUsingParty(PartyId id);
    std::string BillsUsingCommodity(CommodityId id);

    // --- Writes: each one transaction --------------------------------------------------------
    // Saves the bill the editor shows. isEdit false: a new bill under NextBillId. isEdit true:
    // rewrites bill `id` (the one on display) so that it holds exactly what the entry shows:
    // its header, no note when the instructions are blank, bill-to 0 when the bill-to box shows
    // its placeholder, and the filled lines in window order (lines whose item box shows nothing
    // chosen are left out; the others keep their order). The entry passes the bill window's
    // record checks first (CheckBillEntry, with `id` as the edited bill), in the same
    // transaction as the write: a failure is kErrBillRefused with the check's text. A party or
    // commodity named by the entry that is not on file (deleted since the lists were filled)
    // fails the save with DataError 3021 rather than store identifier 0; a line's weight that
    // is not a plain number above 0 and below its limit fails it with kErrBillLineNumber,
    // naming the line and the field. Returns the bill's identifier.
    BillId SaveBill(bool isEdit, BillId id, const BillEntry& entry);
    // Removes the bill, its lines and its note; returns the deleted bill's number ("" when no
    // bill had that identifier, in which case nothing changes). The editor then fills its number
    // list afresh from BillNumbers and shows the first entry, so the number leaves the list with
    // the bill.
    std::string DeleteBill(BillId id);

    // Saves a party or commodity: new (isEdit false) under the next identifier, else rewrites
    // row `id`, the one on display (DataError 3021 when it is no longer on file). A name or
    // description holding a control character is refused with kErrBillRefused, as the windows'
    // checks refuse it. Returns its identifier.
    PartyId SaveParty(bool isEdit, PartyId id, const PartyEntry& entry);
    CommodityId SaveCommodity(bool isEdit, CommodityId id, const CommodityEntry& entry);

    // Deletes the party or commodity when no stored bill uses it, in one transaction with the
    // usage check. Returns kNotUsed when it was deleted, else the usage list (nothing deleted).
    std::string DeleteParty(PartyId id);
    std::string DeleteCommodity(CommodityId id);

    // Tests: called inside SaveBill's transaction after the bill row is written and before its
    // lines, so a test can stop a save half-way (a crash, a full disk).
    std::function<void(BillId)> afterBillRowHook;

    Database& database() { return db_; }

  private:
    std::int32_t firstIdWithText(const char* table, const char* idField, const char* textField,
                                 const std::string& text);
    std::int32_t nextId(const char* table, const char* idField);
    PartyId requireParty(const std::string& boxText, const char* role);

    Database& db_;
};

}  // namespace quotiva
