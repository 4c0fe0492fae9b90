// Links of the main window: hover colours and groups, the pick-list guard, the help desk, the
// transit-days picture and its call label, the decoration's timers, the ocean dimensions window.
#include <QCheckBox>
#include <QImage>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "app/linked_windows.h"
#include "box_typing.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "platform_core/web_page_opener.h"
#include "pricing/ship_locations.h"
#include "support/run_events_until.h"
#include "tariffdata/offshore.h"
#include "windows/discounts_window.h"
#include "windows/form3_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/ocean_dims_window.h"
#include "windows/quote_session.h"
#include "windows/reference_windows.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva::testing {
namespace {

// How long a hand stops on its way in these tests: well past the half second a user reads as a
// pause.
constexpr int kHandPauseMs = 600;

class MainWindowLinks : public MainWindowTest {
protected:
    // The hand stops where it is; the window runs meanwhile.
    static void HandPause() { QTest::qWait(kHandPauseMs); }
    void Hover(QWidget* w) { MoveMouseOver(w); }
    void HoverBackground() { MoveMouseOver(form.get(), QPoint(form->width() - 4, form->height() - 4)); }
};

TEST_F(MainWindowLinks, HoverOpensGroupsHighlightsAndTheBackgroundResets) {
    Start();
    struct Case {
        LinkLabel* link;
        std::vector<LinkLabel*> shown;
        std::vector<LinkLabel*> hidden;
    };
    const std::vector<Case> cases = {
        {form->lblCustomize, {form->lblApplyAccessorials, form->lblFSC, form->lblShipLoc},
         {form->lblDetail, form->lblAbout}},
        {form->lblRulesTariff, {form->lblQuickRef, form->lblDetail}, {form->lblFSC, form->lblAbout}},
        {form->lblHelp, {form->lblContents, form->lblContactHLV, form->lblAbout},
         {form->lblFSC, form->lblDetail}},
    };
    for (const auto& c : cases) {
        Hover(c.link);
        EXPECT_EQ(ForeColor(c.link), kOrange) << c.link->objectName().toStdString();
        for (auto* l : c.shown) EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
        for (auto* l : c.hidden) EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    }
    // From "Customize" straight onto one of its items: the group stays, the item is highlighted.
    Hover(form->lblCustomize);
    Hover(form->lblFSC);
    EXPECT_TRUE(form->lblFSC->isVisible());
    EXPECT_EQ(ForeColor(form->lblFSC), kOrange);
    EXPECT_EQ(ForeColor(form->lblCustomize), kWhite);
    EXPECT_EQ(form->LastLabel(), "lblFSC");
    // The background closes every group and turns every label white.
    HoverBackground();
    EXPECT_FALSE(form->lblFSC->isVisible());
    EXPECT_FALSE(form->lblApplyAccessorials->isVisible());
    for (QLabel* l : form->findChildren<QLabel*>())
        EXPECT_EQ(ForeColor(l), kWhite) << l->objectName().toStdString();
    EXPECT_EQ(form->LastLabel(), "");
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    // The Rate link stores its own spelling.
    Hover(form->lblrate);
    EXPECT_EQ(form->LastLabel(), "lblRate");
    EXPECT_EQ(ForeColor(form->lblrate), kOrange);
    // The pointer is the installation's drawn hand, pointing with its fingertip.
    EXPECT_EQ(form->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(form->cursor().hotSpot(), QPoint(11, 1));
    EXPECT_EQ(form->cursor().pixmap().size(), QSize(32, 32));
}

// A hand moves from a group's link onto its items and down them in small steps, crossing the
// background between the link and the items and the pixel between two items: the group stays
// open all the way there and back, each item under the pointer is highlighted, and the group
// closes once the pointer leaves its link, its items and the space between them.
TEST_F(MainWindowLinks, AGroupStaysOpenAlongAHandsPathAndClosesOutsideIt) {
    Start();
    struct Group {
        LinkLabel* link;
        std::vector<LinkLabel*> items;
    };
    const std::vector<Group> groups = {
        {form->lblCustomize,
         {form->lblApplyAccessorials, form->lblCdnEXC, form->lblDiscounts, form->lblFSC,
          form->lblShipLoc}},
        {form->lblRulesTariff, {form->lblQuickRef, form->lblDetail}},
        {form->lblHelp,
         {form->lblContents, form->lblIndex, form->lblSearch, form->lblUseHelp,
          form->lblContactHLV, form->lblFindSC, form->lblAbout}},
    };
    for (int step : {1, 2, 5, 15}) {
        for (const Group& g : groups) {
            const std::string name = g.link->objectName().toStdString() + " step " +
                                     std::to_string(step);
            HoverBackground();
            const QPoint start = g.link->geometry().center();
            // The items' column, left of the rule: the x of the middle of the first item's caption.
            const int column = g.items.front()->x() + 40;
            const QPoint firstItem(column, start.y());
            const QPoint lastItem(column, g.items.back()->geometry().center().y());
            int overBackground = 0;
            const auto stillOpen = [&](QPoint at) {
                QWidget* under = form->childAt(at);
                if (!qobject_cast<LinkLabel*>(under)) ++overBackground;
                for (LinkLabel* item : g.items)
                    ASSERT_TRUE(item->isVisible()) << name << " at " << at.x() << "," << at.y();
                for (LinkLabel* item : g.items) {
                    if (under == item) {
                        EXPECT_EQ(ForeColor(item), kOrange)
                            << name << " " << item->objectName().toStdString();
                    }
                }
            };
            PointerPath(start - QPoint(20, 0), start, step);
            PointerPath(start, firstItem, step, stillOpen);
            PointerPath(firstItem, lastItem, step, stillOpen);
            PointerPath(lastItem, firstItem, step, stillOpen);
            PointerPath(firstItem, start, step, stillOpen);
            EXPECT_EQ(ForeColor(g.link), kOrange) << name;
            if (step == 1) {
                EXPECT_GT(overBackground, 0) << name << ": the path crossed no gap";
            }
            // Out of the group's area: down from the last item into the empty space below it.
            PointerPath(start, firstItem, step);
            PointerPath(firstItem, lastItem, step);
            PointerPath(lastItem, lastItem + QPoint(0, 40), step);
            for (LinkLabel* item : g.items)
                EXPECT_FALSE(item->isVisible()) << name << " " << item->objectName().toStdString();
            EXPECT_EQ(ForeColor(g.items.back()), kWhite) << name;
            EXPECT_EQ(form->LastLabel(), "") << name;
        }
    }
    // Right of the items, past the rule, closes the group too.
    const QPoint fsc = form->lblFSC->geometry().center();
    PointerPath(form->lblCustomize->geometry().center(), QPoint(fsc.x(), form->lblCustomize->y() + 5), 3);
    PointerPath(QPoint(fsc.x(), form->lblCustomize->y() + 5), fsc, 3);
    ASSERT_TRUE(form->lblFSC->isVisible());
    EXPECT_EQ(ForeColor(form->lblFSC), kOrange);
    PointerPath(fsc, QPoint(form->Line2->x() + 30, fsc.y()), 3);
    EXPECT_FALSE(form->lblFSC->isVisible());
    // Below the link, on the way to the next top-level link, is outside the group.
    PointerPath(form->lblCustomize->geometry().center(), form->lblCustomize->geometry().center() +
                                                       QPoint(0, form->lblCustomize->height()), 1);
    EXPECT_FALSE(form->lblApplyAccessorials->isVisible());
}

// A hand moves from a group's link straight and slantwise down to one of its items, not right and
// then down: on its way it crosses the background and the next top-level links. While it heads
// for the items the group stays open and nothing it crosses takes over; the item it ends on is
// highlighted. Paths of several slopes: from the link's left end, middle and right end to the
// item's near end, a little in and its middle, one and three pixels a step.
TEST_F(MainWindowLinks, AGroupStaysOpenAlongAHandsDiagonalPathToAnItem) {
    Start();
    struct Target {
        LinkLabel* link;
        LinkLabel* item;
        bool crossesALink;  // some of its paths cross another top-level link
    };
    const std::vector<std::vector<LinkLabel*>> groups = {
        {form->lblApplyAccessorials, form->lblCdnEXC, form->lblDiscounts, form->lblFSC,
         form->lblShipLoc},
        {form->lblQuickRef, form->lblDetail},
        {form->lblContents, form->lblIndex, form->lblSearch, form->lblUseHelp,
         form->lblContactHLV, form->lblFindSC, form->lblAbout}};
    const std::vector<std::pair<Target, int>> targets = {
        {{form->lblCustomize, form->lblDiscounts, true}, 0},
        {{form->lblCustomize, form->lblFSC, true}, 0},
        {{form->lblCustomize, form->lblShipLoc, true}, 0},
        {{form->lblRulesTariff, form->lblDetail, true}, 1},
        {{form->lblHelp, form->lblContactHLV, true}, 2},
        {{form->lblHelp, form->lblFindSC, true}, 2},
        {{form->lblHelp, form->lblAbout, true}, 2},
    };
    const std::set<QWidget*> topLevel = {form->lblBOL,         form->lblRateSheets,
                                         form->lblCustomize,   form->lblRulesTariff,
                                         form->lblHelp,        form->lblExit};
    std::set<double> slopes;
    for (const auto& [t, group] : targets) {
        const QRect link = t.link->geometry(), item = t.item->geometry();
        const int linkY = link.center().y(), itemY = item.center().y();
        std::set<QWidget*> crossed;
        for (int step : {1, 3})
            for (int fromX : {link.left() + 8, link.center().x(), link.right() - 6})
                for (int toX : {item.left() + 6, item.left() + 40, item.center().x()}) {
                    const QPoint from(fromX, linkY), to(toX, itemY);
                    const std::string name = t.item->objectName().toStdString() + " from " +
                                             std::to_string(from.x()) + "," +
                                             std::to_string(from.y()) + " to " +
                                             std::to_string(to.x()) + " step " +
                                             std::to_string(step);
                    slopes.insert(double(to.y() - from.y()) / (to.x() - from.x()));
                    HoverBackground();
                    PointerPath(from - QPoint(6, 0), from, 2);
                    ASSERT_TRUE(t.item->isVisible()) << name;
                    std::string wrong;  // the first place where the groups were wrong
                    PointerPath(from, to, step, [&](QPoint at) {
                        QWidget* under = form->childAt(at);
                        if (topLevel.count(under) && under != t.link) crossed.insert(under);
                        for (std::size_t g = 0; g < groups.size(); ++g)
                            for (LinkLabel* other : groups[g])
                                if (wrong.empty() && other->isVisible() != (int(g) == group))
                                    wrong = other->objectName().toStdString() + " at " +
                                            std::to_string(at.x()) + "," + std::to_string(at.y());
                        // What it crosses is passed over, not highlighted.
                        if (wrong.empty() && under != t.link && topLevel.count(under) &&
                            ForeColor(static_cast<QLabel*>(under)) != kWhite)
                            wrong = under->objectName().toStdString() + " highlighted";
                    });
                    EXPECT_EQ(wrong, "") << name;
                    EXPECT_EQ(form->childAt(to), t.item) << name;
                    EXPECT_TRUE(t.item->isVisible()) << name;
                    EXPECT_EQ(ForeColor(t.item), kOrange) << name;
                    EXPECT_EQ(form->LastLabel(), t.item->objectName().toStdString()) << name;
                }
        if (t.crossesALink) {
            EXPECT_FALSE(crossed.empty()) << t.item->objectName().toStdString()
                                          << ": no path crossed another link";
        }
    }
    // Slopes from shallow to steep.
    EXPECT_LT(*slopes.begin(), 0.5);
    EXPECT_GT(*slopes.rbegin(), 4.0);
}

// A hand on its way from a group's link to one of its items stops over the empty space among the
// links, on none of them, for longer than half a second, trembles a pixel and goes on: the group
// stays open all the while, no other group opens, and the item it ends on is highlighted. It stops
// at the first place of its straight path below the link's row where no link is.
TEST_F(MainWindowLinks, APauseOnTheWayToAGroupsItemsKeepsTheGroupOpen) {
    Start();
    const std::vector<LinkGroup> groups = Groups();
    const std::pair<std::size_t, LinkLabel*> targets[] = {
        {0, form->lblShipLoc}, {1, form->lblDetail}, {2, form->lblAbout}};
    for (const auto& [group, item] : targets) {
        const std::string name = item->objectName().toStdString();
        const QRect link = groups[group].link->geometry();
        const QPoint from(link.left() + 12, link.center().y());
        const QPoint to(item->x() + 20, item->geometry().center().y());
        QPoint stop;
        for (int i = 1; i <= 100 && stop.isNull(); ++i) {
            const QPoint at = from + (to - from) * i / 100;
            if (at.y() > link.bottom() + 1 && at.x() < item->x() && !form->childAt(at)) stop = at;
        }
        ASSERT_FALSE(stop.isNull()) << name;
        const auto onlyItsGroupOpen = [&](const std::string& where) {
            for (std::size_t g = 0; g < groups.size(); ++g)
                for (LinkLabel* other : groups[g].items)
                    EXPECT_EQ(other->isVisible(), g == group)
                        << name << " " << where << ": " << other->objectName().toStdString();
        };
        HoverBackground();
        PointerPath(from - QPoint(8, 0), from, 2);
        PointerPath(from, stop, 2);
        onlyItsGroupOpen("on its way");
        HandPause();
        onlyItsGroupOpen("after the pause");
        PointerPath(stop, stop + QPoint(0, 1), 1);
        PointerPath(stop + QPoint(0, 1), stop, 1);
        onlyItsGroupOpen("after the tremble");
        PointerPath(stop, to, 2);
        onlyItsGroupOpen("at the item");
        EXPECT_EQ(ForeColor(item), kOrange) << name;
        EXPECT_EQ(form->LastLabel(), name);
    }
}

// Where the hand stops over a link it was crossing, that link opens its own group once it has
// rested there; moved along a link, rather than across it, the link opens its group at once; a
// rest over the background between the links changes nothing. A path that is not heading for the
// items, or that goes on past them, leaves the group.
TEST_F(MainWindowLinks, ARestOrAMoveAlongALinkOpensItsGroupAndLeavingTheAreaCloses) {
    Start();
    const QPoint customize(form->lblCustomize->x() + 12,
                           form->lblCustomize->geometry().center().y());
    const QPoint fsc(form->lblFSC->x() + 30, form->lblFSC->geometry().center().y());
    const QRect rules = form->lblRulesTariff->geometry();
    // The point of the straight line from Customize to Fuel Surcharge in the middle of the
    // Rules Tariff row.
    const int midY = rules.center().y();
    const QPoint onRules(customize.x() + (fsc.x() - customize.x()) * (midY - customize.y()) /
                                             (fsc.y() - customize.y()),
                         midY);
    ASSERT_TRUE(rules.contains(onRules));
    ASSERT_TRUE(rules.contains(onRules + QPoint(20, 0)));
    ASSERT_TRUE(rules.contains(onRules - QPoint(20, 0)));
    const auto crossToRules = [&] {
        HoverBackground();
        PointerPath(customize - QPoint(6, 0), customize, 2);
        PointerPath(customize, onRules, 1);
        ASSERT_TRUE(form->lblFSC->isVisible());
        ASSERT_FALSE(form->lblQuickRef->isVisible());
        ASSERT_EQ(ForeColor(form->lblRulesTariff), kWhite);
    };

    // Resting on it.
    crossToRules();
    ASSERT_TRUE(RunEventsUntil([&] { return form->lblQuickRef->isVisible(); }, 3000));
    EXPECT_FALSE(form->lblFSC->isVisible());
    EXPECT_EQ(ForeColor(form->lblRulesTariff), kOrange);
    EXPECT_EQ(form->LastLabel(), "lblRulesTariff");

    // Moving along it, either way.
    for (int dx : {-20, 20}) {
        crossToRules();
        PointerPath(onRules, onRules + QPoint(dx, 0), 1);
        EXPECT_TRUE(form->lblQuickRef->isVisible()) << dx;
        EXPECT_FALSE(form->lblFSC->isVisible()) << dx;
        EXPECT_EQ(ForeColor(form->lblRulesTariff), kOrange) << dx;
    }

    // Resting on Exit on the way from Help to About: Exit is highlighted, as the pointer over it
    // does. Resting over the background below it changes nothing: the group waits, and the hand
    // goes on to About.
    const QPoint help = form->lblHelp->geometry().center();
    const QPoint about(form->lblAbout->x() + 10, form->lblAbout->geometry().center().y());
    const auto along = [&](int y) {
        return QPoint(help.x() + (about.x() - help.x()) * (y - help.y()) / (about.y() - help.y()),
                      y);
    };
    const QPoint onExit = along(form->lblExit->geometry().center().y());
    ASSERT_EQ(form->childAt(onExit), form->lblExit);
    HoverBackground();
    PointerPath(help - QPoint(6, 0), help, 2);
    PointerPath(help, onExit, 1);
    ASSERT_TRUE(form->lblAbout->isVisible());
    ASSERT_EQ(ForeColor(form->lblExit), kWhite);
    ASSERT_TRUE(RunEventsUntil([&] { return ForeColor(form->lblExit) == kOrange; }, 3000));
    EXPECT_EQ(form->LastLabel(), "lblExit");
    const QPoint belowExit = along(form->lblExit->geometry().bottom() + 20);
    ASSERT_EQ(form->childAt(belowExit), nullptr);
    HoverBackground();
    PointerPath(help - QPoint(6, 0), help, 2);
    PointerPath(help, belowExit, 1);
    ASSERT_TRUE(form->lblAbout->isVisible());
    HandPause();
    EXPECT_TRUE(form->lblAbout->isVisible());
    EXPECT_EQ(form->LastLabel(), "");
    PointerPath(belowExit, about, 1);
    EXPECT_TRUE(form->lblAbout->isVisible());
    EXPECT_EQ(ForeColor(form->lblAbout), kOrange);

    // Paths that leave the link area: on past the last item into the empty space below it; down
    // from Customize to below the items' columns, not towards them, each link it crosses taking
    // over; slantwise through the items and on past the rule.
    struct Leaving {
        LinkLabel* link;
        LinkLabel* item;
        std::vector<QPoint> path;
    };
    const QPoint below(about.x() - 10, form->lblAbout->geometry().bottom() + 40);
    const QPoint pastRule(form->Line2->x() + 30, fsc.y() + 10);
    const Leaving leaving[] = {
        {form->lblHelp, form->lblAbout, {help, about, below}},
        {form->lblCustomize, form->lblFSC,
         {customize, QPoint(form->lblFSC->x() - 2, form->lblAbout->geometry().bottom() + 40)}},
        {form->lblCustomize, form->lblFSC, {customize, fsc, pastRule}},
    };
    for (const Leaving& l : leaving) {
        HoverBackground();
        PointerPath(l.path.front() - QPoint(6, 0), l.path.front(), 2);
        ASSERT_TRUE(l.item->isVisible());
        for (std::size_t i = 1; i < l.path.size(); ++i) PointerPath(l.path[i - 1], l.path[i], 1);
        for (const auto& group : {form->lblFSC, form->lblDetail, form->lblAbout})
            EXPECT_FALSE(group->isVisible()) << l.item->objectName().toStdString() << " "
                                             << group->objectName().toStdString();
        EXPECT_EQ(form->LastLabel(), "") << l.item->objectName().toStdString();
    }
}

// A window the main window opened closes, and the pointer does not move after: the links show
// where it is then, as a move there would. The link under it is highlighted (with its group open
// when it is a group's link or item); every other label is white and every other group closed.
// While the window was up the pointer stayed on the link that opened it, or went onto the main
// window's background, onto another link or off the main window; the window was closed with
// Escape, or by a click on its Done link.
TEST_F(MainWindowLinks, WhenAWindowClosesTheLinksShowWhereThePointerIs) {
    Start();
    WireLinkedWindows(ctx, form.get());
    RecordingWebPageOpener web;
    WireReferenceWindows(ctx, form.get(), web);
    form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });
    const std::vector<LinkGroup> groups = Groups();
    const QPoint background(form->width() - 10, form->height() - 10);
    const QPoint offTheWindow(form->width() + 30, form->height() + 30);
    ASSERT_EQ(form->childAt(background), nullptr);
    struct Case {
        LinkLabel* link;
        const char* window;
        std::optional<QPoint> place;  // where the pointer goes meanwhile; none: it stays
        bool byDone;                  // closed by a click on its Done link, not by Escape
    };
    const QPoint onHelp = form->lblHelp->geometry().center();
    const QPoint onBOL = form->lblBOL->geometry().center();
    const Case cases[] = {
        {form->lblFSC, "frmFuelSurcharge", std::nullopt, false},
        {form->lblFSC, "frmFuelSurcharge", background, false},
        {form->lblFSC, "frmFuelSurcharge", onHelp, false},
        {form->lblFSC, "frmFuelSurcharge", offTheWindow, false},
        {form->lblFSC, "frmFuelSurcharge", std::nullopt, true},
        {form->lblAbout, "frmAbout", onBOL, false},
        {form->lblClickHere, "frmOceanDims", std::nullopt, false},
        {form->lblClickHere, "frmOceanDims", background, false},
        {form->lblrate, "frmQPO", std::nullopt, false},
        {form->lblrate, "frmQPO", background, false},
    };
    Points("10001", "96813");  // Hawaii: "click here" shows
    for (const Case& c : cases) {
        const std::string what = c.link->objectName().toStdString() + " case " +
                                 std::to_string(&c - cases);
        if (c.link == form->lblrate && form->lblClickHere->isVisible()) {
            // A lane the quote window rates.
            TypeAndLeave(form->txtdzip, "60601");
            TypeAndLeave(form->txtWeight[0], "500");
        }
        // Where the pointer is when the window has closed: the main window's link there.
        LinkLabel* expected = nullptr;
        std::string shown;
        runner.Add([&](QDialog& d) {
            shown = d.objectName().toStdString();
            const QPoint from = form->mapFromGlobal(QCursor::pos());
            if (c.place) PointerPath(from, *c.place, 6);
            QWidget* under = nullptr;
            if (c.byDone) {
                auto* done = d.findChild<LinkLabel*>("lblDone");
                ASSERT_NE(done, nullptr) << what;
                under = form->childAt(form->mapFromGlobal(done->mapToGlobal(done->rect().center())));
                PointerClick(done);
            } else {
                under = form->childAt(form->mapFromGlobal(QCursor::pos()));
                // From the control that has the keys; the window itself when none has.
                QWidget* keys = QApplication::focusWidget();
                QTest::keyClick(keys && keys->window() == &d ? keys : &d, Qt::Key_Escape);
            }
            expected = qobject_cast<LinkLabel*>(under);
        });
        ClickLink(c.link);
        Settle();
        ASSERT_EQ(shown, c.window) << what;
        ASSERT_TRUE(form->isVisible()) << what;
        if (c.place) {
            ASSERT_NE(expected, c.link) << what;
        } else if (!c.byDone) {
            ASSERT_EQ(expected, c.link) << what;
        }
        for (QLabel* l : OwnLabels(form.get()))
            EXPECT_EQ(ForeColor(l), l == expected ? kOrange : kWhite)
                << what << ": " << l->objectName().toStdString();
        for (const LinkGroup& g : groups) {
            const bool open = expected == g.link ||
                              std::count(g.items.begin(), g.items.end(), expected) > 0;
            EXPECT_EQ(g.items.front()->isVisible(), open)
                << what << ": the group of " << g.link->objectName().toStdString();
        }
        if (!expected) {
            EXPECT_EQ(form->LastLabel(), "") << what;
        }
    }
    EXPECT_EQ(runner.unanswered, 0);
}

// The discount-program window is a window of the main window's, kept hidden between its
// showings: the main window's reset leaves its labels alone, so it shows its own colours each
// time, not white on its light grey.
TEST_F(MainWindowLinks, AHiddenChildWindowKeepsItsOwnColoursThroughTheMainWindowsReset) {
    Start();
    std::string code;
    ASSERT_EQ(AddShipLocation(ctx.td, "432", code), AddShipLocResult::Added);
    DiscountWindowLinks links;
    links.FormatPct1 = [](const std::string& t) { return t; };
    links.FormatPct2 = [](const std::string& t) { return t; };
    frmDiscounts discounts(ctx, links, form.get());
    const auto colours = [&discounts] {
        std::map<std::string, QColor> c;
        for (QLabel* l : discounts.findChildren<QLabel*>()) c[l->objectName().toStdString()] = ForeColor(l);
        return c;
    };
    const auto darkPixels = [](QWidget* w) {
        const QImage img = w->grab().toImage();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) dark += QColor(img.pixel(x, y)).value() < 100;
        return dark;
    };
    discounts.show();
    discounts.Form_Activate();
    Settle();
    const auto first = colours();
    auto* sentence = discounts.findChild<QLabel*>("lblShipLoc");
    ASSERT_NE(sentence, nullptr);
    ASSERT_EQ(ForeColor(sentence), kBlack);
    ASSERT_GT(darkPixels(sentence), 0);
    discounts.hide();
    // The pointer crosses the main window's background and its links.
    QApplication::setActiveWindow(form.get());
    PointerPath(QPoint(form->width() - 10, form->height() - 10), QPoint(10, form->height() - 10), 7);
    PointerPath(form->lblBOL->geometry().center(), form->lblExit->geometry().center(), 3);
    HoverBackground();
    discounts.show();
    discounts.Form_Activate();
    Settle();
    EXPECT_EQ(colours(), first);
    EXPECT_EQ(ForeColor(sentence), kBlack);
    EXPECT_GT(darkPixels(sentence), 0);
    // The main window's own labels were reset all the same.
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->window() == form.get()) {
            EXPECT_EQ(ForeColor(l), kWhite) << l->objectName().toStdString();
        }
}

// While the city pick list waits, no link that opens a window, calls the help, opens a group,
// shows the help desk, drops the accessorial list, asks to exit or rates acts when the pointer
// clicks it, and no top-level link reacts to the pointer over it. Every hook is set, so a link
// that acted would be seen. The top-level links are clicked after the hand's path onto them; a
// group's items in the group the hand opened before the list came up: the pointer went over the
// group's link onto its first item while the city was typed, Enter brought the list up, and the
// hand goes down the items, clicking each.
TEST_F(MainWindowLinks, WhileAPickWaitsNoLinkHoversOrActs) {
    std::vector<std::string> acted;
    RecordEveryLink(acted);
    Start();
    const auto nothingActed = [&](const std::string& what) {
        EXPECT_EQ(acted, std::vector<std::string>{}) << what;
        // No message either: the exit question, the Rate command's checks.
        EXPECT_EQ(runner.shown, std::vector<std::string>{}) << what;
        EXPECT_EQ(quoteRuns, 0) << what;
        EXPECT_FALSE(form->Timer1->isActive() || form->lstAccessorials->isVisible()) << what;
        EXPECT_FALSE(form->lblHelpDesk->isVisible()) << what;
        EXPECT_FALSE(ctx.modal->ChildWindowOpen()) << what;
        EXPECT_TRUE(form->isVisible()) << what;
        EXPECT_TRUE(ctx.q.CityPickPending) << what;
    };
    const auto chooseACity = [&] {
        ASSERT_EQ(QApplication::focusWidget(), form->lstCities);
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        Settle();
        ASSERT_FALSE(ctx.q.CityPickPending);
    };

    Type(form->txtOzip, "Abilene");
    Leave(form->txtOzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    for (LinkLabel* l : {form->lblBOL, form->lblRateSheets, form->lblCustomize,
                         form->lblRulesTariff, form->lblHelp, form->lblExit, form->lblrate,
                         form->lblWebSite}) {
        const std::string name = l->objectName().toStdString();
        PointTo(l);
        EXPECT_EQ(ForeColor(l), kWhite) << name;
        EXPECT_EQ(form->LastLabel(), "") << name;
        PointerClick(l);
        Settle();
        for (const LinkGroup& g : Groups())
            EXPECT_FALSE(g.items.front()->isVisible()) << name << " opened a group";
        nothingActed(name);
    }
    chooseACity();

    for (const LinkGroup& g : Groups()) {
        Type(form->txtOzip, "Abilene");
        PointTo(g.items.front());
        PressKey(Qt::Key_Return);
        Settle();
        ASSERT_TRUE(ctx.q.CityPickPending);
        QPoint at = form->mapFromGlobal(QCursor::pos());
        for (LinkLabel* item : g.items) {
            const std::string name = item->objectName().toStdString();
            const QPoint next(item->x() + 20, item->geometry().center().y());
            PointerPath(at, next, 3);
            ASSERT_TRUE(item->isVisible()) << name;
            PointerClick(item);
            Settle();
            at = item->geometry().center();
            nothingActed(name);
        }
        chooseACity();
    }
}

TEST_F(MainWindowLinks, ContactUsShowsTheHelpDeskUntilTheMouseLeaves) {
    Start();
    Hover(form->lblHelp);
    Hover(form->lblContactHLV);
    QTest::mouseClick(form->lblContactHLV, Qt::LeftButton);
    EXPECT_TRUE(form->lblHelpDesk->isVisible());
    EXPECT_TRUE(form->lblHelpDesk->toPlainText().startsWith("Quotiva Help Desk"));
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    Hover(form->lblAbout);
    EXPECT_FALSE(form->lblHelpDesk->isVisible());
}

TEST_F(MainWindowLinks, TransitDaysPictureCapsAtNineAndOffersACall) {
    Start();
    struct Case {
        int days;
        int picture;
        bool call;
    };
    for (const Case& c : {Case{1, 1, false}, Case{8, 8, false}, Case{9, 9, true},
                          Case{10, 9, true}, Case{255, 9, true}}) {
        HoverBackground();
        std::uint8_t days = static_cast<std::uint8_t>(c.days);
        ShowTransitDays(ctx.td.installDir, days, form->imgDays);
        ctx.TransitDays = days;
        EXPECT_EQ(days, std::min(c.days, 9));
        EXPECT_TRUE(form->imgDays->isVisible());
        EXPECT_EQ(form->imgDays->property("picture").toInt(), c.picture);
        EXPECT_EQ(form->imgDays->pixmap().size(), QSize(50, 50));
        Hover(form->imgDays);
        EXPECT_EQ(form->lblCall->isVisible(), c.call) << c.days;
    }
    // No service days known: no picture.
    std::uint8_t none = 0;
    ShowTransitDays(ctx.td.installDir, none, form->imgDays);
    EXPECT_FALSE(form->imgDays->isVisible());
    // The pictures differ from one another.
    const auto& pics = TransitDayPictures(ctx.td.installDir);
    EXPECT_NE(pics[0].toImage(), pics[8].toImage());
}

// The window's own timers drive the picture: at each firing of the three-second timer it is
// hidden at a new place with a picture drawn afresh, and the one-second timer shows it again.
// The timers run faster here; over a dozen firings both the place and the picture change.
TEST_F(MainWindowLinks, BubbleMovesEveryThreeSecondsAndReappearsASecondLater) {
    Start();
    EXPECT_EQ(form->timBubble->interval(), 3000);
    EXPECT_EQ(form->timSleep->interval(), 1000);
    ASSERT_TRUE(form->timBubble->isActive());
    struct Firing {
        bool hidden;
        bool sleepStarted;
        QPoint place;
        int picture;
        QImage image;
    };
    std::vector<Firing> moves;
    std::vector<bool> shownAgain;
    // Connected after the window's own handlers, so each sees the state they leave.
    QObject::connect(form->timBubble, &QTimer::timeout, form.get(), [&] {
        const int n = form->imgBubble->property("picture").toInt();
        moves.push_back({!form->imgBubble->isVisible(), form->timSleep->isActive(),
                         form->imgBubble->pos(), n, form->imgBubble->pixmap().toImage()});
    });
    QObject::connect(form->timSleep, &QTimer::timeout, form.get(), [&] {
        shownAgain.push_back(form->imgBubble->isVisible() && !form->timSleep->isActive());
    });
    form->timSleep->setInterval(5);
    form->timBubble->start(20);
    ASSERT_TRUE(RunEventsUntil([&] { return moves.size() >= 12 && shownAgain.size() >= 12; },
                               10000));
    form->timBubble->stop();
    std::set<std::pair<int, int>> places;
    std::set<int> pictures;
    for (const Firing& f : moves) {
        EXPECT_TRUE(f.hidden);
        EXPECT_TRUE(f.sleepStarted);
        EXPECT_GE(f.picture, 1);
        EXPECT_LE(f.picture, 9);
        EXPECT_FALSE(f.image.isNull());
        places.insert({f.place.x(), f.place.y()});
        pictures.insert(f.picture);
    }
    for (bool shown : shownAgain) EXPECT_TRUE(shown);
    EXPECT_GT(places.size(), 1u);
    EXPECT_GT(pictures.size(), 1u);
    // A picture number shows that picture: the drawn pictures differ as their numbers do.
    std::map<int, QImage> byNumber;
    for (const Firing& f : moves) {
        auto [it, fresh] = byNumber.emplace(f.picture, f.image);
        if (!fresh) {
            EXPECT_EQ(it->second, f.image) << f.picture;
        }
    }
    for (auto a = byNumber.begin(); a != byNumber.end(); ++a)
        for (auto b = std::next(a); b != byNumber.end(); ++b) EXPECT_NE(a->second, b->second);
}

// The bubble's free places are those a box set on every point of the grid meets no rectangle
// at, in the same order (so the same random pick lands on the same place): on the window's own
// controls with the picture's margin, and on rectangles of every kind, null, empty, of negative
// size, past the edges or covering everything.
TEST_F(MainWindowLinks, TheBubblesFreePlacesAreEveryGridPointWhereTheBoxMeetsNothing) {
    Start();
    const auto everyPoint = [](const QSize& area, const QSize& size,
                               const std::vector<QRect>& taken, int margin, int grid) {
        std::vector<QPoint> places;
        for (int y = margin; y + size.height() + margin <= area.height(); y += grid)
            for (int x = margin; x + size.width() + margin <= area.width(); x += grid) {
                const QRect box(QPoint(x, y), size);
                bool free = true;
                for (const QRect& t : taken) free = free && !t.intersects(box);
                if (free) places.emplace_back(x, y);
            }
        return places;
    };
    std::vector<QRect> controls;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != form->imgBubble) controls.push_back(w->geometry().adjusted(-4, -4, 4, 4));
    const std::vector<QPoint> onWindow =
        form3_parts::FreePlaces(form->size(), QSize(50, 50), controls, 4, 3);
    EXPECT_EQ(onWindow, everyPoint(form->size(), QSize(50, 50), controls, 4, 3));
    EXPECT_GT(onWindow.size(), 100u);

    std::mt19937 random(20261218);
    const auto any = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::vector<QRect> odd = {QRect(),
                                    QRect(10, 10, 0, 0),
                                    QRect(5, 5, 0, 40),
                                    QRect(5, 5, 40, 0),
                                    QRect(60, 60, -20, -30),
                                    QRect(-50, -50, 30, 30),
                                    QRect(0, 0, 400, 2),
                                    QRect(150, 150, 1, 1)};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const QSize area(any(0, 220), any(0, 160));
        const QSize box(any(0, 30), any(0, 30));
        std::vector<QRect> taken;
        for (int n = any(0, 12); n > 0; --n)
            taken.emplace_back(any(-40, 240), any(-40, 180), any(-30, 90), any(-30, 90));
        for (int n = any(0, 3); n > 0; --n)
            taken.push_back(
                odd[static_cast<std::size_t>(any(0, static_cast<int>(odd.size()) - 1))]);
        const int margin = any(0, 6), grid = any(1, 5);
        EXPECT_EQ(form3_parts::FreePlaces(area, box, taken, margin, grid),
                  everyPoint(area, box, taken, margin, grid));
    }
}

// The picture goes only where it covers no control and no caption: not those on screen now, nor
// those that show later in the same place (link groups, the pick list, the ocean-volume entry,
// the help desk, the unfolded accessorial list).
TEST_F(MainWindowLinks, TheBubbleGoesOnlyWhereNoControlOrCaptionIs) {
    Start();
    Hover(form->lblCustomize);
    PointerClick(form->lblApplyAccessorials);
    ASSERT_TRUE(form->Timer1->isActive());
    while (form->Timer1->isActive()) form->Timer1_Timer();
    std::vector<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != form->imgBubble) controls.push_back(w);
    ASSERT_GT(controls.size(), 60u);
    std::set<std::pair<int, int>> places;
    for (int tick = 0; tick <= 300; ++tick) {
        if (tick > 0) {
            form->timBubble_Timer();
            form->timSleep_Timer();
        }
        ASSERT_TRUE(form->imgBubble->isVisible());
        const QRect g = form->imgBubble->geometry();
        ASSERT_EQ(g.size(), QSize(50, 50));
        EXPECT_TRUE(form->rect().contains(g)) << g.x() << "," << g.y();
        for (QWidget* w : controls)
            EXPECT_FALSE(w->geometry().intersects(g))
                << w->objectName().toStdString() << " under the picture at " << g.x() << ","
                << g.y();
        places.insert({g.x(), g.y()});
    }
    // It still moves about.
    EXPECT_GT(places.size(), 30u);
}

TEST_F(MainWindowLinks, EveryCaptionShowsWholeAndNoCaptionCoversAnother) {
    Start();
    // Every caption the window can show: the density captions, both city captions, the pick
    // list, the ocean entry and the call label.
    Points("M5V1A1", "T2P1A1");
    form->lblChooseCity->show();
    const QString captions[] = {"Class", "Density"};
    for (const QString& caption : captions) {
        if (caption == "Class") form->SetClassMode(); else form->SetDensityMode();
        for (QLabel* l : form->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            const std::string name = l->objectName().toStdString();
            EXPECT_TRUE(CaptionFits(l)) << name << " \"" << l->text().toStdString() << "\" needs "
                                        << l->sizeHint().width() << " px, has " << l->width();
            EXPECT_TRUE(form->rect().contains(l->geometry())) << name;
        }
    }
    // The menu stays left of the rule, and a group's items clear of the top-level links, so the
    // label under the mouse is the one whose caption is there.
    std::vector<QLabel*> topLevel = {form->hdlOptions, form->lblBOL, form->lblRateSheets,
                                     form->lblCustomize, form->lblRulesTariff, form->lblHelp,
                                     form->lblExit};
    std::vector<std::vector<QLabel*>> groups = {
        {form->lblApplyAccessorials, form->lblCdnEXC, form->lblDiscounts, form->lblFSC,
         form->lblShipLoc},
        {form->lblQuickRef, form->lblDetail},
        {form->lblContents, form->lblIndex, form->lblSearch, form->lblUseHelp,
         form->lblContactHLV, form->lblFindSC, form->lblAbout}};
    // Captions shown together (every group item with the window's other labels, one group at a
    // time) never overlap; the call label is the one drawn over the lines on purpose.
    std::vector<QLabel*> others;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || l == form->lblCall) continue;
        bool inGroup = false;
        for (const auto& g : groups) inGroup = inGroup || std::count(g.begin(), g.end(), l);
        if (!inGroup) others.push_back(l);
    }
    for (const auto& g : groups) {
        std::vector<QLabel*> shown = others;
        shown.insert(shown.end(), g.begin(), g.end());
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                // "click here" stands inside the prompt's box, after its words (pinned below).
                if (shown[a] == form->lblDensity && shown[b] == form->lblClickHere) continue;
                EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                    << shown[a]->objectName().toStdString() << " / "
                    << shown[b]->objectName().toStdString();
            }
        for (QLabel* item : g) EXPECT_LT(item->geometry().right(), form->Line2->x());
    }
    for (QLabel* l : topLevel) EXPECT_LT(l->geometry().right(), form->Line2->x());
    // The call label fits beside the transit-days picture, inside the window.
    EXPECT_TRUE(form->rect().contains(form->lblCall->geometry()));

    // The help desk shows its three lines without scrolling.
    form->lblHelpDesk->show();
    Settle();
    EXPECT_LE(form->lblHelpDesk->document()->size().height(),
              form->lblHelpDesk->viewport()->height());
    EXPECT_LE(form->lblHelpDesk->document()->size().width(),
              form->lblHelpDesk->viewport()->width());
    EXPECT_TRUE(form->rect().contains(form->lblHelpDesk->geometry()));

    // The will-call box stands on the window's own blue, its caption white.
    form->chkHawaiiWillCall->show();
    const QImage box = form->chkHawaiiWillCall->grab().toImage();
    EXPECT_EQ(QColor(box.pixel(box.width() - 2, box.height() / 2)), QColor(28, 63, 136));
}

// The ocean-volume entry of a Hawaii destination: the prompt reads as one sentence in two lines,
// "click here" ending the second beside its words; the volume box and the will-call box each
// stand on their own row, clear of one another and of Rate; nothing shown overlaps.
TEST_F(MainWindowLinks, TheOceanVolumeEntryReadsAsOneSentenceAndCrowdsNothing) {
    Start();
    Points("10001", "96813");
    for (QWidget* w : std::initializer_list<QWidget*>{form->lblDensity, form->lblClickHere,
                                                      form->txtOceanDensity,
                                                      form->chkHawaiiWillCall})
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QLabel* prompt = form->lblDensity;
    const QFontMetrics fm(prompt->font());
    const QString first = "Enter the volume, in cubic feet, of the shipment.";
    const QString second = "If you don't know the volume,";
    ASSERT_EQ(prompt->text(), first + "  " + second + " ");
    // Two lines, broken after the first sentence.
    EXPECT_TRUE(CaptionFits(prompt));
    EXPECT_GE(prompt->width(), fm.horizontalAdvance(first));
    EXPECT_LT(prompt->width(), fm.horizontalAdvance(first + "  If"));
    EXPECT_EQ(prompt->heightForWidth(prompt->width()), prompt->height());
    EXPECT_LE(prompt->height(), 2 * fm.lineSpacing() + 1);
    // "click here" on the second line, just after its words, whole, inside the window.
    const QRect link = form->lblClickHere->geometry();
    EXPECT_TRUE(CaptionFits(form->lblClickHere));
    EXPECT_GE(link.top(), prompt->y() + fm.lineSpacing() - 1);
    EXPECT_LE(link.top(), prompt->geometry().bottom());
    EXPECT_GE(link.left(), prompt->x() + fm.horizontalAdvance(second));
    EXPECT_LE(link.left(), prompt->x() + fm.horizontalAdvance(second) + 2 * fm.horizontalAdvance(' ') + 1);
    EXPECT_TRUE(form->rect().contains(link));
    // The rows below, each clear of the next.
    const std::vector<QWidget*> rows = {prompt, form->txtOceanDensity, form->chkHawaiiWillCall,
                                        form->lblrate};
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_GE(rows[i + 1]->y() - rows[i]->geometry().bottom(), 5)
            << rows[i]->objectName().toStdString() << " / " << rows[i + 1]->objectName().toStdString();
    EXPECT_GE(form->chkHawaiiWillCall->width(), form->chkHawaiiWillCall->sizeHint().width());
    // Nothing on the window overlaps anything else (the link inside the prompt's box aside).
    std::vector<QWidget*> shown;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != form->imgBubble && w != form->lblDensity) shown.push_back(w);
    EXPECT_EQ(Overlaps(shown, form.get()), std::vector<std::string>{});
    shown.erase(std::remove(shown.begin(), shown.end(), form->lblClickHere), shown.end());
    shown.push_back(form->lblDensity);
    EXPECT_EQ(Overlaps(shown, form.get()), std::vector<std::string>{});
    // When the city pick list opens, it covers the whole entry.
    for (QWidget* w : rows) {
        if (w != form->lblrate) {
            EXPECT_TRUE(form->lstCities->geometry().contains(w->geometry()));
        }
    }
    EXPECT_TRUE(form->lstCities->geometry().contains(link));
}

TEST_F(MainWindowLinks, OceanDimensionsWriteTheVolume) {
    Start();
    Points("10001", "96813");  // a Hawaii destination offers the volume box and its link
    struct Case {
        QString h, w, d;
        QString before, after;
    };
    const std::vector<Case> cases = {
        {"48", "40", "36", "", "40"},
        {"12", "12", "12", "7", "1"},
        {"", "", "", "7", "7"},           // the letters H, W, D left as they were
        {"0", "12", "12", "7", "7"},
        {"12abc", "12", "24", "7", "2"},  // pasted: the leading number counts
    };
    for (const auto& c : cases) {
        form->txtOceanDensity->setText(c.before);
        runner.Add([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmOceanDims");
            auto* h = d.findChild<QLineEdit*>("txtH");
            auto* w = d.findChild<QLineEdit*>("txtW");
            auto* dd = d.findChild<QLineEdit*>("txtD");
            EXPECT_EQ(h->text(), "H");
            const QString* texts[] = {&c.h, &c.w, &c.d};
            QLineEdit* boxes[] = {h, w, dd};
            for (int k = 0; k < 3; ++k) {
                if (texts[k]->isEmpty()) continue;
                ClickToTypeInto(boxes[k]);
                if (texts[k]->contains("abc"))
                    boxes[k]->insert(*texts[k]);  // pasted over what the click selected
                else
                    TypeOver(boxes[k], *texts[k]);
            }
            QTest::mouseClick(d.findChild<QLabel*>("lblYes"), Qt::LeftButton);
        });
        PointerClick(form->lblClickHere);
        Settle();
        EXPECT_EQ(form->txtOceanDensity->text(), c.after) << c.h.toStdString();
    }
    // Letters typed into a dimension box, and into the volume box, are dropped.
    runner.Add([](QDialog& d) {
        auto* h = d.findChild<QLineEdit*>("txtH");
        ClickAndTypeOver(h, "1x2.5-");
        EXPECT_EQ(h->text(), "12.5");
        d.reject();
    });
    PointerClick(form->lblClickHere);
    Settle();
    Type(form->txtOceanDensity, "4a0.b5");
    EXPECT_EQ(form->txtOceanDensity->text(), "40.5");
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_EQ(OceanVolumeText(48, 40, 36), "40");
}

}  // namespace
}  // namespace quotiva::testing
