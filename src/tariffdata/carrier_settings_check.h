#pragma once
// The start-up check of the carrier's settings file (data/tq2002.ini): the file must be there
// and readable, and every number in it must be plausible, before the first quote is rated.
// Without it a missing file silently priced every lane with floors of 0.

namespace quotiva {

class SettingsStore;

// Raises DataError kErrCarrierSettingsFile when the store's carrier file is missing, not a
// regular file or unreadable, or lacks one of the floors, default discounts or the guarantee
// share; kErrImplausibleNumber naming the section and key when a value present is no plain
// number in its range. Offshore prices may be left out (they then price as 0). A batch access
// code that is present and not empty must be well formed (AccessCodeSettingProblem), or
// kErrCarrierSettingsFile names its key and the file.
void CheckCarrierSettings(const SettingsStore& settings);

}  // namespace quotiva
