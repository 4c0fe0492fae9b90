#pragma once
// A small installation for the quote layout tests: the fixture database with the offshore and
// accessorial tables a test fills, the settings files, a quote state whose weight-break results
// the test writes by hand, and a scripted user. The grid is compared as text, one line per
// non-blank row, with every cell's colour, alignment and left edge written out.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "rating/quote_grid.h"
#include "rating/quote_ui.h"
#include "tariffdata/quote_state.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva::testing {

// Answers from a script and records what the layout asked.
class ScriptedUi : public QuoteUi {
public:
    std::vector<std::string> messages;  // "title | text | style"
    std::deque<float> codAmounts;
    int codAsked = 0;
    int hides = 0;

    int ShowMessage(const std::string& text, int style, const std::string& title) override {
        messages.push_back(title + " | " + text + " | " + std::to_string(style));
        return kMsgYes;
    }
    float AskCodAmount() override {
        ++codAsked;
        if (codAmounts.empty()) return 0;
        const float v = codAmounts.front();
        codAmounts.pop_front();
        return v;
    }
    void HideMainWindow() override { ++hides; }
};

inline std::string DescribeCell(const QuoteCell& c) {
    std::string s = c.Text;
    if (c.Color) {
        switch (*c.Color) {
            case kRgbBlack: s += "{black}"; break;
            case kRgbBlue: s += "{blue}"; break;
            case kRgbRed: s += "{red}"; break;
            default: s += "{#" + std::to_string(*c.Color) + "}";
        }
    }
    if (c.Align == CellAlign::Left) s += "{left}";
    if (c.Align == CellAlign::Right) s += "{right}";
    if (c.Align == CellAlign::Center) s += "{center}";
    if (c.LeftTwips) s += "{@" + std::to_string(*c.LeftTwips) + "}";
    return s;
}

// "row | class | weight | rate | charge" for every row with anything in it.
inline std::vector<std::string> DescribeGrid(const QuoteGrid& g) {
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < g.Rows.size(); ++r) {
        std::string line = std::to_string(r);
        bool any = false;
        for (const QuoteCell& c : g.Rows[r]) {
            const std::string d = DescribeCell(c);
            any = any || !d.empty();
            line += " | " + d;
        }
        if (any) lines.push_back(line);
    }
    return lines;
}

// The rows of a quote as a table: row, class, weight, rate, charge.
struct GridRow {
    int row;
    std::string cls, weight, rate, charge;
};
inline std::vector<std::string> Rows(const std::vector<GridRow>& rows) {
    std::vector<std::string> lines;
    for (const GridRow& r : rows)
        lines.push_back(std::to_string(r.row) + " | " + r.cls + " | " + r.weight + " | " + r.rate +
                        " | " + r.charge);
    return lines;
}

class LayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (opened_) CloseTariffData(td);
    }

    void addRows(const std::string& table, const std::vector<std::vector<Value>>& rows) {
        fx.addRows(table, rows);
    }
    // The carrier's settings file (offshore prices, guarantee) and the user's (fuel surcharge);
    // written before open().
    void carrierSettings(const std::string& ini) { WriteFile(fx.file("carrier.ini"), ini); }
    void userSettings(const std::string& ini) { WriteFile(fx.file("user.ini"), ini); }

    // The offshore ZIPs and a few mainland ones, which every layout consults.
    void addCities() {
        addRows("us_cities", {{"00901", "San Juan", "PR"},
                              {"96813", "Honolulu", "HI"},
                              {"96860", "Pearl Harbor", "HI"},
                              {"99501", "Anchorage", "AK"},
                              {"99701", "Fairbanks", "AK"},
                              {"60601", "Chicago", "IL"},
                              {"59001", "Absarokee", "MT"}});
    }

    void open() {
        if (!cities_) addCities();
        cities_ = true;
        td.installDir = fx.dir();
        settings = std::make_unique<SettingsStore>(fx.file("user.ini"), fx.file("carrier.ini"));
        LoadStatesFile(td);
        LoadClassAndZipLists(td);
        OpenTariffDatabase(td);
        LoadSettings(td, *settings);
        opened_ = true;
    }

    // Picks a service the way the quote window does.
    void pick(const std::string& name) {
        Recordset& rs = *td.recordsets->rsAccessorials;
        rs.seek(name);
        ASSERT_FALSE(rs.noMatch()) << name;
        rs.edit();
        rs.setField("temp on", true);
        rs.update();
    }
    bool tempOn(const std::string& name) {
        Recordset& rs = *td.recordsets->rsAccessorials;
        rs.seek(name);
        return rs.field("temp on").yes();
    }

    // The lines of the shipment (weight text, rated class); LineCount and TotalWeight follow.
    void lines(const std::vector<std::pair<std::string, std::string>>& ls) {
        q.Break.LineCount = static_cast<std::uint8_t>(ls.size());
        q.Break.TotalWeight = 0;
        for (std::size_t i = 0; i < ls.size(); ++i) {
            q.Lines[i].Weight = ls[i].first;
            q.Lines[i].Class = ls[i].second;
            q.Break.TotalWeight += std::stoi(ls[i].first);
        }
    }
    // Both ends in the United States, every column's discount `pct`.
    void usLane(const std::string& pct = "00.0") {
        q.Orig = {"60601", "606", "IL", "Chicago, IL", 1, kCountryUS, false};
        q.Dest = {"30301", "303", "GA", "Atlanta, GA", 2, kCountryUS, false};
        for (auto& d : q.DiscountPct) d = pct;
        q.OrigCompany = "HGL";
        q.DestCompany = "HGL";
    }
    // One rated column: gross, discount and net.
    void column(int c, float gross, float discount, float net) {
        q.Break.GrossCharge[c] = gross;
        q.Break.DiscountAmount[c] = discount;
        q.Break.NetCharge[c] = net;
    }
    // A one-line shipment of `weight` lb at class 100 quoted in column 3 at the given net (no
    // discount), the other columns dearer.
    void simpleQuote(const std::string& weight, float net, int column3 = 3) {
        lines({{weight, "100"}});
        q.Break.NaturalBreak = static_cast<std::uint8_t>(column3);
        q.Break.LastBreak = static_cast<std::uint8_t>(column3);
        q.Break.LineRate[column3][0] = 20.00f;
        column(column3, net, 0, net);
    }

    FixtureInstall fx;
    TariffData td;
    std::unique_ptr<SettingsStore> settings;
    QuoteState q;
    QuoteGrid grid;
    ScriptedUi ui;

private:
    bool opened_ = false;
    bool cities_ = false;
};

}  // namespace quotiva::testing
