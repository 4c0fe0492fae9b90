// The quote window on hand-built grids and on quotes rated from the sample installation: what it
// shows, the marquee, hover colours, every way out of it, the accessorial pick list and the
// Canadian-funds row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "box_typing.h"
#include "common/numeric.h"
#include "pointer_clicks.h"
#include "quote_fixture.h"
#include "rating/quote_run.h"
#include "support/run_events_until.h"
#include "tariffdata/settings_keys.h"
#include "windows/link_labels.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva {
namespace {

using testing::Line;
using testing::PointerClick;
using testing::ShowActive;

QColor Rgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string Text(const QLabel* l) {
    return l->text().toStdString();
}

// Clicks the window's own background with the pointer, at the first spot (from the bottom
// right) where no control lies.
void ClickBackground(QWidget& window) {
    for (int y = window.height() - 3; y > 0; y -= 7) {
        for (int x = window.width() - 3; x > 0; x -= 7) {
            const QPoint at(x, y);
            if (window.childAt(at) != nullptr) continue;
            QTest::mouseMove(&window, at);
            QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at);
            QApplication::processEvents();
            QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at);
            QApplication::processEvents();
            return;
        }
    }
    ADD_FAILURE() << "no bare background on " << window.objectName().toStdString();
}

// Which columns of a label's drawing hold ink (its text), left to right.
std::vector<bool> InkColumns(QLabel* l) {
    const QImage drawn = l->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<bool> ink(static_cast<std::size_t>(drawn.width()), false);
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y) {
            const QRgb p = drawn.pixel(x, y);
            if (qAlpha(p) > 128 && qGray(p) < 160) ink[static_cast<std::size_t>(x)] = true;
        }
    return ink;
}

// The widest run of columns without ink between two columns with ink: [from, to).
std::pair<int, int> WidestBlank(const std::vector<bool>& ink) {
    std::pair<int, int> widest{0, 0};
    int lastInk = -1;
    for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
        if (!ink[static_cast<std::size_t>(x)]) continue;
        if (lastInk >= 0 && x - lastInk - 1 > widest.second - widest.first)
            widest = {lastInk + 1, x};
        lastInk = x;
    }
    return widest;
}

class QuoteWindowTest : public testing::QuoteContextTest {
protected:
    // Origin and destination on the mainland, for windows shown without a rating.
    void SetPoints() {
        ctx.q.Orig.Zip = "48170";
        ctx.q.Orig.CityText = "Plymouth, MI";
        ctx.q.Dest.Zip = "60601";
        ctx.q.Dest.CityText = "Chicago, IL";
    }
};

TEST_F(QuoteWindowTest, ShowsEveryCellWithItsColourAlignmentAndLeftEdgeAndGrowsPastEighteenRows) {
    SetPoints();
    QuoteGrid& g = ctx.grid;
    g.cell(0, QuoteColumn::Class).Text = "100";
    g.cell(0, QuoteColumn::Weight).Text = "700 lbs";
    g.cell(1, QuoteColumn::Class) = {"Deficit Amount", std::nullopt, CellAlign::Left, 2275};
    g.cell(2, QuoteColumn::Class) = {"Rated as", std::nullopt, CellAlign::Left, std::nullopt};
    g.cell(3, QuoteColumn::Rate).Text = "Your Halvard        % Discount Saves You";
    g.cell(3, QuoteColumn::Charge) = {"$123.45", kRgbRed, CellAlign::Default, std::nullopt};
    g.cell(4, QuoteColumn::Rate) = {"Halvard KEEPTIME! Service", kRgbBlue, CellAlign::Default,
                                    std::nullopt};
    g.cell(24, QuoteColumn::Rate).Text = "TOTAL CHARGES";
    g.cell(24, QuoteColumn::Charge).Text = "$1,234.56";
    g.DiscountBoxRow = 3;
    g.DiscountBoxText = "40.0";
    g.ZipBoxColor = kRgbBlack;

    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    ASSERT_EQ(w.gridRowCount(), 25);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 4; ++c) {
            const QuoteCell& cell = g.Rows[r][c];
            QLabel* l = w.gridLabel(r, static_cast<QuoteColumn>(c));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(Text(l), cell.Text) << r << "," << c;
            EXPECT_EQ(ForeColor(l), Rgb(cell.Color.value_or(kRgbBlack))) << r << "," << c;
            EXPECT_EQ(l->y(), TwipsToPx(r * frmQPO::kRowHeight)) << r;
        }
    static const char* const kNames[4] = {"lblClass", "lblweight", "lblrate", "lblcharge"};
    EXPECT_EQ(w.gridLabel(24, QuoteColumn::Charge)->objectName(), "lblcharge(24)");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.gridLabel(7, static_cast<QuoteColumn>(c))->objectName(),
                  QString("%1(7)").arg(kNames[c]));

    // Every row lies inside the window.
    QLabel* last = w.gridLabel(24, QuoteColumn::Charge);
    EXPECT_LE(last->mapTo(&w, QPoint(0, last->height())).y(), w.height());

    EXPECT_EQ(w.gridLabel(1, QuoteColumn::Class)->x(), TwipsToPx(2275));
    EXPECT_TRUE(w.gridLabel(1, QuoteColumn::Class)->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(w.gridLabel(2, QuoteColumn::Class)->alignment() & Qt::AlignLeft);
    EXPECT_EQ(w.gridLabel(2, QuoteColumn::Class)->x(), TwipsToPx(frmQPO::kColumnLeft[0]));
    EXPECT_TRUE(w.gridLabel(0, QuoteColumn::Class)->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(w.gridLabel(0, QuoteColumn::Weight)->alignment() & Qt::AlignRight);

    // The discount box sits on its row, over the blanks of the caption.
    QLineEdit* box = w.txtChgDisc();
    QLabel* rate = w.gridLabel(3, QuoteColumn::Rate);
    EXPECT_TRUE(box->isVisibleTo(&w));
    EXPECT_EQ(box->text(), "40.0");
    EXPECT_GE(box->y(), rate->y());
    EXPECT_LE(box->y() + box->height(), rate->y() + rate->height());
    // The middle of the blanks as the caption draws them.
    const auto [blankFrom, blankTo] = WidestBlank(InkColumns(rate));
    const int gapMid = rate->x() + (blankFrom + blankTo) / 2;
    EXPECT_NEAR(box->x() + box->width() / 2, gapMid, 4);

    EXPECT_EQ(w.txtOriginZip()->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(w.txtOriginZip()->text(), "48170 -- Plymouth, MI");
    EXPECT_EQ(w.txtDestZip()->text(), "60601 -- Chicago, IL");

    // A grid without a discount row leaves the box off the quote.
    g.DiscountBoxRow.reset();
    g.DiscountBoxText = " ";
    g.ZipBoxColor = kRgbBlue;
    w.ShowGrid();
    EXPECT_FALSE(box->isVisibleTo(&w));
    EXPECT_EQ(w.txtDestZip()->palette().color(QPalette::Text), QColor(0, 0, 255));
}

TEST_F(QuoteWindowTest, MarqueeGrowsToFiftyCharactersScrollsAndStartsAgain) {
    SetPoints();
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
    ctx.grid.MarqueeText = text;
    ctx.grid.MarqueeVisible = true;
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    EXPECT_TRUE(w.timMRQ()->isActive());
    EXPECT_TRUE(w.qmrqQPO()->isVisibleTo(&w));
    EXPECT_EQ(ForeColor(w.qmrqQPO()), kOrange);

    const std::string padded = text + std::string(20, ' ');
    w.timMRQ_Timer();
    EXPECT_EQ(Text(w.qmrqQPO()), "A");
    for (int tick = 2; tick <= 49; ++tick) w.timMRQ_Timer();
    EXPECT_EQ(Text(w.qmrqQPO()), padded.substr(0, 49));
    w.timMRQ_Timer();  // 50: full width, one step to the left
    EXPECT_EQ(Text(w.qmrqQPO()), padded.substr(1) + " ");
    w.timMRQ_Timer();
    EXPECT_EQ(Text(w.qmrqQPO()), padded.substr(2) + "  ");
    for (int tick = 52; tick <= 98; ++tick) w.timMRQ_Timer();
    EXPECT_EQ(Text(w.qmrqQPO()), std::string(50, ' '));
    w.timMRQ_Timer();  // 99: the fiftieth blank appended, start again
    EXPECT_EQ(Text(w.qmrqQPO()), "");
    w.timMRQ_Timer();
    EXPECT_EQ(Text(w.qmrqQPO()), "A");
}

TEST_F(QuoteWindowTest, HoverTurnsTheGridBlackAndHighlightsOneLinkAtATime) {
    SetPoints();
    ctx.grid.cell(2, QuoteColumn::Charge) = {"$10.00", kRgbRed, CellAlign::Default, std::nullopt};
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    w.show();
    QApplication::processEvents();
    QLabel* done = w.link("mlblDone");
    QLabel* print = w.link("mlblPrint");
    QTest::mouseMove(done, QPoint(5, 5));
    EXPECT_EQ(w.lastLabel(), "mlblDone");
    EXPECT_EQ(ForeColor(done), kOrange);
    EXPECT_EQ(ForeColor(print), kWhite);
    QTest::mouseMove(print, QPoint(5, 5));
    EXPECT_EQ(ForeColor(done), kWhite);
    EXPECT_EQ(ForeColor(print), kOrange);
    EXPECT_EQ(ForeColor(w.gridLabel(2, QuoteColumn::Charge)), QColor(255, 0, 0));

    // The window's background: every label not named m... or q... turns black.
    QTest::mouseMove(&w, QPoint(10, w.height() - 5));
    EXPECT_EQ(ForeColor(w.gridLabel(2, QuoteColumn::Charge)), kBlack);
    EXPECT_EQ(ForeColor(w.qmrqQPO()), kOrange);
    EXPECT_EQ(ForeColor(print), kOrange);  // links keep theirs until the link area is crossed
    QTest::mouseMove(w.findChild<QWidget*>("Image1"), QPoint(5, w.height() - 5));
    EXPECT_EQ(ForeColor(print), kWhite);
    EXPECT_EQ(w.lastLabel(), "nothing");
    PointerClick(w.link("mlblDone"));
}

// The grid lies on the window's page: the pointer moving over its rows or over its empty part
// (between the columns, below the last row), in from the link area beside it, turns the red
// discount and the blue service row black, as the window's background does.
TEST_F(QuoteWindowTest, TheGridsRowsAndItsEmptyPartTurnTheLabelsBlackAsTheBackgroundDoes) {
    SetPoints();
    QuoteGrid& g = ctx.grid;
    g.cell(0, QuoteColumn::Class).Text = "100";
    g.cell(0, QuoteColumn::Weight).Text = "700 lbs";
    g.cell(1, QuoteColumn::Rate).Text = "Your Halvard        % Discount Saves You";
    g.cell(1, QuoteColumn::Charge) = {"$123.45", kRgbRed, CellAlign::Default, std::nullopt};
    g.cell(2, QuoteColumn::Rate) = {"Halvard KEEPTIME! Service", kRgbBlue, CellAlign::Default,
                                    std::nullopt};
    g.cell(3, QuoteColumn::Rate).Text = "TOTAL CHARGES";
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QLabel* red = w.gridLabel(1, QuoteColumn::Charge);
    QLabel* blue = w.gridLabel(2, QuoteColumn::Rate);
    const QWidget* grid = w.findChild<QWidget*>("grid");
    const auto inWindow = [&w](const QWidget* c, QPoint at) { return c->mapTo(&w, at); };
    const QPoint panel = inWindow(w.findChild<QWidget*>("Image1"), QPoint(15, 200));
    // Moves the pointer in steps of about three pixels, diagonals too.
    QPoint pointer = panel;
    const auto moveTo = [&](QPoint to) {
        const QPoint from = pointer;
        const int steps = std::max(1, (to - from).manhattanLength() / 3);
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(&w, from + (to - from) * i / steps);
        pointer = to;
    };
    const QPoint rowMiddle(0, red->height() / 2);
    QLabel* weight = w.gridLabel(0, QuoteColumn::Weight);
    const QPoint weightMiddle = inWindow(weight, QPoint(weight->width() / 2, weight->height() / 2));
    struct Path {
        const char* name;
        std::vector<QPoint> points;
    };
    const std::vector<Path> paths = {
        // Along the discount row, from the link area into the red amount.
        {"along a row", {inWindow(red, rowMiddle + QPoint(red->width() - 3, 0))}},
        // Along an empty row below the quote, then up the gap left of the charge column.
        {"over the empty rows",
         {inWindow(w.gridLabel(12, QuoteColumn::Charge), rowMiddle + QPoint(20, 0)),
          inWindow(grid, QPoint(red->x() - 3, grid->height() - 4))}},
        // Slanting up and left across rows and columns to the weight of the first line.
        {"slanting across the grid",
         {QPoint(panel.x() - 2, inWindow(grid, QPoint(0, grid->height() - 2)).y()),
          weightMiddle}},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        moveTo(panel);
        w.ShowGrid();  // the row colours of the layout again
        ASSERT_EQ(ForeColor(red), QColor(255, 0, 0));
        ASSERT_EQ(ForeColor(blue), QColor(0, 0, 255));
        ASSERT_TRUE(grid->geometry().contains(p.points.front()) ||
                    p.points.front().x() >= grid->geometry().right());
        for (const QPoint to : p.points) moveTo(to);
        ASSERT_TRUE(grid->geometry().contains(pointer));
        EXPECT_EQ(ForeColor(red), kBlack);
        EXPECT_EQ(ForeColor(blue), kBlack);
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    }
    PointerClick(w.link("mlblDone"));
}

// The discount box stands in the blanks of its caption clear of the words on either side, and
// the caption keeps the rate column's right edge.
TEST_F(QuoteWindowTest, TheDiscountBoxKeepsClearOfTheWordsBesideIt) {
    EnterShipment("48170", "60601", {{"500"}});
    RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    ASSERT_TRUE(ctx.grid.DiscountBoxRow.has_value());
    const int row = *ctx.grid.DiscountBoxRow;
    QLabel* caption = w.gridLabel(row, QuoteColumn::Rate);
    ASSERT_EQ(Text(caption), "Your Halvard        % Discount Saves You");
    const QLineEdit* box = w.txtChgDisc();
    ASSERT_TRUE(box->isVisibleTo(&w));
    const int boxLeft = box->x() - caption->x();
    const int boxRight = boxLeft + box->width();
    const std::vector<bool> ink = InkColumns(caption);
    // The nearest ink of the words on either side of the box, and none beneath it.
    int before = -1, after = -1;
    for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
        if (!ink[static_cast<std::size_t>(x)]) continue;
        if (x < boxLeft) before = x;
        if (x >= boxRight && after < 0) after = x;
        EXPECT_FALSE(x >= boxLeft && x < boxRight) << "ink beneath the box at " << x;
    }
    ASSERT_GE(before, 0);
    ASSERT_GE(after, 0);
    EXPECT_GE(boxLeft - before - 1, 3) << "between \"Your Halvard\" and the box";
    EXPECT_GE(after - boxRight, 3) << "between the box and \"% Discount Saves You\"";
    // The caption ends where the other captions of the column end.
    const auto lastInk = [](QLabel* l) {
        const std::vector<bool> columns = InkColumns(l);
        int last = -1;
        for (int x = 0; x < static_cast<int>(columns.size()); ++x)
            if (columns[static_cast<std::size_t>(x)]) last = x;
        return l->x() + last;
    };
    QLabel* rate = w.gridLabel(0, QuoteColumn::Rate);
    ASSERT_FALSE(rate->text().isEmpty());
    EXPECT_NEAR(lastInk(caption), lastInk(rate), 1);
}

// Every way out of the window but an accessorial pick clears the quote-window picks.
TEST_F(QuoteWindowTest, EveryWayOutClearsTheQuoteWindowPicks) {
    SetPoints();
    struct Way {
        const char* name;
        std::function<void(frmQPO&)> act;
        frmQPO::Outcome outcome;
    };
    const std::vector<Way> ways = {
        {"Done link", [](frmQPO& w) { PointerClick(w.link("mlblDone")); }, frmQPO::Outcome::Done},
        {"Alt alone", [](frmQPO& w) { QTest::keyClick(&w, Qt::Key_Alt, Qt::AltModifier); },
         frmQPO::Outcome::Done},
        {"Alt in the discount box",
         [](frmQPO& w) { QTest::keyClick(w.txtChgDisc(), Qt::Key_Alt, Qt::AltModifier); },
         frmQPO::Outcome::Done},
        {"close box", [](frmQPO& w) { w.close(); }, frmQPO::Outcome::Done},
        {"Escape", [](frmQPO& w) { QTest::keyClick(&w, Qt::Key_Escape); }, frmQPO::Outcome::Done},
        {"Discounts link", [](frmQPO& w) { PointerClick(w.link("mlblDiscounts")); },
         frmQPO::Outcome::Discounts},
    };
    int discountsShown = 0;
    ctx.ShowDiscountWindows = [&](bool byLocation) {
        EXPECT_FALSE(byLocation);  // the sample installation has no shipping locations
        ++discountsShown;
    };
    for (const auto& way : ways) {
        SetTempOn("Inside Delivery", true);
        SetTempOn("Lift Gate Service", true);
        frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
        w.ShowGrid();
        runner.Add([&](QDialog& d) { way.act(static_cast<frmQPO&>(d)); });
        runner.RunModal(w);
        EXPECT_FALSE(w.isVisible()) << way.name;
        EXPECT_EQ(w.outcome(), way.outcome) << way.name;
        EXPECT_TRUE(TempOn().empty()) << way.name;
    }
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_EQ(discountsShown, 1);
}

TEST_F(QuoteWindowTest, PickListDropsDownWithoutSurchargeRowsAndMarksWhatIsPicked) {
    SetPoints();
    SetTempOn("Inside Delivery", true);
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    ShowActive(w);
    // The ticks of the window's own clock count too: the click runs the window a moment.
    int ticks = 0;
    QObject::connect(w.timer1(), &QTimer::timeout, &w, [&ticks] { ++ticks; });
    PointerClick(w.link("mlblAccess"));
    QListWidget* list = w.lstAccessorials();
    ASSERT_TRUE(list->isVisibleTo(&w));
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(std::count(names.begin(), names.end(), "SF"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Halvard Guaranteed"), 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), 17u);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->isSelected(), names[i] == "Inside Delivery") << names[i];

    // From 60 by 1000 twips the list grows 270 and 400 a tick and stops after eight.
    EXPECT_TRUE(w.timer1()->isActive());
    EXPECT_EQ(w.timer1()->interval(), 25);
    while (w.timer1()->isActive() && ticks < 20) {
        w.Timer1_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(TwipsGeometry(list).height(), 60 + 8 * 270 - 100);
    EXPECT_EQ(TwipsGeometry(list).width(), 1000 + 8 * 400);

    // A second click on the link changes nothing; a click on the background hides the list.
    PointerClick(w.link("mlblAccess"));
    EXPECT_EQ(list->count(), 17);
    ClickBackground(w);
    EXPECT_FALSE(list->isVisibleTo(&w));
    PointerClick(w.link("mlblDone"));
}

// Unfolded on the window's own clock after a hand's click, the list shows its first row whole at
// its top, and its scroll bar stands at the top; so it does when it is opened again after the user
// scrolled it down and closed it.
TEST_F(QuoteWindowTest, PickListUnfoldsAtItsFirstRow) {
    SetPoints();
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    ShowActive(w);
    QListWidget* list = w.lstAccessorials();
    for (int opening = 0; opening < 2; ++opening) {
        PointerClick(w.link("mlblAccess"));
        ASSERT_TRUE(list->isVisible()) << opening;
        ASSERT_TRUE(testing::RunEventsUntil([&] { return !w.timer1()->isActive(); }, 5000));
        QApplication::processEvents();
        ASSERT_GT(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "C.O.D.");
        const QRect first = list->visualItemRect(list->item(0));
        EXPECT_TRUE(list->viewport()->rect().contains(first))
            << opening << ": row (" << first.x() << ", " << first.y() << ") " << first.width()
            << "x" << first.height() << " in " << list->viewport()->width() << "x"
            << list->viewport()->height();
        const QScrollBar* bar = list->verticalScrollBar();
        EXPECT_EQ(bar->value(), bar->minimum()) << opening;
        // More rows than it shows: the bar can take the user down.
        EXPECT_GT(bar->maximum(), bar->minimum()) << opening;
        // The user clicks the scroll bar above its down arrow until the list shows its end, and
        // closes it.
        QScrollBar* scroll = list->verticalScrollBar();
        const QPoint aboveArrow(scroll->width() / 2, scroll->height() - scroll->width() - 3);
        for (int click = 0; click < 20 && scroll->value() < scroll->maximum(); ++click) {
            QTest::mouseMove(scroll, aboveArrow);
            QTest::mouseClick(scroll, Qt::LeftButton, Qt::NoModifier, aboveArrow);
        }
        ASSERT_EQ(scroll->value(), scroll->maximum());
        ClickBackground(w);
        ASSERT_FALSE(list->isVisibleTo(&w));
    }
    PointerClick(w.link("mlblDone"));
}

TEST_F(QuoteWindowTest, OffshoreQuoteOmitsTheGuaranteedServiceAndTheRateTable) {
    EnterShipment("48170", "96813", {{"500"}});
    QWidget main;
    auto* caption = new QLabel("Honolulu, HI", &main);
    caption->setObjectName("lblDestCityState");
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui, &main);
    w.ShowGrid();
    ShowActive(w);
    EXPECT_EQ(w.txtDestZip()->text(), "96813 -- Honolulu, HI");
    EXPECT_FALSE(w.link("mlblRates")->isEnabled());
    // The disabled link is drawn grey on the dark panel, the others white, before and after the
    // mouse crosses the panel.
    for (int pass = 0; pass < 2; ++pass) {
        const QColor rates = w.link("mlblRates")->palette().color(QPalette::Disabled,
                                                                   QPalette::WindowText);
        EXPECT_NE(rates, QColor(Qt::white)) << pass;
        EXPECT_NE(rates, QColor(Qt::black)) << pass;
        EXPECT_EQ(ForeColor(w.link("mlblPrint")), QColor(Qt::white)) << pass;
        w.Image1_MouseMove();
    }
    // A hand can click the grey link all the same: no rate table opens.
    QLabel* rates = w.link("mlblRates");
    const QPoint middle = rates->rect().center();
    ASSERT_EQ(w.childAt(rates->mapTo(&w, middle)), rates);
    QTest::mouseMove(rates, middle);
    QTest::mouseClick(rates, Qt::LeftButton, Qt::NoModifier, middle);
    QApplication::processEvents();
    EXPECT_TRUE(runner.shown.empty());
    PointerClick(w.link("mlblAccess"));
    ASSERT_TRUE(w.lstAccessorials()->isVisible());  // the click opened it
    ASSERT_GT(w.lstAccessorials()->count(), 0);
    for (int i = 0; i < w.lstAccessorials()->count(); ++i)
        EXPECT_NE(w.lstAccessorials()->item(i)->text().left(7), "Halvard");
    PointerClick(w.link("mlblDone"));
}

// Picks on the quote window rate the shipment again; picks add up, a second click on one takes
// it off, and Done clears them all so the next quote charges none of them.
TEST_F(QuoteWindowTest, PicksReRateAddUpComeOffAgainAndEndWithDone) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    auto pick = [](const char* name) {
        return [name](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            PointerClick(w.link("mlblAccess"));
            QListWidget* list = w.lstAccessorials();
            auto items = list->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(items[0]).center());
        };
    };
    auto rows = [this] {
        std::vector<std::string> titles;
        for (const auto& r : ctx.grid.Rows) titles.push_back(r[2].Text);
        return titles;
    };
    auto has = [&](const std::string& title) {
        const auto t = rows();
        return std::find(t.begin(), t.end(), title) != t.end();
    };
    std::vector<std::vector<std::string>> seen;
    runner.Add(pick("Inside Delivery"));
    runner.Add([&](QDialog& d) {
        seen.push_back(rows());
        pick("Lift Gate Service")(d);
    });
    runner.Add([&](QDialog& d) {
        seen.push_back(rows());
        pick("Inside Delivery")(d);  // already picked: takes it off
    });
    runner.Add([&](QDialog& d) {
        seen.push_back(rows());
        PointerClick(static_cast<frmQPO&>(d).link("mlblDone"));
    });
    RunQuoteWindow(ctx, ui, nullptr);
    ASSERT_EQ(seen.size(), 3u);
    auto in = [](const std::vector<std::string>& t, const char* s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    };
    EXPECT_TRUE(in(seen[0], "Inside Delivery charge"));
    EXPECT_FALSE(in(seen[0], "Lift Gate Service charge"));
    EXPECT_TRUE(in(seen[1], "Inside Delivery charge"));
    EXPECT_TRUE(in(seen[1], "Lift Gate Service charge"));
    EXPECT_FALSE(in(seen[2], "Inside Delivery charge"));
    EXPECT_TRUE(in(seen[2], "Lift Gate Service charge"));
    EXPECT_TRUE(TempOn().empty());
    EXPECT_EQ(runner.unanswered, 0);

    // The next quote of the same shipment charges nothing picked on the earlier window.
    runner.Add([](QDialog& d) { PointerClick(static_cast<frmQPO&>(d).link("mlblDone")); });
    RunQuoteWindow(ctx, ui, nullptr);
    EXPECT_FALSE(has("Lift Gate Service charge"));
    EXPECT_FALSE(has("Inside Delivery charge"));
}

// A window opened for a new quote after the Discounts link left an earlier one shows the new
// shipment's points, transit days, links and Canadian-funds state.
TEST_F(QuoteWindowTest, EachQuoteShowsItsOwnPointsTransitDaysAndLinks) {
    EnterShipment("48170", "96813", {{"500"}});
    ctx.q.OceanCube = "40";
    ctx.TransitDays = 7;
    ctx.settings->Save(settings::kExchangeRate, "1.3500");
    std::string dest1, dest2;
    bool rates1 = true, rates2 = false, cdn2 = true;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        dest1 = w.txtDestZip()->text().toStdString();
        rates1 = w.link("mlblRates")->isEnabled();
        PointerClick(w.link("mlblCDNExch"));
        EXPECT_TRUE(w.cdnShown());
        PointerClick(w.link("mlblDiscounts"));
    });
    RunQuoteWindow(ctx, ui, nullptr);

    EnterShipment("48170", "60601", {{"1200"}});
    ctx.TransitDays = 2;
    const QPixmap two = [&] {
        QLabel probe;
        std::uint8_t days = 2;
        ShowTransitDays(ctx.td.installDir, days, &probe);
        return probe.pixmap();
    }();
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        dest2 = w.txtDestZip()->text().toStdString();
        rates2 = w.link("mlblRates")->isEnabled();
        cdn2 = w.cdnShown();
        // The two-day picture, drawn on the panel's colour.
        const QImage shown = w.imgDays()->pixmap().toImage();
        EXPECT_EQ(shown, PictureOnBackground(two, shown.pixelColor(0, 0)).toImage());
        PointerClick(w.link("mlblDone"));
    });
    RunQuoteWindow(ctx, ui, nullptr);
    EXPECT_EQ(dest1.substr(0, 5), "96813");
    EXPECT_FALSE(rates1);
    EXPECT_EQ(dest2, "60601 -- " + ctx.q.Dest.CityText);
    EXPECT_TRUE(rates2);
    EXPECT_FALSE(cdn2);
    EXPECT_FALSE(ctx.q.ChangingDiscount);
}

TEST_F(QuoteWindowTest, CanadianFundsRowOncePerLayoutWithItsMessages) {
    struct Case {
        const char* orig;
        const char* dest;
        const char* rate;
        std::vector<std::string> messages;  // titles
        const char* title;                  // of the added row, "" for none
    };
    const std::vector<Case> cases = {
        {"48170", "60601", "1.3500", {}, "Charges in Canadian Funds at exchange rate of 1.3500"},
        {"48170", "60601", "1", {"No Exchange Rate set"}, ""},
        {"48170", "60601", "1.0000", {"No Exchange Rate set"}, ""},
        {"H2X1Y4", "M5V1A1", "1.3500", {"Conversion Error"}, ""},
        {"48170", "96813", "1.2500",
         {},
         "Land Charges in Canadian Funds at exchange rate of 1.2500"},
    };
    for (const auto& c : cases) {
        EnterShipment(c.orig, c.dest, {{"800", "100", "12"}});
        ctx.q.OceanCube = "60";
        ctx.settings->Save(settings::kExchangeRate, c.rate);
        ui.messages.clear();
        ui.answers = {kMsgNo, kMsgNo};
        RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
        ui.messages.clear();
        const QuoteGrid before = ctx.grid;
        const std::uint8_t lastRow = ctx.q.QuoteRow;
        const float landTotal = ctx.q.QuoteTotal;
        frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
        w.ShowGrid();
        ShowActive(w);
        PointerClick(w.link("mlblCDNExch"));
        PointerClick(w.link("mlblCDNExch"));
        std::vector<std::string> titles;
        for (const auto& m : ui.messages) titles.push_back(m.title);
        if (!c.messages.empty()) titles.resize(1);  // each click asks again
        EXPECT_EQ(titles, c.messages) << c.orig << " " << c.rate;
        if (*c.title == '\0') {
            EXPECT_EQ(ctx.grid.Rows, before.Rows) << c.rate;
        } else {
            EXPECT_EQ(ctx.q.QuoteRow, lastRow + 1);
            EXPECT_EQ(Text(w.gridLabel(lastRow + 1, QuoteColumn::Rate)), c.title);
            EXPECT_EQ(Text(w.gridLabel(lastRow + 1, QuoteColumn::Charge)),
                      FormatDollars(double(ParseAmountSingle(FormatDollars(landTotal))) *
                                    Val(c.rate)));
            EXPECT_TRUE(IsBlankCaption(ctx.grid.Rows[lastRow + 2][2].Text));
        }
        if (std::string(c.orig) == "H2X1Y4") {
            EXPECT_EQ(ui.messages.at(0).text,
                      "This price is in Canadian dollars.  Cannot convert to Canadian dollars.");
        }
        if (std::string(c.rate) == "1") {
            EXPECT_EQ(ui.messages.at(0).text,
                      "The Canadian exchange rate is set at par.  Would you like to set it?");
        }
        PointerClick(w.link("mlblDone"));
    }
}

// An Alaska quote without air service has no total: the window says the quote is not complete
// where the total would stand, once, and the Canadian-funds row of the land charges follows it.
TEST_F(QuoteWindowTest, QuoteWithoutItsTotalSaysItIsNotComplete) {
    struct Case {
        const char* cls;
        bool complete;
    };
    const Case cases[] = {{"175", false}, {"100", true}};
    for (const auto& c : cases) {
        EnterShipment("48170", "99505", {{"1500", c.cls}});
        ctx.settings->Save(settings::kExchangeRate, "1.3500");
        ui.messages.clear();
        std::vector<std::string> titles;
        std::string captionColour;
        int captionRow = -1, cdnRow = -1;
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            PointerClick(w.link("mlblCDNExch"));
            w.ShowGrid();  // showing the quote again adds nothing
            for (int r = 0; r < w.gridRowCount(); ++r) {
                const std::string t = Text(w.gridLabel(r, QuoteColumn::Rate));
                titles.push_back(t);
                if (t == "QUOTE NOT COMPLETE - NO TOTAL CHARGES") {
                    captionRow = r;
                    captionColour = ForeColor(w.gridLabel(r, QuoteColumn::Rate)).name().toStdString();
                    EXPECT_TRUE(w.gridLabel(r, QuoteColumn::Rate)->isVisibleTo(&w));
                    EXPECT_TRUE(Text(w.gridLabel(r, QuoteColumn::Charge)).empty());
                }
                if (t.rfind("Land Charges in Canadian Funds", 0) == 0) cdnRow = r;
            }
            PointerClick(w.link("mlblDone"));
        });
        RunQuoteWindow(ctx, ui, nullptr);
        const auto count = [&](const std::string& t) {
            return std::count(titles.begin(), titles.end(), t);
        };
        EXPECT_EQ(count("TOTAL CHARGES"), c.complete ? 1 : 0) << c.cls;
        EXPECT_EQ(count("QUOTE NOT COMPLETE - NO TOTAL CHARGES"), c.complete ? 0 : 1) << c.cls;
        EXPECT_EQ(ui.messages.size(), c.complete ? 0u : 1u) << c.cls;
        ASSERT_GE(cdnRow, 0) << c.cls;
        if (!c.complete) {
            EXPECT_EQ(captionColour, "#ff0000");
            // Two rows below the last charge, as the total would be; the land charges follow.
            EXPECT_TRUE(IsBlankCaption(titles.at(captionRow - 1)));
            EXPECT_EQ(titles.at(captionRow - 2), "BUNKER SURCHARGE");
            EXPECT_EQ(cdnRow, captionRow + 1);
        }
    }
}

// Every caption of a real quote is whole and clear of its neighbours: each text fits the label
// that shows it, the texts of one row do not run into each other, and every label lies inside
// the window. QUOTIVA_SCREENSHOTS names a folder to keep a picture of each quote in.
TEST_F(QuoteWindowTest, EveryCaptionOfAQuoteFitsAndStandsClear) {
    struct Case {
        const char* name;
        const char* orig;
        const char* dest;
        std::vector<Line> lines;
    };
    const std::vector<Case> cases = {
        {"one_line", "48170", "60601", {{"1200", "85"}}},
        {"canada_taxes", "H2X1Y4", "M5V1A1", {{"800", "100", "12"}, {"350", "100", "6"}}},
        {"hawaii", "48170", "96813", {{"500"}, {"250", "150"}}},
        {"alaska_no_air", "48170", "99505", {{"1500", "175"}}},
        {"deficit", "48170", "90210", {{"4100", "100"}, {"350", "70"}}},
        {"rated_as", "48170", "90210", {{"4400", "65"}}},
    };
    const QByteArray shots = qgetenv("QUOTIVA_SCREENSHOTS");
    for (const auto& c : cases) {
        EnterShipment(c.orig, c.dest, c.lines);
        ctx.q.OceanCube = "40";
        ctx.settings->Save(settings::kExchangeRate, "1.3500");
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            w.show();
            if (std::string(c.name) != "canada_taxes") PointerClick(w.link("mlblCDNExch"));
            int written = 0;
            for (int r = 0; r < w.gridRowCount(); ++r) {
                std::vector<std::pair<int, int>> spans;
                for (int col = 0; col < 4; ++col) {
                    QLabel* l = w.gridLabel(r, static_cast<QuoteColumn>(col));
                    if (IsBlankCaption(Text(l))) continue;
                    ++written;
                    const int advance = l->fontMetrics().horizontalAdvance(l->text());
                    EXPECT_LE(advance, l->width()) << c.name << " " << Text(l);
                    const QRect inWindow(l->mapTo(&w, QPoint(0, 0)), l->size());
                    EXPECT_TRUE(w.rect().contains(inWindow)) << c.name << " " << Text(l);
                    int left = inWindow.left();
                    if (l->alignment() & Qt::AlignRight) left = inWindow.right() + 1 - advance;
                    if (l->alignment() & Qt::AlignHCenter)
                        left = inWindow.left() + (inWindow.width() - advance) / 2;
                    spans.push_back({left, left + advance});
                }
                std::sort(spans.begin(), spans.end());
                for (std::size_t i = 1; i < spans.size(); ++i)
                    EXPECT_LT(spans[i - 1].second, spans[i].first) << c.name << " row " << r;
            }
            EXPECT_GT(written, 4) << c.name;
            if (!shots.isEmpty())
                w.grab().save(QString("%1/quote_%2.png").arg(QString(shots), c.name));
            PointerClick(w.link("mlblDone"));
        });
        RunQuoteWindow(ctx, ui, nullptr);
        EXPECT_EQ(runner.unanswered, 0) << c.name;
    }
}

TEST_F(QuoteWindowTest, ParYesOpensTheExchangeRateWindow) {
    SetPoints();
    ctx.settings->Save(settings::kExchangeRate, "1");
    int opened = 0;
    ctx.ShowExchangeRateWindow = [&] { ++opened; };
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    ShowActive(w);
    ui.answers = {kMsgNo, kMsgYes};
    PointerClick(w.link("mlblCDNExch"));
    EXPECT_EQ(opened, 0);
    PointerClick(w.link("mlblCDNExch"));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(w.cdnShown());
    PointerClick(w.link("mlblDone"));
}

}  // namespace
}  // namespace quotiva
