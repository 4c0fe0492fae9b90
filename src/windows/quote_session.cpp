#include "windows/quote_session.h"

#include <QWidget>

#include "rating/quote_run.h"
#include "tariffdata/table_access.h"
#include "windows/app_context.h"
#include "windows/carrier_info.h"
#include "windows/cod_window.h"
#include "windows/error_report.h"
#include "windows/message_window.h"
#include "windows/quote_window.h"

namespace quotiva {

int WindowQuoteUi::ShowMessage(const std::string& text, int style, const std::string& title) {
    return quotiva::ShowMessage(ctx_, text, style, title);
}

float WindowQuoteUi::AskCodAmount() {
    frmCOD dlg(parent_);
    ctx_.modal->RunModal(dlg);
    return dlg.amount();
}

void WindowQuoteUi::HideMainWindow() {
    if (ctx_.MainWindow) ctx_.MainWindow->hide();
}

void RunQuoteWindow(AppContext& ctx, QuoteUi& ui, QWidget* parent) {
    for (;;) {
        // A discount change on an earlier quote window does not carry over to a new quote.
        ctx.q.ChangingDiscount = false;
        try {
            RunQuote(ctx.td, *ctx.settings, ctx.q, ctx.grid, ui);
        } catch (...) {
            // A re-rate that fails ends the quote: its picks must not reach a later one.
            ClearQuoteWindowPicks(ctx.td);
            throw;
        }
        frmQPO window(ctx, ui, parent);
        window.ShowGrid();
        ctx.modal->RunModal(window);
        if (window.outcome() != frmQPO::Outcome::ReRate) return;
    }
}

void RateFromMainWindow(AppContext& ctx, QWidget* mainWindow) {
    WindowQuoteUi ui(ctx, mainWindow);
    try {
        RunQuoteWindow(ctx, ui, mainWindow);
    } catch (const std::exception& e) {
        ReportRatingError(ctx, mainWindow, e);
    }
}

void ReportRatingError(AppContext& ctx, QWidget* parent, const std::exception& e) {
    ReportError(ctx, parent, DataFailureReport(), e);
}

}  // namespace quotiva
