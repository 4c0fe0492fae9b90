#pragma once
// The browser window's eight toolbar pictures, drawn here like the others (no fonts, the same
// bytes on every machine): Back, Forward, Stop, Refresh, Home, Search, Print and Exit.

#include <string>

namespace quotiva::sampledata {

// Writes brwback.png, brwforward.png, brwstop.png, brwrefresh.png, brwhome.png, brwsearch.png,
// brwprint.png and brwexit.png, 32 x 32 pixels each, into `folder`.
void WriteToolbarPictures(const std::string& folder);

}  // namespace quotiva::sampledata
