/*
 * Stops the start of the program with a DataError when its settings files cannot be used.
 * CheckCarrierSettings first turns the store's file problem into a message, then builds one list
 * of numeric settings with their ranges and runs through it, and last checks the form of the batch
 * access codes. The first problem met is thrown, so later ones show only once it is mended.
 * CheckUserSettingsFile passes on the problem the store recorded for the user's file.
 */
#include "tariffdata/carrier_settings_check.h"

#include <filesystem>

#include "tariffdata/access_codes.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/settings_store.h"

namespace quotiva {

namespace {

// One row of the check list. The pointers refer to the settings and range constants, not to
// copies, so those must outlive the list.
struct CarrierNumber {
    const SettingKey* key;
    const NumberRange* range;
    // Decides only what a missing key means: an error when true, a skip when false. A value that
    // is present is checked either way.
    bool required;
};

}  // namespace

void CheckCarrierSettings(const SettingsStore& s) {
    namespace k = settings;
    const std::string file = s.CarrierFileName();
    const std::string named = "The carrier's settings file '" + file + "'";
    switch (s.CarrierFileProblem()) {
        case FileProblem::None:
            break;
        case FileProblem::Missing: {
            // Not opened: missing, or there but closed to the user.
            std::error_code ec;
            // The error_code overload does not throw; if the lookup itself fails it returns false
            // and the message says "is missing".
            throw DataError(
                kErrCarrierSettingsFile,
                named + (std::filesystem::exists(file, ec) ? " cannot be read." : " is missing."));
        }
        case FileProblem::NotRegular:
            throw DataError(kErrCarrierSettingsFile, named + " is not a regular file.");
        case FileProblem::TooLarge:
            throw DataError(
                kErrCarrierSettingsFile,
                named + " is larger than " + std::to_string(SettingsStore::kMaxCarrierFileBytes) +
                    " bytes, far more than its settings take; Quotiva does not read it.");
        case FileProblem::Unreadable:
            throw DataError(kErrCarrierSettingsFile, named + " cannot be read.");
    }

    std::vector<CarrierNumber> numbers;
    // The loop variable is a reference so that &f points into kFloors; a copy would leave the list
    // with dangling pointers.
    for (const SettingKey& f : k::kFloors) numbers.push_back({&f, &kMoney, true});
    for (const SettingKey* d : {&k::kUSADefaultDiscount, &k::kCanadaUSDiscount,
                                &k::kUSACanadaDiscount, &k::kCanadaDefaultDiscount})
        numbers.push_back({d, &kPercent, true});
    numbers.push_back({&k::kGuarantee, &kPercent, true});
    numbers.push_back({&k::kDefaultDensity, &kDensityRange, false});
    for (const SettingKey* p : {&k::kAKDiscount, &k::kAKFsc, &k::kHIFsc})
        numbers.push_back({p, &kPercent, false});
    for (const SettingKey* m :
         {&k::kPRBunkerSurcharge, &k::kPRBunkerMin, &k::kPRCft, &k::kPRCwt, &k::kPRFloor,
          &k::kPRDocs, &k::kHIOceanL400, &k::kHIOceanL800, &k::kHIOceanL801, &k::kHIOceanMin,
          &k::kHIWharfageCft, &k::kHIWharfageMin, &k::kHIMilitaryBase})
        numbers.push_back({m, &kMoney, false});
    // Each of the four bands has a rate and a minimum, which adds eight optional entries.
    for (int band = 0; band < 4; ++band) {
        numbers.push_back({&k::kHIWillCallCft[band], &kMoney, false});
        numbers.push_back({&k::kHIWillCallMin[band], &kMoney, false});
    }

    // A text no setting can hold, to tell a missing key from one that holds the default.
    static const std::string kAbsent("\x01");
    for (const CarrierNumber& n : numbers) {
        // The key and the default are compared as text before any number is parsed, so a key that
        // is present but empty does not count as missing and goes on to CheckedSetting.
        if (s.GetSetting(n.key->section, n.key->key, kAbsent) == kAbsent) {
            if (!n.required) continue;
            throw DataError(kErrCarrierSettingsFile,
                            std::string("The setting \"") + n.key->key + "\" of section \"" +
                                n.key->section + "\" is missing from the carrier's settings "
                                "file '" + file + "'.");
        }
        // The returned number is not needed; the call is made for the error it raises on an
        // implausible value.
        CheckedSetting(s, *n.key, *n.range);
    }

    // The batch window's access codes. One left out (or empty) keeps the window shut; a
    // malformed one is refused now, rather than the window closing on every code without a word.
    for (const SettingKey* code : {&k::kBatchAccessCode1, &k::kBatchAccessCode2}) {
        const std::string value = s.GetSetting(code->section, code->key, kAbsent);
        // Unlike the required numbers above, an empty code is treated the same as a missing one.
        if (value == kAbsent || value.empty()) continue;
        const std::string problem = AccessCodeSettingProblem(value);
        // An empty problem text means the code is well formed; otherwise the text is appended to
        // the message as the explanation.
        if (!problem.empty())
            throw DataError(kErrCarrierSettingsFile,
                            std::string("The setting \"") + code->key + "\" of section \"" +
                                code->section + "\" in the carrier's settings file '" + file +
                                "' is not a batch access code.  " + problem);
    }
}

void CheckUserSettingsFile(const SettingsStore& s) {
    // An empty text means the store found nothing wrong, which includes a user file that does not
    // exist yet.
    if (s.UserFileProblem().empty()) return;
    throw DataError(kErrUserSettingsFile,
                    s.UserFileProblem() +
                        " It should hold your own settings (fuel surcharge, exchange rate, default "
                        "origin and classes). Quotiva left it as it is and does not start without "
                        "them: move it away or put your settings file back in its place, then "
                        "start Quotiva again.");
}

}  // namespace quotiva
