// The region map and guide pages the builder writes, and a rebuild of an installation in which
// the user has shipping locations and painted regions: the rows stay and the map is written again.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "builder.h"
#include "pricing/regions.h"
#include "pricing/ship_locations.h"
#include "region_map.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva::sampledata {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so comparisons are byte for byte; a file that can't be opened gives an
// empty string, not an error.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(RegionMap, OneShapePerStateOfTheStatesFileWithTheDistrictsCallout) {
    const fs::path root(QUOTIVA_SAMPLE_INSTALL);
    std::set<std::string> names;
    std::ifstream states(root / "data" / "states.dat");
    // The name is the text before the first comma; a line without a comma goes in whole, since
    // substr then runs to the end.
    for (std::string line; std::getline(states, line);) names.insert(line.substr(0, line.find(',')));
    std::vector<std::string> lines;
    LoadTextLines((root / "graphics" / "usa_poly.txt").string(), lines);
    CheckMapPolygons((root / "graphics" / "usa_poly.txt").string(), lines);
    ASSERT_EQ(lines.size(), 51u);
    std::set<std::string> keys;
    for (const std::string& line : lines) {
        const std::string key = RegionKey(line);
        EXPECT_TRUE(names.count(key)) << key;
        keys.insert(key);
        if (key == "District of Columbia") {
            EXPECT_GE(std::count(line.begin(), line.end(), ','), 2) << "the District has its callout";
        }
    }
    // The line count alone would let a repeated state hide a missing one: 51 lines with one name
    // twice give only 50 keys.
    EXPECT_EQ(keys.size(), 51u);
    // An image that fails to load is null with size 0 x 0, so the size check also catches a
    // missing or unreadable bitmap.
    const QImage map(QString::fromStdString((root / "graphics" / "usa.bmp").string()));
    EXPECT_EQ(map.size(), QSize(kMapWidth, kMapHeight));
    for (const GuidePage& g : GuidePages())
        EXPECT_EQ(ReadAll(root / "HLV199" / g.file), g.rtf) << g.file;
}

TEST(RegionMap, ARebuildKeepsTheUsersLocationsAndRegionsAndTheMap) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    const std::string map = ReadAll(fs::path(root) / "graphics" / "usa_poly.txt");
    {
        // This session is closed before the second build, because a build refuses an installation
        // whose database the program has open.
        TariffData td;
        td.installDir = root;
        SettingsStore settings(root + "/user.ini", SettingsStore::CarrierFile(root));
        LoadTariffData(td, settings);
        std::string code;
        ASSERT_EQ(AddShipLocation(td, "432", code), AddShipLocResult::Added);
        // The new region's number, 5, is the one the painted state and the discount below are
        // stored under, and the one looked up after the rebuild.
        ASSERT_EQ(CreateRegion(td, "432"), 5);
        ASSERT_TRUE(PaintStateIntoRegion(td, "Texas", 5, "432").moved);
        StoreFlatDiscount(td, "432", 5, 0, "33.0");
        CloseTariffData(td);
    }
    BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    // A fresh TariffData makes the checks below read what the rebuilt installation holds, not
    // values left in memory by the first session.
    TariffData td;
    td.installDir = root;
    SettingsStore settings(root + "/user.ini", SettingsStore::CarrierFile(root));
    LoadTariffData(td, settings);
    EXPECT_EQ(ListShipLocations(td), std::vector<std::string>{"432"});
    EXPECT_EQ(RegionForStateNameSql(td, "Texas", "432"), 5);
    EXPECT_EQ(ReadDiscountRow(td, "432", 5, 0).boxText(), "33.0");
    // Counting the location's rows catches a rebuild that drops or doubles some while Texas still
    // resolves to region 5; a full doubling would give 120.
    EXPECT_EQ(td.dbTariff->query("SELECT count(*) FROM states WHERE zip = '432'").field(0).integer(), 60);
    CloseTariffData(td);
    EXPECT_EQ(ReadAll(fs::path(root) / "graphics" / "usa_poly.txt"), map);
    EXPECT_TRUE(fs::exists(fs::path(root) / "graphics" / "usa.bmp"));
}

}  // namespace
}  // namespace quotiva::sampledata
