#pragma once
// A private copy of the sample installation's data for each test, opened the way the program
// opens it, with the carrier's floors and default discounts set to values that differ from each
// other, so a default taken from the wrong key shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixture.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"

namespace quotiva::testing {

inline void CopySampleData(const std::string& to) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(QUOTIVA_SAMPLE_INSTALL) / "data", fs::path(to) / "data",
             fs::copy_options::recursive);
}

// Opens an installation folder's tariff data with distinct carrier values.
inline void OpenForPricing(TariffData& td, const std::string& dir) {
    td.installDir = dir;
    SettingsStore settings(dir + "/user.ini", SettingsStore::CarrierFile(dir));
    LoadTariffData(td, settings);
    CachedSettings& s = td.settings;
    s.HglInterFloor = "11.11";
    s.HprInterFloor = "12.12";
    s.JointLineFloor = "13.13";
    s.CanadaUSFloor = "14.14";
    s.HglIntraFloor = "15.15";
    s.HprCalifFloor = "16.16";
    s.HprIntraFloor = "17.17";
    s.USADefaultDiscount = "21.0";
    s.CanadaUSDiscount = "22.0";
    s.USACanadaDiscount = "23.0";
    s.CanadaDefaultDiscount = "24.0";
}

class PricingTest : public ::testing::Test {
protected:
    void SetUp() override {
        CopySampleData(dir.path());
        OpenForPricing(td, dir.path());
    }
    void TearDown() override { CloseTariffData(td); }

    long count(const std::string& sql, const std::vector<Value>& params = {}) {
        return static_cast<long>(td.dbTariff->query(sql, params).field(0).integer());
    }
    long rowsOf(const std::string& table, const std::string& code) {
        return count("SELECT count(*) FROM " + QuoteIdentifier(table) + " WHERE zip = ?1",
                     {Value(code)});
    }

    TempDir dir;
    TariffData td;
};

}  // namespace quotiva::testing
