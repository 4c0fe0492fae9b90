#pragma once
// What the shipping-location and discount-program window tests share: the program's context on a
// private copy of the sample installation (with its map and guide pages), a scripted modal runner
// and message box, and small helpers to read the pricing rows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/modal_runner.h"
#include "tariffdata/settings_store.h"
#include "window_fixture.h"
#include "windows/app_context.h"

namespace quotiva::testing {

class PricingWindowTest : public ::testing::Test {
protected:
    PricingWindowTest() {
        namespace fs = std::filesystem;
        fs::copy(fs::path(QUOTIVA_SAMPLE_INSTALL) / "HLV199", fs::path(copy.dir()) / "HLV199",
                 fs::copy_options::recursive);
        ctx.modal = &runner;
        ctx.msgBox = &box;
        ctx.td.installDir = copy.dir();
        ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                       SettingsStore::CarrierFile(copy.dir()));
        LoadTariffData(ctx.td, *ctx.settings);
    }
    ~PricingWindowTest() override {
        // Every window the test opened was one it expected and answered.
        EXPECT_EQ(runner.unanswered, 0);
        CloseTariffData(ctx.td);
    }

    std::vector<std::string> column(const std::string& sql, const std::vector<Value>& params = {}) {
        std::vector<std::string> out;
        QueryRecordset r = ctx.td.dbTariff->query(sql, params);
        for (; !r.eof(); r.moveNext()) out.push_back(r.field(0).text());
        return out;
    }
    // The eleven break discounts and the floor of a row, in column order, joined by blanks.
    std::string row(const std::string& zone, int region, int ibob) {
        QueryRecordset r = ctx.td.dbTariff->query(
            "SELECT Floor, dmc, dL5C, d5c, d1m, d2m, d5m, d10m, d15m, d20m, d25m, d30m FROM "
            "discounts WHERE zip = ?1 AND region = ?2 AND IBOB = ?3 ORDER BY rowid",
            {Value(zone), Value(region), Value(ibob)});
        std::string s;
        for (; !r.eof(); r.moveNext()) {
            for (int i = 0; i < 12; ++i) s += (i ? " " : "") + r.field(i).text();
            s += ";";
        }
        return s;
    }

    SampleCopy copy;
    AppContext ctx;
    ScriptedModalRunner runner;
    ScriptedMessageBox box;
    std::vector<SeenMessage> seen;
};

// The entry formats as the default-program windows give them, for the cases these tests type: a
// text already in the stored form ("NN.N" or "NN.NN", as long as `bad`) stays, a typed case of
// the table becomes its value, anything else is refused.
inline std::string FakeFormat(const std::map<std::string, std::string>& table, const std::string& bad,
                              const std::string& text) {
    const auto it = table.find(text);
    if (it != table.end()) return it->second;
    bool stored = text.size() == bad.size() && text[2] == '.';
    for (std::size_t i = 0; stored && i < text.size(); ++i)
        stored = i == 2 || (text[i] >= '0' && text[i] <= '9');
    return stored ? text : bad;
}

}  // namespace quotiva::testing
