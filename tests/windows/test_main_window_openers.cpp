// The main window's links that open other parts of the program: each calls its own window while
// the point boxes' checks wait, the help links pass their commands, the Discounts link chooses by
// shipping locations, and the concealed gesture needs the right button with all three keys.
#include <QTimer>

#include <stdexcept>

#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

class MainWindowOpeners : public MainWindowTest {
protected:
    std::vector<std::string> opened;
};

TEST_F(MainWindowOpeners, EachLinkOpensItsWindowWhileThePointChecksWait) {
    RecordEveryLink(opened);
    Start();
    const std::string help = form->HelpFile();
    const struct {
        LinkLabel* link;
        std::string expected;
    } cases[] = {
        {form->lblBOL, "bill"},
        {form->lblRateSheets, "sheet"},
        {form->lblCdnEXC, "exchange"},
        {form->lblDiscounts, "default discounts"},
        {form->lblFSC, "fuel"},
        {form->lblShipLoc, "locations"},
        {form->lblQuickRef, "quickref"},
        {form->lblDetail, "rules"},
        {form->lblFindSC, "finder"},
        {form->lblAbout, "about"},
        {form->lblWebSite, "web 0"},
        {form->lblContents, "help " + help + " 3 0"},
        {form->lblIndex, "help " + help + " 1 30"},
        {form->lblSearch, "help " + help + " 261 0"},
        {form->lblUseHelp, "help " + help + " 4 0"},
    };
    for (const auto& c : cases) {
        opened.clear();
        ClickLink(c.link);
        EXPECT_EQ(opened, std::vector<std::string>{c.expected}) << c.link->objectName().toStdString();
        EXPECT_FALSE(ctx.modal->ChildWindowOpen()) << c.link->objectName().toStdString();
    }
    EXPECT_FALSE(help.empty());

    // With a shipping location stored, Discounts opens the windows by location.
    ctx.td.dbTariff->execute("INSERT INTO shipzips (zip) VALUES (?1)", {Value("300")});
    opened.clear();
    ClickLink(form->lblDiscounts);
    EXPECT_EQ(opened, std::vector<std::string>{"discounts by location"});
}

TEST_F(MainWindowOpeners, RateSheetsStopsTheMovingPictureFirst) {
    bool bubbleRan = true;
    ctx.windows.RateSheet = [&] { bubbleRan = form->timBubble->isActive(); };
    Start();
    ASSERT_TRUE(form->timBubble->isActive());
    ClickLink(form->lblRateSheets);
    EXPECT_FALSE(bubbleRan);
}

TEST_F(MainWindowOpeners, OnlyARightClickWithShiftCtrlAndAltOpensTheBatchWindow) {
    int opens = 0;
    // The batch window may be left in any way, the flag still set: the main window clears it.
    ctx.windows.Batch = [&] {
        EXPECT_TRUE(ctx.modal->ChildWindowOpen());
        ++opens;
    };
    Start();
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        int opens;
    } cases[] = {
        {Qt::RightButton, all, 1},
        {Qt::LeftButton, all, 0},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, 0},
        {Qt::RightButton, Qt::NoModifier, 0},
        {Qt::MiddleButton, all, 0},
    };
    for (const auto& c : cases) {
        opens = 0;
        // Pressed where the window shows the label, as a hand does.
        PointerClickAt(form.get(), MiddleInWindow(form->lblPony), c.button, c.keys);
        Settle();
        EXPECT_EQ(opens, c.opens) << int(c.button) << " " << int(c.keys);
        EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    }
}

// A child window that fails on its way out does not leave the point boxes' checks waiting for
// good.
TEST_F(MainWindowOpeners, AChildWindowThatFailsStillLetsThePointsVerify) {
    ctx.windows.Batch = [this] {
        EXPECT_TRUE(ctx.modal->ChildWindowOpen());
        throw std::runtime_error("the batch window failed");
    };
    Start();
    EXPECT_THROW(form->lblPony_MouseDown(Qt::RightButton, Qt::ShiftModifier |
                                                              Qt::ControlModifier | Qt::AltModifier),
                 std::runtime_error);
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    Points("48170", "60601");
    EXPECT_NE(ctx.q.Orig.Country, kCountryNotVerified);
    EXPECT_NE(ctx.q.Dest.Country, kCountryNotVerified);
}

}  // namespace
}  // namespace quotiva::testing
