// Printed quote columns in a proportional font, read back with pdftotext -bbox: amounts padded
// on the left end at one right edge, thousands commas or not.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <stdexcept>
#include <vector>

#include "fixture.h"
#include "platform/tab_printer.h"
#include "rating/printed_quote.h"

namespace quotiva {
namespace {

struct Word {
    double left, right;
};

// Every word of the PDF by its text, in reading order.
std::multimap<std::string, Word> Words(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + p.readAllStandardError().toStdString());
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    std::multimap<std::string, Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.emplace(m.captured(3).toStdString(),
                      Word{m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

TEST(PrintedColumns, PaddedAmountsEndAtOneRightEdge) {
    QuoteGrid g;
    auto row = [&g](int r, const char* cls, const char* weight, const char* rate,
                    const char* charge) {
        g.cell(r, QuoteColumn::Class).Text = cls;
        g.cell(r, QuoteColumn::Weight).Text = weight;
        g.cell(r, QuoteColumn::Rate).Text = rate;
        g.cell(r, QuoteColumn::Charge).Text = charge;
    };
    // Widths that differ in digits, in thousands commas and in the class's decimal point.
    row(0, "100", "1200 lbs", "$30.00", "$1,118.80");
    row(1, "77.5", "150 lbs", "$7.25", "$90.00");
    row(2, "50", "7 lbs", "$121.40", "$5.00");
    row(3, "", "", "Net Charges", "$3,213.20");
    row(4, "", "", "TOTAL CHARGES", "$132.00");
    testing::TempDir tmp;
    const std::string pdf = tmp.file("columns.pdf");
    PdfFileChooser chooser(pdf);
    const PrintOutcome out = PrintOnChosenPrinter(
        chooser, [&](TabOutput& o) { PrintQuote(o, g, "60601", "30301"); },
        [](const std::string& m) { ADD_FAILURE() << m; });
    ASSERT_EQ(out.status, PrintOutcome::Status::Printed) << out.error;

    const auto words = Words(pdf);
    auto right = [&words](const std::string& text) {
        const auto it = words.find(text);
        if (it == words.end()) throw std::runtime_error("not printed: " + text);
        return it->second.right;
    };
    const std::vector<std::vector<std::string>> columns = {
        {"100", "77.5", "50"},
        {"$30.00", "$7.25", "$121.40"},
        {"$1,118.80", "$90.00", "$5.00", "$3,213.20", "$132.00"},
    };
    for (const auto& column : columns) {
        const double edge = right(column.front());
        for (const std::string& text : column)
            EXPECT_NEAR(right(text), edge, 0.05) << text << " against " << column.front();
    }
    // The weights end together too: their numbers before one blank and "lbs".
    std::vector<double> lbs;
    for (auto [it, end] = words.equal_range("lbs"); it != end; ++it)
        lbs.push_back(it->second.right);
    ASSERT_EQ(lbs.size(), 3u);
    for (double r : lbs) EXPECT_NEAR(r, lbs.front(), 0.05);
    EXPECT_NEAR(right("1200"), right("7"), 0.05);
    // And the amounts keep their columns: the charges right of the rates, the rates right of
    // the weights.
    EXPECT_GT(words.find("$90.00")->second.left, right("$121.40"));
    EXPECT_GT(words.find("$7.25")->second.left, lbs.front());
}

TEST(PrintedColumns, AmountsAreDigitsWithTheirSigns) {
    const struct {
        const char* text;
        bool amount;
    } cases[] = {
        {"$1,118.80", true}, {"77.5", true}, {"-$12.50", true}, {"100", true},
        {"$", false},        {"", false},    {"M", false},      {"300 lbs", false},
        {"7.5%", false},     {" 12", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAmountText(c.text), c.amount) << c.text;
}

}  // namespace
}  // namespace quotiva
