// The program's main job end to end with real widgets on the sample installation: type an
// origin, a destination and lines in the main window, press Rate, and check that the quote window
// shows exactly the grid the rating engine lays out for that shipment; then work with the quote
// (pick a service, change the discount, Canadian funds, print, rate table).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "common/numeric.h"
#include "main_window_fixture.h"
#include "platform/message_box.h"
#include "box_typing.h"
#include "platform/print_module.h"
#include "platform/tab_printer.h"
#include "pointer_clicks.h"
#include "rating/quote_run.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/tariff_recordsets.h"
#include "windows/change_discount_window.h"
#include "windows/form3.h"
#include "windows/link_labels.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"

namespace quotiva {
namespace {

using testing::Line;
using testing::PointerClick;
using testing::ScriptedQuoteUi;

// What the quote window showed, cell by cell.
struct ShownCell {
    std::string text;
    QColor color;
    bool operator==(const ShownCell& o) const { return text == o.text && color == o.color; }
};
using ShownGrid = std::vector<std::array<ShownCell, 4>>;

ShownGrid ReadWindow(const frmQPO& w) {
    ShownGrid g(w.gridRowCount());
    for (int r = 0; r < w.gridRowCount(); ++r)
        for (int c = 0; c < 4; ++c) {
            const QLabel* l = w.gridLabel(r, static_cast<QuoteColumn>(c));
            g[r][c] = {l->text().toStdString(), ForeColor(l)};
        }
    return g;
}

ShownGrid FromModel(const QuoteGrid& grid) {
    ShownGrid g(grid.Rows.size());
    for (std::size_t r = 0; r < grid.Rows.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            const auto& cell = grid.Rows[r][c];
            const std::uint32_t rgb = cell.Color.value_or(kRgbBlack);
            g[r][c] = {cell.Text, QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)};
        }
    return g;
}

bool HasText(const ShownGrid& g, int col, const std::string& text) {
    for (const auto& row : g)
        if (row[col].text == text) return true;
    return false;
}

bool HasPrefix(const ShownGrid& g, int col, const std::string& prefix) {
    for (const auto& row : g)
        if (row[col].text.rfind(prefix, 0) == 0) return true;
    return false;
}

// Opens the quote window's accessorial list with its link and clicks the service `name` in it.
void PickAccessorial(frmQPO& w, const char* name) {
    PointerClick(w.link("mlblAccess"));
    QListWidget* list = w.lstAccessorials();
    auto items = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}

class EndToEndTest : public testing::MainProgramTest {
protected:
    // Types the shipment into the main window as a user does.
    void Type(const std::string& orig, const std::string& dest, const std::vector<Line>& lines,
              const std::string& cube = "") {
        TypePoints(orig, dest);
        TypeLines(lines);
        if (!cube.empty()) TypeOceanCube(cube);
    }

    // Rates the shipment again with the engine alone, from the state the Rate command left.
    QuoteGrid EngineGrid() {
        QuoteState q = ctx.q;
        QuoteGrid grid;
        ScriptedQuoteUi ui;
        RunQuote(ctx.td, *ctx.settings, q, grid, ui);
        return grid;
    }

    void PressRate() { PointerClick(Find<QLabel>("lblrate")); }
};

// Each kind of quote: the window shows the engine's grid cell for cell, with its colours.
TEST_F(EndToEndTest, QuoteWindowShowsTheEnginesGrid) {
    ctx.settings->Save(settings::kFuelSurcharge, "12.4");
    Open();
    struct Case {
        const char* name;
        const char* orig;
        const char* dest;
        std::vector<Line> lines;
        const char* cube;
        std::function<void(const ShownGrid&)> check;
    };
    const std::vector<Case> cases = {
        {"one line, US", "48170", "60601", {Line("1200", "85")}, "",
         [](const ShownGrid& g) {
             EXPECT_EQ(g[0][0].text, "85");
             EXPECT_EQ(g[0][1].text, "1200 lbs");
             EXPECT_TRUE(HasText(g, 2, "Net Charges"));
             EXPECT_TRUE(HasText(g, 2, "Your Halvard        % Discount Saves You"));
         }},
        {"two lines with a deficit", "48170", "30301", {Line("4200", "100"), Line("500", "70")},
         "",
         [](const ShownGrid& g) {
             EXPECT_TRUE(HasText(g, 0, "Deficit Amount"));
             EXPECT_TRUE(HasText(g, 0, "Rated as"));
         }},
        {"cross-border with fuel", "48170", "M5V1A1", {Line("900", "125")}, "",
         [](const ShownGrid& g) {
             EXPECT_TRUE(HasText(g, 2, "Homeland Security Fee"));
             EXPECT_TRUE(HasText(g, 2, "Fuel Surcharge 12.4%"));
             EXPECT_TRUE(HasText(g, 2, "TOTAL CHARGES"));
         }},
        {"Canada to Canada with taxes", "H2X1Y4", "H3A1A1", {Line("700", "", "8.5")}, "",
         [](const ShownGrid& g) {
             EXPECT_TRUE(g[0][0].text.empty() || g[0][0].text == " ");
             EXPECT_TRUE(HasText(g, 3, "Halvard Canada discount included in above rate "));
             EXPECT_TRUE(HasText(g, 2, "Canadian GST"));
             EXPECT_TRUE(HasText(g, 2, "Quebec QST"));
             EXPECT_FALSE(HasText(g, 2, "Net Charges"));
         }},
        {"Hawaii", "48170", "96813", {Line("600", "100")}, "45",
         [](const ShownGrid& g) {
             EXPECT_TRUE(HasText(g, 2, "OCEAN CHARGES"));
             EXPECT_TRUE(HasText(g, 2, "WHARFAGE CHARGE"));
             EXPECT_TRUE(HasText(g, 2, "TOTAL LAND CHARGES"));
         }},
    };
    for (const auto& c : cases) {
        Type(c.orig, c.dest, c.lines, c.cube);
        ShownGrid shown;
        std::string origin, dest;
        bool mainHidden = false;
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            shown = ReadWindow(w);
            origin = w.txtOriginZip()->text().toStdString();
            dest = w.txtDestZip()->text().toStdString();
            mainHidden = !main->isVisible();
            PointerClick(w.link("mlblDone"));
        });
        PressRate();
        ASSERT_EQ(runner.shown.back(), "frmQPO") << c.name;
        EXPECT_EQ(shown, FromModel(EngineGrid())) << c.name;
        c.check(shown);
        EXPECT_EQ(origin, std::string(c.orig) + " -- " + ctx.q.Orig.CityText) << c.name;
        const std::string destCaption =
            ctx.q.OffshoreZip.empty()
                ? ctx.q.Dest.CityText
                : Find<QLabel>("lblDestCityState")->text().toStdString();
        EXPECT_EQ(dest, std::string(c.dest) + " -- " + destCaption) << c.name;
        EXPECT_TRUE(mainHidden) << c.name;
        EXPECT_TRUE(main->isVisible()) << c.name;
        EXPECT_TRUE(box.calls.empty()) << c.name << ": " << box.calls.front().text;
    }
    EXPECT_EQ(runner.unanswered, 0);
}

// Working with one quote: a picked service is rated in, a discount change lays the quote out
// again, the Canadian-funds row is added, the quote prints and the rate table opens.
TEST_F(EndToEndTest, WorkWithTheQuote) {
    ctx.settings->Save(settings::kExchangeRate, "1.3500");
    const std::string pdf = copy.dir() + "/quote.pdf";
    PdfFileChooser toPdf(pdf);
    ctx.printer = &toPdf;
    Open();
    Type("48170", "60601", {Line("1200", "85")});

    ShownGrid first, picked, changed, withCdn;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        first = ReadWindow(w);
        PickAccessorial(w, "Lift Gate Service");
    });
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        picked = ReadWindow(w);
        runner.steps.push_front([](QDialog& c) {
            QTest::keyClicks(static_cast<frmChgDisc&>(c).mskChgDisc(), "62.5");
            QTest::keyClick(&c, Qt::Key_Return);
        });
        PointerClick(w.txtChgDisc());
        changed = ReadWindow(w);
        PointerClick(w.link("mlblCDNExch"));
        withCdn = ReadWindow(w);
        PointerClick(w.link("mlblPrint"));
        runner.steps.push_front([](QDialog& t) {
            PointerClick(t.findChild<QLabel*>("lblNet"));
            PointerClick(t.findChild<QLabel*>("lblDone"));
        });
        PointerClick(w.link("mlblRates"));
        QTest::keyClick(&w, Qt::Key_Alt, Qt::AltModifier);
    });
    PressRate();
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmQPO", "frmChgDisc",
                                                      "frmRateTable"}));
    EXPECT_EQ(runner.unanswered, 0);

    EXPECT_FALSE(HasText(first, 2, "Lift Gate Service charge"));
    EXPECT_TRUE(HasText(picked, 2, "Lift Gate Service charge"));
    EXPECT_TRUE(HasText(picked, 2, "TOTAL CHARGES"));
    EXPECT_NE(changed, picked);
    EXPECT_TRUE(HasText(changed, 2, "Lift Gate Service charge"));
    for (int c = 0; c < kBreakCount; ++c) EXPECT_EQ(ctx.q.DiscountPct[c], "62.5");
    EXPECT_FALSE(HasPrefix(changed, 2, "Charges in Canadian Funds"));
    EXPECT_TRUE(HasPrefix(withCdn, 2, "Charges in Canadian Funds at exchange rate of 1.3500"));

    // The printed quote holds the title, the points and every cell the window showed.
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("Halvard Quotiva2002"), std::string::npos) << text;
    EXPECT_NE(text.find("Origin zip code -- 48170 -- "), std::string::npos) << text;
    EXPECT_NE(text.find("Your Halvard 62.5% Discount Saves You"), std::string::npos) << text;
    for (const auto& row : withCdn) {
        for (int c : {1, 3}) {
            if (IsBlankCaption(row[c].text)) continue;
            EXPECT_NE(text.find(row[c].text), std::string::npos) << row[c].text;
        }
    }

    // The picks ended with the window; the main window's own choice was never touched.
    Recordset& rs = *ctx.td.recordsets->rsAccessorials;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EXPECT_FALSE(rs.field("temp on").yes()) << rs.field("Name").text();
        EXPECT_FALSE(rs.field("apply").yes()) << rs.field("Name").text();
    }
}

// A re-rate that fails is reported, and the picks that led to it end with the quote.
TEST_F(EndToEndTest, FailedReRateReportsAndClearsThePicks) {
    Open();
    Type("48170", "60601", {Line("1200", "85")});
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        // A shipment of 100,000 lb or more has no weight-break column.
        ctx.q.Lines[0].Weight = "150000";
        PickAccessorial(w, "Inside Delivery");
    });
    PressRate();
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO"}));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].style, kMbOkOnly);
    Recordset& rs = *ctx.td.recordsets->rsAccessorials;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        EXPECT_FALSE(rs.field("temp on").yes()) << rs.field("Name").text();
    EXPECT_TRUE(main->isVisible());
}

// The quote window's notices come up in the program's message window.
TEST_F(EndToEndTest, CanadianFundsRefusalInTheMessageWindow) {
    Open();
    Type("H2X1Y4", "H3A1A1", {Line("700", "", "8.5")});
    std::vector<testing::SeenMessage> seen;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        runner.steps.push_front(testing::AnswerMessage(seen, 100));
        PointerClick(w.link("mlblCDNExch"));
        PointerClick(w.link("mlblDone"));
    });
    PressRate();
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmMssgBox"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Conversion Error");
    EXPECT_EQ(seen[0].text, "This price is in Canadian dollars.  Cannot convert to Canadian dollars.");
    EXPECT_EQ(seen[0].answer, kMsgYes);
}

// An Alaska point without air service for the class: the user is told, the window says the quote
// is not complete where the total would be, and the printed quote says so too.
TEST_F(EndToEndTest, AlaskaWithoutAirServiceIsShownAndPrintedNotComplete) {
    const std::string pdf = copy.dir() + "/quote.pdf";
    PdfFileChooser toPdf(pdf);
    ctx.printer = &toPdf;
    Open();
    Type("48170", "99505", {Line("1500", "175")});
    std::vector<testing::SeenMessage> seen;
    runner.Add(testing::AnswerMessage(seen, 100));
    ShownGrid shown;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        shown = ReadWindow(w);
        PointerClick(w.link("mlblPrint"));
        PointerClick(w.link("mlblDone"));
    });
    PressRate();
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmMssgBox", "frmQPO"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "HALVARD Service");
    EXPECT_TRUE(HasText(shown, 2, "QUOTE NOT COMPLETE - NO TOTAL CHARGES"));
    EXPECT_FALSE(HasText(shown, 2, "TOTAL CHARGES"));
    EXPECT_TRUE(HasText(shown, 2, "BEYOND CHARGES"));

    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("QUOTE NOT COMPLETE - NO TOTAL CHARGES"), std::string::npos) << text;
    // The only total named is the one the caption says is missing.
    int totals = 0;
    for (auto at = text.find("TOTAL CHARGES"); at != std::string::npos;
         at = text.find("TOTAL CHARGES", at + 1))
        ++totals;
    EXPECT_EQ(totals, 1) << text;
}

// The quote's Print when the print module is not there: the user is told its error number and
// the module's file, nothing is printed, and the quote window stays for the next command.
TEST_F(EndToEndTest, PrintWithoutThePrintModuleIsToldByNumberAndFile) {
    const std::string pdf = copy.dir() + "/quote.pdf";
    PdfFileChooser toPdf(pdf);
    ctx.printer = &toPdf;
    const std::string module = copy.dir() + "/modules/quotiva_print.so";
    const std::string built = PrintModulePath();
    SetPrintModulePath(module);
    Open();
    Type("48170", "60601", {Line("1200", "85")});
    std::vector<testing::SeenMessage> seen;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        runner.steps.push_front(testing::AnswerMessage(seen, 100));
        PointerClick(w.link("mlblPrint"));
        PointerClick(w.link("mlblDone"));
    });
    PressRate();
    SetPrintModulePath(built);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmMssgBox"}));
    EXPECT_EQ(runner.unanswered, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Print Bill");
    EXPECT_EQ(seen[0].text,
              "Printing failed. Error 21103: The print module " + module + " is missing.");
    EXPECT_FALSE(std::ifstream(pdf).good());
}

// A picked C.O.D. asks its amount in the C.O.D. window while the quote is laid out. A hand clicks
// into the box, wherever the click lands, and types the amount; the C.O.D. row is priced on it.
// Below its minimum every amount would cost the same: the copy's minimum is lowered to $5.00 so
// that 250 dollars show as their own $7.50 (0.03 a dollar).
TEST_F(EndToEndTest, CodAmountFromItsWindow) {
    Open();
    ctx.td.dbTariff->execute("UPDATE accessorials SET Minimum = 5 WHERE Name = 'C.O.D.'");
    struct Case {
        testing::TextSpot spot;
        const char* amount;
        const char* row;
    };
    std::vector<Case> cases;
    for (const testing::TextSpot spot : testing::kTextSpots) cases.push_back({spot, "250", "$7.50"});
    cases.push_back({testing::TextSpot::Middle, "2500", "$75.00"});
    cases.push_back({testing::TextSpot::PastTheEnd, "", "$5.00"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("clicked ") + testing::SpotName(c.spot) + ", typed " + c.amount);
        runner.shown.clear();
        Type("48170", "60601", {Line("1200", "85")});
        ShownGrid shown;
        runner.Add([&](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            PickAccessorial(w, "C.O.D.");
        });
        runner.Add([&](QDialog& d) {
            ASSERT_EQ(d.objectName(), "frmCOD");
            auto* box = d.findChild<QLineEdit*>("mskCOD");
            ASSERT_EQ(testing::ClickAtSpot(box, c.spot), box);
            testing::TypeKeys(c.amount);
            PointerClick(d.findChild<QPushButton*>("cmdDone"));
        });
        runner.Add([&](QDialog& d) {
            shown = ReadWindow(static_cast<frmQPO&>(d));
            PointerClick(static_cast<frmQPO&>(d).link("mlblDone"));
        });
        PressRate();
        EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmCOD", "frmQPO"}));
        int found = 0;
        for (const auto& row : shown)
            if (row[2].text == "C.O.D. charge") {
                EXPECT_EQ(row[3].text, c.row);
                ++found;
            }
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
}  // namespace quotiva
