// Masked percentage boxes typed into as a person types: the box is reached by Tab or by a click,
// and the keys go to whatever has the focus then, as a keyboard sends them. Typing over the
// selected text gives the number typed ("7.5" is 07.5, "5" is 05.0, "555" is 55.5), in the bare
// box, in every window that has one, and in a quote laid out again at the percentage typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "bill_window_fixture.h"
#include "box_typing.h"
#include "common/numeric.h"
#include "pointer_clicks.h"
#include "pricing_window_fixture.h"
#include "quote_fixture.h"
#include "tariffdata/settings_keys.h"
#include "windows/batch_window.h"
#include "windows/bill_window.h"
#include "windows/bl_config_window.h"
#include "windows/change_discount_window.h"
#include "windows/cod_window.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/link_label.h"
#include "windows/masked_number_box.h"
#include "windows/ocean_dims_window.h"
#include "windows/quote_session.h"
#include "windows/rate_sheet_window.h"
#include "windows/quote_window.h"
#include "windows/weight_break_window.h"

namespace quotiva {
namespace {

using testing::AnotherWindowComesAndGoes;
using testing::ClickAndTypeOver;
using testing::ClickAtSpot;
using testing::ClickIntoText;
using testing::kTextSpots;
using testing::PickFromList;
using testing::PointerClick;
using testing::PressKey;
using testing::ShowActive;
using testing::SpotName;
using testing::TextSpot;
using testing::TypeKeys;

enum class Reach { Tab, Click };

// A box after another control in a plain window.
struct Host {
    explicit Host(const QString& mask) {
        before = new QLineEdit(&window);
        before->setGeometry(10, 10, 80, 26);
        box = new MaskedNumberBox(mask, &window);
        box->setGeometry(100, 10, 80, 26);
        window.resize(200, 50);
        ShowActive(window);
        before->setFocus(Qt::MouseFocusReason);
    }
    void reach(Reach how) {
        if (how == Reach::Tab)
            PressKey(Qt::Key_Tab);
        else
            ClickIntoText(box);
    }
    QDialog window;
    QLineEdit* before;
    MaskedNumberBox* box;
};

// An entry typed over the selected text: the digits fill the places in order, right-aligned
// before the point until the point is typed or the whole places are full, the tenths after them;
// a key with no place left is refused. Each case is typed into the program's window that has a
// box of its mask (the bill-of-lading discount, the fuel surcharge, the discount change) and read
// back as that window keeps it; a mask no such window has, in a box of its own, kept as the box's
// text once it is left.
class MaskedBoxEntries : public testing::PricingWindowTest {
  protected:
    struct Case {
        const char* mask;
        const char* text;  // before
        const char* keys;  // '\b' is Backspace
        const char* shown;
        const char* stored;
    };
    // Opens the window of the case's mask with the box showing its text, brings the focus to the
    // box by `how`, types the keys, checks what the box shows and returns what is kept.
    std::string type(const Case& c, Reach how) {
        const std::string mask = c.mask;
        if (mask == "99.9;_") {
            ctx.settings->Save(settings::kBLDiscountWindow, c.text);
            BillPrintFlags flags;
            frmBLConfig w(ctx, flags);
            ShowActive(w);
            if (how == Reach::Tab) {
                // From the copies box past the three check boxes.
                ClickIntoText(w.findChild<QLineEdit*>("txtBLCopies"));
                for (int i = 0; i < 4; ++i) PressKey(Qt::Key_Tab);
            } else {
                ClickIntoText(w.txtBLDiscount);
            }
            typeInto(w.txtBLDiscount, c);
            QTest::mouseClick(w.mlblDone, Qt::LeftButton);
            return ctx.settings->Get(settings::kBLDiscountWindow);
        }
        if (mask == "00.0;0") {
            // The window opens with the focus in the box.
            ctx.settings->Save(settings::kFuelSurcharge, c.text);
            frmFuelSurcharge w(ctx);
            ShowActive(w);
            if (how == Reach::Click) ClickIntoText(w.mskFSC);
            typeInto(w.mskFSC, c);
            QTest::mouseClick(w.lblDone, Qt::LeftButton);
            return ctx.settings->Get(settings::kFuelSurcharge);
        }
        if (mask == "00.0") {
            // The window opens with the focus in its empty box; Tab comes round to it.
            EXPECT_STREQ(c.text, "");
            frmChgDisc w;
            ShowActive(w);
            if (how == Reach::Tab)
                for (int i = 0; i < 3; ++i) PressKey(Qt::Key_Tab);
            else
                ClickIntoText(w.mskChgDisc());
            typeInto(w.mskChgDisc(), c);
            PressKey(Qt::Key_Return);
            return w.text().toStdString();
        }
        Host h(c.mask);
        h.box->setText(c.text);
        h.reach(how);
        typeInto(h.box, c);
        ClickIntoText(h.before);
        return h.box->text().toStdString();
    }
    static void typeInto(QLineEdit* box, const Case& c) {
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->selectedText(), box->displayText());
        TypeKeys(c.keys);
        EXPECT_EQ(box->displayText().toStdString(), c.shown);
    }
};

TEST_F(MaskedBoxEntries, DigitsFillThePlacesInOrderTheTenthsAfterTheWholePlaces) {
    const Case cases[] = {
        // The bill-of-lading discount's mask, also the weight-break editor's.
        {"99.9;_", "55.0", "7", "07.0", "07.0"},
        {"99.9;_", "55.0", "75", "75.0", "75.0"},
        {"99.9;_", "55.0", "75.5", "75.5", "75.5"},
        {"99.9;_", "55.0", "555", "55.5", "55.5"},
        {"99.9;_", "55.0", "755", "75.5", "75.5"},
        {"99.9;_", "55.0", "5555", "55.5", "55.5"},  // the fourth digit has no place
        {"99.9;_", "55.0", "555.", "55.5", "55.5"},  // past the point already
        {"99.9;_", "55.0", "075", "07.5", "07.5"},   // a leading 0 takes a place
        {"99.9;_", "55.0", "7.5", "07.5", "07.5"},
        {"99.9;_", "55.0", "12.3", "12.3", "12.3"},
        {"99.9;_", "55.0", ".5", "00.5", "00.5"},
        {"99.9;_", "55.0", "0", "00.0", "00.0"},
        {"99.9;_", "55.0", "7.55", "07.5", "07.5"},
        {"99.9;_", "55.0", "7..5", "07.5", "07.5"},
        // Backspace takes back the last key, before or after the point; letters and signs are
        // refused.
        {"99.9;_", "55.0", "7\b5", "05.0", "05.0"},
        {"99.9;_", "55.0", "555\b", "55.0", "55.0"},
        {"99.9;_", "55.0", "555\b\b7", "57.0", "57.0"},
        {"99.9;_", "55.0", "7.\b5", "75.0", "75.0"},
        {"99.9;_", "55.0", "a-7+", "07.0", "07.0"},
        // The fuel surcharge's mask, whose blank is 0.
        {"00.0;0", "12.4", "5", "05.0", "05.0"},
        {"00.0;0", "12.4", "555", "55.5", "55.5"},
        {"00.0;0", "12.4", "7.5", "07.5", "07.5"},
        {"00.0;0", "12.4", "12.3", "12.3", "12.3"},
        {"00.0;0", "12.4", "12.5", "12.5", "12.5"},
        // The discount change's mask, from its empty box.
        {"00.0", "", "7", "07.0", "07.0"},
        {"00.0", "", "555", "55.5", "55.5"},
        {"00.0", "", "62.5", "62.5", "62.5"},
        {"00.0", "", ".5", "00.5", "00.5"},
        // The batch window's mask.
        {"##.#", "", "7.5", "07.5", "07.5"},
        {"##.#", "", "5", "05.0", "05.0"},
        {"##.#", "", "555", "55.5", "55.5"},
        // Without decimal places: as many digits as places, no point.
        {"999", "12", "7", "007", "007"},
        {"999", "12", "755", "755", "755"},
        {"999", "12", "7555", "755", "755"},
        {"999", "12", "7.5", "075", "075"},
    };
    for (const Reach how : {Reach::Tab, Reach::Click}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how == Reach::Tab ? "Tab" : "click") + " into " + c.mask +
                         " '" + c.text + "', typed '" + c.keys + "'");
            EXPECT_EQ(type(c, how), c.stored);
        }
    }
}

// Once the entry has ended (a cursor key, a click in the box), keys overwrite at the cursor as a
// mask does; text the program puts in the box ends an entry too.
TEST(MaskedNumberBox, AfterTheEntryKeysOverwriteAtTheCursor) {
    {
        Host h("99.9;_");
        h.box->setText("55.0");
        h.reach(Reach::Tab);
        TypeKeys("7");
        PressKey(Qt::Key_Home);
        TypeKeys("3");
        EXPECT_EQ(h.box->displayText(), "37.0");
        EXPECT_FALSE(h.box->entering());
    }
    {
        Host h("99.9;_");
        h.box->setText("55.0");
        h.reach(Reach::Click);
        TypeKeys("7");
        // A second click puts the cursor where it lands: before the first place.
        QTest::mouseClick(h.box, Qt::LeftButton, {}, QPoint(2, h.box->height() / 2));
        EXPECT_FALSE(h.box->hasSelectedText());
        TypeKeys("1");
        EXPECT_EQ(h.box->displayText(), "17.0");
    }
    {
        Host h("00.0;0");
        h.box->setText("12.4");
        h.reach(Reach::Tab);
        TypeKeys("7");
        h.box->setText("33.3");
        EXPECT_FALSE(h.box->entering());
        // Coming back to the box selects it again, and a new entry starts.
        h.before->setFocus(Qt::TabFocusReason);
        h.reach(Reach::Tab);
        TypeKeys("8");
        EXPECT_EQ(h.box->displayText(), "08.0");
    }
}

// A later click into a box that has the keys places the cursor where it lands, but never among
// the blank places after what the box holds: there it goes where the next digit goes. In a
// number box that holds nothing, digits typed after any click are a new entry. A place takes a
// digit only, never a sign.
TEST(MaskedBox, ALaterClickNeverLeavesTheCursorPastWhatTheBoxHolds) {
    struct Case {
        const char* mask;
        bool number;        // a number box, which selects its text when the user comes to it
        const char* first;  // typed after the click that brings the focus
        TextSpot spot;      // of the second click
        const char* then;
        const char* shown;
    };
    std::vector<Case> cases;
    for (const TextSpot spot : kTextSpots) {
        cases.push_back({"$000000;_", false, "", spot, "250", "$250___"});
        cases.push_back({"99.9;_", true, "", spot, "7.5", "07.5"});
        cases.push_back({"##.#", true, "", spot, "75", "75.0"});
        cases.push_back({"##.#", true, "12.4", spot, "-+", "12.4"});
    }
    for (const TextSpot spot : {TextSpot::Middle, TextSpot::End, TextSpot::PastTheEnd})
        cases.push_back({"$000000;_", false, "25", spot, "0", "$250___"});
    // Before what it holds the mask types over it, as it always does.
    cases.push_back({"$000000;_", false, "25", TextSpot::Start, "1", "$15____"});
    cases.push_back({"0.0000;_", false, "135", TextSpot::PastTheEnd, "5", "1.355_"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " holding '" + c.first + "', clicked " +
                     SpotName(c.spot) + ", typed '" + c.then + "'");
        QDialog window;
        auto* before = new QLineEdit(&window);
        before->setGeometry(10, 10, 80, 26);
        MaskedBox* box = c.number ? new MaskedNumberBox(c.mask, &window) : new MaskedBox(c.mask, &window);
        box->setGeometry(100, 10, 100, 26);
        window.resize(220, 50);
        ShowActive(window);
        before->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(ClickAtSpot(box, TextSpot::Middle), box);
        TypeKeys(c.first);
        ASSERT_EQ(ClickAtSpot(box, c.spot), box);
        TypeKeys(c.then);
        EXPECT_EQ(box->displayText().toStdString(), c.shown);
    }
}

// A window coming back over the box (after a message) does not select it: the user goes on
// typing where the cursor was.
TEST(MaskedNumberBox, ComingBackToTheWindowKeepsTheCursor) {
    Host h("99.9;_");
    h.box->setText("55.0");
    h.reach(Reach::Tab);
    PressKey(Qt::Key_End);
    AnotherWindowComesAndGoes(h.window);
    ASSERT_EQ(QApplication::focusWidget(), h.box);
    EXPECT_FALSE(h.box->hasSelectedText());
}

class MaskedBoxWindows : public testing::PricingWindowTest {
  protected:
    std::string row(const std::string& zone, int region, int ibob) {
        return PricingWindowTest::row(zone, region, ibob);
    }
};

// The weight-break editor: the Tab into "< 500 lbs" (55.0) and 7 give 07.0, not 75.0; a click
// into a box and 5 give 05.0; Done stores what the boxes show.
TEST_F(MaskedBoxWindows, WeightBreakBoxesTakeTheTypedPercentage) {
    ctx.td.dbTariff->execute(
        "UPDATE discounts SET dmc='50.0', dL5C='55.0', d5c='56.0', d1m='57.0', d2m='58.0', "
        "d5m='59.0', d10m='60.0', d15m='61.0', d20m='62.0', d25m='63.0', d30m='64.0' "
        "WHERE zip='ALL' AND region=4 AND IBOB=1");
    ctx.pricing.CurShipLoc = "ALL";
    ctx.pricing.CurRegion = 4;
    ctx.pricing.CurIBOB = 1;
    ctx.pricing.WtBrkCaller = 0;
    runner.Add([&](QDialog& d) {
        auto& editor = static_cast<frmDiscWtBrks&>(d);
        // The window opens with the focus in "Min Chg"; Tab moves it to "< 500 lbs".
        ASSERT_EQ(QApplication::focusWidget(), editor.mskWtBrks(0));
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), editor.mskWtBrks(1));
        EXPECT_EQ(editor.mskWtBrks(1)->selectedText(), "55.0");
        TypeKeys("7");
        EXPECT_EQ(editor.mskWtBrks(1)->displayText(), "07.0");
        // Enter moves on to "500 lbs", selected.
        PressKey(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), editor.mskWtBrks(2));
        TypeKeys("7.5");
        PressKey(Qt::Key_Tab);
        TypeKeys("12");
        ClickIntoText(editor.mskWtBrks(8));
        ASSERT_EQ(QApplication::focusWidget(), editor.mskWtBrks(8));
        TypeKeys("5");
        EXPECT_EQ(editor.mskWtBrks(8)->displayText(), "05.0");
        QTest::mouseClick(d.findChild<LinkLabel*>("lblDone"), Qt::LeftButton);
    });
    const WeightBreakResult r = RunWeightBreakEditor(ctx, nullptr, 0, 0);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.boxText, "tier");
    EXPECT_EQ(row("ALL", 4, 1), "00.00 50.0 07.0 07.5 12.0 58.0 59.0 60.0 61.0 05.0 63.0 64.0;");
}

// The fuel-surcharge window: the box has the focus with its text selected when the window
// opens; typing 5 over 12.4 stores 05.0, and 7.5 after a click into the box stores 07.5.
TEST_F(MaskedBoxWindows, FuelSurchargeStoresTheTypedPercentage) {
    struct Case {
        Reach how;
        const char* keys;
        const char* stored;
    };
    for (const Case& c : {Case{Reach::Tab, "5", "05.0"}, Case{Reach::Click, "7.5", "07.5"},
                          Case{Reach::Tab, "7.5", "07.5"}, Case{Reach::Click, "10", "10.0"}}) {
        SCOPED_TRACE(c.keys);
        ctx.settings->Save(settings::kFuelSurcharge, "12.4");
        frmFuelSurcharge w(ctx);
        ShowActive(w);
        ASSERT_EQ(QApplication::focusWidget(), w.mskFSC);
        EXPECT_EQ(w.mskFSC->selectedText(), "12.4");
        if (c.how == Reach::Click) ClickIntoText(w.mskFSC);
        TypeKeys(c.keys);
        QTest::mouseClick(w.lblDone, Qt::LeftButton);
        EXPECT_EQ(ctx.settings->Get(settings::kFuelSurcharge), c.stored);
    }
}

// The bill-of-lading settings window: Tab from the last check box into the discount, 7.5.
TEST_F(MaskedBoxWindows, BillOfLadingDiscountStoresTheTypedPercentage) {
    ctx.settings->Save(settings::kBLDiscountWindow, "12.5");
    BillPrintFlags flags;
    for (const Reach how : {Reach::Tab, Reach::Click}) {
        frmBLConfig w(ctx, flags);
        ShowActive(w);
        if (how == Reach::Tab) {
            w.chkUseSpecialDiscount->setFocus(Qt::MouseFocusReason);
            PressKey(Qt::Key_Tab);
        } else {
            ClickIntoText(w.txtBLDiscount);
        }
        ASSERT_EQ(QApplication::focusWidget(), w.txtBLDiscount);
        TypeKeys(how == Reach::Tab ? "7.5" : "8");
        QTest::mouseClick(w.mlblDone, Qt::LeftButton);
        EXPECT_EQ(ctx.settings->Get(settings::kBLDiscountWindow),
                  how == Reach::Tab ? "07.5" : "08.0");
    }
}

// The discount change of the quote: the window opens on the empty box; 7.5 gives 07.5.
TEST_F(MaskedBoxWindows, DiscountChangeTakesTheTypedPercentage) {
    for (const char* keys : {"7.5", "62.5", "5"}) {
        frmChgDisc w;
        ShowActive(w);
        ASSERT_EQ(QApplication::focusWidget(), w.mskChgDisc());
        TypeKeys(keys);
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.text().toStdString(), std::string(keys) == "7.5" ? "07.5"
                                          : std::string(keys) == "5" ? "05.0"
                                                                     : "62.5");
    }
}

class MaskedBoxQuote : public testing::QuoteContextTest {};

// The quote's discount box clicked, "555" typed into the discount change and OK: every column's
// discount is 55.5 and the quote is laid out again with it.
TEST_F(MaskedBoxQuote, TheDiscountChangeFedDigitsOnlyRelaysTheQuoteAtTheirPercentage) {
    EnterShipment("48170", "60601", {{"1200", "85"}});
    std::string before, after;
    QuoteGrid grid;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        before = w.txtChgDisc()->text().toStdString();
        runner.steps.push_front([](QDialog& c) {
            ASSERT_EQ(c.objectName(), "frmChgDisc");
            TypeKeys("555");
            PressKey(Qt::Key_Return);
        });
        QTest::mouseClick(w.txtChgDisc(), Qt::LeftButton);
        after = w.txtChgDisc()->text().toStdString();
        grid = ctx.grid;
        PointerClick(w.link("mlblDone"));
    });
    RunQuoteWindow(ctx, ui, nullptr);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmChgDisc"}));
    ASSERT_NE(before, "55.5");
    EXPECT_EQ(after, "55.5");
    for (int c = 0; c < kBreakCount; ++c) EXPECT_EQ(ctx.q.DiscountPct[c], "55.5") << c;
    // The quoted column's discount is 55.5 % of its gross charge, and the discount row shows it.
    const int rated = ctx.q.RatedBreak;
    const float gross = ctx.q.Break.GrossCharge[rated];
    ASSERT_GT(gross, 0);
    EXPECT_NEAR(ctx.q.Break.DiscountAmount[rated], gross * 0.555, 0.0051);
    ASSERT_TRUE(grid.DiscountBoxRow.has_value());
    EXPECT_EQ(grid.Rows[*grid.DiscountBoxRow][3].Text,
              FormatDollars(ctx.q.Break.DiscountAmount[rated]));
    EXPECT_TRUE(ui.messages.empty());
}

// Amounts typed after a click, as a hand enters them: the pointer clicks into a box at a spot of
// its text (before it, in its middle, right after it, in the empty part past it) and the digits
// go to the box that has the keys. Wherever the click lands, the window takes the amount typed;
// each box of a window is typed into this way while its other boxes are filled as usual.
class ClickThenType : public testing::BillStoreWindowTest {
  protected:
    struct Case {
        const char* box;
        const char* keys;
        const char* taken;  // what the window makes of the boxes
    };

    // Clicks into `box` at `spot`, or anywhere in its text when it is not `under` test, and
    // types `keys` ('\r' is Enter).
    static void enter(QLineEdit* box, const char* under, TextSpot spot, const QString& keys) {
        ASSERT_NE(box, nullptr);
        const bool enter = keys.endsWith(QLatin1Char('\r'));
        const QString typed = enter ? keys.chopped(1) : keys;
        if (box->objectName() == under) {
            ASSERT_EQ(ClickAtSpot(box, spot), box) << box->objectName().toStdString();
            TypeKeys(typed);
        } else {
            ClickAndTypeOver(box, typed);
        }
        if (enter) PressKey(Qt::Key_Return);
    }

    // Each of the cases, clicked at each spot, through `take`, which opens the window, types
    // into its boxes with enter() and says what the window made of them.
    template <class Take>
    static void sweep(const std::vector<Case>& cases, Take take) {
        for (const TextSpot spot : kTextSpots)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.box) + " clicked " + SpotName(spot) + ", typed '" +
                             c.keys + "'");
                EXPECT_EQ(take(c, spot), c.taken);
            }
    }
};

// The C.O.D. amount and the ocean dimensions.
TEST_F(ClickThenType, CodAndOceanBoxesTakeTheAmountWhereverTheClickLands) {
    sweep({{"mskCOD", "250", "250"}, {"mskCOD", "7", "7"}, {"mskCOD", "999999", "999999"}},
          [](const Case& c, TextSpot spot) {
              frmCOD w;
              ShowActive(w);
              enter(w.mskCOD(), c.box, spot, c.keys);
              PointerClick(w.findChild<QPushButton*>("cmdDone"));
              return QString::number(static_cast<double>(w.amount())).toStdString();
          });

    // 48, 40 and 36 inches are 40 cubic feet.
    sweep({{"txtH", "48", "40"}, {"txtW", "40", "40"}, {"txtD", "36", "40"}},
          [this](const Case& c, TextSpot spot) {
              QLineEdit volume;
              frmOceanDims w(ctx, &volume);
              ShowActive(w);
              for (const auto& [box, inches] : {std::pair{"txtH", "48"}, {"txtW", "40"}, {"txtD", "36"}})
                  enter(w.findChild<QLineEdit*>(box), c.box, spot,
                        box == std::string(c.box) ? c.keys : inches);
              PointerClick(w.findChild<QWidget*>("lblYes"));
              return volume.text().toStdString();
          });
}

// The bill-of-lading settings: the copies and the discount, as Done stores them.
TEST_F(ClickThenType, BillSettingsBoxesTakeTheAmountWhereverTheClickLands) {
    sweep({{"txtBLCopies", "3", "3 copies, 07.5"}, {"txtBLDiscount", "7.5", "3 copies, 07.5"},
           {"txtBLCopies", "12", "12 copies, 07.5"}, {"txtBLDiscount", "55", "3 copies, 55.0"}},
          [this](const Case& c, TextSpot spot) {
              // Each opening shows what the one before stored.
              ctx.settings->Save(settings::kBLCopies, "2");
              ctx.settings->Save(settings::kBLDiscountWindow, "12.5");
              BillPrintFlags flags;
              frmBLConfig w(ctx, flags);
              ShowActive(w);
              for (const auto& [box, keys] : {std::pair{"txtBLCopies", "3"}, {"txtBLDiscount", "7.5"}})
                  enter(w.findChild<QLineEdit*>(box), c.box, spot,
                        box == std::string(c.box) ? c.keys : keys);
              PointerClick(w.mlblDone);
              return ctx.settings->Get(settings::kBLCopies) + " copies, " +
                     ctx.settings->Get(settings::kBLDiscountWindow);
          });
}

// The batch window: each code answered with Enter, an origin, then discounts, each box clicked
// at the same spot; the box is left for the origin between two discounts. One window a spot:
// checking a code is slow on purpose.
TEST_F(ClickThenType, BatchBoxesTakeTheCodesAndTheDiscountWhereverTheClickLands) {
    for (const TextSpot spot : kTextSpots) {
        SCOPED_TRACE(std::string("clicked ") + SpotName(spot));
        frmPony w(ctx);
        ShowActive(w);
        auto* code = w.findChild<QLineEdit*>("txtPwd");
        auto* origin = w.findChild<QLineEdit*>("txtOzip");
        auto* discount = w.findChild<QLineEdit*>("mskDiscount");
        enter(code, "txtPwd", spot, "2718\r");
        EXPECT_EQ(w.AccessStep, 2);
        enter(code, "txtPwd", spot, "314159\r");
        ASSERT_EQ(w.AccessStep, 1);
        enter(origin, "txtOzip", spot, "48170");
        for (const auto& [keys, level] : {std::pair{"7.5", "07.5"}, {"5", "05.0"}, {"555", "55.5"}}) {
            enter(discount, "mskDiscount", spot, keys);
            EXPECT_EQ(discount->displayText().toStdString(), level) << keys;
            PointerClick(origin);
        }
    }
}

// The rate sheet's density: the density shown, typed over; the box is left with Tab.
TEST_F(ClickThenType, DensityBoxTakesTheDensityWhereverTheClickLands) {
    for (const TextSpot spot : kTextSpots) {
        SCOPED_TRACE(std::string("clicked ") + SpotName(spot));
        frmRateSheet w(ctx);
        ShowActive(w);
        EXPECT_FALSE(w.density()->text().trimmed().isEmpty());
        for (const auto& [keys, density] :
             {std::pair{"12.5", "12.5"}, {"9.5", " 9.5"}, {"7", " 7.0"}, {".5", " 0.5"}}) {
            enter(w.density(), "mskDensity", spot, keys);
            PressKey(Qt::Key_Tab);
            EXPECT_EQ(w.density()->displayText().toStdString(), density) << keys;
        }
    }
}

// The bill editor's boxes in a new bill: the PRO and PO numbers, and a line's quantity and its
// weight (computed from the quantity, then typed over).
TEST_F(ClickThenType, BillEditorBoxesTakeTheAmountWhereverTheClickLands) {
    commodity("Bolts", "35");
    sweep({{"txtProNumber", "123456", "123456 4711 12 420"},
           {"txtPONbr", "4711", "123456 4711 12 420"},
           {"txtQuantity(0)", "12", "123456 4711 12 420"},
           {"txtWeight(0)", "500", "123456 4711 12 500"}},
          [this](const Case& c, TextSpot spot) {
              auto w = open();
              PointerClick(w->mlblNew);
              enter(w->txtProNumber, c.box, spot, "123456");
              enter(w->txtPONbr, c.box, spot, "4711");
              PickFromList(w->cmbItem[0], "Bolts");
              enter(w->txtQuantity[0], c.box, spot, "12");
              // Leaving the quantity computes the weight; typing over it replaces it.
              if (c.box == std::string("txtWeight(0)"))
                  enter(w->txtWeight[0], c.box, spot, c.keys);
              else
                  PointerClick(w->txtWeight[0]);
              return (w->txtProNumber->text() + " " + w->txtPONbr->text() + " " +
                      w->txtQuantity[0]->text() + " " + w->txtWeight[0]->text())
                  .toStdString();
          });
}

}  // namespace
}  // namespace quotiva
