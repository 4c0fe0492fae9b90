/*
 * Builds the About dialog in one pass from fixed labels, then fills two of them from the shared
 * context: the version from the settings store and the notice from the tariff's effective date.
 * AboutNotice touches no widget, so its text can be had without a window. The Done link closes the
 * dialog through accept(). Pointer moves over that link highlight it, and moves that reach the
 * dialog itself undo the highlight.
 */
#include "windows/about_window.h"

#include <QLabel>

#include "common/carrier_info.h"
#include "tariffdata/settings_keys.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/reference_common.h"
#include "windows/twips.h"

namespace quotiva {

// The date goes in exactly as given, neither parsed nor checked; an empty one gives "in effect .
// Upon request".
std::string AboutNotice(const std::string& effectiveDate) {
    // Held as a std::string so that the chain below, which begins with a literal, joins strings.
    const std::string carrier = kCarrierName;
    return "The data provided by the " + carrier +
           " Quotiva software represents "
           "information from Tariff HLVD 599 in effect " +
           effectiveDate +
           ".  Upon request, current tariff information is available for "
           "inspection and review at each " +
           carrier +
           " regional component general "
           "office.  Freight charges that are shown by " +
           carrier +
           " Quotiva "
           "software are for information purposes only and do not take "
           "precedence over the most current tariff rates and charges.  "
           "Actual prices for " +
           carrier +
           " services will be based on weight, "
           "National Motor Freight Class, conditions of tender and the "
           "pricing agreement that exists between " +
           carrier +
           " and the debtor "
           "for these services at the time a shipment is tendered.";
}

frmAbout::frmAbout(AppContext& ctx, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(" ");
    PrepareReferenceWindow(this, ctx.td.installDir, QColor(255, 255, 255));
    // The size is fixed because every label below has a set place. At 15 twips to the pixel, 7200
    // by 6000 is 480 by 400 pixels.
    setFixedSize(TwipsToPx(7200), TwipsToPx(6000));

    DecorationPicture(this, "Image1", ctx.td.installDir, 240, 240, 1300, 1300);
    ReferenceLabel(this, "hdlTQ2001", "Quotiva2002 for Windows", 1800, 240, 5000, 450, 16, true);
    ReferenceLabel(this, "hdlHLV", QString(kCarrierName) + " Freight Services", 1800, 700, 5000,
                   400, 12, true);
    lblVersion = ReferenceLabel(this, "lblVersion", "Version #", 1800, 1150, 5000, 300);
    OrangeRule(this, "Line1", 240, 1700, 6700);
    ReferenceLabel(this, "Label8", QString("Thank you for choosing ") + kCarrierName + "!", 240,
                   1850, 4000, 300, 10, true);
    ReferenceLabel(this, "Label7", "Tariff HLVD 599", 4700, 1850, 2200, 300, 10, true)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReferenceLabel(this, "Label6", "NOTICE TO USER", 240, 2250, 6700, 300, 10, true);
    lblAbout = ReferenceLabel(this, "lblAbout", "", 240, 2550, 6700, 2700, 9);
    lblDone = ReferenceLink(this, "lblDone", "Done", 6000, 5400, 900, 350, 11);
    connect(lblDone, &LinkLabel::clicked, this, &QDialog::accept);
    connect(lblDone, &LinkLabel::mouseMoved, this, [this] { HighlightLabelBlue(lblDone, this); });
    ResetLabelsBlack(this);

    // ctx.settings must be set before this window is built, as the pointer is used without a test.
    lblVersion->setText(QString::fromStdString(ctx.settings->Get(settings::kVersion)));
    lblAbout->setText(QString::fromStdString(AboutNotice(ctx.td.EffectiveDate)));
}

void frmAbout::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsBlack(this);
    unsetCursor();
}

}  // namespace quotiva
