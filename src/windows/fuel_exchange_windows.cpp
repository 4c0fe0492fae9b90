#include "windows/fuel_exchange_windows.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "rating/quote_ui.h"
#include "windows/carrier_pages.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/reference_common.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// Digits with at most one point and at least one digit: what the masks can produce.
bool plainNumber(const std::string& s, double& value) {
    int points = 0, digits = 0;
    for (char c : s) {
        if (c == '.') ++points;
        else if (c >= '0' && c <= '9') ++digits;
        else return false;
    }
    if (points > 1 || digits == 0) return false;
    value = std::stod(s);
    return true;
}

std::string formatted(const char* format, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

QLineEdit* maskedBox(QWidget* parent, const char* name, const char* mask, int l, int t, int w) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(mask);
    QFont f("Arial");
    f.setPointSizeF(12);
    f.setBold(true);
    box->setFont(f);
    box->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(box, l, t, w, 400);
    return box;
}

// Done of either window: stores the value; false (after telling the user) when the settings
// file cannot be written.
bool store(AppContext& ctx, const SettingKey& key, const std::string& value, const char* what) {
    try {
        ctx.settings->Save(key, value);
        return true;
    } catch (const std::runtime_error& e) {
        ShowMessage(ctx, std::string(e.what()) + "  The " + what + " was not saved.", kMsgNotice,
                    "Settings not saved");
        return false;
    }
}

QLabel* flag(QWidget* parent, const char* name, const std::string& installDir, const char* file,
             int l, int t) {
    auto* img = new QLabel(parent);
    img->setObjectName(name);
    img->setPixmap(QPixmap(QString::fromStdString(installDir + "/graphics/" + file)));
    SetTwipsGeometry(img, l, t, 900, 600);
    return img;
}

}  // namespace

std::string FuelSurchargeBoxText(const std::string& stored) {
    double v = 0;
    if (!plainNumber(stored, v) || v > 99.9) return "00.0";
    // "9.96" would round to three whole digits; the box holds two.
    const std::string text = formatted("%04.1f", v);
    return text.size() == 4 ? text : "00.0";
}

std::string ExchangeRateBoxText(const std::string& stored) {
    double v = 0;
    if (!plainNumber(stored, v) || v >= 9.99995) return "";
    return formatted("%.4f", v);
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
    ReferenceLabel(this, "Label1", "Current Halvard Fuel Surcharge %", 1400, 300, 2500, 500, 11,
                   true);
    // Two digits, a point and one; an unfilled place shows (and stores) as 0.
    mskFSC = maskedBox(this, "mskFSC", "00.0;0", 4000, 330, 900);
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

    mskFSC->setText(QString::fromStdString(FuelSurchargeBoxText(ctx.settings->Get(settings::kFuelSurcharge))));
}

bool frmFuelSurcharge::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == mskFSC && ev->type() == QEvent::FocusIn)
        QTimer::singleShot(0, mskFSC, [this] { mskFSC->setSelection(0, 4); });
    else if (obj != mskFSC && ev->type() == QEvent::MouseMove)  // the picture
        mouseMoveEvent(nullptr);
    return QDialog::eventFilter(obj, ev);
}

void frmFuelSurcharge::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsWhite(this);
    unsetCursor();
}

void frmFuelSurcharge::lblDone_Click() {
    if (store(ctx_, settings::kFuelSurcharge, mskFSC->displayText().toStdString(),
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
    mskCdnRate = maskedBox(this, "mskCdnRate", "0.0000;_", 4050, 350, 1100);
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
    mskCdnRate->setText(QString::fromStdString(ExchangeRateBoxText(ctx_.td.settings.ExchangeRateText)));
    mskCdnRate->setFocus(Qt::OtherFocusReason);
    // Selected once the focus has arrived, which puts the cursor back to the start of a mask.
    QTimer::singleShot(0, mskCdnRate, [this] {
        mskCdnRate->setSelection(0, static_cast<int>(mskCdnRate->displayText().trimmed().size()));
    });
}

void frmCdnRate::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsBlack(this);
    unsetCursor();
}

void frmCdnRate::lblDone_Click() {
    const std::string rate = ExchangeRateFromBox(mskCdnRate->displayText().toStdString());
    if (!store(ctx_, settings::kExchangeRate, rate, "exchange rate")) return;
    ctx_.td.settings.ExchangeRateText = rate;
    accept();
}

void frmCdnRate::lblExchFromWeb_Click() {
    if (ctx_.windows.WebPage) ctx_.windows.WebPage(kWebPageExchange);
    // Coming back from the carrier's page shows what is stored, not what was typed before.
    Form_Activate();
}

}  // namespace quotiva
