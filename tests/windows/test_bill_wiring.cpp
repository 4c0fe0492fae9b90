// The main window's "Bill of Lading System" link opens the bill editor as the program wires it,
// with the main window's focus checks held while the editor is open.
#include <gtest/gtest.h>

#include "app/linked_windows.h"
#include "billoflading/bill_store.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "windows/bill_window.h"
#include "windows/link_label.h"
#include "windows/quote_window.h"

namespace quotiva::testing {
namespace {

// Opens the bill editor from the main window's link and checks what the two windows do to each
// other. Start() has to run before WireLinkedWindows(), which is given the form. The runner's
// steps then act inside the windows that the click opens, and the checks after the click see the
// state left behind.
class BillWiring : public MainWindowTest {};

TEST_F(BillWiring, BillLinkOpensTheEditorWithTheMainWindowWaiting) {
    Start();
    WireLinkedWindows(ctx, form.get());
    bool modalOpen = false;
    std::string title;
    runner.Add([&](QDialog& d) {
        // This is read inside the step because the state holds just while the editor is open;
        // after the click it has to be false again.
        modalOpen = ctx.modal->ChildWindowOpen();
        title = d.windowTitle().toStdString();
        PointerClick(static_cast<frmBL&>(d).mlblDone);
    });
    QTest::mouseClick(form->lblBOL, Qt::LeftButton);
    ASSERT_EQ(runner.shown, std::vector<std::string>{"frmBL"});
    EXPECT_TRUE(modalOpen);
    EXPECT_EQ(title, "Halvard Freight Services Bill of Lading Management utility ");
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
}

TEST_F(BillWiring, MainWindowsNextRateRatesItsOwnShipmentAfterABillsQuote) {
    Start();
    WireLinkedWindows(ctx, form.get());
    BillStore store(*ctx.td.dbTariff);
    store.SaveParty(false, 0, {"From", "1 A St", "Romulus", "48170", "MI", true, false, false});
    store.SaveParty(false, 0, {"To", "2 B St", "Chicago", "60601", "IL", false, true, false});
    store.SaveCommodity(false, 0, {"Crates", "10", "1", "85", false});
    BillEntry e;
    e.number = "W-1";
    e.date = "12/17/2026";
    e.shipper = "From";
    e.consignee = "To";
    e.lines[0] = {"Crates", "1", "1200"};
    store.SaveBill(false, 0, e);

    // The main window's points and weight differ from the bill's 48170, 60601 and 1200, so a
    // mix-up of the two shipments would show in the values.
    Points("48201", "90210");
    TypeAndLeave(form->txtWeight[0], "500");
    const QuoteState before = ctx.q;
    std::string billDest;
    runner.Add([&](QDialog& d) { PointerClick(static_cast<frmBL&>(d).mlblRate); });
    runner.Add([&](QDialog& d) {
        if (auto* qpo = qobject_cast<frmQPO*>(&d)) billDest = qpo->quote().Dest.Zip;
        d.reject();
    });
    QTest::mouseClick(form->lblBOL, Qt::LeftButton);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmBL", "frmQPO"}));
    EXPECT_EQ(billDest, "60601");

    std::string ratedOrig, ratedDest, ratedWeight;
    // The runner given here records the shared quote state at the moment of rating, when the main
    // window must have its own shipment back in place.
    form->setQuoteRunner([&] {
        ratedDest = ctx.q.Dest.Zip;
        ratedOrig = ctx.q.Orig.Zip;
        ratedWeight = ctx.q.Lines[0].Weight;
    });
    PointerClick(form->lblrate);
    EXPECT_EQ(ratedOrig, "48201");
    EXPECT_EQ(ratedDest, "90210");
    EXPECT_EQ(ctx.q.Dest.Zip, before.Dest.Zip);
    EXPECT_EQ(ratedWeight, "500");
}

}  // namespace
}  // namespace quotiva::testing
