// The bill editor's Rate and Print links: the bill on display rated in bill mode and shown on the
// quote window, and the print loop that produces each copy's PDF pages and, when asked, prints
// the bill's rated quote after each copy. The main window's quote is never touched: the bill's
// quote is rated into a state and grid of its own, which the quote window is given.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <set>

#include "billoflading/bill_print.h"
#include "billoflading/bill_rating.h"
#include "platform/tab_printer.h"
#include "platform_core/document_opener.h"
#include "rating/quote_layout.h"
#include "tariffdata/data_error.h"
#include "tariffdata/settings_keys.h"
#include "windows/bill_window.h"
#include "windows/bl_window_parts.h"
#include "windows/error_report.h"
#include "windows/message_window.h"
#include "windows/ocean_dims_window.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"

namespace quotiva {

namespace {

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

bool frmBL::askOceanVolume() {
    QLineEdit volume;
    frmOceanDims dlg(ctx_, &volume, this);
    ctx_.modal->RunModal(dlg);
    oceanVolume_ = volume.text().toStdString();
    return !oceanVolume_.empty();
}

bool frmBL::rateShownBill(bool specialDiscount, QuoteState& q, std::uint8_t& transitDays) {
    BillRating r =
        RateBillState(ctx_.td, *ctx_.settings, store_, ShownId(), specialDiscount, q, oceanVolume_);
    // A Hawaii or Puerto Rico shipment is rated by its volume, which a bill does not hold: the
    // user gives its dimensions, as the main window's ocean volume box offers.
    if (r.result == BillRatingResult::NeedsOceanVolume && askOceanVolume())
        r = RateBillState(ctx_.td, *ctx_.settings, store_, ShownId(), specialDiscount, q,
                          oceanVolume_);
    if (r.result != BillRatingResult::Rated) {
        ShowMessage(ctx_, r.notice, kMsgNotice, r.title);
        cmbBillNbr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    transitDays = r.transitDays;
    return true;
}

void frmBL::RateBill() {
    if (ShownId() == 0) return;
    QuoteState q;
    QuoteGrid grid;
    WindowQuoteUi ui(ctx_, this);
    // An accessorial pick on the quote window rates the bill again, in bill mode.
    try {
        RunQuoteWindow(ctx_, q, grid, ui, this, [&](std::uint8_t& transitDays) {
            if (!rateShownBill(BLPrinting && printFlags.UseSpecialDiscountFlag, q, transitDays))
                return false;
            ShowQuote(ctx_.td, *ctx_.settings, q, grid, ui, QuoteOf::BillOfLading);
            return true;
        });
    } catch (const std::exception& e) {
        ReportRatingError(ctx_, this, e);
    }
}

void frmBL::mlblRate_Click() {
    BLPrinting = false;
    oceanVolume_.clear();
    RateBill();
}

void frmBL::mlblPrint_Click() {
    if (ShownId() == 0) return;
    const SettingsStore& s = *ctx_.settings;
    int copies = 0;
    try {
        copies = copiesSetting(s);
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
        return;
    }
    BLPrinting = true;
    oceanVolume_.clear();
    // Every copy goes through every step, as a failed step of one copy does not stop the run;
    // a failure is told once a run, as the next copies would only repeat it. The desktop answers
    // for the pages it was handed when its opener ends, during the run or after it.
    std::set<int> told;
    AppContext* ctx = &ctx_;
    const QPointer<frmBL> window(this);
    const auto openings = std::make_shared<PrintRunOpenings>([ctx, window](const PrintFailure& f) {
        BlMsgBox(*ctx, window, "Error " + std::to_string(f.number) + "\r" + f.description,
                 kMbExclamationOk, "Print Bill");
    });
    // The copies' quotes go to one printer, chosen once, as one job.
    DialogPrinterChooser dialog(this);
    PrintRun quotes(ctx_.printer ? *ctx_.printer : dialog, [this](const std::string& error) {
        ShowMessage(ctx_, error, kMsgNotice, "Print Bill");
    });
    bool rating = true;
    for (int copy = 1; copy <= copies; ++copy) {
        printFlags.PrintBackFlag = s.Get(settings::kBLPrintBack) == "yes";
        for (const PrintFailure& f : PrintBill(store_, ShownId(), ctx_.td.installDir, outputDir,
                                               printFlags.PrintBackFlag, *opener, openings))
            if (told.insert(f.number).second)
                BlMsgBox(ctx_, this, "Error " + std::to_string(f.number) + "\r" + f.description,
                         kMbExclamationOk, "Print Bill");
        printFlags.PrintRatesSetting = s.Get(settings::kBLPrintRates);
        printFlags.PrintRatesFlag = printFlags.PrintRatesSetting == "yes";
        if (!printFlags.PrintRatesFlag || !rating) continue;
        printFlags.UseSpecialDiscountSetting = s.Get(settings::kBLUseSpecialDiscount);
        printFlags.UseSpecialDiscountFlag = printFlags.UseSpecialDiscountSetting == "yes";
        QuoteState q;
        QuoteGrid grid;
        std::uint8_t transitDays = 0;
        WindowQuoteUi ui(ctx_, this);
        try {
            // A bill that cannot be rated (the notice says why) prints no quote in this run.
            rating = RateQuoteForWindow(
                ctx_.td,
                [&](std::uint8_t& days) {
                    if (!rateShownBill(printFlags.UseSpecialDiscountFlag, q, days)) return false;
                    ShowQuote(ctx_.td, *ctx_.settings, q, grid, ui, QuoteOf::BillOfLading);
                    return true;
                },
                transitDays);
            if (!rating) continue;
        } catch (const std::exception& e) {
            ReportRatingError(ctx_, this, e);
            rating = false;
            continue;
        }
        frmQPO window(ctx_, q, grid, transitDays, ui, this);
        window.ShowGrid();
        window.PrintOn(quotes);
        ClearQuoteWindowPicks(ctx_.td);
    }
    quotes.Finish();
    BLPrinting = false;
}

}  // namespace quotiva
