#pragma once
// The installation's pictures, drawn here rather than copied from anywhere: the nine
// transit-day pictures, the nine bubble pictures of the main window's decoration, the hand
// cursor that link labels show and the background picture of the bill-of-lading windows' links.

#include <string>

namespace quotiva::sampledata {

// The bill-of-lading links panel picture, in pixels: as wide and as high as the bill editor's
// panel (2,600 x 6,400 twips); the shorter panels of the address book and the catalogue show its
// lower part.
constexpr int kBillPanelWidth = 173;
constexpr int kBillPanelHeight = 427;

// Writes days1.png ... days9.png, bubble1.png ... bubble9.png, finger.cur and billpanel.png into
// `folder`.
// Drawn without fonts, so the bytes are the same on every machine.
void WritePictures(const std::string& folder);

}  // namespace quotiva::sampledata
