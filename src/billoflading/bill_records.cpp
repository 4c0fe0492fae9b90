/*
 * Connects the editing windows' record sources to the bill store and the entry checks. Checks and
 * saves pass straight through, while a delete turns the store's answer into what the user is told.
 */
#include "billoflading/bill_records.h"

namespace quotiva {

CheckResult<BillField> BillRecords::Check(const BillEntry& e, Id editedId) {
    return ValidateBill(store_, e, editedId, classes_);
}

BillId BillRecords::Save(bool isEdit, Id id, const BillEntry& e) {
    return store_.SaveBill(isEdit, id, e);
}

// The number the store hands back is dropped; the answer is empty even when no such bill was on
// file.
std::string BillRecords::Delete(Id id) {
    store_.DeleteBill(id);
    return {};
}

CheckResult<PartyField> PartyRecords::Check(const PartyEntry& e, Id editedId) {
    return ValidateParty(store_, e, editedId);
}

PartyId PartyRecords::Save(bool isEdit, Id id, const PartyEntry& e) {
    return store_.SaveParty(isEdit, id, e);
}

std::string PartyRecords::Delete(Id id) {
    StoredParty p;
    // Loaded before the delete, since the refusal below needs the name. The result is ignored: for
    // a party not on file the name just stays empty.
    store_.LoadParty(id, p);
    const std::string used = store_.DeleteParty(id);
    if (used == kNotUsed) return {};
    return p.name + "\ris listed as a party to one or\rmore B/Ls that are still on file.\r\r" +
           used + "\r\rCan not delete this party.";
}

CheckResult<CommodityField> CommodityRecords::Check(const CommodityEntry& e, Id editedId) {
    return ValidateCommodity(store_, e, editedId, classes_);
}

CommodityId CommodityRecords::Save(bool isEdit, Id id, const CommodityEntry& e) {
    return store_.SaveCommodity(isEdit, id, e);
}

std::string CommodityRecords::Delete(Id id) {
    StoredCommodity c;
    store_.LoadCommodity(id, c);
    const std::string used = store_.DeleteCommodity(id);
    // The store's mark for an unused commodity means the row was deleted, which callers expect as
    // an empty text.
    if (used == kNotUsed) return {};
    return c.description + "\ris included on one or more\rB/Ls that are still on file.\r\r" + used +
           "\r\rCan not delete this commodity.";
}

}  // namespace quotiva
