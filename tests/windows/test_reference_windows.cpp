// The reference windows and what the main window's links open with them: the carrier's web
// pages, the help viewer, the fuel-surcharge and exchange-rate windows, About, the tariff rules
// viewer, the quick-reference pages, the service-center finder and the concealed gesture.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "box_typing.h"
#include "main_window_fixture.h"
#include "platform/help_viewer.h"
#include "platform/installation_picture.h"
#include "platform_core/web_page_opener.h"
#include "pointer_clicks.h"
#include "support/hostile_pictures.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/turn_holder.h"
#include "windows/about_window.h"
#include "windows/carrier_pages.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/quick_reference.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"
#include "windows/reference_windows.h"
#include "windows/service_center_finder.h"
#include "windows/tariff_rules_window.h"

namespace quotiva::testing {
namespace {

namespace fs = std::filesystem;

const std::string kHome = "https://www.halvard-freight.example/";

class ReferenceWindows : public MainWindowTest {
protected:
    // The copy gets the rule pages and the help set too.
    ReferenceWindows() {
        for (const char* sub : {"HLV199", "help"})
            fs::copy(fs::path(QUOTIVA_SAMPLE_INSTALL) / sub, fs::path(copy.dir()) / sub,
                     fs::copy_options::recursive);
    }
    void Wire() { WireReferenceWindows(ctx, form.get(), web); }
    // Writes carrier settings into the copy's carrier file and opens the settings again.
    void CarrierSettings(const std::vector<std::pair<const char*, const char*>>& values) {
        {
            QSettings s(QString::fromStdString(SettingsStore::CarrierFile(copy.dir())),
                        QSettings::IniFormat);
            for (const auto& [k, v] : values) s.setValue(k, v);
        }
        ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                       SettingsStore::CarrierFile(copy.dir()));
    }
    void OpenGroupAndClick(LinkLabel* group, LinkLabel* item) {
        MoveMouseOver(group);
        ASSERT_TRUE(item->isVisible()) << item->objectName().toStdString();
        PointerClick(item);
        Settle();
    }
    // The rows of the quote grid whose rate column begins with `prefix`.
    std::vector<std::string> GridRows(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& row : ctx.grid.Rows) {
            const std::string& t = row[static_cast<int>(QuoteColumn::Rate)].Text;
            if (t.rfind(prefix, 0) == 0)
                out.push_back(t + " | " + row[static_cast<int>(QuoteColumn::Charge)].Text);
        }
        return out;
    }
    // A step that types into a masked box from its start and leaves the window with Done.
    static ScriptedModalRunner::Step TypeAndDone(const char* box, const QString& keys) {
        return [box, keys](QDialog& d) {
            auto* e = d.findChild<QLineEdit*>(box);
            e->setFocus(Qt::MouseFocusReason);
            e->setCursorPosition(0);
            e->deselect();
            QTest::keyClicks(e, keys);
            PointerClick(d.findChild<LinkLabel*>("lblDone"));
        };
    }

    RecordingWebPageOpener web;
};

// --- the carrier's web pages ------------------------------------------------------------------

TEST(CarrierWebPage, AddressesOfThePagesAndHostsThatCannotBeUsed) {
    struct Case {
        const char* host;
        int choice;
        const char* address;  // "" nothing opened
        bool error;
    };
    const Case cases[] = {
        {"www.halvard-freight.example", 0, "https://www.halvard-freight.example/", false},
        {"www.halvard-freight.example", 1,
         "https://www.halvard-freight.example/scripts/navqtools.asp?Dest=Fuelcharge", false},
        {"http://carrier.example/", 2, "http://carrier.example/scripts/navqtools.asp?Dest=Exchange",
         false},
        {" https://carrier.example:8443 ", 0, "https://carrier.example:8443/", false},
        {"www.halvard-freight.example", 3, "", false},
        {"www.halvard-freight.example", -1, "", false},
        {"file:///etc/passwd", 0, "", true},
        {"https://carrier.example/elsewhere", 1, "", true},
        {"javascript:alert(1)", 0, "", true},
        {"https://user:secret@carrier.example", 0, "", true},
        {"", 0, "", true},
    };
    for (const Case& c : cases) {
        const CarrierPage page = CarrierWebPage(c.host, c.choice);
        EXPECT_EQ(page.address, c.address) << c.host << " " << c.choice;
        EXPECT_EQ(!page.error.empty(), c.error) << c.host << " " << c.choice;
    }
}

TEST_F(ReferenceWindows, TheThreeLinksOpenTheirPagesAndAFailureShowsTheAddress) {
    Start();
    Wire();
    // The main window's web-site link, then each small window's link.
    PointerClick(form->lblWebSite);
    runner.Add([](QDialog& d) {
        PointerClick(static_cast<frmFuelSurcharge&>(d).lblFSConWeb);
        d.reject();
    });
    OpenGroupAndClick(form->lblCustomize, form->lblFSC);
    runner.Add([](QDialog& d) {
        PointerClick(static_cast<frmCdnRate&>(d).lblExchFromWeb);
        d.reject();
    });
    OpenGroupAndClick(form->lblCustomize, form->lblCdnEXC);
    ctx.windows.WebPage(7);
    EXPECT_EQ(web.opened,
              (std::vector<std::string>{
                  kHome, "https://www.halvard-freight.example/scripts/navqtools.asp?Dest=Fuelcharge",
                  "https://www.halvard-freight.example/scripts/navqtools.asp?Dest=Exchange"}));
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());

    // The desktop refuses: the user is told the address, under the error's number.
    web.result = false;
    PointerClick(form->lblWebSite);
    ASSERT_EQ(stdBox.calls.size(), 1u);
    EXPECT_NE(stdBox.calls[0].text.find(kHome), std::string::npos) << stdBox.calls[0].text;
    EXPECT_EQ(stdBox.calls[0].text.rfind("Error 21102\n", 0), 0u) << stdBox.calls[0].text;
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(ReferenceWindows, TheCarriersSettingsGiveTheHostTheLinkCaptionAndTheHelpDesk) {
    CarrierSettings({{"Carrier/webhost", "freight.carrier.example"},
                     {"Carrier/website", "freight.carrier.example"},
                     {"Carrier/helpdesk", "Carrier Desk\nTelephone: (555) 010-9999"}});
    form = std::make_unique<Form3>(ctx);
    Start();
    Wire();
    EXPECT_EQ(form->lblWebSite->text(), "Visit us at freight.carrier.example");
    EXPECT_EQ(form->lblHelpDesk->toPlainText(), "Carrier Desk\nTelephone: (555) 010-9999");
    PointerClick(form->lblWebSite);
    EXPECT_EQ(web.opened, std::vector<std::string>{"https://freight.carrier.example/"});

    // A host that is not a web address opens nothing and says so.
    CarrierSettings({{"Carrier/webhost", "file:///home"}});
    PointerClick(form->lblWebSite);
    EXPECT_EQ(web.opened.size(), 1u);
    ASSERT_EQ(stdBox.calls.size(), 1u);
    EXPECT_NE(stdBox.calls[0].text.find("file:///home"), std::string::npos);
}

TEST_F(ReferenceWindows, WithoutCarrierSettingsTodaysTextsStand) {
    Start();
    EXPECT_EQ(form->lblWebSite->text(), "Visit us at www.halvard-freight.example");
    EXPECT_TRUE(form->lblHelpDesk->toPlainText().startsWith("Quotiva Help Desk\n"));
}

// --- help -------------------------------------------------------------------------------------

TEST_F(ReferenceWindows, HelpLinksDriveOneViewer) {
    Start();
    Wire();
    struct Case {
        LinkLabel* link;
        const char* topic;  // shown afterwards
        int tab;
    };
    const Case cases[] = {
        {form->lblContents, "contents.htm", 0},
        {form->lblIndex, "index.htm", -1},
        {form->lblUseHelp, "usinghelp.htm", -1},
    };
    for (const Case& c : cases) {
        OpenGroupAndClick(form->lblHelp, c.link);
        HelpViewer* viewer = FindHelpViewer(form.get());
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->CurrentTopic(), c.topic) << c.link->objectName().toStdString();
        EXPECT_FALSE(viewer->brwTopic->toPlainText().isEmpty());
        if (c.tab >= 0) {
            EXPECT_EQ(viewer->tabs->currentIndex(), c.tab);
        }
        EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    }
    EXPECT_EQ(FindHelpViewer(form.get())->lstContents->count(), 14);

    // Search: the keyword list, filtered as the user types; Enter opens the first keyword left.
    OpenGroupAndClick(form->lblHelp, form->lblSearch);
    HelpViewer* viewer = FindHelpViewer(form.get());
    EXPECT_EQ(viewer->tabs->currentIndex(), 1);
    EXPECT_EQ(viewer->txtKeyword->text(), "");
    const int all = viewer->lstKeywords->count();
    EXPECT_GT(all, 30);
    QTest::keyClicks(viewer->txtKeyword, "FU");
    ASSERT_EQ(viewer->lstKeywords->count(), 1);
    EXPECT_EQ(viewer->lstKeywords->item(0)->text(), "fuel surcharge");
    QTest::keyClicks(viewer->txtKeyword, "x");
    EXPECT_EQ(viewer->lstKeywords->count(), 0);
    QTest::keyClick(viewer->txtKeyword, Qt::Key_Backspace);
    QTest::keyClick(viewer->txtKeyword, Qt::Key_Return);
    EXPECT_EQ(viewer->CurrentTopic(), "fuel.htm");
    EXPECT_TRUE(viewer->brwTopic->toPlainText().contains("07.5"));
    ClickAndTypeOver(viewer->txtKeyword, "");
    EXPECT_EQ(viewer->lstKeywords->count(), all);

    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) viewers += qobject_cast<HelpViewer*>(w) != nullptr;
    EXPECT_EQ(viewers, 1);
    // The main window's hover leaves the viewer's captions as they are, and the viewer goes
    // with the main window.
    MoveMouseOver(form.get(), QPoint(form->width() - 4, form->height() - 4));
    EXPECT_NE(ForeColor(viewer->findChild<QLabel*>()), kWhite);
    QPointer<HelpViewer> gone(viewer);
    form.reset();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(web.opened.empty());
}

// Escape closes the help viewer from whichever of its controls has the focus; the next help link
// brings the same viewer back.
TEST_F(ReferenceWindows, EscapeClosesTheHelpViewer) {
    Start();
    Wire();
    struct Case {
        LinkLabel* link;
        std::function<QWidget*(HelpViewer&)> focus;  // where the user puts the focus
    };
    const Case cases[] = {
        {form->lblSearch, [](HelpViewer& v) -> QWidget* { return v.txtKeyword; }},
        {form->lblContents, [](HelpViewer& v) -> QWidget* { return v.lstContents; }},
        {form->lblSearch, [](HelpViewer& v) -> QWidget* { return v.lstKeywords; }},
        {form->lblUseHelp, [](HelpViewer& v) -> QWidget* { return v.brwTopic; }},
        {form->lblContents, [](HelpViewer& v) -> QWidget* { return v.tabs->tabBar(); }},
    };
    HelpViewer* first = nullptr;
    for (const Case& c : cases) {
        OpenGroupAndClick(form->lblHelp, c.link);
        HelpViewer* viewer = FindHelpViewer(form.get());
        ASSERT_NE(viewer, nullptr);
        if (!first) first = viewer;
        EXPECT_EQ(viewer, first);
        QApplication::setActiveWindow(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        QWidget* target = c.focus(*viewer);
        target->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(viewer->isVisible()) << target->metaObject()->className();
        EXPECT_TRUE(form->isVisible());
    }
    // Other keys leave it up.
    OpenGroupAndClick(form->lblHelp, form->lblSearch);
    HelpViewer* viewer = FindHelpViewer(form.get());
    QApplication::setActiveWindow(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClicks(QApplication::focusWidget(), "fu");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->txtKeyword->text(), "fu");
}

TEST_F(ReferenceWindows, NoHelpWhileTheCityPickWaitsAndAMissingHelpFileIsTold) {
    Start();
    Wire();
    MoveMouseOver(form->lblHelp);
    Type(form->txtOzip, "Abilene");
    Leave(form->txtOzip);
    ASSERT_TRUE(ctx.q.CityPickPending);
    for (LinkLabel* l : {form->lblContents, form->lblIndex, form->lblSearch, form->lblUseHelp})
        PointerClick(l);
    EXPECT_EQ(FindHelpViewer(form.get()), nullptr);

    // Without the help set the viewer says what is missing instead of showing nothing.
    ctx.windows.Help(copy.dir() + "/help/none.hlp", 3, 0);
    HelpViewer* viewer = FindHelpViewer(form.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CurrentTopic(), "");
    EXPECT_TRUE(viewer->brwTopic->toPlainText().contains("none.hlp")) << viewer->brwTopic->toPlainText().toStdString();
    // An unknown context number is told too.
    ctx.windows.Help(form->HelpFile(), 1, 99);
    EXPECT_TRUE(viewer->brwTopic->toPlainText().contains("99"));
    // A viewer that is gone is made again on the next help link.
    delete viewer;
    EXPECT_EQ(FindHelpViewer(form.get()), nullptr);
    ctx.windows.Help(form->HelpFile(), 4, 0);
    ASSERT_NE(FindHelpViewer(form.get()), nullptr);
    EXPECT_EQ(FindHelpViewer(form.get())->CurrentTopic(), "usinghelp.htm");
}

// --- fuel surcharge ---------------------------------------------------------------------------

// A stored value as the box shows it, or the numbered error naming the setting ("" shown).
TEST_F(ReferenceWindows, FuelExchangeBoxesShowStoredValuesAndNameADamagedOne) {
    struct Case {
        const char* stored;
        const char* shown;  // nullptr: refused
    };
    const auto shownOrError = [this](const SettingKey& k, const std::string& stored,
                                     std::string (*boxText)(const SettingsStore&)) {
        SaveSetting(k, stored);
        try {
            return boxText(*ctx.settings);
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrUserSetting) << stored;
            EXPECT_NE(e.description().find(std::string("\"") + k.key + "\" of section \"" +
                                           k.section + "\""),
                      std::string::npos)
                << e.description();
            // A value hundreds of characters long is cut in the message.
            EXPECT_LT(e.description().size(), 200u) << e.description();
            return std::string("refused");
        }
    };
    const std::string zeros400 = "0." + std::string(400, '0') + "1";
    const std::string digits401(401, '7');
    for (const Case& c :
         {Case{"7.5", "07.5"}, Case{"12.5", "12.5"}, Case{"00.0", "00.0"}, Case{"5", "05.0"},
          Case{"99.9", "99.9"}, Case{"", "00.0"}, Case{" ", "00.0"}, Case{"100", nullptr},
          Case{"99.96", nullptr}, Case{"1e400", nullptr}, Case{"12,5", nullptr},
          Case{"-3", nullptr}, Case{"abc", nullptr}, Case{digits401.c_str(), nullptr},
          Case{zeros400.c_str(), nullptr}})
        EXPECT_EQ(shownOrError(settings::kFuelSurcharge, c.stored, &FuelSurchargeBoxText),
                  c.shown ? c.shown : "refused")
            << c.stored;
    for (const Case& c : {Case{"1", "1.0000"}, Case{"1.35", "1.3500"}, Case{"1.3500", "1.3500"},
                          Case{"", ""}, Case{"12", nullptr}, Case{"9.99996", nullptr},
                          Case{"abc", nullptr}, Case{"-1", nullptr}, Case{"1e400", nullptr},
                          Case{zeros400.c_str(), nullptr}, Case{digits401.c_str(), nullptr}})
        EXPECT_EQ(shownOrError(settings::kExchangeRate, c.stored, &ExchangeRateBoxText),
                  c.shown ? c.shown : "refused")
            << c.stored;
    EXPECT_EQ(ExchangeRateFromBox("1.35__"), "1.3500");
    EXPECT_EQ(ExchangeRateFromBox("_.____"), "0.0000");
}

TEST_F(ReferenceWindows, FuelSurchargeShowsStoresOnDoneAndTheNextQuoteUsesIt) {
    struct Shown {
        const char* stored;
        const char* box;
    };
    for (const Shown& s : {Shown{"7.5", "07.5"}, Shown{"12.5", "12.5"}}) {
        SaveSetting(settings::kFuelSurcharge, s.stored);
        frmFuelSurcharge dlg(ctx);
        EXPECT_EQ(dlg.mskFSC->displayText().toStdString(), s.box);
    }
    Start();
    Wire();
    form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });

    // The close box stores nothing; letters cannot be typed.
    runner.Add([](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>("mskFSC"), "3");
        d.close();
    });
    OpenGroupAndClick(form->lblCustomize, form->lblFSC);
    EXPECT_EQ(ctx.settings->Get(settings::kFuelSurcharge), "12.5");

    runner.Add(TypeAndDone("mskFSC", "x09.3"));
    OpenGroupAndClick(form->lblCustomize, form->lblFSC);
    EXPECT_EQ(ctx.settings->Get(settings::kFuelSurcharge), "09.3");
    EXPECT_EQ(runner.unanswered, 0);

    Points("48170", "M5V1A1");
    form->txtWeight[0]->setText("900");
    runner.Add([](QDialog& d) { PointerClick(static_cast<frmQPO&>(d).link("mlblDone")); });
    PointerClick(form->lblrate);
    EXPECT_EQ(GridRows("Fuel Surcharge").size(), 1u);
    EXPECT_EQ(GridRows("Fuel Surcharge 9.3%").size(), 1u) << ::testing::PrintToString(GridRows("Fuel"));
}

// A damaged fuel surcharge or exchange rate in the user's settings: opening its window tells the
// error with its number and the setting, the window opens empty, leaving it without Done keeps
// the stored text, and Done stores what the user types. The program goes on.
TEST_F(ReferenceWindows, ADamagedStoredValueIsToldAndKeptUntilDone) {
    Start();
    Wire();
    const std::string digits401(401, '4');
    const std::string zeros400 = "0." + std::string(400, '0') + "1";
    struct Case {
        const SettingKey* key;
        std::string stored;
        LinkLabel* link;
        const char* box;
        const char* empty;  // what the box shows
        const char* typed;
        const char* saved;
    };
    const std::vector<Case> cases = {
        {&settings::kFuelSurcharge, digits401, form->lblFSC, "mskFSC", "00.0", "7.5", "07.5"},
        {&settings::kFuelSurcharge, "12,5", form->lblFSC, "mskFSC", "00.0", "5", "05.0"},
        {&settings::kFuelSurcharge, "100", form->lblFSC, "mskFSC", "00.0", "12.4", "12.4"},
        {&settings::kExchangeRate, zeros400, form->lblCdnEXC, "mskCdnRate", "_.____", "1.35",
         "1.3500"},
        {&settings::kExchangeRate, "1e400", form->lblCdnEXC, "mskCdnRate", "_.____", "1.4",
         "1.4000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key->key) + " = " + c.stored.substr(0, 20));
        SaveSetting(*c.key, c.stored);
        for (const bool done : {false, true}) {
            stdBox.calls.clear();
            runner.Add([&](QDialog& d) {
                auto* box = d.findChild<QLineEdit*>(c.box);
                EXPECT_EQ(box->displayText().toStdString(), c.empty);
                if (!done) {
                    d.close();
                    return;
                }
                // The box has the focus with its text selected: the user just types.
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClicks(QApplication::focusWidget(), c.typed);
                PointerClick(d.findChild<LinkLabel*>("lblDone"));
            });
            OpenGroupAndClick(form->lblCustomize, c.link);
            ASSERT_EQ(stdBox.calls.size(), 1u);
            const std::string& told = stdBox.calls[0].text;
            EXPECT_EQ(told.rfind("Error number: 20103\nThe setting \"" + std::string(c.key->key) +
                                     "\" of section \"" + c.key->section + "\" holds '",
                                 0),
                      0u)
                << told;
            EXPECT_NE(told.find("click Done to store it."), std::string::npos) << told;
            EXPECT_EQ(ctx.settings->Get(*c.key), done ? c.saved : c.stored);
            EXPECT_EQ(runner.unanswered, 0);
        }
    }
    EXPECT_TRUE(form->isVisible());
}

// Done that cannot store the value (the settings file cannot be written; another copy of the
// program is stopped in the middle of its own save) says what was not saved and where, with the
// error's number, and the window stays open with the value typed; once the cause has gone, Done
// stores it and closes the window.
TEST_F(ReferenceWindows, DoneThatCannotStoreTellsWhatAndWhereAndStoresWhenClickedAgain) {
    const std::string blocked = copy.dir() + "/blocker/TQ2002.ini";
    struct Cause {
        const char* what;
        std::string file;
        const char* why;
    };
    struct Window {
        const char* name;
        const char* box;
        const char* keys;
        const char* said;
    };
    for (const Cause& cause :
         {Cause{"file under a plain file", blocked, "could not be written"},
          Cause{"another copy stopped while saving", copy.userSettings(), "another copy"}}) {
        for (const Window& c : {Window{"frmFuelSurcharge", "mskFSC", "105", "fuel surcharge"},
                                Window{"frmCdnRate", "mskCdnRate", "13500", "exchange rate"}}) {
            SCOPED_TRACE(std::string(cause.what) + ", " + c.name);
            std::unique_ptr<TurnHolder> other;
            if (cause.file == blocked) {
                std::ofstream(copy.dir() + "/blocker") << "x";
            } else {
                other = std::make_unique<TurnHolder>(cause.file, "",
                                                     TurnHolder::When::HeldAndStopped);
                ASSERT_TRUE(other->holds(TurnHolder::When::HeldAndStopped));
            }
            ctx.settings = std::make_unique<SettingsStore>(cause.file,
                                                           SettingsStore::CarrierFile(copy.dir()));
            ctx.settings->turnWait = std::chrono::milliseconds(200);
            ctx.td.settings.ExchangeRateText = "1";
            stdBox.calls.clear();
            std::unique_ptr<QDialog> dlg;
            if (std::string(c.name) == "frmCdnRate")
                dlg = std::make_unique<frmCdnRate>(ctx);
            else
                dlg = std::make_unique<frmFuelSurcharge>(ctx);
            dlg->show();
            TypeAndDone(c.box, c.keys)(*dlg);
            ASSERT_EQ(stdBox.calls.size(), 1u);
            const std::string& told = stdBox.calls[0].text;
            EXPECT_EQ(told.rfind("Error number: 20113\nThe settings file '" + cause.file + "'", 0),
                      0u)
                << told;
            EXPECT_NE(told.find(cause.why), std::string::npos) << told;
            EXPECT_NE(told.find(std::string("The ") + c.said + " ("), std::string::npos) << told;
            EXPECT_NE(told.find("was not saved; click Done to try again."), std::string::npos)
                << told;
            EXPECT_EQ(stdBox.calls[0].title, "Settings not saved");
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(dlg->result(), 0);
            EXPECT_EQ(ctx.td.settings.ExchangeRateText, "1");

            if (other)
                EXPECT_EQ(other->goOn(), 0);
            else
                std::filesystem::remove(copy.dir() + "/blocker");
            PointerClick(dlg->findChild<LinkLabel*>("lblDone"));
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(stdBox.calls.size(), 1u);
            const auto& key = std::string(c.name) == "frmCdnRate" ? settings::kExchangeRate
                                                                  : settings::kFuelSurcharge;
            const std::string stored =
                SettingsStore(cause.file, SettingsStore::CarrierFile(copy.dir())).Get(key);
            EXPECT_NE(told.find("(" + stored + ")"), std::string::npos) << stored << " / " << told;
            std::filesystem::remove_all(copy.dir() + "/blocker");
        }
    }
}

// A program killed while Done stores the fuel surcharge leaves the settings file whole: the
// value is one of those stored, and what was stored before stays.
TEST_F(ReferenceWindows, KilledWhileStoringLeavesTheSettingsFileWhole) {
    SaveSetting(settings::kExchangeRate, "1.3500");
    for (int round = 0; round < 6; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(SAVE_SETTINGS_CHILD,
                    {QString::fromStdString(copy.userSettings()),
                     QString::fromStdString(SettingsStore::CarrierFile(copy.dir()))});
        // It says "ready" once its first value is stored; the bound only catches a hang.
        ASSERT_TRUE(child.waitForReadyRead(5 * 60 * 1000));
        QTest::qWait(5 + 13 * round);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        // Killed while it stored on: each window's Done took its click and closed it.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << round << ": " << child.exitCode();
        SettingsStore after(copy.userSettings(), SettingsStore::CarrierFile(copy.dir()));
        const std::string fuel = after.Get(settings::kFuelSurcharge);
        EXPECT_TRUE(fuel == "07.5" || fuel == "12.5") << round << ": " << fuel;
        EXPECT_EQ(after.Get(settings::kExchangeRate), "1.3500") << round;
    }
}

// --- exchange rate ----------------------------------------------------------------------------

TEST_F(ReferenceWindows, ExchangeRateSetFromTheQuoteConvertsTheNextTime) {
    Start();
    Wire();
    form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });
    Points("48170", "60601");
    form->txtWeight[0]->setText("1200");
    std::vector<std::string> before, after;
    runner.Add([&](QDialog& d) {
        auto& w = static_cast<frmQPO&>(d);
        // At par: the question, Yes, the exchange-rate window over the quote.
        runner.steps.push_front(AnswerMessage(seen, 0, Qt::Key_Y));
        runner.steps.insert(runner.steps.begin() + 1, TypeAndDone("mskCdnRate", "13500"));
        PointerClick(w.link("mlblCDNExch"));
        before = GridRows("Charges in Canadian Funds");
        PointerClick(w.link("mlblCDNExch"));
        after = GridRows("Charges in Canadian Funds");
        PointerClick(w.link("mlblDone"));
    });
    PointerClick(form->lblrate);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQPO", "frmMssgBox", "frmCdnRate"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "The Canadian exchange rate is set at par.  Would you like to set it?");
    EXPECT_TRUE(before.empty());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].rfind("Charges in Canadian Funds at exchange rate of 1.3500 | ", 0), 0u) << after[0];
    EXPECT_EQ(ctx.settings->Get(settings::kExchangeRate), "1.3500");
    EXPECT_EQ(ctx.td.settings.ExchangeRateText, "1.3500");
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(ReferenceWindows, ExchangeRateWindowShowsTheStoredRateAgainAfterTheWebLink) {
    SaveSetting(settings::kExchangeRate, "1.2500");
    Wire();
    frmCdnRate dlg(ctx);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    Settle();
    EXPECT_EQ(dlg.mskCdnRate->displayText(), "1.2500");
    EXPECT_EQ(dlg.mskCdnRate->selectedText(), "1.2500");
    ClickAndTypeOver(dlg.mskCdnRate, "14");
    EXPECT_EQ(dlg.mskCdnRate->displayText(), "1.4___");
    PointerClick(dlg.lblExchFromWeb);
    EXPECT_EQ(dlg.mskCdnRate->displayText(), "1.2500");
    EXPECT_EQ(web.opened.size(), 1u);
    // What was typed is stored with its unfilled places as zeros.
    ClickAndTypeOver(dlg.mskCdnRate, "14");
    PointerClick(dlg.lblDone);
    EXPECT_EQ(ctx.settings->Get(settings::kExchangeRate), "1.4000");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// --- About ------------------------------------------------------------------------------------

TEST_F(ReferenceWindows, AboutShowsTheVersionAndTheNoticeWithTheEffectiveDate) {
    Start();
    // The notice as it is to read, word for word, the effective date in its place.
    const auto notice = [](const std::string& date) {
        return "The data provided by the Halvard Quotiva software represents information from "
               "Tariff HLVD 599 in effect " +
               date +
               ".  Upon request, current tariff information is available for inspection and "
               "review at each Halvard regional component general office.  Freight charges "
               "that are shown by Halvard Quotiva software are for information purposes only "
               "and do not take precedence over the most current tariff rates and charges.  "
               "Actual prices for Halvard services will be based on weight, National Motor "
               "Freight Class, conditions of tender and the pricing agreement that exists "
               "between Halvard and the debtor for these services at the time a shipment is "
               "tendered.";
    };
    const std::string date = ctx.td.EffectiveDate;
    ASSERT_FALSE(date.empty());
    {
        frmAbout about(ctx);
        EXPECT_EQ(about.lblVersion->text().toStdString(), ctx.settings->Get(settings::kVersion));
        EXPECT_NE(about.lblVersion->text(), "3.0.0");
        EXPECT_EQ(about.lblAbout->text().toStdString(), notice(date));
    }
    EXPECT_EQ(AboutNotice("07/01/2002"), notice("07/01/2002"));
    ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(), copy.dir() + "/none.ini");
    frmAbout about(ctx);
    EXPECT_EQ(about.lblVersion->text(), "3.0.0");
}

// --- tariff rules viewer ----------------------------------------------------------------------

TEST(TariffItemPageName, NumbersOnlyWithoutLeadingZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"210", "210.htm"}, {"0210", "210.htm"}, {" 100 ", "100.htm"}, {"0", "0.htm"},
        {"2a", ""}, {"../210", ""}, {"21 0", ""}, {"-5", ""}, {"", ""}, {"   ", ""}};
    for (const auto& [item, name] : cases) EXPECT_EQ(TariffItemPageName(item), name) << item;
}

TEST_F(ReferenceWindows, RulesViewerListsTitlesInOrderAndShowsEachSubjectsPage) {
    Start();
    frmTrfDetail dlg(ctx);
    dlg.show();
    ASSERT_EQ(dlg.cmbTrfIndex->count(), 61);
    for (int i = 1; i < dlg.cmbTrfIndex->count(); ++i)
        EXPECT_LT(dlg.cmbTrfIndex->itemText(i - 1).toLower(), dlg.cmbTrfIndex->itemText(i).toLower());
    // The first subject on opening; a choice shows its page at once.
    EXPECT_EQ(dlg.cmbTrfIndex->currentIndex(), 0);
    EXPECT_TRUE(dlg.PageFound());
    const QString item0 = dlg.cmbTrfIndex->itemData(0).toString();
    EXPECT_TRUE(dlg.brwTariff->toPlainText().contains("Item " + item0 + ":"));
    dlg.cmbTrfIndex->setFocus();
    QTest::keyClick(dlg.cmbTrfIndex, Qt::Key_Down);
    const QString item1 = dlg.cmbTrfIndex->itemData(1).toString();
    EXPECT_EQ(dlg.ShownItem(), item1.toStdString());
    EXPECT_TRUE(dlg.brwTariff->toPlainText().contains("Item " + item1 + ":"));
    // Enter leaves the list for the page.
    QTest::keyClick(dlg.cmbTrfIndex, Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), dlg.brwTariff);
    // A position beyond the list opens the first subject.
    dlg.SelectPosition(500);
    EXPECT_EQ(dlg.cmbTrfIndex->currentIndex(), 0);
    EXPECT_EQ(dlg.ShownItem(), item0.toStdString());
}

TEST_F(ReferenceWindows, RulesViewerNamesAMissingPageAndNeverShowsThePreviousOne) {
    fs::remove(copy.dir() + "/HLV199/210.htm");
    // An item stored with a leading zero finds its page by its number.
    ctx.td.installDir = copy.dir();
    {
        auto db = Database::open(copy.dir() + "/data/q2002.mdb");
        db->execute("UPDATE tariff SET Item = '0203' WHERE Item = '203'");
    }
    Start();
    frmTrfDetail dlg(ctx);
    const int sufferance = dlg.cmbTrfIndex->findData("210");
    const int advancing = dlg.cmbTrfIndex->findData("0203");
    ASSERT_GE(sufferance, 0);
    ASSERT_GE(advancing, 0);
    dlg.SelectPosition(advancing);
    EXPECT_TRUE(dlg.PageFound());
    EXPECT_TRUE(dlg.brwTariff->toPlainText().contains("Item 203: Advancing Charges"));
    dlg.SelectPosition(sufferance);
    EXPECT_FALSE(dlg.PageFound());
    const QString text = dlg.brwTariff->toPlainText();
    EXPECT_TRUE(text.contains("Item 210")) << text.toStdString();
    EXPECT_TRUE(text.contains("HLV199/210.htm")) << text.toStdString();
    EXPECT_FALSE(text.contains("Advancing")) << text.toStdString();
}

// A rule page of 160 KB that writes into itself twenty copies of a picture of 125 MB shown and
// twenty different pictures of 61 MB shown: the page shows with its text, with what its budget
// holds (one of 61 MB) and the rest as missing pictures, never decoded.
TEST_F(ReferenceWindows, RulesViewerShowsAPageOfLargePicturesWithinItsBudget) {
    const QByteArray shown125Mb = OneBitPng(5600);
    const QByteArray shown61Mb = OneBitPng(4000);
    std::vector<QString> pictures;
    QString page = "<p>Item 203: Pictures written in</p><p>";
    for (int copy = 0; copy < 20; ++copy) pictures.push_back(DataAddress(shown125Mb));
    for (int tag = 1; tag <= 20; ++tag) pictures.push_back(DataAddress(shown61Mb, tag));
    for (const QString& address : pictures) page += "<img src=\"" + address + "\">";
    page += "</p><p>End of the rule</p>";
    ASSERT_LT(page.size(), 1024 * 1024);
    std::ofstream(copy.dir() + "/HLV199/203.htm", std::ios::binary | std::ios::trunc)
        << page.toStdString();
    ctx.td.installDir = copy.dir();
    Start();
    const long before = PeakMegabytes();
    frmTrfDetail dlg(ctx);
    dlg.show();
    dlg.SelectPosition(dlg.cmbTrfIndex->findData("203"));
    QTextDocument* doc = dlg.brwTariff->document();
    doc->size();  // laid out whole: every picture it names is asked for
    QApplication::processEvents();
    ASSERT_TRUE(dlg.PageFound());
    EXPECT_TRUE(dlg.brwTariff->toPlainText().contains("End of the rule"));
    int large = 0;
    for (const QString& address : pictures) {
        const QPixmap p = doc->resource(QTextDocument::ImageResource, QUrl(address)).value<QPixmap>();
        ASSERT_FALSE(p.isNull());
        if (p.width() >= 100) {
            EXPECT_EQ(p.size(), QSize(4000, 4000));
            ++large;
        }
    }
    EXPECT_EQ(large, 1);
    EXPECT_LT(PeakMegabytes() - before, 400) << "megabytes more at the peak";
}

// --- quick reference --------------------------------------------------------------------------

// Every charge of every page opens, in the rules viewer of the sample installation, the subject
// of the item its row names.
TEST_F(ReferenceWindows, EveryChargeOpensTheSubjectOfItsRowsItem) {
    Start();
    int checked = 0;
    for (int page = 0; page < 4; ++page) {
        std::string shownItem;
        QuickReferencePage p(ctx, page, [&](int position) {
            frmTrfDetail rules(ctx);
            rules.SelectPosition(position);
            shownItem = rules.PageFound() ? rules.ShownItem() : "not found";
        });
        ShowActive(p);  // the charges are clicked where the page shows them
        ASSERT_EQ(p.RowToListIndex().size(), p.Label3.size());
        for (std::size_t i = 0; i < p.Label3.size(); ++i) {
            const int row = p.Label3[i]->property("row").toInt();
            const QString codes = p.label2.at(static_cast<std::size_t>(row))->text();
            const auto m = QRegularExpression("Item (\\d+)").match(codes);
            ASSERT_TRUE(m.hasMatch()) << codes.toStdString();
            shownItem.clear();
            PointerClick(p.Label3[i]);
            EXPECT_EQ(shownItem, m.captured(1).toStdString())
                << p.objectName().toStdString() << " " << p.Label3[i]->text().toStdString();
            ++checked;
        }
    }
    // 12 rows and 3 more cells on the first page, 10 rows, 26 lineal-foot cells and 6 notes on
    // the second, 10 on the third, 6 rows and 4 more cells on the last.
    EXPECT_EQ(checked, 15 + 42 + 10 + 10);
}

TEST_F(ReferenceWindows, QuickReferencePagesTextsArrowsAndCaption) {
    Start();
    const char* names[] = {"frmQckAD", "frmQckEL", "frmQckMR", "frmQckSZ"};
    for (int page = 0; page < 4; ++page) {
        QuickReferencePage p(ctx, page, {});
        EXPECT_EQ(p.objectName(), names[page]);
        EXPECT_EQ(p.imgUp != nullptr, page > 0) << names[page];
        EXPECT_EQ(p.imgDown != nullptr, page < 3) << names[page];
        EXPECT_EQ(p.findChild<QLabel*>("Label4") != nullptr, page != 1) << names[page];
        EXPECT_EQ(p.windowTitle().toStdString(),
                  "Rates and Charges for Accessorial and Terminal Services (effective " +
                      ctx.td.EffectiveDate + ")");
    }
    QuickReferencePage sz(ctx, 3, {});
    EXPECT_EQ(sz.Label1[4]->text(), "Sufferance (Canada)");
    EXPECT_EQ(sz.Label3[8]->text().left(6), "$31.50");
    EXPECT_EQ(sz.RowToListIndex()[8], 59);
}

// Each page shows whole in its window, nothing scrolled out of sight, no caption over another;
// the headings stand over their columns, and the columns stand at the same place on every page.
TEST_F(ReferenceWindows, QuickReferencePagesFitWithHeadingsOverTheirColumns) {
    Start();
    int descrX = -1, amountX = -1;
    for (int page = 0; page < 4; ++page) {
        QuickReferencePage p(ctx, page, {});
        p.show();
        Settle();
        const std::string name = p.objectName().toStdString();
        auto at = [&p](const QWidget* w) { return QRect(w->mapTo(&p, QPoint()), w->size()); };
        const QLabel* descr = p.findChild<QLabel*>("lblDescr");
        const QLabel* amount = p.findChild<QLabel*>("lblAmount");
        ASSERT_TRUE(descr && amount);
        if (page == 0) {
            descrX = at(descr).x();
            amountX = at(amount).x();
        }
        EXPECT_EQ(at(descr).x(), descrX) << name;
        EXPECT_EQ(at(amount).x(), amountX) << name;
        // Names and codes stand under "Description", the charges under "Amount" (a remark
        // beside a charge, and the lineal-foot table and its notes, further right).
        const QuickPage& data = QuickReferencePages()[static_cast<std::size_t>(page)];
        std::size_t charge = 0;
        for (std::size_t r = 0; r < data.rows.size(); ++r) {
            EXPECT_EQ(at(p.Label1[r]).x(), descrX) << name << " row " << r;
            EXPECT_EQ(at(p.label2[r]).x(), descrX) << name << " row " << r;
            for (const QuickCharge& c : data.rows[r].charges) {
                const QRect g = at(p.Label3[charge++]);
                if (c.beside)
                    EXPECT_GT(g.x(), amountX) << name << " " << c.text;
                else
                    EXPECT_EQ(g.x(), amountX) << name << " " << c.text;
            }
        }
        for (; charge < p.Label3.size(); ++charge)
            EXPECT_GE(at(p.Label3[charge]).x(), amountX) << name;
        // Every caption whole and inside the window, none over another.
        std::vector<QWidget*> shown;
        for (QLabel* l : p.findChildren<QLabel*>()) {
            if (!l->isVisible()) continue;
            shown.push_back(l);
            EXPECT_TRUE(p.rect().contains(at(l))) << name << " " << l->objectName().toStdString();
            if (!l->text().isEmpty()) {
                EXPECT_TRUE(CaptionFits(l)) << name << " " << l->objectName().toStdString() << " \""
                                            << l->text().toStdString() << "\"";
            }
        }
        EXPECT_EQ(Overlaps(shown, &p), std::vector<std::string>{}) << name;
    }
}

// Paging a hundred times replaces the page each time: one window open at any moment, and Done
// on the last ends the reference.
TEST_F(ReferenceWindows, HundredPageTurnsUnwindCleanly) {
    Start();
    Wire();
    struct DepthRunner : ModalRunner {
        explicit DepthRunner(ScriptedModalRunner& inner) : inner(inner) {}
        void RunModal(QDialog& d) override {
            maxDepth = std::max(maxDepth, ++depth);
            inner.RunModal(d);
            --depth;
        }
        ScriptedModalRunner& inner;
        int depth = 0, maxDepth = 0;
    } depth(runner);
    ctx.modal = &depth;
    std::vector<std::string> pages;
    for (int turn = 0; turn < 100; ++turn)
        runner.Add([&pages](QDialog& d) {
            auto& p = static_cast<QuickReferencePage&>(d);
            pages.push_back(p.objectName().toStdString());
            const bool forward = (pages.size() / 3) % 2 == 0;
            LinkLabel* arrow = forward && p.imgDown ? p.imgDown : p.imgUp ? p.imgUp : p.imgDown;
            PointerClick(arrow);
        });
    runner.Add([](QDialog& d) { PointerClick(static_cast<QuickReferencePage&>(d).mlblDone); });
    OpenGroupAndClick(form->lblRulesTariff, form->lblQuickRef);
    EXPECT_EQ(runner.shown.size(), 101u);
    EXPECT_EQ(depth.maxDepth, 1);
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_EQ(pages.front(), "frmQckAD");
    EXPECT_EQ(pages[1], "frmQckEL");
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    EXPECT_TRUE(QApplication::topLevelWidgets().size() < 10u);
}

// A charge opens the rules viewer over the page; the page is as it was afterwards.
TEST_F(ReferenceWindows, AChargeOpensTheRulesViewerOverThePage) {
    Start();
    Wire();
    std::string item;
    runner.Add([&](QDialog& d) {
        auto& p = static_cast<QuickReferencePage&>(d);
        runner.steps.push_front([&item](QDialog& r) {
            item = static_cast<frmTrfDetail&>(r).ShownItem();
            PointerClick(static_cast<frmTrfDetail&>(r).lblDone);
        });
        PointerClick(p.Label3[0]);
        EXPECT_TRUE(p.isVisible());
        PointerClick(p.mlblDone);
    });
    OpenGroupAndClick(form->lblRulesTariff, form->lblQuickRef);
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmQckAD", "frmTrfDetail"}));
    EXPECT_EQ(item, "203");
    EXPECT_EQ(runner.unanswered, 0);
}

// --- service-center finder --------------------------------------------------------------------

TEST_F(ReferenceWindows, FinderLooksUpCodesAndAnEmptiedBoxClearsTheLastResult) {
    // One service center has no row of its own in svcctrs.
    {
        auto db = Database::open(copy.dir() + "/data/q2002.mdb");
        db->execute("UPDATE Fullzip SET SIC = 'QQQ' WHERE zip = '60601'");
    }
    Start();
    const std::string missingZip =
        ctx.td.dbTariff
            ->query("SELECT zip FROM us_cities WHERE zip NOT IN (SELECT zip FROM Fullzip) LIMIT 1")
            .field(0)
            .text();
    ASSERT_FALSE(missingZip.empty());
    const std::string sic = FindServiceCenter(ctx.td, "M5V1A1");
    ASSERT_NE(sic, kNoServiceCenter);
    const auto center =
        ctx.td.dbTariff->query("SELECT Name, Phone FROM svcctrs WHERE SIC = ?1", {sic});

    frmFindSC dlg(ctx);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const std::vector<QLabel*> result = {dlg.lblServiceCenterName, dlg.lblAddress,
                                         dlg.lblCityStateZip,      dlg.lblPhone,
                                         dlg.lblFAX,               dlg.lblTollFree};
    for (QLabel* l : result) EXPECT_FALSE(l->isVisible());
    struct Case {
        const char* typed;
        const char* box;  // afterwards
        bool message;
        bool resultShown;  // afterwards
    };
    const Case cases[] = {
        {"m5v1a1", "M5V1A1", false, true},
        // A code without a service center empties the box, and the earlier result goes with it.
        {missingZip.c_str(), "", true, false},
        {"m5v1a1", "M5V1A1", false, true},
        // A service center missing from its table keeps the typed code and the earlier result.
        {"60601", "60601", true, true},
        // Nothing typed: the box stays empty and the earlier result goes.
        {"", "", true, false},
    };
    for (const Case& c : cases) {
        seen.clear();
        ClickAndTypeOver(dlg.txtZipCode, QString::fromUtf8(c.typed));
        if (c.message) runner.Add(AnswerMessage(seen, 0));
        PointerClick(dlg.mlblClickHere);
        EXPECT_EQ(dlg.txtZipCode->text().toStdString(), c.box) << c.typed;
        ASSERT_EQ(seen.size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) {
            EXPECT_EQ(seen[0].text, "ZIP/Postal Code not on file.  Please try again.");
            EXPECT_EQ(seen[0].title, "Data Entry Error");
        }
        for (QLabel* l : result)
            EXPECT_EQ(l->isVisible(), c.resultShown) << c.typed << " " << l->objectName().toStdString();
        if (c.resultShown) {
            EXPECT_EQ(dlg.lblServiceCenterName->text().toStdString(), center.field(0).text()) << c.typed;
            EXPECT_EQ(dlg.lblPhone->text().toStdString(), "Phone: " + center.field(1).text());
        }
    }
    EXPECT_TRUE(dlg.lblFAX->text().startsWith("FAX:  "));
    EXPECT_TRUE(dlg.lblTollFree->text().startsWith("Toll Free:  "));
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(ReferenceWindows, FinderLinksTurnYellowAndTheBackgroundWhite) {
    Start();
    frmFindSC dlg(ctx);
    dlg.show();
    MoveMouseOver(dlg.mlblDone);
    EXPECT_EQ(ForeColor(dlg.mlblDone), QColor(255, 255, 0));
    MoveMouseOver(dlg.mlblClickHere);
    EXPECT_EQ(ForeColor(dlg.mlblClickHere), QColor(255, 255, 0));
    EXPECT_EQ(ForeColor(dlg.mlblDone), kWhite);
    MoveMouseOver(&dlg, QPoint(2, dlg.height() - 2));
    EXPECT_EQ(ForeColor(dlg.mlblClickHere), kWhite);
}

// The link-label convention of each reference window: the link under the mouse takes its
// colour and the hand, the background puts the colour back.
TEST_F(ReferenceWindows, ReferenceWindowLinksHighlightAndTheBackgroundResets) {
    Start();
    struct Case {
        std::function<std::unique_ptr<QDialog>()> make;
        const char* link;
        QColor lit;
        QColor rest;
    };
    const Case cases[] = {
        {[this] { return std::make_unique<frmFuelSurcharge>(ctx); }, "lblDone", kOrange, kWhite},
        {[this] { return std::make_unique<frmFuelSurcharge>(ctx); }, "lblFSConWeb", kOrange, kWhite},
        {[this] { return std::make_unique<frmCdnRate>(ctx); }, "lblExchFromWeb", kBlue, kBlack},
        {[this] { return std::make_unique<frmAbout>(ctx); }, "lblDone", kBlue, kBlack},
        {[this] { return std::make_unique<frmTrfDetail>(ctx); }, "lblDone", kOrange, kWhite},
        {[this] { return std::make_unique<QuickReferencePage>(ctx, 1, nullptr); }, "mlblDone",
         kOrange, kWhite},
    };
    for (const Case& c : cases) {
        auto dlg = c.make();
        dlg->show();
        auto* link = dlg->findChild<LinkLabel*>(c.link);
        ASSERT_NE(link, nullptr) << c.link;
        const std::string name = dlg->objectName().toStdString() + "." + c.link;
        MoveMouseOver(link);
        EXPECT_EQ(ForeColor(link), c.lit) << name;
        EXPECT_EQ(dlg->cursor().shape(), Qt::BitmapCursor) << name;
        MoveMouseOver(dlg.get(), QPoint(1, dlg->height() - 2));
        EXPECT_EQ(ForeColor(link), c.rest) << name;
        EXPECT_NE(dlg->cursor().shape(), Qt::BitmapCursor) << name;
    }
}

// --- the concealed gesture --------------------------------------------------------------------

TEST_F(ReferenceWindows, OnlyRightButtonWithShiftCtrlAltOpensBatchAndPointsVerifyAfter) {
    Start();
    int opened = 0;
    // However the batch window is left, the checks wait while it runs and resume after it.
    bool waitedInside = true;
    ctx.windows.Batch = [&] {
        ++opened;
        waitedInside = waitedInside && ctx.modal->ChildWindowOpen();
    };
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        int opens;
    };
    const Case cases[] = {
        {Qt::RightButton, all, 1},
        {Qt::LeftButton, all, 0},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, 0},
        {Qt::RightButton, Qt::NoModifier, 0},
        {Qt::MiddleButton, all, 0},
        {Qt::RightButton, all | Qt::MetaModifier, 1},
    };
    for (const Case& c : cases) {
        opened = 0;
        PointerClickAt(form.get(), MiddleInWindow(form->lblPony), c.button, c.mods);
        EXPECT_EQ(opened, c.opens) << c.button << " " << c.mods;
        EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    }
    EXPECT_TRUE(waitedInside);
    // The point boxes verify again.
    Points("48170", "60601");
    EXPECT_NE(ctx.q.Orig.Country, kCountryNotVerified);
    EXPECT_NE(ctx.q.Dest.Country, kCountryNotVerified);
}

}  // namespace
}  // namespace quotiva::testing
