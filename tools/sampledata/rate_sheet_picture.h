#pragma once
// The picture the Canadian rate sheet paints at the top left of each printed page.

#include <string>

namespace quotiva::sampledata {

// Writes ratesheet.png into `folder`: the carrier's mark, drawn without fonts so the bytes are
// the same on every machine.
void WriteRateSheetPicture(const std::string& folder);

}  // namespace quotiva::sampledata
