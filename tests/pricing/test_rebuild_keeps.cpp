// Rebuilding the sample installation keeps the default program and FAK profile as the pricing
// stores left them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "builder.h"
#include "pricing/discount_program.h"
#include "pricing/fak_profiles.h"
#include "rating/fak.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {
namespace {

// Rates class 200 (row 13) as 100 (row 8).
class PickForm : public FakForm {
public:
    bool listsByDirection() const override { return false; }
    void clearFakClasses(int) override {}
    void addFakClass(int, const std::string&) override {}
    std::array<bool, kFakClassCount> selectedActualClasses(int) const override {
        std::array<bool, kFakClassCount> s{};
        s[13] = true;
        return s;
    }
    void deselectActualClasses(int) override {}
    int chosenFakRow(int) const override { return 8; }
};

// Sets installDir before the loaders run, since they are given nothing but td. The caller has to
// finish with CloseTariffData.
void Open(TariffData& td, const std::string& dir) {
    td.installDir = dir;
    LoadClassAndZipLists(td);
    OpenTariffDatabase(td);
}

TEST(SampleRebuild, KeepsTheStoredDefaultProgramAndFakProfile) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    sampledata::BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    // Both values live outside the block so that they outlast the first TariffData, which is
    // closed before the rebuild.
    DefaultProgramTexts stored;
    std::string profile;
    {
        TariffData td;
        Open(td, root);
        SaveDefaultProgram(td, {{"31.5", "tier", "12", "tier"}, "45"});
        WeightBreakTexts w;
        w.fill("20.0");
        // One entry differs from the rest, so a value stored under the wrong break would show up
        // in the comparison.
        w[0] = "15.5";
        SaveWeightBreaks(td, {"ALL", 254, 0}, w);
        PickForm form;
        PricingState ps;
        ShowFakProfile(td, ps, "ALL", 1, 4, form);
        // The program is read back instead of being compared with the typed texts, because storing
        // changes their form: the floor typed as 45 comes back as 45.00.
        stored = LoadDefaultProgram(td);
        ASSERT_TRUE(FindFakRecord(td, "ALL", 1, 4));
        profile = td.recordsets->rsFaktable->field("profil").text();
        CloseTariffData(td);
    }
    // Without these checks, stores that had no effect would let the later comparisons pass on
    // untouched defaults.
    ASSERT_EQ(stored.boxes[0], "31.5");
    ASSERT_EQ(stored.floor, "45.00");
    ASSERT_NE(profile, kIdentityFakProfile);

    sampledata::BuildSampleInstallation(QUOTIVA_SAMPLE_SOURCES, root);
    TariffData td;
    Open(td, root);
    const DefaultProgramTexts after = LoadDefaultProgram(td);
    EXPECT_EQ(after.boxes, stored.boxes);
    EXPECT_EQ(after.floor, stored.floor);
    WeightBreakTexts expected;
    expected.fill("20.0");
    expected[0] = "15.5";
    EXPECT_EQ(LoadWeightBreaks(td, {"ALL", 254, 0}), expected);
    // FindFakRecord also makes the record current, which the field read after it depends on.
    ASSERT_TRUE(FindFakRecord(td, "ALL", 1, 4));
    EXPECT_EQ(td.recordsets->rsFaktable->field("profil").text(), profile);
    CloseTariffData(td);
}

}  // namespace
}  // namespace quotiva
