#include "windows/form3.h"

// The main window's frame: its controls, start-up, activation and shut-down, and the keys and
// focus changes that reach the handlers. The points and the city pick list are in
// form3_points.cpp, the commodity lines, accessorials and Rate command in form3_lines.cpp, the
// links and the decoration in form3_links.cpp.

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/carrier_info.h"
#include "common/text_rules.h"
#include "platform/message_box.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "tariffdata/points.h"
#include "tariffdata/settings_keys.h"
#include "windows/error_report.h"
#include "windows/form3_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

namespace form3_parts {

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

}  // namespace form3_parts

using namespace form3_parts;

namespace {

const QColor kBackground(28, 63, 136);

const QString kOceanPrompt =
    "Enter the volume, in cubic feet, of the shipment.  If you don't know the volume, ";
constexpr int kOceanLeft = 4700, kOceanTop = 4450;

QString idx(const char* name, int i) {
    return QString("%1(%2)").arg(name).arg(i);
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

// Sees each window of the program become active, whichever way it did (the window manager, a
// modal window closing, the program's own activation), and tells the main window.
class ActivationWatch : public QObject {
public:
    ActivationWatch(std::function<void(QWidget*)> active, QObject* parent)
        : QObject(parent), active_(std::move(active)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::WindowActivate && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow()) active_(w);
        }
        return false;
    }

private:
    std::function<void(QWidget*)> active_;
};

}  // namespace

Form3::Form3(AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      q_(ctx.q),
      // The hourglass pointer during the slower postal-code search; the window restores its
      // own pointer when the mouse next moves.
      session_(ctx.td, ctx.q, [this] { setCursor(Qt::WaitCursor); }) {
    setObjectName("Form3");
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    setMouseTracking(true);
    setFixedSize(TwipsToPx(10700), TwipsToPx(7300));
    buildControls();
    buildLinks();
    for (QLabel* l : findChildren<QLabel*>()) fitCaption(l);
    layOutOceanPrompt();
    fitText(lblHelpDesk);
    bubblePlaced_ = placeBubble();
    if (!bubblePlaced_) imgBubble->hide();
    installFilters();
    activationWatch_ = new ActivationWatch(
        [this](QWidget* w) {
            if (w != this) otherWindowActive(w);
        },
        this);
    qApp->installEventFilter(activationWatch_);
    ctx_.MainWindow = this;
}

Form3::~Form3() {
    // Before the members it reports to go.
    delete activationWatch_;
    if (ctx_.MainWindow == this) ctx_.MainWindow = nullptr;
}

// The ocean-volume entry: the prompt in two lines, its first sentence on the first, and the
// "click here" that ends it beside the second line's words, as one sentence reads; under it the
// volume box, then the will-call box, each on its own row and clear of the Rate link. All of it
// lies within the city pick list's area, which covers it whole when the list opens.
void Form3::layOutOceanPrompt() {
    const QFontMetrics fm(lblDensity->font());
    const QString first = kOceanPrompt.left(kOceanPrompt.indexOf("  "));
    const QString second = kOceanPrompt.mid(first.size()).trimmed();
    const int left = TwipsToPx(kOceanLeft), top = TwipsToPx(kOceanTop);
    // As wide as the first sentence: the second starts the next line.
    const int width = fm.horizontalAdvance(first) + 1;
    const int line = fm.lineSpacing();
    lblDensity->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(lblDensity, kOceanLeft, kOceanTop, width * kTwipsPerPixel,
                     lblDensity->heightForWidth(width) * kTwipsPerPixel);
    const int lastLine = top + lblDensity->height() - line;
    QFont linkFont = lblDensity->font();
    linkFont.setBold(true);
    lblClickHere->setFont(linkFont);
    lblClickHere->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QSize link = lblClickHere->sizeHint();
    const int linkLeft = left + fm.horizontalAdvance(second + ' ');
    SetTwipsGeometry(lblClickHere, linkLeft * kTwipsPerPixel, lastLine * kTwipsPerPixel,
                     link.width() * kTwipsPerPixel, std::max(link.height(), line) * kTwipsPerPixel);
    constexpr int kRowGap = 6;
    const int boxTop = lblDensity->geometry().bottom() + 1 + kRowGap;
    SetTwipsGeometry(txtOceanDensity, kOceanLeft, boxTop * kTwipsPerPixel, 1100, 315);
    const int checkTop = txtOceanDensity->geometry().bottom() + 1 + kRowGap;
    const QSize check = chkHawaiiWillCall->sizeHint();
    SetTwipsGeometry(chkHawaiiWillCall, kOceanLeft, checkTop * kTwipsPerPixel,
                     check.width() * kTwipsPerPixel, check.height() * kTwipsPerPixel);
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

    // The city pick list opens below the commodity lines, its caption above it: it hides no class
    // box, and the ocean-volume controls it may cover lie wholly behind it, so no part of a
    // label shows around it.
    lblChooseCity = addLabel("lblChooseCity", kChooseCityCaption, 4700, 4130, 5700, 285);
    lstCities = new QListWidget(this);
    lstCities->setObjectName("lstCities");
    SetTwipsGeometry(lstCities, 4700, 4420, 5700, 1510);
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
        // A class is taken as typed: "77" is refused, not completed to "77.5".
        cmbclass[i]->setCompleter(nullptr);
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

    lblService = new LinkLabel(QString(kCarrierName) + " Service Standard", this);
    lblService->setObjectName("lblService");
    SetTwipsGeometry(lblService, 9100, 2000, 1550, 450);
    lblService->setWordWrap(true);
    imgDays = new LinkLabel("", this);
    imgDays->setObjectName("imgDays");
    SetTwipsGeometry(imgDays, 9400, 2450, 750, 750);
    imgDays->hide();
    lblCall =
        addLabel("lblCall", QString("  Call your local ") + kCarrierName + " Service Center  ",
                 6300, 3300, 4300, 300);
    lblCall->setAutoFillBackground(true);
    QPalette callPal = lblCall->palette();
    callPal.setColor(QPalette::Window, QColor(64, 64, 64));
    lblCall->setPalette(callPal);
    lblCall->hide();

    // Placed by layOutOceanPrompt once the captions have their fonts.
    lblDensity = addLabel("lblDensity", kOceanPrompt, kOceanLeft, kOceanTop, 5700, 480);
    lblDensity->setWordWrap(true);
    lblClickHere = new LinkLabel("click here", this);
    lblClickHere->setObjectName("lblClickHere");
    txtOceanDensity = new QLineEdit(this);
    txtOceanDensity->setObjectName("txtOceanDensity");
    chkHawaiiWillCall = new QCheckBox("Check this box if you want to Will Call this shipment", this);
    chkHawaiiWillCall->setObjectName("chkHawaiiWillCall");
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
    SetTwipsGeometry(lblrate, 4700, 6000, 3500, 450);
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
    // A row the user selects is a choice; the row the list offers when it opens is Enter's only.
    connect(lstCities, &QListWidget::itemSelectionChanged, this,
            [this] { cityRowOffered_ = false; });
    connect(lstAccessorials, &QListWidget::itemSelectionChanged, this, [this] {
        if (!fillingAccessorials_) lstAccessorials_Click();
    });
    connect(lblClickHere, &LinkLabel::clicked, this, &Form3::lblClickHere_Click);
    connect(imgDays, &LinkLabel::mouseMoved, this, [this] {
        if (ctx_.TransitDays >= 9) lblCall->show();
    });
    connect(lblrate, &LinkLabel::clicked, this, &Form3::lblrate_Click);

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

void Form3::installFilters() {
    // Coming to a point, weight or density box selects its text without the blanks around it at
    // once, in the focus change itself, so that the click that brings the focus keeps it (the
    // queued GotFocus handlers do the rest of their work after). Installed before this window's
    // filter, it sees each event after it: a click in the origin box must reach that filter
    // even when it is the click that keeps the selection.
    std::vector<QLineEdit*> selecting{txtOzip, txtdzip};
    selecting.insert(selecting.end(), txtWeight.begin(), txtWeight.end());
    selecting.insert(selecting.end(), txtDensity.begin(), txtDensity.end());
    for (QLineEdit* box : selecting) SelectOnFocus::Install(box, [box] { SelectTrimmedText(box); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    lstCities->viewport()->installEventFilter(this);
}

int Form3::Msg(const std::string& text, const std::string& title) {
    return ShowMessage(ctx_, text, kMsgNotice, title);
}

void Form3::showDataError(const std::exception& e) {
    ReportError(ctx_, this, DataFailureReport(), e);
}

// ---------------------------------------------------------------------------------------------
// Start-up, activation and shut-down

bool Form3::Form_Load() {
    try {
        LoadTariffData(ctx_.td, *ctx_.settings, PageCheck::Later);
        startPageCheck();
        setWindowTitle(QString::fromStdString(std::string(kCarrierName) +
                                              " Quotiva2002 -- rates effective " +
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
    imgDays->hide();
    q_.CityPickPending = false;
    LastLabel_ = "nothing";
    helpFile_ = ctx_.td.installDir + "/help/q2002.hlp";
    timBubble->start();
    timSleep->start();
    q_.Orig.Country = kCountryNotVerified;
    q_.Dest.Country = kCountryNotVerified;
    loaded_ = true;
    afterLoadPageCheck();
    return true;
}

void Form3::Form_Activate() {
    childWasActive_ = false;
    // The links' pointer, the installation's hand cursor, is read when a link first shows it
    // (HandCursor): read here, its picture plugins cost every start a twentieth of its time.
    fillAccessorials();
    try {
        applyDefaultOrigin(ctx_.settings->Get(settings::kDefaultOrigin));
    } catch (const std::exception&) {
        // Activation goes on without the default origin.
    }
    keyPreview_ = true;
}

// Every other window of the program is one this window opened, directly or through another.
// A message is not: it answers the window that asked, whose own handling (the focus put back
// into a box that failed its check) goes on after it. Nor is a drop-down list or a tip.
void Form3::otherWindowActive(QWidget* window) {
    if (qobject_cast<frmMssgBox*>(window) || qobject_cast<QMessageBox*>(window) ||
        window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    childWasActive_ = true;
    lastChild_ = window;
}

void Form3::activatedAgain() {
    // A window left open beside this one (the help viewer) has not closed: coming back from it
    // is switching windows, as from another application.
    if (!childWasActive_ || !isActiveWindow() || (lastChild_ && lastChild_->isVisible())) return;
    Form_Activate();
}

bool Form3::event(QEvent* ev) {
    // After the event: once the platform has finished activating the window and the handler
    // that opened the child window has returned and the child no longer counts as open, which
    // would keep the origin's check from running.
    if (ev->type() == QEvent::WindowActivate && childWasActive_)
        QTimer::singleShot(0, this, [this] { activatedAgain(); });
    // The pointer went on while another window had it: the links show where it is now.
    if (ev->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { showPointerPlace(); });
    return QWidget::event(ev);
}

void Form3::Form_Unload() {
    if (!loaded_) return;
    loaded_ = false;
    std::vector<std::pair<SettingKey, std::string>> classes;
    std::string shown;
    for (int i = 0; i < kLineCount; ++i) {
        classes.emplace_back(settings::kDefaultClass[i], cmbclass[i]->currentText().toStdString());
        shown += (i ? ", " : "") + classes.back().second;
    }
    // One write of the file, not one per line. A save that stores nothing (the file cannot be
    // written, another copy is stopped in the middle of its own save) is told with the file and
    // tried again while the user asks; No, the default answer, ends the program without it.
    for (;;) {
        try {
            ctx_.settings->SaveAll(classes);
            break;
        } catch (const DataError& e) {
            const std::string text = ErrorReportText(
                DataFailureReport(), e.number(),
                e.description() + "\n\nThe default classes of the commodity lines (" + shown +
                    ") were not saved. Try again?");
            if (ctx_.msgBox->MsgBox(this, text, kMbQuestionYesNoDefaultNo, kApplicationTitle) !=
                kMbAnswerYes)
                break;
        } catch (const std::exception&) {
            break;  // nothing else may keep the program from ending
        }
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
        // The boxes' checks wait while the window closes, as while a child window is open.
        ctx_.modal->RunChild([this] { close(); });
    }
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
        case QEvent::MouseMove:
            // Where the pointer is, for the links' aim; the link's own handler follows.
            if (obj->isWidgetType())
                notePointer(static_cast<QWidget*>(obj)->mapTo(
                    this, static_cast<QMouseEvent*>(ev)->position().toPoint()));
            break;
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
        if (text.size() != 1 || !text[0].isPrint() || text[0].isDigit()) return false;
        const QString upper = QString::fromStdString(UpperCased(text.toStdString()));
        if (upper == text) return false;
        box->insert(upper);
        return true;
    };
    if (obj == txtOzip) {
        if (enter) {
            txtdzip->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Only keys that type a character count, not the cursor keys, nor Tab, which only moves
        // on (a picked "City, ST" is not looked up again when the box is left).
        const bool movesOn = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
        if (!text.isEmpty() && !movesOn) {
            session_.originKeyed();
            clearUnverifiedPoints();
        }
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
        // Enter takes the row the list marks as current, as a keyboard user reads it, even
        // before the arrow keys have selected it.
        if (lstCities->selectedItems().isEmpty() && lstCities->currentItem())
            lstCities->currentItem()->setSelected(true);
        lstCities_Click();
        return true;
    }
    if (obj == txtOceanDensity) {
        return text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text[0] != '.';
    }
    for (int i = 0; i < kLineCount; ++i) {
        if (obj == txtWeight[i] && enter) {
            control(session_.afterWeight(i))->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if ((obj == cmbclass[i] || obj == cmbclass[i]->lineEdit() || obj == txtDensity[i]) &&
            enter) {
            if (QWidget* next = control(session_.afterClass(i)))
                next->setFocus(Qt::OtherFocusReason);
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
    for (int i = 0; i < kLineCount; ++i)
        if (obj == txtWeight[i]) return txtWeight_GotFocus();
}

void Form3::lostFocus(QObject* obj) {
    if (!loaded_) return;
    if (obj == txtOzip) return txtOzip_LostFocus();
    if (obj == txtdzip) return txtdzip_LostFocus();
    if (obj == lstCities) return lstCities_LostFocus();
    for (int i = 0; i < kLineCount; ++i)
        if (obj == cmbclass[i]) return cmbclass_LostFocus(i);
}

}  // namespace quotiva
