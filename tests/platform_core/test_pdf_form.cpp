// Filling the bill-of-lading form template: values read back from the written PDF (field values
// through qpdf, what is shown through pdftotext), wrapped multi-line text, accented letters, and
// every failure reported with its number while an earlier output file stays whole; the PDF forms
// module that does the filling, loaded on first use, told by number and file when it is missing,
// damaged or does not load.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "billoflading/bill_form.h"
#include "fixture.h"
#include "pdfforms/form_filling.h"
#include "platform_core/module_record.h"
#include "platform_core/pdf_form.h"
#include "platform_core/pdf_module.h"
#include "support/module_files.h"
#include "support/unusable_modules.h"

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

// The size a field's appearance sets its text in (the operand of its "Tf"); 0 when it has none.
double appearanceFontSize(const std::string& pdfPath, const std::string& name) {
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    for (auto& f : QPDFAcroFormDocumentHelper(pdf).getFormFields()) {
        if (f.getFullyQualifiedName() != name) continue;
        QPDFObjectHandle n = f.getObjectHandle().getKey("/AP").getKey("/N");
        if (!n.isStream()) return 0;
        const auto data = n.getStreamData(qpdf_dl_generalized);
        std::istringstream ops(
            std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
        std::string prev;
        for (std::string token; ops >> token; prev = token)
            if (token == "Tf") return std::strtod(prev.c_str(), nullptr);
    }
    return 0;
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

// A value set to fit its box: the largest size at which its lines fit both ways, never a word
// cut where a line would hold it.
TEST(PdfForm, LongValuesAreSetSmallerOrWrappedToFitTheirBox) {
    const std::string longDescription =
        "Centrifugal pump assembly, 316 stainless steel impeller and mechanical seal";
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
        EXPECT_LE(fit.lines.size() * fit.fontSize * kFieldLeading, c.height + 1e-9);
        // Each line within the width: wrapping it again at the same size changes nothing.
        for (const std::string& line : fit.lines)
            EXPECT_EQ(WrapFieldText(line, c.width, fit.fontSize).size(), 1u) << line;
        // A larger size by one step would not have fitted.
        if (c.complete && fit.fontSize < c.size) {
            const double bigger = fit.fontSize + kFieldFontStep;
            EXPECT_GT(WrapFieldText(c.text, c.width, bigger).size() * bigger * kFieldLeading,
                      c.height);
        }
        // Nothing of a value that fits is lost: its words, in order.
        if (c.complete) {
            std::string joined;
            for (const std::string& line : fit.lines) joined += (joined.empty() ? "" : " ") + line;
            std::istringstream a(c.text), b(joined);
            std::vector<std::string> wa, wb;
            for (std::string w; a >> w;) wa.push_back(w);
            for (std::string w; b >> w;) wb.push_back(w);
            EXPECT_EQ(wa, wb);
        } else {
            EXPECT_EQ(fit.lines.back().substr(fit.lines.back().size() - 3), "...");
        }
    }
}

// Boxes and sizes a damaged template can give: no area, negative, not a number, endless. A box
// that holds nothing shows "..." at the smallest size; an endless one holds the value at its
// own size; a size out of range is taken as the nearer end.
TEST(PdfForm, DegenerateBoxesAndSizesGiveAFitThatCanBeDrawn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::string text = "Machine parts";
    const struct {
        const char* name;
        std::string text;
        double width, height, size;
        double expectedSize;
        std::vector<std::string> lines;
        bool complete;
    } cases[] = {
        {"height -5", text, 254, -5, 9, kMinFieldFontSize, {"..."}, false},
        {"height -1e308", text, 254, -1e308, 9, kMinFieldFontSize, {"..."}, false},
        {"height 0", text, 254, 0, 9, kMinFieldFontSize, {"..."}, false},
        {"height not a number", text, 254, nan, 9, kMinFieldFontSize, {"..."}, false},
        {"height 1e308", text, 254, 1e308, 9, 9, {text}, true},
        {"height endless", text, 254, inf, 9, 9, {text}, true},
        {"width -5", text, -5, 12, 9, kMinFieldFontSize, {"..."}, false},
        {"width 0", text, 0, 12, 9, kMinFieldFontSize, {"..."}, false},
        {"width not a number", text, nan, 12, 9, kMinFieldFontSize, {"..."}, false},
        {"width -endless", text, -inf, 12, 9, kMinFieldFontSize, {"..."}, false},
        {"width 1e308", text, 1e308, 12, 9, 9, {text}, true},
        {"both endless", text, inf, inf, 9, 9, {text}, true},
        {"nothing to show in no box", "", -5, nan, 9, kMinFieldFontSize, {}, true},
        {"size not a number", text, 254, 12, nan, kMinFieldFontSize, {text}, true},
        {"size -3", text, 254, 12, -3, kMinFieldFontSize, {text}, true},
        // "Machine parts" is 452 points wide at 72 points, "Machine" 272.
        {"size 1e9: the largest, wrapped", text, 400, 1e9, 1e9, kMostFieldFontSize,
         {"Machine", "parts"}, true},
        {"size endless", text, 400, inf, inf, kMostFieldFontSize, {"Machine", "parts"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldTextFit fit = FitFieldText(c.text, c.width, c.height, c.size);
        EXPECT_EQ(fit.fontSize, c.expectedSize);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_EQ(fit.complete, c.complete);
    }
}

// A template whose field boxes are damaged is still filled: each value stored, the boxes that
// hold nothing left as the toolkit draws them, a box given by its other two corners drawn as
// the box it is.
TEST(PdfForm, DamagedFieldBoxesAreFilledWithoutFault) {
    TempDir tmp;
    const std::string damaged = tmp.file("damaged.pdf");
    {
        QPDF pdf;
        pdf.processFile(kFront.c_str());
        const std::string endless = "1" + std::string(400, '0') + ".0";
        const std::map<std::string, std::string> rects = {
            {"C1Description", "[118 326 376 326]"},                          // no height
            {"C2Description", "[376 320 118 304]"},                          // other corners
            {"C3Description", "[118 282 118 266]"},                          // no width
            {"C4Description", "[118 260 " + endless + " 244]"},              // endless width
            {"C5Description", "[" + endless + " 238 " + endless + " 222]"},  // not a number
        };
        for (auto& f : QPDFAcroFormDocumentHelper(pdf).getFormFields()) {
            auto it = rects.find(f.getFullyQualifiedName());
            if (it != rects.end())
                f.getObjectHandle().replaceKey("/Rect", QPDFObjectHandle::parse(it->second));
        }
        QPDFWriter w(pdf, damaged.c_str());
        w.write();
    }
    BillFormData b = sampleBill();
    const std::string longText =
        "Steel shelving units, knocked down, boxed, on hardwood pallets, stretch wrapped";
    for (auto& line : b.lines) line.description = longText;
    const std::string out = tmp.file("BL.pdf");
    SavePdfFile(out, FillPdfForm(damaged, asFields(b)));
    const auto values = fieldValues(out);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(values.at("C" + std::to_string(n) + "Description"), longText) << n;
    EXPECT_EQ(appearanceFontSize(out, "C1Description"), 9) << "drawn by the toolkit alone";
    EXPECT_GE(appearanceFontSize(out, "C2Description"), kReadableFieldFontSize);
}

// The words pdftotext finds on the page, each with its box in points from the top left.
struct PlacedWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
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
    const double pageHeight = page.getKey("/MediaBox").getArrayItem(3).getNumericValue();
    // The template's fields are their own widgets.
    for (auto& f : form.getFormFields())
        if (f.getFullyQualifiedName() == name) {
            const auto r = QPDFAnnotationObjectHelper(f.getObjectHandle()).getRect();
            return {r.llx, pageHeight - r.ury, r.urx, pageHeight - r.lly};
        }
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
        const auto box = fieldBox(out, "C" + std::to_string(line + 1) + "Description");
        std::istringstream expected(b.lines[line].description);
        for (std::string word; expected >> word;) {
            bool found = false;
            for (const PlacedWord& w : words) {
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

// A description of 96 characters on one line of the bill: the line's box holds two lines of it
// at a readable size, so it is wrapped there rather than shrunk onto one line; the field says
// it is multi-line, so a viewer that draws it again wraps it too.
TEST(PdfForm, ANinetySixCharacterDescriptionIsWrappedAtAReadableSize) {
    TempDir tmp;
    BillFormData b = sampleBill();
    b.lines[0].description =
        "Steel shelving units, knocked down, boxed, on hardwood pallets, stretch wrapped, "
        "do not stack up";
    ASSERT_EQ(b.lines[0].description.size(), 96u);
    const std::string out = tmp.file("BL.pdf");
    SavePdfFile(out, FillPdfForm(kFront, asFields(b)));

    const auto box = fieldBox(out, "C1Description");
    std::vector<PlacedWord> inBox;
    for (const PlacedWord& w : placedWords(out))
        if (w.yMin >= box[1] - 0.5 && w.yMax <= box[3] + 0.5 && w.xMin >= box[0] - 0.5 &&
            w.xMax <= box[2] + 0.5)
            inBox.push_back(w);
    // Every word, in reading order: by line from the top, then from the left.
    std::stable_sort(inBox.begin(), inBox.end(), [](const PlacedWord& a, const PlacedWord& c) {
        return a.yMin < c.yMin - 1 || (std::abs(a.yMin - c.yMin) <= 1 && a.xMin < c.xMin);
    });
    std::vector<std::string> shown, expected;
    for (const PlacedWord& w : inBox) shown.push_back(w.text);
    std::istringstream words(b.lines[0].description);
    for (std::string w; words >> w;) expected.push_back(w);
    EXPECT_EQ(shown, expected);
    // On two lines, each word at a readable size: pdftotext gives a word the height of
    // Helvetica's ascent and descent, 0.925 of its size.
    std::vector<double> tops;
    for (const PlacedWord& w : inBox) {
        EXPECT_GE(w.yMax - w.yMin, 0.925 * kReadableFieldFontSize - 0.01) << w.text;
        if (tops.empty() || std::abs(w.yMin - tops.back()) > 1) tops.push_back(w.yMin);
    }
    EXPECT_EQ(tops.size(), 2u);
    EXPECT_GE(appearanceFontSize(out, "C1Description"), kReadableFieldFontSize);

    QPDF pdf;
    pdf.processFile(out.c_str());
    for (auto& f : QPDFAcroFormDocumentHelper(pdf).getFormFields()) {
        const std::string name = f.getFullyQualifiedName();
        if (name == "C1Description") {
            EXPECT_NE(f.getFlags() & 4096, 0) << "the wrapped field is multi-line";
        }
        if (name == "C2Description") {
            EXPECT_EQ(f.getFlags() & 4096, 0) << "a field that fits keeps its one line";
        }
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

// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
    return readFile("/proc/self/maps").find(name) != std::string::npos;
}

// The module is loaded when a document is first produced, not before. One that is missing, is
// not the file the build recorded, or does not load, is error 21006 naming its file; the bill
// is not produced, and once the module is put right the next bill is.
TEST(PdfModule, LoadedOnFirstUseAndAnUnusableOneIsToldByNumberAndFile) {
    const std::string built = PdfModulePath();
    ASSERT_EQ(built, QUOTIVA_PDF_MODULE);
    TempDir tmp;
    const std::string modules = tmp.file("modules");
    fs::create_directories(modules);
    const std::string module = modules + "/quotiva_pdf.so";
    ASSERT_GT(fs::file_size(built), 1000u);
    const std::vector<PdfFieldValue> fields = asFields(sampleBill());
    for (const testing::UnusableModule& c : testing::UnusableModules(built, module)) {
        SCOPED_TRACE(c.what);
        fs::remove(module);
        fs::remove(ModuleRecordPath(module));
        c.lay();
        SetPdfModulePath(module);
        for (const std::function<void()>& produce :
             {std::function<void()>([&] { FillPdfForm(kFront, fields); }),
              std::function<void()>([&] { CopyPdf(kBack); })}) {
            try {
                produce();
                ADD_FAILURE() << "a document was produced";
            } catch (const PdfError& e) {
                EXPECT_EQ(e.number(), kErrPdfModule);
                const std::string said = e.what();
                EXPECT_EQ(said.rfind("The PDF forms module " + module, 0), 0u) << said;
                EXPECT_NE(said.find(c.says), std::string::npos) << said;
            }
        }
    }
    // None of those was mapped into the program; put right, the module loads and produces, from
    // its copy checked in memory, never from its file.
    EXPECT_FALSE(mapped(modules));
    writeFile(module, readFile(built));
    writeFile(ModuleRecordPath(module), readFile(ModuleRecordPath(built)));
    EXPECT_EQ(CopyPdf(kBack).rfind("%PDF", 0), 0u);
    EXPECT_FALSE(mapped(module));
    EXPECT_TRUE(mapped("/memfd:quotiva_pdf.so"));
    SetPdfModulePath(built);
}

// A module replaced in its folder after it was checked and before it is loaded (here by a module
// that fills no form and says so) is not the one loaded: the bill's form is filled by the module
// the build made and the check passed.
TEST(PdfModule, AModuleReplacedBetweenItsCheckAndItsLoadIsNotTheOneLoaded) {
    const std::string built = PdfModulePath();
    const std::string bytes = readFile(built);
    const std::string standIn = readFile(QUOTIVA_STAND_IN_OTHER);
    TempDir tmp;
    const std::vector<PdfFieldValue> fields = asFields(sampleBill());
    int n = 0;
    for (const auto& c : testing::ReplacementsBy(standIn)) {
        SCOPED_TRACE(c.what);
        const std::string module = tmp.file(std::to_string(++n) + "/quotiva_pdf.so");
        testing::LayModule(module, bytes);
        bool replaced = false;
        SetBeforeModuleLoadForTests([&](const std::string& path) {
            c.apply(path);
            replaced = true;
        });
        SetPdfModulePath(module);
        const std::string filled = FillPdfForm(kFront, fields);
        SetBeforeModuleLoadForTests({});
        EXPECT_TRUE(replaced);
        EXPECT_EQ(filled.rfind("%PDF", 0), 0u) << filled.substr(0, 40);
        EXPECT_TRUE(readFile(module) == standIn) << "the module's file was replaced";
        EXPECT_FALSE(mapped(module));
    }
    SetPdfModulePath(built);
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Not run from the program's folder: the PDF forms module the build made.
    quotiva::SetPdfModulePath(QUOTIVA_PDF_MODULE);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
