#include "rating/shipment_checks.h"

#include "common/numeric.h"
#include "common/text_rules.h"

namespace quotiva {

const char* const kIllegalClassMessage = "This is an illegal NMFC Class value.  Please correct";
const char* const kIllegalClassTitle = "Error";

namespace {

constexpr const char* kDataEntryError = "Data Entry Error";
// The heaviest shipment the lines may add up to, exclusive.
constexpr double kWeightLimit = 100000;
// An ocean volume this large is no shipment's; its charges would overflow the single-precision
// amounts and show as "inf" on the quote.
constexpr double kOceanVolumeLimit = 100000;

// "The commodity on line  " and the line number written with a leading blank: three blanks
// stand between the word and the digit.
ShipmentCheckFailure lineFailure(ShipmentField field, int line, const std::string& what) {
    return {"The commodity on line   " + std::to_string(line + 1) + " " + what +
                "  Please correct the problem.",
            kDataEntryError, field, line};
}

}  // namespace

bool IsFreightClassText(const std::string& text, const FreightClassTexts& classes) {
    for (const auto& c : classes)
        if (c == text) return true;
    return false;
}

std::optional<ShipmentCheckFailure> FirstShipmentFailure(const ShipmentEntry& entry,
                                                         const FreightClassTexts& classes) {
    std::array<std::string, kLineCount> weight, density;
    for (int i = 0; i < kLineCount; ++i) {
        weight[i] = TrimBlanks(entry.lines[i].weight, Blank::WhiteSpace);
        density[i] = TrimBlanks(entry.lines[i].density, Blank::WhiteSpace);
    }

    if (Val(weight[0]) <= 0)
        return ShipmentCheckFailure{"No commodity weight entered.", kDataEntryError,
                                    ShipmentField::Weight, 0};
    for (int i = 1; i <= 3; ++i)
        if (weight[i].empty() && !weight[i + 1].empty())
            return lineFailure(ShipmentField::Weight, i, "is missing a weight value.");

    // Every used line's weight must read as the quote run reads it, and the lines together stay
    // below the heaviest shipment a quote can take.
    double total = 0;
    for (int i = 0; i < kLineCount && !weight[i].empty(); ++i) {
        // A weight that rounds to no whole pound would rate as an empty line.
        if (!IsPositiveNumber(weight[i]) || RoundHalfEven(Val(weight[i])) < 1)
            return lineFailure(ShipmentField::Weight, i, "has an invalid weight value.");
        // Summed in whole pounds, as the quote run rounds each line: "99999.5" rates as 100000.
        total += RoundHalfEven(Val(weight[i]));
        if (total >= kWeightLimit)
            return lineFailure(ShipmentField::Weight, i,
                               "brings the total weight to 100,000 lb or more.");
    }

    if (entry.canadaToCanada) {
        for (int i = 0; i < kLineCount; ++i)
            if (!weight[i].empty() && density[i].empty())
                return lineFailure(ShipmentField::Density, i, "is missing a density value.");
        for (int i = 0; i < kLineCount; ++i)
            if (!weight[i].empty() && !IsPositiveNumber(density[i]))
                return lineFailure(ShipmentField::Density, i, "has an invalid density value.");
    } else {
        // A class typed and rated with the Alt key never left its box: every box is checked.
        for (int i = 0; i < kLineCount; ++i)
            if (!IsFreightClassText(entry.lines[i].classText, classes))
                return ShipmentCheckFailure{kIllegalClassMessage, kIllegalClassTitle,
                                            ShipmentField::Class, i};
    }

    if (entry.oceanVolumeRequired) return OceanVolumeFailure(entry.oceanVolume);
    return std::nullopt;
}

std::optional<ShipmentCheckFailure> OceanVolumeFailure(const std::string& oceanVolume) {
    const std::string volume = TrimBlanks(oceanVolume, Blank::WhiteSpace);
    if (!IsPositiveNumber(volume) || Val(volume) >= kOceanVolumeLimit)
        return ShipmentCheckFailure{"You must specify a density value for ocean-going shipments.",
                                    kDataEntryError, ShipmentField::OceanVolume, -1};
    return std::nullopt;
}

}  // namespace quotiva
