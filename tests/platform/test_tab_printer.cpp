// The tab printer on a real QPrinter writing PDF files, read back with pdftotext: tab columns,
// the printed quote, page breaks, and what happens on Cancel and on printer failures.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "fixture.h"
#include "platform/tab_printer.h"
#include "rating/printed_quote.h"

namespace quotiva {
namespace {

using testing::TempDir;

std::string Run(const QStringList& args) {
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput().toStdString();
}

std::string LayoutText(const std::string& pdf) {
    return Run({"-layout", QString::fromStdString(pdf), "-"});
}

// The left edge of each word on the first page, in points, by its text (the first of equals).
std::map<std::string, double> WordLeftEdges(const std::string& pdf) {
    const QString html = QString::fromStdString(Run({"-bbox", QString::fromStdString(pdf), "-"}));
    static const QRegularExpression word(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    std::map<std::string, double> left;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        left.emplace(m.captured(2).toStdString(), m.captured(1).toDouble());
    }
    return left;
}

// The left edges of every occurrence of `text` as a word, page by page.
std::vector<std::vector<double>> LeftEdgesByPage(const std::string& pdf, const std::string& text) {
    const QString html = QString::fromStdString(Run({"-bbox", QString::fromStdString(pdf), "-"}));
    static const QRegularExpression word(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<std::vector<double>> pages;
    for (const QString& page : html.split("<page ").mid(1)) {
        pages.emplace_back();
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2).toStdString() == text) pages.back().push_back(m.captured(1).toDouble());
        }
    }
    return pages;
}

std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

struct Reports {
    std::vector<std::string> messages;
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

class CancellingChooser : public PrinterChooser {
public:
    PrinterChoice Choose(QPrinter&) override { return PrinterChoice::Cancelled; }
};

QuoteGrid SampleQuote() {
    QuoteGrid g;
    auto row = [&g](int r, const char* cls, const char* weight, const char* rate,
                    const char* charge) {
        g.cell(r, QuoteColumn::Class).Text = cls;
        g.cell(r, QuoteColumn::Weight).Text = weight;
        g.cell(r, QuoteColumn::Rate).Text = rate;
        g.cell(r, QuoteColumn::Charge).Text = charge;
    };
    row(0, "100", "300 lbs", "$30.00", "$90.00");
    row(1, "77.5", "150 lbs", "$21.00", "$31.50");
    row(2, "Deficit Amount", "50 lbs", "$21.00", "$10.50");
    row(3, "Rated as", "", "", "");
    row(4, "", "500 lbs", "", "$132.00");
    row(5, "", "", "Your Halvard        % Discount Saves You", "$13.20");
    row(6, "", "", "Net Charges", "$118.80");
    row(19, "", "", "TOTAL CHARGES", "$1,118.80");  // beyond the window's 18 rows
    g.DiscountBoxText = "10.0";
    return g;
}

TEST(TabPrinter, PrintedQuoteShowsEveryValueOnItsLineAndColumn) {
    TempDir tmp;
    const std::string pdf = tmp.file("quote.pdf");
    PdfFileChooser chooser(pdf);
    Reports reports;
    const QuoteGrid grid = SampleQuote();
    const PrintOutcome out = PrintOnChosenPrinter(
        chooser,
        [&](TabOutput& o) { PrintQuote(o, grid, "60601 -- Chicago, IL", "30301 -- Atlanta, GA"); },
        reports.sink());
    ASSERT_EQ(out.status, PrintOutcome::Status::Printed) << out.error;
    EXPECT_TRUE(reports.messages.empty());

    // Each printed line, its items in order (pdftotext spaces them by their positions).
    const auto lines = NonEmptyLines(LayoutText(pdf));
    const std::vector<std::vector<std::string>> want = {
        {"Halvard Quotiva2002"},
        {std::string(75, '=')},
        {"Origin zip code -- 60601 -- Chicago, IL"},
        {"Destination zip code -- 30301 -- Atlanta, GA"},
        {std::string(75, '=')},
        {"Class", "Weight", "Rate", "Charge"},
        {"100", "300 lbs", "$30.00", "$90.00"},
        {"77.5", "150 lbs", "$21.00", "$31.50"},
        {"Deficit Amount", "50 lbs", "$21.00", "$10.50"},
        {"Rated as", "500 lbs", "$132.00"},
        {"Your Halvard 10.0% Discount Saves You", "$13.20"},
        {"Net Charges", "$118.80"},
        {"TOTAL CHARGES", "$1,118.80"},
        {std::string(75, '=')},
    };
    ASSERT_EQ(lines.size(), want.size()) << LayoutText(pdf);
    for (std::size_t i = 0; i < want.size(); ++i) {
        std::size_t pos = 0;
        for (const std::string& item : want[i]) {
            const std::size_t at = lines[i].find(item, pos);
            ASSERT_NE(at, std::string::npos) << "'" << item << "' in line: " << lines[i];
            EXPECT_GT(at + 1, pos) << lines[i];
            pos = at + item.size();
        }
    }

    // Tabs are character columns of the current font: the headings at tabs 5, 19, 50 and 66
    // stand 14, 45 and 61 columns from "Class", and the origin line starts at the same tab.
    const auto left = WordLeftEdges(pdf);
    const double cls = left.at("Class");
    const double column = (left.at("Weight") - cls) / 14;
    EXPECT_GT(column, 4.0);  // 12-point text: a column is some 5 to 7 points
    EXPECT_LT(column, 8.0);
    EXPECT_NEAR(left.at("Rate") - cls, 45 * column, 0.5);
    EXPECT_NEAR(left.at("Charge") - cls, 61 * column, 0.5);
    EXPECT_NEAR(left.at("Origin"), cls, 0.5);
    EXPECT_NEAR(left.at("Destination"), cls, 0.5);
    // The right-aligned charges end together: "$132.00" has two blanks fewer than "$90.00"
    // has of padding, so it starts further left.
    EXPECT_LT(left.at("$132.00"), left.at("$90.00"));
}

// Every word of the first page with its box, in points from the page's top left, and the page's
// size.
struct PageWords {
    double width = 0, height = 0;
    std::vector<std::pair<std::string, QRectF>> words;
};

PageWords FirstPageWords(const std::string& pdf) {
    const QString html = QString::fromStdString(Run({"-bbox", QString::fromStdString(pdf), "-"}));
    static const QRegularExpression page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    PageWords out;
    const auto p = page.match(html);
    if (!p.hasMatch()) return out;
    out.width = p.captured(1).toDouble();
    out.height = p.captured(2).toDouble();
    const QString first = html.mid(p.capturedEnd()).section("</page>", 0, 0);
    for (auto it = word.globalMatch(first); it.hasNext();) {
        const auto m = it.next();
        out.words.emplace_back(m.captured(5).toStdString(),
                               QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return out;
}

// The printed quote keeps the reports' margin on every side, on A4 and on Letter: its title, its
// rules of 75 "=" and its rows start a margin in from the edge, not at the printer's edge.
TEST(TabPrinter, PrintedQuoteKeepsTheReportMargins) {
    const double margin = kReportMarginMm / 25.4 * 72;
    ASSERT_GE(margin, 28.0);
    for (const auto paper : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(paper).toStdString());
        struct PaperChooser : PdfFileChooser {
            PaperChooser(const std::string& path, QPageSize::PageSizeId id)
                : PdfFileChooser(path), id(id) {}
            PrinterChoice Choose(QPrinter& printer) override {
                const PrinterChoice c = PdfFileChooser::Choose(printer);
                printer.setPageSize(QPageSize(id));
                return c;
            }
            QPageSize::PageSizeId id;
        };
        TempDir tmp;
        const std::string pdf = tmp.file("quote.pdf");
        PaperChooser chooser(pdf, paper);
        Reports reports;
        const QuoteGrid grid = SampleQuote();
        PrintOnChosenPrinter(
            chooser, [&](TabOutput& o) { PrintQuote(o, grid, "60601", "30301"); }, reports.sink());
        ASSERT_TRUE(reports.messages.empty());
        const PageWords page = FirstPageWords(pdf);
        ASSERT_FALSE(page.words.empty());
        double left = page.width, top = page.height;
        for (const auto& [text, box] : page.words) {
            EXPECT_GE(box.left(), margin - 0.5) << text;
            EXPECT_LE(box.right(), page.width - margin + 0.5) << text;
            EXPECT_GE(box.top(), margin - 0.5) << text;
            EXPECT_LE(box.bottom(), page.height - margin + 0.5) << text;
            left = std::min(left, box.left());
            top = std::min(top, box.top());
        }
        // The rules start at the margin itself.
        EXPECT_NEAR(left, margin, 1.0);
        EXPECT_GT(top, margin);
    }
}

TEST(TabPrinter, CancelPrintsNothingAndSaysNothing) {
    CancellingChooser chooser;
    Reports reports;
    bool bodyRan = false;
    const PrintOutcome out =
        PrintOnChosenPrinter(chooser, [&](TabOutput&) { bodyRan = true; }, reports.sink());
    EXPECT_EQ(out.status, PrintOutcome::Status::Cancelled);
    EXPECT_FALSE(bodyRan);
    EXPECT_TRUE(reports.messages.empty());
}

TEST(TabPrinter, PrinterFailuresAreReported) {
    TempDir tmp;
    struct Case {
        const char* what;
        std::string path;
        std::function<void(TabOutput&)> body;
    } cases[] = {
        {"unwritable output", tmp.file("missing/folder/quote.pdf"),
         [](TabOutput& o) {
             o.Print("x");
             o.EndDoc();
         }},
        {"failure while printing", tmp.file("thrown.pdf"),
         [](TabOutput& o) {
             o.Print("x");
             throw std::runtime_error("The grid could not be read.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfFileChooser chooser(c.path);
        Reports reports;
        const PrintOutcome out = PrintOnChosenPrinter(chooser, c.body, reports.sink());
        EXPECT_EQ(out.status, PrintOutcome::Status::Failed);
        ASSERT_EQ(reports.messages.size(), 1u);
        EXPECT_EQ(reports.messages[0], out.error);
        EXPECT_EQ(out.error.rfind("Printing failed. ", 0), 0u) << out.error;
    }
}

TEST(TabPrinter, TabLeftOfThePositionStartsANewLineAndLongTextRunsOntoNewPages) {
    TempDir tmp;
    const std::string pdf = tmp.file("pages.pdf");
    PdfFileChooser chooser(pdf);
    Reports reports;
    PrintOnChosenPrinter(
        chooser,
        [](TabOutput& o) {
            o.SetFont("Arial", 12, false, false);
            o.PrintAt(10, "first");
            o.PrintAt(30, "same");  // right of the position: same line
            o.PrintAt(20, "next");  // left of it: next line
            o.EndLine();
            for (int i = 0; i < 150; ++i) {
                o.PrintAt(5, "line " + std::to_string(i));
                o.EndLine();
            }
            o.EndDoc();
        },
        reports.sink());
    ASSERT_TRUE(reports.messages.empty());
    const std::string text = LayoutText(pdf);
    const auto lines = NonEmptyLines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("first"), std::string::npos);
    EXPECT_NE(lines[0].find("same"), std::string::npos);
    EXPECT_EQ(lines[1].find("first"), std::string::npos);
    EXPECT_NE(lines[1].find("next"), std::string::npos);
    EXPECT_NE(text.find("line 149"), std::string::npos);
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 3);  // pages end with a form feed

    // Every line keeps its tab, the first line of each new page included.
    const auto pages = LeftEdgesByPage(pdf, "line");
    ASSERT_GE(pages.size(), 3u);
    ASSERT_FALSE(pages[0].empty());
    const double tab5 = pages[0].front();
    EXPECT_GT(tab5, 10.0);
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (double left : pages[p]) EXPECT_NEAR(left, tab5, 0.5) << "page " << p + 1;
}

// A column of Arial is 904/2048 of the size, the average the reports' columns were laid out
// with, for bold and regular alike; the face's own average (over all its glyphs) is wider.
TEST(TabPrinter, ColumnsAreTheClassicAverageWidthOfTheRegularStyle) {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(72 / 0.0254));
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    for (const bool bold : {false, true}) {
        QFont font(QString::fromStdString(PrinterFontFamily("Arial")));
        font.setPointSizeF(12);
        font.setBold(bold);
        EXPECT_NEAR(ReportColumnWidth(font, &device), 12 * 904.0 / 2048, 0.05) << bold;
    }
    QFont font(QString::fromStdString(PrinterFontFamily("Arial")));
    font.setPointSizeF(12);
    EXPECT_GT(QFontMetricsF(font, &device).averageCharWidth(),
              1.2 * ReportColumnWidth(font, &device));
}

TEST(TabPrinter, WindowsFontNamesUseTheLiberationFaces) {
    EXPECT_EQ(PrinterFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(PrinterFontFamily("ARIAL"), "Liberation Sans");
    EXPECT_EQ(PrinterFontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(PrinterFontFamily("DejaVu Sans"), "DejaVu Sans");
}

}  // namespace
}  // namespace quotiva
