/*
 * Takes the user through three stages on one set of widgets: a first code, a second code, then the
 * rating entries. AccessStep decides what a press of cmdRun means. setUp shows the code stage,
 * grantAccess swaps in the entry stage, and run checks the entries and passes them to RunBatch
 * with the window's own quote state. Focus leaving a box comes through eventFilter, which calls
 * the same two check methods as run.
 */
#include "windows/batch_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "rating/batch_run.h"
#include "rating/quote_ui.h"
#include "tariffdata/access_codes.h"
#include "tariffdata/batch_tables.h"
#include "windows/error_report.h"
#include "windows/masked_number_box.h"
#include "windows/message_window.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

constexpr const char* kEntryErrorTitle = "Date Entry Error";

// The code setting of a step; none (no settings store, no setting) matches no code.
std::string codeSetting(const AppContext& ctx, const SettingKey& key) {
    return ctx.settings ? ctx.settings->Get(key) : std::string();
}

// Takes and returns the widget as its own type W, so that creating, naming and placing it is one
// expression whose result fits the typed member.
template <class W>
W* placed(W* w, const char* name, int l, int t, int width, int height) {
    w->setObjectName(name);
    SetTwipsGeometry(w, l, t, width, height);
    return w;
}

}  // namespace

// q_ is copied from ctx.q at this moment, so later changes to the main quote do not reach a window
// that is already built.
frmPony::frmPony(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx), q_(ctx.q) {
    setObjectName("frmPony");
    setWindowTitle("Rura 2000");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(TwipsToPx(5200), TwipsToPx(2900));

    lblPwd = placed(new QLabel("Password", this), "lblPwd", 240, 240, 2000, 300);
    txtPwd = placed(new QLineEdit(this), "txtPwd", 2440, 200, 2400, 330);
    txtPwd->setEchoMode(QLineEdit::Password);
    // The box shows "*" for each character typed, not the style's own dot.
    txtPwd->setStyleSheet(
        QString("QLineEdit { lineedit-password-character: %1; }").arg(static_cast<int>(U'*')));
    txtPwd->setMaxLength(kMaxAccessCodeLength);
    // The origin pair stands exactly where the password pair does. That works because setUp and
    // grantAccess show one pair and hide the other.
    lblOzip = placed(new QLabel("Origin zip/postal code", this), "lblOzip", 240, 240, 2100, 300);
    txtOzip = placed(new QLineEdit(this), "txtOzip", 2440, 200, 2400, 330);
    lblNMFC = placed(new QLabel("NMFC Class", this), "lblNMFC", 240, 720, 2000, 300);
    cboNMFC = placed(new QComboBox(this), "cboNMFC", 2440, 680, 1200, 330);
    lblDiscount = placed(new QLabel("Discount", this), "lblDiscount", 240, 1200, 2000, 300);
    mskDiscount = placed(new MaskedNumberBox("##.#", this), "mskDiscount", 2440, 1160, 800, 330);
    cmdRun = placed(new QPushButton("OK", this), "cmdRun", 1480, 2100, 1500, 450);
    cmdExit = placed(new QPushButton("Cancel", this), "cmdExit", 3220, 2100, 1500, 450);

    connect(cmdRun, &QPushButton::clicked, this, &frmPony::cmdRun_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPony::cmdExit_Click);
    // Coming to a code or origin box selects its first six characters.
    for (QLineEdit* box : {txtPwd, txtOzip})
        SelectOnFocus::Install(box, [box] { box->setSelection(0, 6); });
    for (QWidget* w : {static_cast<QWidget*>(txtPwd), static_cast<QWidget*>(txtOzip),
                       static_cast<QWidget*>(mskDiscount)})
        w->installEventFilter(this);
    setUp();
}

void frmPony::setUp() {
    cboNMFC->clear();
    for (const std::string& cls : ctx_.td.ClassList)
        if (!cls.empty()) cboNMFC->addItem(QString::fromStdString(cls));
    // When the class list has no "50", findText gives -1 and the box is left with nothing chosen.
    cboNMFC->setCurrentIndex(cboNMFC->findText("50"));
    lblPwd->setText("Password");
    lblPwd->show();
    txtPwd->clear();
    txtPwd->show();
    for (QWidget* w : {static_cast<QWidget*>(lblOzip), static_cast<QWidget*>(txtOzip),
                       static_cast<QWidget*>(lblNMFC), static_cast<QWidget*>(cboNMFC),
                       static_cast<QWidget*>(lblDiscount), static_cast<QWidget*>(mskDiscount)})
        w->hide();
    cmdRun->setText("OK");
    // In the code stage Return presses OK. Cancel gives up autoDefault so that it does not become
    // the default button when it gets the focus.
    cmdRun->setDefault(true);
    cmdExit->setText("Cancel");
    cmdExit->setAutoDefault(false);
    AccessStep = 0;
    txtPwd->setFocus();
}

// A right code moves AccessStep from 0 to 2 and then to 1, which the default branch handles by
// running the batch. A wrong code at either step leaves through hideOnWrongCode.
void frmPony::cmdRun_Click() {
    switch (AccessStep) {
        case 0:
            if (!AccessCodeMatches(codeSetting(ctx_, settings::kBatchAccessCode1),
                                   txtPwd->text().toStdString()))
                return hideOnWrongCode();
            txtPwd->clear();
            lblPwd->setText("Password 2");
            AccessStep = 2;
            txtPwd->setFocus();
            return;
        case 2:
            if (!AccessCodeMatches(codeSetting(ctx_, settings::kBatchAccessCode2),
                                   txtPwd->text().toStdString()))
                return hideOnWrongCode();
            return grantAccess();
        default:
            return run();
    }
}

void frmPony::grantAccess() {
    txtPwd->clear();
    lblPwd->hide();
    txtPwd->hide();
    for (QWidget* w : {static_cast<QWidget*>(lblOzip), static_cast<QWidget*>(txtOzip),
                       static_cast<QWidget*>(lblNMFC), static_cast<QWidget*>(cboNMFC),
                       static_cast<QWidget*>(lblDiscount), static_cast<QWidget*>(mskDiscount)})
        w->show();
    cmdRun->setText("&Run");
    // From here Return in an entry box no longer presses the button, so a batch starts only when
    // Run itself is pressed.
    cmdRun->setDefault(false);
    cmdRun->setAutoDefault(false);
    cmdExit->setText("E&xit");
    AccessStep = 1;
    txtOzip->setFocus();
}

void frmPony::hideOnWrongCode() {
    // No message: the window simply goes. The main window's checks resume at once.
    txtPwd->clear();
    hide();
}

void frmPony::cmdExit_Click() {
    accept();
}

// A blank box is refused before any lookup, so q_ keeps its origin then. Both refusals put the
// focus back in the box.
bool frmPony::txtOzip_LostFocus() {
    const std::string text = txtOzip->text().trimmed().toStdString();
    if (text.empty()) {
        ShowMessage(ctx_, "Origin is missing.  Please try again", kMsgNotice, kEntryErrorTitle);
        txtOzip->setFocus();
        return false;
    }
    const bool found = VerifyBatchOrigin(ctx_.td, q_, text);
    // The box is rewritten from q_ whether or not the origin was found, so it shows what the check
    // left there.
    txtOzip->setText(QString::fromStdString(q_.Orig.Zip));
    if (!found) {
        ShowMessage(ctx_, "Origin not verified.  Please try again", kMsgNotice, kEntryErrorTitle);
        txtOzip->setFocus();
    }
    return found;
}

// Judges displayText(), the same string that run passes to RunBatch, so the level checked is the
// level rated.
bool frmPony::mskDiscount_LostFocus() {
    if (IsLegalBatchDiscount(mskDiscount->displayText().toStdString())) return true;
    ctx_.msgBox->MsgBox(this, "Illegal discount level", kMbExclamationOk, "Error");
    mskDiscount->setFocus();
    return false;
}

// The order is checks, question, rating. The || stops at a refused origin, so the user gets one
// message at a time, and nothing is asked or rated until both boxes pass.
void frmPony::run() {
    // The origin is verified from the box as it reads now, never from an earlier origin.
    if (!txtOzip_LostFocus() || !mskDiscount_LostFocus()) return;
    try {
        // Stays false when the output is empty or the user answers No. A No does not cancel: the
        // batch runs with the existing records kept out of the delete request.
        bool deleteExisting = false;
        if (PonyoutRowCount(ctx_.td) > 0)
            deleteExisting =
                ctx_.msgBox->MsgBox(this, "Pony output file is not empty.  Delete all records?",
                                    kMbQuestionYesNo, "Help") == kMbAnswerYes;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // repaint() draws at once instead of waiting for the event loop, so the window is redrawn
        // after the question closes and before the rating starts.
        repaint();
        RunBatch(ctx_.td, q_,
                 {cboNMFC->currentText().toStdString(), mskDiscount->displayText().toStdString(),
                  deleteExisting});
        QApplication::restoreOverrideCursor();
        for (int i = 0; i < 4; ++i) QApplication::beep();
    } catch (const std::exception& e) {
        // An error from counting the rows or asking the question comes before the wait cursor is
        // set, hence the test. The cursor goes first so that the error is not reported under it.
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ReportRatingError(ctx_, this, e);
    }
}

// Only observes: the event is passed on to QDialog whatever the checks say. The isVisible() test
// keeps the focus loss caused by hiding the window from raising a message.
bool frmPony::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut && isVisible() && !checking_) {
        // Leaving for Run or Exit is not checked here: Run checks both boxes itself, and Exit
        // leaves whatever they hold.
        QWidget* next = QApplication::focusWidget();
        const bool toButton = next == cmdRun || next == cmdExit;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not finished with the box, so neither counts as leaving it.
        if (!toButton && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The message of a failed check takes the focus, and setFocus moves it again. Without
            // this flag those moves would start a second check inside the first.
            checking_ = true;
            if (box == txtOzip) txtOzip_LostFocus();
            if (box == mskDiscount) mskDiscount_LostFocus();
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quotiva
