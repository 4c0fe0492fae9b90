#include "region_map.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "builder.h"
#include "sources.h"

namespace quotiva::sampledata {

const char* const kStateOutlineFile = "us_states_albers.txt";

namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 6;
constexpr std::size_t kStateCount = 51;
constexpr const char* kDistrict = "District of Columbia";
// The District's callout: a square this many pixels wide, this far right of and below it, in
// the Atlantic where nothing else is drawn.
constexpr int kCalloutSize = 12;
constexpr int kCalloutDx = 46;
constexpr int kCalloutDy = 22;

const QColor kSea(214, 228, 240);
const QColor kLand(236, 236, 228);
const QColor kBorder(90, 90, 90);

struct RawShape {
    std::string name;
    std::vector<std::vector<std::pair<long, long>>> rings;  // tenths of a frame unit
};

std::vector<RawShape> readExtract(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot read the state outlines");
    std::vector<RawShape> shapes;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo);
        std::stringstream fields(line);
        RawShape s;
        if (!std::getline(fields, s.name, ',') || s.name.empty())
            throw SourceError(where + ": no state name");
        std::string ring;
        while (std::getline(fields, ring, ',')) {
            std::istringstream nums(ring);
            std::vector<std::pair<long, long>> pts;
            long x = 0, y = 0;
            while (nums >> x >> y) pts.emplace_back(x, y);
            if (!nums.eof() || pts.size() < 3)
                throw SourceError(where + ": a ring of " + s.name + " is not three or more points");
            s.rings.push_back(std::move(pts));
        }
        if (s.rings.empty()) throw SourceError(where + ": " + s.name + " has no ring");
        shapes.push_back(std::move(s));
    }
    return shapes;
}

void replaceFile(const fs::path& path, const std::string& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        f.close();
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

QPolygon polygon(const std::vector<MapPoint>& ring) {
    QPolygon p;
    for (const MapPoint& m : ring) p << QPoint(m.x, m.y);
    return p;
}

std::string drawPicture(const RegionMap& map) {
    QImage img(kMapWidth, kMapHeight, QImage::Format_RGB888);
    img.fill(kSea);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(kBorder, 1));
        p.setBrush(kLand);
        for (const StateShape& s : map.shapes)
            for (const auto& ring : s.rings) p.drawPolygon(polygon(ring), Qt::OddEvenFill);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(polygon(map.dcLeader));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "BMP")) throw std::runtime_error("cannot draw usa.bmp");
    return bytes.toStdString();
}

}  // namespace

RegionMap ReadRegionMap(const std::string& sourceDir, const Installation& in) {
    const std::vector<RawShape> raw = readExtract((fs::path(sourceDir) / kStateOutlineFile).string());
    std::set<std::string> names;
    for (const StateLine& s : in.states) names.insert(s.name);
    std::vector<std::string> problems;
    if (raw.size() != kStateCount)
        problems.push_back(std::to_string(raw.size()) + " state outlines, " +
                           std::to_string(kStateCount) + " expected");
    long x0 = LONG_MAX, y0 = LONG_MAX, x1 = LONG_MIN, y1 = LONG_MIN;
    for (const RawShape& s : raw) {
        if (!names.count(s.name)) problems.push_back("outline " + s.name + " is not a state of states.dat");
        for (const auto& ring : s.rings)
            for (const auto& [x, y] : ring) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (!problems.empty() || x1 <= x0 || y1 <= y0) {
        std::string msg = "region map:";
        for (const auto& p : problems) msg += "\n  " + p;
        throw BuildError(msg);
    }
    // One scale for both axes, the outlines centred in the picture.
    const double scale = std::min(double(kMapWidth - 2 * kMargin) / double(x1 - x0),
                                  double(kMapHeight - 2 * kMargin) / double(y1 - y0));
    const double ox = (kMapWidth - scale * double(x1 - x0)) / 2;
    const double oy = (kMapHeight - scale * double(y1 - y0)) / 2;
    RegionMap map;
    for (const RawShape& s : raw) {
        StateShape shape{s.name, {}};
        for (const auto& ring : s.rings) {
            std::vector<MapPoint> pts;
            for (const auto& [x, y] : ring) {
                const MapPoint m{static_cast<int>(ox + scale * double(x - x0) + 0.5),
                                 static_cast<int>(oy + scale * double(y - y0) + 0.5)};
                if (pts.empty() || pts.back().x != m.x || pts.back().y != m.y) pts.push_back(m);
            }
            if (pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y)
                pts.pop_back();
            // Islands the picture is too small to show.
            if (pts.size() >= 3) shape.rings.push_back(std::move(pts));
        }
        if (shape.rings.empty()) problems.push_back(s.name + " is too small to show");
        map.shapes.push_back(std::move(shape));
    }
    // The District is a few pixels wide: a square beside it in the Atlantic takes its clicks too.
    for (StateShape& s : map.shapes) {
        if (s.name != kDistrict || s.rings.empty()) continue;
        long sx = 0, sy = 0, n = 0;
        for (const MapPoint& m : s.rings[0]) sx += m.x, sy += m.y, ++n;
        const MapPoint c{static_cast<int>(sx / n), static_cast<int>(sy / n)};
        const int left = c.x + kCalloutDx, top = c.y + kCalloutDy;
        s.rings.push_back({{left, top},
                           {left + kCalloutSize, top},
                           {left + kCalloutSize, top + kCalloutSize},
                           {left, top + kCalloutSize}});
        map.dcLeader = {c, {left, top + kCalloutSize / 2}};
    }
    if (map.dcLeader.empty()) problems.push_back("no District of Columbia for its callout");
    for (const StateShape& s : map.shapes)
        for (const auto& ring : s.rings)
            for (const MapPoint& m : ring)
                if (m.x < 0 || m.y < 0 || m.x >= kMapWidth || m.y >= kMapHeight)
                    problems.push_back(s.name + " reaches outside the picture");
    if (!problems.empty()) {
        std::string msg = "region map:";
        for (const auto& p : problems) msg += "\n  " + p;
        throw BuildError(msg);
    }
    return map;
}

std::string ShapeFileText(const RegionMap& map) {
    std::string text;
    for (const StateShape& s : map.shapes) {
        text += s.name;
        for (const auto& ring : s.rings) {
            text += ',';
            for (std::size_t i = 0; i < ring.size(); ++i)
                text += (i ? " " : "") + std::to_string(ring[i].x) + " " + std::to_string(ring[i].y);
        }
        text += "\n";
    }
    return text;
}

std::vector<GuidePage> GuidePages() {
    const std::string head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    return {
        {"shiploc.rtf",
         head + "{\\b\\fs24 Shipping locations\\par}"
                "Shipping locations are defined by a three-character ZIP or postal code: the first "
                "three digits of a ZIP code, or the first three characters of a Canadian postal "
                "code.\\par "
                "A shipment that originates in one of your shipping locations is priced with that "
                "location's {\\b outbound} discount program and FAK profile; a shipment destined "
                "for one is priced with its {\\b inbound} program and profile. Any other shipment "
                "gets the default profile.\\par "
                "With no locations defined, the list holds the one entry ALL: the default "
                "program for all shipments.\\par}"},
        {"newloc.rtf",
         head + "{\\b\\fs24 A new shipping location\\par}"
                "Type the first three digits of the ZIP code, or the first three characters of "
                "the postal code, of the dock that ships or receives the freight, then click "
                "{\\b OK}. Letters are taken in upper case.\\par "
                "The new location starts with a region for each regional company, and default "
                "discounts, floors and FAK profiles for each region and direction. Change them "
                "with the Discounts link.\\par "
                "Click {\\b Cancel} to leave without adding a location.\\par}"},
        {"adding.rtf",
         head + "{\\b\\fs24 Adding shipping location\\par}"
                "Every state and province is given its region, and every region its inbound and "
                "outbound discount program and FAK profile. This takes a moment.\\par}"},
    };
}

void WriteRegionMap(const RegionMap& map, const std::string& installDir) {
    const fs::path root(installDir);
    fs::create_directories(root / "graphics");
    fs::create_directories(root / "HLV199");
    replaceFile(root / "graphics" / "usa_poly.txt", ShapeFileText(map));
    replaceFile(root / "graphics" / "usa.bmp", drawPicture(map));
    for (const GuidePage& g : GuidePages()) replaceFile(root / "HLV199" / g.file, g.rtf);
}

}  // namespace quotiva::sampledata
