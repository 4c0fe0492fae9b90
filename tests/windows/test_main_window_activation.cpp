// The main window's activation when it becomes the active window again: after every kind of
// window it opens has closed, however the user closed it, the saved default origin is back in
// its box, the focus is in the destination and the accessorial list shows the stored choice.
// Coming back from another application, from a window left open beside it, or from a message
// its own checks asked, leaves the boxes as the user left them.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "app/linked_windows.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "platform/help_viewer.h"
#include "platform_core/web_page_opener.h"
#include "pricing/ship_locations.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_keys.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"
#include "windows/link_label.h"
#include "windows/quote_session.h"
#include "windows/reference_windows.h"

namespace quotiva::testing {
namespace {

namespace fs = std::filesystem;

class MainWindowActivation : public MainWindowTest {
protected:
    // The copy gets the rule pages and the help set too; the default origin 48170 is saved.
    MainWindowActivation() {
        for (const char* sub : {"HLV199", "help"})
            fs::copy(fs::path(QUOTIVA_SAMPLE_INSTALL) / sub, fs::path(copy.dir()) / sub,
                     fs::copy_options::recursive);
        SaveSetting(settings::kDefaultOrigin, "48170");
    }
    // Started and wired as the program is, the carrier's pages recorded instead of opened.
    void StartWired() {
        Start();
        WireLinkedWindows(ctx, form.get());
        WireReferenceWindows(ctx, form.get(), web);
    }
    // Types over a point box as a hand does and leaves it with Tab.
    void TypePoint(QLineEdit* box, const char* text) {
        QWidget* typing = ClickToType(box);
        ASSERT_EQ(typing, box);
        QTest::keyClicks(typing, text);
        QTest::keyClick(typing, Qt::Key_Tab);
        Settle();
    }
    // The pointer moves onto a top-level link, then (a group's item) over to the item, and
    // clicks the last.
    void ClickLinkPath(const std::vector<LinkLabel*>& path) {
        for (LinkLabel* link : path) {
            ASSERT_TRUE(link->isVisible()) << link->objectName().toStdString();
            QTest::mouseMove(link, link->rect().center());
            Settle();
        }
        QTest::mouseClick(path.back(), Qt::LeftButton, Qt::NoModifier,
                          path.back()->rect().center());
        Settle();
    }
    // Another choice of services is stored while a child window is open: "Inside Delivery"
    // turned on or off.
    void ToggleStoredChoice() {
        const bool on = StoredApply("Inside Delivery") == "1";
        ctx.td.dbTariff->execute("UPDATE accessorials SET apply = ?1 WHERE Name = ?2",
                                 {Value(on ? 0 : 1), Value(std::string("Inside Delivery"))});
    }
    QStringList StoredChoice() {
        QStringList names;
        auto rs = ctx.td.dbTariff->query(
            "SELECT Name FROM accessorials WHERE apply = 1 AND Name NOT LIKE 'SF%' ORDER BY Name");
        for (; !rs.eof(); rs.moveNext()) names << QString::fromStdString(rs.field(0).text());
        return names;
    }
    QStringList ListedChoice() {
        QStringList names;
        for (auto* item : form->lstAccessorials->selectedItems()) names << item->text();
        names.sort();
        return names;
    }
    // What activation leaves: the default origin, verified, the focus in the destination, the
    // list as stored.
    void ExpectActivated(const std::string& what) {
        EXPECT_EQ(form->txtOzip->text(), "48170") << what;
        EXPECT_NE(ctx.q.Orig.Country, kCountryNotVerified) << what;
        EXPECT_EQ(QApplication::focusWidget(), form->txtdzip) << what;
        EXPECT_EQ(ListedChoice(), StoredChoice()) << what;
        EXPECT_EQ(form->lstAccessorials->count(), 17) << what;
    }

    RecordingWebPageOpener web;
};

enum class Closing { Link, Escape, CloseBox };

// How a user closes a window: its Done (Exit, Back, Cancel) link or button clicked with the
// pointer, Escape from the control that has the focus, or the close box (the window manager's
// close event).
void CloseAsAUserDoes(QDialog& d, Closing how, const char* link) {
    switch (how) {
        case Closing::Link: {
            auto* w = d.findChild<QWidget*>(link);
            ASSERT_NE(w, nullptr) << link;
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            break;
        }
        case Closing::Escape: {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f && f->window() == &d ? f : &d, Qt::Key_Escape);
            break;
        }
        case Closing::CloseBox:
            d.close();
            break;
    }
}

TEST_F(MainWindowActivation, EveryChildWindowClosedGivesBackTheDefaultOriginFocusAndChoice) {
    StartWired();
    ASSERT_EQ(form->txtOzip->text(), "48170");
    struct Case {
        std::vector<LinkLabel*> path;
        const char* window;
        Closing how;
        const char* link;  // Closing::Link: what is clicked
    };
    Form3& f = *form;
    const std::vector<LinkLabel*> customize = {f.lblCustomize}, rules = {f.lblRulesTariff},
                                  help = {f.lblHelp};
    const auto in = [](std::vector<LinkLabel*> group, LinkLabel* item) {
        group.push_back(item);
        return group;
    };
    const Case cases[] = {
        {{f.lblBOL}, "frmBL", Closing::Link, "mlblDone"},
        {{f.lblBOL}, "frmBL", Closing::CloseBox, ""},
        {{f.lblRateSheets}, "frmRateSheet", Closing::Link, "lblDone"},
        {{f.lblRateSheets}, "frmRateSheet", Closing::Escape, ""},
        {{f.lblRateSheets}, "frmRateSheet", Closing::CloseBox, ""},
        {in(customize, f.lblCdnEXC), "frmCdnRate", Closing::Link, "lblDone"},
        {in(customize, f.lblCdnEXC), "frmCdnRate", Closing::Escape, ""},
        {in(customize, f.lblDiscounts), "frmSimpleDiscount", Closing::Link, "lblBack"},
        {in(customize, f.lblDiscounts), "frmSimpleDiscount", Closing::CloseBox, ""},
        {in(customize, f.lblFSC), "frmFuelSurcharge", Closing::Link, "lblDone"},
        {in(customize, f.lblFSC), "frmFuelSurcharge", Closing::Escape, ""},
        {in(customize, f.lblFSC), "frmFuelSurcharge", Closing::CloseBox, ""},
        {in(customize, f.lblShipLoc), "frmShipLoc", Closing::Link, "lblExit"},
        {in(customize, f.lblShipLoc), "frmShipLoc", Closing::CloseBox, ""},
        {in(rules, f.lblQuickRef), "frmQckAD", Closing::Link, "mlblDone"},
        {in(rules, f.lblQuickRef), "frmQckAD", Closing::CloseBox, ""},
        {in(rules, f.lblDetail), "frmTrfDetail", Closing::Link, "lblDone"},
        {in(rules, f.lblDetail), "frmTrfDetail", Closing::Escape, ""},
        {in(help, f.lblFindSC), "frmFindSC", Closing::Link, "mlblDone"},
        {in(help, f.lblFindSC), "frmFindSC", Closing::CloseBox, ""},
        {in(help, f.lblAbout), "frmAbout", Closing::Link, "lblDone"},
        {in(help, f.lblAbout), "frmAbout", Closing::Escape, ""},
        {in(help, f.lblAbout), "frmAbout", Closing::CloseBox, ""},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.window) + " closed by " +
                                 (c.how == Closing::Link     ? c.link
                                  : c.how == Closing::Escape ? "Escape"
                                                             : "the close box");
        TypePoint(form->txtOzip, "60601");
        ASSERT_EQ(form->txtOzip->text(), "60601") << what;
        const QStringList before = ListedChoice();
        std::string shown;
        runner.Add([&](QDialog& d) {
            shown = d.objectName().toStdString();
            ToggleStoredChoice();
            CloseAsAUserDoes(d, c.how, c.link);
        });
        ClickLinkPath(c.path);
        EXPECT_EQ(shown, c.window) << what;
        EXPECT_NE(StoredChoice(), before) << what;
        ExpectActivated(what);
        EXPECT_EQ(runner.unanswered, 0) << what;
        runner.unanswered = 0;
    }
}

// The windows opened other than by a plain click: the discount-program window of the shipping
// locations, which hides itself; the ocean dimensions of a Hawaii destination; the batch window
// of the concealed gesture, left by Cancel and by a wrong access code that hides it.
TEST_F(MainWindowActivation, TheDiscountOceanAndBatchWindowsToo) {
    StartWired();
    std::string code;
    ASSERT_EQ(AddShipLocation(ctx.td, "432", code), AddShipLocResult::Added);
    const auto leaves = [this](const char* window, const std::function<void(QDialog&)>& close,
                               const std::function<void()>& open) {
        const QStringList before = ListedChoice();
        std::string shown;
        runner.Add([&](QDialog& d) {
            shown = d.objectName().toStdString();
            ToggleStoredChoice();
            close(d);
        });
        open();
        EXPECT_EQ(shown, window);
        EXPECT_NE(StoredChoice(), before) << window;
        ExpectActivated(window);
        EXPECT_EQ(runner.unanswered, 0) << window;
    };

    TypePoint(form->txtOzip, "60601");
    leaves(
        "frmDiscounts", [](QDialog& d) { CloseAsAUserDoes(d, Closing::Link, "lblExit"); },
        [this] { ClickLinkPath({form->lblCustomize, form->lblDiscounts}); });

    TypePoint(form->txtOzip, "60601");
    TypePoint(form->txtdzip, "96813");
    ASSERT_TRUE(form->lblClickHere->isVisible());
    leaves(
        "frmOceanDims", [](QDialog& d) { CloseAsAUserDoes(d, Closing::CloseBox, ""); },
        [this] {
            QTest::mouseClick(form->lblClickHere, Qt::LeftButton, Qt::NoModifier,
                              form->lblClickHere->rect().center());
            Settle();
        });

    const auto gesture = [this] {
        PointerClickAt(form.get(), MiddleInWindow(form->lblPony), Qt::RightButton,
                       Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        Settle();
    };
    TypePoint(form->txtOzip, "60601");
    leaves("frmPony", [](QDialog& d) { CloseAsAUserDoes(d, Closing::Link, "cmdExit"); }, gesture);
    TypePoint(form->txtOzip, "60601");
    leaves("frmPony", [](QDialog& d) { CloseAsAUserDoes(d, Closing::Escape, ""); }, gesture);
}

// A user's steps: 48170 saved by a double click on "Origin", 60601 typed, Fuel Surcharge
// opened and closed; and the same after a quote, whose window the Rate command brings back from.
TEST_F(MainWindowActivation, TheSavedOriginComesBackAfterFuelSurchargeAndAfterAQuote) {
    SaveSetting(settings::kDefaultOrigin, "");
    StartWired();
    EXPECT_EQ(form->txtOzip->text(), "");
    TypePoint(form->txtOzip, "48170");
    ExpectMessage();
    QTest::mouseDClick(form->lblorigin, Qt::LeftButton);
    Settle();
    ASSERT_EQ(ctx.settings->Get(settings::kDefaultOrigin), "48170");
    TypePoint(form->txtOzip, "60601");
    ASSERT_EQ(form->txtOzip->text(), "60601");
    runner.Add([](QDialog& d) { CloseAsAUserDoes(d, Closing::Link, "lblDone"); });
    ClickLinkPath({form->lblCustomize, form->lblFSC});
    ExpectActivated("fuel surcharge");

    // A quote: its window closed by Done, the main window shown again.
    form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });
    TypePoint(form->txtOzip, "60601");
    TypePoint(form->txtdzip, "90210");
    QTest::keyClicks(ClickToType(form->txtWeight[0]), "500");
    runner.Add([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmQPO");
        ASSERT_NE(d.findChild<LinkLabel*>("mlblDone"), nullptr);
        CloseAsAUserDoes(d, Closing::Link, "mlblDone");
    });
    QTest::mouseClick(form->lblrate, Qt::LeftButton);
    Settle();
    EXPECT_EQ(runner.shown.back(), "frmQPO");
    EXPECT_TRUE(form->isVisible());
    ExpectActivated("quote");
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_EQ(seen.size(), 1u);
}

// Switching windows is not coming back from a window the main window opened: another
// application taking the activation and giving it back, the help viewer left open beside the
// main window, a message of the main window's own checks. The boxes stay as the user left them.
TEST_F(MainWindowActivation, ComingBackFromElsewhereLeavesTheTypedOrigin) {
    StartWired();
    ASSERT_EQ(QApplication::activeWindow(), form.get());

    // Another application: none of the program's windows is active, then the main window again.
    TypePoint(form->txtOzip, "60601");
    form->txtWeight[1]->setFocus(Qt::MouseFocusReason);
    Settle();
    QApplication::setActiveWindow(nullptr);
    Settle();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Settle();
    EXPECT_EQ(form->txtOzip->text(), "60601");
    EXPECT_EQ(QApplication::focusWidget(), form->txtWeight[1]);

    // A class picked from a line's drop-down: the list is part of the main window.
    QComboBox* cls = form->cmbclass[1];
    QTest::mouseClick(cls, Qt::LeftButton, Qt::NoModifier, QPoint(cls->width() - 6, cls->height() / 2));
    Settle();
    QWidget* popup = cls->view()->window();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(cls->view(), Qt::Key_Down);
    QTest::keyClick(cls->view(), Qt::Key_Return);
    Settle();
    ASSERT_FALSE(popup->isVisible());
    EXPECT_EQ(form->txtOzip->text(), "60601");
    EXPECT_EQ(QApplication::focusWidget(), cls);

    // The help viewer, opened from the Help group, stays open while the user comes back to the
    // main window; closing it (the close box, then the window manager activating the main
    // window) is coming back from it.
    ClickLinkPath({form->lblHelp, form->lblContents});
    HelpViewer* viewer = FindHelpViewer(form.get());
    ASSERT_NE(viewer, nullptr);
    QApplication::setActiveWindow(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Settle();
    EXPECT_EQ(form->txtOzip->text(), "60601");
    EXPECT_EQ(QApplication::focusWidget(), cls);
    QApplication::setActiveWindow(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    ToggleStoredChoice();
    viewer->close();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Settle();
    ExpectActivated("help viewer closed");

    // The checks' own messages: the focus goes back into the box that failed, what was typed
    // stays.
    ExpectMessage();
    TypePoint(form->txtOzip, "00000");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back().title, "Data Entry Error");
    EXPECT_EQ(seen.back().text, "Origin was not verified.  Please try again.");
    EXPECT_NE(form->txtOzip->text(), "48170");
    EXPECT_EQ(QApplication::focusWidget(), form->txtOzip);
    // Still in the box: the user marks its text with Home and Shift+End and types over it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(QApplication::focusWidget(), "60601");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(form->txtOzip->text(), "60601");
    ExpectMessage();
    TypePoint(form->txtdzip, "00000");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back().text, "Destination was not verified.  Please try again.");
    EXPECT_EQ(form->txtOzip->text(), "60601");
    EXPECT_EQ(QApplication::focusWidget(), form->txtdzip);
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva::testing
