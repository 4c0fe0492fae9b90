/*
 * Recolours a window's labels through their palettes and changes its pointer. Each highlight first
 * resets the window's own labels and then colours one, so moving from link to link leaves no
 * earlier one lit. Blue goes with a black reset, orange with a white one.
 */
#include "windows/link_labels.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <map>

#include "platform/installation_picture.h"

namespace quotiva {

void SetForeColor(QLabel* label, const QColor& c) {
    QPalette p = label->palette();
    // Highlights run on every mouse move, so an unchanged colour returns before the palette is
    // touched.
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
    // findChildren also descends into dialogs parented to this window; comparing window() drops
    // their labels.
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

QCursor HandCursor(const std::string& installDir) {
    static std::map<std::string, QCursor> cache;
    auto it = cache.find(installDir);
    if (it != cache.end()) return it->second;
    const QCursor c = LoadInstallationCursor(installDir + "/graphics/finger.cur",
                                             QCursor(Qt::PointingHandCursor));
    // The fallback is cached too, so a cursor file added later is not noticed while the program
    // runs.
    cache.emplace(installDir, c);
    return c;
}

}  // namespace quotiva
