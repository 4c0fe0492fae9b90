#pragma once
// The installation's pictures, drawn here rather than copied from anywhere: the nine
// transit-day pictures, the nine bubble pictures of the main window's decoration and the hand
// cursor that link labels show.

#include <string>

namespace quotiva::sampledata {

// Writes days1.png ... days9.png, bubble1.png ... bubble9.png and finger.cur into `folder`.
// Drawn without fonts, so the bytes are the same on every machine.
void WritePictures(const std::string& folder);

}  // namespace quotiva::sampledata
