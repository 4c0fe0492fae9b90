#include "windows/link_labels.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <map>

namespace quotiva {

void SetForeColor(QLabel* label, const QColor& c) {
    QPalette p = label->palette();
    if (p.color(QPalette::WindowText) == c) return;
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

QColor ForeColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

QList<QLabel*> OwnLabels(QWidget* window) {
    QWidget* const top = window->window();
    QList<QLabel*> own;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->window() == top) own.push_back(l);
    return own;
}

void ResetLabelsBlack(QWidget* window) {
    for (QLabel* l : OwnLabels(window))
        if (!l->objectName().startsWith("hdl")) SetForeColor(l, kBlack);
}

void ResetLabelsWhite(QWidget* window) {
    for (QLabel* l : OwnLabels(window)) SetForeColor(l, kWhite);
}

void HighlightLabelBlue(QLabel* label, QWidget* window) {
    ResetLabelsBlack(window);
    SetForeColor(label, kBlue);
    window->setCursor(HandCursor(window->property("installDir").toString().toStdString()));
}

void HighlightLabelOrange(QLabel* label, QWidget* window) {
    ResetLabelsWhite(window);
    SetForeColor(label, kOrange);
    window->setCursor(HandCursor(window->property("installDir").toString().toStdString()));
}

namespace {

// A .cur file keeps the hot spot where an icon keeps planes and bit count.
QPoint curHotSpot(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray h = f.read(14);
    if (h.size() < 14) return {};
    auto u16 = [&](int at) {
        return static_cast<int>(static_cast<unsigned char>(h[at])) |
               (static_cast<int>(static_cast<unsigned char>(h[at + 1])) << 8);
    };
    return QPoint(u16(10), u16(12));
}

}  // namespace

QCursor HandCursor(const std::string& installDir) {
    static std::map<std::string, QCursor> cache;
    auto it = cache.find(installDir);
    if (it != cache.end()) return it->second;
    const QString path = QString::fromStdString(installDir) + "/graphics/finger.cur";
    QImage img(path, "cur");
    QCursor c = img.isNull() ? QCursor(Qt::PointingHandCursor)
                             : QCursor(QPixmap::fromImage(img), curHotSpot(path).x(),
                                       curHotSpot(path).y());
    cache.emplace(installDir, c);
    return c;
}

}  // namespace quotiva
