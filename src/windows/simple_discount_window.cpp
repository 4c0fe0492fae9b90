/*
 * Edits the default discount program: four discounts and a floor charge, loaded as texts and
 * stored together by Done. Leaving a box puts its entry in form or, with a message, brings back
 * the text it had when the user came to it; Done repeats the check for the focused box and then
 * checks all entries. A double click on a discount opens the weight-break editor, and the "Set
 * FAK" links open the FAK window; both learn which row is meant from the shared ctx.pricing. The
 * checking_ flag keeps focus changes caused by messages from counting as the user's own.
 */
#include "windows/simple_discount_window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <iterator>

#include "pricing/discount_formats.h"
#include "windows/app_context.h"
#include "windows/fak_windows.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/pricing_window_support.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"
#include "windows/weight_break_window.h"

namespace quotiva {

namespace {

// One discount row. Its index in kBoxes is also the index in boxes_ and in
// DefaultProgramTexts::boxes, and the argument of DefaultProgramRow, so the order must not change
// in one place alone.
struct BoxLayout {
    const char* name;
    const char* captionName;
    const char* caption;
    int top;  // twips; the pointer picture stands at this height too
    const char* message;
};

// The four rows' boxes in DefaultProgramRow order.
constexpr BoxLayout kBoxes[kDefaultProgramRows] = {
    {"txtUSA", "Label1", "Use this discount for domestic U.S.A. shipments", 2180,
     "Discount must be in this format '99.9'. Please try again"},
    {"txtUSAtoCanada", "label2", "Use this discount for shipments from the U.S.A. to Canada", 3140,
     "Discount must be in this format '99.9'.  Please try again."},
    {"txtCanadatoUSA", "Label3", "Use this discount for shipments from Canada to the U.S.A.", 3620,
     "Discount must be in this format '99.9'.  Please try again"},
    {"txtCanada", "Label4", "Use this discount for domestic Canadian shipments", 4100,
     "Discount must be in this format '99.9'.  Please try again."},
};
// The floor stands between the first two discounts in the same step of 480 twips: 2180, 2660,
// 3140. It has no entry in kBoxes and is handled apart from the four rows.
constexpr int kFloorTop = 2660;
constexpr const char* kFloorMessage = "Floor must be in this format '99.99'.  Please try again";
constexpr const char* kInvalidFormat = "Invalid format";

constexpr int kBoxLeft = 1000;
constexpr int kBoxWidth = 800;
constexpr int kBoxHeight = 330;
constexpr int kPointLeft = 500;

}  // namespace

SimpleDiscountExit RunSimpleDiscountWindow(AppContext& ctx, QWidget* parent) {
    // The constructor already loads the stored program, so it must be inside the try as well: a
    // failed load is shown and counts as closing the window.
    try {
        frmSimpleDiscount w(ctx, parent);
        ctx.modal->RunModal(w);
        return w.exit();
    } catch (const std::exception& e) {
        ShowPricingError(ctx, e);
        return SimpleDiscountExit::Closed;
    }
}

frmSimpleDiscount::frmSimpleDiscount(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName("frmSimpleDiscount");
    setWindowTitle("Discount profile for non-defined shipping loctaions");
    setModal(true);
    setProperty("installDir", QString::fromStdString(ctx_.td.installDir));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWhite);
    setPalette(pal);
    setFixedSize(TwipsToPx(8400), TwipsToPx(5700));

    auto* head = new QLabel("Default discount program", this);
    head->setObjectName("hdlHeadline");
    head->setFont(QFont("Arial", 14, QFont::Bold));
    SetTwipsGeometry(head, 500, 300, 7400, 500);
    auto* image1 = new QLabel(this);
    image1->setObjectName("Image1");
    SetTwipsGeometry(image1, 0, 900, 8400, 60);
    image1->setAutoFillBackground(true);
    QPalette ip = image1->palette();
    ip.setColor(QPalette::Window, kOrange);
    image1->setPalette(ip);
    auto* hint = new QLabel("Double-click a discount to give each weight break its own.", this);
    hint->setObjectName("lblHint");
    hint->setFont(QFont("Arial", 9));
    SetTwipsGeometry(hint, 500, 1300, 7400, 300);

    const auto makeBox = [this](const char* name, int top) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setFont(QFont("Arial", 10));
        box->setAlignment(Qt::AlignRight);
        SetTwipsGeometry(box, kBoxLeft, top, kBoxWidth, kBoxHeight);
        SelectOnFocus::Install(box, [box] { SelectTrimmedText(box); });
        // Qt calls the filter installed last first, so this window sees each event before
        // SelectOnFocus does. A key it refuses or a double click it takes goes no further.
        box->installEventFilter(this);
        return box;
    };
    const auto makeCaption = [this](const char* name, const char* text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(QFont("Arial", 9));
        // Captions start 150 twips right of the box's edge: 1000 + 800 + 150 = 1950.
        SetTwipsGeometry(l, kBoxLeft + kBoxWidth + 150, top + 30, 5000, 300);
    };
    for (int b = 0; b < kDefaultProgramRows; ++b) {
        const BoxLayout& l = kBoxes[b];
        boxes_[static_cast<std::size_t>(b)] = makeBox(l.name, l.top);
        makeCaption(l.captionName, l.caption, l.top);
    }
    floor_ = makeBox("txtUSAFloor", kFloorTop);
    makeCaption("Label6", "Absolute Minimum Charge for domestic U.S.A. shipments", kFloorTop);
    // Tab goes down the boxes as they stand: the floor second, under domestic U.S.A.
    QWidget* const tabOrder[] = {boxes_[0], floor_, boxes_[1], boxes_[2], boxes_[3]};
    // Each call links one pair, so the pairs must run from first to last. Without them Tab would
    // follow the order of creation, with the floor at the end.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    imgPoint_ = new QLabel(this);
    imgPoint_->setObjectName("imgPoint");
    imgPoint_->setPixmap(PointerPicture());
    SetTwipsGeometry(imgPoint_, kPointLeft, kBoxes[0].top, 400, kBoxHeight);
    // Hidden except while Discount_DblClick has the weight-break editor open for a row.
    imgPoint_->hide();

    // "Set FAK" beside the three rows that have a FAK profile.
    const struct {
        const char* name;
        int key;
        int top;
    } fakLinks[] = {{"lblUSAFAK", 10, kBoxes[0].top},
                    {"lblFAKUSAtoCanada", 40, kBoxes[1].top},
                    {"lblFAKCanadatoUSA", 41, kBoxes[2].top}};
    for (const auto& f : fakLinks) {
        auto* link = MakePricingLink(this, f.name, "Set FAK", 7100, f.top + 30, 1000, 300);
        link->setFont(QFont("Arial", 9, QFont::Bold));
        // A copy for the lambda to hold: the table and the loop variable are gone when the link is
        // clicked.
        const int key = f.key;
        connect(link, &LinkLabel::clicked, this, [this, key] { OpenSimpleFak(key); });
    }
    connect(MakePricingLink(this, "lblBack", "Back", 5700, 4900, 900, 360), &LinkLabel::clicked,
            this, [this] { lblBack_Click(); });
    connect(MakePricingLink(this, "lblDone", "Done", 6900, 4900, 900, 360), &LinkLabel::clicked,
            this, [this] { lblDone_Click(); });

    // Must come last, since it writes into the boxes made above.
    Form_Load();
}

void frmSimpleDiscount::Form_Load() {
    setCursor(HandCursor(ctx_.td.installDir));
    // Part of the shared pricing state that goes, through ctx_, to the weight-break and FAK
    // windows opened from here.
    ctx_.pricing.CurShipLoc = "ALL";
    // An exception here leaves the constructor and is reported by RunSimpleDiscountWindow; the
    // window is then not shown at all.
    const DefaultProgramTexts t = LoadDefaultProgram(ctx_.td);
    for (int b = 0; b < kDefaultProgramRows; ++b)
        boxes_[static_cast<std::size_t>(b)]->setText(
            QString::fromStdString(t.boxes[static_cast<std::size_t>(b)]));
    floor_->setText(QString::fromStdString(t.floor));
}

// `entry` is a row index from 0 to 3, or kFloorEntry. Returns true when the box holds an entry in
// form, which may have been rewritten, and false after a refusal, when the earlier text and the
// focus are back in the box.
bool frmSimpleDiscount::leaveCheck(QLineEdit* box, int entry) {
    const bool isFloor = entry == kFloorEntry;
    const std::string text = box->text().toStdString();
    // This text marks a discount row with tiers of its own and is no number, so it must pass
    // before the formatting. The floor has no tiers and gets no such exception.
    if (!isFloor && text == kTierText) return true;
    const std::string s = isFloor ? FormatPct2(text) : FormatPct1(text);
    // The formatters answer with a fixed "bad" text for an entry they cannot put in form. Anything
    // else is the entry in its final form and replaces what was typed.
    if (s != (isFloor ? kBadPct2 : kBadPct1)) {
        box->setText(QString::fromStdString(s));
        return true;
    }
    // Taken now: while the message is up, the focus may already stand on the next box.
    const QString prev = isFloor ? PrevFloorText : PrevDiscountText;
    // Stays set until the focus is back. The message and setFocus both move the focus, and
    // eventFilter would otherwise check boxes again or record a wrong earlier text.
    checking_ = true;
    ShowMessage(ctx_, isFloor ? kFloorMessage : kBoxes[entry].message, kMbExclamationOk,
                kInvalidFormat);
    box->setText(prev);
    // The kept text is this box's once more, so the coming focus event does not count as a new
    // visit.
    prevOwner_ = box;
    box->setFocus(Qt::OtherFocusReason);
    checking_ = false;
    return false;
}

bool frmSimpleDiscount::Discount_LostFocus(int box) {
    // The checked at() throws for an index outside the four rows.
    return leaveCheck(boxes_.at(static_cast<std::size_t>(box)), box);
}

bool frmSimpleDiscount::txtUSAFloor_LostFocus() {
    return leaveCheck(floor_, kFloorEntry);
}

void frmSimpleDiscount::Discount_DblClick(int box) {
    const DiscountRowKey row = DefaultProgramRow(box);
    imgPoint_->move(TwipsToPx(kPointLeft), TwipsToPx(kBoxes[box].top));
    imgPoint_->show();
    // Region and direction tell the editor which row to work on; they must be set before it is
    // opened.
    ctx_.pricing.CurRegion = row.region;
    ctx_.pricing.CurIBOB = row.direction;
    ctx_.pricing.WtBrkCaller = 0;
    const WeightBreakResult r = RunWeightBreakEditor(ctx_, this, 1750, 4250);
    // When the editor closes without saving, the box and its kept text stay as they were.
    if (r.saved) {
        QLineEdit* edited = boxes_.at(static_cast<std::size_t>(box));
        edited->setText(QString::fromStdString(r.boxText));
        // The row as the editor stored it is now what a refused entry in this box goes back to;
        // the text the box had before would undo the editor's tiers when Done stores the box.
        PrevDiscountText = edited->text();
        prevOwner_ = edited;
    }
    imgPoint_->hide();
}

void frmSimpleDiscount::OpenSimpleFak(int fakProfileKey) {
    // The keys given by the links, 10, 40 and 41, fit the one-byte field; a key above 255 would be
    // cut off.
    ctx_.pricing.FakProfileKey = static_cast<std::uint8_t>(fakProfileKey);
    RunSimpleFakWindow(ctx_, this);
}

void frmSimpleDiscount::lblDone_Click() {
    // The links take no focus, so the box still being typed in is checked here as leaving it
    // would check it; nothing is stored unless every entry is in form.
    QWidget* focused = focusWidget();
    // A refusal has already shown its message and put the focus back, so Done simply stops.
    for (int b = 0; b < kDefaultProgramRows; ++b)
        if (focused == boxes_[static_cast<std::size_t>(b)] && !Discount_LostFocus(b)) return;
    if (focused == floor_ && !txtUSAFloor_LostFocus()) return;

    // Read after the check above, which may have rewritten the focused box: what is stored is the
    // text in its final form.
    DefaultProgramTexts t;
    for (int b = 0; b < kDefaultProgramRows; ++b)
        t.boxes[static_cast<std::size_t>(b)] = boxes_[static_cast<std::size_t>(b)]->text().toStdString();
    t.floor = floor_->text().toStdString();
    const int bad = FirstBadDefaultProgramEntry(t);
    if (bad != kNoBadEntry) {
        // An entry not typed here (a damaged stored text): refused the same way.
        QLineEdit* box = bad == kFloorEntry ? floor_ : boxes_[static_cast<std::size_t>(bad)];
        // The message takes the focus from the box, and without the flag its return could start
        // another check. The text itself stays as it is; only the focus moves to the refused box.
        checking_ = true;
        ShowMessage(ctx_, bad == kFloorEntry ? kFloorMessage : kBoxes[bad].message,
                    kMbExclamationOk, kInvalidFormat);
        box->setFocus(Qt::OtherFocusReason);
        checking_ = false;
        return;
    }
    try {
        SaveDefaultProgram(ctx_.td, t);
    } catch (const std::exception& e) {
        checking_ = true;
        ShowPricingError(ctx_, e);
        checking_ = false;
        // The window stays open with its entries, so Done can be tried again.
        return;
    }
    // Set before closing, because RunSimpleDiscountWindow reads it as soon as the modal run ends.
    exit_ = SimpleDiscountExit::Done;
    accept();
}

// Neither checks nor stores the boxes.
void frmSimpleDiscount::lblBack_Click() {
    exit_ = SimpleDiscountExit::Back;
    reject();
}

bool frmSimpleDiscount::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    const bool isFloor = box == floor_;
    // Stays -1 for the floor. Each use below is reached for a discount box only.
    int index = -1;
    for (int b = 0; b < kDefaultProgramRows; ++b)
        if (box == boxes_[static_cast<std::size_t>(b)]) index = b;
    switch (event->type()) {
        case QEvent::FocusIn:
            // The text the box had when the user came to it: coming back to the window (after a
            // message) is not coming to the box.
            if (box != prevOwner_ && !checking_) {
                // The four discount boxes share one kept text, and prevOwner_ tells whose it is.
                // Coming to another box replaces it, which is why a refused entry has to be dealt
                // with before the focus settles elsewhere.
                prevOwner_ = box;
                (isFloor ? PrevFloorText : PrevDiscountText) = box->text();
            }
            break;
        case QEvent::FocusOut:
            // Qt sends this before the next box's FocusIn, so the check still finds the kept text
            // of the box being left.
            if (checking_ || !LeftInsideWindow(event)) break;
            isFloor ? txtUSAFloor_LostFocus() : Discount_LostFocus(index);
            // The event goes on to the line edit, which needs it to end its own editing state.
            break;
        case QEvent::KeyPress: {
            // Only digits, the point and Backspace are typed; editing keys pass.
            const auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // "5" and "." pass, "a" and "-" are swallowed. Backspace carries a control character
            // and the arrow keys no text, so both pass. Pasted text is not filtered here and meets
            // its check when the box is left.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t != ".") return true;
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (!isFloor) {
                Discount_DblClick(index);
                // Taken here, so the line edit does not also select a word. In the floor box,
                // which has no weight breaks, a double click keeps its usual effect.
                return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSimpleDiscount::mouseMoveEvent(QMouseEvent* event) {
    ResetLabelsBlack(this);
    QDialog::mouseMoveEvent(event);
}

}  // namespace quotiva
