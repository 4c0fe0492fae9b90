#pragma once
// A small bill store for the tests: an empty tariff database in a temporary folder, with
// helpers that add parties, commodities and bills through the store itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "billoflading/bill_store.h"
#include "fixture.h"

namespace quotiva::testing {

class StoreTest : public ::testing::Test {
  protected:
    StoreTest() : db(install.openDb()), store(*db) {}

    PartyId party(const std::string& name, int role) {
        PartyEntry e;
        e.name = name;
        e.address = "1 Main St";
        e.city = "Springfield";
        e.zip = "10001";
        e.state = "NY";
        e.shipper = role & kRoleShipper;
        e.consignee = role & kRoleConsignee;
        e.billTo = role & kRoleBillTo;
        return store.SaveParty(false, 0, e);
    }
    CommodityId commodity(const std::string& description, const std::string& cls = "100") {
        CommodityEntry e;
        e.description = description;
        e.weight = "50";
        e.nmfc = "12345";
        e.cls = cls;
        return store.SaveCommodity(false, 0, e);
    }
    // A bill between "Shipper Co" and "Consignee Co" (added on first use) with the given items
    // on its first lines, each 2 pieces of 100 lb times its position.
    BillEntry bill(const std::string& number, const std::vector<std::string>& items) {
        if (store.FindPartyId("Shipper Co") == 0) party("Shipper Co", kRoleShipper);
        if (store.FindPartyId("Consignee Co") == 0) party("Consignee Co", kRoleConsignee);
        BillEntry e;
        e.number = number;
        e.date = "12/17/2026";
        e.shipper = "Shipper Co";
        e.consignee = "Consignee Co";
        e.billTo = "...choose a bill-to party";
        for (auto& l : e.lines) l.item = "...add a commodity";
        for (std::size_t i = 0; i < items.size(); ++i) {
            e.lines[i].item = items[i];
            e.lines[i].quantity = "2";
            e.lines[i].weight = std::to_string(100 * (i + 1));
        }
        return e;
    }
    BillId saveNew(const BillEntry& e) { return store.SaveBill(false, 0, e); }

    long count(const std::string& sql) {
        return static_cast<long>(db->query(sql).field(0).integer());
    }

    FixtureInstall install;
    std::unique_ptr<Database> db;
    BillStore store;
};

}  // namespace quotiva::testing
