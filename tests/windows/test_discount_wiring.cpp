// The discount programs of the shipping locations as the program puts them together: opened by the
// main window's Customize, Discounts/F.A.K.s... link, with the entry formats, the weight-break
// editor, the FAK editor and the default program window it is given.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/linked_windows.h"
#include "box_typing.h"
#include "main_window_fixture.h"
#include "pricing/ship_locations.h"
#include "windows/link_label.h"
#include "windows/twips.h"
#include "windows/weight_break_window.h"

namespace quotiva::testing {
namespace {

class DiscountWiring : public MainWindowTest {
  protected:
    void SetUp() override {
        Start();
        for (const char* c : {"432", "100"}) {
            std::string code;
            ASSERT_EQ(AddShipLocation(ctx.td, c, code), AddShipLocResult::Added);
        }
        WireLinkedWindows(ctx, form.get());
    }
    // Floor and the eleven break discounts of a row, joined by blanks.
    std::string row(const char* zone, int region, int ibob) {
        QueryRecordset r = ctx.td.dbTariff->query(
            "SELECT Floor, dmc, dL5C, d5c, d1m, d2m, d5m, d10m, d15m, d20m, d25m, d30m FROM "
            "discounts WHERE zip = ?1 AND region = ?2 AND IBOB = ?3",
            {Value(zone), Value(region), Value(ibob)});
        std::string s;
        for (int i = 0; i < 12; ++i) s += (i ? " " : "") + r.field(i).text();
        return s;
    }
    static std::string Flat(const std::string& floor, const std::string& pct) {
        std::string s = floor;
        for (int i = 0; i < 11; ++i) s += " " + pct;
        return s;
    }
    // Whether a window opened from `owner` stands `left` and `top` twips from the owner's corner.
    static bool PlacedAt(const QWidget& window, const QWidget& owner, int left, int top) {
        return window.pos() - owner.frameGeometry().topLeft() ==
               QPoint(TwipsToPx(left), TwipsToPx(top));
    }
};

// A discount and a floor typed and left are stored in their own forms (07.0, 45.00); a double
// click opens the weight-break editor on the outbound row, below the window; "FAKs for this
// region" opens the FAK editor of the location and region; "ALL" opens the default program.
TEST_F(DiscountWiring, TheDiscountsLinkOpensTheProgramsOfTheLocationsWithTheirEditors) {
    const std::string outbound = row("100", 1, 0);
    QWidget* discounts = nullptr;
    runner.Add([&](QDialog& d) {
        discounts = &d;
        auto box = [&d](const char* name) { return d.findChild<QLineEdit*>(name); };
        ASSERT_EQ(d.findChild<QComboBox*>("cboShipLoc")->currentText().toStdString(), "100");
        ClickAndType(box("txtIBDisc"), "7");
        ClickAndType(box("txtIBFloor"), "45");
        ClickIntoText(box("txtOBFloor"));
        EXPECT_EQ(box("txtIBDisc")->text().toStdString(), "07.0");
        EXPECT_EQ(box("txtIBFloor")->text().toStdString(), "45.00");

        // The weight-break editor, on the outbound row.
        runner.Add([&](QDialog& e) {
            ASSERT_EQ(e.objectName(), "frmDiscWtBrks");
            EXPECT_TRUE(PlacedAt(e, d, 1435, 5665));
            auto& editor = static_cast<frmDiscWtBrks&>(e);
            EXPECT_EQ(outbound.substr(6, 4), editor.mskWtBrks(0)->text().toStdString());
            ClickAndType(editor.mskWtBrks(1), "35");
            QTest::mouseClick(e.findChild<LinkLabel*>("lblDone"), Qt::LeftButton);
        });
        const QPoint onOutbound = InsideText(box("txtOBDisc"));
        QTest::mouseClick(box("txtOBDisc"), Qt::LeftButton, {}, onOutbound);
        QTest::mouseDClick(box("txtOBDisc"), Qt::LeftButton, {}, onOutbound);
        EXPECT_EQ(box("txtOBDisc")->text().toStdString(), "tier");

        // The FAK editor of the location and its region 1.
        runner.Add([&](QDialog& f) {
            ASSERT_EQ(f.objectName(), "frmFAK");
            EXPECT_TRUE(PlacedAt(f, d, 4700, 60));
            bool titled = false;
            for (const QLabel* l : f.findChildren<QLabel*>())
                titled =
                    titled || l->text() == "FAK Profile for shipments between 100 and Region 1";
            EXPECT_TRUE(titled);
            f.reject();
        });
        QTest::mouseClick(d.findChild<LinkLabel*>("lblFAKs"), Qt::LeftButton);

        // "ALL", the last entry of the location list: the default program, left by Back.
        runner.Add([&](QDialog& s) {
            ASSERT_EQ(s.objectName(), "frmSimpleDiscount");
            QTest::mouseClick(s.findChild<LinkLabel*>("lblBack"), Qt::LeftButton);
        });
        auto* locations = d.findChild<QComboBox*>("cboShipLoc");
        QTest::mouseClick(locations, Qt::LeftButton);
        PressKey(Qt::Key_End);
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(locations->currentText().toStdString(), "100");
    });
    QTest::mouseClick(form->lblCustomize, Qt::LeftButton);
    QTest::mouseClick(form->lblDiscounts, Qt::LeftButton);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmDiscounts", "frmDiscWtBrks", "frmFAK",
                                                      "frmSimpleDiscount"}));
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_NE(discounts, nullptr);
    EXPECT_EQ(row("100", 1, 1), Flat("45.00", "07.0"));
    std::string tiered = outbound;
    tiered.replace(11, 4, "35.0");
    EXPECT_EQ(row("100", 1, 0), tiered);
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
}

}  // namespace
}  // namespace quotiva::testing
