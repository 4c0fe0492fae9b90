#pragma once
// The transit-days picture: nine pictures "graphics/days1.png" to "days9.png" of the
// installation (the image list imglDays), the one for n days shown in a window's imgDays.

#include <QColor>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <string>

class QLabel;

namespace quotiva {

// The nine pictures of an installation, read once per folder; a missing file gives an empty
// picture.
const std::array<QPixmap, 9>& TransitDayPictures(const std::string& installDir);

// Caps `days` at 9 (written back) and shows picture `days` in imgDays. No picture stands for 0
// days, which means the service days are unknown: imgDays is then hidden.
void ShowTransitDays(const std::string& installDir, std::uint8_t& days, QLabel* imgDays);

// The same on a window of another colour: the picture's background (the colour of its top-left
// pixel, the main window's) is drawn in `background`, its anti-aliased edge blended to it.
void ShowTransitDays(const std::string& installDir, std::uint8_t& days, QLabel* imgDays,
                     const QColor& background);

// `picture` with its background colour (that of its top-left pixel) replaced by `background`.
// The pixels along the background are taken as blends of it and their inner neighbours and are
// blended to `background` in the same proportion, so no rim of the old colour stays.
QPixmap PictureOnBackground(const QPixmap& picture, const QColor& background);

// The nine pictures of the main window's decoration, "graphics/bubble1.png" to "bubble9.png".
const std::array<QPixmap, 9>& BubblePictures(const std::string& installDir);

}  // namespace quotiva
