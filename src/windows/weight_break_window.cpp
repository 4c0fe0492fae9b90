/*
 * Edits the weight-break percentages of one discount row in a modal dialog with one masked box per
 * break. RunWeightBreakEditor places the dialog, runs it and returns its result. The constructor
 * fixes the row from the pricing state and loads its texts into the boxes; leaving a box pads its
 * entry, and Done pads them all and saves them together. A failed load or save is reported through
 * ShowPricingError, but only a failed save leaves the dialog open.
 */
#include "windows/weight_break_window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "pricing/discount_formats.h"
#include "windows/app_context.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/masked_number_box.h"
#include "windows/pricing_window_support.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// Title i stands over box i, and the same index picks the text in WeightBreakTexts, so the order
// here must match the order in which the breaks are stored.
constexpr const char* kColumnTitles[kWeightBreakCount] = {
    "Min Chg",    "< 500 lbs",  "500 lbs",    "1,000 lbs",  "2,000 lbs", "5,000 lbs",
    "10,000 lbs", "15,000 lbs", "20,000 lbs", "25,000 lbs", "30,000 lbs"};

// Both are in twips, like the other measures of the layout.
constexpr int kColumnWidth = 900;
constexpr int kLeft = 200;

}  // namespace

WeightBreakResult RunWeightBreakEditor(AppContext& ctx, QWidget* caller, int leftTwips,
                                       int topTwips) {
    try {
        // The constructor already loads the row, so a load that throws is caught below before the
        // dialog is shown, and the caller gets a default result.
        frmDiscWtBrks editor(ctx, caller);
        if (caller) {
            const QPoint corner = caller->frameGeometry().topLeft();
            editor.move(corner + QPoint(TwipsToPx(leftTwips), TwipsToPx(topTwips)));
        }
        ctx.modal->RunModal(editor);
        return editor.result();
    } catch (const std::exception& e) {
        ShowPricingError(ctx, e);
        return {};
    }
}

frmDiscWtBrks::frmDiscWtBrks(AppContext& ctx, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      row_{ctx.pricing.CurShipLoc, ctx.pricing.CurRegion, ctx.pricing.CurIBOB} {
    // Load and save both use row_, so the three Cur values must be set before the editor is
    // constructed.
    setObjectName("frmDiscWtBrks");
    setWindowTitle("Weight-break discounts");
    setModal(true);
    setProperty("installDir", QString::fromStdString(ctx_.td.installDir));
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent could not
    // reset the link's colour on a plain hover.
    setMouseTracking(true);
    // The margin kLeft counts once on each side: with eleven columns that is 400 + 9900 = 10300
    // twips, or 687 pixels.
    setFixedSize(TwipsToPx(2 * kLeft + kWeightBreakCount * kColumnWidth), TwipsToPx(1500));

    for (int i = 0; i < kWeightBreakCount; ++i) {
        const int left = kLeft + i * kColumnWidth;
        auto* title = new QLabel(kColumnTitles[i], this);
        title->setObjectName(QString("lblWtBrk(%1)").arg(i));
        title->setFont(QFont("Arial", 8));
        title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        SetTwipsGeometry(title, left, 150, kColumnWidth, 300);
        // "##.#" with "_" for the places not typed yet; coming to a box selects its text, and
        // typing over it enters a new percentage (MaskedNumberBox).
        auto* box = new MaskedNumberBox("99.9;_", this);
        box->setObjectName(QString("mskWtBrks(%1)").arg(i));
        box->setFont(QFont("Arial", 10));
        box->setAlignment(Qt::AlignHCenter);
        SetTwipsGeometry(box, left + 90, 500, kColumnWidth - 180, 330);
        box->installEventFilter(this);
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    lblDone_ = MakePricingLink(this, "lblDone", "Done", kLeft + 9 * kColumnWidth, 1000, 1200, 360);
    connect(lblDone_, &LinkLabel::clicked, this, [this] { lblDone_Click(); });

    // Comes last because it writes into the boxes created above.
    Form_Load();
}

void frmDiscWtBrks::Form_Load() {
    const WeightBreakTexts w = LoadWeightBreaks(ctx_.td, row_);
    for (int i = 0; i < kWeightBreakCount; ++i)
        boxes_[static_cast<std::size_t>(i)]->setText(
            QString::fromStdString(w[static_cast<std::size_t>(i)]));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kOrange);
    setPalette(pal);
}

void frmDiscWtBrks::mskWtBrks_LostFocus(int i) {
    QLineEdit* box = boxes_.at(static_cast<std::size_t>(i));
    // The displayed text keeps the mask's "_" for places not typed, so a lone 5 in the first place
    // reads "5_._". text() would drop those marks, and with them the place each digit stands in.
    box->setText(QString::fromStdString(PadWeightBreakText(box->displayText().toStdString())));
}

void frmDiscWtBrks::lblDone_Click() {
    // Every box as leaving it would give it: the one still being typed in included.
    WeightBreakTexts w;
    for (int i = 0; i < kWeightBreakCount; ++i) {
        // Padding is done here as well because a click on the link need not take the focus from
        // the box being typed in, so its FocusOut may not have come.
        mskWtBrks_LostFocus(i);
        w[static_cast<std::size_t>(i)] = boxes_[static_cast<std::size_t>(i)]->text().toStdString();
    }
    try {
        result_.boxText = SaveWeightBreaks(ctx_.td, row_, w);
    } catch (const std::exception& e) {
        // The editor stays open with what was typed; the row is as it was.
        ShowPricingError(ctx_, e);
        return;
    }
    // Reached only when the save did not throw, so a result marked as saved always carries the box
    // text that SaveWeightBreaks returned.
    result_.saved = true;
    accept();
}

// Finds which box the event belongs to; events of other objects go straight to QDialog. FocusOut
// is passed on after the padding, since QLineEdit needs it too.
bool frmDiscWtBrks::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    int index = -1;
    for (int i = 0; i < kWeightBreakCount; ++i)
        if (box && box == boxes_[static_cast<std::size_t>(i)]) index = i;
    if (index < 0) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusOut:
            if (LeftInsideWindow(event)) mskWtBrks_LostFocus(index);
            break;
        case QEvent::KeyPress: {
            const auto key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The last box has no next one: Enter leaves it in place, padded.
                if (index + 1 < kWeightBreakCount)
                    boxes_[static_cast<std::size_t>(index + 1)]->setFocus(Qt::TabFocusReason);
                else
                    mskWtBrks_LostFocus(index);
                // Enter ends here, so neither the box nor the dialog acts on it.
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// Undoes the link's highlight once the pointer is over the dialog itself.
void frmDiscWtBrks::mouseMoveEvent(QMouseEvent* event) {
    ResetLabelsBlack(this);
    QDialog::mouseMoveEvent(event);
}

}  // namespace quotiva
