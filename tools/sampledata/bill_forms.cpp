#include "bill_forms.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace quotiva::sampledata {

namespace fs = std::filesystem;

namespace {

// US Letter, in points.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kMargin = 36;

// The page is written as PDF drawing operators with the standard Helvetica faces: no font file
// is embedded, so the bytes do not depend on the fonts of the machine that builds them, and no
// GUI font database is needed to build.
class PageDrawing {
public:
    // Coordinates are measured from the top left corner, as on paper.
    void Text(double x, double top, double size, const std::string& text, bool bold = false) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "BT /%s %.1f Tf %.2f %.2f Td ", bold ? "F2" : "F1", size, x,
                      kPageHeight - top - size);
        ops_ += buf + QPDFObjectHandle::newString(QUtil::utf8_to_win_ansi(text)).unparse() +
                " Tj ET\n";
    }
    void Box(double x, double top, double w, double h, double line = 0.6) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.2f w %.2f %.2f %.2f %.2f re S\n", line, x,
                      kPageHeight - top - h, w, h);
        ops_ += buf;
    }
    void Line(double x0, double top0, double x1, double top1, double line = 0.6) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.2f w %.2f %.2f m %.2f %.2f l S\n", line, x0,
                      kPageHeight - top0, x1, kPageHeight - top1);
        ops_ += buf;
    }
    void Shade(double x, double top, double w, double h) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "q 0.88 g %.2f %.2f %.2f %.2f re f Q\n", x,
                      kPageHeight - top - h, w, h);
        ops_ += buf;
    }
    // Lines of a paragraph, wrapped at `chars` characters.
    double Paragraph(double x, double top, double size, const std::string& text, std::size_t chars) {
        std::string line, word;
        auto flush = [&] {
            Text(x, top, size, line);
            top += size * 1.3;
            line.clear();
        };
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != ' ') {
                word += text[i];
                continue;
            }
            if (!line.empty() && line.size() + 1 + word.size() > chars) flush();
            line += (line.empty() ? "" : " ") + word;
            word.clear();
        }
        if (!line.empty()) flush();
        return top;
    }
    const std::string& ops() const { return ops_; }

private:
    std::string ops_ = "0 G 0 g\n";
};

QPDFObjectHandle helvetica(const char* base) {
    return QPDFObjectHandle::parse(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + base +
                                   " /Encoding /WinAnsiEncoding >>");
}

// A one-page document holding the drawing; fields are added to it afterwards.
void startDocument(QPDF& pdf, const PageDrawing& page, const std::string& title) {
    pdf.emptyPDF();
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", pdf.makeIndirectObject(helvetica("Helvetica")));
    fonts.replaceKey("/F2", pdf.makeIndirectObject(helvetica("Helvetica-Bold")));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
    QPDFObjectHandle contents = pdf.newStream(page.ops());
    QPDFObjectHandle p = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
    p.replaceKey("/Resources", resources);
    p.replaceKey("/Contents", contents);
    pdf.addPage(pdf.makeIndirectObject(p), false);
    // A fixed document information dictionary: no creation date, so every build is the same.
    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
    info.replaceKey("/Producer", QPDFObjectHandle::newString("quotiva-sampledata"));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
}

std::string writeDocument(QPDF& pdf) {
    QPDFWriter w(pdf);
    w.setOutputMemory();
    w.setDeterministicID(true);
    w.setCompressStreams(true);
    w.write();
    auto buf = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buf->getBuffer()), buf->getSize());
}

// Field boxes, measured from the top of the page like the drawing.
struct FieldBox {
    std::string name;
    double x, top, w, h;
    bool multiline;
};

constexpr double kLinesTop = 372;  // first commodity line of the table
constexpr double kLineHeight = 22;
// The commodity table's columns: left edge and width.
struct Column {
    const char* field;
    const char* heading;
    double x, w;
};
const Column kColumns[] = {
    {"Quant", "No. Pkgs", 36, 54},          {"HM", "HM", 90, 26},
    {"Description", "Description of Articles, Special Marks and Exceptions", 116, 262},
    {"NMFCNo", "NMFC No.", 378, 74},        {"Class", "Class", 452, 50},
    {"Weight", "Weight (lb)", 502, 74},
};

std::vector<FieldBox> frontBoxes() {
    std::vector<FieldBox> b = {
        {"Date", 36, 96, 120, 16, false},
        {"BL_Number", 162, 96, 130, 16, false},
        {"PRO", 298, 96, 136, 16, false},
        {"PONbr", 440, 96, 136, 16, false},
    };
    // Shipper on the left, consignee on the right, the bill-to party below the shipper.
    const struct {
        const char* prefix;
        double x, top;
    } parties[] = {{"Shipper", 36, 146}, {"Consignee", 312, 146}, {"BillTo", 36, 236}};
    for (const auto& p : parties) {
        b.push_back({std::string(p.prefix) + "Name", p.x + 4, p.top, 256, 15, false});
        b.push_back({std::string(p.prefix) + "Street", p.x + 4, p.top + 19, 256, 15, false});
        b.push_back({std::string(p.prefix) + "CSZ", p.x + 4, p.top + 38, 256, 15, false});
    }
    b.push_back({"SpecialInstructions", 316, 236, 256, 66, true});
    for (int n = 1; n <= 5; ++n)
        for (const Column& c : kColumns)
            b.push_back({"C" + std::to_string(n) + c.field, c.x + 2,
                         kLinesTop + (n - 1) * kLineHeight + 3, c.w - 4, kLineHeight - 6, false});
    return b;
}

PageDrawing drawFront() {
    PageDrawing d;
    d.Text(kMargin, 30, 16, "HALVARD", true);
    d.Text(kMargin, 50, 8, "Less-than-truckload freight");
    d.Text(300, 32, 13, "STRAIGHT BILL OF LADING", true);
    d.Text(300, 50, 9, "Original - Not Negotiable");
    const struct {
        const char* label;
        double x;
    } heads[] = {{"Date", 36}, {"Bill of Lading No.", 162}, {"PRO Number", 298},
                 {"Purchase Order No.", 440}};
    for (const auto& h : heads) {
        d.Text(h.x, 82, 7, h.label, true);
        d.Line(h.x, 114, h.x + (h.x == 36 ? 120 : 136), 114);
    }
    const struct {
        const char* heading;
        double x, top;
    } blocks[] = {{"SHIPPER (FROM)", 36, 128}, {"CONSIGNEE (TO)", 312, 128},
                  {"BILL FREIGHT CHARGES TO", 36, 218}, {"SPECIAL INSTRUCTIONS", 312, 218}};
    for (const auto& b : blocks) {
        d.Shade(b.x, b.top, 264, 14);
        d.Text(b.x + 4, b.top + 3, 7.5, b.heading, true);
        d.Box(b.x, b.top, 264, 76);
    }
    for (double top : {128.0, 218.0})
        for (double x : {36.0, 312.0}) {
            if (top == 218 && x == 312) continue;
            for (int k = 1; k <= 2; ++k) d.Line(x + 4, top + 16 + 19 * k + 16, x + 260, top + 16 + 19 * k + 16, 0.3);
        }
    // The commodity table.
    const double headTop = kLinesTop - 24;
    d.Shade(36, headTop, 540, 24);
    d.Box(36, headTop, 540, 24 + 5 * kLineHeight);
    for (const Column& c : kColumns) {
        if (c.x > 36) d.Line(c.x, headTop, c.x, kLinesTop + 5 * kLineHeight);
        // The long heading wraps in its column.
        if (std::string(c.field) == "Description") {
            d.Text(c.x + 3, headTop + 3, 7, "Description of Articles,", true);
            d.Text(c.x + 3, headTop + 12, 7, "Special Marks and Exceptions", true);
        } else {
            d.Text(c.x + 3, headTop + 8, 7, c.heading, true);
        }
    }
    for (int n = 1; n < 5; ++n)
        d.Line(36, kLinesTop + n * kLineHeight, 576, kLinesTop + n * kLineHeight, 0.3);
    double top = kLinesTop + 5 * kLineHeight + 14;
    top = d.Paragraph(kMargin, top, 7,
                      "RECEIVED, subject to the classifications and tariffs in effect on the date "
                      "of the issue of this Bill of Lading, the property described above in "
                      "apparent good order, except as noted (contents and condition of contents "
                      "of packages unknown), marked, consigned and destined as indicated above, "
                      "which said carrier agrees to carry to its usual place of delivery at said "
                      "destination, if on its route, otherwise to deliver to another carrier on "
                      "the route to said destination. Every service to be performed hereunder "
                      "shall be subject to all the terms and conditions of the Uniform Domestic "
                      "Straight Bill of Lading set forth on the back of this form.",
                      150);
    top = d.Paragraph(kMargin, top + 6, 7,
                      "This is to certify that the above named materials are properly classified, "
                      "described, packaged, marked and labeled, and are in proper condition for "
                      "transportation according to the applicable regulations of the Department "
                      "of Transportation. HM: mark with \"X\" to designate hazardous materials.",
                      150);
    top += 24;
    const struct {
        const char* label;
        double x;
    } signs[] = {{"SHIPPER", 36}, {"PER", 170}, {"CARRIER", 312}, {"PER", 446}};
    for (const auto& s : signs) {
        d.Line(s.x, top, s.x + 124, top);
        d.Text(s.x, top + 3, 7, s.label, true);
    }
    d.Text(kMargin, top + 30, 7,
           "Freight moving under this Bill of Lading is rated by the Halvard tariff in effect on "
           "the date of shipment.");
    return d;
}

PageDrawing drawBack() {
    PageDrawing d;
    d.Text(kMargin, 36, 12, "TERMS AND CONDITIONS OF THE STRAIGHT BILL OF LADING", true);
    const char* const sections[] = {
        "Sec. 1. The carrier or party in possession of any of the property herein described shall "
        "be liable as at common law for any loss thereof or damage thereto, except as herein "
        "provided.",
        "Sec. 2. In any event the carrier shall not be liable for loss, damage or delay caused by "
        "the act of the shipper or owner, the nature of the property, or defect or vice in it. "
        "Claims for loss or damage must be filed in writing with the receiving or delivering "
        "carrier within nine months after delivery of the property.",
        "Sec. 3. Property not removed by the party entitled to receive it within the free time "
        "allowed by tariffs may be kept in the carrier's terminal, subject to the tariff charge "
        "for storage and to the carrier's responsibility as warehouseman only.",
        "Sec. 4. The carrier shall not be liable for the inaccuracy of any description of the "
        "property given by the shipper. Weights and classes are subject to inspection and "
        "correction, and charges are adjusted to the property as found.",
        "Sec. 5. Property destined to or taken from a station, wharf or landing at which there "
        "is no regularly appointed agent shall be entirely at risk of the owner after unloaded "
        "from cars or vessels or until loaded into cars or vessels.",
        "Sec. 6. No carrier hereunder will carry or be liable in any way for documents, coin, "
        "or articles of extraordinary value not specifically rated in the published "
        "classifications or tariffs, unless a special agreement to do so is endorsed hereon.",
        "Sec. 7. The consignor or consignee shall be liable for the freight and all other lawful "
        "charges accruing on the shipment, subject to the terms of the freight payment "
        "arrangement shown on the face of this bill.",
    };
    double top = 70;
    for (const char* s : sections) top = d.Paragraph(kMargin, top, 9, s, 110) + 8;
    return d;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

const std::vector<BillFormField>& BillFrontFields() {
    static const std::vector<BillFormField> fields = [] {
        std::vector<BillFormField> f;
        for (const FieldBox& b : frontBoxes())
            f.push_back({b.name, b.x, kPageHeight - b.top - b.h, b.w, b.h, b.multiline});
        return f;
    }();
    return fields;
}

std::string MakeBillFront() {
    QPDF pdf;
    startDocument(pdf, drawFront(), "Straight Bill of Lading");
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    QPDFObjectHandle annots = QPDFObjectHandle::newArray();
    QPDFObjectHandle fields = QPDFObjectHandle::newArray();
    for (const BillFormField& f : BillFrontFields()) {
        QPDFObjectHandle w = QPDFObjectHandle::newDictionary();
        w.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        w.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
        w.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
        w.replaceKey("/T", QPDFObjectHandle::newString(f.name));
        w.replaceKey("/F", QPDFObjectHandle::newInteger(4));  // printed
        w.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                  f.left, f.bottom, f.left + f.width, f.bottom + f.height)));
        w.replaceKey("/DA", QPDFObjectHandle::newString(f.multiline ? "/Helv 8 Tf 0 g" : "/Helv 9 Tf 0 g"));
        if (f.multiline) w.replaceKey("/Ff", QPDFObjectHandle::newInteger(4096));
        w.replaceKey("/P", page);
        QPDFObjectHandle field = pdf.makeIndirectObject(w);
        annots.appendItem(field);
        fields.appendItem(field);
    }
    page.replaceKey("/Annots", annots);
    // The form's default font: Helvetica in the Windows code page, so accented Latin letters of
    // a name or an address are shown as typed.
    QPDFObjectHandle dr = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle drFonts = QPDFObjectHandle::newDictionary();
    drFonts.replaceKey("/Helv", pdf.makeIndirectObject(helvetica("Helvetica")));
    dr.replaceKey("/Font", drFonts);
    QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
    form.replaceKey("/Fields", fields);
    form.replaceKey("/DR", dr);
    form.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 9 Tf 0 g"));
    pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(form));
    return writeDocument(pdf);
}

std::string MakeBillBack() {
    QPDF pdf;
    startDocument(pdf, drawBack(), "Terms and Conditions");
    return writeDocument(pdf);
}

void WriteBillForms(const std::string& root) {
    writeFile(fs::path(root) / "BL" / "BLFront.PDF", MakeBillFront());
    writeFile(fs::path(root) / "BLback.pdf", MakeBillBack());
}

std::vector<Violation> VerifyBillForms(const std::string& root) {
    const std::string path = (fs::path(root) / "BL" / "BLFront.PDF").string();
    std::vector<Violation> v;
    try {
        QPDF pdf;
        pdf.processFile(path.c_str());
        QPDFAcroFormDocumentHelper form(pdf);
        std::set<std::string> found;
        for (auto& field : form.getFormFields()) {
            const std::string name = field.getFullyQualifiedName();
            if (!field.isText()) v.push_back({"bill form: text fields only", name});
            found.insert(name);
        }
        std::set<std::string> wanted;
        for (const auto& f : BillFrontFields()) wanted.insert(f.name);
        for (const auto& n : wanted)
            if (!found.count(n)) v.push_back({"bill form: every field present", n});
        for (const auto& n : found)
            if (!wanted.count(n)) v.push_back({"bill form: no unknown field", n});
    } catch (const std::exception& e) {
        v.push_back({"bill form: readable", path + ": " + e.what()});
    }
    return v;
}

}  // namespace quotiva::sampledata
