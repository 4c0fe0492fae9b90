// The default program changed through its windows from the main window's Discounts link, then a
// domestic lane rated from the main window: the quote shows the new percentage and the class the
// new FAK mapping rates the line as.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "box_typing.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "windows/fak_windows.h"
#include "windows/form3.h"
#include "windows/link_label.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"
#include "windows/simple_discount_window.h"

namespace quotiva {
namespace {

class PricingEndToEnd : public testing::MainProgramTest {
protected:
    PricingEndToEnd() {
        // As the program is put together (src/app): no shipping location opens the default
        // program window.
        ctx.ShowDiscountWindows = [this](bool byShipLocation) {
            if (!byShipLocation) RunSimpleDiscountWindow(ctx, main.get());
        };
    }
    // One line of 1,200 lb class 100 from Michigan to Illinois, rated; returns what the quote
    // window showed: the discount box, and the class and weight of the line's row.
    struct Shown {
        std::string discount, cls, weight;
    };
    Shown Rate() {
        TypePoints("48170", "60601");
        TypeLines({{"1200", "100"}});
        Shown s;
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            s.discount = w.txtChgDisc()->text().toStdString();
            s.cls = w.gridLabel(0, QuoteColumn::Class)->text().toStdString();
            s.weight = w.gridLabel(0, QuoteColumn::Weight)->text().toStdString();
            testing::PointerClick(w.link("mlblDone"));
        });
        testing::PointerClick(Find<QLabel>("lblrate"));
        return s;
    }
};

TEST_F(PricingEndToEnd, TheQuoteRatesWithTheStoredDiscountAndFakMapping) {
    Open();
    const Shown before = Rate();
    EXPECT_NE(before.discount, "33.5");
    EXPECT_EQ(ctx.q.Lines[0].Class, "100");

    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmSimpleDiscount");
        EXPECT_TRUE(ctx.modal->ChildWindowOpen());
        // Class 100 (row 8) rated as 70 (row 4) in the domestic U.S.A. profile.
        runner.steps.push_front([](QDialog& f) {
            auto& w = static_cast<frmSimpleFAK&>(f);
            QListWidget* actual = w.lstActualClass(0);
            QTest::mouseClick(actual->viewport(), Qt::LeftButton, {},
                              actual->visualItemRect(actual->item(8)).center());
            w.lstFAKClass(0)->setCurrentRow(4);
            QTest::mouseClick(w.cmdApply(), Qt::LeftButton);
            QTest::mouseClick(w.cmdDone(), Qt::LeftButton);
        });
        testing::PointerClick(d.findChild<LinkLabel*>("lblUSAFAK"));
        auto* usa = d.findChild<QLineEdit*>("txtUSA");
        testing::ClickToTypeInto(usa);  // the click selects the box's text: the keys replace it
        testing::TypeKeys("33.5");
        testing::PointerClick(d.findChild<LinkLabel*>("lblDone"));
    });
    testing::PointerClick(Find<QLabel>("lblCustomize"));  // Discounts is in the Customize group
    testing::PointerClick(Find<QLabel>("lblDiscounts"));
    ASSERT_EQ(runner.shown.size(), 3u);
    EXPECT_EQ(runner.shown[1], "frmSimpleDiscount");
    EXPECT_EQ(runner.shown[2], "frmSimpleFAK");

    const Shown after = Rate();
    EXPECT_EQ(after.discount, "33.5");
    EXPECT_EQ(ctx.q.Lines[0].Class, "70");
    EXPECT_EQ(ctx.q.Lines[0].ActualClass, "100");
    for (int c = 0; c < 11; ++c) EXPECT_EQ(ctx.q.SavedDiscountPct[static_cast<std::size_t>(c)], "33.5");
    EXPECT_TRUE(ctx.q.FakApplies);
    EXPECT_EQ(after.weight, before.weight);
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_TRUE(box.calls.empty());
}

}  // namespace
}  // namespace quotiva
