#pragma once
// One way for a window to tell the user of a failure it caught: the failure's number and its
// description. Each kind of failure keeps the wording, box and title its users know (a rating
// that fails says it as the start-up does; a pricing store says "Error number: "; the bill
// windows say "Error 3022"), and every window shows it through ReportError.

#include <exception>
#include <string>

class QWidget;

namespace quotiva {

struct AppContext;

// How one kind of failure is shown: the text before the number and between the number and the
// description, the box's style and title, and which box shows it.
struct ErrorReport {
    std::string beforeNumber;
    std::string afterNumber;
    int style = 0;
    std::string title;
    // The program's own message window instead of the platform's standard box.
    bool inMessageWindow = false;
    // The description's carriage returns are line ends (the bill windows write their texts so).
    bool carriageReturnsEndLines = false;
};

// A failure of the tariff data or of a rating (the main window's loading, a quote, a rate sheet,
// a batch run, the service-center finder): " 3343" (the number after one blank), a line feed and
// the description, in a plain OK box under the program's title.
ErrorReport DataFailureReport();
// A failure of a settings or pricing window (shipping locations, discount programs, the fuel
// surcharge and exchange rate): "Error number: 3022", a line feed and the description, with the
// exclamation mark, under the window's own title.
ErrorReport NumberedFailureReport(const std::string& title);
// A failure in a bill window ("Database error" for the bill store, "Print Bill" for a bill's
// PDF): "Error 3022", a line end and the description, with the exclamation mark.
ErrorReport BillWindowFailureReport(const std::string& title);
// A page of the browser window that could not be loaded: "Error 404", a line feed and what went
// wrong, with the exclamation mark, under the program's title.
ErrorReport PageFailureReport();
// A pricing entry whose store failed and was undone: "Nothing was stored. Error 3022: " and the
// description, as a notice of the message window titled "Not stored".
ErrorReport NotStoredFailureReport();

// The number a caught failure carries: a DataError's own, 0 for any other failure.
int ErrorNumber(const std::exception& e);

// The text `how` shows for a failure.
std::string ErrorReportText(const ErrorReport& how, int number, const std::string& description);

// Shows a failure over `over` (the standard box; the message window finds its own owner) the way
// `how` says, and waits for OK.
void ReportError(AppContext& ctx, QWidget* over, const ErrorReport& how, int number,
                 const std::string& description);
// The same for a caught exception: its number (ErrorNumber) and its what() text.
void ReportError(AppContext& ctx, QWidget* over, const ErrorReport& how, const std::exception& e);

// Reports a failure of the tariff data or of a rating in the standard message box: the error's
// number and its description, as the program reports data errors everywhere (DataFailureReport).
void ReportRatingError(AppContext& ctx, QWidget* parent, const std::exception& e);

}  // namespace quotiva
