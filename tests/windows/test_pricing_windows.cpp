// The default program window, the weight-break editor and the FAK windows with real widgets on
// a copy of the sample installation: what they show, what each way out stores, and that the
// rating then reads what was stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>

#include "box_typing.h"
#include "pointer_clicks.h"
#include "pricing/discount_program.h"
#include "pricing/fak_profiles.h"
#include "quote_fixture.h"
#include "rating/discount_levels.h"
#include "rating/fak.h"
#include "tariffdata/tariff_recordsets.h"
#include "windows/fak_windows.h"
#include "windows/form3.h"
#include "windows/link_label.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"
#include "windows/simple_discount_window.h"
#include "windows/twips.h"
#include "windows/weight_break_window.h"

namespace quotiva {
namespace {

using testing::SeenMessage;

constexpr const char* kBoxNames[] = {"txtUSA", "txtUSAtoCanada", "txtCanadatoUSA", "txtCanada"};

// One discounts row as stored: Floor, then dmc .. d30m.
using Row = std::vector<std::string>;

class PricingWindows : public testing::QuoteContextTest {
protected:
    PricingWindows() {
        // The sample's four rows are tiered; U.S.A. to Canada is made flat, so both ways of
        // showing a row are on screen.
        ctx.td.dbTariff->execute(
            "UPDATE discounts SET dmc='30.0', dL5C='30.0', d5c='30.0', d1m='30.0', d2m='30.0', "
            "d5m='30.0', d10m='30.0', d15m='30.0', d20m='30.0', d25m='30.0', d30m='30.0', "
            "Floor='12.50' WHERE zip='ALL' AND region=4 AND IBOB=0");
    }
    Row row(const char* zone, int region, int ibob) {
        auto r = ctx.td.dbTariff->query(
            "SELECT Floor, dmc, dL5C, d5c, d1m, d2m, d5m, d10m, d15m, d20m, d25m, d30m FROM discounts "
            "WHERE zip = ?1 AND region = ?2 AND IBOB = ?3",
            {Value(zone), Value(region), Value(ibob)});
        Row out;
        for (int c = 0; c < 12; ++c) out.push_back(r.field(c).text());
        return out;
    }
    std::vector<Row> program() {
        return {row("ALL", 1, 0), row("ALL", 4, 0), row("ALL", 4, 1), row("ALL", 254, 0)};
    }
    std::string profile(const char* zone, int region, int ibob) {
        return ctx.td.dbTariff
            ->query("SELECT profil FROM faktable WHERE zip = ?1 AND region = ?2 AND IBOB = ?3",
                    {Value(zone), Value(region), Value(ibob)})
            .field(0)
            .text();
    }
    static Row Flat(const std::string& floor, const std::string& pct) {
        Row r{floor};
        for (int c = 0; c < 11; ++c) r.push_back(pct);
        return r;
    }
    static QLineEdit* Box(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }
    static LinkLabel* Link(QDialog& d, const char* name) { return d.findChild<LinkLabel*>(name); }
    // Types into a box as a user does: a click into its text, then the keys.
    static void TypeInto(QLineEdit* box, const QString& text) { testing::ClickAndType(box, text); }
    // Leaves the focused box for another one by a click into it.
    static void FocusTo(QLineEdit* box) {
        testing::ClickIntoText(box);
        QApplication::processEvents();
    }
    std::vector<SeenMessage> messages;
};

TEST_F(PricingWindows, LoadShowsTierTheCommonValueAndTheFloor) {
    runner.Add([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Discount profile for non-defined shipping loctaions");
        EXPECT_EQ(Box(d, "txtUSA")->text(), "tier");
        EXPECT_EQ(Box(d, "txtUSAtoCanada")->text(), "30.0");
        EXPECT_EQ(Box(d, "txtCanadatoUSA")->text(), "tier");
        EXPECT_EQ(Box(d, "txtCanada")->text(), "tier");
        EXPECT_EQ(Box(d, "txtUSAFloor")->text(), "00.00");
        EXPECT_FALSE(d.findChild<QLabel*>("imgPoint")->isVisible());
        testing::PointerClick(Link(d, "lblBack"));
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Back);
    EXPECT_EQ(ctx.pricing.CurShipLoc, "ALL");
    EXPECT_EQ(runner.unanswered, 0);
}

// Tab goes down the boxes as the window draws them, from the top (the floor is drawn second,
// under domestic U.S.A.), and from the last round to the first: the links take no focus.
TEST_F(PricingWindows, TabGoesDownTheBoxesAsTheWindowDrawsThem) {
    runner.Add([&](QDialog& d) {
        std::vector<QLineEdit*> drawn;
        for (QLineEdit* b : d.findChildren<QLineEdit*>())
            if (b->isVisible()) drawn.push_back(b);
        std::sort(drawn.begin(), drawn.end(), [](QLineEdit* a, QLineEdit* b) {
            return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
        });
        std::vector<std::string> down;
        for (QLineEdit* b : drawn) down.push_back(b->objectName().toStdString());
        ASSERT_EQ(down, (std::vector<std::string>{"txtUSA", "txtUSAFloor", "txtUSAtoCanada",
                                                  "txtCanadatoUSA", "txtCanada"}));
        testing::ClickToTypeInto(drawn.front());
        std::vector<std::string> tabbed;
        for (std::size_t i = 0; i <= drawn.size(); ++i) {
            tabbed.push_back(QApplication::focusWidget()->objectName().toStdString());
            testing::PressKey(Qt::Key_Tab);
        }
        down.push_back(down.front());
        EXPECT_EQ(tabbed, down);
        testing::PointerClick(Link(d, "lblBack"));
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Back);
    EXPECT_TRUE(messages.empty());
}

// Each box refuses what cannot be a percentage (the floor what cannot be a floor) when it is
// left: its message, the text it had when it got the focus, and the focus back.
TEST_F(PricingWindows, LeavingABoxRefusesABadEntryAndPutsTheOldTextBack) {
    const struct {
        const char* box;
        const char* typed;
        const char* message;
        const char* after;
    } cases[] = {
        {"txtUSA", "250", "Discount must be in this format '99.9'. Please try again", "tier"},
        {"txtUSAtoCanada", "5.", "Discount must be in this format '99.9'.  Please try again.", "30.0"},
        {"txtCanadatoUSA", "125.5", "Discount must be in this format '99.9'.  Please try again", "tier"},
        {"txtCanada", ".5", "Discount must be in this format '99.9'.  Please try again.", "tier"},
        {"txtUSAFloor", "175.55", "Floor must be in this format '99.99'.  Please try again", "00.00"},
        {"txtUSAtoCanada", "7", nullptr, "07.0"},
        {"txtUSAFloor", "75.5", nullptr, "75.50"},
        {"txtUSAFloor", "7.5", "Floor must be in this format '99.99'.  Please try again", "75.50"},
    };
    const auto before = program();
    runner.Add([&](QDialog& d) {
        for (const auto& c : cases) {
            QLineEdit* box = Box(d, c.box);
            if (c.message) runner.steps.push_front(testing::AnswerMessage(messages, 100));
            const std::size_t seen = messages.size();
            TypeInto(box, c.typed);
            // Letters and signs never reach the box.
            testing::TypeKeys("a-");
            FocusTo(Box(d, std::string(c.box) == "txtCanada" ? "txtUSA" : "txtCanada"));
            EXPECT_EQ(box->text().toStdString(), c.after) << c.box << " " << c.typed;
            if (c.message) {
                ASSERT_EQ(messages.size(), seen + 1) << c.box;
                EXPECT_EQ(messages.back().text, c.message);
                EXPECT_EQ(messages.back().title, "Invalid format");
                EXPECT_TRUE(box->hasFocus()) << c.box;
            } else {
                EXPECT_EQ(messages.size(), seen) << c.box;
            }
        }
        testing::PointerClick(Link(d, "lblBack"));
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Back);
    EXPECT_EQ(program(), before);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(PricingWindows, DoneStoresTheFourRowsAndTheFloorTierRowsKeepTheirPercentages) {
    const auto before = program();
    runner.Add([&](QDialog& d) {
        TypeInto(Box(d, "txtUSAFloor"), "65.5");
        TypeInto(Box(d, "txtCanadatoUSA"), "33");
        TypeInto(Box(d, "txtCanada"), "8");
        // Done straight from the box: the links take no focus.
        testing::PointerClick(Link(d, "lblDone"));
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Done);
    const auto after = program();
    // Domestic U.S.A. stays tiered, but its floor is stored.
    Row usa = before[0];
    usa[0] = "65.50";
    EXPECT_EQ(after[0], usa);
    EXPECT_EQ(after[1], Flat("12.50", "30.0"));
    EXPECT_EQ(after[2], Flat(before[2][0], "33.0"));
    EXPECT_EQ(after[3], Flat(before[3][0], "08.0"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PricingWindows, DoneRefusesABadEntryStillFocusedAndBackStoresNothing) {
    const auto before = program();
    runner.Add([&](QDialog& d) {
        TypeInto(Box(d, "txtUSAtoCanada"), "45");
        TypeInto(Box(d, "txtUSA"), "250");
        runner.steps.push_front(testing::AnswerMessage(messages, 100));
        testing::PointerClick(Link(d, "lblDone"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Box(d, "txtUSA")->text(), "tier");
        EXPECT_TRUE(Box(d, "txtUSA")->hasFocus());
        testing::PointerClick(Link(d, "lblBack"));
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Back);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Discount must be in this format '99.9'. Please try again");
    EXPECT_EQ(program(), before);
}

TEST_F(PricingWindows, AFailedStoreIsReportedAndLeavesEveryRowAsItWas) {
    const auto before = program();
    ctx.td.dbTariff->execute(
        "CREATE TRIGGER fail_third BEFORE UPDATE ON discounts WHEN NEW.region = 4 AND NEW.IBOB = 1 "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    runner.Add([&](QDialog& d) {
        for (const char* name : kBoxNames) TypeInto(Box(d, name), "21");
        TypeInto(Box(d, "txtUSAFloor"), "9");
        runner.steps.push_front(testing::AnswerMessage(messages, 100));
        testing::PointerClick(Link(d, "lblDone"));
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Closed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Error 3146"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find("injected"), std::string::npos) << messages[0].text;
    EXPECT_EQ(program(), before);
    // The rating reads the rows as they were, not a store taken back.
    ASSERT_TRUE(FindDiscountRecord(ctx.td, "ALL", 1, 0));
    EXPECT_EQ(ctx.td.recordsets->rsDiscounts->field("Floor").text(), before[0][0]);
}

// The editor comes up on the row of the box double-clicked, with the pointer at that row; each
// box is padded when left; Done stores the row and the caller's box shows "tier" or the value.
TEST_F(PricingWindows, TheWeightBreakEditorStoresItsRowAndRefreshesTheCallersBox) {
    const struct {
        const char* typed;
        const char* left;
    } leave[] = {{"5", "05.0"}, {"25", "25.0"}, {"5.5", "05.5"}, {"0", "00.0"}, {"52.5", "52.5"}};
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmSimpleDiscount&>(d);
        QLineEdit* box = Box(d, "txtCanadatoUSA");
        runner.steps.push_front([&](QDialog& e) {
            auto& editor = static_cast<frmDiscWtBrks&>(e);
            EXPECT_EQ(e.objectName(), "frmDiscWtBrks");
            EXPECT_TRUE(w.imgPoint()->isVisible());
            EXPECT_EQ(TwipsToPx(3620), w.imgPoint()->y());
            EXPECT_EQ(ctx.pricing.WtBrkCaller, 0);
            EXPECT_EQ(ctx.pricing.CurRegion, 4);
            EXPECT_EQ(ctx.pricing.CurIBOB, 1);
            EXPECT_EQ(e.palette().color(QPalette::Window), QColor(229, 120, 51));
            // The sample's Canada-to-U.S.A. row.
            EXPECT_EQ(editor.mskWtBrks(0)->text(), "30.0");
            EXPECT_EQ(editor.mskWtBrks(10)->text(), "49.0");
            for (int i = 0; i < 5; ++i) {
                // The click selects the box's text: the keys replace it.
                testing::ClickToTypeInto(editor.mskWtBrks(i));
                testing::TypeKeys(leave[i].typed);
                testing::PressKey(Qt::Key_Return);
                EXPECT_TRUE(editor.mskWtBrks(i + 1)->hasFocus());
                EXPECT_EQ(editor.mskWtBrks(i)->text().toStdString(), leave[i].left) << leave[i].typed;
            }
            // The last box still being typed in when Done is clicked: stored as leaving it pads it.
            testing::ClickToTypeInto(editor.mskWtBrks(10));
            testing::TypeKeys("7");
            testing::PointerClick(Link(e, "lblDone"));
        });
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), "tier");
        EXPECT_FALSE(w.imgPoint()->isVisible());
        testing::PointerClick(Link(d, "lblBack"));
    });
    RunSimpleDiscountWindow(ctx, nullptr);
    Row expected{"00.00", "05.0", "25.0", "05.5", "00.0", "52.5", "48.0", "49.0", "49.0", "49.0",
                 "49.0", "07.0"};
    EXPECT_EQ(row("ALL", 4, 1), expected);
    EXPECT_EQ(runner.unanswered, 0);
}

// The editor's tiers are what the box stands for once they are stored: an entry typed into the
// box afterwards and refused goes back to "tier", not to the flat value the box had before, and
// Done leaves the editor's percentages as they were stored.
TEST_F(PricingWindows, ARefusedEntryAfterTheEditorKeepsItsTiers) {
    runner.Add([&](QDialog& d) {
        QLineEdit* box = Box(d, "txtUSAtoCanada");  // flat 30.0
        runner.steps.push_front([](QDialog& e) {
            // "< 500 lbs" gets its own discount.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "35");
            testing::PointerClick(Link(e, "lblDone"));
        });
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), "tier");
        // Back in the box, the user types a discount that is refused when the box is left.
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), "250");
        runner.steps.push_front(testing::AnswerMessage(messages, 100));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(box->text(), "tier");
        testing::PointerClick(Link(d, "lblDone"));
    });
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Done);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Discount must be in this format '99.9'.  Please try again.");
    Row tiered = Flat("12.50", "30.0");
    tiered[2] = "35.0";
    EXPECT_EQ(row("ALL", 4, 0), tiered);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(PricingWindows, EqualBreaksShowTheirValueAndTheCloseBoxStoresNothing) {
    const auto before = program();
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmSimpleDiscount&>(d);
        QLineEdit* usa = Box(d, "txtUSA");
        // Close box: nothing stored, the pointer hidden, the box as it was.
        runner.steps.push_front([](QDialog& e) {
            auto& editor = static_cast<frmDiscWtBrks&>(e);
            for (int i = 0; i < 11; ++i) editor.mskWtBrks(i)->setText("11.0");
            e.close();
        });
        QTest::mouseDClick(usa, Qt::LeftButton);
        EXPECT_EQ(usa->text(), "tier");
        EXPECT_FALSE(w.imgPoint()->isVisible());
        EXPECT_EQ(program(), before);
        // Escape likewise.
        runner.steps.push_front([](QDialog& e) {
            static_cast<frmDiscWtBrks&>(e).mskWtBrks(0)->setText("11.0");
            QTest::keyClick(&e, Qt::Key_Escape);
        });
        QTest::mouseDClick(usa, Qt::LeftButton);
        EXPECT_EQ(program(), before);
        // Eleven equal texts: the box shows the value.
        runner.steps.push_front([](QDialog& e) {
            auto& editor = static_cast<frmDiscWtBrks&>(e);
            for (int i = 0; i < 11; ++i) editor.mskWtBrks(i)->setText("44.5");
            testing::PointerClick(Link(e, "lblDone"));
        });
        QTest::mouseDClick(usa, Qt::LeftButton);
        EXPECT_EQ(usa->text(), "44.5");
        testing::PointerClick(Link(d, "lblBack"));
    });
    RunSimpleDiscountWindow(ctx, nullptr);
    EXPECT_EQ(row("ALL", 1, 0), Flat(before[0][0], "44.5"));
    EXPECT_EQ(runner.unanswered, 0);
}

// frmSimpleFAK from the Canada-to-U.S.A. link edits ("ALL", 4, 1): classes 200 and 250 picked as
// 100 are stored at positions 13 and 14; Cancel brings the stored profile back; the heading link
// stores the identity.
TEST_F(PricingWindows, TheDefaultProgramsFakWindowEditsTheRowOfItsLink) {
    const std::string identity = kIdentityFakProfile;
    std::string mapped = identity;
    mapped.replace(26, 4, "0808");
    runner.Add([&](QDialog& d) {
        runner.steps.push_front([&](QDialog& f) {
            auto& w = static_cast<frmSimpleFAK&>(f);
            EXPECT_EQ(w.FakEditRegion(), 4);
            EXPECT_EQ(w.FakEditIBOB(), 1);
            EXPECT_EQ(w.lblFAKTitle()->text(), "FAK Profile for shipments with no defined shipping location");
            EXPECT_FALSE(w.lstFAKClass(0)->isEnabled());
            EXPECT_FALSE(w.cmdCancel()->isEnabled());
            QListWidget* actual = w.lstActualClass(0);
            // Select, then Cancel: the stored profile again, the lists and buttons off.
            QTest::mouseClick(actual->viewport(), Qt::LeftButton, {},
                              actual->visualItemRect(actual->item(3)).center());
            EXPECT_TRUE(w.lstFAKClass(0)->isEnabled());
            EXPECT_TRUE(w.cmdApply()->isEnabled());
            w.lstFAKClass(0)->setCurrentRow(0);
            QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
            EXPECT_FALSE(w.cmdApply()->isEnabled());
            EXPECT_FALSE(w.lstFAKClass(0)->isEnabled());
            EXPECT_TRUE(actual->selectedItems().isEmpty());
            EXPECT_EQ(profile("ALL", 4, 1), identity);

            for (int i : {13, 14})
                QTest::mouseClick(actual->viewport(), Qt::LeftButton, {},
                                  actual->visualItemRect(actual->item(i)).center());
            w.lstFAKClass(0)->setCurrentRow(8);
            QTest::mouseClick(w.cmdApply(), Qt::LeftButton);
            EXPECT_EQ(profile("ALL", 4, 1), mapped);
            EXPECT_EQ(w.lstFAKClass(0)->item(13)->text(), "100");
            EXPECT_EQ(w.lstFAKClass(0)->item(14)->text(), "100");
            EXPECT_FALSE(w.cmdApply()->isEnabled());
            // The other default rows keep theirs.
            EXPECT_EQ(profile("ALL", 4, 0), identity);
            EXPECT_EQ(profile("ALL", 1, 0), identity);

            testing::PointerClick(w.lblActual());
            EXPECT_EQ(profile("ALL", 4, 1), identity);
            EXPECT_EQ(w.lstFAKClass(0)->item(13)->text(), "200");
            EXPECT_FALSE(ctx.pricing.FakResetToActual);
            QTest::mouseClick(w.cmdDone(), Qt::LeftButton);
        });
        testing::PointerClick(Link(d, "lblFAKCanadatoUSA"));
        EXPECT_EQ(ctx.pricing.FakProfileKey, 41);
        testing::PointerClick(Link(d, "lblBack"));
    });
    RunSimpleDiscountWindow(ctx, nullptr);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmSimpleDiscount", "frmSimpleFAK"}));
    EXPECT_EQ(runner.unanswered, 0);
}

// The FAK window by keyboard alone: Space on an actual class enables the FAK list, Apply and
// Cancel as a click does; the class chosen with the arrow keys is applied with Space on Apply.
TEST_F(PricingWindows, TheFakWindowIsUsedByKeyboardAlone) {
    std::string mapped = kIdentityFakProfile;
    mapped.replace(26, 4, "0808");  // 200 and 250 as 100
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto down = [&](int n) {
        for (int i = 0; i < n; ++i) key(Qt::Key_Down);
    };
    ctx.pricing.FakProfileKey = 41;
    runner.Add([&](QDialog& f) {
        auto& w = static_cast<frmSimpleFAK&>(f);
        // Apply once, so that it is disabled as after any store.
        QTest::mouseClick(w.cmdApply(), Qt::LeftButton);
        ASSERT_FALSE(w.cmdApply()->isEnabled());
        ASSERT_FALSE(w.lstFAKClass(0)->isEnabled());
        // Tab round to the actual classes (the disabled FAK list is passed over); the arrows
        // move without choosing.
        for (int i = 0; i < 6 && QApplication::focusWidget() != w.lstActualClass(0); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.lstActualClass(0));
        down(13);
        EXPECT_FALSE(w.cmdApply()->isEnabled());
        key(Qt::Key_Space);  // 200
        EXPECT_TRUE(w.cmdApply()->isEnabled());
        EXPECT_TRUE(w.cmdCancel()->isEnabled());
        EXPECT_TRUE(w.lstFAKClass(0)->isEnabled());
        down(1);
        key(Qt::Key_Space);  // 250
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.lstFAKClass(0));
        key(Qt::Key_Home);
        down(8);  // 100
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.cmdApply());
        key(Qt::Key_Space);
        EXPECT_EQ(profile("ALL", 4, 1), mapped);
        // Showing the stored profile again chooses nothing.
        EXPECT_FALSE(w.cmdApply()->isEnabled());
        EXPECT_FALSE(w.cmdCancel()->isEnabled());
        EXPECT_TRUE(w.lstActualClass(0)->selectedItems().isEmpty());
        QTest::mouseClick(w.cmdDone(), Qt::LeftButton);
    });
    RunSimpleFakWindow(ctx, nullptr);
    EXPECT_EQ(runner.unanswered, 0);
}

// frmFAK for a location and region: its title and region colour; Apply stores both directions;
// the inbound reset stores the identity for the inbound row only.
TEST_F(PricingWindows, TheLocationsFakWindowShowsItsRegionAndResetsOneDirection) {
    const std::string identity = kIdentityFakProfile;
    std::string outbound = identity;
    outbound.replace(16, 2, "04");  // 100 as 70
    ctx.td.dbTariff->execute("INSERT INTO faktable (zip, region, IBOB, profil) VALUES "
                             "('481', 2, 1, ?1), ('481', 2, 0, ?2)",
                             {Value(identity), Value(outbound)});
    ctx.pricing.CurShipLoc = "481";
    ctx.pricing.CurRegion = 2;
    runner.Add([&](QDialog& f) {
        auto& w = static_cast<frmFAK&>(f);
        EXPECT_EQ(w.lblFAKTitle()->text(), "FAK Profile for shipments between 481 and Region 2");
        EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0, 150, 72));
        EXPECT_EQ(w.lstFAKClass(0)->item(8)->text(), "70");
        EXPECT_EQ(w.lstFAKClass(1)->item(8)->text(), "100");
        // Inbound 85 as 50, outbound 250 as 300.
        QListWidget* in = w.lstActualClass(1);
        QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, in->visualItemRect(in->item(6)).center());
        w.lstFAKClass(1)->setCurrentRow(0);
        QListWidget* out = w.lstActualClass(0);
        QTest::mouseClick(out->viewport(), Qt::LeftButton, {}, out->visualItemRect(out->item(14)).center());
        w.lstFAKClass(0)->setCurrentRow(15);
        QTest::mouseClick(w.cmdApply(), Qt::LeftButton);
        std::string in2 = identity, out2 = outbound;
        in2.replace(12, 2, "00");
        out2.replace(28, 2, "15");
        EXPECT_EQ(profile("481", 2, 1), in2);
        EXPECT_EQ(profile("481", 2, 0), out2);
        testing::PointerClick(f.findChild<LinkLabel*>("Text1"));
        EXPECT_EQ(profile("481", 2, 1), identity);
        EXPECT_EQ(profile("481", 2, 0), out2);
        EXPECT_EQ(w.lstFAKClass(1)->item(6)->text(), "85");
        QTest::mouseClick(w.cmdDone(), Qt::LeftButton);
    });
    RunFakWindow(ctx, nullptr);
    EXPECT_EQ(runner.unanswered, 0);
}

// The "Actual Class" headings of both FAK windows: the caption stands whole inside its frame
// with room on both sides, clear of the list under it; no caption, list or button overlaps
// another, and all lie inside the window.
TEST_F(PricingWindows, TheFakWindowsHeadingsStandClearOfTheirLists) {
    // The default program's two directions of region 4, both in the sample.
    ctx.pricing.CurShipLoc = "ALL";
    ctx.pricing.CurRegion = 4;
    frmFAK byLocation(ctx, nullptr);
    frmSimpleFAK simple(ctx, nullptr);
    struct Case {
        QDialog* window;
        std::vector<std::pair<const char*, int>> headings;  // heading, the list under it
    };
    const Case cases[] = {{&byLocation, {{"Text1", 1}, {"Text4", 0}}}, {&simple, {{"lblActual", 0}}}};
    for (const Case& c : cases) {
        c.window->show();
        QApplication::processEvents();
        auto& w = static_cast<FakWindowBase&>(*c.window);
        const std::string name = c.window->objectName().toStdString();
        for (const auto& [heading, k] : c.headings) {
            auto* h = c.window->findChild<QLabel*>(heading);
            ASSERT_NE(h, nullptr) << name;
            const int text = QFontMetrics(h->font()).horizontalAdvance(h->text());
            EXPECT_GE(h->contentsRect().width() - text, 8) << name << " " << heading;
            EXPECT_TRUE(testing::CaptionFits(h)) << name << " " << heading;
            const QRect list = w.lstActualClass(k)->geometry();
            EXPECT_GE(list.top() - h->geometry().bottom(), 4) << name << " " << heading;
            EXPECT_GE(h->width(), list.width()) << name << " " << heading;
        }
        std::vector<QWidget*> shown;
        for (QWidget* child : c.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible() || qobject_cast<QFrame*>(child) == nullptr) continue;
            if (auto* l = qobject_cast<QLabel*>(child); l && l->text().isEmpty()) continue;
            // The lines drawn over and under the simple window's heading belong to it.
            if (child->objectName().startsWith("Line")) continue;
            shown.push_back(child);
            EXPECT_TRUE(c.window->rect().contains(child->geometry()))
                << name << " " << child->objectName().toStdString();
        }
        for (QPushButton* b : c.window->findChildren<QPushButton*>()) shown.push_back(b);
        EXPECT_EQ(testing::Overlaps(shown, c.window), std::vector<std::string>{}) << name;
        c.window->hide();
    }
}

TEST_F(PricingWindows, AMissingRowIsReportedNotShown) {
    ctx.td.dbTariff->execute("DELETE FROM discounts WHERE zip = 'ALL' AND region = 254");
    runner.Add(testing::AnswerMessage(messages, 100));
    EXPECT_EQ(RunSimpleDiscountWindow(ctx, nullptr), SimpleDiscountExit::Closed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Error 20001"), std::string::npos) << messages[0].text;
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmMssgBox"}));

    // A location region without FAK rows: reported as frmFAK comes up (its activation fills
    // the lists), which then has nothing to apply.
    ctx.pricing.CurShipLoc = "999";
    ctx.pricing.CurRegion = 3;
    runner.Add(testing::AnswerMessage(messages, 100));
    runner.Add([&](QDialog& f) {
        auto& w = static_cast<frmFAK&>(f);
        EXPECT_EQ(w.lstFAKClass(1)->count(), 0);
        EXPECT_FALSE(w.cmdApply()->isEnabled());
        QTest::mouseClick(w.cmdDone(), Qt::LeftButton);
    });
    RunFakWindow(ctx, nullptr);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].text.find("Error 20201"), std::string::npos) << messages[1].text;
}

}  // namespace
}  // namespace quotiva
