// How a window tells the user of a failure it caught: each kind's wording, box and title, the
// number 0 for a failure that carries none, and the message window for a pricing entry that was
// not stored.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/carrier_info.h"
#include "platform/message_box.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_database.h"
#include "window_fixture.h"
#include "windows/app_context.h"
#include "windows/error_report.h"
#include "windows/message_window.h"

namespace quotiva {
namespace {

using testing::SeenMessage;

// Checks how ReportError turns a caught failure into what the user sees. The fixture points the
// context at a scripted message box and a scripted modal runner, so a report ends up either in
// box.calls or, through the runner, in seen. The ErrorReport passed in decides the route, wording,
// style and title; the failure supplies the number and description.
class ErrorReportTest : public ::testing::Test {
protected:
    ErrorReportTest() {
        ctx.modal = &runner;
        ctx.msgBox = &box;
    }
    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedMessageBox box;
    // Filled by the AnswerMessage step while ReportError runs, so it is read only after that call
    // returns.
    std::vector<SeenMessage> seen;
};

TEST_F(ErrorReportTest, EachKindIsWordedAndTitledAsItsWindowsShowIt) {
    struct Case {
        const char* what;
        ErrorReport how;
        std::string text;
        int style;
        std::string title;
    };
    // A carriage return in the description: only the bill windows write line ends so.
    const DataError e(3022, "The row\ris a duplicate.");
    // The same error goes through each kind, so differences in text come from the kind alone: 3022
    // becomes " 3022\n", with a leading space, in the first row and "Error number: 3022\n" in the
    // second.
    const std::vector<Case> cases = {
        {"tariff data or rating", DataFailureReport(), " 3022\nThe row\ris a duplicate.", kMbOkOnly,
         kApplicationTitle},
        {"settings or pricing window", NumberedFailureReport("Discounts"),
         "Error number: 3022\nThe row\ris a duplicate.", kMbExclamationOk, "Discounts"},
        {"bill store", BillWindowFailureReport("Database error"),
         "Error 3022\nThe row\nis a duplicate.", kMbExclamationOk, "Database error"},
        {"browser page", PageFailureReport(), "Error 3022\nThe row\ris a duplicate.",
         kMbExclamationOk, kApplicationTitle},
    };
    for (const Case& c : cases) {
        // The box is shared by all rows; without this the second row would find two calls.
        box.calls.clear();
        ReportError(ctx, nullptr, c.how, e);
        // Stops the test before calls[0] is read from an empty list.
        ASSERT_EQ(box.calls.size(), 1u) << c.what;
        EXPECT_EQ(box.calls[0].text, c.text) << c.what;
        EXPECT_EQ(box.calls[0].style, c.style) << c.what;
        EXPECT_EQ(box.calls[0].title, c.title) << c.what;
    }
    EXPECT_TRUE(runner.shown.empty());  // none of them in the message window
}

TEST_F(ErrorReportTest, AFailureWithoutANumberIsToldAsNumberZero) {
    // A plain runtime_error has no number to give, hence the 0 in the text.
    ReportError(ctx, nullptr, DataFailureReport(), std::runtime_error("disk full"));
    // This overload takes number and description directly, so 53 is shown as given.
    ReportError(ctx, nullptr, NumberedFailureReport("Shipping Locations"), 53,
                "The file 'x' is missing or cannot be opened.");
    ASSERT_EQ(box.calls.size(), 2u);
    EXPECT_EQ(box.calls[0].text, " 0\ndisk full");
    EXPECT_EQ(box.calls[1].text, "Error number: 53\nThe file 'x' is missing or cannot be opened.");
}

TEST_F(ErrorReportTest, AnEntryNotStoredIsToldInTheMessageWindow) {
    // Queued first, because the message window opens and is answered inside ReportError.
    runner.Add(testing::AnswerMessage(seen, kMsgModeNotice));
    ReportError(ctx, nullptr, NotStoredFailureReport(),
                DataError(20001, "No discount program row for zone ALL, region 254, outbound."));
    EXPECT_TRUE(box.calls.empty());
    ASSERT_EQ(seen.size(), 1u);
    // Here number and description share one line, joined by a colon instead of a line break.
    EXPECT_EQ(seen[0].text,
              "Nothing was stored. Error 20001: No discount program row for zone ALL, region "
              "254, outbound.");
    EXPECT_EQ(seen[0].title, "Not stored");
    EXPECT_EQ(seen[0].kind, kMsgModeNotice);
    EXPECT_EQ(seen[0].answer, kMsgYes);
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva
