// The bill-of-lading settings window on a copy of the sample installation: what a first opening
// shows, a round trip through the settings, the copies notice, the copies box's filter, the
// reader picture, and a settings file that cannot be written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "box_typing.h"
#include "platform/message_box.h"
#include "tariffdata/settings_keys.h"
#include "window_fixture.h"
#include "windows/app_context.h"
#include "windows/bl_config_window.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

namespace k = settings;

// Opens the settings window on a store backed by the user's file and checks three places after
// Done: the window, the stored settings and the print flags shared with the bills. Open() chooses
// the settings file and must come before Window(), which builds and shows the window. Message
// windows are answered through the runner and logged in seen, while standard message boxes are
// logged in box.
class BLConfigWindow : public ::testing::Test {
protected:
    BLConfigWindow() { Open(copy.userSettings()); }
    // A test can call this again to move to another user file; that replaces the store, so it
    // belongs before the window is made.
    void Open(const std::string& userFile) {
        ctx.td.installDir = copy.dir();
        ctx.settings = std::make_unique<SettingsStore>(userFile, SettingsStore::CarrierFile(copy.dir()));
        ctx.modal = &runner;
        ctx.msgBox = &box;
    }
    std::unique_ptr<frmBLConfig> Window() {
        auto w = std::make_unique<frmBLConfig>(ctx, flags);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The copy is declared first and so destroyed last, which keeps its folder there for the
    // members below.
    SampleCopy copy;
    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedMessageBox box;
    std::vector<SeenMessage> seen;
    BillPrintFlags flags;
};

TEST_F(BLConfigWindow, FirstOpeningShowsTheDefaultsAndDoneStoresTheChoices) {
    auto w = Window();
    EXPECT_EQ(w->txtBLCopies->text(), "1");
    EXPECT_FALSE(w->chkBackOfBL->isChecked());
    EXPECT_FALSE(w->chkPrintRates->isChecked());
    EXPECT_FALSE(w->chkUseSpecialDiscount->isChecked());
    EXPECT_EQ(w->txtBLDiscount->displayText(), "00.0");
    EXPECT_EQ(w->lblReader->text(), QString("Click here to install Adobe Reader") + QChar(174));
    EXPECT_FALSE(flags.PrintRatesFlag);
    EXPECT_EQ(flags.PrintRatesSetting, "no");

    w->chkPrintRates->setChecked(true);
    w->chkBackOfBL->setChecked(true);
    w->txtBLCopies->setText("2");
    // The discount is stored although its check box stays clear: the value and the choice to use
    // it are separate settings.
    w->txtBLDiscount->setText("12.5");
    QTest::mouseClick(w->mlblDone, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(flags.PrintRatesFlag);
    EXPECT_TRUE(flags.PrintBackFlag);
    EXPECT_FALSE(flags.UseSpecialDiscountFlag);
    EXPECT_EQ(flags.PrinterCopies, 2);

    // Stored in the user's file: a new store reads them back, and the next opening shows them.
    SettingsStore again(copy.userSettings(), SettingsStore::CarrierFile(copy.dir()));
    // These values come from a second store that reads the file, so they cannot be leftovers in
    // the memory of the first one.
    EXPECT_EQ(again.Get(k::kBLPrintRates), "yes");
    EXPECT_EQ(again.Get(k::kBLUseSpecialDiscount), "no");
    EXPECT_EQ(again.Get(k::kBLDiscountWindow), "12.5");
    EXPECT_EQ(again.Get(k::kBLCopies), "2");
    EXPECT_EQ(again.Get(k::kBLPrintBack), "yes");
    auto reopened = Window();
    EXPECT_TRUE(reopened->chkPrintRates->isChecked());
    EXPECT_TRUE(reopened->chkBackOfBL->isChecked());
    EXPECT_EQ(reopened->txtBLCopies->text(), "2");
    EXPECT_EQ(reopened->txtBLDiscount->displayText(), "12.5");
}

TEST_F(BLConfigWindow, NoCopiesIsRefusedAndNothingIsStored) {
    // A stored 3 makes a wrong save visible, since neither the default 1 nor a refused entry could
    // be mistaken for it.
    ctx.settings->Save(k::kBLCopies, "3");
    for (const char* copies : {"0", "", "00"}) {
        auto w = Window();
        // Another choice is changed as well, to show that the refusal holds back all the settings
        // and not just the copies.
        w->chkPrintRates->setChecked(true);
        w->txtBLCopies->setText(copies);
        runner.Add(AnswerMessage(seen, 100));
        QTest::mouseClick(w->mlblDone, Qt::LeftButton);
        ASSERT_EQ(seen.size(), 1u) << copies;
        EXPECT_EQ(seen[0].text,
                  "The number of Bill of Lading copies must be greater than zero (0).  Please correct.");
        EXPECT_EQ(seen[0].title, "Oops!");
        EXPECT_TRUE(w->isVisible()) << "the window stays open";
        EXPECT_EQ(w->focusWidget(), w->txtBLCopies);
        EXPECT_EQ(ctx.settings->Get(k::kBLCopies), "3");
        EXPECT_EQ(ctx.settings->Get(k::kBLPrintRates), "no");
        seen.clear();
    }
}

TEST_F(BLConfigWindow, TheCopiesBoxTakesDigitsOnly) {
    auto w = Window();
    ClickToTypeInto(w->txtBLCopies);  // the click selects the box's text
    TypeKeys("1a-2.b");
    // Just the digits of the typed text arrive, in their order: 1a-2.b gives 12.
    EXPECT_EQ(w->txtBLCopies->text(), "12");
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(w->txtBLCopies->text(), "1");
    // Pasted text goes through the same filter.
    PressKey(Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    // The inserted text would replace the selected 1, but its letter makes the box refuse all of
    // it: the 7 is not taken and the 1 stays.
    w->txtBLCopies->insert("x7");
    EXPECT_EQ(w->txtBLCopies->text(), "1");
}

TEST_F(BLConfigWindow, TheReaderPictureOnlyTellsWhereToGetAReader) {
    auto w = Window();
    QTest::mouseClick(w->imgReader, Qt::LeftButton);
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].style, 64);
    EXPECT_EQ(box.calls[0].title, "Sorry!");
    EXPECT_EQ(box.calls[0].text,
              "The installation file(s) for Acrobat Reader\nare not available in this diskette "
              "version\nof Halvard Quotiva2000.  You can find the\nfiles you need on Adobe's website.");
    EXPECT_TRUE(w->isVisible());
}

// Done that cannot store the choices says so with the error's number and the file, and changes
// nothing: the window stays open with the choices, the bills print as before, and Done stores
// them once the file can be written.
TEST_F(BLConfigWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStaysOpen) {
    const std::string file = copy.dir() + "/plain/TQ2002.ini";
    // An ordinary file takes the place of the folder in the path, so the settings file below it
    // cannot be created.
    std::ofstream(copy.dir() + "/plain") << "x";
    Open(file);
    auto w = Window();
    w->txtBLCopies->setText("4");
    w->chkPrintRates->setChecked(true);
    QTest::mouseClick(w->mlblDone, Qt::LeftButton);
    ASSERT_EQ(box.calls.size(), 1u);
    const std::string& told = box.calls[0].text;
    // Searching backwards from position 0 can match at the start alone, so this checks how the
    // message begins.
    EXPECT_EQ(told.rfind("Error number: 20113\nThe settings file '" + file +
                             "' could not be written",
                         0),
              0u)
        << told;
    EXPECT_NE(told.find("The bill-of-lading settings were not saved; click Done to try again."),
              std::string::npos)
        << told;
    EXPECT_EQ(box.calls[0].title, "Bill of Lading Configuration");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtBLCopies->text(), "4");
    // The store still gives the default, so the failed save left nothing behind in memory either.
    EXPECT_EQ(ctx.settings->Get(k::kBLCopies), "1");
    EXPECT_FALSE(flags.PrintRatesFlag);
    EXPECT_EQ(flags.PrintRatesSetting, "no");

    // With the file gone the folder can be made, and the same click on Done now stores the choices
    // still held in the window.
    std::filesystem::remove(copy.dir() + "/plain");
    QTest::mouseClick(w->mlblDone, Qt::LeftButton);
    // The count is still 1 from the first attempt, so the second one raised no message.
    EXPECT_EQ(box.calls.size(), 1u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ctx.settings->Get(k::kBLCopies), "4");
    EXPECT_TRUE(flags.PrintRatesFlag);
    EXPECT_EQ(flags.PrinterCopies, 4);
}

}  // namespace
}  // namespace quotiva::testing
