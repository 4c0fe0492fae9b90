// What a shipper acts on, through the real windows on a copy of the sample installation: the
// stored prices rate cent for cent, a second copy of the program is refused at start-up, a broken
// stored number refuses the quote with its numbered error, and a message over the quote window
// belongs to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "main_window_fixture.h"
#include "platform/message_box.h"
#include "pointer_clicks.h"
#include "rating/quote_run.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/table_database.h"
#include "windows/app_context.h"
#include "windows/form3.h"
#include "windows/message_window.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"

namespace quotiva {
namespace {

using testing::Line;

// One copy of the program: its context and main window on an installation folder. The main
// window is made at once, so a test can load it without the rest of the opening.
struct Program : testing::MainProgram {
    explicit Program(const testing::SampleCopy& copy) : MainProgram(copy) {
        main = std::make_unique<Form3>(ctx);
    }
    void Type(const std::string& orig, const std::string& dest, const std::vector<Line>& lines,
              const std::string& cube, const std::vector<std::string>& picked) {
        TypePoints(orig, dest);
        TypeLines(lines);
        TypeOceanCube(cube);
        auto* list = Find<QListWidget>("lstAccessorials");
        for (int r = 0; r < list->count(); ++r)
            list->item(r)->setSelected(std::find(picked.begin(), picked.end(),
                                                 list->item(r)->text().toStdString()) !=
                                       picked.end());
    }
    // Presses Rate; returns the quote window's rows as "title | charge", or nothing when no
    // quote window was shown.
    std::vector<std::string> Rate() {
        std::vector<std::string> rows;
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            for (int r = 0; r < w.gridRowCount(); ++r)
                rows.push_back(w.gridLabel(r, QuoteColumn::Rate)->text().toStdString() + " | " +
                               w.gridLabel(r, QuoteColumn::Charge)->text().toStdString());
            testing::PointerClick(w.link("mlblDone"));
        });
        const std::size_t before = runner.shown.size();
        testing::PointerClick(Find<QLabel>("lblrate"));
        if (runner.shown.size() == before) runner.steps.clear();
        return rows;
    }
};

bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

// Prices stored with more digits than a single holds: read as singles first, each of these moved
// a shown cent.
TEST(TrustWindows, StoredPricesRateCentForCentThroughTheRateCommand) {
    testing::SampleCopy copy;
    Program p(copy);
    ASSERT_TRUE(p.Open());
    struct Case {
        const char *orig, *dest;
        std::vector<Line> lines;
        const char* cube;
        std::vector<std::string> picked;
        const char* fuel;
        const char* row;
    } cases[] = {
        {"V0G3L0", "63737", {{"80950", "70"}}, "", {"Sorting or Segregating"}, "0",
         "Sorting or Segregating charge | $769.03"},
        {"49457", "00685", {{"10332", "150"}, {"3598", "300"}}, "101", {"Halvard Guaranteed"},
         "0", "BUNKER SURCHARGE | $257.70"},
        {"R0G3Z0", "00611", {{"3518", "150"}, {"95597", "70"}, {"884", "175"}}, "26",
         {"Residential Delivery", "Exhibition Site Delivery"}, "8.3",
         "ZONE DLVY CHARGES | $10,479.90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orig) + " to " + c.dest);
        p.ctx.settings->Save(settings::kFuelSurcharge, c.fuel);
        p.Type(c.orig, c.dest, c.lines, c.cube, c.picked);
        const auto rows = p.Rate();
        EXPECT_TRUE(HasRow(rows, c.row)) << Joined(rows);
        EXPECT_TRUE(p.box.calls.empty()) << p.box.calls.front().text;
    }
    EXPECT_EQ(p.runner.unanswered, 0);
}

// The first copy holds the tariff data: a second one started beside it is refused at start-up
// with the "file already in use" error and opens no main window; the first still rates.
TEST(TrustWindows, ASecondCopyIsRefusedAtStartUpAndTheFirstStillRates) {
    testing::SampleCopy copy;
    Program first(copy);
    ASSERT_TRUE(first.Open());
    {
        Program second(copy);
        EXPECT_FALSE(second.main->Form_Load());
        ASSERT_EQ(second.box.calls.size(), 1u);
        EXPECT_EQ(second.box.calls[0].text.rfind(" " + std::to_string(kErrInUse) + "\n", 0), 0u)
            << second.box.calls[0].text;
        EXPECT_NE(second.box.calls[0].text.find("already in use"), std::string::npos);
    }
    first.Type("48170", "60601", {{"1200", "85"}}, "", {"Lift Gate Service"});
    const auto rows = first.Rate();
    EXPECT_FALSE(rows.empty());
    EXPECT_TRUE(first.box.calls.empty()) << first.box.calls.front().text;
    // The pick was stored by the Rate command, in the first copy's file.
    auto marks = first.ctx.td.dbTariff->query(
        "SELECT Name FROM accessorials WHERE apply = 1");
    ASSERT_EQ(marks.recordCount(), 1);
    EXPECT_EQ(marks.field(0).text(), "Lift Gate Service");
}

// A price no tariff can mean, met on the Rate path: the numbered error naming the table and the
// row, and no quote window.
TEST(TrustWindows, AnImplausibleStoredPriceRefusesTheQuoteWithItsNumberedError) {
    testing::SampleCopy copy;
    {
        auto db = Database::open(copy.dir() + "/data/q2002.mdb");
        db->execute("UPDATE accessorials SET \"per cwt\" = 1e39 WHERE Name = 'Lift Gate Service'");
    }
    Program p(copy);
    ASSERT_TRUE(p.Open());
    p.Type("48170", "60601", {{"1200", "85"}}, "", {"Lift Gate Service"});
    EXPECT_TRUE(p.Rate().empty()) << "a quote was shown";
    ASSERT_EQ(p.box.calls.size(), 1u);
    const std::string& text = p.box.calls[0].text;
    EXPECT_EQ(text.rfind(" " + std::to_string(kErrImplausibleNumber) + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("'per cwt' of table 'accessorials', row Name 'Lift Gate Service'"),
              std::string::npos)
        << text;
}

// The user's exchange rate that is no plain number refuses the conversion, naming the setting;
// "1,35" is not converted at 1.
TEST(TrustWindows, AnExchangeRateThatIsNoPlainNumberIsRefusedNamingTheSetting) {
    testing::SampleCopy copy;
    Program p(copy);
    ASSERT_TRUE(p.Open());
    p.Type("48170", "60601", {{"1200", "85"}}, "", {});
    for (const char* setting : {"1,35", "1e400", "abc"}) {
        SCOPED_TRACE(setting);
        p.ctx.settings->Save(settings::kExchangeRate, setting);
        std::vector<testing::SeenMessage> seen;
        std::vector<std::string> after;
        p.runner.Add([&](QDialog& quote) {
            auto& w = static_cast<frmQPO&>(quote);
            p.runner.steps.push_front(testing::AnswerMessage(seen, 100));
            testing::PointerClick(w.link("mlblCDNExch"));
            for (int r = 0; r < w.gridRowCount(); ++r)
                after.push_back(w.gridLabel(r, QuoteColumn::Rate)->text().toStdString());
            testing::PointerClick(w.link("mlblDone"));
        });
        testing::PointerClick(p.Find<QLabel>("lblrate"));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].text.find("\"exchangerate\""), std::string::npos) << seen[0].text;
        for (const auto& title : after)
            EXPECT_EQ(title.rfind("Charges in Canadian Funds", 0), std::string::npos) << title;
    }
    EXPECT_EQ(p.runner.unanswered, 0);
}

// The transit days belong to the lane on screen: when the service-days file cannot be read for
// a new lane, the last lane's days are not left standing.
TEST(TrustWindows, AnUnreadableServiceDaysFileLeavesNoTransitDays) {
    testing::SampleCopy copy;
    Program p(copy);
    ASSERT_TRUE(p.Open());
    auto* days = p.Find<QLabel>("imgDays");
    p.Type("48170", "60601", {{"1200", "85"}}, "", {});
    ASSERT_TRUE(days->isVisibleTo(p.main.get()));
    ASSERT_GT(p.ctx.TransitDays, 0);
    std::filesystem::remove(copy.dir() + "/data/svc.dat");
    p.Type("48170", "30301", {{"1200", "85"}}, "", {});
    EXPECT_FALSE(days->isVisibleTo(p.main.get()));
    EXPECT_EQ(p.ctx.TransitDays, 0);
}

// With no window manager no window is active: a message asked over the quote window must still
// belong to it, not stand alone as the last window whose closing ends the program.
TEST(TrustWindows, AMessageOverTheQuoteWindowBelongsToItAndClosingItEndsNothing) {
    testing::SampleCopy copy;
    Program p(copy);
    ASSERT_TRUE(p.Open());
    p.ctx.settings->Save(settings::kExchangeRate, "1");
    int lastClosed = 0;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++lastClosed; });
    std::string messageParent = "none";
    bool quoteStillShown = false;
    p.Type("48170", "60601", {{"1200", "85"}}, "", {});
    p.runner.Add([&](QDialog& quote) {
        QApplication::setActiveWindow(nullptr);
        p.runner.steps.push_front([&](QDialog& message) {
            if (message.parentWidget())
                messageParent = message.parentWidget()->objectName().toStdString();
            QTest::keyClick(&message, Qt::Key_N);
        });
        // At par: the quote window asks whether to set the exchange rate.
        testing::PointerClick(static_cast<frmQPO&>(quote).link("mlblCDNExch"));
        QApplication::processEvents();
        quoteStillShown = quote.isVisible();
        testing::PointerClick(static_cast<frmQPO&>(quote).link("mlblDone"));
    });
    testing::PointerClick(p.Find<QLabel>("lblrate"));
    ASSERT_EQ(p.runner.shown, (std::vector<std::string>{"frmQPO", "frmMssgBox"}));
    EXPECT_EQ(messageParent, "frmQPO");
    EXPECT_TRUE(quoteStillShown);
    EXPECT_EQ(lastClosed, 0);
    EXPECT_EQ(p.runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva
