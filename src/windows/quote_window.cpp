#include "windows/quote_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "common/carrier_info.h"
#include "common/numeric.h"
#include "platform/tab_printer.h"
#include "rating/discount_change.h"
#include "rating/printed_quote.h"
#include "rating/quote_ui.h"
#include "rating/surcharges.h"
#include "tariffdata/offshore.h"
#include "tariffdata/points.h"
#include "windows/app_context.h"
#include "windows/change_discount_window.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/rate_table_window.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// Window geometry in twips.
constexpr int kPanelLeft = 10900;
constexpr int kWindowWidth = 13900;
constexpr int kMarqueeInterval = 120;
const QColor kLightBackground(250, 248, 242);
const QColor kPanelColor(38, 44, 56);

const char* const kColumnNames[4] = {"lblClass", "lblweight", "lblrate", "lblcharge"};
constexpr int kRateColumn = static_cast<int>(QuoteColumn::Rate);
// A quote the layout could not total (an Alaska point without air service) says so where its
// total would stand, so the charges above it are not taken for the whole price.
const char* const kIncompleteTitle = "QUOTE NOT COMPLETE - NO TOTAL CHARGES";

// The run of blanks of the caption "Your <carrier's name>        % Discount Saves You" that the
// discount box stands in, and the clear space the box keeps from the words on either side of
// it, in pixels.
const QString kBoxBlanks(8, QLatin1Char(' '));
constexpr int kBoxClearance = 4;

// A caption of the grid's rate column. On the discount row the run of blanks that the discount
// box stands in is drawn as wide as the box and its clear space on both sides, so the box never
// touches the words; the caption keeps its alignment, the words before the box moving left.
class RateCaption : public QLabel {
  public:
    explicit RateCaption(QWidget* parent) : QLabel(parent) {}

    // Draws the `length` characters of the text from `at` as `width` pixels; a width of 0 draws
    // the text as it is.
    void setRun(int at, int length, int width) {
        runAt_ = at;
        runLength_ = length;
        runWidth_ = width;
        update();
    }
    // The width of the text as drawn.
    int shownWidth() const {
        const QFontMetrics fm(font());
        if (runWidth_ <= 0) return fm.horizontalAdvance(text());
        return fm.horizontalAdvance(before()) + runWidth_ + fm.horizontalAdvance(after());
    }
    // Where the run begins as drawn, in the caption's coordinates.
    int runLeft() const { return textLeft() + QFontMetrics(font()).horizontalAdvance(before()); }
    int runWidth() const { return runWidth_; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (runWidth_ <= 0) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        const int flags = Qt::AlignLeft | Qt::TextSingleLine |
                          static_cast<int>(alignment() & Qt::AlignVertical_Mask);
        const QFontMetrics fm(font());
        const int left = textLeft();
        p.drawText(QRect(left, r.top(), fm.horizontalAdvance(before()) + 1, r.height()), flags,
                   before());
        const int right = runLeft() + runWidth_;
        p.drawText(QRect(right, r.top(), fm.horizontalAdvance(after()) + 1, r.height()), flags,
                   after());
    }

  private:
    QString before() const { return text().left(runAt_); }
    QString after() const { return text().mid(runAt_ + runLength_); }
    int textLeft() const {
        const QRect r = contentsRect();
        const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignRight) return r.right() + 1 - shownWidth();
        if (h & Qt::AlignHCenter) return r.left() + (r.width() - shownWidth()) / 2;
        return r.left();
    }

    int runAt_ = 0;
    int runLength_ = 0;
    int runWidth_ = 0;
};

QColor Rgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Qt::Alignment ColumnAlignment(int col, CellAlign align) {
    switch (align) {
        case CellAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case CellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case CellAlign::Default: break;
    }
    return (col == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace

frmQPO::frmQPO(AppContext& ctx, QuoteState& q, QuoteGrid& grid, std::uint8_t transitDays,
               QuoteUi& ui, QWidget* parent)
    : QDialog(parent), ctx_(ctx), q_(q), grid_(grid), transitDays_(transitDays), ui_(ui) {
    setObjectName("frmQPO");
    setWindowTitle("Quotiva2002");
    setModal(true);
    setProperty("installDir", QString::fromStdString(ctx_.td.installDir));
    buildControls();
    PrepareForQuote();
}

frmQPO::~frmQPO() = default;

QLabel* frmQPO::makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(QFont("Arial", 9));
    return l;
}

LinkLabel* frmQPO::makeLink(const QString& name, const QString& text, const QString& tip,
                            int top) {
    auto* l = new LinkLabel(text, this);
    l->setObjectName(name);
    l->setToolTip(tip);
    l->setFont(QFont("Arial", 11, QFont::Bold));
    SetTwipsGeometry(l, kPanelLeft + 300, top, 2000, 330);
    SetForeColor(l, kWhite);
    connect(l, &LinkLabel::mouseMoved, this, [this, l] { hover(l); });
    links_.push_back(l);
    return l;
}

void frmQPO::buildControls() {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kLightBackground);
    setPalette(pal);

    // The link area's background.
    image1_ = new QWidget(this);
    image1_->setObjectName("Image1");
    image1_->setAutoFillBackground(true);
    QPalette dark = image1_->palette();
    dark.setColor(QPalette::Window, kPanelColor);
    image1_->setPalette(dark);
    image1_->setMouseTracking(true);
    image1_->installEventFilter(this);

    // Heading of the window: origin, destination, effective date.
    auto* lblorigin = makeLabel("lblorigin", "Origin", this);
    SetTwipsGeometry(lblorigin, 240, 180, 1300, 285);
    txtOriginZip_ = new QLineEdit(this);
    txtOriginZip_->setObjectName("txtOriginZip");
    txtOriginZip_->setReadOnly(true);
    txtOriginZip_->setFocusPolicy(Qt::NoFocus);
    SetTwipsGeometry(txtOriginZip_, 1560, 150, 4000, 330);
    auto* lbldestination = makeLabel("lbldestination", "Destination", this);
    SetTwipsGeometry(lbldestination, 240, 600, 1300, 285);
    txtDestZip_ = new QLineEdit(this);
    txtDestZip_->setObjectName("txtDestZip");
    txtDestZip_->setReadOnly(true);
    txtDestZip_->setFocusPolicy(Qt::NoFocus);
    SetTwipsGeometry(txtDestZip_, 1560, 570, 4000, 330);
    auto* lblRatesEff = makeLabel("lblRatesEff", "Rates effective", this);
    SetTwipsGeometry(lblRatesEff, 6200, 180, 1500, 285);
    txtEffDate_ = new QLineEdit("10/4/1999", this);
    txtEffDate_->setObjectName("txtEffDate");
    txtEffDate_->setReadOnly(true);
    txtEffDate_->setFocusPolicy(Qt::NoFocus);
    SetTwipsGeometry(txtEffDate_, 7750, 150, 1600, 330);
    auto* lblGuarantee =
        makeLabel("lblGuarantee", QString("Thank you for choosing ") + kCarrierName + "   ", this);
    lblGuarantee->setFont(QFont("Arial", 10, QFont::Bold, true));
    SetTwipsGeometry(lblGuarantee, 6200, 600, 4400, 300);

    lines_[0] = new QFrame(this);
    lines_[0]->setObjectName("Line1");
    SetTwipsGeometry(lines_[0], 240, 1100, kPanelLeft - 480, 30);

    // Column headings and the grid.
    static const char* const kHeads[4] = {"Class", "Weight", "Rate", "Charge"};
    static const char* const kHeadNames[4] = {"lblClassHdl", "lblWeightHdl", "lblRateHdl",
                                              "lblChargeHdl"};
    for (int c = 0; c < 4; ++c) {
        auto* h = makeLabel(kHeadNames[c], kHeads[c], this);
        h->setFont(QFont("Arial", 10, QFont::Bold));
        h->setAlignment(ColumnAlignment(c, CellAlign::Default));
        SetTwipsGeometry(h, kColumnLeft[c], kGridTop - 420, kColumnWidth[c], 300);
    }
    gridArea_ = new QWidget(this);
    gridArea_->setObjectName("grid");
    // The grid lies on the window's page: a move over its rows or its empty part reaches the
    // window as a move over the background does (a widget without tracking would swallow it).
    gridArea_->setMouseTracking(true);
    ensureRows(QuoteGrid::kMinRows);

    txtChgDisc_ = new QLineEdit(gridArea_);
    txtChgDisc_->setObjectName("txtChgDisc");
    txtChgDisc_->setReadOnly(true);
    txtChgDisc_->setAlignment(Qt::AlignCenter);
    txtChgDisc_->setFont(QFont("Arial", 8, QFont::Bold));
    txtChgDisc_->setCursor(Qt::PointingHandCursor);
    txtChgDisc_->installEventFilter(this);
    txtChgDisc_->hide();

    lines_[1] = new QFrame(this);
    lines_[1]->setObjectName("Line2");

    qmrqQPO_ = makeLabel("qmrqQPO", "", this);
    qmrqQPO_->setFont(QFont("Courier", 10, QFont::Bold));
    timMRQ_ = new QTimer(this);
    timMRQ_->setObjectName("timMRQ");
    timMRQ_->setInterval(kMarqueeInterval);
    connect(timMRQ_, &QTimer::timeout, this, [this] { timMRQ_Timer(); });

    // The link area.
    auto* mlblService = makeLabel("mlblService", QString(kCarrierName) + " Service Standard", this);
    mlblService->setFont(QFont("Arial", 9, QFont::Bold));
    mlblService->setWordWrap(false);
    SetTwipsGeometry(mlblService, kPanelLeft + 240, 150, 1800, 1000);
    imgDays_ = new QLabel(this);
    imgDays_->setObjectName("imgDays");
    SetTwipsGeometry(imgDays_, kPanelLeft + 2050, 300, 750, 750);
    imgDays_->hide();
    auto* mlblTools = makeLabel("mlblTools", "Tools", this);
    mlblTools->setFont(QFont("Arial", 12, QFont::Bold));
    SetTwipsGeometry(mlblTools, kPanelLeft + 240, 1500, 2000, 360);

    connect(makeLink("mlblAccess", "Accessorials", "  Apply Accessorial charges to this bill only  ",
                     2000),
            &LinkLabel::clicked, this, [this] { mlblAccess_Click(); });
    connect(makeLink("mlblCDNExch", "Canadian $", "  Display the net charges in Candian funds  ",
                     2450),
            &LinkLabel::clicked, this, [this] { mlblCDNExch_Click(); });
    connect(makeLink("mlblDiscounts", "Discounts", "  Go to the Discounts page  ", 2900),
            &LinkLabel::clicked, this, [this] { mlblDiscounts_Click(); });
    connect(makeLink("mlblRates", "Rate Table", "  Display a rate sheet for this move  ", 3350),
            &LinkLabel::clicked, this, [this] { mlblRates_Click(); });
    connect(makeLink("mlblPrint", "Print Bill", "  Print this bill  ", 3800), &LinkLabel::clicked,
            this, [this] { mlblPrint_Click(); });
    connect(makeLink("mlblDone", "Done", "  Back to main page  ", 4250), &LinkLabel::clicked, this,
            [this] { mlblDone_Click(); });

    lstAccessorials_ = new QListWidget(this);
    lstAccessorials_->setObjectName("lstAccessorials");
    lstAccessorials_->setFont(QFont("Sans Serif", 8));
    lstAccessorials_->setSelectionMode(QAbstractItemView::MultiSelection);
    lstAccessorials_->hide();
    connect(lstAccessorials_, &QListWidget::itemSelectionChanged, this,
            [this] { lstAccessorials_Click(); });
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // The window sees keys before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    fitWindowToGrid();
}

void frmQPO::ensureRows(int rows) {
    while (static_cast<int>(cells_.size()) < rows) {
        const int r = static_cast<int>(cells_.size());
        std::array<QLabel*, 4> row{};
        for (int c = 0; c < 4; ++c) {
            row[c] = c == kRateColumn ? new RateCaption(gridArea_) : new QLabel(gridArea_);
            row[c]->setObjectName(QString("%1(%2)").arg(kColumnNames[c]).arg(r));
            row[c]->setFont(QFont("Arial", 9, c == 3 ? QFont::Bold : QFont::Normal));
            SetForeColor(row[c], Rgb(columnColor(c)));
            row[c]->setMouseTracking(true);
            row[c]->installEventFilter(this);
            row[c]->show();
        }
        cells_.push_back(row);
    }
}

std::uint32_t frmQPO::columnColor(int) const {
    return kRgbBlack;
}

void frmQPO::fitWindowToGrid() {
    const int rows = static_cast<int>(cells_.size());
    const int gridHeight = rows * kRowHeight;
    SetTwipsGeometry(gridArea_, 0, kGridTop, kPanelLeft, gridHeight);
    const int bottom = kGridTop + gridHeight;
    SetTwipsGeometry(lines_[1], 240, bottom + 90, kPanelLeft - 480, 30);
    SetTwipsGeometry(qmrqQPO_, 600, bottom + 200, kPanelLeft - 1200, 330);
    const int height = std::max(bottom + 700, 6200);
    SetTwipsGeometry(image1_, kPanelLeft, 0, kWindowWidth - kPanelLeft, height);
    image1_->lower();
    setFixedSize(TwipsToPx(kWindowWidth), TwipsToPx(height));
}

void frmQPO::PrepareForQuote() {
    QuoteState& q = q_;
    setCursor(Qt::ArrowCursor);
    txtEffDate_->setText(QString::fromStdString(ctx_.td.EffectiveDate));
    q.ChangingDiscount = false;
    CdnShown_ = false;
    cdnRow_ = -1;

    txtOriginZip_->setText(QString::fromStdString(q.Orig.Zip + " -- " + q.Orig.CityText));
    const bool offshore = IsAlaskaHawaiiPR(ctx_.td, q.OffshoreZip);
    if (offshore) {
        // The island or town as verified, not the gateway the lane is rated to.
        txtDestZip_->setText(QString::fromStdString(q.OffshoreZip + " -- " + q.OffshoreCityText));
    } else {
        txtDestZip_->setText(QString::fromStdString(q.Dest.Zip + " -- " + q.Dest.CityText));
    }
    link("mlblRates")->setEnabled(!offshore);

    ShowQuoteTransitDays();

    for (QFrame* line : lines_) {
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, kOrange);
        line->setPalette(p);
    }
    findChild<QLabel*>("mlblService")->setText(QString(kCarrierName) + " \n\n\n\nService Standard");

    LastLabel_ = "nothing";
    mrqPos_ = 1;
    mrqWidth_ = 1;
    mrqBlanks_ = 0;
    qmrqQPO_->setVisible(true);
    SetForeColor(qmrqQPO_, kOrange);
    WhiteLabels();
}

QLabel* frmQPO::link(const QString& name) const {
    return findChild<QLabel*>(name);
}

QLabel* frmQPO::gridLabel(int row, QuoteColumn col) const {
    if (row < 0 || row >= static_cast<int>(cells_.size())) return nullptr;
    return cells_[row][static_cast<int>(col)];
}

void frmQPO::placeCell(int row, int col, const QuoteCell& cell) {
    QLabel* l = cells_[row][col];
    const QString text = QString::fromStdString(cell.Text);
    l->setText(text);
    SetForeColor(l, Rgb(cell.Color.value_or(columnColor(col))));
    l->setAlignment(ColumnAlignment(col, cell.Align));
    int left = cell.LeftTwips.value_or(kColumnLeft[col]);
    int width = kColumnWidth[col];
    // Row titles and long amounts reach left over the blank cells beside them rather than being
    // cut off at the column's edge.
    const int shown = col == kRateColumn ? static_cast<RateCaption*>(l)->shownWidth()
                                         : l->fontMetrics().horizontalAdvance(text);
    const int needed = (shown + 4) * kTwipsPerPixel;
    if (col >= 2 && needed > width && !cell.LeftTwips) {
        const int right = left + width;
        left = std::max(kColumnLeft[1], right - needed);
        width = right - left;
    }
    SetTwipsGeometry(l, left, row * kRowHeight, width, kRowHeight);
}

void frmQPO::MarkIncompleteQuote() {
    QuoteGrid& grid = grid_;
    if (grid.Complete) return;
    for (const auto& row : grid.Rows)
        if (row[static_cast<int>(QuoteColumn::Rate)].Text == kIncompleteTitle) return;
    // Where the layout would have put the total; a Canadian-funds row follows it.
    q_.QuoteRow = static_cast<std::uint8_t>(q_.QuoteRow + 2);
    grid.cell(q_.QuoteRow, QuoteColumn::Rate) = {kIncompleteTitle, kRgbRed, CellAlign::Default,
                                                      std::nullopt};
}

void frmQPO::ShowGrid() {
    MarkIncompleteQuote();
    const QuoteGrid& grid = grid_;
    const int rows = static_cast<int>(grid.Rows.size());
    if (rows > static_cast<int>(cells_.size())) {
        ensureRows(rows);
        fitWindowToGrid();
    }
    holdDiscountBox();
    for (int r = 0; r < static_cast<int>(cells_.size()); ++r)
        for (int c = 0; c < 4; ++c)
            placeCell(r, c, r < rows ? grid.Rows[r][c] : QuoteCell{});
    // Amounts lie over the titles they stretch across; the discount box over everything.
    for (auto& row : cells_) row[3]->raise();

    const QColor zip = Rgb(grid.ZipBoxColor);
    for (QLineEdit* box : {txtOriginZip_, txtDestZip_}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Text, zip);
        box->setPalette(p);
    }
    placeDiscountBox();

    if (grid.MarqueeVisible) {
        qmrqQPO_->setVisible(true);
        timMRQ_->start();
    }
    // The Canadian-funds row belongs to one layout: a new layout (discount change) took it off.
    if (CdnShown_ && !IsCanadianFundsRow(grid, cdnRow_)) CdnShown_ = false;
}

int frmQPO::discountBoxRow() const {
    const std::optional<int>& row = grid_.DiscountBoxRow;
    return row && *row >= 0 && *row < static_cast<int>(cells_.size()) ? *row : -1;
}

int frmQPO::discountBoxWidth() const {
    // Four characters and the box's frame and margins.
    return QFontMetrics(txtChgDisc_->font()).horizontalAdvance("00.0") + 8;
}

void frmQPO::holdDiscountBox() {
    for (auto& row : cells_) static_cast<RateCaption*>(row[kRateColumn])->setRun(0, 0, 0);
    const int row = discountBoxRow();
    if (row < 0 || row >= static_cast<int>(grid_.Rows.size())) return;
    // The blanks of "Your <carrier's name>        % Discount Saves You" hold the box, clear of
    // the words.
    auto* caption = static_cast<RateCaption*>(cells_[row][kRateColumn]);
    const QString text = QString::fromStdString(grid_.Rows[row][kRateColumn].Text);
    const int at = static_cast<int>(text.indexOf(kBoxBlanks));
    if (at < 0) return;
    const int blanks = QFontMetrics(caption->font()).horizontalAdvance(kBoxBlanks);
    caption->setRun(at, static_cast<int>(kBoxBlanks.size()),
                    std::max(blanks, discountBoxWidth() + 2 * kBoxClearance));
}

void frmQPO::placeDiscountBox() {
    const QuoteGrid& grid = grid_;
    txtChgDisc_->setText(QString::fromStdString(grid.DiscountBoxText));
    const int row = discountBoxRow();
    if (row < 0) {
        txtChgDisc_->hide();
        return;
    }
    // The box stands in the middle of the caption's run of blanks; a caption without them has
    // the box over its start.
    auto* caption = static_cast<RateCaption*>(cells_[row][kRateColumn]);
    const int boxWidth = discountBoxWidth();
    int x = caption->x();
    if (caption->runWidth() > 0)
        x += caption->runLeft() + (caption->runWidth() - boxWidth) / 2;
    else
        x += caption->width() - caption->shownWidth();
    txtChgDisc_->setGeometry(x, caption->y() + 1, boxWidth, caption->height() - 2);
    txtChgDisc_->show();
    txtChgDisc_->raise();
}

// The transit-days picture of the quote's points, on the panel's colour.
void frmQPO::ShowQuoteTransitDays() {
    ShowTransitDays(ctx_.td.installDir, transitDays_, imgDays_, kPanelColor);
}

}  // namespace quotiva
