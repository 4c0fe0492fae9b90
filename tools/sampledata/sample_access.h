#pragma once
// The batch window's access codes of the sample installation.

namespace quotiva::sampledata {

struct Installation;

// The two sample codes, which the tests use; a carrier replaces them with its own.
inline constexpr const char* kSampleAccessCode1 = "2718";
inline constexpr const char* kSampleAccessCode2 = "314159";

// Adds the settings that hold the sample codes' salted hashes. The salts are fixed, not random,
// so that every build of the sample installation is the same to the byte.
void AddSampleAccessCodes(Installation& in);

}  // namespace quotiva::sampledata
