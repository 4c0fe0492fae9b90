#pragma once
// The pictures of the Canadian rate sheet: the mark painted at the top left of each printed page,
// and the window's decoration.

#include <string>

namespace quotiva::sampledata {

// Writes into `folder` ratesheet.png, the carrier's mark, and ratesheetleaf.png, a maple leaf for
// the window's corner; drawn without fonts so the bytes are the same on every machine.
void WriteRateSheetPictures(const std::string& folder);

}  // namespace quotiva::sampledata
