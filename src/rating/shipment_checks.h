#pragma once

// The checks a shipment's entries pass before it is rated: the line weights, the densities of a
// Canada-to-Canada lane, the freight classes, the total weight and the ocean volume of a Hawaii
// or Puerto Rico shipment. No widget code: a window copies its texts into a ShipmentEntry, asks
// for the first failure, and shows it (message, title, focus) itself. The main window's Rate
// command and the bill of lading use the same checks, so both accept the same lines.

#include <array>
#include <optional>
#include <string>

#include "tariffdata/quote_state.h"

namespace quotiva {

// The 18 class texts, in the order of TariffData::ClassList.
using FreightClassTexts = std::array<std::string, 18>;

// One commodity line as typed. Weights, densities and the ocean volume are trimmed by the checks
// (as the boxes show them); the class text is compared exactly as it stands.
struct ShipmentLineEntry {
    std::string weight;
    std::string classText;
    std::string density;
};

struct ShipmentEntry {
    std::array<ShipmentLineEntry, kLineCount> lines;
    // The lines carry densities instead of classes.
    bool canadaToCanada = false;
    // A Hawaii or Puerto Rico destination: the ocean volume (cubic feet) must be given.
    bool oceanVolumeRequired = false;
    std::string oceanVolume;
};

// Which entry failed; line is 0 to 4 for the line entries and -1 for the ocean volume.
enum class ShipmentField { Weight, Class, Density, OceanVolume };

// The entry to correct is named by its field and line; each window maps them to its own box.
struct ShipmentCheckFailure {
    std::string message;
    std::string title;
    ShipmentField field = ShipmentField::Weight;
    int line = -1;
};

// The checks in their fixed order; the first that fails, or nothing when the entry may be rated:
//   1. the first line's weight reads as a number above zero;
//   2. no empty weight between two used lines (lines 2 to 4, the first gap from the top);
//   3. each used line's weight is digits with at most one point, at least one whole pound once
//      rounded, and the lines together, in whole pounds, stay below 100,000 lb;
//   4. Canada to Canada: each used line has a density, then each used line's density is a
//      number above zero; otherwise every class box (used or not) holds one of the 18 classes;
//   5. the ocean volume, when required, is a number above zero and below 100,000 cubic feet.
// A used line is one whose trimmed weight is not empty.
std::optional<ShipmentCheckFailure> FirstShipmentFailure(const ShipmentEntry& entry,
                                                         const FreightClassTexts& classes);

// Check 5 alone: the ocean volume of a Hawaii or Puerto Rico shipment, a number above zero and
// below 100,000 cubic feet.
std::optional<ShipmentCheckFailure> OceanVolumeFailure(const std::string& volume);

// Whether a class box's text is one of the 18 classes, compared exactly ("92.50" is not "92.5").
bool IsFreightClassText(const std::string& text, const FreightClassTexts& classes);

// The notice for a class box left with a text that is not a class, and its title.
extern const char* const kIllegalClassMessage;
extern const char* const kIllegalClassTitle;

}  // namespace quotiva
