#pragma once
// The batch window's two access codes. The carrier's settings file holds, per code, a random salt
// and an iterated salted SHA-256 of the code, never the code itself:
//
//     [Batch]
//     code1=sha256:<iterations>:<salt, hex>:<digest, hex>
//
// An entered code is hashed the same way and compared in constant time. A missing or malformed
// setting matches no code, so the window stays shut rather than open to anyone.

#include <string>

#include "tariffdata/settings_keys.h"

namespace quotiva {

class SettingsStore;

namespace settings {
inline constexpr SettingKey kBatchAccessCode1{"Batch", "code1", ""};
inline constexpr SettingKey kBatchAccessCode2{"Batch", "code2", ""};
}  // namespace settings

// Iterations a new setting gets: enough to make trying every short code slow, little enough for
// the window to answer at once.
constexpr int kAccessCodeIterations = 60000;

// The setting text for a code with the given salt (raw bytes) and iterations.
std::string AccessCodeSetting(const std::string& code, const std::string& salt,
                              int iterations = kAccessCodeIterations);
// The same with 16 bytes of fresh random salt from the system's generator.
std::string NewAccessCodeSetting(const std::string& code);
// Whether `entered` is the code a setting text was made from. Comparison of the digests takes
// the same time wherever they differ.
bool AccessCodeMatches(const std::string& setting, const std::string& entered);

}  // namespace quotiva
