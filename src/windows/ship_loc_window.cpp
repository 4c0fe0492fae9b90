/*
 * Keeps the user's list of shipping-location codes. The window has two modes in one place, the
 * list with Add and Delete, and a text box with OK and Cancel; setAddMode switches between them,
 * and the visibility of the box is the only record of the mode. Clicks change the stored data
 * first and the list on screen only once that has succeeded. The list is read when the window is
 * first shown, and the guide pane changes its page along with the mode.
 */
#include "windows/ship_loc_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QValidator>

#include "common/bounded_read.h"
#include "platform_core/rtf_subset.h"
#include "pricing/ship_locations.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/pricing_window_support.h"
#include "windows/select_on_focus.h"

namespace quotiva {

namespace {

const char* const kWhyNormal = "Why use Shipping Locations?";
const char* const kWhyAdd = "What is the shipping location?";
const char* const kWhyAdding = "Adding shipping location...";
const QColor kGrey(192, 192, 192);
// A guide page is a few paragraphs of rich text; a file far larger is not one.
constexpr std::size_t kGuidePageLimit = 1 << 20;

// Letters typed or pasted into the code box become upper case; digits pass unchanged.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the text in place and accepts everything, so "k1a" becomes "K1A" and nothing is
    // refused while typing. Whether the code is usable is decided by AddShipLocation.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

LinkLabel* makeLink(const char* name, const char* caption, QWidget* parent, int x, int y) {
    auto* l = new LinkLabel(caption, parent);
    l->setObjectName(name);
    l->setFont(QFont("Arial", 11, QFont::Bold));
    l->setGeometry(x, y, 80, 24);
    return l;
}

}  // namespace

frmShipLoc::frmShipLoc(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("frmShipLoc");
    setWindowTitle("Shipping Locations");
    setModal(true);
    setFixedSize(620, 330);
    // Without tracking, Qt sends moves only while a button is down, and mouseMoveEvent could not
    // take back the links' hover colour.
    setMouseTracking(true);
    setProperty("installDir", QString::fromStdString(ctx_.td.installDir));

    hdlMaint = new QLabel("Shipping Location Maintenance", this);
    hdlMaint->setObjectName("hdlMaint");
    hdlMaint->setFont(QFont("Arial", 14, QFont::Bold));
    hdlMaint->setGeometry(20, 14, 360, 28);
    hdlTQ2001 = new QLabel("Quotiva2002", this);
    hdlTQ2001->setObjectName("hdlTQ2001");
    hdlTQ2001->setFont(QFont("Arial", 10, QFont::Bold));
    hdlTQ2001->setGeometry(20, 42, 200, 20);

    // Decoration beside the heading.
    auto* image1 = new QLabel(this);
    image1->setObjectName("Image1");
    image1->setPixmap(ShippingLocationPicture());
    image1->setGeometry(540, 8, 64, 56);

    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setGeometry(20, 66, 580, 2);
    Line1->setFrameShape(QFrame::NoFrame);
    // The rule has no frame: what shows is its filled background, in the palette colour that
    // Form_Activate sets.
    Line1->setAutoFillBackground(true);

    cmbShipLoc = new QComboBox(this);
    cmbShipLoc->setObjectName("cmbShipLoc");
    cmbShipLoc->setEditable(false);
    cmbShipLoc->setFont(QFont("Arial", 11));
    cmbShipLoc->setStyleSheet("QComboBox { background: rgb(192, 192, 192); }");
    cmbShipLoc->setGeometry(20, 90, 120, 28);

    // Has the same place and size as the list above, so just one of the two may be visible at a
    // time.
    txtShiploc = new QLineEdit(this);
    txtShiploc->setObjectName("txtShiploc");
    txtShiploc->setMaxLength(3);
    txtShiploc->setFont(QFont("Arial", 11));
    txtShiploc->setStyleSheet("QLineEdit { background: rgb(192, 192, 192); }");
    txtShiploc->setGeometry(20, 90, 120, 28);
    txtShiploc->setValidator(new UpperCaseValidator(txtShiploc));
    SelectOnFocus::Install(txtShiploc, [box = txtShiploc] {
        // Selects from the first character as many characters as the trimmed text has: for "12 "
        // that is two, and the trailing blank stays outside the selection.
        box->setSelection(0, static_cast<int>(box->text().trimmed().size()));
    });

    // OK lies on the spot of Add, and Cancel on that of Delete; setAddMode shows one pair or the
    // other. Exit belongs to both modes.
    lblAdd = makeLink("lblAdd", "Add", this, 20, 140);
    lblDelete = makeLink("lblDelete", "Delete", this, 100, 140);
    lblOK = makeLink("lblOK", "OK", this, 20, 140);
    lblCancel = makeLink("lblCancel", "Cancel", this, 100, 140);
    lblExit = makeLink("lblExit", "Exit", this, 20, 290);

    lblWhy = new QLabel(kWhyNormal, this);
    lblWhy->setObjectName("lblWhy");
    lblWhy->setFont(QFont("Arial", 10, QFont::Bold));
    lblWhy->setGeometry(200, 84, 400, 22);
    rtbShipLoc = new QTextBrowser(this);
    rtbShipLoc->setObjectName("rtbShipLoc");
    rtbShipLoc->setGeometry(200, 108, 400, 206);

    connect(lblAdd, &LinkLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(lblOK, &LinkLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblCancel, &LinkLabel::clicked, this, [this] { lblCancel_Click(); });
    connect(lblDelete, &LinkLabel::clicked, this, [this] { lblDelete_Click(); });
    connect(lblExit, &LinkLabel::clicked, this, [this] { lblExit_Click(); });
    for (LinkLabel* l : {lblAdd, lblOK, lblCancel, lblDelete, lblExit})
        connect(l, &LinkLabel::mouseMoved, this, [this, l] { HighlightLabelBlue(l, this); });

    LoadGuidePage("shiploc.rtf");
    // Hides the widgets of the add mode before the window is first shown.
    setAddMode(false);
}

void frmShipLoc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled once per opening, not each time a message window closes over it.
    if (!activated_) {
        // Set before the filling, because Form_Activate may put up an error report; a show event
        // arriving meanwhile must not start a second filling.
        activated_ = true;
        Form_Activate();
    }
}

void frmShipLoc::Form_Activate() {
    setCursor(HandCursor(ctx_.td.installDir));
    cmbShipLoc->clear();
    try {
        // The whole list is read before the first item is added, so a failed read leaves the combo
        // box empty and the default key below takes its place.
        for (const std::string& code : ListShipLocations(ctx_.td))
            cmbShipLoc->addItem(QString::fromStdString(code));
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
    }
    // The list is kept from ever being empty: Delete works on the current item, and it refuses
    // this key.
    if (cmbShipLoc->count() == 0) cmbShipLoc->addItem(kDefaultProgramKey);
    cmbShipLoc->setCurrentIndex(0);
    QPalette p = Line1->palette();
    p.setColor(QPalette::Window, kOrange);
    Line1->setPalette(p);
}

void frmShipLoc::LoadGuidePage(const std::string& file) {
    const std::string path = ctx_.td.installDir + "/HLV199/" + file;
    std::string rtf;
    // The size limit is 1 << 20, which is 1,048,576 bytes. The text in rtf is used only when no
    // problem is returned.
    const FileProblem problem = ReadRegularFile(path, kGuidePageLimit, rtf);
    if (problem != FileProblem::None) {
        // The pane tells what is wrong with the page; the window works on without it.
        rtbShipLoc->setPlainText(
            QString::fromStdString("Error " + std::to_string(kErrFile) + ": " +
                                   DescribeFileProblem(problem, path, kGuidePageLimit)));
        return;
    }
    // The pane displays HTML but not RTF, so the page is converted first.
    rtbShipLoc->setHtml(RtfSubsetToHtml(rtf));
}

// Asks isHidden and not isVisible: a child of a window not yet shown is never visible, while
// isHidden tells what setAddMode last chose.
bool frmShipLoc::InAddMode() const { return !txtShiploc->isHidden(); }

void frmShipLoc::setAddMode(bool add) {
    cmbShipLoc->setVisible(!add);
    lblAdd->setVisible(!add);
    lblDelete->setVisible(!add);
    txtShiploc->setVisible(add);
    lblOK->setVisible(add);
    lblCancel->setVisible(add);
}

void frmShipLoc::lblAdd_Click() {
    LoadGuidePage("newloc.rtf");
    lblWhy->setText(kWhyAdd);
    setAddMode(true);
    // Comes after the box is shown. The focus arriving also selects what an earlier, cancelled
    // entry left in the box, so typing replaces it.
    txtShiploc->setFocus();
}

void frmShipLoc::lblOK_Click() {
    LoadGuidePage("adding.rtf");
    lblWhy->setText(kWhyAdding);
    // Draws the new page and heading at once. An ordinary update would wait for the event loop,
    // which does not run until AddShipLocation has returned.
    repaint();
    // Override cursors are stacked, so every way out must restore this one exactly once. Both ways
    // do so before any message comes up, and the message is not shown under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string code;
    // Needs no starting value: the catch block returns, so the switch is reached only after the
    // assignment.
    AddShipLocResult result;
    try {
        result = AddShipLocation(ctx_.td, txtShiploc->text().toStdString(), code);
    } catch (const DataError& e) {
        // Nothing of the location was kept; the user may try again or cancel.
        QApplication::restoreOverrideCursor();
        reportError(e.number(), e.description());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Each refusal shows its notice and returns with the window still in add mode and the typed
    // text in the box. Only Added goes on to change the list.
    switch (result) {
    case AddShipLocResult::Blank:
        ShowMessage(ctx_, "Please type the three-character ZIP or postal code of the location.",
                    kMsgNotice, "Data Entry Error");
        txtShiploc->setFocus();
        return;
    case AddShipLocResult::Reserved:
        ShowMessage(ctx_,
                    "ALL is the default program for all undefined location shipments.  Please "
                    "type another code.",
                    kMsgNotice, "Data Entry Error");
        txtShiploc->setFocus();
        return;
    case AddShipLocResult::Malformed:
        ShowMessage(ctx_,
                    "A shipping location is the first three digits of a ZIP code or the first "
                    "three characters of a postal code.  Please try again.",
                    kMsgNotice, "Data Entry Error");
        txtShiploc->setFocus();
        return;
    case AddShipLocResult::Duplicate:
        ShowMessage(ctx_, "Duplicate shipping location.  Please try again.", kMsgNotice,
                    "Data Entry Error");
        txtShiploc->setFocus();
        return;
    case AddShipLocResult::Added:
        break;
    }
    txtShiploc->setText(QString::fromStdString(code));
    // The list gets the code as AddShipLocation handed it back, not the text as typed, since
    // Delete later passes the item's text on as the key.
    cmbShipLoc->addItem(QString::fromStdString(code));
    LoadGuidePage("shiploc.rtf");
    lblWhy->setText(kWhyNormal);
    // Undoes nothing that was stored: it only brings the window back to the list.
    lblCancel_Click();
}

// Leaves the typed text in the box; the next Add finds it there and selects it.
void frmShipLoc::lblCancel_Click() {
    LoadGuidePage("shiploc.rtf");
    lblWhy->setText(kWhyNormal);
    setAddMode(false);
}

void frmShipLoc::lblDelete_Click() {
    const std::string code = cmbShipLoc->currentText().toStdString();
    // Checked before the question is asked, so the user is not asked to confirm a deletion that
    // would then be refused.
    if (code == kDefaultProgramKey) {
        ShowMessage(ctx_,
                    "You can't delete this location.  It is the default for all undefined location "
                    "shipments.",
                    kMsgNotice, "Error!");
        return;
    }
    // Any answer other than Yes leaves the location alone.
    if (ShowMessage(ctx_, "Are you sure you want to delete " + code + "?", kMsgQuestion,
                    "Confirm deletion") != kMsgYes)
        return;
    try {
        DeleteShipLocation(ctx_.td, code);
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
        return;
    }
    // Removed from the list only after the stored rows are gone; when the deletion fails, the
    // return above keeps the item in view.
    cmbShipLoc->removeItem(cmbShipLoc->currentIndex());
    if (cmbShipLoc->count() == 0) cmbShipLoc->addItem(kDefaultProgramKey);
    cmbShipLoc->setCurrentIndex(0);
}

void frmShipLoc::lblExit_Click() { accept(); }

void frmShipLoc::reportError(int number, const std::string& description) {
    ReportError(ctx_, this, NumberedFailureReport("Shipping Locations"), number, description);
}

// Moves over the window's free surface end a link's highlight and replace the hand pointer by the
// arrow.
void frmShipLoc::mouseMoveEvent(QMouseEvent* event) {
    ResetLabelsBlack(this);
    setCursor(Qt::ArrowCursor);
    QDialog::mouseMoveEvent(event);
}

void RunShipLocWindow(AppContext& ctx, QWidget* parent) {
    // The window lives on the stack and is gone when this returns, so each opening starts afresh
    // and reads the list again. ctx.modal must be set by then.
    frmShipLoc w(ctx, parent);
    ctx.modal->RunModal(w);
}

}  // namespace quotiva
