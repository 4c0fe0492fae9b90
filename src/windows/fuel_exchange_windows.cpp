#include "windows/fuel_exchange_windows.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "common/carrier_info.h"
#include "platform/installation_picture.h"
#include "platform/message_box.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/settings_store.h"
#include "windows/carrier_pages.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/masked_number_box.h"
#include "windows/message_window.h"
#include "windows/reference_common.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

std::string formatted(const char* format, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// A stored value that is a plausible number but more than the box can show.
DataError BoxCannotHold(const SettingsStore& settings, const SettingKey& k, const char* most) {
    return DataError(kErrUserSetting, std::string("The setting \"") + k.key + "\" of section \"" +
                                          k.section + "\" holds '" + settings.Get(k) +
                                          "', more than the box holds (" + most + ").");
}

// Tells the user that the stored value cannot be shown, and what Done will do, in the standard
// message box: the setting's name and value need more room than the message window has.
void ReportStoredValue(AppContext& ctx, QWidget* over, const DataError& e, const char* what,
                       const char* title) {
    ReportError(ctx, over, NumberedFailureReport(title), e.number(),
                e.description() + "\n\nType the current " + what + " and click Done to store it.");
}

QLineEdit* maskedBox(QLineEdit* box, const char* name, int l, int t, int w) {
    box->setObjectName(name);
    QFont f("Arial");
    f.setPointSizeF(12);
    f.setBold(true);
    box->setFont(f);
    box->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(box, l, t, w, 400);
    return box;
}

// Done of either window: stores the value; false (after telling the user what was not saved
// and where, with the error's number) when nothing could be stored. The window stays open with
// the value typed, so Done tries again.
bool store(AppContext& ctx, QWidget* over, const SettingKey& key, const std::string& value,
           const char* what) {
    try {
        ctx.settings->Save(key, value);
        return true;
    } catch (const DataError& e) {
        ReportError(ctx, over, NumberedFailureReport("Settings not saved"), e.number(),
                    e.description() + "\n\nThe " + what + " (" + value +
                        ") was not saved; click Done to try again.");
        return false;
    }
}

QLabel* flag(QWidget* parent, const char* name, const std::string& installDir, const char* file,
             int l, int t) {
    auto* img = new QLabel(parent);
    img->setObjectName(name);
    img->setPixmap(LoadInstallationPicture(installDir + "/graphics/" + file));
    SetTwipsGeometry(img, l, t, 900, 600);
    return img;
}

}  // namespace

std::string FuelSurchargeBoxText(const SettingsStore& settings) {
    const double v = CheckedUserSetting(settings, settings::kFuelSurcharge, kPercent);
    // Rounded to the box's one decimal; "99.96" would need three whole digits.
    const std::string text = formatted("%04.1f", v);
    if (text.size() != 4) throw BoxCannotHold(settings, settings::kFuelSurcharge, "99.9");
    return text;
}

std::string ExchangeRateBoxText(const SettingsStore& settings) {
    const std::string stored = settings.Get(settings::kExchangeRate);
    if (stored.find_first_not_of(" \t") == std::string::npos) return "";
    const double v = CheckedUserSetting(settings, settings::kExchangeRate, kExchangeRateRange);
    const std::string text = formatted("%.4f", v);
    if (text.size() != 6) throw BoxCannotHold(settings, settings::kExchangeRate, "9.9999");
    return text;
}

std::string ExchangeRateFromBox(const std::string& shown) {
    std::string out = shown;
    for (char& c : out)
        if (c == '_' || c == ' ') c = '0';
    return out;
}

// --- frmFuelSurcharge -------------------------------------------------------------------------

frmFuelSurcharge::frmFuelSurcharge(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName("frmFuelSurcharge");
    setWindowTitle(" ");
    PrepareReferenceWindow(this, ctx.td.installDir, kDarkBackground);
    setFixedSize(TwipsToPx(5400), TwipsToPx(3000));

    DecorationPicture(this, "Image1", ctx.td.installDir, 120, 120, 1100, 1100)
        ->installEventFilter(this);
    ReferenceLabel(this, "Label1", QString("Current ") + kCarrierName + " Fuel Surcharge %", 1400,
                   300, 2500, 500, 11, true);
    // Two digits, a point and one; an unfilled place shows (and stores) as 0. Typing over the
    // selected text enters a new percentage (MaskedNumberBox).
    mskFSC = maskedBox(new MaskedNumberBox("00.0;0", this), "mskFSC", 4000, 330, 900);
    mskFSC->installEventFilter(this);
    OrangeRule(this, "Line1", 1400, 1050, 3600);
    lblFSConWeb = ReferenceLink(this, "lblFSConWeb",
                                "Get the current Fuel Surcharge from our Website", 1400, 1300,
                                3600, 500, 10, false);
    lblDone = ReferenceLink(this, "lblDone", "Click here when you're done", 1400, 2200, 3600, 400);

    connect(lblDone, &LinkLabel::clicked, this, &frmFuelSurcharge::lblDone_Click);
    connect(lblFSConWeb, &LinkLabel::clicked, this, &frmFuelSurcharge::lblFSConWeb_Click);
    for (LinkLabel* l : {lblDone, lblFSConWeb})
        connect(l, &LinkLabel::mouseMoved, this, [this, l] { HighlightLabelOrange(l, this); });
    ResetLabelsWhite(this);

    // Form_Load: the stored percentage; a damaged one is told before the window opens.
    std::string shown = "00.0";
    try {
        shown = FuelSurchargeBoxText(*ctx.settings);
    } catch (const DataError& e) {
        // Before the window shows: over the window that opens it.
        ReportStoredValue(ctx, parent, e, "fuel surcharge", "Fuel Surcharge");
    }
    mskFSC->setText(QString::fromStdString(shown));
}

bool frmFuelSurcharge::eventFilter(QObject* obj, QEvent* ev) {
    // Coming to mskFSC selects its four characters: the box does that itself.
    if (obj != mskFSC && ev->type() == QEvent::MouseMove)  // the picture
        mouseMoveEvent(nullptr);
    return QDialog::eventFilter(obj, ev);
}

void frmFuelSurcharge::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsWhite(this);
    unsetCursor();
}

void frmFuelSurcharge::lblDone_Click() {
    if (store(ctx_, this, settings::kFuelSurcharge, mskFSC->displayText().toStdString(),
              "fuel surcharge"))
        accept();
}

void frmFuelSurcharge::lblFSConWeb_Click() {
    if (ctx_.windows.WebPage) ctx_.windows.WebPage(kWebPageFuelSurcharge);
}

// --- frmCdnRate -------------------------------------------------------------------------------

frmCdnRate::frmCdnRate(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("frmCdnRate");
    setWindowTitle("Canadian Exchange Rate");
    PrepareReferenceWindow(this, ctx.td.installDir, QColor(255, 255, 255));
    setFixedSize(TwipsToPx(7400), TwipsToPx(3000));

    flag(this, "imgUSFlag", ctx.td.installDir, "usflag.png", 240, 300);
    ReferenceLabel(this, "Label1", "One U.S. dollar equals", 1300, 420, 2700, 400, 10, true);
    // One whole digit: typing over the selection already reads as a person writes the rate.
    auto* rateBox = new MaskedBox("0.0000;_", this);
    mskCdnRate = maskedBox(rateBox, "mskCdnRate", 4050, 350, 1100);
    SelectOnFocus::Install(mskCdnRate, [this] { selectRate(); });
    ReferenceLabel(this, "Label2", "Canadian dollars", 5300, 420, 2000, 400, 10, true);
    flag(this, "imgCdnFlag", ctx.td.installDir, "cdnflag.png", 240, 1100);
    lblExchFromWeb =
        ReferenceLink(this, "lblExchFromWeb",
                      "Click here to get the exchange rate from our Website", 1300, 1250, 5000,
                      400, 10, false);
    lblDone = ReferenceLink(this, "lblDone", "Click here when you're done", 1300, 2100, 5000, 400);

    connect(lblDone, &LinkLabel::clicked, this, &frmCdnRate::lblDone_Click);
    connect(lblExchFromWeb, &LinkLabel::clicked, this, &frmCdnRate::lblExchFromWeb_Click);
    for (LinkLabel* l : {lblDone, lblExchFromWeb})
        connect(l, &LinkLabel::mouseMoved, this, [this, l] { HighlightLabelBlue(l, this); });
    ResetLabelsBlack(this);
}

void frmCdnRate::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void frmCdnRate::Form_Activate() {
    ctx_.td.settings.ExchangeRateText = ctx_.settings->Get(settings::kExchangeRate);
    std::string shown;
    try {
        shown = ExchangeRateBoxText(*ctx_.settings);
    } catch (const DataError& e) {
        ReportStoredValue(ctx_, this, e, "exchange rate", "Canadian Exchange Rate");
    }
    mskCdnRate->setText(QString::fromStdString(shown));
    mskCdnRate->setFocus(Qt::OtherFocusReason);
    // Selected once the focus has arrived, which puts the cursor back to the start of a mask;
    // coming back from the carrier's page, the box has kept the focus.
    QTimer::singleShot(0, mskCdnRate, [this] { selectRate(); });
}

void frmCdnRate::selectRate() {
    mskCdnRate->setSelection(0, static_cast<int>(mskCdnRate->displayText().trimmed().size()));
}

void frmCdnRate::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsBlack(this);
    unsetCursor();
}

void frmCdnRate::lblDone_Click() {
    const std::string rate = ExchangeRateFromBox(mskCdnRate->displayText().toStdString());
    if (!store(ctx_, this, settings::kExchangeRate, rate, "exchange rate")) return;
    ctx_.td.settings.ExchangeRateText = rate;
    accept();
}

void frmCdnRate::lblExchFromWeb_Click() {
    if (ctx_.windows.WebPage) ctx_.windows.WebPage(kWebPageExchange);
    // Coming back from the carrier's page shows what is stored, not what was typed before.
    Form_Activate();
}

}  // namespace quotiva
