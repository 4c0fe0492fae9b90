#include "bill_window_fixture.h"

#include "tariffdata/settings_store.h"

namespace quotiva::testing {

BillStoreWindowTest::BillStoreWindowTest() {
    ctx.modal = &runner;
    ctx.msgBox = &boxes;
    ctx.td.installDir = copy.dir();
    ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                   SettingsStore::CarrierFile(copy.dir()));
    LoadTariffData(ctx.td, *ctx.settings);
    store = std::make_unique<BillStore>(*ctx.td.dbTariff);
}

BillStoreWindowTest::~BillStoreWindowTest() {
    CloseTariffData(ctx.td);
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
