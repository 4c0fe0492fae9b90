#pragma once
// The reference windows' pictures, drawn here like the others (no fonts, the same bytes on every
// machine): the two flags of the exchange-rate window, the quick-reference pages' arrows and the
// decoration picture of the reference windows.

#include <string>

namespace quotiva::sampledata {

// Writes usflag.png, cdnflag.png, arrowup.png, arrowdown.png and reference.png into `folder`.
void WriteReferencePictures(const std::string& folder);

}  // namespace quotiva::sampledata
