#pragma once
// The sample installation loaded once for a test suite as the program loads it at start-up, with
// a user folder of its own: what the rating tests on the sample data stand on.

#include <gtest/gtest.h>

#include "fixture.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/tariff_data.h"

namespace quotiva::testing {

class LoadedSampleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        userDir = new TempDir;
        td = new TariffData;
        td->installDir = QUOTIVA_SAMPLE_INSTALL;
        SettingsStore settings(userDir->file("user.ini"),
                               SettingsStore::CarrierFile(td->installDir));
        LoadTariffData(*td, settings);
    }
    static void TearDownTestSuite() {
        CloseTariffData(*td);
        delete td;
        delete userDir;
        td = nullptr;
        userDir = nullptr;
    }

    static inline TariffData* td = nullptr;
    static inline TempDir* userDir = nullptr;
};

}  // namespace quotiva::testing
