#pragma once
// The region map of the discount-program window and the shipping-location guide pages: the state
// outlines of the committed extract (data/us_states_albers.txt) fitted to the map picture, written
// as graphics/usa_poly.txt (one line per state: its states.dat name, then its rings) and drawn as
// graphics/usa.bmp without fonts; and the three guide pages HLV199/shiploc.rtf, newloc.rtf and
// adding.rtf in the small RTF subset the window reads (paragraphs, bold, font size).

#include <string>
#include <vector>

#include "installation.h"

namespace quotiva::sampledata {

extern const char* const kStateOutlineFile;  // "us_states_albers.txt"

// The map picture's size in pixels.
constexpr int kMapWidth = 700;
constexpr int kMapHeight = 440;

struct MapPoint {
    int x = 0, y = 0;
};
struct StateShape {
    std::string name;                              // as in states.dat
    std::vector<std::vector<MapPoint>> rings;      // in picture pixels
};
struct RegionMap {
    std::vector<StateShape> shapes;  // in name order; the District of Columbia has its callout
    std::vector<MapPoint> dcLeader;  // from the District to its callout, drawn on the picture
};

// Reads the extract, fits it to the picture and adds the District's callout. Raises SourceError
// for an unreadable extract, BuildError when a shape breaks a rule (a name not in states.dat, a
// ring of fewer than three points or outside the picture, not 51 shapes).
RegionMap ReadRegionMap(const std::string& sourceDir, const Installation& in);

// Writes graphics/usa_poly.txt, graphics/usa.bmp and the three guide pages under the installation
// folder, each file replaced whole.
void WriteRegionMap(const RegionMap& map, const std::string& installDir);

// The shape file's text and the guide pages, for the builder's checks and the tests.
std::string ShapeFileText(const RegionMap& map);
struct GuidePage {
    std::string file;  // under HLV199
    std::string rtf;
};
std::vector<GuidePage> GuidePages();

}  // namespace quotiva::sampledata
