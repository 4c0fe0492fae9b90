// Filling the bill-of-lading form template: values read back from the written PDF (field values
// through qpdf, what is shown through pdftotext), wrapped multi-line text, accented letters, and
// every failure reported with its number while an earlier output file stays whole.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <QCoreApplication>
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

const std::string kFront = std::string(QUOTIVA_SAMPLE_INSTALL) + "/BL/BLFront.PDF";
const std::string kBack = std::string(QUOTIVA_SAMPLE_INSTALL) + "/BLback.pdf";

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
    for (auto& f : form.getFormFields()) v[f.getFullyQualifiedName()] = f.getValueAsString();
    return v;
}

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const PdfError& e) {
        return e.number();
    }
    return 0;
}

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
    ASSERT_EQ(plain.size(), 4u + 6u + 30u);
    EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.begin() + 11),
              (std::vector<std::string>{"Date", "BL_Number", "PRO", "PONbr", "ShipperName",
                                        "ShipperStreet", "ShipperCSZ", "ConsigneeName",
                                        "ConsigneeStreet", "ConsigneeCSZ", "C1Quant"}));
    EXPECT_EQ(plain.back(), "C5Weight");
    EXPECT_EQ(BillFormFields(b)[6].second, "Plymouth, MI  48170");

    b.billTo = BillFormParty{"Freight Payables", "PO Box 9", "Dallas", "TX", "75201"};
    b.instructions = "Call before delivery";
    auto full = names(b);
    ASSERT_EQ(full.size(), 44u);
    EXPECT_EQ(std::vector<std::string>(full.begin() + 10, full.begin() + 15),
              (std::vector<std::string>{"BillToName", "BillToStreet", "BillToCSZ",
                                        "SpecialInstructions", "C1Quant"}));
}

TEST(PdfForm, FilledValuesAreStoredAndShown) {
    TempDir tmp;
    BillFormData b = sampleBill();
    std::string instructions;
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
    EXPECT_EQ(values.at("C2HM"), " ");
    EXPECT_EQ(values.at("C3Description"), "");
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
        const auto lines = WrapFieldText(c.text, c.width, 10);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(PdfForm, FailuresAreNumberedAndLeaveTheEarlierFileWhole) {
    TempDir tmp;
    const std::string out = tmp.file("BL.pdf");
    SavePdfFile(out, CopyPdf(kBack));
    const std::string earlier = readFile(out);
    ASSERT_EQ(earlier.rfind("%PDF", 0), 0u);

    writeFile(tmp.file("not-a-pdf.pdf"), "hello");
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
    for (const auto& c : cases) EXPECT_EQ(errorNumber(c.run), c.number) << c.what;
    EXPECT_EQ(readFile(out), earlier);
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
