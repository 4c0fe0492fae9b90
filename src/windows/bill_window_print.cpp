// The bill editor's Rate and Print links: the bill on display rated in bill mode and shown on the
// quote window, and the print loop that produces each copy's PDF pages and, when asked, prints
// the bill's rated quote after each copy. The main window's quote is never touched: the bill's
// quote is rated into a fresh state that takes the context's place only while it is shown or
// printed.
#include <QComboBox>

#include "billoflading/bill_rating.h"
#include "platform/document_opener.h"
#include "rating/quote_layout.h"
#include "tariffdata/settings_keys.h"
#include "windows/bill_print.h"
#include "windows/bill_window.h"
#include "windows/bl_window_parts.h"
#include "windows/message_window.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"

namespace quotiva {

namespace {

// The context's quote (the main window's) is put aside while the bill's quote uses its place,
// and put back however the bill's quote ends.
class BorrowedQuote {
  public:
    explicit BorrowedQuote(AppContext& ctx)
        : ctx_(ctx), q_(ctx.q), grid_(ctx.grid), days_(ctx.TransitDays) {}
    ~BorrowedQuote() {
        ctx_.q = std::move(q_);
        ctx_.grid = std::move(grid_);
        ctx_.TransitDays = days_;
    }
    BorrowedQuote(const BorrowedQuote&) = delete;
    BorrowedQuote& operator=(const BorrowedQuote&) = delete;

  private:
    AppContext& ctx_;
    QuoteState q_;
    QuoteGrid grid_;
    std::uint8_t days_;
};

constexpr int kErrCopiesSetting = 21012;
constexpr long long kMostCopies = 9999;

// The number of copies the setting asks for: its whole-number value, 0 for a text that is not
// a number. Raises DataError for more than the printer dialog offers.
int copiesSetting(const SettingsStore& settings) {
    const std::string text = TrimBlanks(settings.Get(settings::kBLCopies));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    if (text.size() > 9 || std::stoll(text) > kMostCopies)
        throw DataError(kErrCopiesSetting,
                        "The setting \"Copies\" of section \"Bill of Lading\" "
                        "holds " +
                            text + ", more than " + std::to_string(kMostCopies) + " copies.");
    return static_cast<int>(std::stoll(text));
}

}  // namespace

bool frmBL::rateShownBill(bool specialDiscount) {
    const BillRating r =
        RateBillState(ctx_.td, *ctx_.settings, store_, shownId_, specialDiscount, ctx_.q);
    if (r.result == BillRatingResult::Unresolved) {
        ShowMessage(ctx_,
                    "The " + r.partyRole + "'s ZIP or postal code \"" + r.partyCode +
                        "\" was not found.  Please correct the party in the B/L Parties window.",
                    kMsgNotice, "Data entry error");
        return false;
    }
    if (r.result == BillRatingResult::NoService) {
        ShowMessage(ctx_, NoServiceText(ctx_.td), kMsgNotice, "No Service");
        cmbBillNbr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ctx_.TransitDays = r.transitDays;
    return true;
}

void frmBL::RateBill() {
    if (shownId_ == 0) return;
    BorrowedQuote borrowed(ctx_);
    WindowQuoteUi ui(ctx_, this);
    // An accessorial picked on the quote window rates the bill again, in bill mode.
    for (;;) {
        try {
            if (!rateShownBill(BLPrinting && printFlags.UseSpecialDiscountFlag)) return;
            ShowQuote(ctx_.td, *ctx_.settings, ctx_.q, ctx_.grid, ui, 1);
        } catch (const std::exception& e) {
            ClearQuoteWindowPicks(ctx_.td);
            ReportRatingError(ctx_, this, e);
            return;
        }
        frmQPO window(ctx_, ui, this);
        window.ShowGrid();
        ctx_.modal->RunModal(window);
        if (window.outcome() != frmQPO::Outcome::ReRate) return;
    }
}

void frmBL::mlblRate_Click() {
    BLPrinting = false;
    RateBill();
}

void frmBL::mlblPrint_Click() {
    if (shownId_ == 0) return;
    const SettingsStore& s = *ctx_.settings;
    int copies = 0;
    try {
        copies = copiesSetting(s);
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
        return;
    }
    BLPrinting = true;
    for (int copy = 1; copy <= copies; ++copy) {
        printFlags.PrintBackFlag = s.Get(settings::kBLPrintBack) == "yes";
        if (const auto failure = PrintBill(store_, shownId_, ctx_.td.installDir, outputDir,
                                           printFlags.PrintBackFlag, *opener)) {
            // Nothing more is produced: a later copy would only repeat the failure.
            BlMsgBox(ctx_, this,
                     "Error " + std::to_string(failure->number) + "\r" + failure->description,
                     kMbExclamationOk, "Print Bill");
            break;
        }
        printFlags.PrintRatesSetting = s.Get(settings::kBLPrintRates);
        printFlags.PrintRatesFlag = printFlags.PrintRatesSetting == "yes";
        if (!printFlags.PrintRatesFlag) continue;
        printFlags.UseSpecialDiscountSetting = s.Get(settings::kBLUseSpecialDiscount);
        printFlags.UseSpecialDiscountFlag = printFlags.UseSpecialDiscountSetting == "yes";
        BorrowedQuote borrowed(ctx_);
        WindowQuoteUi ui(ctx_, this);
        try {
            // A lane without service prints no quote for this copy (the notice says why).
            if (!rateShownBill(printFlags.UseSpecialDiscountFlag)) continue;
            ShowQuote(ctx_.td, *ctx_.settings, ctx_.q, ctx_.grid, ui, 1);
        } catch (const std::exception& e) {
            ReportRatingError(ctx_, this, e);
            break;
        }
        frmQPO window(ctx_, ui, this);
        window.ShowGrid();
        window.mlblPrint_Click();
        ClearQuoteWindowPicks(ctx_.td);
    }
    BLPrinting = false;
}

}  // namespace quotiva
