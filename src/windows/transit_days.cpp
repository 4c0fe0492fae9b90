#include "windows/transit_days.h"

#include <QLabel>
#include <map>

namespace quotiva {

namespace {

const std::array<QPixmap, 9>& pictureList(const std::string& installDir, const char* stem) {
    static std::map<std::string, std::array<QPixmap, 9>> cache;
    const std::string key = installDir + "|" + stem;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::array<QPixmap, 9> list;
    for (int n = 1; n <= 9; ++n)
        list[n - 1].load(QString::fromStdString(installDir) + "/graphics/" + stem +
                         QString::number(n) + ".png");
    return cache.emplace(key, std::move(list)).first->second;
}

}  // namespace

const std::array<QPixmap, 9>& TransitDayPictures(const std::string& installDir) {
    return pictureList(installDir, "days");
}

const std::array<QPixmap, 9>& BubblePictures(const std::string& installDir) {
    return pictureList(installDir, "bubble");
}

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
