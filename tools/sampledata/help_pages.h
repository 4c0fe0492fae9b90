#pragma once
// The installation's help set: the index file "q2002.hlp" that the program's help viewer reads
// (contents, context numbers, keywords) and its topics as HTML pages beside it.

#include <string>

namespace quotiva::sampledata {

// The context number of the index topic, which the main window's Index link asks for.
inline constexpr int kHelpIndexContext = 30;

// Writes q2002.hlp and every topic into `folder`. Every topic the index names is one of those
// written; a slip in the tables here stops the build.
void WriteHelpSet(const std::string& folder);

}  // namespace quotiva::sampledata
