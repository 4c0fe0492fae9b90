#pragma once
// The quote window: shows the quote grid the layout wrote (rows, colours, alignment, the discount
// box on its row, the ZIP boxes, the transit-days picture, the scrolling offer line) and the
// actions on the quote: accessorial picks with a re-rate, the total in Canadian funds, a discount
// change, the rate table, the printed quote, and Done.
//
// The window is made afresh for every quote it shows and is given that quote (its state, grid and
// transit days), so the points, transit days, link states and the Canadian-funds flag always
// belong to the quote on screen, whoever rated it (the main window or the bill editor). Every way out of it except an
// accessorial pick (which re-rates with the picks) clears the quote-window picks ("temp on").

#include <QDialog>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rating/accessorials.h"
#include "rating/quote_grid.h"
#include "tariffdata/quote_state.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QFrame;
class QWidget;

namespace quotiva {

struct AppContext;
struct TariffData;
class LinkLabel;
class PrintRun;
class QuoteUi;

class frmQPO : public QDialog {
    Q_OBJECT

public:
    // How the window was left.
    enum class Outcome : std::uint8_t {
        Done,       // Done, the close box, Escape or Alt
        ReRate,     // an accessorial pick: rate the same shipment again with the picks
        Discounts,  // the Discounts link hid the window
    };

    // Grid geometry in twips: each column's design left edge and width, and the row pitch.
    static constexpr std::array<int, 4> kColumnLeft{240, 2200, 4700, 9100};
    static constexpr std::array<int, 4> kColumnWidth{1900, 2400, 4300, 1600};
    static constexpr int kRowHeight = 285;
    static constexpr int kGridTop = 2160;
    static constexpr int kMarqueeWidth = 50;

    // Shows the quote `q` laid out in `grid` (both the caller's, which a discount change or the
    // Canadian-funds row writes to) with the transit-days picture of `transitDays`. `ui` answers
    // the questions of a re-layout (discount change). `parent` is the window the quote was asked
    // from (the main window or the bill editor).
    frmQPO(AppContext& ctx, QuoteState& q, QuoteGrid& grid, std::uint8_t transitDays, QuoteUi& ui,
           QWidget* parent = nullptr);
    ~frmQPO() override;

    // Shows the grid: every row of it (the grid grows beyond 18 rows), the discount box on its
    // row, the ZIP boxes' colour and the marquee; a quote without its total gets a caption saying
    // it is not complete.
    void ShowGrid();
    Outcome outcome() const { return outcome_; }

    // Event handlers, callable directly.
    void mlblAccess_Click();
    void lstAccessorials_Click();
    void Timer1_Timer();
    void Form_Click();
    void mlblCDNExch_Click();
    void txtChgDisc_Click();
    void mlblDiscounts_Click();
    void mlblRates_Click();
    void mlblPrint_Click();
    // Prints the quote shown as one document of `run` (the bill editor's print run prints each
    // copy's quote on the printer it chose once).
    void PrintOn(PrintRun& run);
    void mlblDone_Click();
    void timMRQ_Timer();
    void Form_MouseMove();
    void Image1_MouseMove();
    void BlackLabels();
    void WhiteLabels();
    void LookAtMe(QLabel* lbl);

    // What the window shows, for the printed quote and for tests.
    int gridRowCount() const { return static_cast<int>(cells_.size()); }
    QLabel* gridLabel(int row, QuoteColumn col) const;
    QLineEdit* txtChgDisc() const { return txtChgDisc_; }
    QLineEdit* txtOriginZip() const { return txtOriginZip_; }
    QLineEdit* txtDestZip() const { return txtDestZip_; }
    QLabel* imgDays() const { return imgDays_; }
    QLabel* qmrqQPO() const { return qmrqQPO_; }
    QTimer* timMRQ() const { return timMRQ_; }
    QTimer* timer1() const { return Timer1_; }
    QListWidget* lstAccessorials() const { return lstAccessorials_; }
    QLabel* link(const QString& name) const;
    bool cdnShown() const { return CdnShown_; }
    const QString& lastLabel() const { return LastLabel_; }
    const QuoteState& quote() const { return q_; }
    const QuoteGrid& grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    // The values each quote sets when the window opens for it.
    void PrepareForQuote();
    void ensureRows(int rows);
    void placeCell(int row, int col, const QuoteCell& cell);
    // The grid row the discount box stands on, or -1.
    int discountBoxRow() const;
    int discountBoxWidth() const;
    // Widens the blanks of the discount row's caption to hold the box.
    void holdDiscountBox();
    void placeDiscountBox();
    // Writes the not-complete caption in place of the total the layout left out, once a layout.
    void MarkIncompleteQuote();
    void ShowQuoteTransitDays();
    void fitWindowToGrid();
    QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent);
    LinkLabel* makeLink(const QString& name, const QString& text, const QString& tip, int top);
    void hover(QLabel* lbl);
    void leave(Outcome how);
    void setLabelColor(QLabel* lbl, std::uint32_t rgb);
    std::uint32_t columnColor(int col) const;

    AppContext& ctx_;
    QuoteState& q_;
    QuoteGrid& grid_;
    std::uint8_t transitDays_;
    QuoteUi& ui_;
    Outcome outcome_ = Outcome::Done;
    bool left_ = false;

    QWidget* gridArea_ = nullptr;
    QWidget* image1_ = nullptr;
    std::vector<std::array<QLabel*, 4>> cells_;
    QLineEdit* txtChgDisc_ = nullptr;
    QLineEdit* txtOriginZip_ = nullptr;
    QLineEdit* txtDestZip_ = nullptr;
    QLineEdit* txtEffDate_ = nullptr;
    QLabel* imgDays_ = nullptr;
    QLabel* qmrqQPO_ = nullptr;
    QListWidget* lstAccessorials_ = nullptr;
    QTimer* timMRQ_ = nullptr;
    QTimer* Timer1_ = nullptr;
    std::vector<LinkLabel*> links_;
    std::array<QFrame*, 2> lines_{};

    QString LastLabel_ = "nothing";
    bool CdnShown_ = false;
    int cdnRow_ = -1;
    // Marquee state: 1-based position, width and blank counter, and the text being scrolled.
    std::int16_t mrqPos_ = 1;
    std::int16_t mrqWidth_ = 1;
    std::int16_t mrqBlanks_ = 0;
    std::string mrqText_;
    // The pick list's geometry in twips while it drops down.
    QRect lstTwips_;
};

}  // namespace quotiva
