#include "windows/form3.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "platform/message_box.h"
#include "rating/quote_ui.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/lanes.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/settings_keys.h"
#include "windows/carrier_info.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/ocean_dims_window.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

const QColor kBackground(28, 63, 136);
constexpr const char* kDataEntryError = "Data Entry Error";
// The heaviest shipment the lines may add up to, exclusive.
constexpr double kWeightLimit = 100000;
// An ocean volume this large is no shipment's; its charges would overflow the single-precision
// amounts and show as "inf" on the quote.
constexpr double kOceanVolumeLimit = 100000;

// The accessorial drop-down's folded geometry, and the top below which it stops unfolding.
constexpr int kDropLeft = 120, kDropTop = 6240, kDropWidth = 1000, kDropHeight = 60;
constexpr int kDropStopTop = 4400;

QString idx(const char* name, int i) {
    return QString("%1(%2)").arg(name).arg(i);
}

std::string trimmed(const QString& s) {
    return s.trimmed().toStdString();
}

// A city name has no digit in its first two characters (a ZIP begins with one, a postal code
// has one second).
bool isCityName(const std::string& s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !(s.size() > 0 && digit(s[0])) && !(s.size() > 1 && digit(s[1]));
}

// A weight or density as the quote run can read it: digits with at most one decimal point and
// nothing else, above zero. Val would read "1,200" as 1 and "12abc" as 12.
bool isPositiveNumber(const std::string& s) {
    if (s.empty()) return false;
    int points = 0, digits = 0;
    for (char c : s) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0 && Val(s) > 0;
}

std::string lineNumber(int i) {
    return " " + std::to_string(i + 1);
}

std::string offshoreRegionName(const std::string& state) {
    if (state == "AK") return "Alaska";
    if (state == "HI") return "Hawaii";
    if (state == "PR") return "Puerto Rico";
    return state;
}

// Fonts differ between machines, so a control placed in twips grows until its whole caption
// shows: a link cut to "Bill of Lading Sys" reads as another link. Wrapped labels grow downward.
void fitCaption(QLabel* l) {
    if (l->text().isEmpty()) return;
    int w = l->width(), h = l->height();
    if (l->wordWrap()) {
        h = std::max(h, l->heightForWidth(w));
    } else {
        const QSize hint = l->sizeHint();
        w = std::max(w, hint.width());
        h = std::max(h, hint.height());
    }
    if (w == l->width() && h == l->height()) return;
    const QRect t = TwipsGeometry(l);
    SetTwipsGeometry(l, t.left(), t.top(), w * kTwipsPerPixel, h * kTwipsPerPixel);
}

// The help desk's lines show whole, without scrolling.
void fitText(QTextEdit* box) {
    box->setLineWrapMode(QTextEdit::NoWrap);
    const QSizeF doc = box->document()->size();
    const int frame = 2 * box->frameWidth();
    const int w = std::max(box->width(), static_cast<int>(std::ceil(doc.width())) + frame);
    const int h = std::max(box->height(), static_cast<int>(std::ceil(doc.height())) + frame);
    const QRect t = TwipsGeometry(box);
    SetTwipsGeometry(box, t.left(), t.top(), w * kTwipsPerPixel, h * kTwipsPerPixel);
}

void setWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, kWhite);
    w->setPalette(p);
}

}  // namespace

Form3::Form3(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), q_(ctx.q) {
    setObjectName("Form3");
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    setMouseTracking(true);
    setFixedSize(TwipsToPx(10700), TwipsToPx(7300));
    buildControls();
    buildLinks();
    for (QLabel* l : findChildren<QLabel*>()) fitCaption(l);
    fitText(lblHelpDesk);
    installFilters();
    ctx_.MainWindow = this;
}

Form3::~Form3() {
    if (ctx_.MainWindow == this) ctx_.MainWindow = nullptr;
}

QLabel* Form3::addLabel(const char* name, const QString& caption, int left, int top, int width,
                        int height) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

LinkLabel* Form3::addLink(const char* name, const QString& caption, int left, int top,
                          int width) {
    auto* l = new LinkLabel(caption, this);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSizeF(9.5);
    f.setBold(true);
    l->setFont(f);
    SetTwipsGeometry(l, left, top, width, 285);
    return l;
}

void Form3::buildControls() {
    Label1 = addLabel("Label1", "Quotiva", 4700, 120, 3000, 600);
    QFont big = Label1->font();
    big.setPointSizeF(24);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = addLabel("Label2", "2 0 0 2", 7700, 300, 1500, 400);
    QFont mid = Label2->font();
    mid.setPointSizeF(12);
    Label2->setFont(mid);
    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    SetTwipsGeometry(Line1, 4700, 760, 5700, 30);
    Line2 = new QFrame(this);
    Line2->setObjectName("Line2");
    Line2->setFrameShape(QFrame::VLine);
    SetTwipsGeometry(Line2, 4550, 900, 30, 5400);

    lblorigin = new LinkLabel("Origin", this);
    lblorigin->setObjectName("lblorigin");
    SetTwipsGeometry(lblorigin, 4700, 1000, 1100, 300);
    txtOzip = new QLineEdit(this);
    txtOzip->setObjectName("txtOzip");
    SetTwipsGeometry(txtOzip, 5900, 980, 1500, 315);
    lblOrigCityState = addLabel("lblOrigCityState", "", 7500, 1000, 3000, 300);
    lblDest = addLabel("lblDest", "Destination", 4700, 1400, 1100, 300);
    txtdzip = new QLineEdit(this);
    txtdzip->setObjectName("txtdzip");
    SetTwipsGeometry(txtdzip, 5900, 1380, 1500, 315);
    lblDestCityState = addLabel("lblDestCityState", "", 7500, 1400, 3000, 300);

    lblChooseCity = addLabel("lblChooseCity", kChooseCityCaption, 7500, 1700, 3000, 285);
    lstCities = new QListWidget(this);
    lstCities->setObjectName("lstCities");
    SetTwipsGeometry(lstCities, 7500, 2040, 3000, 1800);
    lblChooseCity->hide();
    lstCities->hide();

    hdlCommodities = addLabel("hdlCommodities", "Commodities", 4700, 1900, 2500, 300);
    for (int i = 0; i < kLineCount; ++i) {
        const int top = 2250 + i * 380;
        lblweight[i] = addLabel("", "Weight", 4700, top, 700, 300);
        lblweight[i]->setObjectName(idx("lblweight", i));
        txtWeight[i] = new QLineEdit(this);
        txtWeight[i]->setObjectName(idx("txtWeight", i));
        SetTwipsGeometry(txtWeight[i], 5400, top - 20, 1100, 315);
        lblClass[i] = addLabel("", "Class", 6560, top, 790, 300);
        lblClass[i]->setObjectName(idx("lblClass", i));
        cmbclass[i] = new QComboBox(this);
        cmbclass[i]->setObjectName(idx("cmbclass", i));
        cmbclass[i]->setEditable(true);
        cmbclass[i]->setInsertPolicy(QComboBox::NoInsert);
        SetTwipsGeometry(cmbclass[i], 7350, top - 20, 1100, 315);
        txtDensity[i] = new QLineEdit(this);
        txtDensity[i]->setObjectName(idx("txtDensity", i));
        SetTwipsGeometry(txtDensity[i], 7350, top - 20, 1100, 315);
        txtDensity[i]->hide();
        txtDensity[i]->setEnabled(false);
        lblPCF[i] = addLabel("", "(pcf)", 8500, top, 600, 300);
        lblPCF[i]->setObjectName(idx("lblPCF", i));
        lblPCF[i]->hide();
    }

    lblService = new LinkLabel("Halvard Service Standard", this);
    lblService->setObjectName("lblService");
    SetTwipsGeometry(lblService, 9100, 2000, 1550, 450);
    lblService->setWordWrap(true);
    imgDays = new LinkLabel("", this);
    imgDays->setObjectName("imgDays");
    SetTwipsGeometry(imgDays, 9400, 2450, 750, 750);
    imgDays->hide();
    lblCall = addLabel("lblCall", "  Call your local Halvard Service Center  ", 6300, 3300, 4300,
                       300);
    lblCall->setAutoFillBackground(true);
    QPalette callPal = lblCall->palette();
    callPal.setColor(QPalette::Window, QColor(64, 64, 64));
    lblCall->setPalette(callPal);
    lblCall->hide();

    lblDensity = addLabel("lblDensity",
                          "Enter the volume, in cubic feet, of the shipment.  If you don't know "
                          "the volume, ",
                          4700, 4150, 5700, 480);
    lblDensity->setWordWrap(true);
    // The link goes on the line below the sentence it ends: placed beside the wrapped text, it
    // would cover the text's last words whenever the font wraps it differently.
    lblClickHere = new LinkLabel("click here", this);
    lblClickHere->setObjectName("lblClickHere");
    SetTwipsGeometry(lblClickHere, 4700, 4650, 1100, 285);
    txtOceanDensity = new QLineEdit(this);
    txtOceanDensity->setObjectName("txtOceanDensity");
    SetTwipsGeometry(txtOceanDensity, 4700, 4980, 1100, 315);
    chkHawaiiWillCall = new QCheckBox("Check this box if you want to Will Call this shipment", this);
    chkHawaiiWillCall->setObjectName("chkHawaiiWillCall");
    SetTwipsGeometry(chkHawaiiWillCall, 4700, 5330, 5600, 300);
    chkHawaiiWillCall->setAutoFillBackground(true);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDensity, lblClickHere, txtOceanDensity,
                                                      chkHawaiiWillCall})
        w->hide();

    lblrate = new LinkLabel("Rate this shipment", this);
    lblrate->setObjectName("lblrate");
    QFont rf = lblrate->font();
    rf.setPointSizeF(14);
    rf.setBold(true);
    lblrate->setFont(rf);
    SetTwipsGeometry(lblrate, 4700, 5720, 3500, 450);
    lblrate->setToolTip("  Click here to rate the shipment  (or use Alt-R)  ");

    lstAccessorials = new QListWidget(this);
    lstAccessorials->setObjectName("lstAccessorials");
    lstAccessorials->setSelectionMode(QAbstractItemView::MultiSelection);
    SetTwipsGeometry(lstAccessorials, kDropLeft, kDropTop, kDropWidth, kDropHeight);
    lstAccessorials->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);

    imgBubble = new QLabel(this);
    imgBubble->setObjectName("imgBubble");
    SetTwipsGeometry(imgBubble, 8600, 5800, 750, 750);
    imgBubble->lower();
    timBubble = new QTimer(this);
    timBubble->setObjectName("timBubble");
    timBubble->setInterval(3000);
    connect(timBubble, &QTimer::timeout, this, &Form3::timBubble_Timer);
    timSleep = new QTimer(this);
    timSleep->setObjectName("timSleep");
    timSleep->setInterval(1000);
    connect(timSleep, &QTimer::timeout, this, &Form3::timSleep_Timer);

    connect(txtOzip, &QLineEdit::textChanged, this, &Form3::txtOzip_Change);
    connect(txtdzip, &QLineEdit::textChanged, this, &Form3::txtdzip_Change);
    connect(lblorigin, &LinkLabel::doubleClicked, this, &Form3::lblorigin_DblClick);
    connect(lstAccessorials, &QListWidget::itemSelectionChanged, this, [this] {
        if (!fillingAccessorials_) lstAccessorials_Click();
    });
    connect(lblClickHere, &LinkLabel::clicked, this, &Form3::lblClickHere_Click);
    connect(lblClickHere, &LinkLabel::mouseMoved, this, [this] {
        lblHelpDesk->hide();
        HighlightLabelOrange(lblClickHere, this);
    });
    connect(imgDays, &LinkLabel::mouseMoved, this, [this] {
        if (ctx_.TransitDays >= 9) lblCall->show();
    });
    connect(lblrate, &LinkLabel::clicked, this, &Form3::lblrate_Click);
    connect(lblrate, &LinkLabel::mouseMoved, this,
            [this] { hover(lblrate, "lblRate", false, false, -1); });

    // Entry order: origin, destination, then each line's weight and class (or density).
    QWidget* prev = txtOzip;
    auto chain = [&prev](QWidget* next) {
        QWidget::setTabOrder(prev, next);
        prev = next;
    };
    chain(txtdzip);
    for (int i = 0; i < kLineCount; ++i) {
        chain(txtWeight[i]);
        chain(cmbclass[i]);
        chain(txtDensity[i]);
    }
    chain(txtOceanDensity);
    chain(chkHawaiiWillCall);

    // Form_Load's colours: the dark background, the orange rules, white captions.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    for (QFrame* line : {Line1, Line2}) {
        QPalette lp = line->palette();
        lp.setColor(QPalette::WindowText, kOrange);
        line->setPalette(lp);
        line->setLineWidth(2);
    }
    // A check box fills its background with the button colour and writes with the button text
    // colour, not the window's.
    QPalette cp = chkHawaiiWillCall->palette();
    cp.setColor(QPalette::Window, kBackground);
    cp.setColor(QPalette::Button, kBackground);
    cp.setColor(QPalette::WindowText, kWhite);
    cp.setColor(QPalette::ButtonText, kWhite);
    chkHawaiiWillCall->setPalette(cp);
}

void Form3::buildLinks() {
    hdlOptions = addLabel("hdlOptions", "Tools", 120, 1000, 1800, 330);
    QFont hf = hdlOptions->font();
    hf.setPointSizeF(12);
    hf.setBold(true);
    hdlOptions->setFont(hf);
    lblBOL = addLink("lblBOL", "Bill of Lading System", 120, 1500, 2900);
    lblRateSheets = addLink("lblRateSheets", "Rate Sheets", 120, 1900, 1700);
    lblCustomize = addLink("lblCustomize", "Customize", 120, 2300, 1700);
    lblRulesTariff = addLink("lblRulesTariff", "Rules Tariff", 120, 2700, 1700);
    lblHelp = addLink("lblHelp", "Help", 120, 3100, 1700);
    lblExit = addLink("lblExit", "Exit", 120, 3500, 1700);

    // The groups sit beside their top-level link, clear of it and of the rule on their right, so
    // each link's area is its own under the mouse.
    lblApplyAccessorials = addLink("lblApplyAccessorials", "Accessorial charges", 1900, 2300, 2550);
    lblApplyAccessorials->setToolTip("  Click here to apply Accessorial charges to this shipment");
    lblCdnEXC = addLink("lblCdnEXC", "Canadian Exchange...", 1900, 2600, 2550);
    lblDiscounts = addLink("lblDiscounts", "Discounts/F.A.K.s...", 1900, 2900, 2550);
    lblFSC = addLink("lblFSC", "Fuel Surcharge...", 1900, 3200, 2550);
    lblShipLoc = addLink("lblShipLoc", "Shipping Locations...", 1900, 3500, 2550);
    lblQuickRef = addLink("lblQuickRef", "Quick reference...", 1900, 2700, 2550);
    lblDetail = addLink("lblDetail", "Detail...", 1900, 3000, 2550);
    lblContents = addLink("lblContents", "Contents...", 1900, 3100, 2550);
    lblIndex = addLink("lblIndex", "Index...", 1900, 3400, 2550);
    lblSearch = addLink("lblSearch", "Search for help on...", 1900, 3700, 2550);
    lblUseHelp = addLink("lblUseHelp", "How to use Help...", 1900, 4000, 2550);
    lblContactHLV = addLink("lblContactHLV", "Contact us...", 1900, 4300, 2550);
    lblFindSC = addLink("lblFindSC", "Your local Service Center...", 1900, 4600, 2550);
    lblAbout = addLink("lblAbout", "About...", 1900, 4900, 2550);
    for (LinkLabel* item : {lblApplyAccessorials, lblCdnEXC, lblDiscounts, lblFSC, lblShipLoc,
                            lblQuickRef, lblDetail, lblContents, lblIndex, lblSearch, lblUseHelp,
                            lblContactHLV, lblFindSC, lblAbout}) {
        QFont f = item->font();
        f.setBold(false);
        f.setPointSizeF(9);
        item->setFont(f);
    }
    for (int g = 0; g < 3; ++g) ShowMenuGroup(g, false);

    lblWebSite = addLink("lblWebSite", QString("Visit us at ") + kCarrierWebAddress, 4700, 6700,
                         5000);
    lblWebSite->setToolTip("Click here to visit the Halvard website  ");
    lblPony = new LinkLabel("", this);
    lblPony->setObjectName("lblPony");
    SetTwipsGeometry(lblPony, 10300, 0, 300, 300);

    lblHelpDesk = new QTextEdit(this);
    lblHelpDesk->setObjectName("lblHelpDesk");
    lblHelpDesk->setReadOnly(true);
    lblHelpDesk->setPlainText(kHelpDeskText);
    lblHelpDesk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblHelpDesk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTwipsGeometry(lblHelpDesk, 120, 5300, 4200, 1000);
    lblHelpDesk->hide();

    struct Hover {
        LinkLabel* link;
        const char* name;
        bool whilePending;
        bool hidesHelpDesk;
        int group;
    };
    const Hover hovers[] = {
        {lblApplyAccessorials, "lblApplyAccessorials", false, true, -1},
        {lblBOL, "lblBOL", false, true, -1},
        {lblCustomize, "lblCustomize", false, true, 0},
        {lblExit, "lblExit", false, true, -1},
        {lblHelp, "lblHelp", false, true, 2},
        {lblRateSheets, "lblRateSheets", false, true, -1},
        {lblRulesTariff, "lblRulesTariff", false, true, 1},
        {lblWebSite, "lblWebSite", false, false, -1},
        {lblCdnEXC, "lblCdnEXC", true, true, -1},
        {lblDiscounts, "lblDiscounts", true, true, -1},
        {lblFSC, "lblFSC", true, true, -1},
        {lblShipLoc, "lblShipLoc", true, true, -1},
        {lblQuickRef, "lblQuickRef", true, true, -1},
        {lblDetail, "lblDetail", true, true, -1},
        {lblContents, "lblContents", true, true, -1},
        {lblIndex, "lblIndex", true, true, -1},
        {lblSearch, "lblSearch", true, true, -1},
        {lblUseHelp, "lblUseHelp", true, true, -1},
        {lblContactHLV, "lblContactHLV", true, false, -1},
        {lblFindSC, "lblFindSC", true, true, -1},
        {lblAbout, "lblAbout", true, true, -1},
    };
    for (const Hover& h : hovers)
        connect(h.link, &LinkLabel::mouseMoved, this,
                [this, h] { hover(h.link, h.name, h.whilePending, h.hidesHelpDesk, h.group); });

    connect(lblExit, &LinkLabel::clicked, this, &Form3::lblExit_Click);
    connect(lblApplyAccessorials, &LinkLabel::clicked, this, &Form3::lblApplyAccessorials_Click);
    connect(lblCustomize, &LinkLabel::clicked, this, [this] { guarded([this] { openGroup(0); }); });
    connect(lblHelp, &LinkLabel::clicked, this, [this] { guarded([this] { openGroup(2); }); });
    connect(lblRulesTariff, &LinkLabel::clicked, this, [this] {
        if (q_.CityPickPending || LastLabel_ == "lblRulesTariff") return;
        LastLabel_ = "lblRulesTariff";
        guarded([this] { openGroup(1); });
    });
    connect(lblContactHLV, &LinkLabel::clicked, this,
            [this] { guarded([this] { lblHelpDesk->show(); }); });

    // Links that open another part of the program's window, modally.
    auto& w = ctx_.windows;
    const auto opens = [this](LinkLabel* link, const std::function<void()>& open) {
        connect(link, &LinkLabel::clicked, this, [this, open] {
            guarded([&] {
                if (open) open();
            });
        });
    };
    opens(lblBOL, [&w] { if (w.BillOfLading) w.BillOfLading(); });
    opens(lblRateSheets, [this, &w] {
        timBubble->stop();
        if (w.RateSheet) w.RateSheet();
    });
    opens(lblCdnEXC, [this] { if (ctx_.ShowExchangeRateWindow) ctx_.ShowExchangeRateWindow(); });
    opens(lblDiscounts, [this] {
        const bool byLocation = ctx_.td.rsShipzips->recordCount() > 0;
        if (ctx_.ShowDiscountWindows) ctx_.ShowDiscountWindows(byLocation);
    });
    opens(lblFSC, [&w] { if (w.FuelSurcharge) w.FuelSurcharge(); });
    opens(lblShipLoc, [&w] { if (w.ShippingLocations) w.ShippingLocations(); });
    opens(lblQuickRef, [&w] { if (w.QuickReference) w.QuickReference(); });
    opens(lblDetail, [&w] { if (w.TariffRules) w.TariffRules(); });
    opens(lblFindSC, [&w] { if (w.ServiceCenterFinder) w.ServiceCenterFinder(); });
    opens(lblAbout, [&w] { if (w.About) w.About(); });
    opens(lblWebSite, [&w] { if (w.WebPage) w.WebPage(0); });
    const auto help = [this, &w](int command, int data) {
        return [this, &w, command, data] {
            if (w.Help) w.Help(helpFile_, command, data);
        };
    };
    opens(lblContents, help(3, 0));
    opens(lblIndex, help(1, 30));
    opens(lblSearch, help(261, 0));
    opens(lblUseHelp, help(4, 0));
    connect(lblPony, &LinkLabel::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m) { lblPony_MouseDown(b, m); });

    ResetLabelsWhite(this);
    setWhite(chkHawaiiWillCall);
}

void Form3::installFilters() {
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    lstCities->viewport()->installEventFilter(this);
}

int Form3::Msg(const std::string& text, const std::string& title) {
    return ShowMessage(ctx_, text, kMsgNotice, title);
}

void Form3::showDataError(const std::exception& e) {
    const auto* de = dynamic_cast<const DataError*>(&e);
    const std::string text =
        " " + std::to_string(de ? de->number() : 0) + "\n" + std::string(e.what());
    ctx_.msgBox->MsgBox(this, text, kMbOkOnly, kApplicationTitle);
}

// ---------------------------------------------------------------------------------------------
// Start-up, activation and shut-down

bool Form3::Form_Load() {
    try {
        LoadTariffData(ctx_.td, *ctx_.settings);
        setWindowTitle(QString::fromStdString("Halvard Quotiva2002 -- rates effective " +
                                              ctx_.td.EffectiveDate));
        LoadDefaultClasses(ctx_.td, *ctx_.settings, *this);
    } catch (const std::exception& e) {
        showDataError(e);
        return false;
    }
    // What the start-up read but could not use (lines of the states file past its rows) is told
    // once, so a damaged installation does not go unnoticed.
    for (const std::string& notice : ctx_.td.startupNotices)
        ctx_.msgBox->MsgBox(this, notice, kMbExclamationOk, kApplicationTitle);
    ctx_.ModalWindowOpen = false;
    imgDays->hide();
    q_.CityPickPending = false;
    LastLabel_ = "nothing";
    helpFile_ = ctx_.td.installDir + "/help/q2002.hlp";
    timBubble->start();
    timSleep->start();
    q_.Orig.Country = kCountryNotVerified;
    q_.Dest.Country = kCountryNotVerified;
    loaded_ = true;
    return true;
}

void Form3::Form_Activate() {
    // The pointer the links show under the mouse, read afresh.
    HandCursor(ctx_.td.installDir);
    fillAccessorials();
    try {
        const std::string origin = ctx_.settings->Get(settings::kDefaultOrigin);
        if (!QString::fromStdString(origin).trimmed().isEmpty()) {
            std::string text = origin;
            const auto comma = text.find(',');
            if (comma != std::string::npos) text = text.substr(0, comma);
            txtOzip->setText(QString::fromStdString(text));
            txtOzip_LostFocus();
            skipFocusHandlers_ = true;
            txtdzip->setFocus(Qt::OtherFocusReason);
            skipFocusHandlers_ = false;
        }
    } catch (const std::exception&) {
        // Activation goes on without the default origin.
        skipFocusHandlers_ = false;
    }
    keyPreview_ = true;
}

void Form3::Form_Unload() {
    if (!loaded_) return;
    loaded_ = false;
    std::vector<std::pair<SettingKey, std::string>> classes;
    for (int i = 0; i < kLineCount; ++i)
        classes.emplace_back(settings::kDefaultClass[i], cmbclass[i]->currentText().toStdString());
    try {
        ctx_.settings->SaveAll(classes);  // one write of the file, not one per line
    } catch (const std::exception&) {
        // A settings file that cannot be written must not keep the program from ending.
    }
    timBubble->stop();
    timSleep->stop();
    Timer1->stop();
    CloseTariffData(ctx_.td);
    if (programEnd_) programEnd_();
}

void Form3::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

void Form3::lblExit_Click() {
    if (q_.CityPickPending) return;
    if (ShowMessage(ctx_, "Are you sure you want to exit Quotiva2002?", kMsgQuestion,
                    "Exit Quotiva") == kMsgYes) {
        ctx_.ModalWindowOpen = true;
        close();
    } else {
        ctx_.ModalWindowOpen = false;
    }
}

void Form3::lblorigin_DblClick() {
    const std::string text = txtOzip->text().toStdString();
    try {
        ctx_.settings->Save(settings::kDefaultOrigin, text);
    } catch (const std::exception& e) {
        showDataError(e);
        return;
    }
    Msg(text + " will be saved as the default origin" + " ZIP/Postal code", "Saved");
}

void Form3::Form_Click() {
    if (lstAccessorials->isVisible()) lstAccessorials->hide();
}

void Form3::mousePressEvent(QMouseEvent* e) {
    Form_Click();
    QWidget::mousePressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Keys and focus

bool Form3::eventFilter(QObject* obj, QEvent* ev) {
    switch (ev->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            // Key preview: Alt, alone or first of a combination, rates the shipment.
            if (keyPreview_ && ke->key() == Qt::Key_Alt && (ke->modifiers() & Qt::AltModifier)) {
                lblrate_Click();
                return true;
            }
            if (keyPress(obj, ke)) return true;
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(ev)->reason();
            // Switching windows and opening a drop-down are not the user leaving a box.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            if (skipFocusHandlers_) break;
            QPointer<QObject> target(obj);
            const bool in = ev->type() == QEvent::FocusIn;
            QTimer::singleShot(0, this, [this, target, in] {
                if (!target) return;
                if (in)
                    gotFocus(target);
                else
                    lostFocus(target);
            });
            break;
        }
        case QEvent::MouseButtonPress:
            if (obj == txtOzip) QTimer::singleShot(0, this, [this] { txtOzip_Click(); });
            break;
        case QEvent::MouseButtonRelease:
            if (obj == lstCities->viewport())
                QTimer::singleShot(0, this, [this] {
                    if (lstCities->isVisible()) lstCities_Click();
                });
            break;
        default:
            break;
    }
    return QWidget::eventFilter(obj, ev);
}

bool Form3::keyPress(QObject* obj, QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QString text = e->text();
    auto upperCase = [&](QLineEdit* box) {
        if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() &&
            text.toUpper() != text) {
            box->insert(text.toUpper());
            return true;
        }
        return false;
    };
    if (obj == txtOzip) {
        if (enter) {
            txtdzip->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Only keys that type a character count, not the cursor keys, nor Tab, which only moves
        // on (a picked "City, ST" is not looked up again when the box is left).
        const bool movesOn = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
        if (!text.isEmpty() && !movesOn) q_.Orig.Country = kCountryNotVerified;
        return upperCase(txtOzip);
    }
    if (obj == txtdzip) {
        if (enter) {
            txtWeight[0]->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return upperCase(txtdzip);
    }
    if (obj == lstCities && enter) {
        lstCities_Click();
        return true;
    }
    if (obj == txtOceanDensity) {
        return text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text[0] != '.';
    }
    for (int i = 0; i < kLineCount; ++i) {
        if (obj == txtWeight[i] && enter) {
            if (IsCanadaToCanada(q_))
                txtDensity[i]->setFocus(Qt::OtherFocusReason);
            else
                cmbclass[i]->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if ((obj == cmbclass[i] || obj == cmbclass[i]->lineEdit() || obj == txtDensity[i]) &&
            enter) {
            if (i < kLineCount - 1) txtWeight[i + 1]->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void Form3::gotFocus(QObject* obj) {
    if (!loaded_) return;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || !w->hasFocus()) return;  // the focus has moved on since
    if (obj == txtOzip) return txtOzip_GotFocus();
    if (obj == txtdzip) return txtdzip_GotFocus();
    for (int i = 0; i < kLineCount; ++i) {
        if (obj == txtWeight[i]) return txtWeight_GotFocus(i);
        if (obj == txtDensity[i]) return txtDensity_GotFocus(i);
    }
}

void Form3::lostFocus(QObject* obj) {
    if (!loaded_) return;
    if (obj == txtOzip) return txtOzip_LostFocus();
    if (obj == txtdzip) return txtdzip_LostFocus();
    if (obj == lstCities) return lstCities_LostFocus();
    for (int i = 0; i < kLineCount; ++i)
        if (obj == cmbclass[i]) return cmbclass_LostFocus(i);
}

// ---------------------------------------------------------------------------------------------
// Point entry

void Form3::txtOzip_Change() {
    if (writingPointBox_) return;
    q_.Orig.Country = kCountryNotVerified;
    // Dropped on a change rather than on entering the box: a picked "City, ST" is not looked up
    // again when the box is left, and the quote reads the origin's state.
    q_.Orig.State.clear();
}

void Form3::txtdzip_Change() {
    if (writingPointBox_) return;
    q_.Dest.Country = kCountryNotVerified;
    // A changed destination starts without the earlier one's offshore state.
    q_.Dest.State.clear();
    clearOffshore();
    showOceanControls(false);
}

void Form3::txtOzip_GotFocus() {
    SelectTrimmedText(txtOzip);
    if (!IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip)) {
        q_.OffshoreState.clear();
        showOceanControls(false);
    }
}

void Form3::txtdzip_GotFocus() {
    SelectTrimmedText(txtdzip);
}

void Form3::txtOzip_Click() {
    if (q_.CityPickPending) lstCities->setFocus(Qt::OtherFocusReason);
}

void Form3::clearOffshore() {
    q_.OffshoreName.clear();
    q_.OffshoreState.clear();
    q_.OffshoreZip.clear();
    q_.OffshoreZone = 0;
    q_.DestIsAK = q_.DestIsHI = q_.DestIsPR = false;
}

void Form3::showOceanControls(bool show) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblDensity, lblClickHere, txtOceanDensity,
                                                      chkHawaiiWillCall})
        w->setVisible(show);
}

bool Form3::bothVerified() const {
    return q_.Orig.Country + q_.Dest.Country < kCountryNotVerified;
}

void Form3::refreshLane(bool origMark, bool destMark) {
    if (!bothVerified()) return;
    if (origMark) q_.Orig.IsShipLoc = IsShipLocZip(ctx_.td, q_, q_.Orig.Zip3, false);
    if (destMark) q_.Dest.IsShipLoc = IsShipLocZip(ctx_.td, q_, q_.Dest.Zip3, true);
    if (IsCanadaToCanada(q_))
        SetDensityMode();
    else
        SetClassMode();
    // Transit days run to the typed offshore ZIP, not to its gateway.
    const std::string& d =
        IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip) ? q_.OffshoreZip : q_.Dest.Zip;
    // A service-days file that cannot be read leaves no days shown, never the last lane's.
    ctx_.TransitDays = 0;
    ShowTransitDays(ctx_.td.installDir, ctx_.TransitDays, imgDays);
    ctx_.TransitDays = ServiceDays(ctx_.td, q_.Orig.Zip, d);
    ShowTransitDays(ctx_.td.installDir, ctx_.TransitDays, imgDays);
}

bool Form3::resolveGatewayAgain() {
    if (q_.Orig.Country == kCountryNotVerified || q_.Dest.Country == kCountryNotVerified)
        return false;
    if (!IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip)) return false;
    const std::string before = q_.Dest.Zip;
    q_.Dest.Zip = q_.OffshoreZip;
    SetOffshoreDestination(ctx_.td, q_, q_.OffshoreState);
    if (q_.Dest.Zip == before) return false;
    const std::string gateway = q_.Dest.Zip;
    LookupPoint(ctx_.td, q_, *this, gateway, true);
    return true;
}

void Form3::refuseOrigin() {
    // The offshore data cleared below is the verified destination's: without it the destination
    // would be rated as its mainland gateway, so it has to be verified again.
    if (q_.Dest.Country != kCountryNotVerified && IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip))
        q_.Dest.Country = kCountryNotVerified;
    Msg("Contact your HALVARD representative about outbound service from " +
            offshoreRegionName(q_.Orig.State) + ".",
        "HALVARD Service");
    q_.OffshoreName.clear();
    q_.OffshoreZip.clear();
    q_.OffshoreState.clear();
    txtOzip->setText("");
    q_.Orig.Country = kCountryNotVerified;
    lblOrigCityState->setText("");
    txtOzip->setFocus(Qt::OtherFocusReason);
}

void Form3::txtOzip_LostFocus() {
    if (ctx_.ModalWindowOpen) return;
    try {
        lblOrigCityState->setText("");
        const std::string text = trimmed(txtOzip->text());
        if (!text.empty() && text.find(',') == std::string::npos) {
            const QString upper = QString::fromStdString(text).toUpper();
            q_.Orig.Zip = upper.toStdString();
            txtOzip->setText(upper);
            q_.Orig.Country = kCountryNotVerified;
            if (isCityName(q_.Orig.Zip)) {
                if (!FindCitiesByName(ctx_.td, q_, *this, q_.Orig.Zip, false)) {
                    Msg("Origin was not verified.  Please try again.", kDataEntryError);
                    txtOzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                if (!q_.CityPickPending && IsAlaskaHawaiiPR(ctx_.td, q_.Orig.Zip)) {
                    refuseOrigin();
                    return;
                }
            } else {
                if (!LookupPoint(ctx_.td, q_, *this, q_.Orig.Zip, false)) {
                    Msg("Origin was not verified.  Please try again.", kDataEntryError);
                    txtOzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                lblOrigCityState->setText(QString::fromStdString(q_.Orig.CityText));
                if (IsAlaskaHawaiiPR(ctx_.td, q_.Orig.Zip)) {
                    refuseOrigin();
                    return;
                }
            }
        }
        lblOrigCityState->setText(QString::fromStdString(q_.Orig.CityText));
        // The mark is taken whether or not the destination is verified yet; it also brings a
        // Canadian origin's lane key to the form its pricing rows are keyed by.
        q_.Orig.IsShipLoc = IsShipLocZip(ctx_.td, q_, q_.Orig.Zip3, false);
        refreshLane(false, resolveGatewayAgain());
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

bool Form3::applyDestinationOffshore() {
    if (!IsAlaskaHawaiiPR(ctx_.td, q_.Dest.Zip)) {
        clearOffshore();
        return true;
    }
    SetOffshoreDestination(ctx_.td, q_, q_.Dest.State);
    if (IsSpecialServiceZip(q_.OffshoreZip) || IsAlaskaNoServiceZip(ctx_.td, q_.OffshoreZip)) {
        // Not a destination the quote can be rated to.
        q_.Dest.Country = kCountryNotVerified;
        Msg("Please contact your Halvard Service Center about this shipment", "Special Service");
        txtdzip->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (q_.OffshoreState != "AK") {
        lblDensity->show();
        lblClickHere->show();
        txtOceanDensity->show();
    }
    if (q_.DestIsHI) chkHawaiiWillCall->show();
    const std::string gateway = q_.Dest.Zip;
    LookupPoint(ctx_.td, q_, *this, gateway, true);
    return true;
}

void Form3::txtdzip_LostFocus() {
    if (ctx_.ModalWindowOpen) return;
    try {
        lblDestCityState->setText("");
        const std::string text = trimmed(txtdzip->text());
        if (!text.empty() && text.find(',') == std::string::npos) {
            const QString upper = QString::fromStdString(text).toUpper();
            q_.Dest.Zip = upper.toStdString();
            writingPointBox_ = true;
            txtdzip->setText(upper);
            writingPointBox_ = false;
            q_.Dest.Country = kCountryNotVerified;
            clearOffshore();
            showOceanControls(false);
            if (isCityName(q_.Dest.Zip)) {
                if (!FindCitiesByName(ctx_.td, q_, *this, q_.Dest.Zip, true)) {
                    Msg("Destination was not verified.  Please try again.", kDataEntryError);
                    txtdzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                // A single city resolved at once is offshore-checked like a typed ZIP.
                if (!q_.CityPickPending && q_.Dest.Country != kCountryNotVerified &&
                    !applyDestinationOffshore())
                    return;
            } else {
                if (!LookupPoint(ctx_.td, q_, *this, q_.Dest.Zip, true)) {
                    Msg("Destination was not verified.  Please try again.", kDataEntryError);
                    txtdzip->setFocus(Qt::OtherFocusReason);
                    return;
                }
                lblDestCityState->setText(QString::fromStdString(q_.Dest.CityText));
                if (!applyDestinationOffshore()) return;
            }
        }
        refreshLane(false, true);
    } catch (const std::exception& e) {
        writingPointBox_ = false;
        showDataError(e);
    }
}

void Form3::txtWeight_GotFocus(int i) {
    try {
        refreshLane(true, true);
    } catch (const std::exception& e) {
        showDataError(e);
    }
    SelectTrimmedText(txtWeight[i]);
}

void Form3::txtDensity_GotFocus(int i) {
    SelectTrimmedText(txtDensity[i]);
}

void Form3::chooseFromCityList(bool fromClick) {
    const bool isDest = q_.CityPickForDest != 0;
    const QList<QListWidgetItem*> selected = lstCities->selectedItems();
    if (selected.isEmpty()) {
        // The user cannot leave the list without choosing.
        const std::string which = isDest ? "Destination was not verified.  Choose a city.  "
                                  : fromClick ? "Origin was not verified.  Choose a city.  "
                                              : "Origin was not verified. Choose a city.  ";
        Msg(which + "Please try again.", kDataEntryError);
        lstCities->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first selected row in list order.
    QListWidgetItem* first = selected.front();
    for (QListWidgetItem* it : selected)
        if (lstCities->row(it) < lstCities->row(first)) first = it;
    const std::string row = first->text().toStdString();

    auto closeList = [this] {
        lstCities->hide();
        lblChooseCity->hide();
        q_.CityPickPending = false;
    };
    const bool resolved = SetPointFromCityList(ctx_.td, q_, *this, row);
    // An offshore origin is refused whichever way the list was left.
    if (IsAlaskaHawaiiPR(ctx_.td, q_.Orig.Zip)) {
        closeList();
        refuseOrigin();
        return;
    }
    if (!resolved) {
        closeList();
        Msg(isDest ? "Destination was not verified.  Please try again."
                   : "Origin was not verified.  Please try again.",
            kDataEntryError);
        setFocus(isDest ? PointFocus::DestBox : PointFocus::OriginBox);
        return;
    }
    setPointBox(isDest, row);
    closeList();
    if (isDest) {
        if (!applyDestinationOffshore()) return;
        txtWeight[0]->setFocus(Qt::OtherFocusReason);
    } else {
        if (resolveGatewayAgain()) refreshLane(false, true);
        txtdzip->setFocus(Qt::OtherFocusReason);
    }
}

void Form3::lstCities_Click() {
    if (!q_.CityPickPending) return;
    try {
        chooseFromCityList(true);
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

void Form3::lstCities_LostFocus() {
    if (!q_.CityPickPending) return;
    try {
        if (IsAlaskaHawaiiPR(ctx_.td, q_.Orig.Zip)) return;
        chooseFromCityList(false);
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

void Form3::SetDensityMode() {
    for (int i = 0; i < kLineCount; ++i) {
        txtDensity[i]->setVisible(true);
        txtDensity[i]->setEnabled(true);
        lblPCF[i]->setVisible(true);
        lblClass[i]->setText("Density");
        fitCaption(lblClass[i]);
        cmbclass[i]->setVisible(false);
        cmbclass[i]->setEnabled(false);
    }
}

void Form3::SetClassMode() {
    for (int i = 0; i < kLineCount; ++i) {
        txtDensity[i]->setVisible(false);
        txtDensity[i]->setEnabled(false);
        lblPCF[i]->setVisible(false);
        lblClass[i]->setText("Class");
        cmbclass[i]->setVisible(true);
        cmbclass[i]->setEnabled(true);
    }
}

// PointWindow

void Form3::clearCityList() {
    lstCities->clear();
}

void Form3::addCityItem(const std::string& item) {
    lstCities->addItem(QString::fromStdString(item));
}

void Form3::showCityList(const std::string& caption) {
    lblChooseCity->setText(QString::fromStdString(caption));
    lblChooseCity->show();
    lstCities->show();
    lstCities->raise();
}

void Form3::setPointBox(bool isDest, const std::string& text) {
    writingPointBox_ = true;
    (isDest ? txtdzip : txtOzip)->setText(QString::fromStdString(text));
    writingPointBox_ = false;
}

void Form3::setPointCaption(bool isDest, const std::string& text) {
    (isDest ? lblDestCityState : lblOrigCityState)->setText(QString::fromStdString(text));
}

void Form3::setFocus(PointFocus control) {
    QWidget* w = control == PointFocus::OriginBox  ? static_cast<QWidget*>(txtOzip)
                 : control == PointFocus::DestBox  ? static_cast<QWidget*>(txtdzip)
                 : control == PointFocus::CityList ? static_cast<QWidget*>(lstCities)
                                                   : static_cast<QWidget*>(txtWeight[0]);
    w->setFocus(Qt::OtherFocusReason);
}

void Form3::showBusyPointer() {
    setCursor(Qt::WaitCursor);
}

void Form3::addClass(int line, const std::string& cls) {
    cmbclass[line]->addItem(QString::fromStdString(cls));
}

void Form3::showClass(int line, int index) {
    cmbclass[line]->setCurrentIndex(index);
}

// ---------------------------------------------------------------------------------------------
// Commodity lines, accessorials and the Rate command

void Form3::cmbclass_LostFocus(int i) {
    const std::string text = cmbclass[i]->currentText().toStdString();
    for (const auto& cls : ctx_.td.ClassList)
        if (cls == text) return;
    Msg("This is an illegal NMFC Class value.  Please correct", "Error");
    cmbclass[i]->setFocus(Qt::OtherFocusReason);
}

void Form3::fillAccessorials() {
    fillingAccessorials_ = true;
    lstAccessorials->clear();
    try {
        Recordset& rs = *ctx_.td.rsAccessorialsView;
        rs.setIndex("byname");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const std::string name = rs.field("Name").text();
            if (name.rfind("SF", 0) == 0) continue;
            lstAccessorials->addItem(QString::fromStdString(name));
            if (rs.field("apply").number() == 1)
                lstAccessorials->item(lstAccessorials->count() - 1)->setSelected(true);
        }
    } catch (const std::exception&) {
        // An empty or missing table leaves the list empty.
    }
    fillingAccessorials_ = false;
}

void Form3::storeAccessorials() {
    std::vector<AccessorialMark> marks;
    for (int r = 0; r < lstAccessorials->count(); ++r)
        marks.push_back({lstAccessorials->item(r)->text().toStdString(),
                         lstAccessorials->item(r)->isSelected()});
    StoreAccessorialMarks(*ctx_.td.dbTariff, *ctx_.td.rsAccessorials, marks);
}

void Form3::lstAccessorials_Click() {
    if (q_.CityPickPending) return;
    try {
        storeAccessorials();
    } catch (const std::exception& e) {
        showDataError(e);
    }
}

void Form3::lblApplyAccessorials_Click() {
    if (q_.CityPickPending) return;
    ctx_.ModalWindowOpen = true;
    if (!lstAccessorials->isVisible()) Timer1->start(25);
    ctx_.ModalWindowOpen = false;
}

void Form3::Timer1_Timer() {
    lstAccessorials->show();
    lstAccessorials->raise();
    QRect g = TwipsGeometry(lstAccessorials);
    g.setTop(g.top() - 270);  // QRect::setTop keeps the bottom: the list grows upward
    g.setWidth(g.width() + 400);
    if (g.top() < kDropStopTop) {
        g.setHeight(g.height() - 100);
        Timer1->stop();
    }
    SetTwipsGeometry(lstAccessorials, g.left(), g.top(), g.width(), g.height());
}

void Form3::resetAccessorialDropDown() {
    SetTwipsGeometry(lstAccessorials, kDropLeft, kDropTop, kDropWidth, kDropHeight);
    lstAccessorials->hide();
    // The list is the view of the stored choice; built again now, so a command stopped by a
    // check does not leave the drop-down empty.
    fillAccessorials();
}

void Form3::lblClickHere_Click() {
    frmOceanDims dims(ctx_, txtOceanDensity, this);
    ctx_.modal->RunModal(dims);
    Form_Activate();
}

void Form3::lblrate_Click() {
    if (q_.CityPickPending) return;
    try {
        storeAccessorials();
    } catch (const std::exception& e) {
        showDataError(e);
        return;
    }
    resetAccessorialDropDown();
    if (q_.Orig.Country == kCountryNotVerified) {
        txtOzip->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (q_.Dest.Country == kCountryNotVerified) {
        txtdzip->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        q_.GridCode = LaneGridCodeNumber(ctx_.td, q_.Orig.Subscript, q_.Dest.Subscript);
    } catch (const std::exception& e) {
        showDataError(e);
        return;
    }
    if (q_.GridCode == kNoServiceGridCode) {
        Msg("As of " + ctx_.td.EffectiveDate + " HALVARD " +
                "does not service this lane.  Please contact your Service Center.",
            "No Service");
        txtOzip->setFocus(Qt::OtherFocusReason);
        return;
    }

    std::array<std::string, kLineCount> weight;
    for (int i = 0; i < kLineCount; ++i) weight[i] = trimmed(txtWeight[i]->text());
    if (Val(weight[0]) <= 0) {
        Msg("No commodity weight entered.", kDataEntryError);
        txtWeight[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int i = 1; i <= 3; ++i) {
        if (weight[i].empty() && !weight[i + 1].empty()) {
            Msg("The commodity on line  " + lineNumber(i) + " is missing a weight value.  " +
                    "Please correct the problem.",
                kDataEntryError);
            txtWeight[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Every used line's weight must read as the quote run reads it, and the lines together stay
    // below the heaviest shipment a quote can take.
    double total = 0;
    for (int i = 0; i < kLineCount && !weight[i].empty(); ++i) {
        // A weight that rounds to no whole pound would rate as an empty line.
        if (!isPositiveNumber(weight[i]) || RoundHalfEven(Val(weight[i])) < 1) {
            Msg("The commodity on line  " + lineNumber(i) + " has an invalid weight value.  " +
                    "Please correct the problem.",
                kDataEntryError);
            txtWeight[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Summed in whole pounds, as the quote run rounds each line: "99999.5" rates as 100000.
        total += RoundHalfEven(Val(weight[i]));
        if (total >= kWeightLimit) {
            Msg("The commodity on line  " + lineNumber(i) +
                    " brings the total weight to 100,000 lb or more.  " +
                    "Please correct the problem.",
                kDataEntryError);
            txtWeight[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const bool canadaToCanada = IsCanadaToCanada(q_);
    if (canadaToCanada) {
        for (int i = 0; i < kLineCount; ++i) {
            if (!weight[i].empty() && trimmed(txtDensity[i]->text()).empty()) {
                Msg("The commodity on line  " + lineNumber(i) + " is missing a density value.  " +
                        "Please correct the problem.",
                    kDataEntryError);
                txtDensity[i]->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        for (int i = 0; i < kLineCount; ++i) {
            if (!weight[i].empty() && !isPositiveNumber(trimmed(txtDensity[i]->text()))) {
                Msg("The commodity on line  " + lineNumber(i) + " has an invalid density value.  " +
                        "Please correct the problem.",
                    kDataEntryError);
                txtDensity[i]->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    } else {
        // A class typed and rated with the Alt key never left its box: check every box again.
        for (int i = 0; i < kLineCount; ++i) {
            const std::string cls = cmbclass[i]->currentText().toStdString();
            bool known = false;
            for (const auto& c : ctx_.td.ClassList) known = known || c == cls;
            if (!known) {
                Msg("This is an illegal NMFC Class value.  Please correct", "Error");
                cmbclass[i]->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

    for (int i = 0; i < kLineCount; ++i) {
        q_.Lines[i].Weight = weight[i];
        q_.Lines[i].ClassBox = cmbclass[i]->currentText().toStdString();
        q_.Lines[i].Density = trimmed(txtDensity[i]->text());
    }

    try {
        if (IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip) && q_.OffshoreState != "AK" &&
            (!isPositiveNumber(trimmed(txtOceanDensity->text())) ||
             Val(trimmed(txtOceanDensity->text())) >= kOceanVolumeLimit)) {
            Msg("You must specify a density value for ocean-going shipments.", kDataEntryError);
            lblDensity->show();
            lblClickHere->show();
            txtOceanDensity->show();
            txtOceanDensity->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const std::exception& e) {
        showDataError(e);
        return;
    }
    q_.OceanCube = trimmed(txtOceanDensity->text());
    q_.HawaiiWillCall = chkHawaiiWillCall->isChecked();

    if (quoteRunner_) quoteRunner_();

    show();
    txtOzip->setFocus(Qt::OtherFocusReason);
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------
// Links, groups, hover and decoration

void Form3::guarded(const std::function<void()>& action) {
    if (q_.CityPickPending) return;
    ctx_.ModalWindowOpen = true;
    action();
    ctx_.ModalWindowOpen = false;
}

void Form3::lblPony_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (button != Qt::RightButton || (modifiers & all) != all) return;
    ctx_.ModalWindowOpen = true;
    if (ctx_.windows.Batch) ctx_.windows.Batch();
    // However the batch window was left, the point boxes verify again.
    ctx_.ModalWindowOpen = false;
}

void Form3::ShowMenuGroup(int group, bool show) {
    static const std::vector<std::vector<LinkLabel* Form3::*>> groups = {
        {&Form3::lblApplyAccessorials, &Form3::lblCdnEXC, &Form3::lblDiscounts, &Form3::lblFSC,
         &Form3::lblShipLoc},
        {&Form3::lblQuickRef, &Form3::lblDetail},
        {&Form3::lblContents, &Form3::lblIndex, &Form3::lblSearch, &Form3::lblUseHelp,
         &Form3::lblContactHLV, &Form3::lblFindSC, &Form3::lblAbout}};
    for (auto member : groups.at(group)) (this->*member)->setVisible(show);
}

void Form3::openGroup(int group) {
    for (int g = 0; g < 3; ++g)
        if (g != group) ShowMenuGroup(g, false);
    ShowMenuGroup(group, true);
}

void Form3::hover(LinkLabel* link, const std::string& name, bool whilePickPending,
                  bool hidesHelpDesk, int opensGroup) {
    if (!whilePickPending && q_.CityPickPending) return;
    if (LastLabel_ == name) return;
    LastLabel_ = name;
    if (hidesHelpDesk) lblHelpDesk->hide();
    HighlightLabelOrange(link, this);
    if (opensGroup >= 0) openGroup(opensGroup);
}

void Form3::Form_MouseMove() {
    for (int g = 0; g < 3; ++g) ShowMenuGroup(g, false);
    lblHelpDesk->hide();
    lblCall->hide();
    setCursor(Qt::ArrowCursor);
    LastLabel_.clear();
    ResetLabelsWhite(this);
}

void Form3::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove();
    QWidget::mouseMoveEvent(e);
}

void Form3::timBubble_Timer() {
    imgBubble->hide();
    timSleep->start();
    // ShowRandomBubble: one of the nine pictures at a random place.
    auto* rng = QRandomGenerator::global();
    const int n = static_cast<int>(rng->generateDouble() * 9 + 1);
    imgBubble->setPixmap(BubblePictures(ctx_.td.installDir)[n - 1]);
    imgBubble->setProperty("picture", n);
    const int left = static_cast<int>(rng->generateDouble() * 7455 + 1);
    const int top = static_cast<int>(rng->generateDouble() * 4095 + 1);
    const QRect g = TwipsGeometry(imgBubble);
    SetTwipsGeometry(imgBubble, left, top, g.width(), g.height());
}

void Form3::timSleep_Timer() {
    imgBubble->show();
    timSleep->stop();
}

}  // namespace quotiva
