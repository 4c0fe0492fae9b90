// Rating a stored bill: its quote equals the main window's quote of the same shipment, it starts
// from a fresh state whatever the main window quoted before, the main window's quote is never
// changed, and a bill that cannot be rated says why and rates nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "bill_window_fixture.h"
#include "billoflading/bill_rating.h"
#include "billoflading/bill_store.h"
#include "platform/message_box.h"
#include "pointer_clicks.h"
#include "quote_fixture.h"
#include "rating/quote_layout.h"
#include "rating/quote_run.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/table_database.h"
#include "windows/bill_window.h"
#include "windows/link_label.h"
#include "windows/quote_window.h"

namespace quotiva::testing {
namespace {

// Fixture for the rating tests. Bills are stored in the same tariff database the rating reads.
// billQuote rates into a QuoteState the caller passes in, while mainQuote works on the shared
// ctx.q, so the two results can be held side by side.
class BillRatingTest : public QuoteContextTest {
  protected:
    BillRatingTest() {
        // Message boxes go to the scripted box, so a test can count them and read their text in
        // boxes.calls.
        ctx.msgBox = &boxes;
        store = std::make_unique<BillStore>(*ctx.td.dbTariff);
    }
    // A bill from `orig` to `dest` with one commodity per line (weight, class).
    BillId bill(const std::string& orig, const std::string& dest,
                const std::vector<std::pair<std::string, std::string>>& lines) {
        // Incremented before use, so after the call bills_ is still the number of the newest bill;
        // the last test builds "R-" plus bills_ from it to find that bill in the list.
        return testing::StoreSimpleBill(*store, "R-", ++bills_, orig, dest, lines);
    }
    // The main window's quote of the same shipment, its points marked as the main window marks
    // them.
    QuoteGrid mainQuote(const std::string& orig, const std::string& dest,
                        const std::vector<Line>& lines) {
        EnterShipment(orig, dest, lines);
        // Both marks are looked up from the Zip3 values in ctx.q, so they come after EnterShipment
        // and must be set before RunQuote rates the shipment.
        ctx.q.Orig.IsShipLoc = IsShipLocZip(ctx.td, ctx.q, ctx.q.Orig.Zip3, false);
        ctx.q.Dest.IsShipLoc = IsShipLocZip(ctx.td, ctx.q, ctx.q.Dest.Zip3, true);
        QuoteGrid g;
        RunQuote(ctx.td, *ctx.settings, ctx.q, g, ui);
        return g;
    }
    // Rates the stored bill into q, then lays q out as a grid in bill mode. The check is an EXPECT
    // because a function that returns a value cannot use ASSERT, so a failed rating is reported
    // and the layout still runs.
    QuoteGrid billQuote(BillId id, QuoteState& q, bool special = false) {
        EXPECT_EQ(RateBillState(ctx.td, *ctx.settings, *store, id, special, q).result,
                  BillRatingResult::Rated);
        QuoteGrid g;
        ShowQuote(ctx.td, *ctx.settings, q, g, ui, QuoteOf::BillOfLading);
        return g;
    }
    // Compares the text of the cells. The row counts are asserted first because the loops index b
    // by a's rows; the ASSERT leaves this helper only, not the calling test.
    static void expectSameGrid(const QuoteGrid& a, const QuoteGrid& b, const std::string& what) {
        ASSERT_EQ(a.Rows.size(), b.Rows.size()) << what;
        for (std::size_t r = 0; r < a.Rows.size(); ++r)
            for (std::size_t c = 0; c < a.Rows[r].size(); ++c)
                EXPECT_EQ(a.Rows[r][c].Text, b.Rows[r][c].Text)
                    << what << " row " << r << " col " << c;
    }
    // Two mainland US ZIPs whose lane has no service.
    std::pair<std::string, std::string> noServiceZips() {
        // Takes one ZIP, the lowest, for each lane subscript, found through the ZIP's first three
        // digits. Lanes are looked up by subscript, so one ZIP stands for its whole group and the
        // pair search below stays small.
        QueryRecordset rs = ctx.td.dbTariff->query(
            "SELECT MIN(u.zip), z.subscript FROM us_cities u JOIN ziplist z "
            "ON z.zip = substr(u.zip, 1, 3) WHERE u.State NOT IN ('AK', 'HI', 'PR') "
            "GROUP BY z.subscript ORDER BY z.subscript");
        std::vector<std::pair<std::string, std::int16_t>> points;
        for (; !rs.eof(); rs.moveNext())
            points.emplace_back(rs.field(0).text(),
                                static_cast<std::int16_t>(rs.field(1).integer()));
        // Tries the pairs in both directions, and each point with itself, and returns the first
        // lane whose grid code means no service.
        for (const auto& a : points)
            for (const auto& b : points)
                if (LaneGridCodeNumber(ctx.td, a.second, b.second) == kNoServiceGridCode)
                    return {a.first, b.first};
        // Reached when no pair matched: the failure is recorded and two empty strings go back,
        // which the caller must check before using them.
        ADD_FAILURE() << "the sample has no lane without service";
        return {};
    }
    std::unique_ptr<frmBL> openEditor() {
        auto w = std::make_unique<frmBL>(ctx);
        w->show();
        return w;
    }
    // Collects the third cell of each row, where the charge's title stands, so every row needs at
    // least three cells.
    static std::vector<std::string> rowTitles(const QuoteGrid& grid) {
        std::vector<std::string> t;
        for (const auto& r : grid.Rows) t.push_back(r[2].Text);
        return t;
    }

    ScriptedMessageBox boxes;
    std::vector<SeenMessage> seen;
    std::unique_ptr<BillStore> store;
    int bills_ = 0;
};

TEST_F(BillRatingTest, BillQuoteEqualsTheMainWindowQuoteOfTheSameShipment) {
    struct Case {
        std::string orig, dest;
        std::vector<std::pair<std::string, std::string>> lines;
    } cases[] = {
        {"48170", "60601", {{"1200", "85"}, {"300", "100"}}},
        {"48170", "M5V1A1", {{"2500", "70"}}},  // cross-border
        {"T2P1J9", "60601", {{"800", "125"}, {"90", "50"}, {"4000", "92.5"}}},
    };
    for (const auto& c : cases) {
        QuoteState q;
        // The local grid named bill hides the fixture's method from its own declaration onwards,
        // hence this->.
        const QuoteGrid bill = billQuote(this->bill(c.orig, c.dest, c.lines), q);
        std::vector<Line> lines;
        for (const auto& [w, cls] : c.lines) lines.emplace_back(w, cls);
        expectSameGrid(bill, mainQuote(c.orig, c.dest, lines), c.orig + " to " + c.dest);
    }
}

TEST_F(BillRatingTest, CanadianLaneRatesAtCatalogueClassesWithoutDensities) {
    QuoteState q;
    const QuoteGrid g = billQuote(bill("T2P 1J9", "M5V 1A1", {{"1500", "150"}, {"500", "60"}}), q);
    EXPECT_TRUE(IsCanadaToCanada(q));
    // Rated at a class although the lines have no density.
    EXPECT_FALSE(q.Lines[0].Class.empty());
    EXPECT_FALSE(q.Lines[1].Class.empty());
    EXPECT_EQ(q.Break.LineCount, 2);
    // 1500 and 500 from the two lines.
    EXPECT_EQ(q.Break.TotalWeight, 2000);
    EXPECT_TRUE(g.Complete);
}

TEST_F(BillRatingTest, SpecialDiscountIsValidatedAndFillsEveryColumnOnlyWhenAsked) {
    const BillId id = bill("48170", "60601", {{"1200", "85"}});
    // The setting is saved for both ratings; only the flag passed to billQuote differs, so the
    // plain quote shows that a stored percentage alone changes nothing.
    ctx.settings->Save(settings::kBLDiscountRating, "12.5");
    QuoteState plain, special;
    billQuote(id, plain, false);
    billQuote(id, special, true);
    for (const auto& pct : special.DiscountPct) EXPECT_EQ(pct, "12.5");
    EXPECT_NE(plain.DiscountPct, special.DiscountPct);
    // One value above 100, one below zero, and one too large for a double.
    for (const char* bad : {"101", "-1", "1e999"}) {
        ctx.settings->Save(settings::kBLDiscountRating, bad);
        QuoteState q;
        try {
            RateBillState(ctx.td, *ctx.settings, *store, id, true, q);
            // Reached only if the rating did not throw.
            ADD_FAILURE() << bad << " accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrBillDiscountSetting) << bad;
        }
    }
}

TEST_F(BillRatingTest, RateLinkShowsTheBillsQuoteAndLeavesTheMainWindowsQuote) {
    const BillId id = bill("48170", "60601", {{"1200", "85"}});
    QuoteState fresh;
    // Rated before the main window quotes anything, so it serves as the reference for the grid
    // shown later.
    const QuoteGrid expected = billQuote(id, fresh);
    // The main window quoted Hawaii before, from a point marked as a shipping location.
    mainQuote("48170", "96813", {{"500"}});
    // Set by hand, whatever the lookup in mainQuote found, so that a mark carried over into the
    // bill's rating would be there to show up.
    ctx.q.Orig.IsShipLoc = true;
    const QuoteState before = ctx.q;
    const QuoteGrid beforeGrid = ctx.grid;
    auto w = openEditor();
    QuoteGrid shown;
    std::string shownDest;
    // Added before the click, since the quote window is handled while it is open; the grid and ZIP
    // are copied out for the checks that follow.
    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmQPO");
        auto& qpo = static_cast<frmQPO&>(d);
        shown = qpo.grid();
        shownDest = qpo.quote().Dest.Zip;
        PointerClick(qpo.link("mlblDone"));
    });
    PointerClick(w->mlblRate);
    EXPECT_EQ(shownDest, "60601");
    expectSameGrid(shown, expected, "bill after a Hawaii quote");
    EXPECT_EQ(ctx.q.Dest.Zip, before.Dest.Zip);
    EXPECT_EQ(ctx.q.OffshoreZip, before.OffshoreZip);
    EXPECT_TRUE(ctx.q.Orig.IsShipLoc);
    // The main window's weight; the bill's line weighs 1200.
    EXPECT_EQ(ctx.q.Lines[0].Weight, "500");
    expectSameGrid(ctx.grid, beforeGrid, "main window's quote");
}

TEST_F(BillRatingTest, AccessorialPickRatesTheBillAgainInBillMode) {
    bill("48170", "60601", {{"1200", "85"}});
    mainQuote("48170", "96813", {{"500"}});
    const std::string mainDest = ctx.q.Dest.Zip;
    auto w = openEditor();
    std::vector<std::string> destSeen;
    bool picked = false;
    // The first showing picks an accessorial, and the second handler meets the quote shown after
    // it. Had the second rating used the main window's quote, destSeen would end with 96813
    // instead of 60601.
    runner.Add([&](QDialog& d) {
        auto& qpo = static_cast<frmQPO&>(d);
        destSeen.push_back(qpo.quote().Dest.Zip);
        PointerClick(qpo.link("mlblAccess"));
        QListWidget* list = qpo.lstAccessorials();
        auto items = list->findItems("Inside Delivery", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items[0]).center());
    });
    runner.Add([&](QDialog& d) {
        auto& qpo = static_cast<frmQPO&>(d);
        destSeen.push_back(qpo.quote().Dest.Zip);
        const auto t = rowTitles(qpo.grid());
        picked = std::find(t.begin(), t.end(), "Inside Delivery charge") != t.end();
        PointerClick(qpo.link("mlblDone"));
    });
    PointerClick(w->mlblRate);
    EXPECT_EQ(destSeen, (std::vector<std::string>{"60601", "60601"}));
    EXPECT_TRUE(picked);
    EXPECT_EQ(ctx.q.Dest.Zip, mainDest);
}

TEST_F(BillRatingTest, BillsThatCannotBeRatedSayWhyAndRateNothing) {
    const auto [a, b] = noServiceZips();
    // Stops here if no lane without service was found, as the first case needs both ZIPs.
    ASSERT_FALSE(a.empty());
    // Each case fills either title or boxNumber, and the empty one decides which way of telling is
    // checked.
    struct Case {
        std::string orig, dest;
        std::vector<std::pair<std::string, std::string>> lines;
        std::string title;      // the notice (message window)
        std::string boxNumber;  // or the error (message box)
    } cases[] = {
        {a, b, {{"1000", "100"}}, "No Service", ""},
        {"00000", "60601", {{"1000", "100"}}, "Data entry error", ""},
        // Each line below the limit, the shipment not.
        {"48170", "60601", {{"60000", "100"}, {"40000", "100"}}, "", "20002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orig + " " + c.lines[0].first);
        const BillId id = bill(c.orig, c.dest, c.lines);
        auto w = openEditor();
        PickFromList(w->cmbBillNbr, QString::fromStdString("R-" + std::to_string(bills_)));
        // Every pass stores another bill, so this makes sure the click rates the one just picked.
        ASSERT_EQ(w->ShownBillId(), id);
        seen.clear();
        boxes.calls.clear();
        runner.shown.clear();
        // An answer is queued only where a message window is expected; the other case is told
        // through boxes.
        if (!c.title.empty()) runner.Add(AnswerMessage(seen, 100));
        PointerClick(w->mlblRate);
        // Counts the quote window by name, because a notice may itself be among the dialogs shown.
        EXPECT_EQ(std::count(runner.shown.begin(), runner.shown.end(), "frmQPO"), 0);
        if (!c.title.empty()) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].title, c.title);
            if (c.title == "No Service") {
                EXPECT_EQ(seen[0].text, NoServiceText(ctx.td));
            }
        } else {
            ASSERT_EQ(boxes.calls.size(), 1u);
            EXPECT_NE(boxes.calls[0].text.find(c.boxNumber), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace quotiva::testing
