/*
 * Loads numbered picture series from the installation and shows the one for a count of days in a
 * label. Both series go through one cache, so a picture's file is read on the first request only.
 * The plain ShowTransitDays caps the count, sets the label and hides it for 0; the overload with a
 * colour runs it first and then replaces the pixmap with a recoloured one. PictureOnBackground
 * does that recolouring by sorting the pixels into background, edge and inner ones and treating
 * each kind differently.
 */
#include "windows/transit_days.h"

#include <QImage>
#include <QLabel>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/installation_picture.h"

namespace quotiva {

namespace {

// The key joins folder and stem, so the two series of one folder are separate entries. Handing out
// references is sound because std::map does not move its elements and nothing is erased here.
// Picture n sits at index n - 1. Files changed after the first request are not noticed until the
// program restarts.
const std::array<QPixmap, 9>& pictureList(const std::string& installDir, const char* stem) {
    static std::map<std::string, std::array<QPixmap, 9>> cache;
    const std::string key = installDir + "|" + stem;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::array<QPixmap, 9> list;
    for (int n = 1; n <= 9; ++n)
        list[n - 1] =
            LoadInstallationPicture(installDir + "/graphics/" + stem + std::to_string(n) + ".png");
    return cache.emplace(key, std::move(list)).first->second;
}

}  // namespace

const std::array<QPixmap, 9>& TransitDayPictures(const std::string& installDir) {
    return pictureList(installDir, "days");
}

const std::array<QPixmap, 9>& BubblePictures(const std::string& installDir) {
    return pictureList(installDir, "bubble");
}

QPixmap PictureOnBackground(const QPixmap& picture, const QColor& background) {
    QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) return picture;
    const int w = img.width(), h = img.height();
    // The mask drops the alpha byte, so pixels are compared by colour alone; each keeps its own
    // alpha in the result.
    const QRgb key = img.pixel(0, 0) & 0xFFFFFF;
    enum Kind : char { Inner, Edge, Back };
    std::vector<char> kind(static_cast<std::size_t>(w) * h, Inner);
    auto at = [&](int x, int y) -> char& { return kind[static_cast<std::size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == key) at(x, y) = Back;
    auto touches = [&](int x, int y, Kind k) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h && at(nx, ny) == k)
                    return true;
            }
        return false;
    };
    // Marking in place is fine because the test looks only for Back, which this pass neither adds
    // nor removes. An Edge set earlier in the scan cannot turn its neighbours into edges, so the
    // rim stays one pixel wide, diagonals included.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) == Inner && touches(x, y, Back)) at(x, y) = Edge;

    const double bk[3] = {double(qRed(key)), double(qGreen(key)), double(qBlue(key))};
    const double to[3] = {double(background.red()), double(background.green()),
                          double(background.blue())};
    // Results go to a copy, so the neighbours read below still have their original colours.
    QImage out = img;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = img.pixel(x, y);
            if (at(x, y) == Back) {
                out.setPixel(x, y, qRgba(background.red(), background.green(), background.blue(),
                                         qAlpha(p)));
                continue;
            }
            if (at(x, y) != Edge) continue;
            // The colour the edge pixel blends with the background: its inner neighbours'.
            double fg[3] = {0, 0, 0};
            int n = 0;
            // Averages the inner pixels of the 5 x 5 square around the edge pixel. Edge pixels are
            // left out because they already contain some of the background.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || at(nx, ny) != Inner) continue;
                    const QRgb q = img.pixel(nx, ny);
                    fg[0] += qRed(q), fg[1] += qGreen(q), fg[2] += qBlue(q);
                    ++n;
                }
            const double px[3] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
            if (n == 0)
                std::copy(px, px + 3, fg);  // a thin line: taken as all foreground
            else
                for (double& c : fg) c /= n;
            // Share of the foreground in the pixel, along the line from background to foreground.
            double num = 0, den = 0;
            // Projects the pixel onto the line from background to foreground, then swaps the
            // background's part for the new colour. With white behind, black in front and a grey
            // of 128, share is 127/255, about 0.498. On a new background of (255, 165, 0) green
            // becomes 128 + 0.502 * (165 - 255), rounded to 83, and the pixel ends as (128, 83,
            // 0). If den is 0, share is 1 and the pixel keeps its colour.
            for (int c = 0; c < 3; ++c) {
                num += (px[c] - bk[c]) * (fg[c] - bk[c]);
                den += (fg[c] - bk[c]) * (fg[c] - bk[c]);
            }
            const double share = den > 0 ? std::clamp(num / den, 0.0, 1.0) : 1.0;
            int rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = std::clamp(
                    static_cast<int>(std::lround(px[c] + (1 - share) * (to[c] - bk[c]))), 0, 255);
            out.setPixel(x, y, qRgba(rgb[0], rgb[1], rgb[2], qAlpha(p)));
        }
    }
    return QPixmap::fromImage(out);
}

void ShowTransitDays(const std::string& installDir, std::uint8_t& days, QLabel* imgDays,
                     const QColor& background) {
    // Must come first: it caps days through the reference, so days - 1 below stays within the nine
    // pictures once 0 has been ruled out.
    ShowTransitDays(installDir, days, imgDays);
    if (days == 0) return;
    imgDays->setPixmap(PictureOnBackground(TransitDayPictures(installDir)[days - 1], background));
}

// The cap reaches the caller's variable: 12 comes back as 9 and shows the picture at index 8. The
// label's "picture" property holds the number shown, or 0 while it is hidden.
void ShowTransitDays(const std::string& installDir, std::uint8_t& days, QLabel* imgDays) {
    if (days >= 9) days = 9;
    if (days == 0) {
        imgDays->hide();
        imgDays->setProperty("picture", 0);
        return;
    }
    imgDays->setPixmap(TransitDayPictures(installDir)[days - 1]);
    imgDays->setProperty("picture", static_cast<int>(days));
    imgDays->show();
}

}  // namespace quotiva
