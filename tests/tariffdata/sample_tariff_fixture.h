#pragma once
// The sample installation's tariff data, opened once for a test suite as the program opens it
// for points and lanes: the states file, the class and ZIP lists and the tariff database.

#include <gtest/gtest.h>

#include "tariffdata/tariff_data.h"

namespace quotiva::testing {

class SampleTariffTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        td = new TariffData;
        td->installDir = QUOTIVA_SAMPLE_INSTALL;
        LoadStatesFile(*td);
        LoadClassAndZipLists(*td);
        OpenTariffDatabase(*td);
    }
    static void TearDownTestSuite() {
        CloseTariffData(*td);
        delete td;
        td = nullptr;
    }

    static inline TariffData* td = nullptr;
};

}  // namespace quotiva::testing
