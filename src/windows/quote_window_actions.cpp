/*
 * Handles the user's clicks, keys and mouse moves in the quote window and the ticks of its two
 * timers. Handlers that change the quote on screen write to the caller's state or grid and then
 * redraw with ShowGrid. The ways out settle the accessorial picks first and then go through leave,
 * which records the outcome, stops both timers and ends the dialog. The event filter sees the
 * children's events before they do and turns panel moves, a bare Alt and clicks on the discount
 * box into calls of the ordinary handlers.
 */
#include "windows/quote_window.h"
#include "tariffdata/plausible_numbers.h"

// The quote window's actions: the accessorial pick, the Canadian funds, the discount change, the
// other links and the ways out, the marquee and the hover.

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

#include "common/numeric.h"
#include "platform/tab_printer.h"
#include "rating/accessorials.h"
#include "rating/discount_change.h"
#include "rating/printed_quote.h"
#include "rating/quote_ui.h"
#include "rating/surcharges.h"
#include "tariffdata/data_error.h"
#include "tariffdata/lookups.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "windows/app_context.h"
#include "windows/change_discount_window.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/rate_table_window.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// The accessorial list's place and folded size in twips. It unfolds over the heading, right of
// the ZIP boxes and above the first grid row, so it covers no amount of the quote.
constexpr int kListLeft = 5650;
constexpr int kListTop = 30;
constexpr int kListDesignHeight = 60;
constexpr int kListDesignWidth = 1000;
const QColor kDisabledLink(128, 132, 140);

}  // namespace

// --- Accessorial pick -------------------------------------------------------------------------

void frmQPO::mlblAccess_Click() {
    // Ignores the link while the list is open, so a second click neither refills it nor starts the
    // unfolding over.
    if (!lstAccessorials_->isHidden()) return;
    lstTwips_ = QRect(kListLeft, kListTop, kListDesignWidth, kListDesignHeight);
    SetTwipsGeometry(lstAccessorials_, lstTwips_.x(), lstTwips_.y(), lstTwips_.width(),
                     lstTwips_.height());
    lstAccessorials_->setVisible(true);
    lstAccessorials_->raise();
    Timer1_->start(25);

    const bool offshore = IsAlaskaHawaiiPR(ctx_.td, q_.OffshoreZip);
    // Clearing the list and marking the stored picks could otherwise emit itemSelectionChanged,
    // which runs lstAccessorials_Click and closes the window for a re-rate before the user has
    // picked anything.
    QSignalBlocker quiet(lstAccessorials_);
    lstAccessorials_->clear();
    for (const ListedAccessorial& a : QuoteWindowAccessorials(ctx_.td, offshore)) {
        auto* item = new QListWidgetItem(QString::fromStdString(a.name), lstAccessorials_);
        item->setSelected(a.picked);
    }
    // The list is refilled, not made anew: it would open scrolled where the user left it the
    // last time, its first rows out of sight above and its scroll bar low.
    lstAccessorials_->scrollToTop();
}

// Unfolds the list one step a tick. From 60 high and 1000 wide, the eighth tick reaches a height
// of 2220, which passes 2200, is taken back to 2120 and stops the timer, with the width at 4200.
// The open list then ends at 30 + 2120 = 2150 twips, just above kGridTop (2160), so check any
// change of a step or the limit against the grid.
void frmQPO::Timer1_Timer() {
    lstTwips_.setHeight(lstTwips_.height() + 270);
    lstTwips_.setWidth(lstTwips_.width() + 400);
    if (lstTwips_.height() > 2200) {
        lstTwips_.setHeight(lstTwips_.height() - 100);
        Timer1_->stop();
    }
    SetTwipsGeometry(lstAccessorials_, lstTwips_.x(), lstTwips_.y(), lstTwips_.width(),
                     lstTwips_.height());
}

void frmQPO::Form_Click() {
    if (!lstAccessorials_->isHidden()) lstAccessorials_->hide();
}

// The first change of selection already ends the window. Unselected rows are handed over too,
// marked false, so that taking a pick off counts as much as adding one.
void frmQPO::lstAccessorials_Click() {
    std::vector<ListedAccessorial> picks;
    for (int i = 0; i < lstAccessorials_->count(); ++i) {
        const QListWidgetItem* item = lstAccessorials_->item(i);
        picks.push_back({item->text().toStdString(), item->isSelected()});
    }
    SetQuoteWindowPicks(ctx_.td, picks);
    leave(Outcome::ReRate);
}

// --- Canadian funds ---------------------------------------------------------------------------

void frmQPO::mlblCDNExch_Click() {
    if (CdnShown_) return;
    CanadianFundsResult shown;
    try {
        shown = ShowCanadianFunds(ctx_.td, *ctx_.settings, q_, grid_);
    } catch (const DataError& e) {
        ui_.ShowMessage(e.description(), kMsgNotice, "Conversion Error");
        return;
    }
    switch (shown) {
        case CanadianFundsResult::AlreadyCanadian:
            ui_.ShowMessage(
                "This price is in Canadian dollars.  Cannot convert to Canadian dollars.",
                kMsgNotice, "Conversion Error");
            return;
        case CanadianFundsResult::RateNotSet:
            // Answering yes opens the rate window but converts nothing; the user clicks the link
            // again for the conversion.
            if (ui_.ShowMessage(
                    "The Canadian exchange rate is set at par.  Would you like to set it?",
                    kMsgQuestion, "No Exchange Rate set") == kMsgYes &&
                ctx_.ShowExchangeRateWindow)
                ctx_.ShowExchangeRateWindow();
            return;
        case CanadianFundsResult::Shown: break;
    }
    // ShowGrid compares cdnRow_ with the grid and clears CdnShown_ when that row is not a
    // Canadian-funds row, so both must be set before it runs.
    cdnRow_ = q_.QuoteRow;
    CdnShown_ = true;
    ShowGrid();
}

// --- Discount change --------------------------------------------------------------------------

void frmQPO::txtChgDisc_Click() {
    txtChgDisc_->setSelection(0, 4);
    q_.ChangingDiscount = true;
    frmChgDisc dlg(this);
    ctx_.modal->RunModal(dlg);
    if (!dlg.confirmed()) return;
    // The grid has to carry the new text as well as the box, because ShowGrid refills the box from
    // grid_.DiscountBoxText.
    grid_.DiscountBoxText = dlg.text().toStdString();
    txtChgDisc_->setText(dlg.text());
    try {
        ApplyChangedDiscount(ctx_.td, *ctx_.settings, q_, grid_, ui_);
    } catch (const std::exception& e) {
        ReportRatingError(ctx_, this, e);
    }
    // Runs after a reported failure too, so the window shows whatever the grid now holds. If the
    // new layout took the Canadian-funds row off, this also clears CdnShown_ and the Canadian link
    // works again.
    ShowGrid();
}

// --- Other links --------------------------------------------------------------------------------

void frmQPO::mlblDiscounts_Click() {
    // The discount windows come up in place of the quote; its picks end with it.
    ClearQuoteWindowPicks(ctx_.td);
    leave(Outcome::Discounts);
    const bool byLocation = HasShippingLocations(ctx_.td);
    if (ctx_.ShowDiscountWindows) ctx_.ShowDiscountWindows(byLocation);
}

void frmQPO::mlblRates_Click() {
    if (!link("mlblRates")->isEnabled()) return;
    frmRateTable table(ctx_.td, q_, this);
    ctx_.modal->RunModal(table);
}

void frmQPO::mlblPrint_Click() {
    DialogPrinterChooser dialog(this);
    // Cancel ends silently; a printer that fails is said so, never passed off as printed.
    PrintRun run(ctx_.printer ? *ctx_.printer : dialog,
                 [&](const std::string& error) { ui_.ShowMessage(error, kMsgNotice, "Print Bill"); });
    PrintOn(run);
}

// Takes the points from the ZIP boxes rather than from q_, so an offshore quote prints the town as
// verified, not the gateway it is rated to.
void frmQPO::PrintOn(PrintRun& run) {
    const std::string origin = txtOriginZip_->text().toStdString();
    const std::string dest = txtDestZip_->text().toStdString();
    run.Print([&](TabOutput& out) { PrintQuote(out, grid_, origin, dest); });
}

void frmQPO::mlblDone_Click() {
    ClearQuoteWindowPicks(ctx_.td);
    leave(Outcome::Done);
}

// The first outcome stands: left_ is set before the dialog ends, so a later or nested call returns
// at once. ReRate and Discounts both give Rejected as the dialog result, so a caller tells them
// apart by outcome(). Picks are not touched here; callers set or clear them beforehand.
void frmQPO::leave(Outcome how) {
    if (left_) return;
    left_ = true;
    outcome_ = how;
    timMRQ_->stop();
    Timer1_->stop();
    QDialog::done(how == Outcome::Done ? QDialog::Accepted : QDialog::Rejected);
}

// QDialog calls this for Escape. Sending it to Done clears the picks and stops the timers, which
// the base version would not do.
void frmQPO::reject() {
    mlblDone_Click();
}

void frmQPO::closeEvent(QCloseEvent* event) {
    mlblDone_Click();
    event->accept();
}

void frmQPO::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly Alt, so Ctrl+Alt does not close the window. The event filter
    // makes the same test for keys that go to a child control.
    if (event->key() == Qt::Key_Alt && event->modifiers() == Qt::AltModifier) {
        mlblDone_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- Marquee ------------------------------------------------------------------------------------

void frmQPO::timMRQ_Timer() {
    if (mrqWidth_ == 1) {
        mrqText_ = grid_.MarqueeText;
        if (mrqText_.size() < static_cast<std::size_t>(kMarqueeWidth))
            mrqText_.resize(kMarqueeWidth, ' ');
    }
    if (mrqWidth_ >= kMarqueeWidth) {
        if (static_cast<int>(mrqText_.size()) - mrqPos_ < kMarqueeWidth) {
            mrqText_ += ' ';
            ++mrqBlanks_;
        }
        mrqWidth_ = kMarqueeWidth;
        ++mrqPos_;
    }
    if (mrqBlanks_ == kMarqueeWidth) {
        mrqBlanks_ = 0;
        mrqPos_ = 1;
        // Width 0 shows an empty line for this tick; the increment below makes it 1, and the next
        // tick reloads the text without the appended blanks.
        mrqWidth_ = 0;
    }
    const std::size_t from = static_cast<std::size_t>(mrqPos_ - 1);
    qmrqQPO_->setText(from < mrqText_.size()
                          ? QString::fromStdString(mrqText_.substr(from, mrqWidth_))
                          : QString());
    ++mrqWidth_;
}

// --- Hover --------------------------------------------------------------------------------------

void frmQPO::BlackLabels() {
    for (QLabel* l : findChildren<QLabel*>()) {
        const QString n = l->objectName();
        // The name prefix decides the group: "m" marks the side panel's links and headings, "q"
        // the marquee, and both keep their own colours.
        if (!n.startsWith('m') && !n.startsWith('q')) SetForeColor(l, kBlack);
    }
}

void frmQPO::WhiteLabels() {
    for (QLabel* l : findChildren<QLabel*>()) {
        if (!l->objectName().startsWith('m')) continue;
        SetForeColor(l, kWhite);
        // A link that cannot be used (the rate table of an offshore quote) is drawn grey, so it
        // does not look like one that can.
        if (!l->isEnabled()) {
            QPalette p = l->palette();
            // Qt paints a disabled widget from the Disabled colour group, so the grey goes there
            // and the other groups stay as they are.
            p.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledLink);
            l->setPalette(p);
        }
    }
}

// Whitens the whole panel first, so the link hovered before loses its orange.
void frmQPO::LookAtMe(QLabel* lbl) {
    WhiteLabels();
    SetForeColor(lbl, kOrange);
    setCursor(HandCursor(ctx_.td.installDir));
}

void frmQPO::hover(QLabel* lbl) {
    // Mouse moves arrive in quick succession; the labels are recoloured only when the pointer
    // reaches a different link. Image1_MouseMove resets the name, so coming back to the same link
    // highlights it again.
    if (LastLabel_ == lbl->objectName()) return;
    LastLabel_ = lbl->objectName();
    LookAtMe(lbl);
}

void frmQPO::Form_MouseMove() {
    BlackLabels();
    setCursor(Qt::ArrowCursor);
}

void frmQPO::Image1_MouseMove() {
    WhiteLabels();
    LastLabel_ = "nothing";
    setCursor(Qt::ArrowCursor);
}

void frmQPO::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

void frmQPO::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Form_Click();
    QDialog::mouseReleaseEvent(event);
}

bool frmQPO::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Alt && k->modifiers() == Qt::AltModifier) {
                mlblDone_Click();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (watched == image1_) {
                Image1_MouseMove();
                // Consumed here, since an unhandled move would pass on to the window and run
                // Form_MouseMove as well.
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // A QLineEdit has no clicked signal, so the left button's release stands in for one.
            if (watched == txtChgDisc_ &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                txtChgDisc_Click();
                return true;
            }
            break;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quotiva
