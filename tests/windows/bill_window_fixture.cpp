/*
 * Fills a BillStore directly with parties, commodities and bills, so that a window test starts
 * from known records. The fixture opens the store on the context's own tariff database and answers
 * message boxes from a script.
 */
#include "bill_window_fixture.h"

#include "box_typing.h"

namespace quotiva::testing {

BillId StoreSimpleBill(BillStore& store, const std::string& prefix, int n, const std::string& orig,
                       const std::string& dest,
                       const std::vector<std::pair<std::string, std::string>>& lines) {
    const std::string k = std::to_string(n);
    store.SaveParty(false, 0, {"From " + k, "1 A St", "Here", orig, "", true, false, false});
    store.SaveParty(false, 0, {"To " + k, "2 B St", "There", dest, "", false, true, false});
    BillEntry e;
    e.number = prefix + k;
    e.date = "12/17/2026";
    e.shipper = "From " + k;
    e.consignee = "To " + k;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string d = "Goods " + k + "." + std::to_string(i);
        store.SaveCommodity(false, 0, {d, "10", "1", lines[i].second, false});
        e.lines[i] = {d, "1", lines[i].first};
    }
    return store.SaveBill(false, 0, e);
}

BillStoreWindowTest::BillStoreWindowTest() {
    ctx.msgBox = &boxes;
    store = std::make_unique<BillStore>(*ctx.td.dbTariff);
}

PartyId BillStoreWindowTest::party(const std::string& name, int role, const std::string& zip) {
    // The role bits combine: 5 gives a shipper that is also bill-to but no consignee.
    return store->SaveParty(false, 0,
                            {name, "1 Main St", "Holtsville", zip, "NY", (role & 1) != 0,
                             (role & 2) != 0, (role & 4) != 0});
}

CommodityId BillStoreWindowTest::commodity(const std::string& description,
                                           const std::string& weight, const std::string& cls) {
    return store->SaveCommodity(false, 0, {description, weight, "123", cls, false});
}

void BillStoreWindowTest::type(QLineEdit* e, const QString& t) {
    ClickAndTypeOver(e, t);
}

}  // namespace quotiva::testing
