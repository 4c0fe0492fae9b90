#pragma once
// The batch window's two access codes. The carrier's settings file holds, per code, a random salt
// and an iterated salted SHA-256 of the code, never the code itself:
//
//     [Batch]
//     code1=sha256:<iterations>:<salt, hex>:<digest, hex>
//
// An entered code is hashed the same way and compared in constant time. A missing setting matches
// no code, so the window stays shut rather than open to anyone; a malformed one is refused when
// the program starts (CheckCarrierSettings), so the carrier learns of it at once.
//
// A short code is found by trying every one of them, whatever the hashing costs: a carrier that
// uses the window sets long codes of its own (the sample installation's are examples).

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
// The most iterations a setting may ask for: an attempt stays a fraction of a second (some
// 0.2 s here for a code of the longest length), so a damaged or hostile setting cannot freeze
// the window.
constexpr int kMaxAccessCodeIterations = 200000;
// The longest code, in characters: what the box takes, and what is ever hashed. Each iteration
// hashes the code again, so an unbounded entry would make one attempt take seconds.
constexpr int kMaxAccessCodeLength = 64;
// Salt lengths, in bytes, that a setting may hold: new settings get 16.
constexpr int kMinAccessCodeSaltBytes = 8;
constexpr int kMaxAccessCodeSaltBytes = 64;

// The setting text for a code with the given salt (raw bytes) and iterations.
std::string AccessCodeSetting(const std::string& code, const std::string& salt,
                              int iterations = kAccessCodeIterations);
// The same with 16 bytes of fresh random salt from the system's generator. Raises
// std::invalid_argument for an empty code or one longer than kMaxAccessCodeLength, which no
// entry could match.
std::string NewAccessCodeSetting(const std::string& code);
// What is wrong with a setting's text, as a sentence; empty when it is well formed: the scheme
// "sha256", a whole number of iterations from 1 to kMaxAccessCodeIterations, a salt of hex digits
// (kMinAccessCodeSaltBytes to kMaxAccessCodeSaltBytes bytes) and a digest of exactly 64 hex
// digits, separated by colons, nothing else.
std::string AccessCodeSettingProblem(const std::string& setting);
// Whether `entered` is the code a setting text was made from. A malformed setting, an empty entry
// or one longer than kMaxAccessCodeLength matches nothing, without hashing. Comparison of the
// digests takes the same time wherever they differ.
bool AccessCodeMatches(const std::string& setting, const std::string& entered);

}  // namespace quotiva
