/*
 * Asks for a US ZIP or Canadian postal code and fills six result labels with the service center
 * found for it. A search runs in two steps: the typed text gives a center code, and the code gives
 * an address card; the labels stay hidden until both succeed. The links carry a hover colour that
 * is set when the pointer moves over them and taken back by moves over the window or its picture.
 * A data failure in a search is reported in the click handler and does not leave it.
 */
#include "windows/service_center_finder.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/carrier_info.h"
#include "platform/message_box.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lookups.h"
#include "tariffdata/service_centers.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/reference_common.h"
#include "windows/twips.h"

namespace quotiva {

namespace {
const QColor kYellow(255, 255, 0);
}

// Goes by object name, and the match is case-sensitive: "mlblDone" turns white, "lblPhone" and
// "Label1" do not. Renaming a link can therefore take it out of the hover colouring.
void frmFindSC::WhiteMyLabels() {
    for (QLabel* l : OwnLabels(this))
        if (l->objectName().startsWith("m")) SetForeColor(l, kWhite);
}

void frmFindSC::LookAtMeYellow(QLabel* label) {
    // White first, so that a pointer going straight from one link to the other leaves only the
    // second one yellow.
    WhiteMyLabels();
    SetForeColor(label, kYellow);
    setCursor(HandCursor(ctx_.td.installDir));
}

frmFindSC::frmFindSC(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("frmFindSC");
    setWindowTitle("Your local Service Center");
    PrepareReferenceWindow(this, ctx.td.installDir, kDarkBackground);
    setFixedSize(TwipsToPx(6600), TwipsToPx(4800));

    auto* Image1 = DecorationPicture(this, "Image1", ctx.td.installDir, 120, 120, 1000, 1000);
    // Moves over the picture reach eventFilter, which resets the links there as mouseMoveEvent
    // does for the window's own surface.
    Image1->installEventFilter(this);
    ReferenceLabel(this, "Label1", "Enter a US ZIP or Canadian Postal Code", 1300, 200, 5000, 300,
                   10, true);
    txtZipCode = new QLineEdit(this);
    txtZipCode->setObjectName("txtZipCode");
    // Seven characters hold a postal code typed with its space, such as "K1A 0B1"; a five-digit
    // ZIP fits as well.
    txtZipCode->setMaxLength(7);
    SetTwipsGeometry(txtZipCode, 1300, 600, 1500, 360);
    txtZipCode->installEventFilter(this);
    mlblClickHere = ReferenceLink(this, "mlblClickHere", "Find S/C", 3000, 620, 1300, 330, 11);
    lblServiceCenterName = ReferenceLabel(this, "lblServiceCenterName", "Name", 1300, 1300, 5000, 330, 11, true);
    lblAddress = ReferenceLabel(this, "lblAddress", "Address", 1300, 1650, 5000, 300);
    lblCityStateZip = ReferenceLabel(this, "lblCityStateZip", "City, ST  Zip", 1300, 1950, 5000, 300);
    lblPhone = ReferenceLabel(this, "lblPhone", "", 1300, 2400, 5000, 300);
    lblFAX = ReferenceLabel(this, "lblFAX", "", 1300, 2700, 5000, 300);
    lblTollFree = ReferenceLabel(this, "lblTollFree", "", 1300, 3000, 5000, 300);
    // Nothing but a successful search shows these again, so their placeholder texts are not seen.
    for (QLabel* l : {lblServiceCenterName, lblAddress, lblCityStateZip, lblPhone, lblFAX, lblTollFree})
        l->hide();
    mlblDone = ReferenceLink(this, "mlblDone", "Done", 5400, 4000, 900, 400, 12);
    ResetLabelsWhite(this);

    connect(mlblClickHere, &LinkLabel::clicked, this, &frmFindSC::mlblClickHere_Click);
    connect(mlblDone, &LinkLabel::clicked, this, &QDialog::accept);
    for (LinkLabel* l : {mlblClickHere, mlblDone})
        connect(l, &LinkLabel::mouseMoved, this, [this, l] { LookAtMeYellow(l); });
    connect(txtZipCode, &QLineEdit::returnPressed, this, &frmFindSC::mlblClickHere_Click);
}

bool frmFindSC::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == txtZipCode && ev->type() == QEvent::KeyPress) {
        // A postal code's letters show in capitals as they are typed.
        const QString t = static_cast<QKeyEvent*>(ev)->text();
        if (t.size() == 1 && t[0].isLower()) {
            // insert replaces the selected text and keeps to the maximum length, as typing would.
            // Returning true then stops the original key, which would otherwise add the small
            // letter too. Pasted text does not come this way.
            txtZipCode->insert(t.toUpper());
            return true;
        }
    } else if (obj != txtZipCode && ev->type() == QEvent::MouseMove) {  // the picture
        WhiteMyLabels();
        setCursor(Qt::ArrowCursor);
    }
    return QDialog::eventFilter(obj, ev);
}

void frmFindSC::mouseMoveEvent(QMouseEvent*) {
    WhiteMyLabels();
    unsetCursor();
}

void frmFindSC::notOnFile() {
    ShowMessage(ctx_, "ZIP/Postal Code not on file.  Please try again.", kMsgNotice,
                "Data Entry Error");
}

void frmFindSC::mlblClickHere_Click() {
    try {
        const std::string code = FindServiceCenter(ctx_.td, txtZipCode->text().toStdString());
        if (code == kNoServiceCenter) {
            notOnFile();
            txtZipCode->clear();
            // With the box emptied, an earlier result would read as the answer for nothing
            // typed; it goes too.
            for (QLabel* l : {lblServiceCenterName, lblAddress, lblCityStateZip, lblPhone, lblFAX,
                              lblTollFree})
                l->hide();
            return;
        }
        const std::optional<ServiceCenterAddress> card = ServiceCenterAddressOf(ctx_.td, code);
        // A center code may have no address card. That gets the same notice, and the return keeps
        // the empty optional from being read below.
        if (!card) {
            notOnFile();
            unsetCursor();
            return;
        }
        lblServiceCenterName->setText(QString::fromStdString(card->name));
        lblAddress->setText(QString::fromStdString(card->address));
        lblCityStateZip->setText(QString::fromStdString(card->cityStateZip));
        lblPhone->setText(QString::fromStdString("Phone: " + card->phone));
        lblFAX->setText(QString::fromStdString("FAX:  " + card->fax));
        lblTollFree->setText(QString::fromStdString("Toll Free:  " + card->tollFree));
        // Shown only after all six texts are set, so a result appears complete.
        for (QLabel* l : {lblServiceCenterName, lblAddress, lblCityStateZip, lblPhone, lblFAX, lblTollFree})
            l->show();
    } catch (const DataError& e) {
        ReportError(ctx_, this, DataFailureReport(), e);
    }
}

}  // namespace quotiva
