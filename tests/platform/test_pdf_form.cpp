// Filling the bill-of-lading form template: values read back from the written PDF (field values
// through qpdf, what is shown through pdftotext), wrapped multi-line text, accented letters, and
// every failure reported with its number while an earlier output file stays whole.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <QCoreApplication>
#include <array>
#include <cstdio>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "billoflading/bill_form.h"
#include "fixture.h"
#include "platform/pdf_form.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Fills the bill's form template and judges the result from the written file, not from what the
// filling code reports. A sample bill is turned into name and value pairs, filled into the front
// page and saved; qpdf then gives the stored field values, and pdftotext gives the words shown and
// their positions. The wrapping and fitting of text are also tested directly, without a PDF. The
// tests need the sample installation's two PDFs and a pdftotext program that can be started by
// name.
const std::string kFront = std::string(QUOTIVA_SAMPLE_INSTALL) + "/BL/BLFront.PDF";
const std::string kBack = std::string(QUOTIVA_SAMPLE_INSTALL) + "/BLback.pdf";

// Yields an empty string when the file cannot be opened, so a caller comparing two readings must
// first make sure that one of them holds something.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Writes the text to standard output and collects it, in the order of the page's content. When the
// program does not start, takes over 30 seconds or fails, the message returned contains none of
// the words sought, so the caller's checks fail and print it.
std::string shownText(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-raw", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "pdftotext failed";
    return p.readAllStandardOutput().toStdString();
}

// Every field of the written form with its value.
std::map<std::string, std::string> fieldValues(const std::string& pdfPath) {
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    QPDFAcroFormDocumentHelper form(pdf);
    std::map<std::string, std::string> v;
    // The stored value is independent of what is drawn: a viewer shows the field's appearance,
    // which is why the shown text is checked separately.
    for (auto& f : form.getFormFields()) v[f.getFullyQualifiedName()] = f.getValueAsString();
    return v;
}

// Gives 0 when nothing was thrown. An exception of another type is not caught here and fails the
// running test by itself.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const PdfError& e) {
        return e.number();
    }
    return 0;
}

// The values are chosen for their edge cases: blanks around the shipper's city that must be
// trimmed, accented letters, a hazard mark that is a single blank, and an empty number in the
// second line. Only two of the form's lines are set, so the others show what unused lines give,
// and the bill-to party and the instructions are left out for tests to add.
BillFormData sampleBill() {
    BillFormData b;
    b.date = "12/17/2026";
    b.number = "BL-1001";
    b.pro = "123456782";
    b.poNumber = "PO 77";
    b.shipper = {"Plymouth Tool & Die", "400 Main St", "  Plymouth  ", "MI", "48170"};
    b.consignee = {"Société Générale du Québec", "1 Rue Sainte-Catherine", "Montréal", "QC", "H3B1A1"};
    b.lines[0] = {"12", "X", "Paint, flammable", "149980", "55", "420"};
    b.lines[1] = {"3", " ", "Machine parts", "", "85", "1200"};
    return b;
}

// Keeps the order of the pairs and only changes their type, from what the bill produces to what
// the form filler takes.
std::vector<PdfFieldValue> asFields(const BillFormData& b) {
    std::vector<PdfFieldValue> f;
    for (auto& [name, value] : BillFormFields(b)) f.push_back({name, value});
    return f;
}

TEST(BillForm, FieldsInFillingOrderWithOptionalPartsLeftOut) {
    BillFormData b = sampleBill();
    auto names = [](const BillFormData& bill) {
        std::vector<std::string> n;
        for (auto& [name, value] : BillFormFields(bill)) n.push_back(name);
        return n;
    };
    auto plain = names(b);
    // Four heading fields, three for each of two parties, and six for each of five lines make 40.
    // Unused lines are included with their empty values; only the optional parts are left out.
    ASSERT_EQ(plain.size(), 4u + 6u + 30u);
    EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.begin() + 11),
              (std::vector<std::string>{"Date", "BL_Number", "PRO", "PONbr", "ShipperName",
                                        "ShipperStreet", "ShipperCSZ", "ConsigneeName",
                                        "ConsigneeStreet", "ConsigneeCSZ", "C1Quant"}));
    EXPECT_EQ(plain.back(), "C5Weight");
    // Position 6 is ShipperCSZ. The city's surrounding blanks are gone, and two blanks stand
    // between the state and the ZIP.
    EXPECT_EQ(BillFormFields(b)[6].second, "Plymouth, MI  48170");

    b.billTo = BillFormParty{"Freight Payables", "PO Box 9", "Dallas", "TX", "75201"};
    b.instructions = "Call before delivery";
    auto full = names(b);
    // The 40 fields from before, three for the bill-to party and one for the instructions. They go
    // in after the ten heading and party fields, so the slice from position 10 starts with them
    // and ends at the first line's quantity.
    ASSERT_EQ(full.size(), 44u);
    EXPECT_EQ(std::vector<std::string>(full.begin() + 10, full.begin() + 15),
              (std::vector<std::string>{"BillToName", "BillToStreet", "BillToCSZ",
                                        "SpecialInstructions", "C1Quant"}));
}

TEST(PdfForm, FilledValuesAreStoredAndShown) {
    TempDir tmp;
    BillFormData b = sampleBill();
    std::string instructions;
    // Each sentence is 24 characters long while the number has one digit, so the loop stops after
    // ten of them, docks 0 to 9, at exactly 240 characters.
    for (int i = 0; instructions.size() < 240; ++i)
        instructions += "Deliver to dock " + std::to_string(i) + " only. ";
    instructions += "\nSecond paragraph ends here.";
    b.instructions = instructions;
    const std::string out = tmp.file("out/BL.pdf");
    SavePdfFile(out, FillPdfForm(kFront, asFields(b)));

    const auto values = fieldValues(out);
    EXPECT_EQ(values.at("ConsigneeName"), "Société Générale du Québec");
    EXPECT_EQ(values.at("ShipperCSZ"), "Plymouth, MI  48170");
    EXPECT_EQ(values.at("C1HM"), "X");
    // A single blank is stored as it is, neither trimmed to an empty value nor skipped.
    EXPECT_EQ(values.at("C2HM"), " ");
    EXPECT_EQ(values.at("C3Description"), "");
    // The field keeps the text with only its own line break; breaks made by wrapping belong to the
    // drawing and must not get into the value.
    EXPECT_EQ(values.at("SpecialInstructions"), instructions);
    EXPECT_EQ(values.at("BillToName"), "") << "a bill without bill-to party fills none of its fields";

    // What the page shows (pdftotext joins the double blank before a ZIP into one).
    const std::string shown = shownText(out);
    for (const char* s : {"BL-1001", "123456782", "Société Générale du Québec", "Montréal, QC", "H3B1A1",
                          "Paint, flammable", "149980", "Machine parts", "1200",
                          "Second paragraph ends here."})
        EXPECT_NE(shown.find(s), std::string::npos) << s << "\n" << shown;
    // Every word of the long instructions is on the page: nothing ran past the box or was lost.
    std::istringstream words(instructions);
    for (std::string w; words >> w;) EXPECT_NE(shown.find(w), std::string::npos) << w;
}

TEST(PdfForm, WrappedLinesStayInsideTheBoxAndKeepTheValuesLineBreaks) {
    // A line feed alone and a carriage return with line feed each count as one break, and an empty
    // line between two breaks is kept. A word wider than the box is cut: three W take 28.32 points
    // and fit in 30, four would take 37.76, so ten W give 3, 3, 3 and 1. Empty text gives no line
    // at all, not one empty line.
    const struct {
        std::string text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 1000, {"one two three"}},
        {"one two three", 40, {"one two", "three"}},
        {"first\nsecond\r\nthird", 1000, {"first", "second", "third"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        {"WWWWWWWWWW", 30, {"WWW", "WWW", "WWW", "W"}},  // W is 9.44 points wide at 10 points
        {"", 100, {}},
    };
    for (const auto& c : cases) {
        // The last argument is the font size in points; the widths of the cases are meant for 10.
        const auto lines = WrapFieldText(c.text, c.width, 10);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// A value set to fit its box: the largest size at which its lines fit both ways, never a word
// cut where a line would hold it.
TEST(PdfForm, LongValuesAreSetSmallerOrWrappedToFitTheirBox) {
    const std::string longDescription =
        "Centrifugal pump assembly, 316 stainless steel impeller and mechanical seal";
    // The cases go through the outcomes in turn: unchanged size, a smaller size on one line, a
    // smaller size on two lines, and text cut off at the smallest size. The empty value keeps its
    // size and has no lines, yet counts as complete.
    const struct {
        const char* name;
        std::string text;
        double width, height, size;
        double expectedSize;  // 0: only below the given size
        std::size_t lines;
        bool complete;
    } cases[] = {
        {"fits as it is", "Machine parts", 254, 12, 9, 9, 1, true},
        {"a little too long: smaller, one line", longDescription, 254, 12, 9, 0, 1, true},
        {"much too long: wrapped", longDescription + ", " + longDescription, 254, 12, 9, 0, 2,
         true},
        {"too long even at the smallest size", std::string(2000, 'x'), 254, 12, 9,
         kMinFieldFontSize, 2, false},
        {"multi-line box at its own size", "one two three four five", 60, 40, 8, 8, 2, true},
        {"empty", "", 254, 12, 9, 9, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldTextFit fit = FitFieldText(c.text, c.width, c.height, c.size);
        if (c.expectedSize > 0)
            EXPECT_EQ(fit.fontSize, c.expectedSize);
        else
            EXPECT_LT(fit.fontSize, c.size);
        EXPECT_GE(fit.fontSize, kMinFieldFontSize);
        EXPECT_EQ(fit.lines.size(), c.lines);
        EXPECT_EQ(fit.complete, c.complete);
        // The height taken is the number of lines times the size times the leading. The tiny
        // allowance absorbs rounding when the lines fill the box exactly.
        EXPECT_LE(fit.lines.size() * fit.fontSize * kFieldLeading, c.height + 1e-9);
        // Each line within the width: wrapping it again at the same size changes nothing.
        for (const std::string& line : fit.lines)
            EXPECT_EQ(WrapFieldText(line, c.width, fit.fontSize).size(), 1u) << line;
        // A larger size by one step would not have fitted.
        if (c.complete && fit.fontSize < c.size) {
            // Comparing heights is enough here: text too wide for one line at the bigger size
            // wraps into more lines, so lack of width also shows up as too much height.
            const double bigger = fit.fontSize + kFieldFontStep;
            EXPECT_GT(WrapFieldText(c.text, c.width, bigger).size() * bigger * kFieldLeading,
                      c.height);
        }
        // Nothing of a value that fits is lost: its words, in order.
        if (c.complete) {
            // Wrapping drops the blank at a break, so the lines are joined with one and both texts
            // are compared word by word, which ignores the spacing.
            std::string joined;
            for (const std::string& line : fit.lines) joined += (joined.empty() ? "" : " ") + line;
            std::istringstream a(c.text), b(joined);
            std::vector<std::string> wa, wb;
            for (std::string w; a >> w;) wa.push_back(w);
            for (std::string w; b >> w;) wb.push_back(w);
            EXPECT_EQ(wa, wb);
        } else {
            // Text that was cut off has to say so on the page, with three dots closing its last
            // line.
            EXPECT_EQ(fit.lines.back().substr(fit.lines.back().size() - 3), "...");
        }
    }
}

// The words pdftotext finds on the page, each with its box in points from the top left.
struct PlacedWord {
    std::string text;
    // The y values grow downwards, so yMin is the upper edge of the word and yMax the lower one.
    double xMin, yMin, xMax, yMax;
};
// Goes through the -bbox output line by line and keeps the lines that describe a word. When
// pdftotext gives no output the list is empty, and a caller looking for a word does not find it.
// Characters escaped in the output stay escaped: an ampersand comes back as its HTML entity, so
// such words cannot be compared directly.
std::vector<PlacedWord> placedWords(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    p.waitForFinished(30000);
    const std::string html = p.readAllStandardOutput().toStdString();
    std::vector<PlacedWord> words;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        PlacedWord w{};
        char text[512] = {0};
        // The leading blank in the pattern matches any indentation. Other lines, such as the page
        // element, do not yield all five values and are passed over. At most 511 characters are
        // taken, which leaves room in the buffer for the closing zero.
        if (std::sscanf(line.c_str(),
                        " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%511[^<]",
                        &w.xMin, &w.yMin, &w.xMax, &w.yMax, text) == 5) {
            w.text = text;
            words.push_back(w);
        }
    }
    return words;
}

// The box of a field on page 1, in points from the top left as pdftotext measures.
std::array<double, 4> fieldBox(const std::string& pdfPath, const std::string& name) {
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    QPDFAcroFormDocumentHelper form(pdf);
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    // The fourth number of the media box is its upper edge, which equals the page height when the
    // box starts at 0.
    const double pageHeight = page.getKey("/MediaBox").getArrayItem(3).getNumericValue();
    // The template's fields are their own widgets.
    for (auto& f : form.getFormFields())
        if (f.getFullyQualifiedName() == name) {
            // PDF coordinates grow upwards from the bottom, so both y values are turned over and
            // the upper edge comes first. On a page 792 points high, a field from 700 to 712 gives
            // 80 to 92. The order is left, top, right, bottom.
            const auto r = QPDFAnnotationObjectHelper(f.getObjectHandle()).getRect();
            return {r.llx, pageHeight - r.ury, r.urx, pageHeight - r.lly};
        }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and a box of zeros returned.
    ADD_FAILURE() << "no field " << name;
    return {};
}

// Read back from the page: a long description shows every word whole inside its box, as a
// printed form shows it; a short one keeps the field's size.
TEST(PdfForm, ALongDescriptionShowsWholeInsideItsBox) {
    TempDir tmp;
    BillFormData b = sampleBill();
    b.lines[0].description =
        "Centrifugal pump assembly, 316 stainless steel impeller and mechanical seal";
    b.lines[1].description =
        "Spare parts kit for the above: impeller, wear rings, shaft sleeve, gaskets, bolts, "
        "nuts, washers and an installation manual";
    const std::string out = tmp.file("BL.pdf");
    SavePdfFile(out, FillPdfForm(kFront, asFields(b)));
    const auto words = placedWords(out);
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line + 1);
        // The form counts its lines from 1, the bill's array from 0.
        const auto box = fieldBox(out, "C" + std::to_string(line + 1) + "Description");
        std::istringstream expected(b.lines[line].description);
        for (std::string word; expected >> word;) {
            bool found = false;
            for (const PlacedWord& w : words) {
                // Only the vertical position selects a word, because some words, such as "and",
                // occur in both descriptions. The horizontal position is checked afterwards, so a
                // word running out at the side is a failure and not merely passed over. A word cut
                // in two matches neither part and is reported as not found.
                if (w.text != word || w.yMin < box[1] - 0.5 || w.yMax > box[3] + 0.5) continue;
                found = true;
                EXPECT_GE(w.xMin, box[0]) << word;
                EXPECT_LE(w.xMax, box[2]) << word;
            }
            EXPECT_TRUE(found) << word;
        }
    }
    // Untouched: a value that fits is drawn at the field's own size.
    for (const PlacedWord& w : words) {
        if (w.text == "flammable") {
            EXPECT_NEAR(w.yMax - w.yMin, 9, 2.5);
        }
    }
}

TEST(PdfForm, FailuresAreNumberedAndLeaveTheEarlierFileWhole) {
    TempDir tmp;
    const std::string out = tmp.file("BL.pdf");
    SavePdfFile(out, CopyPdf(kBack));
    const std::string earlier = readFile(out);
    // Makes sure there is something to compare: if the file could not be read, two empty strings
    // would count as equal at the end.
    ASSERT_EQ(earlier.rfind("%PDF", 0), 0u);

    writeFile(tmp.file("not-a-pdf.pdf"), "hello");
    // A file stands where the save below needs a folder, so the folder can be neither used nor
    // created.
    writeFile(tmp.file("plain-file"), "x");
    const struct {
        const char* what;
        std::function<void()> run;
        int number;
    } cases[] = {
        {"missing template", [&] { FillPdfForm(tmp.file("none.pdf"), {}); }, kErrPdfTemplate},
        {"not a PDF", [&] { FillPdfForm(tmp.file("not-a-pdf.pdf"), {}); }, kErrPdfTemplate},
        {"no form", [&] { FillPdfForm(kBack, {{"Date", "x"}}); }, kErrPdfTemplate},
        {"unknown field", [&] { FillPdfForm(kFront, {{"Dated", "x"}}); }, kErrPdfField},
        {"folder is a file",
         [&] { SavePdfFile(tmp.file("plain-file/BL.pdf"), CopyPdf(kFront)); }, kErrPdfWrite},
        {"missing back page", [&] { CopyPdf(tmp.file("none.pdf")); }, kErrPdfTemplate},
    };
    // A run that throws no PdfError gives 0 and so shows up as a wrong number, with the name of
    // its case.
    for (const auto& c : cases) EXPECT_EQ(errorNumber(c.run), c.number) << c.what;
    EXPECT_EQ(readFile(out), earlier);
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    // Running pdftotext through QProcess needs only the core of Qt, so no display or window
    // platform is required. The object is created first and outlives all the tests.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
