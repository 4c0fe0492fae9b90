#pragma once
// The start-up checks of the settings files. The carrier's (data/tq2002.ini) must be there and
// readable, and every number in it must be plausible, before the first quote is rated; without
// it a missing file silently priced every lane with floors of 0. The user's own file may be
// missing (it is made on the first save) but, when it is there, must be usable: a program
// started without the user's fuel surcharge would quote wrong prices, and one that wrote a fresh
// file would lose the user's settings.

namespace quotiva {

class SettingsStore;

// Raises DataError kErrCarrierSettingsFile when the store's carrier file is missing, not a
// regular file or unreadable, or lacks one of the floors, default discounts or the guarantee
// share; kErrImplausibleNumber naming the section and key when a value present is no plain
// number in its range. Offshore prices may be left out (they then price as 0). A batch access
// code that is present and not empty must be well formed (AccessCodeSettingProblem), or
// kErrCarrierSettingsFile names its key and the file.
void CheckCarrierSettings(const SettingsStore& settings);

// Raises DataError kErrUserSettingsFile naming the file, and saying what to do, when the store
// found the user's settings file unusable (SettingsStore::UserFileProblem). The file is left
// as it is.
void CheckUserSettingsFile(const SettingsStore& settings);

}  // namespace quotiva
