#pragma once
// Printing text at tab columns on the platform's printer, and choosing that printer. Reports
// write to a TabOutput; TabPrinter draws it with QPainter on a printer of the print module
// (platform/print_module.h, loaded when the first printer is needed), inside the reports' page
// margins, measuring a column as the current font's average character width (see
// ReportColumnWidth). The printer is chosen through an interface: the program shows the print
// dialog, tests print to a PDF file.

#include <functional>
#include <memory>
#include <string>

#include "common/tab_output.h"

class QFont;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace quotiva {

class ModulePrinter;

enum class PrinterChoice { Chosen, Cancelled };

class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // Sets `printer` up for the job (which printer, or which file); Cancelled prints nothing.
    virtual PrinterChoice Choose(QPrinter& printer) = 0;
};

// The print dialog, modal over `parent` (may be null).
class DialogPrinterChooser : public PrinterChooser {
public:
    explicit DialogPrinterChooser(QWidget* parent) : parent_(parent) {}
    PrinterChoice Choose(QPrinter& printer) override;

private:
    QWidget* parent_;
};

// A PDF file instead of a printer, chosen without asking.
class PdfFileChooser : public PrinterChooser {
public:
    explicit PdfFileChooser(std::string path) : path_(std::move(path)) {}
    PrinterChoice Choose(QPrinter& printer) override;

private:
    std::string path_;
};

// A printer of the print module, set up by `chooser`. Nullptr when the chooser cancelled (`error`
// then empty) or when the module cannot be used (`error` then gives its number and names its
// file).
std::unique_ptr<ModulePrinter> ChoosePrinter(PrinterChooser& chooser, std::string& error);

// The margin every printed report keeps on each side of the page, in millimetres: room for a
// printer's unprintable edge and a hand holding the sheet, small enough that the quote's rule of
// 75 "=" at 12 points fits across an A4 page and a full rate sheet down a Letter page.
constexpr double kReportMarginMm = 10;

// A TabOutput drawn on a printer. Lines advance by the current font's line spacing; a line that
// would not fit on the page starts a new page. An item padded with blanks on the left, and an
// amount, fill one column per character with their text at the right, so columns of padded items
// end at one right edge in a proportional font. The first failure is kept (Failed, Error) and
// everything after it is ignored.
class TabPrinter : public TabOutput {
public:
    explicit TabPrinter(ModulePrinter& printer);
    ~TabPrinter() override;
    TabPrinter(const TabPrinter&) = delete;
    TabPrinter& operator=(const TabPrinter&) = delete;

    // Starts the document; false (with Error set) when the printer cannot be opened.
    bool Begin();

    void SetFont(const std::string& name, double points, bool bold, bool italic) override;
    void SetUnderline(bool on) override;
    void PrintAt(int tab, const std::string& text) override;
    void FitColumns(int columns) override;
    // Undoes FitColumns: a later document of a run starts at the columns' measured width.
    void ResetColumns();
    void Print(const std::string& text) override;
    void EndLine() override;
    void NewPage() override;
    void EndDoc() override;
    void SetColor(unsigned rgb) override;
    // The picture keeps its size at the 96 dots an inch it was drawn for. A picture that cannot
    // be read is a printing failure.
    void PaintPicture(const std::string& path) override;

    bool Failed() const;
    const std::string& Error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Whether a printed item is an amount: digits with "$", ",", "." or "-" and nothing else. The
// printer gives an amount one column per character, its text at the right, padded or not.
bool IsAmountText(const std::string& text);

// A tab column of the font in device units of `device`: the average width of the font's
// regular style as fonts defined it when the reports' columns were laid out, the widths of the
// lowercase letters and the blank weighted by how often each occurs in English text. (The
// average a face carries today covers its whole repertoire; for the installed faces that is
// about a third wider, and a report measured by it runs off the page.) Bold and regular text of
// one size share their columns, so a bold heading stands over regular figures.
double ReportColumnWidth(const QFont& font, QPaintDevice* device);

// The installed face used for a font name of the reports: the Liberation faces stand in for the
// Windows fonts with the same metrics, so columns measure the same on every machine.
std::string PrinterFontFamily(const std::string& name);

struct PrintOutcome {
    enum class Status { Printed, Cancelled, Failed };
    Status status = Status::Printed;
    std::string error;
};

// Documents printed one after the other on one printer, chosen once: `chooser` is asked when
// the first document comes (never, when none does), every later document starts on a new page
// of the same job, and the job is sent when the run finishes (Finish, or the end of the run's
// life). A document's own EndDoc ends only that document. Cancel in the chooser prints nothing
// more in this run, silently. Any other failure (the printer cannot be opened, fails while
// printing, or a document's body throws) is passed to `report` once, as a sentence for the
// user, and nothing more is printed in this run.
class PrintRun {
public:
    PrintRun(PrinterChooser& chooser, std::function<void(const std::string&)> report);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Has `body` write one document; false when it was not printed (cancelled or failed, now or
    // earlier in the run).
    bool Print(const std::function<void(TabOutput&)>& body);
    // Ends the job and sends it; the outcome of the whole run.
    PrintOutcome Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// One document in a run of its own: asks `chooser`, has `body` write it and sends it.
PrintOutcome PrintOnChosenPrinter(PrinterChooser& chooser,
                                  const std::function<void(TabOutput&)>& body,
                                  const std::function<void(const std::string&)>& report);

}  // namespace quotiva
