// Hostile entries and awkward sequences in the main window, driven with keys and clicks: each
// entry box gets empty, blank, overlong, quoted, SQL-like, comma, signed, exponent, tiny, huge,
// non-ASCII and tab texts; the Rate command then says exactly what is wrong and where, or rates
// exactly what was typed, never a shipment left from an earlier state.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <set>

#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "rating/quote_ui.h"
#include "tariffdata/points.h"
#include "windows/link_label.h"
#include "windows/quote_session.h"

namespace quotiva::testing {
namespace {

// What the quote run found in the quote state when it was called.
struct Rated {
    std::string origZip, destZip, offshoreZip, oceanCube;
    std::array<std::string, 5> weights, classes, densities;
    bool canadaToCanada = false;
};

const QString kLong = QString(300, 'A');
const QString kLongDigits = QString(300, '9');
const std::string kDataEntry = "Data Entry Error";
const std::string kIllegalClass = "This is an illegal NMFC Class value.  Please correct";
const std::string kOceanMissing = "You must specify a density value for ocean-going shipments.";

std::string lineText(int n, const std::string& what) {
    return "The commodity on line   " + std::to_string(n) + " " + what +
           "  Please correct the problem.";
}

class SweepTest : public MainWindowTest {
protected:
    SweepTest() {
        form->setQuoteRunner([this] {
            Rated r;
            r.origZip = ctx.q.Orig.Zip;
            r.destZip = ctx.q.Dest.Zip;
            r.offshoreZip = ctx.q.OffshoreZip;
            r.oceanCube = ctx.q.OceanCube;
            for (int i = 0; i < 5; ++i) {
                r.weights[i] = ctx.q.Lines[i].Weight;
                r.classes[i] = ctx.q.Lines[i].ClassBox;
                r.densities[i] = ctx.q.Lines[i].Density;
            }
            r.canadaToCanada = IsCanadaToCanada(ctx.q);
            rated.push_back(r);
        });
    }
    void Rate() {
        QTest::mouseClick(form->lblrate, Qt::LeftButton);
        Settle();
    }
    // Every line emptied, with class 100, but for the box the case types over next (nullptr:
    // none): what an earlier case left in it is typed over as a hand types over it.
    void ClearLines(const QLineEdit* typedOver = nullptr) {
        for (int i = 0; i < 5; ++i) {
            if (form->txtWeight[i] != typedOver) form->txtWeight[i]->clear();
            if (form->txtDensity[i] != typedOver) form->txtDensity[i]->clear();
            form->cmbclass[i]->setCurrentText("100");
        }
    }
    // Checks the one message the last command showed, or that it showed none.
    void ExpectShown(const std::string& text, const std::string& title) {
        if (text.empty()) {
            EXPECT_TRUE(seen.empty()) << seen.front().text;
            return;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, text);
        EXPECT_EQ(seen[0].title, title);
    }
    std::vector<Rated> rated;
};

// Every hostile text, by name, for the tables below.
struct Hostile {
    const char* name;
    QString text;
};
const std::vector<Hostile> kHostile = {
    {"empty", ""},
    {"blanks", "     "},
    {"300 characters", kLong},
    {"300 digits", kLongDigits},
    {"quotes and SQL", "' OR 1=1 --"},
    {"double quote", "\"; DROP TABLE us_cities; --"},
    {"commas", ",,,"},
    {"thousands comma", "1,200"},
    {"negative", "-50"},
    {"exponent", "1e9"},
    {"zero", "0"},
    {"tiny", "0.0001"},
    {"huge", "99999.5"},
    {"umlaut", "Z\u00fcrich"},
    {"CJK", "\u6771\u4eac"},
    {"embedded tab", "100\t01"},
};

TEST_F(SweepTest, PointBoxesRefuseHostileTextsAndKeepTheFocus) {
    Start();
    // What each box does with each text: "" no message and the point stays unverified (an
    // empty box, or a text with a comma taken for a picked city), else the box's refusal.
    for (bool dest : {false, true}) {
        QLineEdit* box = dest ? form->txtdzip : form->txtOzip;
        const std::string refusal = dest ? "Destination was not verified.  Please try again."
                                         : "Origin was not verified.  Please try again.";
        for (const Hostile& h : kHostile) {
            SCOPED_TRACE(std::string(dest ? "destination, " : "origin, ") + h.name);
            // The other box is emptied first, so leaving it says nothing.
            form->txtdzip->clear();
            if (dest) TypeAndLeave(form->txtOzip, "10001");
            seen.clear();
            const bool silent = h.text.trimmed().isEmpty() || h.text.contains(',');
            if (!silent) ExpectMessage();
            TypeAndLeave(box, h.text);
            ExpectShown(silent ? "" : refusal, kDataEntry);
            EXPECT_EQ(ctx.q.point(dest).Country, kCountryNotVerified);
            EXPECT_FALSE(ctx.q.CityPickPending);
            if (!silent) {
                EXPECT_EQ(Focus(), box);
            }
            // Nothing is rated from a refused point; the Rate command tells it again, unless the
            // box holds nothing typed.
            form->txtWeight[0]->setText("100");
            seen.clear();
            const bool typed = !h.text.trimmed().isEmpty();
            if (typed) ExpectMessage();
            Rate();
            ExpectShown(typed ? refusal : "", kDataEntry);
            EXPECT_TRUE(rated.empty());
            EXPECT_EQ(Focus(), box);
            TypeAndLeave(box, "30301");
        }
    }
    // Blanks and tabs around a good ZIP are not part of it.
    form->txtdzip->clear();
    TypeAndLeave(form->txtOzip, "\t10001  ");
    EXPECT_EQ(ctx.q.Orig.Country, kCountryUS);
    EXPECT_EQ(ctx.q.Orig.Zip, "10001");
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, WeightsAreCheckedLineByLineAndRatedAsTyped) {
    Start();
    Points("10001", "90210");
    struct Case {
        int line;  // 0-based; the lines above it weigh 100 lb each
        QString text;
        std::string text1;  // the message, "" when the quote runs
    };
    const std::string none = "No commodity weight entered.";
    const std::string invalid = "has an invalid weight value.";
    const std::string heavy = "brings the total weight to 100,000 lb or more.";
    const std::vector<Case> cases = {
        {0, "", none},
        {0, "     ", none},
        {0, kLong, none},
        {0, kLongDigits, lineText(1, heavy)},
        {0, "' OR 1=1 --", none},
        {0, "1,200", lineText(1, invalid)},
        {0, "-50", none},
        {0, "1e9", lineText(1, invalid)},
        {0, "0", none},
        {0, "0.0001", lineText(1, invalid)},
        {0, "0.5", lineText(1, invalid)},
        {0, "0.6", ""},
        // Each line is rated in whole pounds, halves to the even pound: 99999.5 is 100000.
        {0, "99999.4", ""},
        {0, "99999.5", lineText(1, heavy)},
        {0, "100000", lineText(1, heavy)},
        {1, "99899.5", lineText(2, heavy)},
        {1, "99898.5", ""},
        {0, "Z\u00fcrich", none},
        {0, "\u6771\u4eac", none},
        {0, "1\t00", lineText(1, invalid)},
        {0, "1 00", lineText(1, invalid)},
        {2, "", ""},
        {2, "     ", ""},
        {2, kLong, lineText(3, invalid)},
        {2, kLongDigits, lineText(3, heavy)},
        {2, "' OR 1=1 --", lineText(3, invalid)},
        {2, "1,200", lineText(3, invalid)},
        {2, "-50", lineText(3, invalid)},
        {2, "1e9", lineText(3, invalid)},
        {2, "0", lineText(3, invalid)},
        {2, "0.0001", lineText(3, invalid)},
        {2, "99999.5", lineText(3, heavy)},
        {2, "99799.4", ""},
        {2, "99799.5", lineText(3, heavy)},
        {2, "Z\u00fcrich", lineText(3, invalid)},
        {2, "\u6771\u4eac", lineText(3, invalid)},
        {2, "1\t00", lineText(3, invalid)},
        {4, "-50", lineText(5, invalid)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line + 1) + ": " + c.text.toStdString());
        ClearLines(form->txtWeight[c.line]);
        for (int i = 0; i < c.line; ++i) form->txtWeight[i]->setText("100");
        TypeAndLeave(form->txtWeight[c.line], c.text);
        seen.clear();
        rated.clear();
        if (!c.text1.empty()) ExpectMessage();
        Rate();
        ExpectShown(c.text1, kDataEntry);
        if (!c.text1.empty()) {
            EXPECT_TRUE(rated.empty());
            const int at = c.text1 == none ? 0 : c.line;
            EXPECT_EQ(Focus(), form->txtWeight[at]);
        } else {
            ASSERT_EQ(rated.size(), 1u);
            EXPECT_EQ(rated[0].origZip, "10001");
            EXPECT_EQ(rated[0].destZip, "90210");
            for (int i = 0; i < c.line; ++i) EXPECT_EQ(rated[0].weights[i], "100");
            EXPECT_EQ(rated[0].weights[c.line], c.text.trimmed().toStdString());
            EXPECT_EQ(Focus(), form->txtOzip);
        }
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, DensitiesBetweenCanadianPointsAreCheckedAndRatedAsTyped) {
    Start();
    Points("M5V1A1", "T2P1A1");
    ASSERT_TRUE(form->txtDensity[0]->isVisible());
    const std::string missing = lineText(1, "is missing a density value.");
    const std::string invalid = lineText(1, "has an invalid density value.");
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        ClearLines(form->txtDensity[0]);
        form->txtWeight[0]->setText("100");
        TypeAndLeave(form->txtDensity[0], h.text);
        const QString t = h.text.trimmed();
        // Only plain positive decimals are densities; a density has no upper bound.
        const std::set<std::string> accepted = {"300 digits", "tiny", "huge"};
        const std::string expected = t.isEmpty()                 ? missing
                                     : accepted.count(h.name) > 0 ? ""
                                                                  : invalid;
        seen.clear();
        rated.clear();
        if (!expected.empty()) ExpectMessage();
        Rate();
        ExpectShown(expected, kDataEntry);
        if (expected.empty()) {
            ASSERT_EQ(rated.size(), 1u);
            EXPECT_TRUE(rated[0].canadaToCanada);
            EXPECT_EQ(rated[0].densities[0], t.toStdString());
            EXPECT_EQ(rated[0].weights[0], "100");
        } else {
            EXPECT_TRUE(rated.empty());
            EXPECT_EQ(Focus(), form->txtDensity[0]);
        }
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, RateRefusesAnyClassBoxHoldingAnUnknownClass) {
    Start();
    Points("10001", "90210");
    // Line 1 is used, line 4 is not: both are checked. The text is typed and Rate pressed
    // without leaving the box, so only the Rate command's own check can catch it.
    for (int line : {0, 3}) {
        for (const Hostile& h : kHostile) {
            SCOPED_TRACE(std::to_string(line + 1) + ": " + h.name);
            ClearLines();
            form->txtWeight[0]->setText("500");
            QComboBox* box = form->cmbclass[line];
            Type(box->lineEdit(), h.text);
            seen.clear();
            rated.clear();
            ExpectMessage();
            Rate();
            ExpectShown(kIllegalClass, "Error");
            EXPECT_TRUE(rated.empty());
            EXPECT_EQ(Focus(), box);
            EXPECT_EQ(box->count(), 18) << "a refused class never joins the list";
        }
    }
    // A listed class typed into the box rates with it.
    ClearLines();
    form->txtWeight[0]->setText("500");
    form->cmbclass[0]->lineEdit()->setText("92.5");
    seen.clear();
    Rate();
    ExpectShown("", "");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0].classes[0], "92.5");
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, OceanVolumeTakesDigitsAndAPointAndMustBePositive) {
    Start();
    Points("10001", "96813");
    ASSERT_TRUE(form->txtOceanDensity->isVisible());
    // The box drops typed keys other than digits and "."; what it cannot be typed is pasted
    // (the fixture pastes every non-ASCII or quoted text), and the Rate command checks it.
    struct Case {
        const char* name;
        QString typed;
        QString inBox;
        bool rates;
    };
    const std::vector<Case> cases = {
        {"empty", "", "", false},
        {"blanks", "     ", "", false},
        {"letters", "abc", "", false},
        {"SQL, pasted", "' OR 1=1 --", "' OR 1=1 --", false},
        {"thousands comma", "1,200", "1200", true},
        {"negative", "-50", "50", true},
        {"exponent", "1e9", "19", true},
        {"zero", "0", "0", false},
        {"two points", "1.2.3", "1.2.3", false},
        {"tiny", "0.0001", "0.0001", true},
        {"huge", "99999.5", "99999.5", true},
        // Charges on a volume this large would overflow and show as "inf".
        {"too huge", "100000", "100000", false},
        {"300 digits", kLongDigits, kLongDigits, false},
        {"umlaut, pasted", "Z\u00fcrich", "Z\u00fcrich", false},
        {"tab, pasted", "4\t0", "4\t0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLines();
        form->txtWeight[0]->setText("500");
        TypeAndLeave(form->txtOceanDensity, c.typed);
        EXPECT_EQ(form->txtOceanDensity->text(), c.inBox);
        seen.clear();
        rated.clear();
        if (!c.rates) ExpectMessage();
        Rate();
        if (c.rates) {
            ExpectShown("", "");
            ASSERT_EQ(rated.size(), 1u);
            EXPECT_EQ(rated[0].oceanCube, c.inBox.toStdString());
            EXPECT_EQ(rated[0].offshoreZip, "96813");
            EXPECT_EQ(rated[0].destZip, "98168") << "rated to the gateway";
        } else {
            ExpectShown(kOceanMissing, kDataEntry);
            EXPECT_TRUE(rated.empty());
            EXPECT_EQ(Focus(), form->txtOceanDensity);
        }
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, ChangingTheDestinationToAnOffshoreCityRatesTheNewPoint) {
    Start();
    Points("10001", "90210");
    form->txtWeight[0]->setText("700");
    Rate();
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0].destZip, "90210");
    EXPECT_EQ(rated[0].offshoreZip, "");

    // Puerto Rico picked from the list of "Carolina"s.
    TypeAndLeave(form->txtdzip, "Carolina");
    ASSERT_TRUE(ctx.q.CityPickPending);
    const auto pr = form->lstCities->findItems("Carolina, PR", Qt::MatchExactly);
    ASSERT_EQ(pr.size(), 1);
    QTest::mouseClick(form->lstCities->viewport(), Qt::LeftButton, {},
                      form->lstCities->visualItemRect(pr[0]).center());
    Settle();
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_EQ(ctx.q.OffshoreState, "PR");
    EXPECT_TRUE(form->txtOceanDensity->isVisible());
    EXPECT_FALSE(form->chkHawaiiWillCall->isVisible());

    // Rated again at once: the volume is asked for, the mainland quote is not repeated.
    ExpectMessage();
    Rate();
    ExpectShown(kOceanMissing, kDataEntry);
    EXPECT_EQ(rated.size(), 1u);
    EXPECT_EQ(Focus(), form->txtOceanDensity);
    form->txtOceanDensity->setText("35");
    seen.clear();
    Rate();
    ASSERT_EQ(rated.size(), 2u);
    EXPECT_EQ(rated[1].offshoreZip.substr(0, 2), "00");
    EXPECT_NE(rated[1].destZip, "90210");
    EXPECT_EQ(rated[1].destZip, ctx.q.Dest.Zip);
    EXPECT_EQ(rated[1].oceanCube, "35");
    EXPECT_EQ(rated[1].weights[0], "700");

    // Back to the mainland: the volume left in the (now hidden) box is not an ocean quote.
    TypeAndLeave(form->txtdzip, "60601");
    EXPECT_FALSE(form->txtOceanDensity->isVisible());
    Rate();
    ASSERT_EQ(rated.size(), 3u);
    EXPECT_EQ(rated[2].destZip, "60601");
    EXPECT_EQ(rated[2].offshoreZip, "");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, EditedButNotLeftPointsAreNeverRatedFromTheOldPoint) {
    Start();
    Points("10001", "90210");
    form->txtWeight[0]->setText("400");
    // The origin changed after the destination, and rated with the box left.
    TypeAndLeave(form->txtOzip, "60601");
    Rate();
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0].origZip, "60601");
    EXPECT_EQ(rated[0].destZip, "90210");

    // Typed over, the box not left, then Rate by click or by Alt (neither takes the focus from
    // the box): the box is left first, as Tab leaves it, so the point typed is what is rated,
    // never the one that was there before; one that is not found is told, nothing is rated and
    // the focus stays in the box being edited.
    for (QLineEdit* box : {form->txtOzip, form->txtdzip}) {
        for (bool alt : {false, true}) {
            SCOPED_TRACE(box->objectName().toStdString() + (alt ? " Alt" : " click"));
            auto rateStillIn = [&] {
                ASSERT_EQ(Focus(), box);
                if (alt)
                    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
                else
                    PointerClick(form->lblrate);
                Settle();
            };
            Points("10001", "90210");
            rated.clear();
            seen.clear();
            Type(box, "30301");
            rateStillIn();
            EXPECT_TRUE(seen.empty());
            ASSERT_EQ(rated.size(), 1u);
            EXPECT_EQ(box == form->txtOzip ? rated[0].origZip : rated[0].destZip, "30301");
            EXPECT_EQ(box == form->txtOzip ? rated[0].destZip : rated[0].origZip,
                      box == form->txtOzip ? "90210" : "10001");

            rated.clear();
            Type(box, "00002");
            ExpectMessage();
            rateStillIn();
            ExpectShown(box == form->txtOzip ? "Origin was not verified.  Please try again."
                                             : "Destination was not verified.  Please try again.",
                        kDataEntry);
            EXPECT_TRUE(rated.empty());
            EXPECT_EQ(Focus(), box);
            TypeAndLeave(box, "30301");
        }
    }
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, CanadaToCanadaThenAUsLaneSwitchesWhatIsChecked) {
    Start();
    Points("M5V1A1", "T2P1A1");
    form->txtWeight[0]->setText("300");
    form->txtDensity[0]->setText("8.5");
    // A class box broken while hidden is not a density lane's concern.
    form->cmbclass[2]->setCurrentText("abc");
    Rate();
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_TRUE(rated[0].canadaToCanada);
    EXPECT_EQ(rated[0].densities[0], "8.5");

    // A US origin: back to classes, and now the broken box is refused.
    TypeAndLeave(form->txtOzip, "10001");
    ASSERT_TRUE(form->cmbclass[2]->isVisible());
    ExpectMessage();
    Rate();
    ExpectShown(kIllegalClass, "Error");
    EXPECT_EQ(Focus(), form->cmbclass[2]);
    EXPECT_EQ(rated.size(), 1u);
    form->cmbclass[2]->setCurrentText("100");
    seen.clear();
    Rate();
    ASSERT_EQ(rated.size(), 2u);
    EXPECT_FALSE(rated[1].canadaToCanada);
    EXPECT_EQ(rated[1].origZip, "10001");
    EXPECT_EQ(rated[1].weights[0], "300");

    // Back between Canadian points: a line with a weight and no density is refused again,
    // whatever class box it had.
    TypeAndLeave(form->txtOzip, "M5V1A1");
    ASSERT_TRUE(form->txtDensity[1]->isVisible());
    form->txtWeight[1]->setText("200");
    ExpectMessage();
    Rate();
    ExpectShown(lineText(2, "is missing a density value."), kDataEntry);
    EXPECT_EQ(Focus(), form->txtDensity[1]);
    EXPECT_EQ(rated.size(), 2u);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(SweepTest, RateAndAltDoNothingWhileThePickListWaits) {
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    form->txtWeight[0]->setText("100");
    TypeAndLeave(form->txtdzip, "Carolina");
    ASSERT_TRUE(ctx.q.CityPickPending);
    ASSERT_EQ(Focus(), form->lstCities);
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    QTest::keyPress(form->lstCities, Qt::Key_Alt, Qt::AltModifier);
    Settle();
    EXPECT_TRUE(rated.empty());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(form->lstCities->isVisible());
    EXPECT_TRUE(ctx.q.CityPickPending);
    EXPECT_EQ(Focus(), form->lstCities);
    // Choosing a city releases the window; then Alt rates the chosen point.
    const auto ri = form->lstCities->findItems("Carolina, RI", Qt::MatchExactly);
    ASSERT_EQ(ri.size(), 1);
    form->lstCities->setCurrentItem(ri[0]);
    QTest::keyClick(form->lstCities, Qt::Key_Return);
    Settle();
    ASSERT_FALSE(ctx.q.CityPickPending);
    QTest::keyPress(form->txtWeight[0], Qt::Key_Alt, Qt::AltModifier);
    Settle();
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(ctx.q.Dest.State, "RI");
    EXPECT_EQ(rated[0].offshoreZip, "");
    EXPECT_EQ(runner.unanswered, 0);
}

// The real quote window, rated five times in a row and left each time another way.
TEST_F(SweepTest, FiveQuotesInARowEachLeftAnotherWay) {
    Start();
    form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });
    struct Way {
        const char* name;
        std::function<void(QDialog&)> leave;
    };
    const std::vector<Way> ways = {
        {"Done", [](QDialog& d) {
             auto* done = d.findChild<QLabel*>("mlblDone");
             ASSERT_NE(done, nullptr);
             QTest::mouseClick(done, Qt::LeftButton);
         }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
        {"Alt", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Alt, Qt::AltModifier); }},
        {"Done again", [](QDialog& d) {
             QTest::mouseClick(d.findChild<QLabel*>("mlblDone"), Qt::LeftButton);
         }},
    };
    const char* dests[] = {"90210", "60601", "30301", "M5V1A1", "90210"};
    int n = 0;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ++n;
        Points("10001", dests[n - 1]);
        ClearLines(form->txtWeight[0]);
        const QString weight = QString::number(100 * n);
        TypeAndLeave(form->txtWeight[0], weight);
        bool sawQuote = false;
        runner.Add([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmQPO");
            EXPECT_FALSE(form->isVisible()) << "the main window steps aside";
            sawQuote = true;
            w.leave(d);
        });
        Rate();
        EXPECT_TRUE(sawQuote);
        EXPECT_EQ(runner.unanswered, 0);
        EXPECT_TRUE(runner.steps.empty());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Focus(), form->txtOzip);
        EXPECT_FALSE(ctx.modal->ChildWindowOpen());
        EXPECT_EQ(ctx.q.Dest.Zip, std::string(dests[n - 1]));
        EXPECT_EQ(ctx.q.Lines[0].Weight, weight.toStdString());
        EXPECT_EQ(ctx.q.Break.TotalWeight, 100 * n);
        EXPECT_EQ(ctx.grid.Rows[0][1].Text, weight.toStdString() + " lbs");
    }
    EXPECT_EQ(runner.shown, std::vector<std::string>(5, "frmQPO"));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(stdBox.calls.empty());
}

// Accepted extremes go through the real rating: the quote's amounts are all money.
TEST_F(SweepTest, ExtremeAcceptedEntriesRateToFiniteAmounts) {
    Start();
    form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });
    struct Case {
        const char* name;
        QString dest, weight, volume;
        std::int32_t pounds;
    };
    const std::vector<Case> cases = {
        {"tiny weight", "90210", "0.6", "", 1},
        {"heaviest weight", "90210", "99999.4", "", 99999},
        {"tiny volume", "96813", "500", "0.0001", 500},
        {"largest volume", "00901", "500", "99999.5", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points("10001", c.dest);
        ClearLines();
        form->txtWeight[0]->setText(c.weight);
        form->txtOceanDensity->setText(c.volume);
        std::vector<std::string> amounts;
        bool total = false;
        runner.Add([&](QDialog& d) {
            for (const auto& row : ctx.grid.Rows)
                for (int col = 2; col < 4; ++col) {
                    const std::string& t = row[col].Text;
                    total = total || t == "TOTAL CHARGES" || t == "Net Charges";
                    if (col == 3 && !t.empty() && t != " ") amounts.push_back(t);
                }
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        Rate();
        EXPECT_EQ(runner.unanswered, 0);
        EXPECT_TRUE(stdBox.calls.empty());
        EXPECT_TRUE(total);
        EXPECT_EQ(ctx.q.Break.TotalWeight, c.pounds);
        ASSERT_FALSE(amounts.empty());
        for (const std::string& a : amounts) {
            // "$##,##0.00" and nothing else.
            static const QRegularExpression money("^\\$\\d{1,3}(,\\d{3})*\\.\\d\\d$");
            EXPECT_TRUE(money.match(QString::fromStdString(a)).hasMatch()) << a;
        }
        EXPECT_TRUE(form->isVisible());
    }
}

}  // namespace
}  // namespace quotiva::testing
