/*
 * Builds the labels, links, rule and picture of the reference windows, and prepares the window
 * they stand on. The builders create a child of the given parent, which then owns it, name it and
 * place it in twips.
 */
#include "windows/reference_common.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "platform/installation_picture.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// Takes a QLabel so that captions and links share one font setup; fractional point sizes are kept.
void setFont(QLabel* l, double pointSize, bool bold) {
    QFont f("Arial");
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    l->setFont(f);
}

}  // namespace

QLabel* ReferenceLabel(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                       int h, double pointSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Without this Qt guesses the format, and text that looks like HTML would be rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    setFont(label, pointSize, bold);
    SetTwipsGeometry(label, l, t, w, h);
    return label;
}

LinkLabel* ReferenceLink(QWidget* parent, const char* name, const QString& text, int l, int t,
                         int w, int h, double pointSize, bool bold) {
    auto* link = new LinkLabel(text, parent);
    link->setObjectName(name);
    link->setWordWrap(true);
    link->setTextFormat(Qt::PlainText);
    setFont(link, pointSize, bold);
    SetTwipsGeometry(link, l, t, w, h);
    return link;
}

QFrame* OrangeRule(QWidget* parent, const char* name, int l, int t, int w) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    f->setLineWidth(2);
    QPalette p = f->palette();
    // A plain QFrame line is drawn in the WindowText colour, so the rule is coloured through that
    // role.
    p.setColor(QPalette::WindowText, kOrange);
    f->setPalette(p);
    SetTwipsGeometry(f, l, t, w, 45);
    return f;
}

QLabel* DecorationPicture(QWidget* parent, const char* name, const std::string& installDir, int l,
                          int t, int w, int h) {
    auto* img = new QLabel(parent);
    img->setObjectName(name);
    const QPixmap pic = LoadInstallationPicture(installDir + "/graphics/reference.png");
    // A picture that fails to load leaves an empty label of the same size and place. Otherwise it
    // is fitted without distortion: 200 by 100 pixels in a 100 by 100 box becomes 100 by 50,
    // centred.
    if (!pic.isNull())
        img->setPixmap(pic.scaled(TwipsToPx(w), TwipsToPx(h), Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation));
    img->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(img, l, t, w, h);
    return img;
}

void PrepareReferenceWindow(QWidget* window, const std::string& installDir, const QColor& c) {
    window->setProperty("installDir", QString::fromStdString(installDir));
    // Makes move events arrive with no button pressed, which hover effects need.
    window->setMouseTracking(true);
    QPalette p = window->palette();
    p.setColor(QPalette::Window, c);
    window->setPalette(p);
    // A widget that is not a top-level window does not paint its palette's background unless this
    // is on.
    window->setAutoFillBackground(true);
}

}  // namespace quotiva
