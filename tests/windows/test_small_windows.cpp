// The C.O.D. amount window, the discount-change window on a rated quote, and the rate table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "box_typing.h"
#include "common/numeric.h"
#include "pointer_clicks.h"
#include "quote_fixture.h"
#include "rating/quote_run.h"
#include "rating/rate_table.h"
#include "tariffdata/points.h"
#include "tariffdata/settings_keys.h"
#include "windows/change_discount_window.h"
#include "windows/cod_window.h"
#include "windows/link_labels.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"
#include "windows/rate_table_window.h"

namespace quotiva {
namespace {

using testing::Line;
using testing::PointerClick;
using testing::ShowActive;

TEST(CodWindow, TheDigitsTypedAreTheAmount) {
    struct Case {
        const char* typed;
        bool closeBox;
        float amount;
    };
    const Case cases[] = {{"250", false, 250}, {"", false, 0}, {"999999", false, 999999},
                          {"1234567", false, 123456}, {"75", true, 75}, {"12a3", false, 123}};
    for (const auto& c : cases) {
        frmCOD dlg;
        ShowActive(dlg);
        EXPECT_EQ(dlg.mskCOD()->inputMask(), "$000000;_");
        // The window opens with the keys in the box.
        ASSERT_EQ(QApplication::focusWidget(), dlg.mskCOD());
        testing::TypeKeys(c.typed);
        if (c.closeBox)
            dlg.close();
        else
            QTest::mouseClick(dlg.findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.amount(), c.amount) << c.typed;
    }
}

class DiscountChangeTest : public testing::QuoteContextTest {};

// OK puts the typed percentage into every column and lays the quote out again; Cancel and a
// refused percentage leave the quote as it was.
TEST_F(DiscountChangeTest, OkRelaysTheQuoteCancelAndRefusalLeaveIt) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    struct Seen {
        std::string box;
        QuoteGrid grid;
    };
    std::vector<Seen> seen;
    auto change = [&](const char* typed, bool ok) {
        return [&, typed, ok](QDialog& d) {
            auto& w = static_cast<frmQPO&>(d);
            runner.steps.push_front([typed, ok](QDialog& c) {
                auto& dlg = static_cast<frmChgDisc&>(c);
                EXPECT_EQ(c.palette().color(QPalette::Window), QColor(229, 120, 51));
                QTest::keyClicks(dlg.mskChgDisc(), typed);
                QTest::mouseClick(c.findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel"),
                                  Qt::LeftButton);
            });
            PointerClick(w.txtChgDisc());
            seen.push_back({w.txtChgDisc()->text().toStdString(), ctx.grid});
        };
    };
    QuoteGrid first;
    std::string firstPct;
    runner.Add([&](QDialog& d) {
        first = ctx.grid;
        firstPct = ctx.q.DiscountPct[ctx.q.RatedBreak];
        ASSERT_TRUE(first.DiscountBoxRow.has_value());
        change("30.0", false)(d);
        change("00.0", true)(d);
        change("55.5", true)(d);
        PointerClick(static_cast<frmQPO&>(d).link("mlblDone"));
    });
    RunQuoteWindow(ctx, ui, nullptr);
    ASSERT_EQ(seen.size(), 3u);
    // Cancel.
    EXPECT_EQ(seen[0].box, firstPct);
    EXPECT_EQ(seen[0].grid.Rows, first.Rows);
    // Refused, with the message, and the box back at the quoted column's percentage.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Discount must be between 0.1% and 99.9%.  Please try again.");
    EXPECT_EQ(ui.messages[0].title, "Data Entry Error");
    EXPECT_EQ(seen[1].box, firstPct);
    EXPECT_EQ(seen[1].grid.Rows, first.Rows);
    // Accepted: every column at 55.5, the discount row shows it.
    EXPECT_EQ(seen[2].box, "55.5");
    for (int c = 0; c < kBreakCount; ++c) EXPECT_EQ(ctx.q.DiscountPct[c], "55.5");
    EXPECT_NE(seen[2].grid.Rows, first.Rows);
    const int row = *seen[2].grid.DiscountBoxRow;
    EXPECT_EQ(seen[2].grid.Rows[row][2].Text, "Your Halvard        % Discount Saves You");
    EXPECT_EQ(runner.unanswered, 0);
}

// After a discount change the Canadian-funds row can be added again, once.
TEST_F(DiscountChangeTest, CanadianFundsAgainAfterAChange) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    ctx.settings->Save(settings::kExchangeRate, "1.3500");
    int cdnRows = -1;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        PointerClick(w.link("mlblCDNExch"));
        runner.steps.push_front([](QDialog& c) {
            QTest::keyClicks(static_cast<frmChgDisc&>(c).mskChgDisc(), "60.0");
            QTest::mouseClick(c.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        PointerClick(w.txtChgDisc());
        EXPECT_FALSE(w.cdnShown());
        PointerClick(w.link("mlblCDNExch"));
        PointerClick(w.link("mlblCDNExch"));
        cdnRows = 0;
        for (const auto& r : ctx.grid.Rows)
            if (r[2].Text.rfind("Charges in Canadian Funds", 0) == 0) ++cdnRows;
        PointerClick(w.link("mlblDone"));
    });
    RunQuoteWindow(ctx, ui, nullptr);
    EXPECT_EQ(cdnRows, 1);
}

// Cancelling a discount change leaves the Canadian-funds row as the only one.
TEST_F(DiscountChangeTest, CancelKeepsOneCanadianFundsRow) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    ctx.settings->Save(settings::kExchangeRate, "1.3500");
    int cdnRows = -1;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        PointerClick(w.link("mlblCDNExch"));
        runner.steps.push_front([](QDialog& c) {
            QTest::mouseClick(c.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        PointerClick(w.txtChgDisc());
        PointerClick(w.link("mlblCDNExch"));
        cdnRows = 0;
        for (const auto& r : ctx.grid.Rows)
            if (r[2].Text.rfind("Charges in Canadian Funds", 0) == 0) ++cdnRows;
        PointerClick(w.link("mlblDone"));
    });
    RunQuoteWindow(ctx, ui, nullptr);
    EXPECT_EQ(cdnRows, 1);
    // The click on the box opened the discount change, which Cancel closed.
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmChgDisc"}));
}

// --- Rate table ---------------------------------------------------------------------------------

TEST(RateTable, DensityBounds) {
    const std::pair<const char*, const char*> cases[] = {
        {"400", ".99"},   {"300", "1.99"},  {"250", "3.99"}, {"150", "5.99"}, {"125", "7.99"},
        {"110", "9.99"},  {"100", "22.49"}, {"65", "29.99"}, {"60", "34.99"}, {"55", "49.99"},
        {"50", "99.99"},  {"50.0", "99.99"}, {"70", ""},     {"92.5", ""},    {"500", ""}};
    for (const auto& [cls, bound] : cases) EXPECT_EQ(DensityRangeForClass(cls), bound) << cls;
}

// Hand-computed cells: the base per hundredweight at the class, net of the column's discount,
// then each lane factor, every step rounded to cents.
TEST(RateTable, CellsRoundEachStepToCents) {
    QuoteState q;
    q.GridRate = {7500, 2400, 1999, 1500, 1200, 1000, 800, 700, 650, 600, 550, 0};
    for (auto& d : q.DiscountPct) d = "40.0";
    q.DiscountPct[3] = "00.0";
    struct Case {
        int column;
        float cls;
        float a, b;
        std::uint8_t net;
        const char* cell;
    };
    const Case cases[] = {
        {0, 77.5f, 1.05f, 1.0f, 0, "78.75"},   // 75.00 x 1.05, the class does not enter
        {0, 500.0f, 1.05f, 1.0f, 1, "47.25"},  // 75.00 x 0.6 = 45.00, x 1.05
        {1, 77.5f, 1.05f, 1.0f, 0, "19.53"},   // 24.00 x 0.775 = 18.60, x 1.05 = 19.53
        {1, 77.5f, 1.05f, 1.0f, 1, "11.72"},   // 18.60 x 0.6 = 11.16, x 1.05 = 11.718
        {2, 55.0f, 1.1f, 1.0f, 0, "12.09"},    // 19.99 x 0.55 = 10.9945 -> 10.99, x 1.1
        {2, 55.0f, 1.0f, 1.15f, 0, "12.64"},   // 10.99 x 1.15 = 12.6385
        {3, 100.0f, 1.0f, 1.0f, 1, "15.00"},   // "00.0": net equals gross
        {3, 100.0f, 1.0f, 1.0f, 0, "15.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateTableCell(q, static_cast<std::int16_t>(c.column), c.cls, c.a, c.b, c.net),
                  c.cell)
            << c.column << " " << c.cls << " " << int(c.net);
}

class RateTableWindowTest : public testing::QuoteContextTest {
protected:
    static std::vector<std::string> Texts(const RateTableLine& line) {
        std::vector<std::string> t;
        for (const auto& i : line.items) t.push_back(i.text);
        return t;
    }
};

TEST_F(RateTableWindowTest, ClassTableOfALaneGrossAndNet) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
    frmRateTable w(ctx.td, ctx.q);
    EXPECT_EQ(w.windowTitle(), "Halvard rates for 48170 to 60601");
    EXPECT_TRUE(w.lblGross()->font().underline());
    EXPECT_FALSE(w.lblNet()->font().underline());
    const auto& lines = w.surface()->lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_TRUE(lines[0].items.empty());
    EXPECT_EQ(lines[1].color, 0x0000FFu);
    EXPECT_EQ(lines[1].items.front(), (RateTableItem{3, "Class"}));
    EXPECT_EQ(lines[1].items.back(), (RateTableItem{92, "30,000"}));
    EXPECT_EQ(lines[1].items.size(), 12u);
    std::vector<std::string> labels;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const auto& row = lines[i];
        EXPECT_EQ(row.color, 0u);
        ASSERT_EQ(row.items.size(), 12u);
        EXPECT_EQ(row.items[0].tab, 3);
        labels.push_back(row.items[0].text);
        EXPECT_EQ(row.items[1].tab, 11);
        EXPECT_EQ(row.items[11].tab, 93);
        // The minimum charge is the same in every row.
        EXPECT_EQ(row.items[1].text, lines[3].items[1].text);
        const float cls = static_cast<float>(Val(row.items[0].text));
        for (int c = 0; c < kBreakCount; ++c)
            EXPECT_EQ(row.items[c + 1].text,
                      RateTableCell(ctx.q, c, cls, ctx.q.LaneFactorA, ctx.q.LaneFactorB, 0));
    }
    EXPECT_EQ(labels.front(), "50");
    EXPECT_EQ(labels[3], "65");
    EXPECT_EQ(labels[5], "77.5");
    EXPECT_EQ(labels.back(), "500");

    const std::string gross100 = lines[3 + 8].items[4].text;  // class 100, 1,000 lb
    ShowActive(w);
    PointerClick(w.lblNet());
    EXPECT_FALSE(w.lblGross()->font().underline());
    EXPECT_TRUE(w.lblNet()->font().underline());
    ASSERT_EQ(w.surface()->lines().size(), 21u);
    const std::string net100 = w.surface()->lines()[3 + 8].items[4].text;
    EXPECT_EQ(net100, RateTableCell(ctx.q, 3, 100, ctx.q.LaneFactorA, ctx.q.LaneFactorB, 1));
    EXPECT_LT(Val(net100), Val(gross100));
    PointerClick(w.lblGross());
    EXPECT_EQ(w.surface()->lines()[3 + 8].items[4].text, gross100);

    // Hover: the link under the mouse blue, the others black; the background resets them.
    w.show();
    QTest::mouseMove(w.lblNet(), QPoint(3, 3));
    EXPECT_EQ(ForeColor(w.lblNet()), kBlue);
    EXPECT_EQ(ForeColor(w.lblGross()), kBlack);
    QTest::mouseMove(&w, QPoint(w.width() / 2, w.height() / 2));
    EXPECT_EQ(ForeColor(w.lblNet()), kBlack);
}

TEST_F(RateTableWindowTest, DensityTableBetweenCanadianPoints) {
    EnterShipment("H2X1Y4", "M5V1A1", {{"800", "100", "12"}});
    RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
    for (std::int32_t code : {ctx.q.GridCode, 80017}) {
        ctx.q.GridCode = code;
        frmRateTable w(ctx.td, ctx.q);
        const auto& lines = w.surface()->lines();
        ASSERT_EQ(lines.size(), 3u + 11u);
        EXPECT_EQ(lines[1].items.front(), (RateTableItem{1, "Density"}));
        std::vector<std::string> labels;
        for (std::size_t i = 3; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].items[0].tab, 1);
            labels.push_back(lines[i].items[0].text);
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"< 99.99", "< 49.99", "< 34.99", "< 29.99",
                                                    "< 22.49", "< 9.99", "< 7.99", "< 5.99",
                                                    "< 3.99", "< 1.99", "< .99"}));
        const bool dense = std::to_string(code).rfind("80", 0) == 0;
        const float expected[5] = {dense ? 70.0f : 100.0f, dense ? 77.5f : 100.0f,
                                   dense ? 85.0f : 100.0f, dense ? 92.5f : 100.0f, 100.0f};
        for (int i = 0; i < 5; ++i)
            for (int c = 0; c < kBreakCount; ++c)
                EXPECT_EQ(lines[3 + i].items[c + 1].text,
                          RateTableCell(ctx.q, c, expected[i], ctx.q.LaneFactorA,
                                        ctx.q.LaneFactorB, 0))
                    << code << " " << labels[i];
    }
}

// The gross table prices a class in a column as the rating engine does: a one-line shipment of
// that class (or, between Canadian points, of the bracket's bound density) rates at the cell's
// amount in every column the engine prices. The minimum charge is the same where the lane has no
// factors; with factors the two round at different steps and may part by a cent.
TEST_F(RateTableWindowTest, GrossCellsAreTheEnginesLineRates) {
    const std::pair<const char*, const char*> lanes[] = {
        {"48170", "60601"}, {"48170", "90210"}, {"33101", "70112"}, {"33101", "39201"},
        {"H2X1Y4", "M5V1A1"}, {"H2X1Y4", "48170"}};
    for (const auto& [orig, dest] : lanes) {
        EnterShipment(orig, dest, {{"100"}});
        RateQuote(ctx.td, ctx.q);
        const QuoteState lane = ctx.q;
        const bool c2c = IsCanadaToCanada(lane);
        frmRateTable w(ctx.td, lane);
        const auto lines = w.surface()->lines();
        ASSERT_EQ(lines.size(), c2c ? 14u : 21u) << orig;
        std::array<int, kBreakCount> compared{};
        std::string engineMinimum;
        for (std::size_t i = 3; i < lines.size(); ++i) {
            const auto& row = lines[i];
            const std::string label = row.items[0].text;
            for (const char* weight : {"100", "1500", "5000"}) {
                QuoteState q = lane;
                for (auto& l : q.Lines) l = CommodityLine{};
                q.Lines[0].Weight = weight;
                if (c2c) {
                    q.Lines[0].ClassBox = "100";
                    q.Lines[0].Density = label.substr(2);
                } else {
                    q.Lines[0].ClassBox = label;
                }
                RateQuote(ctx.td, q);
                ASSERT_FALSE(q.FakApplies) << orig << " " << label;
                const BreakResults& b = q.Break;
                for (int c = b.NaturalBreak; c <= b.LastBreak; ++c) {
                    EXPECT_EQ(row.items[c + 1].text, FormatFixed2(b.LineRate[c][0]))
                        << orig << "-" << dest << " " << label << " column " << c;
                    ++compared[c];
                }
                if (b.TotalWeight >= 2000) continue;
                engineMinimum = FormatFixed2(b.GrossCharge[0]);
                // Without lane factors both round the same amount once; with them the table
                // rounds dollars after each factor and the engine hundredths of a cent.
                if (lane.LaneFactorA == 1 && lane.LaneFactorB == 1) {
                    EXPECT_EQ(row.items[1].text, engineMinimum) << orig << "-" << dest;
                    ++compared[0];
                }
            }
        }
        for (int c = lane.LaneFactorA == 1 && lane.LaneFactorB == 1 ? 0 : 1; c < kBreakCount; ++c)
            EXPECT_GT(compared[c], 0) << orig << " " << c;
        if (std::string(dest) == "70112") {
            // 103.31 x 1.02 = 105.3762 -> 105.38, x 1.1 = 115.918 -> 115.92; the engine's
            // 10331 x 1.02 = 10537.62 cents, x 1.1 = 11591.382 -> 11591.38, / 100 -> 115.91.
            ASSERT_EQ(lane.GridRate[0], 10331);
            EXPECT_EQ(lines[3].items[1].text, "115.92");
            EXPECT_EQ(engineMinimum, "115.91");
        }
    }
}

// The class's share is a single-precision number in the table as in the engine. Held as a
// double it parted a cent from the quote: class 65 from V0C2R0 to 32958 in the column a 100 lb
// shipment rates in showed 353.96 beside the quote's $353.95, and class 85 from 65635 to 23091,
// net of a 62.0 discount in the 30,000 lb column, showed 10.07 where the engine's rule gives
// 10.06. Both gross cells are pinned to the engine's line rate.
TEST_F(RateTableWindowTest, CellsHoldTheClassShareAsTheEngineDoes) {
    struct Case {
        const char *orig, *dest, *weight, *cls;
        const char* discount;  // the discount change made before the table opens, or nullptr
        int column;
        const char* cell;
    } cases[] = {
        {"V0C2R0", "32958", "100", "65", nullptr, 1, "353.95"},
        {"65635", "23091", "30000", "85", "62.0", 10, "10.06"},
    };
    for (const Case& k : cases) {
        EnterShipment(k.orig, k.dest, {{k.weight, k.cls}});
        RateQuote(ctx.td, ctx.q);
        const BreakResults& b = ctx.q.Break;
        ASSERT_EQ(b.NaturalBreak, k.column) << k.orig;
        ASSERT_FALSE(ctx.q.FakApplies);
        const float rate = b.LineRate[k.column][0];
        if (k.discount)
            for (auto& d : ctx.q.DiscountPct) d = k.discount;
        frmRateTable w(ctx.td, ctx.q);
        auto cellOf = [&](const char* cls) {
            const auto& lines = w.surface()->lines();
            for (std::size_t i = 3; i < lines.size(); ++i)
                if (lines[i].items[0].text == cls)
                    return lines[i].items[static_cast<std::size_t>(k.column) + 1].text;
            ADD_FAILURE() << "no row for class " << cls;
            return std::string();
        };
        // The gross cell is the engine's line rate of the class in that column.
        EXPECT_EQ(cellOf(k.cls), FormatFixed2(rate)) << k.orig << " to " << k.dest;
        if (k.discount) {
            ShowActive(w);
            PointerClick(w.lblNet());
        }
        EXPECT_EQ(cellOf(k.cls), k.cell) << k.orig << " to " << k.dest;
    }
}

// Every item of the table stands clear of the next one and inside the window, for the widest
// amounts of a long lane and for the density table. QUOTIVA_SCREENSHOTS names a folder to keep
// a picture of each in.
TEST_F(RateTableWindowTest, EveryItemFitsBeforeTheNextColumn) {
    const std::pair<const char*, const char*> lanes[] = {{"33101", "98101"}, {"H2X1Y4", "M5V1A1"}};
    const QByteArray shots = qgetenv("QUOTIVA_SCREENSHOTS");
    for (const auto& [orig, dest] : lanes) {
        EnterShipment(orig, dest, {{"100"}});
        RateQuote(ctx.td, ctx.q);
        frmRateTable w(ctx.td, ctx.q);
        w.show();
        for (std::uint8_t net : {0, 1}) {
            PointerClick(net ? w.lblNet() : w.lblGross());
            ASSERT_EQ(w.lblNet()->font().underline(), net == 1);
            RateTableSurface* s = w.surface();
            const QFontMetrics fm(s->font());
            const auto& lines = s->lines();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto& items = lines[i].items;
                for (std::size_t k = 0; k < items.size(); ++k) {
                    const int right =
                        s->itemX(items[k]) + fm.horizontalAdvance(QString::fromStdString(items[k].text));
                    const int limit =
                        k + 1 < items.size() ? s->itemX(items[k + 1]) - 2 : s->width();
                    EXPECT_LE(right, limit) << orig << " line " << i << " " << items[k].text;
                }
                EXPECT_LE(s->lineY(static_cast<int>(i) + 1), s->height()) << i;
            }
            for (QLabel* l : {w.lblGross(), w.lblNet(), w.findChild<QLabel*>("lblDone")}) {
                const int advance = l->fontMetrics().horizontalAdvance(l->text());
                EXPECT_LE(advance, l->width());
                EXPECT_LE(l->x() + advance, w.width()) << l->text().toStdString();
                EXPECT_LE(l->y() + l->height(), w.height()) << l->text().toStdString();
                EXPECT_GE(l->y(), s->lineY(static_cast<int>(lines.size())));
            }
            if (!shots.isEmpty())
                w.grab().save(QString("%1/rate_table_%2_%3.png")
                                  .arg(QString(shots), orig, net ? "net" : "gross"));
        }
    }
}

// Read back from the painted surface: in every weight-break column, the ink of each amount and
// of the heading ends at the column's right edge (so the decimal points line up), and between
// two neighbouring columns there is blank space, on the heading line as on every row.
TEST_F(RateTableWindowTest, ColumnsEndAtACommonRightEdge) {
    const std::pair<const char*, const char*> lanes[] = {{"33101", "98101"}, {"H2X1Y4", "M5V1A1"},
                                                         {"48170", "60601"}};
    for (const auto& [orig, dest] : lanes) {
        EnterShipment(orig, dest, {{"100"}});
        RateQuote(ctx.td, ctx.q);
        frmRateTable w(ctx.td, ctx.q);
        w.show();
        RateTableSurface* s = w.surface();
        const QImage image = s->grab().toImage();
        const int dpr = static_cast<int>(image.devicePixelRatio());
        const auto& lines = s->lines();
        const int gap = s->fontMetrics().averageCharWidth();
        // The ink of line i between two x positions: its leftmost and rightmost columns.
        auto inkRange = [&](int line, int x0, int x1) {
            int left = -1, right = -1;
            for (int x = x0 * dpr; x < x1 * dpr; ++x)
                for (int y = s->lineY(line) * dpr; y < s->lineY(line + 1) * dpr; ++y)
                    if (qGray(image.pixel(x, y)) < 160) {
                        if (left < 0) left = x / dpr;
                        right = x / dpr;
                        break;
                    }
            return std::make_pair(left, right);
        };
        int measured = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].items.empty()) continue;
            int previousRight = -1;
            for (int c = 0; c < kBreakCount; ++c) {
                const int edge = s->columnRight(c);
                const int start = c == 0 ? s->tabX(10) - gap : s->columnRight(c - 1) + 1;
                const auto [left, right] = inkRange(static_cast<int>(i), start, edge + gap);
                ASSERT_GE(right, 0) << orig << " line " << i << " column " << c;
                // Glyphs differ in their right bearing by a pixel or two, never more.
                EXPECT_LE(right, edge) << orig << " line " << i << " column " << c;
                EXPECT_GE(right, edge - 3) << orig << " line " << i << " column " << c;
                if (previousRight >= 0) {
                    EXPECT_GE(left - previousRight, gap) << orig << " line " << i << " column " << c;
                }
                previousRight = right;
                ++measured;
            }
        }
        EXPECT_EQ(measured, static_cast<int>(lines.size() - 2) * kBreakCount) << orig;
    }
}

TEST_F(RateTableWindowTest, OpensFromTheQuoteWindowAndDoneCloses) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    runner.Add([](QDialog& d) {
        PointerClick(static_cast<frmQPO&>(d).link("mlblRates"));
        PointerClick(static_cast<frmQPO&>(d).link("mlblDone"));
    });
    bool closed = false;
    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmRateTable");
        PointerClick(d.findChild<QLabel*>("lblDone"));
        closed = !d.isVisible();
    });
    RunQuoteWindow(ctx, ui, nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmRateTable"}));
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva
