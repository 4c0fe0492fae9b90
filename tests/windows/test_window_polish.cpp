// What a user sees on the main and quote windows: captions and the transit-days picture follow
// the points as verified now, the city pick list covers no class box and no piece of a label,
// the quote window's accessorial list covers no amount, and its transit-days picture sits on the
// panel's colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "box_typing.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "quote_fixture.h"
#include "rating/quote_run.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "windows/link_label.h"
#include "windows/quote_window.h"
#include "windows/transit_days.h"

namespace quotiva {
namespace {

using testing::Line;
using testing::PointerClick;

class MainWindowPolishTest : public testing::MainWindowTest {};

// Every way a verified point stops being verified, from two verified points with their captions
// and the transit-days picture shown.
TEST_F(MainWindowPolishTest, CaptionsAndTransitPictureFollowThePointsAsVerifiedNow) {
    Start();
    struct Case {
        const char* name;
        QString origin, dest;  // the verified points the case starts from
        std::function<void()> act;
        bool originLost, destLost;
        int messages;  // message windows the case shows
    };
    auto typeOnly = [this](QLineEdit* box, const char* text) {
        return [this, box, text] { Type(box, text); };
    };
    auto typeAndLeave = [this](QLineEdit* box, const char* text) {
        return [this, box, text] { TypeAndLeave(box, text); };
    };
    // Left by a click on a weight box, so the other point box is not left (and verified) again.
    auto typeAndClickAway = [this](QLineEdit* box, const char* text) {
        return [this, box, text] {
            Type(box, text);
            form->txtWeight[0]->setFocus(Qt::MouseFocusReason);
            Settle();
        };
    };
    const std::vector<Case> cases = {
        {"origin typed over", "10001", "90210", typeOnly(form->txtOzip, "6"), true, false, 0},
        {"origin emptied", "10001", "90210", typeAndLeave(form->txtOzip, ""), true, false, 0},
        {"origin not found", "10001", "90210", typeAndLeave(form->txtOzip, "00000"), true, false,
         1},
        {"origin waiting on the city list", "10001", "90210", typeAndLeave(form->txtOzip, "Abilene"),
         true, false, 0},
        {"origin offshore, refused", "10001", "90210", typeAndLeave(form->txtOzip, "99501"), true,
         false, 1},
        {"refused origin sends the offshore destination back", "10001", "96813",
         typeAndClickAway(form->txtOzip, "00901"), true, true, 1},
        {"destination typed over", "10001", "90210", typeOnly(form->txtdzip, "9"), false, true, 0},
        {"destination emptied", "10001", "90210", typeAndLeave(form->txtdzip, ""), false, true, 0},
        {"destination not found", "10001", "90210", typeAndLeave(form->txtdzip, "99999"), false,
         true, 1},
        {"destination waiting on the city list", "10001", "90210",
         typeAndLeave(form->txtdzip, "abilene"), false, true, 0},
        {"destination needs special service", "10001", "90210",
         typeAndLeave(form->txtdzip, "96742"), false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points(c.origin, c.dest);
        ASSERT_NE(ctx.q.Orig.Country, kCountryNotVerified);
        ASSERT_NE(ctx.q.Dest.Country, kCountryNotVerified);
        ASSERT_FALSE(form->lblOrigCityState->text().isEmpty());
        ASSERT_FALSE(form->lblDestCityState->text().isEmpty());
        ASSERT_TRUE(form->imgDays->isVisible());
        const QString origCaption = form->lblOrigCityState->text();
        const QString destCaption = form->lblDestCityState->text();

        seen.clear();
        for (int m = 0; m < c.messages; ++m) ExpectMessage();
        c.act();
        Settle();
        EXPECT_EQ(static_cast<int>(seen.size()), c.messages);
        EXPECT_EQ(ctx.q.Orig.Country == kCountryNotVerified, c.originLost);
        EXPECT_EQ(ctx.q.Dest.Country == kCountryNotVerified, c.destLost);
        EXPECT_EQ(form->lblOrigCityState->text(), c.originLost ? QString() : origCaption);
        EXPECT_EQ(form->lblDestCityState->text(), c.destLost ? QString() : destCaption);
        EXPECT_FALSE(form->imgDays->isVisible());
        EXPECT_FALSE(form->lblCall->isVisible());

        // A list still waiting is answered and both boxes emptied, so the next case starts from
        // a free window and leaves no half-typed point behind.
        if (ctx.q.CityPickPending) {
            form->lstCities->setCurrentRow(0);
            QTest::keyClick(form->lstCities, Qt::Key_Return);
            Settle();
            ASSERT_FALSE(ctx.q.CityPickPending);
        }
        form->txtOzip->setText("");
        form->txtdzip->setText("");
    }
    // Verified again, both captions and the picture come back.
    Points("10001", "90210");
    EXPECT_FALSE(form->lblOrigCityState->text().isEmpty());
    EXPECT_FALSE(form->lblDestCityState->text().isEmpty());
    EXPECT_TRUE(form->imgDays->isVisible());
    EXPECT_EQ(runner.unanswered, 0);
}

// The pick list and its caption hide no line control, and whatever they do cover (the ocean-
// volume controls of an offshore destination) lies wholly behind them.
TEST_F(MainWindowPolishTest, CityPickListCoversNoClassBoxAndNoPieceOfALabel) {
    Start();
    Points("10001", "96813");
    ASSERT_TRUE(form->lblDensity->isVisible());
    ASSERT_TRUE(form->chkHawaiiWillCall->isVisible());
    for (QLineEdit* box : {form->txtOzip, form->txtdzip}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Type(box, "abilene");
        Leave(box);
        ASSERT_TRUE(ctx.q.CityPickPending);
        ASSERT_TRUE(form->lstCities->isVisible());
        const QRect list = form->lstCities->geometry();
        const QRect area = list.united(form->lblChooseCity->geometry());
        // The caption shows whole on one line.
        EXPECT_GE(form->lblChooseCity->width(), form->lblChooseCity->sizeHint().width());
        EXPECT_LE(form->lblChooseCity->geometry().bottom(), list.top());
        for (int i = 0; i < kLineCount; ++i) {
            for (QWidget* w : std::initializer_list<QWidget*>{
                     form->txtWeight[i], form->cmbclass[i], form->txtDensity[i], form->lblClass[i],
                     form->lblweight[i], form->lblPCF[i]})
                EXPECT_FALSE(area.intersects(w->geometry())) << w->objectName().toStdString();
        }
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The bubble is decoration drawn behind every control, wherever it floats.
            if (w == form->lstCities || w == form->lblChooseCity || w == form->imgBubble ||
                !w->isVisible())
                continue;
            if (!w->geometry().intersects(area)) continue;
            const std::string name = w->objectName().toStdString();
            EXPECT_TRUE(area.contains(w->geometry())) << name << " shows around the list";
            // Behind it, not over it.
            QWidget* top = form->childAt(w->geometry().center());
            EXPECT_TRUE(top == form->lstCities || form->lstCities->isAncestorOf(top) ||
                        top == form->lblChooseCity)
                << name << " is drawn over the list";
        }
        form->lstCities->setCurrentRow(1);
        QTest::keyClick(form->lstCities, Qt::Key_Return);
        Settle();
        ASSERT_FALSE(ctx.q.CityPickPending);
        // The destination was chosen from the list again: its ocean controls come back.
        if (box == form->txtdzip) Points("10001", "96813");
    }
    EXPECT_EQ(runner.unanswered, 0);
}

class QuoteWindowPolishTest : public testing::QuoteContextTest {};

// The unfolded accessorial list leaves every amount of the quote in sight: no grid cell with
// text and not the discount box, whatever the quote's rows.
TEST_F(QuoteWindowPolishTest, AccessorialListCoversNoAmount) {
    struct Case {
        const char* orig;
        const char* dest;
        std::vector<Line> lines;
    };
    const std::vector<Case> cases = {
        {"48170", "60601", {{"1200", "85"}}},
        {"48170", "60601", {{"100", "50"}, {"250", "77.5"}, {"80", "500"}, {"40"}, {"3000"}}},
        {"48170", "96813", {{"500"}}},
        {"H2X1Y4", "M5V1A1", {{"800", "100", "12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orig) + " to " + c.dest);
        EnterShipment(c.orig, c.dest, c.lines);
        ctx.q.OceanCube = "60";
        ui.answers = {kMsgNo, kMsgNo};
        RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
        frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
        w.ShowGrid();
        w.show();
        PointerClick(w.link("mlblAccess"));
        ASSERT_TRUE(w.lstAccessorials()->isVisible());  // the click opened it
        for (int tick = 0; tick < 50 && w.timer1()->isActive(); ++tick) w.Timer1_Timer();
        ASSERT_FALSE(w.timer1()->isActive());
        const QRect list = w.lstAccessorials()->geometry();
        EXPECT_TRUE(w.rect().contains(list));
        int amounts = 0;
        for (int r = 0; r < w.gridRowCount(); ++r)
            for (int col = 0; col < 4; ++col) {
                QLabel* cell = w.gridLabel(r, static_cast<QuoteColumn>(col));
                if (cell->text().trimmed().isEmpty() || !cell->isVisible()) continue;
                ++amounts;
                const QRect at(cell->mapTo(&w, QPoint(0, 0)), cell->size());
                EXPECT_FALSE(list.intersects(at))
                    << "row " << r << " column " << col << ": " << cell->text().toStdString();
            }
        EXPECT_GT(amounts, 3);
        if (w.txtChgDisc()->isVisible()) {
            const QRect box(w.txtChgDisc()->mapTo(&w, QPoint(0, 0)), w.txtChgDisc()->size());
            EXPECT_FALSE(list.intersects(box));
        }
        PointerClick(w.link("mlblDone"));
    }
}

// The picture is the installation's, drawn on the panel's colour: no pixel of the main window's
// blue is left around it, and the picture itself is unchanged.
TEST_F(QuoteWindowPolishTest, TransitPictureSitsOnThePanelColour) {
    EnterShipment("48170", "60601", {{"1200"}});
    ctx.TransitDays = 3;
    RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
    frmQPO w(ctx, ctx.q, ctx.grid, ctx.TransitDays, ui);
    w.ShowGrid();
    testing::ShowActive(w);
    const QImage shown = w.imgDays()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage original =
        TransitDayPictures(ctx.td.installDir)[2].toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), original.size());
    const auto* panel = w.findChild<QWidget*>("Image1");
    ASSERT_NE(panel, nullptr);
    const QColor panelColour = panel->palette().color(QPalette::Window);
    const QColor mainBlue = original.pixelColor(0, 0);
    ASSERT_NE(panelColour, mainBlue);
    EXPECT_EQ(shown.pixelColor(0, 0), panelColour);
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), panelColour);
    // The middle of the picture (its figure) is as the installation drew it.
    for (int y = shown.height() / 4; y < shown.height() * 3 / 4; ++y)
        for (int x = shown.width() / 4; x < shown.width() * 3 / 4; ++x)
            ASSERT_EQ(shown.pixel(x, y), original.pixel(x, y)) << x << "," << y;
    // Nowhere a trace of the blue: no pixel leans to blue as the blue or its blends with the
    // picture's rim do.
    int bluish = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor p = shown.pixelColor(x, y);
            if (p.blue() - p.red() > 30) ++bluish;
        }
    EXPECT_EQ(bluish, 0);
    PointerClick(w.link("mlblDone"));
}

}  // namespace
}  // namespace quotiva
