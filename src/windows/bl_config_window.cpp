/*
 * Lets the user change how bills of lading are printed: the number of copies, the terms page, the
 * rate sheet and its discount. The stored settings fill the controls when the window is built, and
 * they also refresh the caller's shared print flags. Done checks the copies, stores all the
 * choices, and only then passes them to those flags and closes. Leaving the window any other way
 * stores nothing. The remaining code draws the window and handles link colours and the mouse
 * cursor.
 */
#include "windows/bl_config_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <stdexcept>

#include "common/carrier_info.h"
#include "common/numeric.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "tariffdata/settings_keys.h"
#include "windows/app_context.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/masked_number_box.h"
#include "windows/message_window.h"
#include "windows/select_on_focus.h"

namespace quotiva {

namespace {

const QColor kBackground(28, 63, 136);

constexpr const char* kCopiesNotice =
    "The number of Bill of Lading copies must be greater than zero (0).  Please correct.";
const std::string kNoInstaller =
    "The installation file(s) for Acrobat Reader\n"
    "are not available in this diskette version\n"
    "of " +
    std::string(kCarrierName) +
    " Quotiva2000.  You can find the\n"
    "files you need on Adobe's website.";

void whiteText(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, kWhite);
    w->setPalette(p);
}

// The reader picture: a page with a folded corner and a red band.
QPixmap readerPicture() {
    // A new pixmap's contents are undefined until filled, so the transparent fill has to come
    // before any drawing.
    QPixmap pm(32, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // The outline stays between 1 and 31 across and 1 and 39 down, which leaves room for the
    // one-pixel pen inside the 32 by 40 picture.
    p.drawPolygon(QPolygonF({{1, 1}, {23, 1}, {31, 9}, {31, 39}, {1, 39}}));
    p.drawLine(QPointF(23, 1), QPointF(23, 9));
    p.drawLine(QPointF(23, 9), QPointF(31, 9));
    p.fillRect(QRectF(4, 22, 24, 9), QColor(200, 16, 30));
    return pm;
}

}  // namespace

// Keeps a reference to the caller's flags rather than a copy, so that object must outlive the
// window. The controls are all created before the signals are connected and the settings loaded,
// since both use them.
frmBLConfig::frmBLConfig(AppContext& ctx, BillPrintFlags& flags, QWidget* parent)
    : QDialog(parent), ctx_(ctx), flags_(flags) {
    setObjectName("frmBLConfig");
    setWindowTitle("Bill of Lading Configuration");
    setModal(true);
    setFixedSize(560, 330);
    setFont(QFont("Arial", 9));
    // Without tracking, Qt reports mouse moves only while a button is held, and mouseMoveEvent
    // could not restore the arrow cursor on plain hovering.
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 560, 10);
    Image1->setStyleSheet("background: rgb(229, 120, 51);");
    // Tracking is set per widget, so the strip needs its own for eventFilter to see the mouse pass
    // over it.
    Image1->setMouseTracking(true);

    Label1 = new QLabel("Print how many copies of the Bill of Lading?", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(20, 26, 330, 22);
    txtBLCopies = new QLineEdit(this);
    txtBLCopies->setObjectName("txtBLCopies");
    txtBLCopies->setGeometry(380, 24, 60, 24);
    // Digits only, typed or pasted.
    txtBLCopies->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtBLCopies));

    // The doubled ampersand in the caption shows as a single one; a lone ampersand would be taken
    // as a shortcut marker.
    chkBackOfBL = new QCheckBox(
        "Always print a copy of the Terms && Conditions page of the Bill of Lading", this);
    chkBackOfBL->setObjectName("chkBackOfBL");
    chkBackOfBL->setGeometry(20, 62, 530, 24);
    chkPrintRates = new QCheckBox("Print a rate sheet copy along with the Bill of Lading", this);
    chkPrintRates->setObjectName("chkPrintRates");
    chkPrintRates->setGeometry(20, 94, 530, 24);
    chkUseSpecialDiscount = new QCheckBox(
        "Use this discount for charges on a rate sheet accompanying a Bill of Lading", this);
    chkUseSpecialDiscount->setObjectName("chkUseSpecialDiscount");
    chkUseSpecialDiscount->setGeometry(20, 126, 530, 24);
    txtBLDiscount = new MaskedNumberBox("99.9;_", this);
    txtBLDiscount->setObjectName("txtBLDiscount");
    txtBLDiscount->setGeometry(40, 158, 60, 24);
    auto* pct = new QLabel("%", this);
    pct->setObjectName("lblPercent");
    pct->setGeometry(104, 158, 20, 24);

    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setGeometry(20, 200, 520, 2);
    Line1->setFrameShape(QFrame::HLine);

    imgReader = new LinkLabel("", this);
    imgReader->setObjectName("imgReader");
    imgReader->setPixmap(readerPicture());
    imgReader->setGeometry(20, 222, 34, 42);
    lblReader = new QLabel(this);
    lblReader->setObjectName("lblReader");
    lblReader->setGeometry(62, 232, 300, 22);

    mlblDone = new LinkLabel("Done", this);
    // The leading "m" of the object name matters: WhiteLabels finds the labels to recolour by it.
    mlblDone->setObjectName("mlblDone");
    mlblDone->setGeometry(480, 286, 60, 24);
    QFont bold = mlblDone->font();
    bold.setBold(true);
    bold.setPointSize(11);
    mlblDone->setFont(bold);

    // The element type is spelled out because the list mixes labels, check boxes and links, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, chkBackOfBL, chkPrintRates,
                                                      chkUseSpecialDiscount, pct, lblReader,
                                                      mlblDone})
        whiteText(w);
    for (QCheckBox* c : {chkBackOfBL, chkPrintRates, chkUseSpecialDiscount}) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, kWhite);
        p.setColor(QPalette::Window, kBackground);
        c->setPalette(p);
    }

    connect(mlblDone, &LinkLabel::clicked, this, [this] { mlblDone_Click(); });
    connect(imgReader, &LinkLabel::clicked, this, [this] { imgReader_Click(); });
    connect(mlblDone, &LinkLabel::mouseMoved, this, [this] { LookAtMeYellow(mlblDone); });
    connect(imgReader, &LinkLabel::mouseMoved, this,
            [this] { setCursor(HandCursor(ctx_.td.installDir)); });
    Image1->installEventFilter(this);
    // Selects as many characters as the trimmed text has, so for a stored "3" followed by blanks
    // only the digit is selected. Such blanks can occur because setText does not apply the
    // validator.
    SelectOnFocus::Install(txtBLCopies, [box = txtBLCopies] {
        box->setSelection(0, static_cast<int>(box->text().trimmed().size()));
    });

    Form_Load();
}

// Only the exact text "yes" turns a choice on; "Yes", "no" or an empty setting leaves it off. The
// flags are overwritten as soon as the window opens, even if the user then cancels. PrinterCopies
// is not set here, only by Done.
void frmBLConfig::Form_Load() {
    namespace k = settings;
    lblReader->setText(QString("Click here to install Adobe Reader") + QChar(174));
    const SettingsStore& s = *ctx_.settings;
    flags_.PrintRatesSetting = s.Get(k::kBLPrintRates);
    const std::string special = s.Get(k::kBLUseSpecialDiscount);
    const std::string discount = s.Get(k::kBLDiscountWindow);
    const std::string copies = s.Get(k::kBLCopies);
    const std::string back = s.Get(k::kBLPrintBack);
    flags_.PrintRatesFlag = flags_.PrintRatesSetting == "yes";
    chkPrintRates->setChecked(flags_.PrintRatesFlag);
    flags_.UseSpecialDiscountFlag = special == "yes";
    chkUseSpecialDiscount->setChecked(flags_.UseSpecialDiscountFlag);
    txtBLDiscount->setText(QString::fromStdString(discount));
    txtBLCopies->setText(QString::fromStdString(copies));
    flags_.PrintBackFlag = back == "yes";
    chkBackOfBL->setChecked(flags_.PrintBackFlag);
    QPalette lp = Line1->palette();
    lp.setColor(QPalette::WindowText, kOrange);
    Line1->setPalette(lp);
    WhiteLabels();
}

// All controls are read first, so the values checked, stored and copied into the flags are the
// same ones. A refused count or a failed save returns early, with the window open and the flags as
// they were.
void frmBLConfig::mlblDone_Click() {
    namespace k = settings;
    const bool printRates = chkPrintRates->isChecked();
    const bool special = chkUseSpecialDiscount->isChecked();
    const bool back = chkBackOfBL->isChecked();
    const std::string d = txtBLDiscount->displayText().toStdString();
    const std::string c = txtBLCopies->text().toStdString();
    // A count of 0 stops here, before anything is stored, and the focus goes back to the box to be
    // corrected.
    if (Val(c) <= 0) {
        ShowMessage(ctx_, kCopiesNotice, kMsgNotice, "Oops!");
        txtBLCopies->setFocus();
        return;
    }
    try {
        // The discount is stored as the box displays it, and Form_Load puts that same text back
        // the next time. The copies are stored as typed; the limit applied further down affects
        // only the flag.
        ctx_.settings->SaveAll({{k::kBLPrintRates, printRates ? "yes" : "no"},
                                {k::kBLUseSpecialDiscount, special ? "yes" : "no"},
                                {k::kBLDiscountWindow, d},
                                {k::kBLCopies, c},
                                {k::kBLPrintBack, back ? "yes" : "no"}});
    } catch (const DataError& e) {
        // The choices stay in the window, and the bills print as before, so Done tries again.
        ReportError(ctx_, this, NumberedFailureReport("Bill of Lading Configuration"), e.number(),
                    e.description() +
                        "\n\nThe bill-of-lading settings were not saved; click Done to try "
                        "again.");
        return;
    }
    // Only stored choices reach the printing; a whole number of copies, however long the digits
    // typed.
    flags_.PrintRatesFlag = printRates;
    flags_.PrintRatesSetting = printRates ? "yes" : "no";
    flags_.UseSpecialDiscountFlag = special;
    flags_.PrintBackFlag = back;
    const double copies = Val(c);
    // The limit is tested while the value is still a double, because converting one too large for
    // an int is undefined. Typing 12 gives 12, and 123456789012 gives 9999.
    flags_.PrinterCopies = copies > 9999 ? 9999 : static_cast<int>(copies);
    accept();
}

void frmBLConfig::imgReader_Click() {
    // The installation carries no reader installer, and the program starts no program from its
    // folder: the user is told where to get a reader.
    ctx_.msgBox->MsgBox(this, kNoInstaller, 64, "Sorry!");
    // Hovering over the picture had set the hand cursor; the arrow returns once the message is
    // closed.
    setCursor(Qt::ArrowCursor);
}

// Searches by object name, so another label whose name starts with "m" would join in without
// further code. Here that is the Done link; the captions and the reader text keep the colour set
// in the constructor.
void frmBLConfig::WhiteLabels() {
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith('m')) SetForeColor(l, kWhite);
}

// Whitens the links first, so at most one is highlighted at a time. The highlight is kOrange,
// whatever the method's name says.
void frmBLConfig::LookAtMeYellow(QLabel* label) {
    WhiteLabels();
    SetForeColor(label, kOrange);
    setCursor(HandCursor(ctx_.td.installDir));
}

// Moving onto the strip along the top ends any highlight. The event is still passed to the base
// class, so the strip handles it normally.
bool frmBLConfig::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == Image1 && ev->type() == QEvent::MouseMove) {
        WhiteLabels();
        setCursor(Qt::ArrowCursor);
    }
    return QDialog::eventFilter(obj, ev);
}

// Handles moves over the window's bare area, where it undoes the hand cursor left by a link. It
// does not touch the label colours.
void frmBLConfig::mouseMoveEvent(QMouseEvent* e) {
    setCursor(Qt::ArrowCursor);
    QDialog::mouseMoveEvent(e);
}

}  // namespace quotiva
