/*
 * Shows the rates for a move as a table, gross or net, on a surface that paints its own text.
 * DisplayRateTable clears the surface, prints the heading lines and has PrintRateTableRows add a
 * line for each rate row; paintEvent draws the stored lines by their index. Positions come from
 * the surface's font metrics, and the constructor sizes the window and places the rules from the
 * same functions, so a change of font moves everything together. The links at the bottom are plain
 * labels whose mouse events eventFilter turns into clicks.
 */
#include "windows/rate_table_window.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <utility>

#include "common/carrier_info.h"
#include "rating/rate_table.h"
#include "tariffdata/points.h"
#include "windows/link_labels.h"

namespace quotiva {

namespace {

constexpr std::uint32_t kHeadingRgb = 0x0000FF;
constexpr std::uint32_t kRowRgb = 0x000000;
constexpr int kMarginPx = 8;
constexpr int kFontPoints = 10;

// Tab columns of the eleven cells, minimum charge first.
constexpr std::array<int, 11> kCellTabs{11, 20, 29, 37, 45, 53, 62, 70, 78, 86, 93};

// Red stands in the high byte and blue in the low one, so 0x0000FF is pure blue.
QColor Rgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

RateTableSurface::RateTableSurface(QWidget* parent) : QWidget(parent) {
    setObjectName("surface");
    // The font must be set here, before the window's constructor measures the surface to find its
    // own size.
    setFont(QFont(font().family(), kFontPoints));
    setAutoFillBackground(true);
    // The window's own mouse moves reset the links' colours; the surface is its background.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Tabs count from 1, so tab 1 lies on the margin. The average character width stands in for a
// fixed column, as the font may be proportional.
int RateTableSurface::tabX(int tab) const {
    return kMarginPx + (tab - 1) * fontMetrics().averageCharWidth();
}

int RateTableSurface::lineY(int line) const {
    return kMarginPx + line * fontMetrics().height();
}

// Columns are equally wide: the widest expected text plus two average characters. Column 0 ends
// one such width right of tab 10, column 10 eleven widths right of it.
int RateTableSurface::columnRight(int column) const {
    const QFontMetrics fm = fontMetrics();
    // The widest amount a cell shows is a minimum charge of five whole digits; the widest heading
    // is "30,000" or "MinChg".
    int widest = 0;
    for (const char* t : {"00000.00", "30,000", "MinChg"})
        widest = std::max(widest, fm.horizontalAdvance(QString::fromLatin1(t)));
    const int pitch = widest + 2 * fm.averageCharWidth();
    return tabX(kCellTabs[0] - 1) + (column + 1) * pitch;
}

// A negative column marks a text placed by its tab, such as a row label. Any other text ends at
// its column's right edge and its tab is ignored, which keeps amounts and headings aligned
// whatever their width.
int RateTableSurface::itemX(const RateTableItem& item) const {
    if (item.column < 0) return tabX(item.tab);
    return columnRight(item.column) -
           fontMetrics().horizontalAdvance(QString::fromStdString(item.text));
}

void RateTableSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    // drawText takes the baseline, while lineY gives the top of a line; the ascent is the distance
    // between them.
    const int ascent = fontMetrics().ascent();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        p.setPen(Rgb(lines_[i].color));
        for (const auto& item : lines_[i].items)
            p.drawText(itemX(item), lineY(static_cast<int>(i)) + ascent,
                       QString::fromStdString(item.text));
    }
}

frmRateTable::frmRateTable(const TariffData& td, const QuoteState& q, QWidget* parent)
    : QDialog(parent), td_(td), q_(q) {
    setObjectName("frmRateTable");
    setWindowTitle("HLV rates for this move");
    setModal(true);
    setMouseTracking(true);
    setProperty("installDir", QString::fromStdString(td.installDir));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    surface_ = new RateTableSurface(this);
    const QFontMetrics fm(surface_->font());
    const int width = surface_->columnRight(kBreakCount - 1) + kMarginPx;
    const int height = surface_->lineY(22) + kMarginPx;
    surface_->setGeometry(0, 0, width, height);
    surface_->setPalette(pal);

    Line1_ = new QFrame(this);
    Line1_->setObjectName("Line1");
    Line1_->setFrameShape(QFrame::HLine);
    Line1_->setGeometry(kMarginPx, surface_->lineY(2) + 2, width - 2 * kMarginPx, 2);
    Line1_->hide();
    Line2_ = new QFrame(this);
    Line2_->setObjectName("Line2");
    Line2_->setFrameShape(QFrame::VLine);
    Line2_->setGeometry(surface_->tabX(9) + fm.averageCharWidth() / 2, surface_->lineY(1), 2,
                        surface_->lineY(21) - surface_->lineY(1));
    Line2_->hide();

    // A QLabel has no click signal of its own, so the filter supplies one. Tracking lets it see
    // moves without a button held.
    auto makeLink = [this, height](const char* name, const char* text, int left) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(QFont("Arial", 11, QFont::Bold));
        l->setGeometry(left, height + 6, 120, 24);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        return l;
    };
    lblGross_ = makeLink("lblGross", "Gross Rates", kMarginPx + 20);
    lblNet_ = makeLink("lblNet", "Net Rates", kMarginPx + 160);
    lblDone_ = makeLink("lblDone", "Done", width - 90);
    setFixedSize(width, height + 40);

    // The window opens with the gross rates, and the underline marks the view shown, as it does
    // after a click.
    DisplayRateTable(0);
    setUnderlined(lblGross_, true);
}

void frmRateTable::setUnderlined(QLabel* lbl, bool on) {
    QFont f = lbl->font();
    f.setUnderline(on);
    lbl->setFont(f);
}

// Serves the first display and each switch between gross (0) and net (1). Clearing comes first, as
// the new lines would otherwise be added below the old ones.
void frmRateTable::DisplayRateTable(std::uint8_t net) {
    surface_->Cls();
    const bool c2c = IsCanadaToCanada(q_);
    surface_->Print({{}, kHeadingRgb});
    RateTableLine heading{{}, kHeadingRgb};
    // Moves within Canada are listed by density, others by class; PrintRateTableRows makes the
    // same choice for the labels.
    heading.items.push_back(c2c ? RateTableItem{1, "Density"} : RateTableItem{3, "Class"});
    static const std::pair<int, const char*> kHeads[] = {
        {10, "MinChg"}, {21, "L5C"},    {30, "500"},    {37, "1,000"},  {45, "2,000"}, {53, "5,000"},
        {61, "10,000"}, {69, "15,000"}, {77, "20,000"}, {85, "25,000"}, {92, "30,000"}};
    for (int c = 0; c < kBreakCount; ++c) heading.items.push_back({kHeads[c].first, kHeads[c].second, c});
    surface_->Print(heading);
    Line1_->show();
    surface_->Print({{}, kRowRgb});
    setWindowTitle(QString::fromStdString(std::string(kCarrierName) + " rates for " + q_.Orig.Zip +
                                          " to " + q_.Dest.Zip));
    PrintRateTableRows(net);
    Line2_->show();
}

void frmRateTable::PrintRateTableRows(std::uint8_t net) {
    const bool c2c = IsCanadaToCanada(q_);
    for (const RateTableRow& r : RateTableRows(td_, q_, net)) {
        RateTableLine row{{}, kRowRgb};
        // A density label is an upper limit, hence the "<" before it.
        row.items.push_back(c2c ? RateTableItem{1, "< " + r.label} : RateTableItem{3, r.label});
        // The cells carry the same column numbers as the headings, which is what puts each amount
        // under its own heading.
        for (int c = 0; c < kBreakCount; ++c)
            row.items.push_back({kCellTabs[c], r.cells[static_cast<std::size_t>(c)], c});
        surface_->Print(std::move(row));
    }
}

void frmRateTable::lblGross_Click() {
    setUnderlined(lblGross_, true);
    setUnderlined(lblNet_, false);
    DisplayRateTable(0);
}

void frmRateTable::lblNet_Click() {
    setUnderlined(lblGross_, false);
    setUnderlined(lblNet_, true);
    DisplayRateTable(1);
}

void frmRateTable::lblDone_Click() {
    accept();
}

bool frmRateTable::eventFilter(QObject* watched, QEvent* event) {
    auto* lbl = qobject_cast<QLabel*>(watched);
    if (!lbl) return QDialog::eventFilter(watched, event);
    // Consumed here, because a label passes on a move it does not handle, and the dialog's
    // mouseMoveEvent would turn the link black again at once.
    if (event->type() == QEvent::MouseMove) {
        HighlightLabelBlue(lbl, this);
        return true;
    }
    // Qt sends the release to the label that was pressed even when the pointer has left it.
    // Testing the position lets the user call off a click by moving away first.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        lbl->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        if (lbl == lblGross_) lblGross_Click();
        else if (lbl == lblNet_) lblNet_Click();
        else if (lbl == lblDone_) lblDone_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmRateTable::mouseMoveEvent(QMouseEvent* event) {
    ResetLabelsBlack(this);
    setCursor(Qt::ArrowCursor);
    QDialog::mouseMoveEvent(event);
}

}  // namespace quotiva
