#pragma once
// Regions of a shipping location: the small lookups on table `states` behind the region list and
// the map, the discount rows a region shows, and the user's writes (a discount or floor leave, a
// state painted into a region). Each write is one statement or one transaction.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quotiva {

struct TariffData;

// The largest shape file the map reads: one outline per state or province is far less.
inline constexpr std::size_t kShapeFileLimit = 8u << 20;
// A coordinate of an outline lies within this many pixels of the picture's corner: no map
// picture is that large.
inline constexpr double kMapCoordinateLimit = 100000;

// Every non-empty line of the shape file, in file order (a trailing carriage return dropped).
// Raises DataError kErrFile naming the file when it is not a regular file of at most
// kShapeFileLimit bytes (missing, a directory, a FIFO, too large), with `lines` empty.
void LoadTextLines(const std::string& path, std::vector<std::string>& lines);
// Checks the shape file's lines: at least one, each a key (the text before the first comma, not
// blank) followed by one ring or more, each ring after a comma and made of three points or more
// ("x y x y x y ...") whose coordinates are plain numbers within kMapCoordinateLimit. Raises
// DataError kErrBadFormat naming the file and the first damaged line (counted among the
// non-empty lines), or saying the file holds no shape.
void CheckMapPolygons(const std::string& path, const std::vector<std::string>& lines);
// The text before a shape line's first comma: the state or province name it outlines.
std::string RegionKey(const std::string& line);

// The region of a state (by full name) in a zone's map; 0 when the name is not in the states list
// or the zone has no row for it.
std::uint8_t RegionForStateNameSql(TariffData& td, const std::string& stateName,
                                   const std::string& zone);
// The state of a US zone (from its first ZIP); "" for "ALL", a zone that is not numeric, or one
// without ZIPs.
std::string StateForZip(TariffData& td, const std::string& zone);
// Moves a state into a region in one zone's map; the number of rows changed (0 when the zone has
// no row for the state).
int SetStateRegionForShipLoc(TariffData& td, const std::string& stateName, int region,
                             const std::string& zone);

// One `discounts` row as the discount-program window shows it.
struct DiscountRowText {
    bool found = false;
    std::string floor;
    std::array<std::string, 11> pct;
    // The eleven break discounts differ.
    bool tiered() const;
    // What the discount box shows: "tier", or the common value (d5c).
    std::string boxText() const;
};

// The first row of zone, region and direction, in the order the quote's lookup finds it.
DiscountRowText ReadDiscountRow(TariffData& td, const std::string& zone, int region,
                                std::uint8_t direction);
// Creates, in one transaction, whichever of the region's two discount and two FAK rows are
// missing, with their defaults; true when any was created. Nothing for a code that is not a
// shipping location.
bool EnsureRegionRows(TariffData& td, const std::string& zone, int region);
// Stores a flat discount ("NN.N") in all eleven break fields of the row, or a floor ("NN.NN"):
// one update each. Raises DataError 3021 when the row does not exist.
void StoreFlatDiscount(TariffData& td, const std::string& zone, int region, std::uint8_t direction,
                       const std::string& pct);
void StoreFloor(TariffData& td, const std::string& zone, int region, std::uint8_t direction,
                const std::string& floor);

// What a click on the map did.
struct PaintResult {
    bool moved = false;      // the zone's row of the state now carries the region
    bool floorsSet = false;  // the state is the location's own, and the region's floors changed
};
// A click on a state with `region` current: the state's row moves into the region and, for the
// location's own state in a user region (5 and up) of company HGL or HPR, both of the region's
// floors become the carrier's intrastate floor; a region without pricing rows gets them; all in
// one transaction. A state the zone has no
// row for changes nothing.
PaintResult PaintStateIntoRegion(TariffData& td, const std::string& stateName, int region,
                                 const std::string& zone);

}  // namespace quotiva
