#pragma once
// What the bill-editor tests and the address-book and catalogue tests share: the program's
// context on a private copy of the sample installation (the quote tests' fixture) with the
// scripted standard message box, the bill store beside it, a window of the editor family opened
// and active, and parties and commodities put straight into the store.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "billoflading/bill_store.h"
#include "platform/message_box.h"
#include "quote_fixture.h"
#include "support/run_events_until.h"
#include "windows/bill_window.h"

namespace quotiva::testing {

// Stores a bill numbered `prefix` + `n` from `orig` to `dest`: a shipper "From n" and a consignee
// "To n" of their own, and one commodity per line (weight, class) of its own. Returns its id.
BillId StoreSimpleBill(BillStore& store, const std::string& prefix, int n, const std::string& orig,
                       const std::string& dest,
                       const std::vector<std::pair<std::string, std::string>>& lines);

class BillStoreWindowTest : public QuoteContextTest {
protected:
    BillStoreWindowTest();

    // The window shown and active, as the user meets it.
    template <class W = frmBL>
    std::unique_ptr<W> open() {
        auto w = std::make_unique<W>(ctx);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    // A party at 1 Main St, Holtsville NY, in the roles of `role` (1 shipper, 2 consignee,
    // 4 bill-to).
    PartyId party(const std::string& name, int role, const std::string& zip = "00501");
    // A commodity with NMFC item 123, not hazardous.
    CommodityId commodity(const std::string& description, const std::string& weight = "10",
                          const std::string& cls = "100");
    // Clicks into the box and types `t` over its text (ClickAndTypeOver).
    static void type(QLineEdit* e, const QString& t);

    ScriptedMessageBox boxes;
    std::vector<SeenMessage> seen;
    std::unique_ptr<BillStore> store;
};

}  // namespace quotiva::testing
