/*
 * Shows and edits FAK class profiles in two modal dialogs, one with an inbound and an outbound
 * pair of lists and one with a single pair. The base class builds the lists and buttons and gives
 * FillFakForm, ShowFakProfile and ResetFakProfile the list access they need, since each dialog
 * passes itself to them. Both dialogs take what they show from ctx.pricing, which must be set
 * before they open. Selecting an actual class turns editing on, and Apply, Cancel or a reset runs
 * its work through store() and locks the FAK lists again.
 */
#include "windows/fak_windows.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "windows/app_context.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/pricing_window_support.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

constexpr int kListHeight = 4000;
// Wide enough for the "Actual Class" heading over the list, with room inside its frame.
constexpr int kListWidth = 1150;
constexpr int kListGap = 50;  // between a class list and its FAK list
// The heading stands over its list with a clear gap between them.
constexpr int kHeadingTop = 1350;
// The heading is 300 high with 100 of space below it, so the lists start at 1350 + 300 + 100 =
// 1750.
constexpr int kListTop = kHeadingTop + 300 + 100;
// The lists end at 1750 + 4000 = 5750, the buttons run from 6050 to 6450 and frmFAK's bottom
// caption from 6550 to 6850, which leaves 250 free. A taller list needs a taller window.
constexpr int kWindowHeight = 7100;
// frmFAK: the inbound pair of lists on the left, the outbound pair on the right; frmSimpleFAK
// has one pair.
constexpr int kInboundLeft = 250;
// The inbound pair ends at 250 + 2 * 1150 + 50 = 2600, and 200 more separates the pairs, so the
// outbound one starts at 2800.
constexpr int kOutboundLeft = kInboundLeft + 2 * kListWidth + kListGap + 200;
// Gives 2800 + 2300 + 50 + 250 = 5400, with the right margin equal to the left one.
constexpr int kFakWidth = kOutboundLeft + 2 * kListWidth + kListGap + kInboundLeft;
constexpr int kSimpleLeft = 900;
constexpr int kSimpleWidth = 5000;

QLabel* MakeCaption(QWidget* parent, const char* name, const char* text, int left, int top,
                    int width, int height = 300) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(QFont("Arial", 9));
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

void SetBackground(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

}  // namespace

// The dialog lives on the stack, so it is built anew for each call and gone on return. It is
// placed relative to the discounts window only when there is one.
void RunFakWindow(AppContext& ctx, QWidget* discountsWindow) {
    frmFAK w(ctx, discountsWindow);
    if (discountsWindow)
        w.move(discountsWindow->frameGeometry().topLeft() + QPoint(TwipsToPx(4700), TwipsToPx(60)));
    ctx.modal->RunModal(w);
}

void RunSimpleFakWindow(AppContext& ctx, QWidget* parent) {
    frmSimpleFAK w(ctx, parent);
    ctx.modal->RunModal(w);
}

// ---------------------------------------------------------------------------------------------

FakWindowBase::FakWindowBase(AppContext& ctx, QWidget* parent, int lists)
    : QDialog(parent), ctx_(ctx) {
    setModal(true);
    setProperty("installDir", QString::fromStdString(ctx_.td.installDir));
    setMouseTracking(true);
    // The index names the list objects and is the k that the accessors below take. A window with
    // one pair creates index 0 only.
    for (int k = 0; k < lists; ++k) {
        // frmFAK shows inbound (1) on the left, outbound (0) on the right.
        const int left = (lists == 2 ? (k == 1 ? kInboundLeft : kOutboundLeft) : kSimpleLeft);
        auto* actual = new QListWidget(this);
        actual->setObjectName(QString("lstActualClass(%1)").arg(k));
        actual->setSelectionMode(QAbstractItemView::MultiSelection);
        SetTwipsGeometry(actual, left, kListTop, kListWidth, kListHeight);
        // Rows follow the order of ClassList, and selectedActualClasses reports by row number, so
        // this order must not be changed by sorting the list.
        for (const std::string& cls : ctx_.td.ClassList) actual->addItem(QString::fromStdString(cls));
        // A choice of actual classes by the mouse or by the keyboard (Space on a class) alike.
        connect(actual, &QListWidget::itemSelectionChanged, this,
                [this, k] { lstActualClass_Click(k); });
        auto* fak = new QListWidget(this);
        fak->setObjectName(QString("lstFAKClass(%1)").arg(k));
        SetTwipsGeometry(fak, left + kListWidth + kListGap, kListTop, kListWidth, kListHeight);
        actual_[static_cast<std::size_t>(k)] = actual;
        fak_[static_cast<std::size_t>(k)] = fak;
    }
    const int buttonsTop = kListTop + kListHeight + 300;
    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("cmdApply");
    SetTwipsGeometry(apply_, 600, buttonsTop, 1100, 400);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    SetTwipsGeometry(cancel_, 1850, buttonsTop, 1100, 400);
    done_ = new QPushButton("Done", this);
    done_->setObjectName("cmdDone");
    SetTwipsGeometry(done_, 3100, buttonsTop, 1100, 400);
    // Push buttons in a QDialog are auto-default, so without these three calls the Enter key could
    // press one of them, for instance Apply.
    apply_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    done_->setAutoDefault(false);
    title_ = MakeCaption(this, "lblFAKTitle", "", 200, 100, 4600, 600);
    title_->setWordWrap(true);
    title_->setFont(QFont("Arial", 10, QFont::Bold));
    MakeCaption(this, "Label1", "(Click on the Actual Class list to make changes)", 200, 750, 4600);
}

void FakWindowBase::clearFakClasses(int k) {
    lstFAKClass(k)->clear();
}

void FakWindowBase::addFakClass(int k, const std::string& cls) {
    lstFAKClass(k)->addItem(QString::fromStdString(cls));
}

// Returns one flag per row. The loop stops at the shorter of kFakClassCount and the list, and
// flags past the end of the list stay false.
std::array<bool, kFakClassCount> FakWindowBase::selectedActualClasses(int k) const {
    std::array<bool, kFakClassCount> s{};
    QListWidget* l = lstActualClass(k);
    for (int i = 0; i < kFakClassCount && i < l->count(); ++i)
        s[static_cast<std::size_t>(i)] = l->item(i)->isSelected();
    return s;
}

void FakWindowBase::deselectActualClasses(int k) {
    // Showing a profile is not the user's choice: it enables nothing.
    const QSignalBlocker quiet(lstActualClass(k));
    // Without the blocker this would emit itemSelectionChanged, and lstActualClass_Click would
    // enable Apply, Cancel and the FAK list.
    lstActualClass(k)->clearSelection();
}

// Gives -1 when no FAK class is chosen, so a caller must test for that before using the row.
int FakWindowBase::chosenFakRow(int k) const {
    QListWidget* l = lstFAKClass(k);
    const auto chosen = l->selectedItems();
    return chosen.isEmpty() ? -1 : l->row(chosen.first());
}

// The way into editing: the FAK list of this pair opens only after its actual classes were
// touched, and it stays open until disableEditing.
void FakWindowBase::lstActualClass_Click(int k) {
    apply_->setEnabled(true);
    cancel_->setEnabled(true);
    lstFAKClass(k)->setEnabled(true);
}

// Runs a read or a write of the profile and turns an exception into a message, so that none
// escapes into Qt's event handling. The result is false after a failure, and the window stays
// open.
bool FakWindowBase::store(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        ShowPricingError(ctx_, e);
        return false;
    }
}

// Leaves the Apply button alone, because its state differs by caller, so each one sets it
// afterwards where needed. The null test covers the window with one pair, which fills only one
// slot.
void FakWindowBase::disableEditing() {
    for (QListWidget* l : fak_)
        if (l) l->setEnabled(false);
    cancel_->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------

frmFAK::frmFAK(AppContext& ctx, QWidget* parent) : FakWindowBase(ctx, parent, 2) {
    setObjectName("frmFAK");
    setWindowTitle("FAK Profile");
    setFixedSize(TwipsToPx(kFakWidth), TwipsToPx(kWindowHeight));
    // The column headings over the actual classes are the reset links.
    const struct {
        const char* name;
        int left;
        std::uint8_t direction;
    } heads[] = {{"Text1", kInboundLeft, 1}, {"Text4", kOutboundLeft, 0}};
    for (const auto& h : heads) {
        auto* link = new LinkLabel("Actual Class", this);
        link->setObjectName(h.name);
        link->setFont(QFont("Arial", 8, QFont::Bold));
        link->setFrameShape(QFrame::Box);
        link->setAlignment(Qt::AlignCenter);
        SetTwipsGeometry(link, h.left, kHeadingTop, kListWidth, 300);
        // The lambda needs its own copy, since the heads array is gone by the time a click
        // arrives.
        const std::uint8_t d = h.direction;
        connect(link, &LinkLabel::clicked, this, [this, d] { ResetToActual_Click(d); });
        connect(link, &LinkLabel::mouseMoved, this,
                [this, link] { link->setCursor(HandCursor(ctx_.td.installDir)); });
    }
    MakeCaption(this, "Text2", "FAK Class", kInboundLeft + kListWidth + kListGap, kHeadingTop,
                kListWidth)
        ->setAlignment(Qt::AlignCenter);
    MakeCaption(this, "Text3", "FAK Class", kOutboundLeft + kListWidth + kListGap, kHeadingTop,
                kListWidth)
        ->setAlignment(Qt::AlignCenter);
    MakeCaption(this, "label2", "Inbound", kInboundLeft, 1050, 2000);
    MakeCaption(this, "Label3", "Outbound", kOutboundLeft, 1050, 2000);
    MakeCaption(this, "Label4", "Click on the Actual Class sign to use actual classes.", 200,
                kListTop + kListHeight + 800, 4800);
    connect(apply_, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(done_, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

void frmFAK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmFAK::Form_Activate() {
    PricingState& ps = ctx_.pricing;
    ps.FakResetToActual = false;
    // Must run before the next line, which paints the window from ps.Region.
    SetRegionColor(ps, ps.CurRegion);
    SetBackground(this, QColor(ps.Region.red, ps.Region.green, ps.Region.blue));
    title_->setText(QString::fromStdString("FAK Profile for shipments between " + ps.CurShipLoc +
                                           " and Region " + std::to_string(ps.CurRegion)));
    // Both directions share one store() call, so a failure in the inbound fill skips the outbound
    // one and leaves shown false.
    const bool shown = store([&] {
        FillFakForm(ctx_.td, ps.CurShipLoc, 1, ps.CurRegion, *this);
        FillFakForm(ctx_.td, ps.CurShipLoc, 0, ps.CurRegion, *this);
    });
    disableEditing();
    // A profile that loaded can be applied at once, without a change first; after a failed load
    // Apply stays off until an actual class is selected.
    apply_->setEnabled(shown);
    unsetCursor();
}

// The result of store() is not used: whether the work succeeded or was reported as failed, the
// lists lock and Apply goes off until the next selection of an actual class.
void frmFAK::cmdApply_Click() {
    PricingState& ps = ctx_.pricing;
    store([&] { ShowFakProfile(ctx_.td, ps, ps.CurShipLoc, 1, ps.CurRegion, *this); });
    disableEditing();
    apply_->setEnabled(false);
}

// Fills both directions again from the tariff data in place of what was being edited, and keeps
// the window open.
void frmFAK::cmdCancel_Click() {
    PricingState& ps = ctx_.pricing;
    store([&] {
        FillFakForm(ctx_.td, ps.CurShipLoc, 1, ps.CurRegion, *this);
        FillFakForm(ctx_.td, ps.CurShipLoc, 0, ps.CurRegion, *this);
    });
    disableEditing();
    apply_->setEnabled(false);
}

// Acts on the one direction whose heading was clicked and, unlike Apply and Cancel, does not touch
// the Apply button.
void frmFAK::ResetToActual_Click(std::uint8_t direction) {
    PricingState& ps = ctx_.pricing;
    store([&] { ResetFakProfile(ctx_.td, ps, ps.CurShipLoc, direction, ps.CurRegion, *this); });
    disableEditing();
}

// Closes without calling store(), so choices not yet applied are not passed on.
void frmFAK::cmdDone_Click() {
    accept();
}

// ---------------------------------------------------------------------------------------------

frmSimpleFAK::frmSimpleFAK(AppContext& ctx, QWidget* parent) : FakWindowBase(ctx, parent, 1) {
    setObjectName("frmSimpleFAK");
    setWindowTitle("FAK Profile");
    setFixedSize(TwipsToPx(kSimpleWidth), TwipsToPx(kWindowHeight));
    lblActual_ = new LinkLabel("Actual Class", this);
    lblActual_->setObjectName("lblActual");
    lblActual_->setFont(QFont("Arial", 8, QFont::Bold));
    lblActual_->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(lblActual_, kSimpleLeft, kHeadingTop, kListWidth, 300);
    connect(lblActual_, &LinkLabel::clicked, this, [this] { lblActual_Click(); });
    connect(lblActual_, &LinkLabel::mouseMoved, this, [this] { lblActual_MouseMove(); });
    lblUse_ = MakeCaption(this, "lblUse", "Click here to use actual classes.", 200, 1050, 4600);
    // Without tracking, the label would get no moves unless a button is held. A plain label leaves
    // them unhandled, so they reach the dialog's mouseMoveEvent and end the highlight.
    lblUse_->setMouseTracking(true);
    line1_ = new QFrame(this);
    line1_->setObjectName("Line1");
    line1_->setFrameShape(QFrame::HLine);
    SetTwipsGeometry(line1_, kSimpleLeft, kHeadingTop - 20, kListWidth, 20);
    line2_ = new QFrame(this);
    line2_->setObjectName("Line2");
    line2_->setFrameShape(QFrame::HLine);
    SetTwipsGeometry(line2_, kSimpleLeft, kHeadingTop + 300, kListWidth, 20);
    MakeCaption(this, "label2", "FAK Class", kSimpleLeft + kListWidth + kListGap, kHeadingTop,
                kListWidth)
        ->setAlignment(Qt::AlignCenter);
    connect(apply_, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(done_, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    // Comes last because it uses the title, the labels and both lines made above.
    Form_Load();
}

void frmSimpleFAK::Form_Load() {
    const int key = ctx_.pricing.FakProfileKey;
    // The key holds the region in its tens and the direction in its last digit: 31 gives region 3
    // and direction 1, and 120 gives region 12 and direction 0.
    region_ = static_cast<std::uint8_t>(key / 10);
    ibob_ = static_cast<std::uint8_t>(key % 10);
    title_->setText("FAK Profile for shipments with no defined shipping location");
    const bool shown = store([&] { FillFakForm(ctx_.td, "ALL", ibob_, region_, *this); });
    disableEditing();
    apply_->setEnabled(shown);
    SetBackground(this, kOrange);
    setCursor(HandCursor(ctx_.td.installDir));
    // Starts the window in its resting look, with black texts and lines and no hand cursor.
    Form_MouseMove();
}

void frmSimpleFAK::cmdApply_Click() {
    store([&] { ShowFakProfile(ctx_.td, ctx_.pricing, "ALL", ibob_, region_, *this); });
    disableEditing();
    apply_->setEnabled(false);
}

void frmSimpleFAK::cmdCancel_Click() {
    store([&] { FillFakForm(ctx_.td, "ALL", ibob_, region_, *this); });
    disableEditing();
    apply_->setEnabled(false);
}

void frmSimpleFAK::lblActual_Click() {
    store([&] { ResetFakProfile(ctx_.td, ctx_.pricing, "ALL", ibob_, region_, *this); });
    disableEditing();
}

void frmSimpleFAK::cmdDone_Click() {
    accept();
}

void frmSimpleFAK::Form_MouseMove() {
    SetForeColor(lblActual_, kBlack);
    SetForeColor(lblUse_, kBlack);
    for (QFrame* line : {line1_, line2_}) {
        QPalette p = line->palette();
        // A plain QFrame line is drawn in the WindowText colour, so the palette has to change
        // along with the labels.
        p.setColor(QPalette::WindowText, kBlack);
        line->setPalette(p);
    }
    unsetCursor();
}

// Highlights the heading, the hint and both lines together, so they read as one link.
// Form_MouseMove must reset everything that is set here.
void frmSimpleFAK::lblActual_MouseMove() {
    SetForeColor(lblActual_, kBlue);
    SetForeColor(lblUse_, kBlue);
    for (QFrame* line : {line1_, line2_}) {
        QPalette p = line->palette();
        p.setColor(QPalette::WindowText, kBlue);
        line->setPalette(p);
    }
    setCursor(HandCursor(ctx_.td.installDir));
}

// A move that reaches the dialog itself means the pointer is off the heading link, so the
// highlight is dropped. It relies on the mouse tracking set in the base constructor.
void frmSimpleFAK::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

}  // namespace quotiva
