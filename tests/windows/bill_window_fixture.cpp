#include "bill_window_fixture.h"

namespace quotiva::testing {

BillStoreWindowTest::BillStoreWindowTest() {
    ctx.msgBox = &boxes;
    store = std::make_unique<BillStore>(*ctx.td.dbTariff);
}

PartyId BillStoreWindowTest::party(const std::string& name, int role, const std::string& zip) {
    return store->SaveParty(false, 0,
                            {name, "1 Main St", "Holtsville", zip, "NY", (role & 1) != 0,
                             (role & 2) != 0, (role & 4) != 0});
}

CommodityId BillStoreWindowTest::commodity(const std::string& description,
                                           const std::string& weight, const std::string& cls) {
    return store->SaveCommodity(false, 0, {description, weight, "123", cls, false});
}

void BillStoreWindowTest::type(QLineEdit* e, const QString& t) {
    e->clear();
    e->insert(t);
}

}  // namespace quotiva::testing
