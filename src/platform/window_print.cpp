/*
 * Paints a caption and, below it, a picture on one page of the chosen printer, working in the
 * printer's pixels. Failures go through one lambda that both reports the message and returns it in
 * the outcome. A cancelled choice returns without a report.
 */
#include "platform/window_print.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/print_module_api.h"

namespace quotiva {

namespace {
// The heading's face and size, and the screen resolution pictures are drawn for.
constexpr double kCaptionPoints = 12;
constexpr double kScreenDpi = 96;
}  // namespace

PrintOutcome PrintWindowPicture(PrinterChooser& chooser, const std::string& caption,
                                const QImage& picture,
                                const std::function<void(const std::string&)>& report) {
    const auto fail = [&](const std::string& why) {
        const std::string message = "Printing failed. " + why;
        report(message);
        return PrintOutcome{PrintOutcome::Status::Failed, message};
    };
    std::string error;
    const std::unique_ptr<ModulePrinter> printer = ChoosePrinter(chooser, error);
    // Tested before the null printer, because a null printer without an error means the user
    // cancelled.
    if (!error.empty()) return fail(error);
    if (!printer) return {PrintOutcome::Status::Cancelled, {}};
    QPagedPaintDevice& device = printer->Device();

    QPainter painter;
    if (!painter.begin(&device)) return fail("The printer could not be opened.");
    const QRectF page(QPointF(0, 0),
                      device.pageLayout().paintRectPixels(printer->Resolution()).size());

    QFont font(QString::fromStdString(PrinterFontFamily("Arial")));
    font.setPointSizeF(kCaptionPoints);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const QString heading =
        metrics.elidedText(QString::fromStdString(caption), Qt::ElideRight, page.width());
    painter.drawText(QPointF(0, metrics.ascent()), heading);

    const double top = metrics.height() * 1.5;
    const double scale = printer->Resolution() / kScreenDpi;
    QSizeF size(picture.width() * scale, picture.height() * scale);
    // At 600 dpi the scale is 6.25, so a picture 960 pixels wide becomes 6000; on a page 4800
    // wide, with height to spare, the fit is 0.8. The 1.0 keeps a small picture from being
    // enlarged, and one factor for both sides keeps its proportions.
    const double fit =
        std::min({1.0, page.width() / size.width(), (page.height() - top) / size.height()});
    size *= fit;
    painter.drawImage(QRectF(QPointF(0, top), size), picture);
    if (!painter.end() || printer->Failed())
        return fail("The printer reported an error.");
    return {PrintOutcome::Status::Printed, {}};
}

}  // namespace quotiva
