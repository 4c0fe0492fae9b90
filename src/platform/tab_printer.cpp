/*
 * Prints reports through a painter on a printer made by the print module. A run asks its chooser
 * for the printer at the first document, sets the margins, opens one TabPrinter and hands it to
 * each document body through a forwarding wrapper. TabPrinter keeps a position on the page in
 * device units and turns tab columns into distances using the measured width of the current font.
 * Errors do not interrupt a body: the first is stored, later drawing calls do nothing, and the run
 * reads the error once the body returns.
 */
#include "platform/tab_printer.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

#include "platform/installation_picture.h"
#include "platform/print_module.h"

namespace quotiva {

PrinterChoice DialogPrinterChooser::Choose(QPrinter& printer) {
    return LoadedPrintModule().chooseInDialog(printer, parent_) ? PrinterChoice::Chosen
                                                                 : PrinterChoice::Cancelled;
}

PrinterChoice PdfFileChooser::Choose(QPrinter& printer) {
    LoadedPrintModule().printToPdfFile(printer, path_);
    return PrinterChoice::Chosen;
}

std::unique_ptr<ModulePrinter> ChoosePrinter(PrinterChooser& chooser, std::string& error) {
    error.clear();
    // Covers the chooser as well as the making of the printer, because the choosers here call the
    // module too. When the user cancels, the unused printer is deleted on return.
    try {
        std::unique_ptr<ModulePrinter> printer(LoadedPrintModule().newPrinter());
        if (chooser.Choose(printer->Printer()) == PrinterChoice::Cancelled) return nullptr;
        return printer;
    } catch (const PrintModuleError& e) {
        error = "Error " + std::to_string(e.number()) + ": " + e.what();
        return nullptr;
    }
}

std::string PrinterFontFamily(const std::string& name) {
    static const std::map<std::string, std::string> faces = {
        {"arial", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
    };
    std::string lower = name;
    // The lookup ignores case, so "ARIAL" finds its face; a name not in the table comes back in
    // its own spelling. The unsigned parameter matters because tolower is undefined for negative
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = faces.find(lower);
    return it == faces.end() ? name : it->second;
}

// The weights add up to 1000, so the division gives an average. If every letter were 10 units wide
// and the blank 5, the result would be (834 * 10 + 166 * 5) / 1000 = 9.17 units.
double ReportColumnWidth(const QFont& font, QPaintDevice* device) {
    // Per thousand letters of English text (the blank included), as the old definition of a
    // font's average character width counted them.
    static const std::pair<char, int> kWeights[] = {
        {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
        {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
        {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
        {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166}};
    QFont regular = font;
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    const QFontMetricsF fm(regular, device);
    double sum = 0;
    for (const auto& [c, weight] : kWeights) sum += fm.horizontalAdvance(QLatin1Char(c)) * weight;
    return sum / 1000;
}

struct TabPrinter::Impl {
    explicit Impl(ModulePrinter& p) : printer(p) {}

    ModulePrinter& printer;
    QPainter painter;
    QFont font;
    // Device units of the printer: the current font's column width, line spacing and ascent.
    double column = 0, lineHeight = 0, ascent = 0;
    // What FitColumns narrowed the columns to, as a share of their measured width.
    double columnScale = 1;
    // Where the next item starts and the top of the current line, not its baseline; Print adds the
    // ascent when it draws.
    double x = 0, y = 0;
    bool started = false;
    bool ended = false;
    std::string error;

    // Guards the drawing calls: they do nothing before Begin, after EndDoc or once an error is
    // stored.
    bool ok() const { return started && !ended && error.empty(); }

    void fail(const std::string& what) {
        if (error.empty()) error = what;
    }

    // Must run after any change to the font or to columnScale, or the stored measures go stale. It
    // needs an open painter, whose device it measures on. The scale is applied again to each new
    // font, so a narrowing outlasts a font change.
    void applyFont() {
        painter.setFont(font);
        const QFontMetricsF fm(font, painter.device());
        column = ReportColumnWidth(font, painter.device()) * columnScale;
        lineHeight = fm.lineSpacing();
        ascent = fm.ascent();
    }

    void newPage() {
        if (!printer.Device().newPage()) fail("The printer could not start a new page.");
        x = y = 0;
    }
};

// The font is only noted here; it is measured in Begin, once the painter has a device.
TabPrinter::TabPrinter(ModulePrinter& printer) : d_(std::make_unique<Impl>(printer)) {
    d_->font = QFont(QString::fromStdString(PrinterFontFamily("Arial")));
    d_->font.setPointSizeF(12);
}

// Closes a painter left open without EndDoc. The printer is held by reference, so it must outlive
// this object.
TabPrinter::~TabPrinter() {
    if (d_->painter.isActive()) d_->painter.end();
}

bool TabPrinter::Begin() {
    if (!d_->painter.begin(&d_->printer.Device())) {
        d_->fail("The printer could not be opened.");
        return false;
    }
    d_->started = true;
    d_->applyFont();
    return true;
}

void TabPrinter::SetFont(const std::string& name, double points, bool bold, bool italic) {
    if (!d_->ok()) return;
    // A new QFont starts without underline, so the current setting is carried over by hand.
    const bool underline = d_->font.underline();
    d_->font = QFont(QString::fromStdString(PrinterFontFamily(name)));
    d_->font.setPointSizeF(points);
    d_->font.setBold(bold);
    d_->font.setItalic(italic);
    d_->font.setUnderline(underline);
    d_->applyFont();
}

void TabPrinter::SetUnderline(bool on) {
    if (!d_->ok()) return;
    d_->font.setUnderline(on);
    d_->applyFont();
}

void TabPrinter::PrintAt(int tab, const std::string& text) {
    if (!d_->ok()) return;
    // Tabs count from 1, and anything lower is taken as 1. With columns of 10 units, tab 5 is at
    // 40; if the line has already reached 55, the item goes to 40 on the next line.
    const double target = std::max(tab - 1, 0) * d_->column;
    // A small tolerance: text that ends exactly on the column does not push the item down.
    if (target < d_->x - 1e-6) EndLine();
    // Set after EndLine, which puts x back to 0.
    d_->x = target;
    Print(text);
}

// Only narrows, and leaves the font's size alone. If 100 columns of 60 units need 6000 and the
// page has 4800, the scale becomes 0.8 and a column 48. The current column already includes
// earlier narrowing, hence the multiplication.
void TabPrinter::FitColumns(int columns) {
    if (!d_->ok() || columns <= 0) return;
    const double need = columns * d_->column;
    const double room = d_->painter.device()->width();
    if (need <= room) return;
    d_->columnScale *= room / need;
    d_->applyFont();
}

void TabPrinter::ResetColumns() {
    if (!d_->ok()) return;
    d_->columnScale = 1;
    d_->applyFont();
}

void TabPrinter::Print(const std::string& text) {
    if (!d_->ok()) return;
    // The page breaks when an item is printed, not when a line ends, so a report that stops at the
    // foot of a page adds no blank one. The test for y > 0 lets an item taller than the page print
    // at the top instead of breaking again.
    if (d_->y > 0 && d_->y + d_->lineHeight > d_->painter.device()->height()) {
        // The item keeps its column on the new page.
        const double x = d_->x;
        d_->newPage();
        d_->x = x;
    }
    // Reports pad items on the left with blanks to line them up, which a proportional font
    // undoes: a blank is half a digit wide. So a padded item, and an amount (which may fill its
    // width without a blank), take one column per character with their text at the right: items
    // padded to one width end together, whatever their glyphs.
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    const QString s = QString::fromStdString(text.substr(lead));
    const double width = QFontMetricsF(d_->font, d_->painter.device()).horizontalAdvance(s);
    double at = d_->x;
    double end = at + width;
    if (lead > 0 || IsAmountText(text)) {
        // Counts code points, not the bytes of the UTF-8 text. With columns of 10 units and x at
        // 0, "   42" has five characters and ends at 50; if "42" is 24 wide, it is drawn from 26.
        const auto characters = static_cast<double>(lead + s.toUcs4().size());
        end = d_->x + characters * d_->column;
        at = end - width;
    }
    if (!s.isEmpty()) d_->painter.drawText(QPointF(at, d_->y + d_->ascent), s);
    d_->x = end;
}

// At least one digit is required, so "-" or "$" alone is plain text while "$1,234.50" is an
// amount. A blank anywhere makes the answer false; Print tests for leading blanks separately.
bool IsAmountText(const std::string& text) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '$' && c != ',' && c != '.' && c != '-')
            return false;
    }
    return digit;
}

void TabPrinter::EndLine() {
    if (!d_->ok()) return;
    d_->y += d_->lineHeight;
    d_->x = 0;
}

void TabPrinter::NewPage() {
    if (!d_->ok()) return;
    d_->newPage();
}

void TabPrinter::EndDoc() {
    // A second call, or one without a successful Begin, does nothing.
    if (!d_->started || d_->ended) return;
    d_->ended = true;
    if (!d_->painter.end()) d_->fail("The document could not be finished.");
    // Asked after the painter has ended, so that an error raised while the job is being closed is
    // seen too.
    if (d_->printer.Failed()) d_->fail("The printer reported an error.");
}

bool TabPrinter::Failed() const {
    return !d_->error.empty();
}

const std::string& TabPrinter::Error() const {
    return d_->error;
}

// Takes red from the highest of the three bytes: 0xFF8000 gives 255, 128, 0.
void TabPrinter::SetColor(unsigned rgb) {
    if (!d_->ok()) return;
    d_->painter.setPen(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void TabPrinter::PaintPicture(const std::string& path) {
    if (!d_->ok()) return;
    const QImage img = LoadInstallationImage(path);
    if (img.isNull()) {
        d_->fail("The picture '" + path + "' could not be read.");
        return;
    }
    // At 600 dots per inch the scale is 6.25, so a picture 192 pixels wide covers 1200 units, two
    // inches. It is drawn from the page's top left corner and does not move the print position;
    // text printed later lies over it.
    const double scale = d_->printer.Resolution() / 96.0;
    d_->painter.drawImage(QRectF(0, 0, img.width() * scale, img.height() * scale), img);
}

namespace {

// One document of a run on the run's printer: its EndDoc ends only the document.
class RunDocument : public TabOutput {
public:
    explicit RunDocument(TabPrinter& out) : out_(out) {}
    void SetFont(const std::string& name, double points, bool bold, bool italic) override {
        out_.SetFont(name, points, bold, italic);
    }
    void SetUnderline(bool on) override { out_.SetUnderline(on); }
    void PrintAt(int tab, const std::string& text) override { out_.PrintAt(tab, text); }
    void Print(const std::string& text) override { out_.Print(text); }
    void EndLine() override { out_.EndLine(); }
    void NewPage() override { out_.NewPage(); }
    // Passing this on would end the shared TabPrinter, which would then ignore the documents that
    // follow.
    void EndDoc() override {}
    void FitColumns(int columns) override { out_.FitColumns(columns); }
    void SetColor(unsigned rgb) override { out_.SetColor(rgb); }
    void PaintPicture(const std::string& path) override { out_.PaintPicture(path); }

private:
    TabPrinter& out_;
};

}  // namespace

struct PrintRun::Impl {
    PrinterChooser& chooser;
    std::function<void(const std::string&)> report;
    // Made when the first document comes, so a run that prints nothing asks for no printer
    // (and loads no print module).
    std::unique_ptr<ModulePrinter> printer;
    // Declared after the printer so that it is destroyed first: its painter draws on that printer.
    std::unique_ptr<TabPrinter> out;
    bool finished = false;
    PrintOutcome outcome;

    Impl(PrinterChooser& c, std::function<void(const std::string&)> r)
        : chooser(c), report(std::move(r)) {}

    // The outcome starts as Printed, so this turns true at the first cancel or failure and stays
    // so.
    bool stopped() const { return outcome.status != PrintOutcome::Status::Printed; }

    // Callers make sure the run has not stopped already, which keeps the report to a single call.
    void failWith(const std::string& error) {
        outcome = {PrintOutcome::Status::Failed, "Printing failed. " + error};
        if (report) report(outcome.error);
    }
};

PrintRun::PrintRun(PrinterChooser& chooser, std::function<void(const std::string&)> report)
    : d_(std::make_unique<Impl>(chooser, std::move(report))) {}

PrintRun::~PrintRun() {
    Finish();
}

bool PrintRun::Print(const std::function<void(TabOutput&)>& body) {
    if (d_->finished || d_->stopped()) return false;
    if (!d_->out) {
        std::string error;
        d_->printer = ChoosePrinter(d_->chooser, error);
        // Tested before the missing printer: both cases return null, and a failure would otherwise
        // pass for a silent cancel.
        if (!error.empty()) {
            d_->failWith(error);
            return false;
        }
        if (!d_->printer) {
            d_->outcome = {PrintOutcome::Status::Cancelled, {}};
            return false;
        }
        // On the paper chosen; a printer whose unprintable edge is wider keeps its own.
        d_->printer->Device().setPageMargins(
            QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
            QPageLayout::Millimeter);
        // Made once the margins are set, so the first page already has them when Begin opens the
        // painter.
        d_->out = std::make_unique<TabPrinter>(*d_->printer);
        if (!d_->out->Begin()) {
            d_->failWith(d_->out->Error());
            return false;
        }
    } else {
        // A later document starts on a page of its own, in the printer's first font and colour.
        d_->out->NewPage();
        d_->out->ResetColumns();
        d_->out->SetFont("Arial", 12, false, false);
        // Needed on its own, because SetFont keeps the underline the previous document left on.
        d_->out->SetUnderline(false);
        d_->out->SetColor(0);
    }
    RunDocument document(*d_->out);
    try {
        body(document);
    } catch (const std::exception& e) {
        d_->failWith(e.what());
        return false;
    }
    // The body is not told of a failed drawing call, so the error is picked up here.
    if (d_->out->Failed()) {
        d_->failWith(d_->out->Error());
        return false;
    }
    return true;
}

PrintOutcome PrintRun::Finish() {
    if (d_->finished) return d_->outcome;
    d_->finished = true;
    // A run that never opened a printer has nothing to end: without documents it counts as
    // Printed, after a cancel as Cancelled.
    if (!d_->out) return d_->outcome;
    // Noted before EndDoc, because the TabPrinter still holds an error that was already reported.
    // The document is ended either way, which closes the painter.
    const bool failedBefore = d_->stopped();
    d_->out->EndDoc();
    if (!failedBefore && d_->out->Failed()) d_->failWith(d_->out->Error());
    return d_->outcome;
}

PrintOutcome PrintOnChosenPrinter(PrinterChooser& chooser,
                                  const std::function<void(TabOutput&)>& body,
                                  const std::function<void(const std::string&)>& report) {
    PrintRun run(chooser, report);
    // The result can be ignored, since Finish returns an outcome that covers it.
    run.Print(body);
    return run.Finish();
}

}  // namespace quotiva
