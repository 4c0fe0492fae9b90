// The main window's point entry as hands meet it: accented city names typed key by key, a saved
// default origin that names several cities, the pick list left for another box and the Rate
// command after it, boxes the window sends the user back to, and the row of the pick list that
// Enter takes.
#include <QComboBox>
#include <QListWidget>
#include <functional>

#include "box_typing.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "tariffdata/settings_keys.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

const std::string kEntryError = "Data Entry Error";

class MainWindowEntry : public MainWindowTest {
  protected:
    // Clicks into the box's text and types `keys` key by key, accented letters too, as a
    // keyboard sends them; the box selects its text on coming to it, so the keys replace it.
    void KeyIn(QLineEdit* box, const QString& keys) {
        ClickToTypeInto(box);
        ASSERT_EQ(box->selectedText(), box->text().trimmed());
        TypeKeys(keys);
    }
    // Clicks a row of the pick list with the pointer.
    void ClickCity(const QString& row) {
        const QList<QListWidgetItem*> found = form->lstCities->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        QTest::mouseClick(form->lstCities->viewport(), Qt::LeftButton, {},
                          form->lstCities->visualItemRect(found.front()).center());
        Settle();
    }
    void ExpectOnly(const std::string& text) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, text);
        seen.clear();
    }
};

// City names with accents, typed into either box in lower case or in capitals, are found: the
// window shows the letters in capitals as they are typed, and the city as the tables hold it.
TEST_F(MainWindowEntry, AccentedCityNamesAreFoundAsTheyAreTyped) {
    Start();
    KeyIn(form->txtOzip, "trois-rivi\u00e8res");
    EXPECT_EQ(form->txtOzip->text(), "TROIS-RIVI\u00c8RES");
    Leave(form->txtOzip);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(form->txtOzip->text(), "Trois-Rivi\u00e8res, QC");
    EXPECT_EQ(form->lblOrigCityState->text(), "Trois-Rivi\u00e8res, QC");
    EXPECT_EQ(ctx.q.Orig.Country, kCountryCanada);
    EXPECT_EQ(Focus(), form->txtdzip);

    KeyIn(form->txtdzip, "CAP-PEL\u00c9");
    Leave(form->txtdzip);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(form->txtdzip->text(), "Cap-Pel\u00e9, NB");
    EXPECT_EQ(ctx.q.Dest.Country, kCountryCanada);
    EXPECT_EQ(ctx.q.Dest.State, "NB");
    // Canada to Canada: the lines take densities.
    EXPECT_TRUE(form->txtDensity[0]->isVisible());
    EXPECT_EQ(Focus(), form->txtWeight[0]);
    EXPECT_EQ(runner.unanswered, 0);
}

// A saved default origin that names several cities: the saved "City, ST" is the origin at
// once; one not among the cities of its name leaves the pick list up with the focus and its
// caption, for the user to choose, and nothing else held.
TEST_F(MainWindowEntry, ASavedOriginOfSeveralCitiesIsTakenOrOffered) {
    SaveSetting(settings::kDefaultOrigin, "Abilene, TX");
    Start();
    EXPECT_EQ(form->txtOzip->text(), "Abilene, TX");
    EXPECT_EQ(form->lblOrigCityState->text(), "Abilene, TX");
    EXPECT_EQ(ctx.q.Orig.State, "TX");
    EXPECT_EQ(ctx.q.Orig.Country, kCountryUS);
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_FALSE(form->lstCities->isVisible());
    EXPECT_FALSE(form->lblChooseCity->isVisible());
    EXPECT_EQ(Focus(), form->txtdzip);
    // The window is the user's: the destination typed and the Rate command run.
    TypeAndLeave(form->txtdzip, "60601");
    Type(form->txtWeight[0], "500");
    PointerClick(form->lblrate);
    Settle();
    EXPECT_EQ(quoteRuns, 1);
    EXPECT_TRUE(seen.empty());

    // Another saved city of that name, which the tables do not hold: the list waits.
    SaveSetting(settings::kDefaultOrigin, "Abilene, NM");
    form->Form_Activate();
    Settle();
    EXPECT_TRUE(ctx.q.CityPickPending);
    ASSERT_TRUE(form->lstCities->isVisible());
    EXPECT_TRUE(form->lblChooseCity->isVisible());
    EXPECT_EQ(Focus(), form->lstCities);
    ASSERT_EQ(form->lstCities->count(), 2);
    EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
    EXPECT_TRUE(seen.empty());
    ClickCity("Abilene, KS");
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_FALSE(form->lstCities->isVisible());
    EXPECT_EQ(form->txtOzip->text(), "Abilene, KS");
    EXPECT_EQ(ctx.q.Orig.State, "KS");
    EXPECT_EQ(Focus(), form->txtdzip);

    // Left for the destination box instead: told once, and the destination typed brings a list
    // of its own, whose rows are its cities.
    form->Form_Activate();
    Settle();
    ASSERT_EQ(Focus(), form->lstCities);
    ExpectMessage();
    PointerClick(form->txtdzip);
    Settle();
    ExpectOnly("Origin was not verified. Choose a city.  Please try again.");
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_FALSE(form->lstCities->isVisible());
    TypeAndLeave(form->txtdzip, "Portland");
    ASSERT_TRUE(form->lstCities->isVisible());
    EXPECT_EQ(form->lstCities->count(), 13);
    ClickCity("Portland, OR");
    EXPECT_EQ(form->txtdzip->text(), "Portland, OR");
    EXPECT_EQ(ctx.q.Dest.Country, kCountryUS);
    EXPECT_EQ(runner.unanswered, 0);
}

// The pick list left for a weight box without a choice is told once; the Rate command then
// tells that the destination typed is not verified, and sends the user back to it.
TEST_F(MainWindowEntry, RateTellsTheDestinationLeftUnverifiedByThePickList) {
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    Type(form->txtdzip, "portland");
    Leave(form->txtdzip);
    ASSERT_EQ(Focus(), form->lstCities);
    ExpectMessage();
    PointerClick(form->txtWeight[0]);
    Settle();
    ExpectOnly("Destination was not verified.  Choose a city.  Please try again.");
    EXPECT_FALSE(form->lstCities->isVisible());
    EXPECT_FALSE(ctx.q.CityPickPending);
    EXPECT_EQ(Focus(), form->txtWeight[0]);
    TypeKeys("500");

    ExpectMessage();
    PointerClick(form->lblrate);
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Destination was not verified.  Please try again.");
    EXPECT_EQ(seen[0].title, kEntryError);
    EXPECT_EQ(Focus(), form->txtdzip);
    EXPECT_EQ(quoteRuns, 0);
    EXPECT_EQ(runner.unanswered, 0);
}

// Each refusal that sends the user back to the box already holding the focus leaves its text
// selected: a click into the text, then keys, and the box holds the new keys only.
TEST_F(MainWindowEntry, ABoxTheWindowSendsTheUserBackToTakesTheNewKeysOnly) {
    Start();
    const std::string illegalClass = "This is an illegal NMFC Class value.  Please correct";
    auto rate = [this] {
        PointerClick(form->lblrate);
        Settle();
    };
    struct Case {
        const char* what;
        std::function<void()> setUp;  // the box holding the focus when the refusal comes
        std::function<void()> refuse;
        std::string message;
        QLineEdit* box;  // the box clicked into afterwards
        QString keys;
    };
    const std::vector<Case> cases = {
        {"a weight of letters",
         [&] {
             Points("10001", "60601");
             Type(form->txtWeight[0], "abc");
         },
         rate, "No commodity weight entered.", form->txtWeight[0], "5"},
        {"a second weight of letters",
         [&] {
             Type(form->txtWeight[0], "100");
             Type(form->txtWeight[1], "abc");
         },
         rate,
         "The commodity on line   2 has an invalid weight value.  Please correct the problem.",
         form->txtWeight[1], "250"},
        {"an origin not found, typed and not left", [&] { Type(form->txtOzip, "00002"); }, rate,
         "Origin was not verified.  Please try again.", form->txtOzip, "60601"},
        {"the saved default origin's notice", [&] { Type(form->txtOzip, "48170"); },
         [&] {
             QTest::mouseDClick(form->lblorigin, Qt::LeftButton);
             Settle();
         },
         "48170 will be saved as the default origin ZIP/Postal code", form->txtOzip, "60601"},
        {"a class not in the list",
         [&] {
             TypeAndLeave(form->txtOzip, "10001");
             Type(form->cmbclass[0]->lineEdit(), "99");
         },
         [&] { Leave(form->cmbclass[0]); }, illegalClass, form->cmbclass[0]->lineEdit(), "100"},
        {"an ocean volume of nothing",
         [&] {
             TypeAndLeave(form->txtdzip, "96813");
             Type(form->txtWeight[0], "500");
             Type(form->txtOceanDensity, "0");
         },
         rate, "You must specify a density value for ocean-going shipments.", form->txtOceanDensity,
         "120"},
        {"a density of letters",
         [&] {
             Points("M5V1A1", "T2P1A1");
             Type(form->txtWeight[0], "500");
             Type(form->txtDensity[0], "x");
         },
         rate,
         "The commodity on line   1 has an invalid density value.  Please correct the problem.",
         form->txtDensity[0], "12"},
    };
    // Each case starts from empty lines of class 100, whatever the last one left (a case that
    // goes wrong stops there, and the next goes on).
    const auto check = [&](const Case& c) {
        for (int i = 0; i < 5; ++i) {
            form->txtWeight[i]->clear();
            form->txtDensity[i]->clear();
            form->cmbclass[i]->setCurrentText("100");
        }
        seen.clear();
        c.setUp();
        ASSERT_TRUE(seen.empty()) << seen.front().text;
        ASSERT_TRUE(TakesKeys(c.box));
        ExpectMessage();
        c.refuse();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.message);
        ASSERT_TRUE(TakesKeys(c.box));
        ASSERT_EQ(ClickIntoText(c.box), c.box->focusProxy() ? c.box->focusProxy() : c.box);
        TypeKeys(c.keys);
        EXPECT_EQ(c.box->text(), c.keys);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
    EXPECT_EQ(quoteRuns, 0);
    EXPECT_EQ(runner.unanswered, 0);
}

// The pick list opens with the row that Enter takes shown selected; leaving the list is still no
// choice of it.
TEST_F(MainWindowEntry, ThePickListShowsTheRowEnterTakes) {
    Start();
    TypeAndLeave(form->txtOzip, "10001");
    Type(form->txtdzip, "abilene");
    Leave(form->txtdzip);
    ASSERT_EQ(Focus(), form->lstCities);
    ASSERT_EQ(form->lstCities->selectedItems().size(), 1);
    EXPECT_EQ(form->lstCities->selectedItems().front()->text(), "Abilene, KS");
    EXPECT_EQ(form->lstCities->currentRow(), 0);
    ExpectMessage();
    PointerClick(form->txtWeight[0]);
    Settle();
    ExpectOnly("Destination was not verified.  Choose a city.  Please try again.");
    EXPECT_EQ(ctx.q.Dest.Country, kCountryNotVerified);

    // Back to the list: Enter takes the row it shows.
    PointerClick(form->txtdzip);
    Leave(form->txtdzip);
    ASSERT_EQ(Focus(), form->lstCities);
    ASSERT_TRUE(form->lstCities->item(0)->isSelected());
    PressKey(Qt::Key_Return);
    Settle();
    EXPECT_EQ(form->txtdzip->text(), "Abilene, KS");
    EXPECT_EQ(ctx.q.Dest.State, "KS");
    // A row chosen with the arrow keys is a choice: leaving the list takes it.
    Type(form->txtdzip, "abilene");
    Leave(form->txtdzip);
    PressKey(Qt::Key_Down);
    PointerClick(form->txtWeight[1]);
    Settle();
    EXPECT_EQ(form->txtdzip->text(), "Abilene, TX");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva::testing
