#pragma once
// The module state of one quote: the points, the lane, the commodity lines and every result of
// the rating. Everything that reads or writes a quote's state takes a QuoteState, so there are no
// loose globals.
//
// The two ends are LanePoints; the program's names for their fields map as
//   OrigZip      -> Orig.Zip        DestZip      -> Dest.Zip
//   OrigZip3     -> Orig.Zip3       DestZip3     -> Dest.Zip3
//   OrigState    -> Orig.State      DestState    -> Dest.State
//   OrigCityText -> Orig.CityText   DestCityText -> Dest.CityText
//   OrigSubscript-> Orig.Subscript  DestSubscript-> Dest.Subscript
//   OrigCountry  -> Orig.Country    DestCountry  -> Dest.Country
//   OrigIsShipLoc-> Orig.IsShipLoc  DestIsShipLoc-> Dest.IsShipLoc

#include <array>
#include <cstdint>
#include <string>

namespace quotiva {

// Where a point lies, or that it has not been verified.
enum CountryStatus : std::uint8_t {
    kCountryUS = 0,
    kCountryCanada = 1,
    kCountryNotVerified = 99,
};

// One end of the shipment.
struct LanePoint {
    // The code as entered (a ZIP or postal code), or the ZIP of a picked city; for an offshore
    // destination, its gateway ZIP.
    std::string Zip;
    // The lane key: a US ZIP's first three digits, or a Canadian point's base zone until the
    // shipping-location test replaces it by the first three characters of the postal code.
    std::string Zip3;
    // Two-letter state or province.
    std::string State;
    // "City, ST" with the city's surrounding blanks trimmed.
    std::string CityText;
    // The lane key's row and column in the lane files (1 to 1052); 16-bit like the lane files'
    // arithmetic expects.
    std::int16_t Subscript = 0;
    // A CountryStatus value.
    std::uint8_t Country = kCountryNotVerified;
    // Whether the lane key is one of the user's shipping locations.
    bool IsShipLoc = false;
};

// The number of a grid code that marks a lane without service (grid 99, line 99).
constexpr std::int32_t kNoServiceGridCode = 99099;

// Up to five commodity lines; eleven weight-break columns (minimum charge, L5C, 500 ... 30000 lb).
constexpr int kLineCount = 5;
constexpr int kBreakCount = 11;

// One commodity line. The entry fills the texts (weight, class box, density box); the quote run
// writes the classes.
struct CommodityLine {
    // Weight text in pounds; a blank weight ends the shipment's list of lines.
    std::string Weight;
    // The class box's text (one of the 18 classes), used off Canada-to-Canada lanes.
    std::string ClassBox;
    // The density box's text in pounds per cubic foot, used on Canada-to-Canada lanes.
    std::string Density;
    // The class the line is rated at, after the FAK profile.
    std::string Class;
    // The line's class before the FAK profile.
    std::string ActualClass;
};

// What the weight-break computation leaves for the layout, the add-ons and the totals. Amounts
// are dollars in single precision; index c is the BreakColumn, index i the line.
struct BreakResults {
    std::uint8_t LineCount = 0;
    std::int32_t TotalWeight = 0;
    std::uint8_t NaturalBreak = 0;
    std::uint8_t LastBreak = 0;
    std::array<std::array<float, kLineCount>, kBreakCount> LineRate{};
    std::array<std::array<float, kLineCount>, kBreakCount> LineCharge{};
    std::array<float, kBreakCount> BreakWeight{};
    std::array<float, kBreakCount> DeficitRate{};
    std::array<float, kBreakCount> DeficitWeight{};
    std::array<float, kBreakCount> DeficitCharge{};
    std::array<float, kBreakCount> GrossCharge{};
    std::array<float, kBreakCount> DiscountAmount{};
    std::array<float, kBreakCount> NetCharge{};
    double LineChargeSum = 0;
};

struct QuoteState {
    LanePoint Orig;
    LanePoint Dest;

    // The main window's city pick list waits for a choice; its links and Rate do nothing.
    bool CityPickPending = false;
    // Non-zero: the pending pick is for the destination, else the origin.
    std::uint8_t CityPickForDest = 0;

    // An Alaska, Hawaii or Puerto Rico destination: its name for messages ("Alaska"...), the
    // state code passed in, the ZIP as verified before the gateway replaced Dest.Zip, and its
    // zone in that state's zone table.
    std::string OffshoreName;
    std::string OffshoreState;
    std::string OffshoreZip;
    // The destination's own "City, ST" as verified, which the quote window shows beside
    // OffshoreZip (Dest.CityText then names the gateway).
    std::string OffshoreCityText;
    std::uint8_t OffshoreZone = 0;
    bool DestIsAK = false;
    bool DestIsHI = false;
    bool DestIsPR = false;

    // The lane's grid number x 1000 + line number; kNoServiceGridCode for no service.
    std::int32_t GridCode = 0;
    // The lane's grid line in cents: entries 0 to 10 in weight-break order (minimum charge, then
    // L5C, 500 ... 30000 lb); entry 11 is not used.
    std::array<std::int32_t, 12> GridRate{};
    // The lane factors that scale the rates for particular states, ZIP3s and postal prefixes.
    float LaneFactorA = 0;
    float LaneFactorB = 0;

    // Commodity lines and the offshore entries: the ocean volume in cubic feet as typed and the
    // Hawaii will-call tick.
    std::array<CommodityLine, kLineCount> Lines;
    std::string OceanCube;
    bool HawaiiWillCall = false;

    // FAK profile: whether it changed the last weighted line's class, and the regions of the
    // rows it was read from.
    bool FakApplies = false;
    std::uint8_t FakRegion = 0;
    std::uint8_t FakOrigRegion = 0;

    // Lane flags and the discount program's levels and floor.
    bool OrigIsMN = false;
    bool OrigIsND = false;
    bool OrigIsNE = false;
    bool OrigIsSD = false;
    bool MinDiscount52 = false;
    bool MinDiscount30_65 = false;
    bool MinDiscount30_40_50 = false;
    // Percentages as text ("##.#") per BreakColumn; entry 11 is not used.
    std::array<std::string, kBreakCount + 1> SavedDiscountPct;
    std::array<std::string, kBreakCount + 1> DiscountPct;
    std::string LaneFloor;
    std::string OrigCompany;
    std::string DestCompany;
    bool MinChargeApplies = false;

    BreakResults Break;

    // The layout and its add-ons.
    std::uint8_t QuoteRow = 0;
    std::uint8_t RatedBreak = 0;
    bool ChangingDiscount = false;
    bool GuaranteeSelected = false;
    float GuaranteeCharge = 0;
    float AccessorialUnits = 0;
    float QuoteTotal = 0;
    float SecurityFee = 0;
    std::string MarqueeText;

    // Canadian taxes of the quote.
    float GstAmount = 0;
    float QstAmount = 0;
    float HstAmount = 0;
    float HstAmount2 = 0;
    float TaxAmount5 = 0;
    float TaxAmount6 = 0;

    LanePoint& point(bool isDest) { return isDest ? Dest : Orig; }
    const LanePoint& point(bool isDest) const { return isDest ? Dest : Orig; }
};

}  // namespace quotiva
