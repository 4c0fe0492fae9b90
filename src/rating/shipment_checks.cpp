#include "rating/shipment_checks.h"

#include "common/numeric.h"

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

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A weight or density as the quote run can read it: digits with at most one decimal point and
// nothing else, above zero. Val would read "1,200" as 1 and "12abc" as 12.
bool isPositiveNumber(const std::string& s) {
    if (s.empty()) return false;
    int points = 0, digits = 0;
    for (char c : s) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0 && Val(s) > 0;
}

std::string control(const char* name, int line) {
    return std::string(name) + "(" + std::to_string(line) + ")";
}

// "The commodity on line  " and the line number written with a leading blank: three blanks
// stand between the word and the digit.
ShipmentCheckFailure lineFailure(ShipmentField field, int line, const std::string& what) {
    const char* box = field == ShipmentField::Density ? "txtDensity" : "txtWeight";
    return {"The commodity on line   " + std::to_string(line + 1) + " " + what +
                "  Please correct the problem.",
            kDataEntryError, control(box, line), field, line};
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
        weight[i] = trimmed(entry.lines[i].weight);
        density[i] = trimmed(entry.lines[i].density);
    }

    if (Val(weight[0]) <= 0)
        return ShipmentCheckFailure{"No commodity weight entered.", kDataEntryError,
                                    control("txtWeight", 0), ShipmentField::Weight, 0};
    for (int i = 1; i <= 3; ++i)
        if (weight[i].empty() && !weight[i + 1].empty())
            return lineFailure(ShipmentField::Weight, i, "is missing a weight value.");

    // Every used line's weight must read as the quote run reads it, and the lines together stay
    // below the heaviest shipment a quote can take.
    double total = 0;
    for (int i = 0; i < kLineCount && !weight[i].empty(); ++i) {
        // A weight that rounds to no whole pound would rate as an empty line.
        if (!isPositiveNumber(weight[i]) || RoundHalfEven(Val(weight[i])) < 1)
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
            if (!weight[i].empty() && !isPositiveNumber(density[i]))
                return lineFailure(ShipmentField::Density, i, "has an invalid density value.");
    } else {
        // A class typed and rated with the Alt key never left its box: every box is checked.
        for (int i = 0; i < kLineCount; ++i)
            if (!IsFreightClassText(entry.lines[i].classText, classes))
                return ShipmentCheckFailure{kIllegalClassMessage, kIllegalClassTitle,
                                            control("cmbclass", i), ShipmentField::Class, i};
    }

    if (entry.oceanVolumeRequired) return OceanVolumeFailure(entry.oceanVolume);
    return std::nullopt;
}

std::optional<ShipmentCheckFailure> OceanVolumeFailure(const std::string& oceanVolume) {
    const std::string volume = trimmed(oceanVolume);
    if (!isPositiveNumber(volume) || Val(volume) >= kOceanVolumeLimit)
        return ShipmentCheckFailure{"You must specify a density value for ocean-going shipments.",
                                    kDataEntryError, "txtOceanDensity", ShipmentField::OceanVolume,
                                    -1};
    return std::nullopt;
}

}  // namespace quotiva
