/*
 * Turns a caught failure into a message box for the user. The functions that return an ErrorReport
 * supply the wording, ErrorReportText joins it with the number and the description, and the first
 * ReportError picks the box and shows it. The ReportError that takes an exception reads number and
 * text from it and passes them to the first, and ReportRatingError does the same with the data
 * failure's wording.
 */
#include "windows/error_report.h"

#include <algorithm>

#include "common/carrier_info.h"
#include "platform/message_box.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "windows/app_context.h"
#include "windows/message_window.h"

namespace quotiva {

ErrorReport DataFailureReport() {
    // The values go by position in ErrorReport's member order, so the last two are the choice of
    // box and the treatment of carriage returns.
    return {" ", "\n", kMbOkOnly, kApplicationTitle, false, false};
}

ErrorReport NumberedFailureReport(const std::string& title) {
    return {"Error number: ", "\n", kMbExclamationOk, title, false, false};
}

ErrorReport BillWindowFailureReport(const std::string& title) {
    return {"Error ", "\n", kMbExclamationOk, title, false, true};
}

ErrorReport PageFailureReport() {
    return {"Error ", "\n", kMbExclamationOk, kApplicationTitle, false, false};
}

ErrorReport NotStoredFailureReport() {
    return {"Nothing was stored. Error ", ": ", kMsgNotice, "Not stored", true, false};
}

int ErrorNumber(const std::exception& e) {
    const auto* de = dynamic_cast<const DataError*>(&e);
    return de ? de->number() : 0;
}

std::string ErrorReportText(const ErrorReport& how, int number, const std::string& description) {
    std::string shown = description;
    // One character is swapped for one, so a carriage return followed by a line feed becomes two
    // line ends.
    if (how.carriageReturnsEndLines) std::replace(shown.begin(), shown.end(), '\r', '\n');
    return how.beforeNumber + std::to_string(number) + how.afterNumber + shown;
}

void ReportError(AppContext& ctx, QWidget* over, const ErrorReport& how, int number,
                 const std::string& description) {
    const std::string text = ErrorReportText(how, number, description);
    if (how.inMessageWindow)
        ShowMessage(ctx, text, how.style, how.title);
    else
        ctx.msgBox->MsgBox(over, text, how.style, how.title);
}

void ReportError(AppContext& ctx, QWidget* over, const ErrorReport& how, const std::exception& e) {
    ReportError(ctx, over, how, ErrorNumber(e), e.what());
}

void ReportRatingError(AppContext& ctx, QWidget* parent, const std::exception& e) {
    ReportError(ctx, parent, DataFailureReport(), e);
}

}  // namespace quotiva
