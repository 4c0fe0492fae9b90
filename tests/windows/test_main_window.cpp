// The main window on the sample installation: start-up, point entry and the city pick list,
// offshore points, entry modes, the Rate command's checks in their order, the accessorial
// drop-down and choice, the default origin and classes, exit and unload.
#include <QCheckBox>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "box_typing.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "rating/quote_ui.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/table_database.h"
#include "tariffdata/turn_holder.h"
#include "windows/about_window.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/twips.h"

namespace quotiva::testing {
namespace {

std::string readText(const std::string& path) {
    std::ifstream f(path);
    std::string line, all;
    while (std::getline(f, line)) all += line;
    return all;
}

TEST_F(MainWindowTest, StartUpFillsCaptionClassesAndHidesTheOptionalControls) {
    SaveSetting(settings::kDefaultClass[0], "85");
    SaveSetting(settings::kDefaultClass[2], "92.5");
    SaveSetting(settings::kDefaultClass[4], "not a class");
    Start();
    const std::string date = readText(copy.dir() + "/data/effdate.dat");
    ASSERT_FALSE(date.empty());
    EXPECT_EQ(form->windowTitle().toStdString(), "Halvard Quotiva2002 -- rates effective " + date);
    const char* expected[] = {"85", "100", "92.5", "100", nullptr};
    for (int i = 0; i < 5; ++i) {
        auto* box = form->findChild<QComboBox*>(QString("cmbclass(%1)").arg(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 18);
        if (expected[i]) {
            EXPECT_EQ(box->currentText().toStdString(), expected[i]) << i;
        }
    }
    // A saved class that is none of the list leaves the box as the list put it.
    EXPECT_EQ(form->cmbclass[4]->currentIndex(), 0);
    for (const char* hidden : {"lstCities", "lblChooseCity", "lblDensity", "lblClickHere",
                               "txtOceanDensity", "chkHawaiiWillCall", "imgDays", "lblCall",
                               "lstAccessorials", "lblHelpDesk", "lblFSC", "lblAbout",
                               "lblPCF(0)", "txtDensity(3)"})
        EXPECT_FALSE(form->findChild<QWidget*>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(28, 63, 136));
    EXPECT_TRUE(form->timBubble->isActive());
    EXPECT_EQ(form->timBubble->interval(), 3000);
    EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
    EXPECT_EQ(ctx.q.Dest.Country, kCountryNotVerified);
    EXPECT_EQ(form->HelpFile(), copy.dir() + "/help/q2002.hlp");
    EXPECT_EQ(runner.shown.size(), 0u);
    EXPECT_TRUE(stdBox.calls.empty());
}

TEST(MainWindowStartUp, AFailedStartUpShowsTheErrorNumberAndDescription) {
    struct Case {
        const char* removed;
        int number;
    };
    for (const Case& c : {Case{"data/q2002.mdb", 3024}, Case{"data/states.dat", 53},
                          Case{"data/effdate.dat", 53}}) {
        SampleCopy copy;
        std::filesystem::remove(copy.dir() + "/" + c.removed);
        AppContext ctx;
        ScriptedMessageBox box;
        ctx.msgBox = &box;
        UseSampleCopy(ctx, copy);
        Form3 form(ctx);
        EXPECT_FALSE(form.Form_Load()) << c.removed;
        ASSERT_EQ(box.calls.size(), 1u) << c.removed;
        const std::string prefix = " " + std::to_string(c.number) + "\n";
        EXPECT_EQ(box.calls[0].text.substr(0, prefix.size()), prefix) << box.calls[0].text;
        EXPECT_GT(box.calls[0].text.size(), prefix.size());
        EXPECT_EQ(box.calls[0].style, 0);
        EXPECT_EQ(box.calls[0].title, "Quotiva");
    }
}

TEST_F(MainWindowTest, StatesFileLinesPastItsRowsAreToldOnceAtStartUp) {
    {
        std::ofstream states(copy.dir() + "/data/states.dat", std::ios::app);
        states << "Extra One,XX.HGL\nExtra Two,XY.HGL\n";
    }
    Start();
    ASSERT_EQ(stdBox.calls.size(), 1u);
    EXPECT_NE(stdBox.calls[0].text.find("only the first 61 were loaded"), std::string::npos)
        << stdBox.calls[0].text;
    EXPECT_EQ(stdBox.calls[0].style, 48);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, PointsVerifyByZipPostalCodeAndCity) {
    Start();
    struct Case {
        QString typed;
        std::string shown;     // the box after leaving it
        std::string caption;   // lblOrigCityState
        int country;
    };
    const std::vector<Case> cases = {
        {"10001", "10001", "New York, NY", kCountryUS},
        {"m5v1a1", "M5V1A1", "Toronto, ON", kCountryCanada},
        {"spring arbor", "Spring Arbor, MI", "Spring Arbor, MI", kCountryUS},
    };
    for (const auto& c : cases) {
        Type(form->txtOzip, c.typed);
        // Letters are upper-cased as they are typed.
        EXPECT_EQ(form->txtOzip->text(), c.typed.toUpper());
        Leave(form->txtOzip);
        EXPECT_EQ(form->txtOzip->text().toStdString(), c.shown);
        EXPECT_EQ(form->lblOrigCityState->text().toStdString(), c.caption);
        EXPECT_EQ(ctx.q.Orig.Country, c.country) << c.typed.toStdString();
        EXPECT_EQ(Focus(), form->txtdzip);
    }
    // A character typed into a verified origin makes it unverified again; moving the cursor
    // does not.
    form->txtOzip->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClick(form->txtOzip, Qt::Key_End);
    EXPECT_EQ(ctx.q.Orig.Country, kCountryUS);
    QTest::keyClick(form->txtOzip, Qt::Key_Backspace);
    EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
    TypeAndLeave(form->txtOzip, "10001");

    // The destination the same way; Enter in it goes on to the first weight.
    Type(form->txtdzip, "90210");
    QTest::keyClick(form->txtdzip, Qt::Key_Return);
    Settle();
    EXPECT_EQ(form->lblDestCityState->text().toStdString(), "Beverly Hills, CA");
    EXPECT_EQ(Focus(), form->txtWeight[0]);
    EXPECT_TRUE(form->imgDays->isVisible());
    EXPECT_GE(form->imgDays->property("picture").toInt(), 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

// The point, weight and density boxes select their text without its blanks when the user comes
// to them, whichever way: a click from another box, a click while the hand trembles (the window
// runs while the button is down), and a click into a box that Tab has just reached. The keys
// typed next replace the text, and the window's own work on entering the box still happens.
TEST_F(MainWindowTest, AClickThatBringsTheFocusSelectsAPointWeightOrDensityBoxsText) {
    Start();
    Points("M5V1A1", "T2P1A1");  // Canada to Canada: the lines take densities
    form->txtWeight[0]->setText("500");
    form->txtDensity[0]->setText(" 8.5 ");
    const auto click = [](QLineEdit* box) { ClickIntoText(box); };
    const auto tremble = [](QLineEdit* box) {
        const QPoint at = InsideText(box);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        Settle();
        for (const QPoint step : {QPoint(1, 0), QPoint(2, 1), QPoint(4, 1), QPoint(6, 0)})
            QTest::mouseMove(box, at + step);
        QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(6, 0));
    };
    struct Box {
        QLineEdit* box;
        QLineEdit* beside;  // Tab from here (Shift+Tab when `back`) reaches the box
        bool back;
        std::array<const char*, 3> keys;  // typed after each way of coming to the box
        std::array<const char*, 3> shown;
    };
    const std::vector<Box> boxes = {
        {form->txtOzip,
         form->txtdzip,
         true,
         {"h2x1y4", "m5v1a1", "h2x1y4"},
         {"H2X1Y4", "M5V1A1", "H2X1Y4"}},
        {form->txtdzip,
         form->txtOzip,
         false,
         {"h3a1a1", "t2p1a1", "h3a1a1"},
         {"H3A1A1", "T2P1A1", "H3A1A1"}},
        {form->txtWeight[0], form->txtdzip, false, {"700", "650", "1200"}, {"700", "650", "1200"}},
        {form->txtDensity[0],
         form->txtWeight[0],
         false,
         {"12", "9", "10.5"},
         {" 12 ", " 9 ", " 10.5 "}},
    };
    for (int way = 0; way < 3; ++way) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.box->objectName().toStdString() + " way " + std::to_string(way));
            const QString before = b.box->text();
            ClickIntoText(b.beside);
            Settle();
            if (way == 0) click(b.box);
            if (way == 1) tremble(b.box);
            if (way == 2) {
                PressKey(b.back ? Qt::Key_Backtab : Qt::Key_Tab);
                Settle();
                ASSERT_EQ(QApplication::focusWidget(), b.box);
                click(b.box);
            }
            ASSERT_EQ(QApplication::focusWidget(), b.box);
            Settle();
            EXPECT_EQ(b.box->selectedText(), before.trimmed());
            TypeKeys(b.keys[way]);
            EXPECT_EQ(b.box->text().toStdString(), b.shown[way]);
        }
    }
    // Letters typed into a point box that Shift+Tab reached are typing, though the window writes
    // their capitals and not the box: a click after them places the cursor.
    ClickIntoText(form->txtdzip);
    PressKey(Qt::Key_Backtab);
    TypeKeys("hxy");
    QTest::mouseClick(form->txtOzip, Qt::LeftButton, {}, Between(form->txtOzip, 1, 2));
    EXPECT_FALSE(form->txtOzip->hasSelectedText());
    EXPECT_EQ(form->txtOzip->text().toStdString(), "HXY");
    PressKey(Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    TypeKeys("h2x1y4");
    // Every point typed was verified on leaving, and coming to the weight refreshed the lane.
    PressKey(Qt::Key_Tab);
    Settle();
    EXPECT_EQ(ctx.q.Orig.Country, kCountryCanada);
    EXPECT_EQ(ctx.q.Dest.Country, kCountryCanada);
    EXPECT_EQ(form->lblDestCityState->text().toStdString(), "Montreal, QC");
    EXPECT_TRUE(form->imgDays->isVisible());
    EXPECT_TRUE(form->txtDensity[0]->isVisible());
    EXPECT_TRUE(seen.empty());
}

// The transit days are worked out for the lane on screen and kept while its boxes are left; a
// point that loses its verification hides them, and the same lane verified again shows them
// again.
TEST_F(MainWindowTest, TransitDaysFollowTheLaneOnScreen) {
    Start();
    Points("10001", "90210");
    ASSERT_TRUE(form->imgDays->isVisible());
    const int days = ctx.TransitDays;
    const int picture = form->imgDays->property("picture").toInt();
    ASSERT_GT(days, 0);
    TypeAndLeave(form->txtdzip, "90210");
    Leave(form->txtWeight[0]);
    EXPECT_TRUE(form->imgDays->isVisible());
    EXPECT_EQ(ctx.TransitDays, days);
    for (QLineEdit* box : {form->txtOzip, form->txtdzip}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString verified = box->text();
        ExpectMessage();
        TypeAndLeave(box, "00000");
        EXPECT_FALSE(form->imgDays->isVisible());
        TypeAndLeave(box, verified);
        EXPECT_TRUE(form->imgDays->isVisible());
        EXPECT_EQ(ctx.TransitDays, days);
        EXPECT_EQ(form->imgDays->property("picture").toInt(), picture);
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, UnknownPointsAreReportedAndEmptyBoxesAreNot) {
    Start();
    TypeAndLeave(form->txtOzip, "");
    EXPECT_TRUE(seen.empty());

    struct Case {
        bool dest;
        QString typed;
        std::string text;
    };
    const std::string origin = "Origin was not verified.  Please try again.";
    const std::string dest = "Destination was not verified.  Please try again.";
    const std::vector<Case> cases = {
        {false, "00000", origin},
        {false, "Nowhere Town", origin},
        {false, "X9X9X9", origin},
        {false, QString(2000, 'A'), origin},
        {false, "'; DROP TABLE us_cities; --", origin},
        {false, "Montr\u00e9al\"", origin},
        {true, "99999", dest},
        {true, "Q'\"%_*", dest},
    };
    for (const auto& c : cases) {
        QLineEdit* box = c.dest ? form->txtdzip : form->txtOzip;
        if (c.dest) form->txtOzip->setText("");  // so leaving the origin reports nothing
        ExpectMessage();
        TypeAndLeave(box, c.typed);
        ASSERT_FALSE(seen.empty()) << c.typed.toStdString();
        EXPECT_EQ(seen.back().text, c.text) << c.typed.toStdString();
        EXPECT_EQ(seen.back().title, "Data Entry Error");
        EXPECT_EQ(Focus(), box) << c.typed.toStdString();
        EXPECT_EQ(ctx.q.point(c.dest).Country, kCountryNotVerified);
        EXPECT_FALSE(ctx.q.CityPickPending);
    }
    EXPECT_EQ(seen.size(), cases.size());
    form->txtdzip->setText("");
    // Blanks only count as an empty box, and a text with a comma is taken for a picked city:
    // neither is looked up, neither is verified.
    TypeAndLeave(form->txtOzip, "     ");
    TypeAndLeave(form->txtOzip, "1,200");
    EXPECT_EQ(seen.size(), cases.size());
    EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
    // Nothing typed reached the database as SQL: the tables are whole.
    TypeAndLeave(form->txtOzip, "10001");
    EXPECT_EQ(ctx.q.Orig.Country, kCountryUS);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, PickListHoldsTheWindowUntilACityIsChosen) {
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    Type(form->txtdzip, "abilene");
    // The pointer goes over "Customize" onto its first item before Tab leaves the box: the
    // group stays open while the list waits.
    MoveMouseOver(form->lblCustomize);
    MoveMouseOver(form->lblApplyAccessorials);
    Leave(form->txtdzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    ASSERT_TRUE(form->lstCities->isVisible());
    EXPECT_TRUE(form->lblChooseCity->isVisible());
    EXPECT_EQ(form->lblChooseCity->text(), "Choose a city and state/province");
    ASSERT_EQ(form->lstCities->count(), 2);
    EXPECT_EQ(form->lstCities->item(0)->text(), "Abilene, KS");
    EXPECT_EQ(form->lstCities->item(1)->text(), "Abilene, TX");
    EXPECT_EQ(Focus(), form->lstCities);

    // While the list waits: the Rate command, the accessorial link, the exit link and the hover
    // of top-level links do nothing.
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    PointerClick(form->lblApplyAccessorials);
    PointerClick(form->lblExit);
    // Over the background, which closes the group, and onto "Customize" again.
    MoveMouseOver(form.get(), QPoint(form->width() - 4, form->height() - 4));
    MoveMouseOver(form->lblCustomize);
    EXPECT_EQ(quoteRuns, 0);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->lblFSC->isVisible());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(form->isVisible());

    // Leaving the list without a choice tells it once, and the user goes on: the list closes,
    // the window is free again and the destination stays unverified.
    ExpectMessage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Destination was not verified.  Choose a city.  Please try again.");
    EXPECT_EQ(seen[0].title, "Data Entry Error");
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_FALSE(form->lstCities->isVisible());
    EXPECT_FALSE(form->lblChooseCity->isVisible());
    EXPECT_NE(Focus(), form->lstCities);
    EXPECT_EQ(ctx.q.Dest.Country, kCountryNotVerified);
    EXPECT_EQ(form->lblDestCityState->text(), "");
    // The window is the user's again: the Rate command acts, tells that the destination typed
    // is not verified and returns to it.
    ExpectMessage();
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Focus(), form->txtdzip);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Destination was not verified.  Please try again.");
    EXPECT_EQ(seen[1].title, "Data Entry Error");
    EXPECT_EQ(quoteRuns, 0);
    // Leaving the box again brings the list back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(ctx.q.CityPickPending);
    EXPECT_EQ(Focus(), form->lstCities);
    EXPECT_EQ(seen.size(), 2u);

    // A click on a city chooses it.
    QListWidgetItem* tx = form->lstCities->item(1);
    QTest::mouseClick(form->lstCities->viewport(), Qt::LeftButton, {},
                      form->lstCities->visualItemRect(tx).center());
    Settle();
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_FALSE(form->lstCities->isVisible());
    EXPECT_EQ(form->txtdzip->text(), "Abilene, TX");
    EXPECT_EQ(ctx.q.Dest.State, "TX");
    EXPECT_EQ(ctx.q.Dest.Country, kCountryUS);
    EXPECT_EQ(Focus(), form->txtWeight[0]);
    // A text holding a comma is not looked up again.
    TypeAndLeave(form->txtdzip, "Abilene, TX");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, OriginPickListLeftWithoutChoiceUsesItsOwnWording) {
    Start();
    Type(form->txtOzip, "Abilene");
    Leave(form->txtOzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    ExpectMessage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Origin was not verified. Choose a city.  Please try again.");
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
    // Back in the origin box and out again: the list comes back, without a notice.
    form->txtOzip->setFocus(Qt::MouseFocusReason);
    Settle();
    Leave(form->txtOzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    ASSERT_EQ(Focus(), form->lstCities);
    EXPECT_EQ(seen.size(), 1u);
    // Choosing with the keyboard: the arrow keys select a row, Enter takes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_EQ(form->txtOzip->text(), form->lstCities->item(form->lstCities->currentRow())->text());
    EXPECT_EQ(ctx.q.Orig.Country, kCountryUS);
    EXPECT_EQ(Focus(), form->txtdzip);
    // Enter on the row the list shows as current takes it, before any arrow key.
    Type(form->txtdzip, "abilene");
    Leave(form->txtdzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    ASSERT_EQ(Focus(), form->lstCities);
    form->lstCities->clearSelection();
    form->lstCities->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_EQ(form->txtdzip->text(), "Abilene, TX");
    EXPECT_EQ(seen.size(), 1u);
    // A click in the origin box while a list waits: leaving the list without a choice is told
    // once, and the user is in the origin box.
    Type(form->txtdzip, "abilene");
    Leave(form->txtdzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    form->lstCities->clearSelection();
    ExpectMessage();
    QTest::mouseClick(form->txtOzip, Qt::LeftButton);
    Settle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Destination was not verified.  Choose a city.  Please try again.");
    EXPECT_EQ(Focus(), form->txtOzip);
    EXPECT_FALSE(ctx.q.CityPickPending);
    // Enter with no row at all in the list (none current): told, and the list keeps the focus.
    Leave(form->txtOzip);
    Leave(form->txtdzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    ASSERT_EQ(Focus(), form->lstCities);
    form->lstCities->clearSelection();
    form->lstCities->setCurrentRow(-1);
    ExpectMessage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(Focus(), form->lstCities);
    EXPECT_TRUE(ctx.q.CityPickPending);
    // With a city selected, leaving the list chooses it.
    form->lstCities->setCurrentRow(1);
    QTest::mouseClick(form->txtOzip, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_EQ(form->txtdzip->text(), "Abilene, TX");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, OffshoreOriginsAreRefused) {
    Start();
    struct Case {
        QString typed;
        std::string region;
    };
    for (const Case& c : {Case{"99501", "Alaska"}, Case{"96813", "Hawaii"},
                          Case{"00901", "Puerto Rico"}, Case{"Anchorage", "Alaska"}}) {
        ExpectMessage();
        TypeAndLeave(form->txtOzip, c.typed);
        ASSERT_FALSE(seen.empty()) << c.typed.toStdString();
        EXPECT_EQ(seen.back().text, "Contact your HALVARD representative about outbound service from " +
                                        c.region + ".");
        EXPECT_EQ(seen.back().title, "HALVARD Service");
        EXPECT_EQ(form->txtOzip->text(), "");
        EXPECT_EQ(form->lblOrigCityState->text(), "");
        EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
        EXPECT_EQ(Focus(), form->txtOzip);
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, OffshoreDestinationsShowTheirControlsAndUseGateways) {
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    struct Case {
        QString typed;
        bool ocean;
        bool willCall;
        std::string state;
    };
    for (const Case& c : {Case{"99501", false, false, "AK"}, Case{"96813", true, true, "HI"},
                          Case{"00901", true, false, "PR"}, Case{"Honolulu", true, true, "HI"}}) {
        TypeAndLeave(form->txtdzip, c.typed);
        const std::string what = c.typed.toStdString();
        EXPECT_EQ(ctx.q.OffshoreState, c.state) << what;
        EXPECT_NE(ctx.q.OffshoreZip, "") << what;
        EXPECT_NE(ctx.q.Dest.Zip, ctx.q.OffshoreZip) << what << ": rated to the gateway";
        EXPECT_EQ(ctx.q.Dest.Country, kCountryUS) << what;
        EXPECT_EQ(form->txtOceanDensity->isVisible(), c.ocean) << what;
        EXPECT_EQ(form->lblClickHere->isVisible(), c.ocean) << what;
        EXPECT_EQ(form->chkHawaiiWillCall->isVisible(), c.willCall) << what;
    }
    // A mainland destination typed after an offshore one keeps none of its offshore state.
    TypeAndLeave(form->txtdzip, "Spring Arbor");
    EXPECT_EQ(ctx.q.OffshoreZip, "");
    EXPECT_EQ(ctx.q.OffshoreState, "");
    EXPECT_FALSE(ctx.q.DestIsHI);
    EXPECT_FALSE(form->txtOceanDensity->isVisible());
    EXPECT_TRUE(seen.empty());

    // Special-service and no-service ZIPs are sent to the service center and stay unverified.
    for (const QString& z : {QString("96742"), QString("99546")}) {
        ExpectMessage();
        TypeAndLeave(form->txtdzip, z);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().text, "Please contact your Halvard Service Center about this shipment");
        EXPECT_EQ(seen.back().title, "Special Service");
        EXPECT_EQ(Focus(), form->txtdzip);
        EXPECT_EQ(ctx.q.Dest.Country, kCountryNotVerified);
    }
    EXPECT_EQ(runner.unanswered, 0);
}

// Sets the lines' weights (and densities) as typed.
void fillLines(Form3& f, const std::vector<QString>& weights, const std::vector<QString>& dens = {}) {
    for (int i = 0; i < 5; ++i) {
        f.txtWeight[i]->setText(i < static_cast<int>(weights.size()) ? weights[i] : "");
        f.txtDensity[i]->setText(i < static_cast<int>(dens.size()) ? dens[i] : "");
    }
}

TEST_F(MainWindowTest, ANewOriginChoosesTheOffshoreGatewayAgainBeforeRating) {
    Start();
    struct Case {
        QString origin, dest, newOrigin;
        std::string gateway;  // the new origin's gateway
    };
    // Hawaii goes through the cheapest West Coast gateway from the origin, Puerto Rico through
    // the gateway of the origin's service center.
    const std::vector<Case> cases = {
        {"10001", "96813", "90210", "90670"},
        {"90210", "96813", "10001", "98168"},
        {"90210", "96813", "Spring Arbor", "98168"},
        {"10001", "00901", "33101", "32254"},
        {"33101", "00901", "10001", "07072"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dest.toStdString() + " from " + c.newOrigin.toStdString());
        Points(c.origin, c.dest);
        ASSERT_EQ(ctx.q.OffshoreZip, c.dest.toStdString());
        ASSERT_NE(ctx.q.Dest.Zip, c.gateway) << "the first origin must use another gateway";
        const QString caption = form->lblDestCityState->text();

        TypeAndLeave(form->txtOzip, c.newOrigin);
        EXPECT_EQ(ctx.q.Dest.Zip, c.gateway);
        EXPECT_EQ(ctx.q.Dest.Zip3, c.gateway.substr(0, 3));
        EXPECT_EQ(ctx.q.Dest.Subscript, ZipSubscript(ctx.td, c.gateway.substr(0, 3)));
        EXPECT_EQ(ctx.q.Dest.Country, kCountryUS);
        EXPECT_EQ(ctx.q.OffshoreZip, c.dest.toStdString());
        EXPECT_EQ(form->lblDestCityState->text(), caption);
        EXPECT_TRUE(form->txtOceanDensity->isVisible());

        // The quote is rated on the new origin's lane to its gateway.
        fillLines(*form, {"500"});
        form->txtOceanDensity->setText("40");
        std::string ratedTo;
        std::int32_t ratedGrid = 0;
        form->setQuoteRunner([&] {
            ratedTo = ctx.q.Dest.Zip;
            ratedGrid = ctx.q.GridCode;
        });
        QTest::mouseClick(form->lblrate, Qt::LeftButton);
        Settle();
        EXPECT_EQ(ratedTo, c.gateway);
        EXPECT_EQ(ratedGrid, LaneGridCodeNumber(ctx.td, ctx.q.Orig.Subscript,
                                                ZipSubscript(ctx.td, c.gateway.substr(0, 3))));
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, ARefusedOriginSendsAnOffshoreDestinationBackToVerification) {
    Start();
    Points("10001", "96813");
    ASSERT_EQ(ctx.q.Dest.Country, kCountryUS);
    // The origin box left by a click on a weight box, so the destination box is not left again.
    auto typeOriginAndClickAway = [&](const QString& text) {
        Type(form->txtOzip, text);
        form->txtWeight[0]->setFocus(Qt::MouseFocusReason);
        Settle();
    };
    ExpectMessage();
    typeOriginAndClickAway("99501");
    ASSERT_EQ(seen.size(), 1u);
    // The refusal clears the offshore data; a destination left at its gateway would be rated
    // as a mainland point without the ocean charges.
    EXPECT_EQ(ctx.q.OffshoreZip, "");
    EXPECT_EQ(ctx.q.Dest.Country, kCountryNotVerified);
    typeOriginAndClickAway("90210");
    ASSERT_EQ(ctx.q.Orig.Country, kCountryUS);
    fillLines(*form, {"500"});
    form->txtOceanDensity->setText("40");
    ExpectMessage();
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    EXPECT_EQ(quoteRuns, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Destination was not verified.  Please try again.");
    EXPECT_EQ(Focus(), form->txtdzip);
    // Left again, the destination box verifies the Hawaii ZIP through the new origin's gateway.
    Leave(form->txtdzip);
    EXPECT_EQ(ctx.q.OffshoreZip, "96813");
    EXPECT_EQ(ctx.q.Dest.Zip, "90670");
    EXPECT_EQ(ctx.q.Dest.Country, kCountryUS);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, OriginKeepsItsStateAndMarkWhateverTheOrderOfEntry) {
    Start();
    // A Canadian origin verified before any destination is marked at once, under the key its
    // pricing rows use (the postal code's first three characters, not its base zone).
    ctx.td.dbTariff->execute("INSERT INTO shipzips (zip) VALUES ('M5V')");
    TypeAndLeave(form->txtOzip, "M5V1A1");
    EXPECT_EQ(ctx.q.Orig.Zip3, "M5V");
    EXPECT_TRUE(ctx.q.Orig.IsShipLoc);

    // A picked city as the origin: the Rate command returns to the origin box, and entering and
    // leaving it does not lose the origin's state, which the quote reads.
    Points("Spring Arbor", "90210");
    ASSERT_EQ(form->txtOzip->text(), "Spring Arbor, MI");
    fillLines(*form, {"500"});
    std::vector<std::string> states;
    form->setQuoteRunner([&] { states.push_back(ctx.q.Orig.State); });
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    ASSERT_EQ(Focus(), form->txtOzip);
    Leave(form->txtOzip);
    EXPECT_EQ(ctx.q.Orig.Country, kCountryUS) << "Tab only moves on";
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    EXPECT_EQ(states, std::vector<std::string>({"MI", "MI"}));
    // Typing in the box is what drops it.
    Type(form->txtOzip, "1");
    EXPECT_EQ(ctx.q.Orig.State, "");
    EXPECT_TRUE(seen.empty());
}

TEST_F(MainWindowTest, CanadaToCanadaSwitchesTheLinesToDensities) {
    Start();
    Points("M5V1A1", "T2P1A1");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(form->txtDensity[i]->isVisible()) << i;
        EXPECT_TRUE(form->txtDensity[i]->isEnabled()) << i;
        EXPECT_TRUE(form->lblPCF[i]->isVisible()) << i;
        EXPECT_FALSE(form->cmbclass[i]->isVisible()) << i;
        EXPECT_EQ(form->lblClass[i]->text(), "Density");
    }
    // Enter in a weight goes to the line's density, Enter in a density to the next weight.
    form->txtWeight[1]->setFocus(Qt::MouseFocusReason);
    Settle();
    QTest::keyClick(form->txtWeight[1], Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focus(), form->txtDensity[1]);
    QTest::keyClick(form->txtDensity[1], Qt::Key_Return);
    Settle();
    EXPECT_EQ(Focus(), form->txtWeight[2]);

    TypeAndLeave(form->txtOzip, "10001");
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(form->txtDensity[i]->isVisible()) << i;
        EXPECT_TRUE(form->cmbclass[i]->isVisible()) << i;
        EXPECT_EQ(form->lblClass[i]->text(), "Class");
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(MainWindowTest, RateCommandChecksInOrder) {
    Start();
    const std::string missingWeight = "No commodity weight entered.";
    auto line = [](int n, const std::string& what) {
        return "The commodity on line   " + std::to_string(n) + " " + what +
               "  Please correct the problem.";
    };
    struct Case {
        const char* name;
        QString origin, dest;
        std::vector<QString> weights;
        std::vector<QString> densities;
        std::string text;  // "" for no message
        std::string title;
        QString focus;
    };
    const std::vector<Case> cases = {
        {"origin unverified", "", "10001", {"100"}, {}, "", "", "txtOzip"},
        {"destination unverified", "10001", "", {"100"}, {}, "", "", "txtdzip"},
        {"lane not served", "39901", "95501", {"100"}, {}, "", "No Service", "txtOzip"},
        {"no weight", "10001", "90210", {}, {}, missingWeight, "Data Entry Error", "txtWeight(0)"},
        {"zero weight", "10001", "90210", {"0"}, {}, missingWeight, "Data Entry Error", "txtWeight(0)"},
        {"letters", "10001", "90210", {"abc"}, {}, missingWeight, "Data Entry Error", "txtWeight(0)"},
        {"negative", "10001", "90210", {"-50"}, {}, missingWeight, "Data Entry Error", "txtWeight(0)"},
        {"gap on line 2", "10001", "90210", {"100", "", "300"}, {},
         line(2, "is missing a weight value."), "Data Entry Error", "txtWeight(1)"},
        {"lines 1 and 5", "10001", "90210", {"100", "", "", "", "500"}, {},
         line(4, "is missing a weight value."), "Data Entry Error", "txtWeight(3)"},
        {"letters on line 2", "10001", "90210", {"100", "abc"}, {},
         line(2, "has an invalid weight value."), "Data Entry Error", "txtWeight(1)"},
        {"negative on line 3", "10001", "90210", {"100", "200", "-50"}, {},
         line(3, "has an invalid weight value."), "Data Entry Error", "txtWeight(2)"},
        {"thousands comma", "10001", "90210", {"100", "1,200"}, {},
         line(2, "has an invalid weight value."), "Data Entry Error", "txtWeight(1)"},
        {"trailing text on line 1", "10001", "90210", {"12abc"}, {},
         line(1, "has an invalid weight value."), "Data Entry Error", "txtWeight(0)"},
        {"total too heavy", "10001", "90210", {"60000", "39999.4", "0.6"}, {},
         line(3, "brings the total weight to 100,000 lb or more."), "Data Entry Error",
         "txtWeight(2)"},
        {"density missing", "M5V1A1", "T2P1A1", {"100", "200", "300"}, {"10", "12"},
         line(3, "is missing a density value."), "Data Entry Error", "txtDensity(2)"},
        {"density not a number", "M5V1A1", "T2P1A1", {"100", "200"}, {"10", "x1"},
         line(2, "has an invalid density value."), "Data Entry Error", "txtDensity(1)"},
        {"ocean volume missing", "10001", "96813", {"100"}, {},
         "You must specify a density value for ocean-going shipments.", "Data Entry Error",
         "txtOceanDensity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Points(c.origin, c.dest);
        seen.clear();
        runner.steps.clear();
        fillLines(*form, c.weights, c.densities);
        form->txtOceanDensity->setText("");
        if (!c.title.empty()) ExpectMessage();
        QTest::mouseClick(form->lblrate, Qt::LeftButton);
        Settle();
        if (c.title.empty()) {
            EXPECT_TRUE(seen.empty());
        } else {
            ASSERT_EQ(seen.size(), 1u);
            if (c.title == "No Service")
                EXPECT_EQ(seen[0].text, "As of " + ctx.td.EffectiveDate +
                                            " HALVARD does not service this lane.  Please contact "
                                            "your Service Center.");
            else
                EXPECT_EQ(seen[0].text, c.text);
            EXPECT_EQ(seen[0].title, c.title);
        }
        ASSERT_NE(Focus(), nullptr);
        EXPECT_EQ(Focus()->objectName(), c.focus);
        EXPECT_EQ(quoteRuns, 0);
    }
    // The ocean check shows the volume entry if it was hidden.
    EXPECT_TRUE(form->txtOceanDensity->isVisible());
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, RateWithGoodEntriesCopiesThemAndRunsTheQuote) {
    Start();
    Points("10001", "96813");
    fillLines(*form, {"100", "250.5", "300"});
    form->cmbclass[1]->setCurrentText("85");
    form->txtOceanDensity->setText("40");
    form->chkHawaiiWillCall->setChecked(true);
    bool hiddenFocusRight = false;
    form->setQuoteRunner([&] {
        ++quoteRuns;
        hiddenFocusRight = ctx.q.Lines[1].Weight == "250.5";
        form->hide();
    });
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    EXPECT_EQ(quoteRuns, 1);
    EXPECT_TRUE(hiddenFocusRight);
    EXPECT_EQ(ctx.q.Lines[0].Weight, "100");
    EXPECT_EQ(ctx.q.Lines[3].Weight, "");
    EXPECT_EQ(ctx.q.Lines[1].ClassBox, "85");
    EXPECT_EQ(ctx.q.OceanCube, "40");
    EXPECT_TRUE(ctx.q.HawaiiWillCall);
    EXPECT_NE(ctx.q.GridCode, 0);
    EXPECT_NE(ctx.q.GridCode, kNoServiceGridCode);
    // Shown again, the focus in the origin box, the entries as they were.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Focus(), form->txtOzip);
    EXPECT_EQ(form->txtWeight[1]->text(), "250.5");
    EXPECT_TRUE(seen.empty());
}

TEST_F(MainWindowTest, ClassBoxesRefuseUnknownClassesOnLeavingAndOnAltRate) {
    Start();
    Points("10001", "90210");
    fillLines(*form, {"100"});
    // Leaving a class box with a class that is not in the list.
    Type(form->cmbclass[0]->lineEdit(), "92.50");
    ExpectMessage();
    Leave(form->cmbclass[0]);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "This is an illegal NMFC Class value.  Please correct");
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_EQ(Focus(), form->cmbclass[0]);

    // Typed as a hand types it into the box that has the focus, "77" stays "77": the box does
    // not complete it to the listed "77.5", so it is refused like any class not in the list.
    form->cmbclass[0]->setCurrentText("92.5");
    form->cmbclass[1]->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClicks(QApplication::focusWidget(), "77");
    EXPECT_EQ(form->cmbclass[1]->currentText(), "77");
    ExpectMessage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "This is an illegal NMFC Class value.  Please correct");
    EXPECT_EQ(Focus(), form->cmbclass[1]);
    form->cmbclass[1]->setCurrentText("77.5");

    // Typed into line 3's box and rated with Alt before the box was left.
    form->cmbclass[0]->setCurrentText("92.5");
    Type(form->cmbclass[2]->lineEdit(), "abc");
    ExpectMessage();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    Settle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].text, "This is an illegal NMFC Class value.  Please correct");
    EXPECT_EQ(Focus(), form->cmbclass[2]);
    EXPECT_EQ(quoteRuns, 0);

    // With every class right, Alt rates.
    form->cmbclass[2]->setCurrentText("100");
    QTest::keyPress(form->txtWeight[0], Qt::Key_Alt, Qt::AltModifier);
    Settle();
    EXPECT_EQ(quoteRuns, 1);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, AccessorialDropDownAndChoiceSurviveTheQuote) {
    Start();
    QStringList names;
    for (int r = 0; r < form->lstAccessorials->count(); ++r)
        names << form->lstAccessorials->item(r)->text();
    EXPECT_EQ(names.size(), 17);
    for (const QString& n : names) EXPECT_FALSE(n.startsWith("SF")) << n.toStdString();

    // Hovering "Customize" opens its group; its first item unfolds the list upward in seven
    // ticks of the 25 ms timer.
    MoveMouseOver(form->lblCustomize);
    ASSERT_TRUE(form->lblApplyAccessorials->isVisible());
    QTest::mouseClick(form->lblApplyAccessorials, Qt::LeftButton);
    ASSERT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 25);
    EXPECT_EQ(TwipsGeometry(form->lstAccessorials), QRect(120, 6240, 1000, 60));
    for (int tick = 1; tick <= 6; ++tick) form->Timer1_Timer();
    EXPECT_TRUE(form->Timer1->isActive());
    form->Timer1_Timer();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(TwipsGeometry(form->lstAccessorials), QRect(120, 4350, 3800, 1850));
    EXPECT_TRUE(form->lstAccessorials->isVisible());
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());

    // Each click stores the whole choice.
    auto click = [&](const char* name) {
        auto items = form->lstAccessorials->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        QTest::mouseClick(form->lstAccessorials->viewport(), Qt::LeftButton, {},
                          form->lstAccessorials->visualItemRect(items[0]).center());
    };
    click("Lift Gate Service");
    click("Residential Delivery");
    click("Inside Delivery");
    click("Inside Delivery");
    EXPECT_EQ(StoredApply("Lift Gate Service"), "1");
    EXPECT_EQ(StoredApply("Residential Delivery"), "1");
    EXPECT_EQ(StoredApply("Inside Delivery"), "0");
    EXPECT_EQ(StoredApply("C.O.D."), "0");

    // A click on the background folds it away.
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(form->width() - 5, form->height() - 5));
    EXPECT_FALSE(form->lstAccessorials->isVisible());

    Points("10001", "90210");
    fillLines(*form, {"100"});
    QStringList selectedDuringQuote;
    form->setQuoteRunner([&] {
        ++quoteRuns;
        auto rs = ctx.td.dbTariff->query("SELECT Name FROM accessorials WHERE apply = 1 ORDER BY Name");
        for (; !rs.eof(); rs.moveNext()) selectedDuringQuote << QString::fromStdString(rs.field(0).text());
    });
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    EXPECT_EQ(quoteRuns, 1);
    EXPECT_EQ(selectedDuringQuote, QStringList({"Lift Gate Service", "Residential Delivery"}));
    // After the quote the drop-down is folded and shows the same choice again, each row once.
    EXPECT_FALSE(form->lstAccessorials->isVisible());
    EXPECT_EQ(TwipsGeometry(form->lstAccessorials), QRect(120, 6240, 1000, 60));
    EXPECT_EQ(form->lstAccessorials->count(), 17);
    QStringList selected;
    for (auto* it : form->lstAccessorials->selectedItems()) selected << it->text();
    selected.sort();
    EXPECT_EQ(selected, QStringList({"Lift Gate Service", "Residential Delivery"}));
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, DefaultOriginIsSavedByDoubleClickAndAppliedOnActivation) {
    // The main window becomes active again after a window it opened closes: About, from the
    // Help group, left by its Done.
    ctx.windows.About = [this] {
        frmAbout about(ctx, form.get());
        ctx.modal->RunModal(about);
    };
    const auto openAndCloseAbout = [this] {
        runner.Add([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmAbout");
            QTest::mouseClick(d.findChild<QWidget*>("lblDone"), Qt::LeftButton);
        });
        QTest::mouseMove(form->lblHelp);
        QTest::mouseMove(form->lblAbout);
        QTest::mouseClick(form->lblAbout, Qt::LeftButton);
        Settle();
    };
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    ExpectMessage();
    QTest::mouseDClick(form->lblorigin, Qt::LeftButton);
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "10001 will be saved as the default origin ZIP/Postal code");
    EXPECT_EQ(seen[0].title, "Saved");
    EXPECT_EQ(ctx.settings->Get(settings::kDefaultOrigin), "10001");

    struct Case {
        std::string saved;
        QString box;
        int country;
    };
    for (const Case& c : {Case{"10001", "10001", kCountryUS},
                          Case{"Spring Arbor, MI", "Spring Arbor, MI", kCountryUS},
                          Case{"Abilene, TX", "Abilene, TX", kCountryUS}}) {
        SaveSetting(settings::kDefaultOrigin, c.saved);
        form->txtOzip->setText("");
        form->txtWeight[0]->setFocus(Qt::MouseFocusReason);
        Settle();
        openAndCloseAbout();
        EXPECT_EQ(form->txtOzip->text(), c.box) << c.saved;
        EXPECT_EQ(ctx.q.Orig.Country, c.country) << c.saved;
        EXPECT_EQ(Focus(), form->txtdzip) << c.saved;
    }
    // Blanks only: the box stays as it was and the focus does not move.
    SaveSetting(settings::kDefaultOrigin, "   ");
    form->txtOzip->setText("48170");
    form->txtWeight[2]->setFocus(Qt::MouseFocusReason);
    Settle();
    openAndCloseAbout();
    EXPECT_EQ(form->txtOzip->text(), "48170");
    EXPECT_EQ(Focus(), form->txtWeight[2]);
    // A saved city that is not among those of its name: the pick list waits, with the focus.
    SaveSetting(settings::kDefaultOrigin, "Abilene, NM");
    openAndCloseAbout();
    EXPECT_TRUE(ctx.q.CityPickPending);
    EXPECT_TRUE(form->lstCities->isVisible());
    EXPECT_TRUE(form->lblChooseCity->isVisible());
    EXPECT_EQ(Focus(), form->lstCities);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::count(runner.shown.begin(), runner.shown.end(), "frmAbout"), 5);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, ExitAsksAndUnloadSavesTheFiveClasses) {
    Start();
    int ended = 0;
    form->setProgramEnd([&] { ++ended; });
    const char* classes[] = {"50", "55", "92.5", "150", "500"};
    for (int i = 0; i < 5; ++i) form->cmbclass[i]->setCurrentText(classes[i]);

    ExpectMessage(Qt::Key_N);
    QTest::mouseClick(form->lblExit, Qt::LeftButton);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Are you sure you want to exit Quotiva2002?");
    EXPECT_EQ(seen[0].title, "Exit Quotiva");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    EXPECT_EQ(ended, 0);

    ExpectMessage(Qt::Key_Y);
    QTest::mouseClick(form->lblExit, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ended, 1);
    SettingsStore reread(copy.userSettings(), SettingsStore::CarrierFile(copy.dir()));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reread.Get(settings::kDefaultClass[i]), classes[i]);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(MainWindowTest, ClosingFromTheTitleBarSavesWithoutAsking) {
    Start();
    form->cmbclass[3]->setCurrentText("70");
    form->close();
    EXPECT_TRUE(runner.shown.empty());
    SettingsStore reread(copy.userSettings(), SettingsStore::CarrierFile(copy.dir()));
    EXPECT_EQ(reread.Get(settings::kDefaultClass[3]), "70");
}

// A default origin that cannot be saved is told with the error's number, the file and the
// origin; the notice that it will be saved is not shown.
TEST_F(MainWindowTest, ADefaultOriginThatCannotBeSavedIsToldWithTheFile) {
    const std::string blocked = copy.dir() + "/blocker/TQ2002.ini";
    std::ofstream(copy.dir() + "/blocker") << "x";
    ctx.settings = std::make_unique<SettingsStore>(blocked, SettingsStore::CarrierFile(copy.dir()));
    form = std::make_unique<Form3>(ctx);
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    QTest::mouseDClick(form->lblorigin, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(stdBox.calls.size(), 1u);
    const std::string& told = stdBox.calls[0].text;
    EXPECT_EQ(told.rfind(" 20113\nThe settings file '" + blocked + "' could not be written", 0), 0u)
        << told;
    EXPECT_NE(told.find("The default origin (10001) was not saved."), std::string::npos) << told;
    EXPECT_EQ(ctx.settings->Get(settings::kDefaultOrigin), "");
}

// The program ends while another copy is stopped in the middle of its own save of the settings:
// the save of the five classes waits a bounded time, then says what was not saved and where,
// with the error's number, and asks whether to try again. Yes tries again (here once more in
// vain, then after the other copy has gone on, with success); No ends without it. The program
// ends either way.
TEST_F(MainWindowTest, ExitWhileAnotherCopyIsStoppedInItsSaveSaysSoAndTriesAgainOnYes) {
    class Answering : public MessageBoxService {
      public:
        std::function<int(int call)> answer;
        std::vector<ScriptedMessageBox::Call> calls;
        int MsgBox(QWidget*, const std::string& text, int style,
                   const std::string& title) override {
            calls.push_back({text, style, title});
            return answer(static_cast<int>(calls.size()));
        }
    };
    const char* classes[] = {"50", "55", "92.5", "150", "500"};
    for (const bool yesUntilSaved : {true, false}) {
        SCOPED_TRACE(yesUntilSaved ? "Yes until saved" : "No");
        std::filesystem::remove(copy.userSettings());
        ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                       SettingsStore::CarrierFile(copy.dir()));
        form = std::make_unique<Form3>(ctx);
        Start();
        int ended = 0;
        form->setProgramEnd([&] { ++ended; });
        for (int i = 0; i < 5; ++i) form->cmbclass[i]->setCurrentText(classes[i]);
        TurnHolder other(copy.userSettings(), "", TurnHolder::When::HeldAndStopped);
        ASSERT_TRUE(other.holds(TurnHolder::When::HeldAndStopped));
        ctx.settings->turnWait = std::chrono::milliseconds(200);
        Answering box;
        box.answer = [&](int call) {
            if (!yesUntilSaved) return kMbAnswerNo;
            if (call == 2) {
                EXPECT_EQ(other.goOn(), 0);
            }
            return kMbAnswerYes;
        };
        ctx.msgBox = &box;

        ExpectMessage(Qt::Key_Y);
        PointerClick(form->lblExit);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ended, 1);
        ASSERT_EQ(box.calls.size(), yesUntilSaved ? 2u : 1u);
        for (const auto& call : box.calls) {
            EXPECT_EQ(call.text.rfind(" 20113\nThe settings file '" + copy.userSettings() + "'", 0),
                      0u)
                << call.text;
            EXPECT_NE(call.text.find("another copy of Quotiva"), std::string::npos) << call.text;
            EXPECT_NE(call.text.find("The default classes of the commodity lines (50, 55, 92.5, "
                                     "150, 500) were not saved. Try again?"),
                      std::string::npos)
                << call.text;
            EXPECT_EQ(call.style, kMbQuestionYesNoDefaultNo);
        }
        SettingsStore reread(copy.userSettings(), SettingsStore::CarrierFile(copy.dir()));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(reread.Get(settings::kDefaultClass[i]), yesUntilSaved ? classes[i] : "100");
        ctx.msgBox = &stdBox;
        EXPECT_EQ(runner.unanswered, 0);
    }
}

}  // namespace
}  // namespace quotiva::testing
