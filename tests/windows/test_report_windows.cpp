// The Canadian rate sheet and the batch rating window on a private copy of the sample
// installation, with the main window they are opened from: sheets printed to PDF and read back,
// the rates against a quote's, the ways out of both windows, the access codes and the batch run's
// own quote state.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "box_typing.h"
#include "common/numeric.h"
#include "common/text_rules.h"
#include "main_window_fixture.h"
#include "platform/tab_printer.h"
#include "pointer_clicks.h"
#include "rating/batch_run.h"
#include "rating/discount_levels.h"
#include "rating/freight_classes.h"
#include "rating/rate_table.h"
#include "tariffdata/access_codes.h"
#include "tariffdata/lanes.h"
#include "tariffdata/points.h"
#include "windows/batch_window.h"
#include "windows/link_label.h"
#include "windows/rate_sheet.h"
#include "windows/rate_sheet_window.h"
#include "windows/rate_table_window.h"

namespace quotiva {
namespace {

using testing::MainWindowTest;
using testing::PointerClick;
using testing::ShowActive;

// The sample installation's access codes (see the sample builder).
constexpr const char* kCode1 = "2718";
constexpr const char* kCode2 = "314159";

TEST(CanTrim, CutsLongItemsAtTheCommaOrSeventeen) {
    const std::pair<const char*, const char*> cases[] = {
        {"Calgary, AB", "Calgary, AB"},                  // short: whole
        {"Abcdefghijklm, ON", "Abcdefghijklm, ON"},      // 17 characters
        {"Abcdefghijklmn, ON", "Abcdefghijklmn, ON"},    // 18: whole
        {"Abcdefghijklmno, ON", "Abcdefghijklmno"},      // 19, comma at 16
        {"Abcdefghijklmnop, ON", "Abcdefghijklmnop"},    // comma at 17: before it
        {"Abcdefghijklmnopq, ON", "Abcdefghijklmnopq"},  // comma at 18: 17 characters
        {"Abcdefghijklmnopqrstu, QC", "Abcdefghijklmnopq"},
        {"Saint-Jean-sur-Richelieu, QC", "Saint-Jean-sur-Ri"},
        // Characters, not bytes: 18 characters (19 bytes) print whole; a comma at character
        // 17 (byte 18) cuts before it; a cut at 17 characters never splits one.
        {"Trois-Rivières, QC", "Trois-Rivières, QC"},
        {"Lac-Mégantic-Est, QC", "Lac-Mégantic-Est"},
        {"Abcdefghijklmnopé, QC", "Abcdefghijklmnopé"},
        {"Sainte-Thérèse-de-Gaspé, QC", "Sainte-Thérèse-de"},
        {"Île-aux-Coudres-Nord, QC", "Île-aux-Coudres-N"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CanTrim(in), out) << in;
}

TEST(DensityBoxText, WholePartStandsRightOfThePoint) {
    struct Case {
        const char* shown;
        bool complete;
        const char* text;
    } cases[] = {
        {"9 .9", true, " 9.9"},   {"9 .9", false, " 9.9"}, {"9 . ", false, " 9. "},
        {"9 . ", true, " 9.0"},   {"10.5", true, "10.5"},  {" 9.9", true, " 9.9"},
        {"  .5", true, " 0.5"},   {"  . ", true, ""},      {"", true, ""},
        {"1 .  ", false, " 1. "}, {"99.9", true, "99.9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DensityBoxText(c.shown, c.complete), c.text) << "[" << c.shown << "]";
    EXPECT_TRUE(IsSheetDensity(" 9.9"));
    EXPECT_TRUE(IsSheetDensity(" 0.1"));
    for (const char* none : {"", "  . ", " 0.0", "00.0"})
        EXPECT_FALSE(IsSheetDensity(none)) << none;
}

TEST(FormatAmountRight, TwoDecimalsPaddedToTheWidth) {
    struct Case {
        std::int16_t width;
        const char* in;
        const char* out;
    } cases[] = {{10, "12.5", "     12.50"}, {10, "12", "     12.00"}, {10, "12.25", "     12.25"},
                 {10, " 7.1 ", "      7.10"}, {10, "1234567.5", "1234567.50"},
                 {10, "12345678.5", "12345678.50"}, {4, "0", "0.00"}, {3, "0", "0.00"},
                 {10, ".5", "       .50"}};
    for (const auto& c : cases) EXPECT_EQ(FormatAmountRight(c.width, c.in), c.out) << c.in;
}

std::string PdfText(const std::string& pdf, const char* mode = "-layout") {
    QProcess p;
    p.start("pdftotext", {mode, QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.readAllStandardOutput().toStdString();
}

std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

std::size_t CountMatches(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Font sizes of the words in a PDF (pdftotext -bbox: word boxes in points), by word text.
std::vector<double> WordHeights(const std::string& bbox, const std::string& word) {
    std::vector<double> out;
    const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" +
                        word + "</word>");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back(std::stod((*it)[4]) - std::stod((*it)[2]));
    return out;
}

class RateSheetTest : public MainWindowTest {
protected:
    void SetUp() override { Start(); }

    long workRows() {
        return ctx.td.dbTariff->query("SELECT COUNT(*) FROM \"canada rate sheet\"").field(0).integer();
    }
    // A sheet window with the first n destinations selected.
    std::unique_ptr<frmRateSheet> sheet(int n, bool truckload = false) {
        auto w = std::make_unique<frmRateSheet>(ctx, form.get());
        for (int i = 0; i < n; ++i) w->to()->item(i)->setSelected(true);
        w->truckload()->setChecked(truckload);
        return w;
    }
    // Clicks the sheet window's print link with the pointer.
    static void ClickPrint(frmRateSheet& w) { PointerClick(w.findChild<QWidget*>("lblrate")); }
};

TEST_F(RateSheetTest, PagesRowsAndColumnsOfPrintedSheets) {
    struct Case {
        int n;
        bool truckload;
        int pages;
    } cases[] = {{32, false, 1}, {33, false, 2}, {64, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const std::string pdf = copy.dir() + "/sheet" + std::to_string(c.n) + ".pdf";
        PdfFileChooser toPdf(pdf);
        ctx.printer = &toPdf;
        auto w = sheet(c.n, c.truckload);
        ShowActive(*w);
        const std::string origin = w->from()->itemText(0).toStdString();
        ClickPrint(*w);
        EXPECT_TRUE(stdBox.calls.empty());
        EXPECT_EQ(workRows(), 0);
        const std::string text = PdfText(pdf);
        const auto pages = static_cast<std::size_t>(c.pages);
        EXPECT_EQ(Count(text, "\f"), pages);
        EXPECT_EQ(Count(text, "Domestic Rate Tariff"), pages);
        EXPECT_EQ(Count(text, "FROM:"), pages);
        EXPECT_EQ(CountMatches(text, "FROM:\\s+" + Escaped(origin)), pages);
        EXPECT_EQ(Count(text, "Rates effective " + ctx.td.EffectiveDate), pages);
        EXPECT_EQ(Count(text, "for specific information on service and rates."), pages);
        EXPECT_EQ(Count(text, "Destination Cities"), pages);
        EXPECT_EQ(Count(text, "30000"), c.truckload ? pages : 0u);
        // Every destination once, in its column's text.
        for (int i = 0; i < c.n; ++i) {
            const std::string item = w->to()->item(i)->text().toStdString();
            EXPECT_GE(Count(text, CanTrim(item)), 1u) << item;
        }
        // Rows with their amounts: the destination, then 7 or 11 amounts.
        const std::regex amount(" [0-9]+\\.[0-9][0-9]");
        std::size_t rows = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto n = std::distance(std::sregex_iterator(line.begin(), line.end(), amount),
                                         std::sregex_iterator());
            if (n == 0) continue;
            EXPECT_EQ(n, c.truckload ? 11 : 7) << line;
            ++rows;
        }
        EXPECT_EQ(rows, static_cast<std::size_t>(c.n));
        // Each page's number far right of its effective date; heads at 12 or 9 points.
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(CountMatches(text, "Rates effective " + Escaped(ctx.td.EffectiveDate) +
                                             " {40,}" + std::to_string(page) + "\n"),
                      1u)
                << page;
        const std::string bbox = PdfText(pdf, "-bbox");
        const auto heads = WordHeights(bbox, "M/C");
        ASSERT_EQ(heads.size(), pages);
        const auto title = WordHeights(bbox, "Domestic");
        ASSERT_EQ(title.size(), pages);
        // The word box is the font's height: about 1.15 x its size for the Liberation faces.
        EXPECT_NEAR(heads[0] / title[0], c.truckload ? 9.0 / 18 : 12.0 / 18, 0.03);
    }
}

// A word of a PDF page as pdftotext -bbox gives it, in points from the page's top left.
struct PdfWord {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

std::vector<PdfPage> PdfPages(const std::string& pdf) {
    const std::string bbox = PdfText(pdf, "-bbox");
    static const std::regex pageRe("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    static const std::regex wordRe(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PdfPage> pages;
    std::istringstream lines(bbox);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, pageRe)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, wordRe) && !pages.empty()) {
            pages.back().words.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return pages;
}

// A chooser that prints to a PDF file on a given paper.
class PaperPdf : public PdfFileChooser {
public:
    PaperPdf(const std::string& path, QPageSize::PageSizeId paper)
        : PdfFileChooser(path), paper_(paper) {}
    PrinterChoice Choose(QPrinter& printer) override {
        const PrinterChoice c = PdfFileChooser::Choose(printer);
        printer.setPageSize(QPageSize(paper_));
        return c;
    }

private:
    QPageSize::PageSizeId paper_;
};

// A sheet of 32 destinations, seven or eleven columns, on A4 and on Letter: one page each, at
// the sizes 8, 18 and 12 or 9 points, every word inside the page's margins, and each column head
// ending where its rates end, on every row.
TEST_F(RateSheetTest, FullSizeSheetsKeepHeadsOverTheirRatesInsideTheMargins) {
    const double margin = 10 / 25.4 * 72;
    // pdftotext's word box of a Liberation Sans word is 1.117 times its size high.
    constexpr double kBoxPerPoint = 1.117;
    const std::vector<std::string> heads = {"M/C",   "L5C",   "500",   "1000",  "2000", "5000",
                                            "10000", "15000", "20000", "25000", "30000"};
    const std::regex rate("[0-9]+\\.[0-9][0-9]");
    struct Case {
        bool truckload;
        QPageSize::PageSizeId paper;
        const char* name;
    } cases[] = {{false, QPageSize::A4, "7 columns, A4"},
                 {true, QPageSize::A4, "11 columns, A4"},
                 {false, QPageSize::Letter, "7 columns, Letter"},
                 {true, QPageSize::Letter, "11 columns, Letter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = copy.dir() + "/full.pdf";
        PaperPdf toPdf(pdf, c.paper);
        ctx.printer = &toPdf;
        auto w = sheet(32, c.truckload);
        ShowActive(*w);
        ClickPrint(*w);
        const auto pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage& page = pages[0];
        const std::size_t columns = c.truckload ? 11 : 7;

        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.xMin, margin - 0.5) << word.text;
            EXPECT_LE(word.xMax, page.width - margin + 0.5) << word.text;
            EXPECT_GE(word.yMin, margin - 0.5) << word.text;
            EXPECT_LE(word.yMax, page.height - margin + 0.5) << word.text;
        }
        auto height = [&page](const std::string& text) {
            for (const PdfWord& word : page.words)
                if (word.text == text) return word.yMax - word.yMin;
            ADD_FAILURE() << "not printed: " << text;
            return 0.0;
        };
        const double size = c.truckload ? 9 : 12;
        EXPECT_NEAR(height("Domestic"), 18 * kBoxPerPoint, 0.2);
        EXPECT_NEAR(height("M/C"), size * kBoxPerPoint, 0.2);
        EXPECT_NEAR(height("FROM:"), size * kBoxPerPoint, 0.2);
        EXPECT_NEAR(height("effective"), 8 * kBoxPerPoint, 0.2);

        // The heads on their line, left to right, then every row of rates below them.
        double headY = -1;
        std::vector<double> headRight;
        for (const PdfWord& word : page.words)
            if (word.text == "M/C") headY = word.yMin;
        for (const PdfWord& word : page.words)
            if (std::abs(word.yMin - headY) < 0.5 && word.xMin > 100)
                headRight.push_back(word.xMax);
        std::vector<std::string> headTexts;
        for (const PdfWord& word : page.words)
            if (std::abs(word.yMin - headY) < 0.5 && word.xMin > 100)
                headTexts.push_back(word.text);
        EXPECT_EQ(headTexts, std::vector<std::string>(heads.begin(), heads.begin() + columns));
        ASSERT_EQ(headRight.size(), columns);
        std::map<double, std::vector<const PdfWord*>> rows;
        for (const PdfWord& word : page.words)
            if (word.yMin > headY + 1 && std::regex_match(word.text, rate))
                rows[std::round(word.yMin * 10) / 10].push_back(&word);
        ASSERT_EQ(rows.size(), 32u);
        for (const auto& [y, rates] : rows) {
            ASSERT_EQ(rates.size(), columns) << "row at " << y;
            for (std::size_t i = 0; i < columns; ++i) {
                EXPECT_NEAR(rates[i]->xMax, headRight[i], 0.5)
                    << heads[i] << " over " << rates[i]->text << " at " << y;
                // And no rate reaches into the column before it.
                if (i > 0) {
                    EXPECT_GT(rates[i]->xMin, rates[i - 1]->xMax + 2) << rates[i]->text;
                }
            }
        }
    }
}

// Each rate is what a quote would give: the quote's points, lane, lane flags and discount
// levels, the rate table's net cell at the density's class with lane factors 1.
TEST_F(RateSheetTest, EveryRateIsTheQuotesNetCell) {
    auto w = sheet(0);
    std::vector<std::string> items;
    for (int i = 0; i < w->to()->count(); ++i) items.push_back(w->to()->item(i)->text().toStdString());
    const std::string origin = items[3];
    QuoteState sheetState;
    MakeCanadaRateSheet(ctx.td, sheetState, origin, items, "10.5");
    const auto rows = ReadRateSheetRows(ctx.td);
    ASSERT_EQ(rows.size(), items.size());

    auto zipOf = [&](const std::string& item) {
        return ctx.td.dbTariff
            ->query("SELECT zip FROM can_cities WHERE City = ?1 AND Province = ?2 ORDER BY rowid",
                    {Value(ItemCity(item)), Value(ItemProvince(item))})
            .field(0)
            .text();
    };
    NoPointWindow none;
    int minimumRaised = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]);
        QuoteState e;
        e.Orig.Zip = zipOf(origin);
        e.Dest.Zip = zipOf(items[i]);
        ASSERT_TRUE(LookupPoint(ctx.td, e, none, e.Orig.Zip, false));
        ASSERT_TRUE(LookupPoint(ctx.td, e, none, e.Dest.Zip, true));
        // The sheet's row names the base zone; the quote then keys the lane by postal prefix.
        EXPECT_EQ(rows[i].dest, e.Dest.Zip3);
        e.Orig.IsShipLoc = IsShipLocZip(ctx.td, e, e.Orig.Zip3, false);
        e.Dest.IsShipLoc = IsShipLocZip(ctx.td, e, e.Dest.Zip3, true);
        e.GridCode = LaneGridCodeNumber(ctx.td, e.Orig.Subscript, e.Dest.Subscript);
        if (e.GridCode == kNoServiceGridCode) {
            EXPECT_FALSE(rows[i].rates.has_value());
            continue;
        }
        ReadGridLine(ctx.td, e, e.GridCode);
        SetLaneFlags(ctx.td, e, e.Orig.Zip3, e.Dest.Zip3, e.Orig.State, e.Dest.State);
        LoadDiscountLevels(ctx.td, e, e.Orig.Zip3, e.Dest.Zip3, e.Orig.State, e.Dest.State);
        if (e.DiscountPct != e.SavedDiscountPct) ++minimumRaised;
        const float cls = ToSingle(Val(DensityToClass("10.5", e.GridCode)));
        ASSERT_TRUE(rows[i].rates.has_value());
        for (int c = 0; c < kBreakCount; ++c)
            EXPECT_EQ(FormatFixed2((*rows[i].rates)[static_cast<std::size_t>(c)]),
                      RateTableCell(e, static_cast<std::int16_t>(c), cls, 1, 1, 1))
                << "column " << c;
    }
    // Some lanes carry an eastern or western minimum discount, which the sheet applies too.
    EXPECT_GT(minimumRaised, 0);
    // The main window's quote was not rated into.
    EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
}

// Rows the sample does not have on its own: a base city found only in can_rural, a shipping
// location in the origin's base zone with its own program, and a lane without service.
TEST_F(RateSheetTest, RuralCityShippingLocationAndNoService) {
    Database& db = *ctx.td.dbTariff;
    // A town of its own name in can_rural only, in the postal area of the first rural row.
    const QueryRecordset first = db.query("SELECT zip, Province FROM can_rural ORDER BY rowid LIMIT 1");
    ASSERT_GT(first.recordCount(), 0);
    db.execute("INSERT INTO can_rural (zip, City, Province) VALUES (?1, 'Lone Spruce', ?2)",
               {first.field(0), first.field(1)});
    const QueryRecordset rural = db.query(
        "SELECT City, Province, zip FROM can_rural WHERE City = 'Lone Spruce'");
    const std::string ruralItem = TrimBlanks(rural.field(0).text()) + ", " + rural.field(1).text();
    const std::string ruralZone = CdnBaseZone(ctx.td, rural.field(2).text());
    ASSERT_FALSE(ruralZone.empty());
    db.execute("INSERT INTO basezone00 (zip, City, State) VALUES (?1, ?2, ?3)",
               {Value(ruralZone), rural.field(0), rural.field(1)});

    auto w = sheet(0);
    const std::string origin = w->from()->itemText(0).toStdString();
    const std::string dest = w->to()->item(1)->text().toStdString();
    QuoteState s;
    MakeCanadaRateSheet(ctx.td, s, origin, {dest}, "10.5");
    const std::string origZone = ReadRateSheetRows(ctx.td)[0].orig;
    const auto plain = ReadRateSheetRows(ctx.td)[0].rates;
    ASSERT_TRUE(plain.has_value());

    // A shipping location in the origin's zone with a program of 70 % off everything.
    const std::string loc = origZone;
    db.execute("INSERT INTO shipzips (zip) VALUES (?1)", {Value(loc)});
    std::vector<Value> program{Value(loc), Value(0), Value(0), Value("00.00")};
    for (int c = 0; c < kBreakCount; ++c) program.emplace_back("70.0");
    db.execute("INSERT INTO discounts VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
               "?13, ?14, ?15)", program);
    // And no service between the origin and the rural city's zone.
    const std::int16_t a = ZipSubscript(ctx.td, origZone), b = ZipSubscript(ctx.td, ruralZone);
    const std::int32_t p = GridIndex(a, b);
    for (const char* f : {"data/hmgrd.dat", "data/hmlns.dat"}) {
        std::fstream file(copy.dir() + "/" + f, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(p - 1);
        file.put(static_cast<char>(99));
    }
    CloseTariffData(ctx.td);
    OpenTariffDatabase(ctx.td);

    MakeCanadaRateSheet(ctx.td, s, origin, {dest, ruralItem}, "10.5");
    const auto rows = ReadRateSheetRows(ctx.td);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].dest, ruralZone);
    EXPECT_FALSE(rows[1].rates.has_value());
    ASSERT_TRUE(rows[0].rates.has_value());
    // The location's program: 30 % of the undiscounted minimum charge, not the default program's.
    QuoteState gross = s;
    gross.GridCode = LaneGridCodeNumber(ctx.td, a, ZipSubscript(ctx.td, rows[0].dest));
    ReadGridLine(ctx.td, gross, gross.GridCode);
    EXPECT_EQ(FormatFixed2((*rows[0].rates)[0]), FormatFixed2(RoundToCents(gross.GridRate[0] / 100.0 * (1 - 70.0 / 100))));
    EXPECT_NE((*rows[0].rates)[0], (*plain)[0]);

    // Printed: the city with "No service" instead of rates.
    const std::string pdf = copy.dir() + "/noservice.pdf";
    PdfFileChooser toPdf(pdf);
    ctx.printer = &toPdf;
    auto w2 = sheet(0);
    w2->to()->item(1)->setSelected(true);
    w2->to()->findItems(QString::fromStdString(ruralItem), Qt::MatchExactly).at(0)->setSelected(true);
    ShowActive(*w2);
    ClickPrint(*w2);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(CanTrim(ruralItem)), std::string::npos);
    EXPECT_EQ(Count(text, kNoServiceText), 1u) << text;
    EXPECT_EQ(workRows(), 0);
}

TEST_F(RateSheetTest, NothingSelectedCancelAndFailure) {
    // No destination: the message, and no printer is asked for.
    struct CountingChooser : PrinterChooser {
        int asked = 0;
        PrinterChoice answer = PrinterChoice::Cancelled;
        PrinterChoice Choose(QPrinter&) override {
            ++asked;
            return answer;
        }
    } chooser;
    ctx.printer = &chooser;
    auto w = sheet(0);
    ShowActive(*w);
    ExpectMessage();
    ClickPrint(*w);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kNoDestinationText);
    EXPECT_EQ(seen[0].title, kDataEntryErrorTitle);
    EXPECT_EQ(chooser.asked, 0);

    // Cancel: silent, and the work table is empty again.
    w->to()->item(0)->setSelected(true);
    ClickPrint(*w);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_EQ(workRows(), 0);

    // A printer that cannot be opened: reported, table empty.
    PdfFileChooser broken(copy.dir() + "/no/such/folder/sheet.pdf");
    ctx.printer = &broken;
    ClickPrint(*w);
    ASSERT_EQ(stdBox.calls.size(), 1u);
    EXPECT_EQ(stdBox.calls[0].text.rfind("Printing failed.", 0), 0u) << stdBox.calls[0].text;
    EXPECT_EQ(workRows(), 0);

    // A row an interrupted sheet left behind is never printed with the next one.
    ctx.td.dbTariff->execute("INSERT INTO \"canada rate sheet\" (\"dest city\") VALUES ('Stale, ON')");
    const std::string pdf = copy.dir() + "/fresh.pdf";
    PdfFileChooser toPdf(pdf);
    ctx.printer = &toPdf;
    ClickPrint(*w);
    EXPECT_EQ(PdfText(pdf).find("Stale"), std::string::npos);
    EXPECT_EQ(workRows(), 0);
}

// The density box as a hand fills it: 9.9 typed shows " 9.9"; an emptied box is refused with
// a message before any printer is asked for.
TEST_F(RateSheetTest, DensityTypedShowsAsTypedAndAnEmptyOneIsRefused) {
    struct CountingChooser : PrinterChooser {
        int asked = 0;
        PrinterChoice Choose(QPrinter&) override {
            ++asked;
            return PrinterChoice::Cancelled;
        }
    } chooser;
    ctx.printer = &chooser;
    auto w = sheet(1);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    QLineEdit* box = w->density();
    // A click into the box selects the density shown; the keys type over it.
    auto typeInto = [&](const char* keys) {
        ASSERT_EQ(testing::ClickAtSpot(box, testing::TextSpot::Middle), box);
        testing::TypeKeys(keys);
    };
    struct Typed {
        const char* keys;
        const char* whileTyping;
        const char* afterLeaving;
    } typed[] = {{"9.9", " 9.9", " 9.9"},
                 {"12.5", "12.5", "12.5"},
                 {"7", "7 . ", " 7.0"},
                 {"3.", " 3. ", " 3.0"},
                 {".5", "  .5", " 0.5"}};
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.keys);
        typeInto(t.keys);
        EXPECT_EQ(box->displayText().toStdString(), t.whileTyping);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(box->displayText().toStdString(), t.afterLeaving);
    }

    // Emptied: refused with the message, the focus back in the box, no printer asked for.
    typeInto("");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ExpectMessage();
    ClickPrint(*w);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kNoDensityText);
    EXPECT_EQ(seen[0].title, kDataEntryErrorTitle);
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_EQ(workRows(), 0);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Zero is no density either.
    typeInto("0.0");
    ExpectMessage();
    ClickPrint(*w);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, kNoDensityText);
    EXPECT_EQ(chooser.asked, 0);

    // Typed as 9.9 it is a density: the printer is asked for.
    typeInto("9.9");
    ClickPrint(*w);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(seen.size(), 2u);

    // The library refuses it too, leaving the work table as it was.
    ctx.td.dbTariff->execute(
        "INSERT INTO \"canada rate sheet\" (\"dest city\") VALUES ('Kept, ON')");
    QuoteState s;
    for (const char* none : {"", "  . ", "00.0"}) {
        try {
            MakeCanadaRateSheet(ctx.td, s, w->from()->itemText(0).toStdString(),
                                {w->to()->item(0)->text().toStdString()}, none);
            ADD_FAILURE() << "rated at [" << none << "]";
        } catch (const DataError& e) {
            EXPECT_EQ(e.number(), kErrBadFormat);
        }
        EXPECT_EQ(workRows(), 1);
    }
}

// The window's decoration in the corner across from the mark.
// A right click on a destination lists, over the destinations, the cities and towns of its base
// zone: those of can_cities, then those of can_rural, each once; the hint says how to go back. A
// click on the list, on a city or below them, puts the destinations back. A left click on a
// destination chooses it and lists nothing.
TEST_F(RateSheetTest, RightClickOnADestinationListsThePointsOfItsZone) {
    // A base zone of its own, Testtown's, over the postal areas X1A and X1B; a city of another
    // zone beside it.
    Database& db = *ctx.td.dbTariff;
    db.execute(
        "INSERT INTO can3 (postcode, basezone) VALUES ('X1A', 'X1A'), ('X1B', 'X1A'), "
        "('X2C', 'X2C')");
    db.execute(
        "INSERT INTO basezone00 (zip, City, State) VALUES ('X1A1A1', 'Testtown', 'NU'), "
        "('X2C1A1', 'Elsewhere', 'NU')");
    db.execute(
        "INSERT INTO can_cities (zip, City, Province) VALUES ('X1A1A1', 'Testtown', 'NU'), "
        "('X1B2B2', 'Second Creek', 'NU'), ('X1B2B3', 'Second Creek', 'NU'), "
        "('X2C1A1', 'Elsewhere', 'NU')");
    db.execute(
        "INSERT INTO can_rural (zip, City, Province) VALUES ('X1B9Z9', 'Lone Spruce', 'NU')");
    CloseTariffData(ctx.td);
    OpenTariffDatabase(ctx.td);

    auto w = sheet(0);
    w->show();
    QApplication::setActiveWindow(w.get());
    Settle();
    QListWidget* to = w->to();
    auto* cities = w->findChild<QListWidget*>("lstCities");
    auto* hint = w->findChild<QLabel*>("hdlRightClick");
    const std::string rightClickHint =
        "Right click on any of these cities to see a list of all the points included therein";
    ASSERT_EQ(hint->text().toStdString(), rightClickHint);
    const auto itemOf = [&](const char* text) {
        const auto found = to->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        to->scrollToItem(found.value(0));
        Settle();
        return found.value(0);
    };
    const auto click = [&](QListWidgetItem* item, Qt::MouseButton button) {
        QTest::mouseClick(to->viewport(), button, {}, to->visualItemRect(item).center());
        Settle();
    };
    const auto shown = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < cities->count(); ++i)
            out.push_back(cities->item(i)->text().toStdString());
        return out;
    };
    const std::vector<std::string> zone = {"Second Creek, NU", "Testtown, NU", "Lone Spruce, NU"};

    QListWidgetItem* elsewhere = itemOf("Elsewhere, NU");
    click(elsewhere, Qt::LeftButton);
    EXPECT_TRUE(elsewhere->isSelected());
    EXPECT_FALSE(cities->isVisible());

    // The city right-clicked, not the current one.
    QListWidgetItem* testtown = itemOf("Testtown, NU");
    click(testtown, Qt::RightButton);
    ASSERT_TRUE(cities->isVisible());
    EXPECT_EQ(shown(), zone);
    EXPECT_EQ(cities->geometry(), to->geometry());
    EXPECT_EQ(w->childAt(to->geometry().center()), cities->viewport());
    EXPECT_EQ(hint->text().toStdString(), "Click anywhere on this list when you're done");
    EXPECT_FALSE(testtown->isSelected());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A click on a city of the list.
    QTest::mouseClick(cities->viewport(), Qt::LeftButton, {},
                      cities->visualItemRect(cities->item(1)).center());
    Settle();
    EXPECT_FALSE(cities->isVisible());
    EXPECT_EQ(cities->count(), 0);
    EXPECT_EQ(hint->text().toStdString(), rightClickHint);

    // Again, then a click below the cities.
    click(itemOf("Elsewhere, NU"), Qt::RightButton);
    EXPECT_EQ(shown(), std::vector<std::string>{"Elsewhere, NU"});
    QTest::mouseClick(cities->viewport(), Qt::LeftButton, {},
                      QPoint(10, cities->viewport()->height() - 5));
    Settle();
    EXPECT_FALSE(cities->isVisible());
    EXPECT_EQ(hint->text().toStdString(), rightClickHint);
    // The destinations chosen are as they were.
    EXPECT_TRUE(elsewhere->isSelected());
    EXPECT_FALSE(testtown->isSelected());
}

TEST_F(RateSheetTest, WindowShowsItsDecoration) {
    auto w = sheet(0);
    auto* image = w->findChild<QLabel*>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    auto* picture = w->findChild<QLabel*>("Picture1");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(image->geometry().left(), picture->geometry().right());
    EXPECT_TRUE(w->rect().contains(image->geometry()));
}

// Done, the close box and Escape each leave both points not verified and the bubble timer
// running, opened from the main window's link.
TEST_F(RateSheetTest, EveryWayOutLeavesPointsNotVerifiedAndTimerRunning) {
    ctx.windows.RateSheet = [this] {
        frmRateSheet s(ctx, form.get());
        runner.RunModal(s);
    };
    const std::vector<std::pair<const char*, ScriptedModalRunner::Step>> ways = {
        {"Done", [](QDialog& d) { QTest::mouseClick(d.findChild<QLabel*>("lblDone"), Qt::LeftButton); }},
        {"close box", [](QDialog& d) { d.close(); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [name, step] : ways) {
        SCOPED_TRACE(name);
        Points("60601", "T2P1A1");
        ASSERT_NE(ctx.q.Orig.Country, kCountryNotVerified);
        bool timerStoppedInside = false;
        runner.Add([&, step = step](QDialog& d) {
            timerStoppedInside = !form->timBubble->isActive();
            step(d);
        });
        QTest::mouseClick(static_cast<QWidget*>(form->lblRateSheets), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(timerStoppedInside);
        EXPECT_EQ(ctx.q.Orig.Country, kCountryNotVerified);
        EXPECT_EQ(ctx.q.Dest.Country, kCountryNotVerified);
        EXPECT_TRUE(form->timBubble->isActive());
        EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    }
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmRateSheet", "frmRateSheet", "frmRateSheet"}));
    EXPECT_EQ(runner.unanswered, 0);
}

class BatchWindowTest : public MainWindowTest {
protected:
    void SetUp() override { Start(); }

    std::unique_ptr<frmPony> open() {
        auto w = std::make_unique<frmPony>(ctx, form.get());
        w->show();
        Settle();
        return w;
    }
    void enter(frmPony& w, const char* code) {
        auto* box = w.findChild<QLineEdit*>("txtPwd");
        box->setText(code);
        QTest::mouseClick(w.findChild<QPushButton*>("cmdRun"), Qt::LeftButton);
        Settle();
    }
    long ponyRows() { return ctx.td.dbTariff->query("SELECT COUNT(*) FROM ponyout").field(0).integer(); }
};

TEST_F(BatchWindowTest, AccessCodes) {
    struct Case {
        const char* name;
        std::vector<const char*> codes;
        bool granted;
    } cases[] = {
        {"right, right", {kCode1, kCode2}, true},
        {"wrong first", {"1234"}, false},
        {"right, wrong", {kCode1, "000000"}, false},
        {"first code at the second step", {kCode1, kCode1}, false},
        {"second code first", {kCode2}, false},
        {"empty", {""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        EXPECT_EQ(w->AccessStep, 0);
        for (const char* code : c.codes) enter(*w, code);
        EXPECT_EQ(w->isVisible(), c.granted);
        EXPECT_EQ(w->AccessStep, c.granted ? 1 : (c.codes.size() == 2 ? 2 : 0));
        if (c.granted) {
            EXPECT_TRUE(w->findChild<QLineEdit*>("txtOzip")->isVisible());
            EXPECT_FALSE(w->findChild<QLineEdit*>("txtPwd")->isVisible());
            EXPECT_EQ(w->findChild<QComboBox*>("cboNMFC")->count(), 18);
            EXPECT_EQ(w->findChild<QComboBox*>("cboNMFC")->currentText(), "50");
            QTest::mouseClick(w->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
            EXPECT_FALSE(w->isVisible());
        }
        // Left either way, the window is hidden: its modal run, and the main window's wait, end.
        EXPECT_FALSE(w->isVisible());
    }
    // Closed with the close box or Escape while a code is asked.
    for (int way = 0; way < 2; ++way) {
        auto w = open();
        if (way == 0) w->close();
        else QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}

// The codes as a hand types them: each character shows as "*", the box takes no more than the
// longest code, and Enter answers the question.
TEST_F(BatchWindowTest, PasswordBoxShowsStarsAndTakesTheLongestCode) {
    auto w = open();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    Settle();
    auto* box = w->findChild<QLineEdit*>("txtPwd");
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), QString(kMaxAccessCodeLength + 6, 'x'));
    EXPECT_EQ(box->text().size(), kMaxAccessCodeLength);
    EXPECT_EQ(box->displayText(), QString(kMaxAccessCodeLength, '*'));
    testing::ClickAndTypeOver(box, kCode1);
    EXPECT_EQ(box->displayText(), "****");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(w->AccessStep, 2);
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), kCode2);
    EXPECT_EQ(box->displayText(), "******");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(w->AccessStep, 1);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
}

TEST_F(BatchWindowTest, CarrierFileHoldsNoCodeInTheClear) {
    QFile f(QString::fromStdString(SettingsStore::CarrierFile(copy.dir())));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string ini = f.readAll().toStdString();
    EXPECT_EQ(ini.find(kCode1), std::string::npos);
    EXPECT_EQ(ini.find(kCode2), std::string::npos);
    const std::string s1 = ctx.settings->Get(settings::kBatchAccessCode1);
    const std::string s2 = ctx.settings->Get(settings::kBatchAccessCode2);
    const std::regex form("sha256:[0-9]+:[0-9a-f]+:[0-9a-f]{64}");
    EXPECT_TRUE(std::regex_match(s1, form)) << s1;
    EXPECT_TRUE(std::regex_match(s2, form)) << s2;
    EXPECT_TRUE(AccessCodeMatches(s1, kCode1));
    EXPECT_FALSE(AccessCodeMatches(s1, kCode2));
    // A user's own settings file cannot put codes of its choosing in place of the carrier's.
    EXPECT_THROW(ctx.settings->SaveSetting("Batch", "code1", AccessCodeSetting("0000", "s")), std::logic_error);
    // Damaged settings match nothing.
    for (const std::string& bad : {std::string(), std::string("2718"), "sha256:0:00:" + std::string(64, '0'),
                                  "md5:1:00:" + std::string(64, '0'), s1.substr(0, s1.size() - 2)})
        EXPECT_FALSE(AccessCodeMatches(bad, kCode1)) << bad;
}

TEST_F(BatchWindowTest, RunRefusesAnUnverifiedOriginAndLeavesTheMainQuoteAlone) {
    Points("60601", "T2P1A1");
    ctx.q.GridCode = 4242;
    const QuoteState before = ctx.q;
    auto w = open();
    enter(*w, kCode1);
    enter(*w, kCode2);
    ASSERT_EQ(w->AccessStep, 1);
    auto* ozip = w->findChild<QLineEdit*>("txtOzip");

    // Not found now: refused, even though the box held a verified origin before.
    ozip->setText("10001");
    ASSERT_TRUE(w->txtOzip_LostFocus());
    ozip->setText("99999");
    ExpectMessage();
    PointerClick(w->findChild<QPushButton*>("cmdRun"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back().text, "Origin not verified.  Please try again");
    EXPECT_EQ(seen.back().title, "Date Entry Error");
    EXPECT_EQ(ponyRows(), 0);

    // Empty: its own message.
    ozip->setText("  ");
    ExpectMessage();
    PointerClick(w->findChild<QPushButton*>("cmdRun"));
    EXPECT_EQ(seen.back().text, "Origin is missing.  Please try again");

    ozip->setText("t2p1a1");
    w->findChild<QLineEdit*>("mskDiscount")->setText("25.0");
    PointerClick(w->findChild<QPushButton*>("cmdRun"));
    EXPECT_EQ(ozip->text(), "T2P1A1");
    const long first = ponyRows();
    EXPECT_GT(first, 50000);
    // Rows there: asked; No appends.
    stdBox.answers.push_back(kMbAnswerNo);
    PointerClick(w->findChild<QPushButton*>("cmdRun"));
    ASSERT_EQ(stdBox.calls.size(), 1u);
    EXPECT_EQ(stdBox.calls[0].text, "Pony output file is not empty.  Delete all records?");
    EXPECT_EQ(stdBox.calls[0].title, "Help");
    EXPECT_EQ(ponyRows(), 2 * first);
    stdBox.answers.push_back(kMbAnswerYes);
    PointerClick(w->findChild<QPushButton*>("cmdRun"));
    EXPECT_EQ(ponyRows(), first);

    // The main window's points and lane are as they were.
    EXPECT_EQ(ctx.q.Orig.Zip, before.Orig.Zip);
    EXPECT_EQ(ctx.q.Orig.Zip3, before.Orig.Zip3);
    EXPECT_EQ(ctx.q.Orig.Country, before.Orig.Country);
    EXPECT_EQ(ctx.q.Dest.Zip, before.Dest.Zip);
    EXPECT_EQ(ctx.q.Dest.Zip3, before.Dest.Zip3);
    EXPECT_EQ(ctx.q.Dest.State, before.Dest.State);
    EXPECT_EQ(ctx.q.Dest.Subscript, before.Dest.Subscript);
    EXPECT_EQ(ctx.q.GridCode, 4242);
    EXPECT_EQ(ctx.q.GridRate, before.GridRate);
    EXPECT_EQ(w->runState().Orig.Zip, "T2P1A1");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

// The discount box as a hand fills and leaves it: a click into it, digits, then Tab, Shift+Tab
// or a click into another box. Leaving checks the level; the box holds digits only, two places,
// a point and one, so every level it can hold is legal: leaving keeps it without a word and the
// focus goes where the hand sent it. A sign typed anywhere over a level is refused as it is
// typed. The run rates at the level the box kept.
TEST_F(BatchWindowTest, LeavingTheDiscountBoxKeepsTheLevelTyped) {
    auto w = open();
    ShowActive(*w);
    auto* code = w->findChild<QLineEdit*>("txtPwd");
    auto* ozip = w->findChild<QLineEdit*>("txtOzip");
    auto* nmfc = w->findChild<QComboBox*>("cboNMFC");
    auto* discount = w->findChild<QLineEdit*>("mskDiscount");
    auto* run = w->findChild<QPushButton*>("cmdRun");
    for (const char* c : {kCode1, kCode2}) {
        testing::ClickAndTypeOver(code, c);
        testing::PressKey(Qt::Key_Return);
    }
    ASSERT_EQ(w->AccessStep, 1);
    testing::ClickAndTypeOver(ozip, "48170");

    enum class Leave { Tab, BackTab, ClickOrigin };
    struct Case {
        const char* keys;      // typed after a click into the box
        const char* overKeys;  // typed after a second click at each spot of the level shown
        Leave how;
        const char* kept;
        QWidget* next;
    };
    const Case cases[] = {
        {"7.5", "", Leave::Tab, "07.5", run},
        {"12.4", "", Leave::BackTab, "12.4", nmfc},
        {"5", "", Leave::ClickOrigin, "05.0", ozip},
        {"99.9", "", Leave::ClickOrigin, "99.9", ozip},
        {"12.4", "-", Leave::ClickOrigin, "12.4", ozip},
        {"12.4", "+", Leave::Tab, "12.4", run},
        {"7.5", "-+", Leave::BackTab, "07.5", nmfc},
    };
    for (const Case& c : cases)
        for (const testing::TextSpot spot : testing::kTextSpots) {
            SCOPED_TRACE(std::string(c.keys) + ", then '" + c.overKeys + "' " +
                         testing::SpotName(spot));
            ASSERT_EQ(testing::ClickAtSpot(discount, testing::TextSpot::Middle), discount);
            testing::TypeKeys(c.keys);
            if (*c.overKeys) {
                ASSERT_EQ(testing::ClickAtSpot(discount, spot), discount);
                testing::TypeKeys(c.overKeys);
            }
            EXPECT_EQ(discount->displayText().toStdString(), c.kept);
            if (c.how == Leave::Tab)
                testing::PressKey(Qt::Key_Tab);
            else if (c.how == Leave::BackTab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            else
                testing::ClickIntoText(ozip);
            Settle();
            EXPECT_TRUE(stdBox.calls.empty()) << stdBox.calls.front().text;
            stdBox.calls.clear();
            EXPECT_EQ(QApplication::focusWidget(), c.next);
            EXPECT_EQ(discount->displayText().toStdString(), c.kept);
            if (*c.overKeys == 0) break;  // nothing typed at a spot
        }

    // The run takes the level kept: 7.5 % off the last destination's undiscounted values.
    ASSERT_EQ(testing::ClickAtSpot(discount, testing::TextSpot::PastTheEnd), discount);
    testing::TypeKeys("7.5");
    PointerClick(run);
    ASSERT_TRUE(stdBox.calls.empty());
    const QuoteState& last = w->runState();
    const auto expected = BatchRateValues(last.GridRate, last.LaneFactorA, last.LaneFactorB, "50", "07.5");
    auto row = ctx.td.dbTariff->query("SELECT minchg, r5c FROM ponyout WHERE DEST = '" + last.Dest.Zip + "'");
    ASSERT_FALSE(row.eof());
    EXPECT_FLOAT_EQ(static_cast<float>(row.field(0).number()), expected[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(row.field(1).number()), expected[2]);
    EXPECT_NE(expected[0], BatchRateValues(last.GridRate, last.LaneFactorA, last.LaneFactorB, "50", "00.0")[0]);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
}

// The concealed gesture, a right click with Shift, Ctrl and Alt held, pressed where the main
// window shows its caption-less corner label: the press goes to whatever the window has at that
// point, so a widget over the label keeps the window shut. Uncovered, the gesture opens the
// window through the main window; a wrong code hides it and the main window's checks resume.
TEST_F(BatchWindowTest, GestureOpensAndWrongCodeHides) {
    const auto gesture = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const QPoint corner = testing::MiddleInWindow(form->lblPony);
    bool flagInside = false;
    ctx.windows.Batch = [this] {
        frmPony p(ctx, form.get());
        runner.RunModal(p);
    };
    {
        QWidget cover(form.get());
        cover.setObjectName("cover");
        cover.setGeometry(QRect(corner - QPoint(8, 8), QSize(16, 16)));
        cover.show();
        cover.raise();
        EXPECT_EQ(testing::PointerClickAt(form.get(), corner, Qt::RightButton, gesture), &cover);
        EXPECT_TRUE(runner.shown.empty());
    }
    runner.Add([&](QDialog& d) {
        flagInside = ctx.modal->ChildWindowOpen();
        testing::ClickAndTypeOver(d.findChild<QLineEdit*>("txtPwd"), "nope");
        PointerClick(d.findChild<QPushButton*>("cmdRun"));
    });
    EXPECT_EQ(testing::PointerClickAt(form.get(), corner, Qt::RightButton, gesture),
              form->lblPony);
    EXPECT_TRUE(flagInside);
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());
    EXPECT_EQ(runner.shown, std::vector<std::string>{"frmPony"});
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva
