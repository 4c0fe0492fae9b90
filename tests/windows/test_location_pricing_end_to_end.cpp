// From the windows to the quote: a location added in the shipping-location window, a state painted
// into a new region on the map with its own outbound discount, and a lane from the location to that
// state rated with it.
#include <QComboBox>
#include <QLineEdit>

#include "box_typing.h"
#include "platform/region_map_view.h"
#include "pointer_clicks.h"
#include "pricing_window_fixture.h"
#include "rating/discount_levels.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "windows/discounts_window.h"
#include "windows/link_label.h"
#include "windows/ship_loc_window.h"

namespace quotiva {
namespace {

class PricingEndToEnd : public testing::PricingWindowTest {
protected:
    // The discount levels and floor a quote from orig to dest loads.
    std::pair<std::array<std::string, 11>, std::string> levels(const char* orig, const char* dest) {
        NoPointWindow window;
        QuoteState& q = ctx.q;
        q = QuoteState();
        q.Orig.Zip = orig;
        q.Dest.Zip = dest;
        EXPECT_TRUE(LookupPoint(ctx.td, q, window, orig, false));
        EXPECT_TRUE(LookupPoint(ctx.td, q, window, dest, true));
        q.Orig.IsShipLoc = IsShipLocZip(ctx.td, q, q.Orig.Zip3, false);
        q.Dest.IsShipLoc = IsShipLocZip(ctx.td, q, q.Dest.Zip3, true);
        SetLaneFlags(ctx.td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        LoadDiscountLevels(ctx.td, q, q.Orig.Zip3, q.Dest.Zip3, q.Orig.State, q.Dest.State);
        std::array<std::string, 11> pct;
        for (int i = 0; i < 11; ++i) pct[static_cast<std::size_t>(i)] = q.DiscountPct[static_cast<std::size_t>(i)];
        return {pct, q.LaneFloor};
    }
};

TEST_F(PricingEndToEnd, APaintedRegionsDiscountPricesTheLane) {
    {
        frmShipLoc loc(ctx);
        testing::ShowActive(loc);
        testing::PointerClick(loc.findChild<LinkLabel*>("lblAdd"));
        loc.findChild<QLineEdit*>("txtShiploc")->setText("432");
        testing::PointerClick(loc.findChild<LinkLabel*>("lblOK"));
        ASSERT_FALSE(loc.InAddMode());
    }
    DiscountWindowLinks links;
    links.FormatPct1 = [](const std::string& t) { return testing::FakeFormat({{"33", "33.0"}}, "XX.X", t); };
    links.FormatPct2 = [](const std::string& t) { return testing::FakeFormat({}, "XX.XX", t); };
    frmDiscounts w(ctx, links);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Form_Activate();
    ASSERT_EQ(ctx.pricing.CurShipLoc, "432");
    const auto before = levels("43215", "75201");

    testing::PointerClick(w.findChild<LinkLabel*>("lblCreateNewRegion"));
    auto* regions = w.findChild<QComboBox*>("imgcboRegions");
    ASSERT_EQ(regions->count(), 5);
    testing::PickFromList(regions, "Region5");
    ASSERT_EQ(ctx.pricing.CurRegion, 5);
    // Texas into region 5.
    const auto rings = w.map()->shapePath("Texas").toSubpathPolygons();
    ASSERT_FALSE(rings.isEmpty());
    const QPoint p = w.map()->mapFromScene(rings[0].boundingRect().center());
    ASSERT_EQ(w.map()->keyAt(w.map()->mapToScene(p)), "Texas");
    QTest::mouseClick(w.map()->viewport(), Qt::LeftButton, {}, p);
    auto* ob = w.findChild<QLineEdit*>("txtOBDisc");
    testing::ClickToTypeInto(ob);  // the click selects the box's text: the keys replace it
    testing::TypeKeys("33");
    testing::PointerClick(w.findChild<LinkLabel*>("lblExit"));
    ASSERT_FALSE(w.isVisible());

    const auto after = levels("43215", "75201");
    for (const auto& pct : after.first) EXPECT_EQ(pct, "33.0");
    EXPECT_NE(before.first[2], "33.0");
    // Region 5 of an HGL location outside its own state keeps the company's floor.
    EXPECT_EQ(after.second, ctx.td.settings.HglInterFloor);
    // A lane to a state still in its company region is priced as before.
    const auto elsewhere = levels("43215", "30301");
    EXPECT_NE(elsewhere.first[2], "33.0");
}

}  // namespace
}  // namespace quotiva
