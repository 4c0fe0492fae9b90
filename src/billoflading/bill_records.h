#pragma once
// The records the bill of lading windows edit (bills, parties, commodities), each behind the same
// small source: the keys the window's list shows, the record a key names, the record itself, the
// checks an entry passes, its save and its delete. A source asks the store afresh every time and
// holds no row; the editor keeps the identifier of the record on display and hands it back.
// Every call may raise DataError (bill_store.h), a save or a delete after its rollback.

#include <string>
#include <vector>

#include "billoflading/bill_checks.h"
#include "billoflading/bill_store.h"

namespace quotiva {

template <class EntryT, class StoredT, class FieldT>
class RecordSource {
  public:
    using Entry = EntryT;
    using Stored = StoredT;
    using Field = FieldT;
    using Id = std::int32_t;

    virtual ~RecordSource() = default;

    // The key of every record, in identifier order (the window sorts its list).
    virtual std::vector<std::string> Keys() = 0;
    // The record a key names (the store's rule: blanks trimmed, letter case counting); 0: none.
    virtual Id Find(const std::string& key) = 0;
    // The stored record; false when no record has that identifier.
    virtual bool Load(Id id, Stored& out) = 0;
    // The key of a stored record and of an entry.
    virtual std::string KeyOf(const Stored& record) const = 0;
    virtual std::string KeyOf(const Entry& entry) const = 0;
    // The checks an entry passes before it is saved; `editedId` is the record being edited (0
    // for a new one).
    virtual CheckResult<Field> Check(const Entry& entry, Id editedId) = 0;
    // Stores the entry in one transaction: a new record (isEdit false) or over record `id`.
    // Returns the record's identifier.
    virtual Id Save(bool isEdit, Id id, const Entry& entry) = 0;
    // Deletes record `id` in one transaction: "" when it is deleted, else why it may not be, as
    // the user is told (nothing deleted).
    virtual std::string Delete(Id id) = 0;
};

// The bills, keyed by their numbers.
class BillRecords final : public RecordSource<BillEntry, StoredBill, BillField> {
  public:
    BillRecords(Database& db, const ClassNames& classes) : store_(db), classes_(classes) {}
    std::vector<std::string> Keys() override { return store_.BillNumbers(); }
    Id Find(const std::string& key) override { return store_.FindBillId(key); }
    bool Load(Id id, StoredBill& out) override { return store_.LoadBill(id, out); }
    std::string KeyOf(const StoredBill& r) const override { return r.number; }
    std::string KeyOf(const BillEntry& e) const override { return e.number; }
    CheckResult<BillField> Check(const BillEntry& e, Id editedId) override;
    Id Save(bool isEdit, Id id, const BillEntry& e) override;
    std::string Delete(Id id) override;

  private:
    BillStore store_;
    ClassNames classes_;
};

// The party address book, keyed by the parties' names.
class PartyRecords final : public RecordSource<PartyEntry, StoredParty, PartyField> {
  public:
    explicit PartyRecords(Database& db) : store_(db) {}
    std::vector<std::string> Keys() override { return store_.PartyNames(); }
    Id Find(const std::string& key) override { return store_.FindPartyId(key); }
    bool Load(Id id, StoredParty& out) override { return store_.LoadParty(id, out); }
    std::string KeyOf(const StoredParty& r) const override { return r.name; }
    std::string KeyOf(const PartyEntry& e) const override { return e.name; }
    CheckResult<PartyField> Check(const PartyEntry& e, Id editedId) override;
    Id Save(bool isEdit, Id id, const PartyEntry& e) override;
    // Refused while a stored bill names the party.
    std::string Delete(Id id) override;

  private:
    BillStore store_;
};

// The commodity catalogue, keyed by the commodities' descriptions.
class CommodityRecords final
    : public RecordSource<CommodityEntry, StoredCommodity, CommodityField> {
  public:
    CommodityRecords(Database& db, const ClassNames& classes) : store_(db), classes_(classes) {}
    std::vector<std::string> Keys() override { return store_.CommodityDescriptions(); }
    Id Find(const std::string& key) override { return store_.FindCommodityId(key); }
    bool Load(Id id, StoredCommodity& out) override { return store_.LoadCommodity(id, out); }
    std::string KeyOf(const StoredCommodity& r) const override { return r.description; }
    std::string KeyOf(const CommodityEntry& e) const override { return e.description; }
    CheckResult<CommodityField> Check(const CommodityEntry& e, Id editedId) override;
    Id Save(bool isEdit, Id id, const CommodityEntry& e) override;
    // Refused while a stored bill carries the commodity.
    std::string Delete(Id id) override;

  private:
    BillStore store_;
    ClassNames classes_;
};

}  // namespace quotiva
