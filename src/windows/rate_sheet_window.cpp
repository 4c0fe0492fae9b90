/*
 * Turns the choices made in the dialog into a printed rate sheet. The constructor builds the
 * widgets and calls Form_Load, which fills the origin box and the destination list from the same
 * base cities. lblrate_Click checks the origin and printSheet the other entries; printSheet then
 * has the sheet made, reads its rows into memory, prints them and empties the table. Rating works
 * on q_, the dialog's own copy, while done writes to the shared state in ctx_. The density box's
 * keys and the lists' mouse presses pass through eventFilter first.
 */
#include "windows/rate_sheet_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/installation_picture.h"
#include "platform/tab_printer.h"
#include "rating/quote_ui.h"
#include "tariffdata/canadian_cities.h"
#include "tariffdata/rate_sheet_table.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/masked_number_box.h"
#include "windows/message_window.h"
#include "windows/rate_sheet.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

constexpr const char* kRightClickHint =
    "Right click on any of these cities to see a list of all the points included therein";
constexpr const char* kDoneHint = "Click anywhere on this list when you're done";
constexpr const char* kPicture = "graphics/ratesheet.png";
constexpr const char* kDecoration = "graphics/ratesheetleaf.png";

// Returns the widget under its own type, so that creating, placing and storing it fit in one
// expression. The four numbers are left, top, width and height in twips, 1440 to the inch.
template <class W>
W* placed(W* w, const char* name, int l, int t, int width, int height) {
    w->setObjectName(name);
    SetTwipsGeometry(w, l, t, width, height);
    return w;
}

// The wait pointer for as long as a command runs, however it ends.
class BusyPointer {
public:
    // Qt keeps override cursors on a stack, so this call needs exactly one matching restore; the
    // destructor gives it even when an exception leaves the block.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The widgets get the dialog as their parent, which deletes them with itself, so the raw pointers
// need no cleanup. q_ is copied here and does not follow later changes to ctx.q.
frmRateSheet::frmRateSheet(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), q_(ctx.q) {
    setObjectName("frmRateSheet");
    setWindowTitle("Canadian Rate Sheets");
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent could not
    // turn the links black again as the pointer leaves them.
    setMouseTracking(true);
    setFixedSize(TwipsToPx(9000), TwipsToPx(7600));
    setFont(QFont("Arial", 9));

    auto* Picture1 = placed(new QLabel(this), "Picture1", 120, 120, 5400, 1440);
    Picture1->setPixmap(LoadInstallationPicture(ctx.td.path(kPicture)));
    // Decoration in the corner across from the mark (nothing shown when the picture is missing).
    auto* Image1 = placed(new QLabel(this), "Image1", 7320, 120, 1440, 1440);
    Image1->setPixmap(LoadInstallationPicture(ctx.td.path(kDecoration)));
    auto* hdllBuild =
        placed(new QLabel("Build your own custom rate sheets", this), "hdllBuild", 240, 1700, 8400, 400);
    hdllBuild->setFont(QFont("Arial", 14, QFont::Bold));
    Line1 = placed(new QFrame(this), "Line1", 240, 2150, 8400, 30);
    Line1->setFrameShape(QFrame::HLine);

    placed(new QLabel("From", this), "lblFrom", 240, 2400, 1000, 300);
    cmbFrom = placed(new QComboBox(this), "cmbFrom", 240, 2700, 3600, 330);
    placed(new QLabel("Density", this), "lblDensity", 240, 3300, 1000, 300);
    mskDensity = placed(new MaskedBox("##.#", this), "mskDensity", 240, 3600, 900, 330);
    // Coming to the box selects the density shown, so that what is typed replaces it.
    SelectOnFocus::Install(mskDensity);
    chkTruckLoadRates = placed(new QCheckBox("Show truckload rates on the sheet", this),
                               "chkTruckLoadRates", 240, 4200, 3600, 330);
    lblrate = placed(new LinkLabel("Print my Rate Sheet", this), "lblrate", 240, 5000, 3000, 360);
    lblDone = placed(new LinkLabel("Done", this), "lblDone", 240, 5600, 1500, 360);
    for (QLabel* l : {static_cast<QLabel*>(lblrate), static_cast<QLabel*>(lblDone)}) {
        l->setFont(QFont("Arial", 12, QFont::Bold));
        l->setMouseTracking(true);
    }

    placed(new QLabel("To these cities", this), "lblTo", 4200, 2400, 3000, 300);
    hdlRightClick = placed(new QLabel(kRightClickHint, this), "hdlRightClick", 4200, 2700, 4500, 500);
    hdlRightClick->setWordWrap(true);
    lstTo = placed(new QListWidget(this), "lstTo", 4200, 3240, 4500, 4100);
    lstTo->setSelectionMode(QAbstractItemView::MultiSelection);
    // Takes exactly the place of lstTo and stays hidden until a right click there. The two lists
    // are swapped by showing and hiding this one, so the selection in lstTo is kept.
    lstCities = placed(new QListWidget(this), "lstCities", 4200, 3240, 4500, 4100);
    lstCities->hide();

    connect(lblrate, &LinkLabel::clicked, this, &frmRateSheet::lblrate_Click);
    connect(lblDone, &LinkLabel::clicked, this, &frmRateSheet::lblDone_Click);
    connect(lblrate, &LinkLabel::mouseMoved, this, [this] { HighlightLabelBlue(lblrate, this); });
    connect(lblDone, &LinkLabel::mouseMoved, this, [this] { HighlightLabelBlue(lblDone, this); });
    connect(lstCities, &QListWidget::itemClicked, this, [this] { lstCities_Click(); });
    mskDensity->installEventFilter(this);
    // A list's mouse events arrive at its viewport, not at the list itself, so the filter has to
    // sit there.
    lstTo->viewport()->installEventFilter(this);
    lstCities->viewport()->installEventFilter(this);

    // Form_Load writes to the density box, the origin box and the destination list, so it can only
    // run once they exist.
    Form_Load();
    // Form_Activate: the hand pointer over links and the rule's colour.
    setCursor(Qt::ArrowCursor);
    QPalette pal = Line1->palette();
    pal.setColor(QPalette::WindowText, kOrange);
    Line1->setPalette(pal);
    ResetLabelsBlack(this);
}

void frmRateSheet::Form_Load() {
    // The stored default is brought into the box's form first: "9" becomes " 9.0".
    mskDensity->setText(
        QString::fromStdString(DensityBoxText(ctx_.td.settings.DefaultDensity, true)));
    // If the cities cannot be read, the error is reported and the window still opens. With an
    // empty origin box, printing then stops at the check in lblrate_Click.
    try {
        for (const std::string& item : BaseCityItems(ctx_.td)) {
            cmbFrom->addItem(QString::fromStdString(item));
            lstTo->addItem(QString::fromStdString(item));
        }
    } catch (const std::exception& e) {
        ReportRatingError(ctx_, this, e);
    }
    if (cmbFrom->count() > 0) cmbFrom->setCurrentIndex(0);
}

void frmRateSheet::lblrate_Click() {
    // The index is -1 when nothing is chosen, which includes an empty box.
    const int index = cmbFrom->currentIndex();
    if (index < 0) {
        ShowMessage(ctx_, kNoOriginText, kMsgNotice, kDataEntryErrorTitle);
        return;
    }
    printSheet(cmbFrom->itemText(index).toStdString());
}

// Both checks come before any rating, so a refused entry leaves the rate sheet table untouched.
// Once the sheet is being made, the table is emptied on success and on failure alike.
void frmRateSheet::printSheet(const std::string& originItem) {
    std::vector<std::string> dests;
    for (int i = 0; i < lstTo->count(); ++i)
        if (lstTo->item(i)->isSelected()) dests.push_back(lstTo->item(i)->text().toStdString());
    if (dests.empty()) {
        // Nothing to print: no printer dialog either.
        ShowMessage(ctx_, kNoDestinationText, kMsgNotice, kDataEntryErrorTitle);
        return;
    }
    if (!IsSheetDensity(mskDensity->displayText().toStdString())) {
        ShowMessage(ctx_, kNoDensityText, kMsgNotice, kDataEntryErrorTitle);
        mskDensity->setFocus();
        return;
    }
    const std::uint8_t truckload = chkTruckLoadRates->isChecked() ? 1 : 0;
    try {
        // Declared outside the inner block because the rows are printed after it. That block ends
        // the wait pointer before the printer is chosen, so the user does not face a dialog under
        // a busy cursor.
        std::vector<RateSheetRow> rows;
        {
            BusyPointer busy;
            MakeCanadaRateSheet(ctx_.td, q_, originItem, dests,
                                mskDensity->displayText().toStdString());
            rows = ReadRateSheetRows(ctx_.td);
        }
        DialogPrinterChooser dialog(this);
        // A chooser set in the context takes precedence over the dialog.
        PrinterChooser& chooser = ctx_.printer ? *ctx_.printer : dialog;
        PrintOnChosenPrinter(
            chooser,
            [&](TabOutput& out) {
                PrintRateSheetPages(out, rows, truckload, ctx_.td.EffectiveDate,
                                    ctx_.td.path(kPicture));
            },
            [this](const std::string& message) {
                ctx_.msgBox->MsgBox(this, message, kMbExclamationOk, "Print");
            });
        // The pages were printed from the rows in memory, so the table is no longer needed.
        EmptyRateSheetTable(ctx_.td);
    } catch (const std::exception& e) {
        // Emptying can throw as well, and an exception leaving this handler would skip the report
        // below.
        try {
            EmptyRateSheetTable(ctx_.td);
        } catch (...) {
            // The failure being reported says what went wrong; the table empties before the
            // next sheet in any case.
        }
        ReportRatingError(ctx_, this, e);
    }
}

void frmRateSheet::lblDone_Click() {
    accept();
}

// QDialog brings accept, reject and closing together here, so one override covers every way out.
// It writes to the shared ctx_.q, as changes to q_ would not reach the main window.
void frmRateSheet::done(int result) {
    // Done, the close box and Escape alike: the sheet's points are not the main window's.
    ctx_.q.Orig.Country = kCountryNotVerified;
    ctx_.q.Dest.Country = kCountryNotVerified;
    QDialog::done(result);
}

void frmRateSheet::lstTo_RightClick(const std::string& item) {
    try {
        BusyPointer busy;
        // Fetched before the list is touched, so a failure leaves the window showing what it
        // showed before.
        const std::vector<std::string> items = ListCdnCitiesInZone(ctx_.td, item);
        lstCities->clear();
        for (const auto& i : items) lstCities->addItem(QString::fromStdString(i));
        lstCities->show();
        lstCities->raise();
        hdlRightClick->setText(kDoneHint);
    } catch (const std::exception& e) {
        ReportRatingError(ctx_, this, e);
    }
}

// Undoes lstTo_RightClick and uncovers the destination list again. It is reached by itemClicked
// for a click on a city and by eventFilter for a press on the blank part of the list.
void frmRateSheet::lstCities_Click() {
    hdlRightClick->setText(kRightClickHint);
    lstCities->clear();
    lstCities->hide();
}

void frmRateSheet::justifyDensity(bool complete) {
    const std::string text = DensityBoxText(mskDensity->displayText().toStdString(), complete);
    // A box without digits is left as it is.
    if (text.empty()) return;
    mskDensity->setText(QString::fromStdString(text));
    // Right after the point, where the decimal goes.
    if (!complete) mskDensity->setCursorPosition(3);
}

bool frmRateSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mskDensity) {
        // The whole number typed before the point stands right of it: 9.9 typed shows " 9.9",
        // not "9 .9".
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Acts only while the cursor is still in the whole part, positions 0 to 2. With "9"
            // typed, the point turns the box into " 9. " and puts the cursor at 3, so a following
            // 9 gives " 9.9". A comma counts as a point. Selected text or a box without digits is
            // left to the box's own handling.
            if ((key->text() == "." || key->text() == ",") && mskDensity->cursorPosition() <= 2 &&
                !mskDensity->hasSelectedText() &&
                !DensityBoxText(mskDensity->displayText().toStdString(), false).empty()) {
                justifyDensity(false);
                // The key is used up here; passed on, the box would act on the point a second
                // time.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Fills the missing digits with zeros, but lets the event through, since the box needs
            // it to finish losing the focus.
            justifyDensity(true);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == lstTo->viewport() && me->button() == Qt::RightButton) {
            // The item under the pointer, else the list's current item.
            QListWidgetItem* item = lstTo->itemAt(me->position().toPoint());
            if (!item) item = lstTo->currentItem();
            if (item) lstTo_RightClick(item->text().toStdString());
            // Consumed even when there is no item, so that a right click never changes the
            // selection.
            return true;
        }
        // itemClicked is not sent for the space below the last city, yet the hint promises that a
        // click anywhere closes the list.
        if (watched == lstCities->viewport() && lstCities->itemAt(me->position().toPoint()) == nullptr) {
            lstCities_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A move that reaches the dialog itself is over its background, not a link, so the highlight ends
// here.
void frmRateSheet::mouseMoveEvent(QMouseEvent* event) {
    ResetLabelsBlack(this);
    setCursor(Qt::ArrowCursor);
    QDialog::mouseMoveEvent(event);
}

}  // namespace quotiva
