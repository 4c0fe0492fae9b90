#pragma once
// Printing text at tab columns on the platform's printer, and choosing that printer. Reports
// write to a TabOutput; TabPrinter draws it with QPainter on a QPrinter, measuring a column as
// the average character width of the current font. The printer is chosen through an interface:
// the program shows the print dialog, tests print to a PDF file.

#include <functional>
#include <memory>
#include <string>

#include "common/tab_output.h"

class QPrinter;
class QWidget;

namespace quotiva {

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

// A TabOutput drawn on a printer. Lines advance by the current font's line spacing; a line that
// would not fit on the page starts a new page. Blanks that pad an item on the left print as wide
// as a digit, and an amount fills one digit width per character, right-aligned, so columns of
// padded amounts end at one right edge in a proportional font. The first failure is kept (Failed, Error) and
// everything after it is ignored.
class TabPrinter : public TabOutput {
public:
    explicit TabPrinter(QPrinter& printer);
    ~TabPrinter() override;
    TabPrinter(const TabPrinter&) = delete;
    TabPrinter& operator=(const TabPrinter&) = delete;

    // Starts the document; false (with Error set) when the printer cannot be opened.
    bool Begin();

    void SetFont(const std::string& name, double points, bool bold, bool italic) override;
    void SetUnderline(bool on) override;
    void PrintAt(int tab, const std::string& text) override;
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
// printer gives an amount one digit width per character, its text at the right.
bool IsAmountText(const std::string& text);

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
