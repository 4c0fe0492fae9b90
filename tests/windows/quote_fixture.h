#pragma once
// What the quote-window tests share: the program's context on a private copy of the sample
// installation, a scripted modal runner, a quote UI that records what the layout asked, and a
// helper that enters a shipment the way the Rate command leaves it for the quote run.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/modal_runner.h"
#include "rating/quote_ui.h"
#include "window_fixture.h"
#include "windows/app_context.h"

namespace quotiva::testing {

// Answers the layout from a script and records what it asked.
class ScriptedQuoteUi : public QuoteUi {
public:
    struct Message {
        std::string text;
        int style = 0;
        std::string title;
    };
    int ShowMessage(const std::string& text, int style, const std::string& title) override {
        messages.push_back({text, style, title});
        if (answers.empty()) return kMsgYes;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    float AskCodAmount() override {
        ++codAsked;
        return codAmount;
    }
    std::vector<Message> messages;
    std::deque<int> answers;
    float codAmount = 0;
    int codAsked = 0;
};

// One commodity line as typed: weight, class (or density between two Canadian points).
struct Line {
    Line(std::string w, std::string c = "100", std::string d = "")
        : weight(std::move(w)), cls(std::move(c)), density(std::move(d)) {}
    std::string weight;
    std::string cls;
    std::string density;
};

class QuoteContextTest : public ::testing::Test {
protected:
    QuoteContextTest();
    ~QuoteContextTest() override;

    // Verifies both points, reads the lane and copies the lines into the quote state, as the
    // main window's Rate command does before it runs the quote. Fails the test when a point or
    // the lane cannot be rated.
    void EnterShipment(const std::string& orig, const std::string& dest,
                       const std::vector<Line>& lines);
    // The "temp on" marks of table accessorials, by name.
    std::vector<std::string> TempOn();
    void SetTempOn(const std::string& name, bool on);

    SampleCopy copy;
    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedQuoteUi ui;
};

}  // namespace quotiva::testing
