/*
 * Loads tariff data from each test's own copy of the installation, closes it afterwards, and fills
 * the context's quote state without a main window. EnterShipment goes from points to lane to
 * commodity lines, each step using what the one before left in that state. TempOn and SetTempOn
 * share one accessorials recordset and both move its current record.
 */
#include "quote_fixture.h"

#include "rating/quote_entry.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/point_window.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva::testing {

QuoteContextTest::QuoteContextTest() {
    ctx.modal = &runner;
    ctx.td.installDir = copy.dir();
    ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                   SettingsStore::CarrierFile(copy.dir()));
    LoadTariffData(ctx.td, *ctx.settings);
}

QuoteContextTest::~QuoteContextTest() {
    // Runs before the members are destroyed, so the copied installation still exists while its
    // data is closed.
    CloseTariffData(ctx.td);
}

void QuoteContextTest::EnterShipment(const std::string& orig, const std::string& dest,
                                     const std::vector<Line>& lines) {
    // The points as the main window's entry session verifies them; an offshore destination is
    // rated to its gateway.
    QuoteState& q = ctx.q;
    QuoteEntrySession session(ctx.td, q);
    ASSERT_FALSE(session.originLeft(orig).message) << orig;
    ASSERT_FALSE(session.destLeft(dest).message) << dest;
    ASSERT_NE(q.Dest.Country, kCountryNotVerified) << q.Dest.Zip;
    // The lane is looked up by both points' subscripts, so it has to follow both checks.
    q.GridCode = LaneGridCodeNumber(ctx.td, q.Orig.Subscript, q.Dest.Subscript);
    ASSERT_NE(q.GridCode, kNoServiceGridCode);
    for (int i = 0; i < kLineCount; ++i) {
        // With two lines given, indexes 2 and up get an empty weight but keep the default class
        // "100"; lines past kLineCount are ignored.
        const Line l = i < static_cast<int>(lines.size()) ? lines[i] : Line("");
        q.Lines[i].Weight = l.weight;
        q.Lines[i].ClassBox = l.cls;
        q.Lines[i].Density = l.density;
    }
    ctx.TransitDays = 3;
}

std::vector<std::string> QuoteContextTest::TempOn() {
    std::vector<std::string> on;
    Recordset& rs = *ctx.td.recordsets->rsAccessorials;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.field("temp on").yes()) on.push_back(rs.field("Name").text());
    return on;
}

void QuoteContextTest::SetTempOn(const std::string& name, bool on) {
    Recordset& rs = *ctx.td.recordsets->rsAccessorials;
    rs.setIndex("byname");
    rs.seek(Value(name));
    ASSERT_FALSE(rs.noMatch()) << name;
    rs.edit();
    rs.setField("temp on", on ? 1 : 0);
    rs.update();
}

}  // namespace quotiva::testing
