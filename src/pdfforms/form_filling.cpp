#include "pdfforms/form_filling.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>

#include "common/bounded_read.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quotiva {

namespace {

// Advance widths of Helvetica (thousandths of the font size) for the printable ASCII range; the
// Windows code page's other letters are taken as wide as the widest lower-case letters, so a
// wrapped line never runs past its box.
constexpr int kHelveticaWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,   //  !"#$%&'()*+,-./
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,   // 0-9:;<=>?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @A-O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P-Z[\]^_
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // `a-o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};       // p-z{|}~
constexpr int kOtherWidth = 778;

double textWidth(const std::string& winAnsi, double fontSize) {
    int units = 0;
    for (unsigned char c : winAnsi) units += (c >= 32 && c <= 126) ? kHelveticaWidths[c - 32] : kOtherWidth;
    return units * fontSize / 1000.0;
}

double utf8Width(const std::string& utf8, double fontSize) {
    return textWidth(QUtil::utf8_to_win_ansi(utf8, '?'), fontSize);
}

// The code points of a UTF-8 text, each as its own UTF-8 piece.
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Writing a document compresses each of its streams on its own, and zlib takes about a quarter
// of a megabyte for every stream and frees it at the stream's end. Past 128 KB free at the top
// of its heap the C library's allocator hands memory back to the system, so it would give that
// memory back and fetch it again, freshly zeroed, for every stream: most of the time a form took.
// While a document is produced the heap's top is kept; afterwards the usual threshold is back,
// and the next free that reaches it returns the memory as before. The threshold is the whole
// process's, so documents produced at the same time on several threads are counted and the
// last one to end puts it back.
class HeapTopKept {
public:
    HeapTopKept() {
#ifdef __GLIBC__
        std::lock_guard<std::mutex> lock(mutex());
        if (count()++ == 0) mallopt(M_TRIM_THRESHOLD, kKeptWhileWriting);
#endif
    }
    ~HeapTopKept() {
#ifdef __GLIBC__
        std::lock_guard<std::mutex> lock(mutex());
        if (--count() == 0) mallopt(M_TRIM_THRESHOLD, kUsualTrimThreshold);
#endif
    }
    HeapTopKept(const HeapTopKept&) = delete;
    HeapTopKept& operator=(const HeapTopKept&) = delete;

private:
    // The allocator's own default, and a top large enough for any form's streams.
    static constexpr int kUsualTrimThreshold = 128 * 1024;
    static constexpr int kKeptWhileWriting = 64 * 1024 * 1024;
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static int& count() {
        static int n = 0;
        return n;
    }
};

PdfError templateError(const std::string& path, const std::string& why) {
    return PdfError(kErrPdfTemplate, "The form template '" + path + "' cannot be used: " + why);
}

std::string writeToMemory(QPDF& pdf) {
    QPDFWriter w(pdf);
    w.setOutputMemory();
    w.write();
    auto buf = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buf->getBuffer()), buf->getSize());
}

// A template up to this size is read into memory in one go: reading from the file, qpdf seeks
// before every read, thousands of system calls for one small form. A larger one is read from
// the file.
constexpr std::size_t kTemplateReadWhole = 16 * 1024 * 1024;

// Opens the template in `pdf`; `bytes` keeps the template's bytes for as long as `pdf` reads
// them, so it must outlive `pdf`.
void openTemplate(QPDF& pdf, const std::string& path, std::string& bytes) {
    if (!QFileInfo(QString::fromStdString(path)).isFile())
        throw templateError(path, "the file is missing");
    try {
        if (ReadRegularFile(path, kTemplateReadWhole, bytes) == FileProblem::None)
            pdf.processMemoryFile(path.c_str(), bytes.data(), bytes.size());
        else
            pdf.processFile(path.c_str());
    } catch (const std::exception& e) {
        throw templateError(path, e.what());
    }
}

// The font name and size of a default-appearance string such as "/Helv 9 Tf 0 g".
void parseDefaultAppearance(const std::string& da, std::string& font, double& size) {
    std::istringstream in(da);
    std::string prev, prev2, tok;
    while (in >> tok) {
        if (tok == "Tf" && !prev2.empty() && prev2[0] == '/') {
            font = prev2;
            size = std::strtod(prev.c_str(), nullptr);
        }
        prev2 = prev;
        prev = tok;
    }
}

// The margin between a box's side and its text, in points.
constexpr double kFieldPad = 2;
// The margin above and below a value set to fit: a line's height already holds the font's
// tallest letter and deepest descent, so a half point keeps them off the edge. A bill line's
// box, 16 points high, then holds two lines at 6.5 points.
constexpr double kFieldPadY = 0.5;

// A field's box as its width and height, whichever corners the template names (a rectangle may
// be given by any two opposite corners); false for a box with no area or no finite size, in
// which nothing can be drawn.
bool boxSize(const QPDFObjectHandle::Rectangle& r, double& w, double& h) {
    w = std::fabs(r.urx - r.llx);
    h = std::fabs(r.ury - r.lly);
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

// A default-appearance string with its font size replaced: "/Helv 9 Tf 0 g" at 6.5 is
// "/Helv 6.5 Tf 0 g".
std::string withFontSize(const std::string& da, double size) {
    std::istringstream in(da);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i] == "Tf") tokens[i - 1] = QUtil::double_to_string(size, 2);
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

// Draws a field's value as FitFieldText sets it in a `w` x `h` box: a multi-line field's lines
// from the top of its box, a single-line field's lines centred in its height. Returns the fit.
FieldTextFit fittedAppearance(QPDF& pdf, QPDFObjectHandle acroForm,
                              QPDFAnnotationObjectHelper& widget, double w, double h,
                              const std::string& font, double fontSize, const std::string& value,
                              bool multiline) {
    const FieldTextFit fit = FitFieldText(value, w - 2 * kFieldPad, h - 2 * kFieldPadY, fontSize);
    const double size = fit.fontSize, leading = size * kFieldLeading;
    const auto n = static_cast<double>(fit.lines.size());
    // The first baseline: below the top margin, or so that the block of lines is centred.
    const double y =
        multiline ? h - kFieldPadY - size * 0.9
                  : (h - n * leading) / 2 + (n - 1) * leading + (leading - size) / 2 + size * 0.22;
    std::string ops = "/Tx BMC q BT " + font + " " + QUtil::double_to_string(size, 2) + " Tf 0 g ";
    bool first = true;
    for (const std::string& line : fit.lines) {
        if (first)
            ops += QUtil::double_to_string(kFieldPad, 2) + " " + QUtil::double_to_string(y, 2) +
                   " Td ";
        else
            ops += "0 " + QUtil::double_to_string(-leading, 2) + " Td ";
        ops += QPDFObjectHandle::newString(QUtil::utf8_to_win_ansi(line, '?')).unparse() + " Tj ";
        first = false;
    }
    ops += "ET Q EMC";
    QPDFObjectHandle ap = pdf.newStream(ops);
    QPDFObjectHandle dict = ap.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, w, h)));
    QPDFObjectHandle dr = acroForm.getKey("/DR");
    if (dr.isDictionary()) dict.replaceKey("/Resources", dr);
    QPDFObjectHandle apDict = QPDFObjectHandle::newDictionary();
    apDict.replaceKey("/N", ap);
    widget.getObjectHandle().replaceKey("/AP", apDict);
    return fit;
}

// A text field's flag: it shows its value on several lines.
constexpr int kMultilineFlag = 4096;

// Whether the toolkit's one-line appearance shows the value whole; it draws the value at the
// field's size and its box cuts off what runs past the right edge. A point more is kept free
// than the margin, for the toolkit's own.
bool fitsOnOneLine(const std::string& value, double boxWidth, double fontSize) {
    return utf8Width(value, fontSize) <= boxWidth - 2 * kFieldPad - 1;
}

}  // namespace

std::vector<std::string> WrapFieldText(const std::string& utf8, double width, double fontSize) {
    std::vector<std::string> lines;
    std::string text = utf8;
    for (std::size_t p; (p = text.find('\r')) != std::string::npos;)
        text.replace(p, 1, (p + 1 < text.size() && text[p + 1] == '\n') ? "" : "\n");
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string line;
        std::istringstream words(paragraph);
        std::string word;
        bool any = false;
        while (words >> word) {
            any = true;
            const std::string joined = line.empty() ? word : line + " " + word;
            if (utf8Width(joined, fontSize) <= width) {
                line = joined;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than the box is broken where it reaches the edge.
            for (const std::string& cp : codePoints(word)) {
                if (!line.empty() && utf8Width(line + cp, fontSize) > width) {
                    lines.push_back(line);
                    line.clear();
                }
                line += cp;
            }
        }
        if (!line.empty() || !any) lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

FieldTextFit FitFieldText(const std::string& utf8, double width, double height, double fontSize) {
    FieldTextFit fit;
    // A damaged template may give any size: one that is not a number counts as the smallest.
    fontSize = std::isnan(fontSize) ? kMinFieldFontSize
                                    : std::clamp(fontSize, kMinFieldFontSize, kMostFieldFontSize);
    if (!(width > 0) || !(height > 0)) {
        fit.fontSize = kMinFieldFontSize;
        fit.complete = utf8.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!fit.complete) fit.lines = {"..."};
        return fit;
    }
    // Sizes are counted in steps from the largest, so no rounding drifts below the smallest.
    const int steps = static_cast<int>((fontSize - kMinFieldFontSize) / kFieldFontStep + 1e-9);
    for (int k = 0; k <= steps; ++k) {
        fit.fontSize = fontSize - k * kFieldFontStep;
        fit.lines = WrapFieldText(utf8, width, fit.fontSize);
        if (fit.lines.empty() ||
            static_cast<double>(fit.lines.size()) * fit.fontSize * kFieldLeading <= height)
            return fit;
    }
    // Even the smallest size does not hold it: the lines the box holds (one at least, also in a
    // box of no height), the last one marked.
    const double rows = height / (fit.fontSize * kFieldLeading);
    std::size_t shown = 1;
    if (rows >= 2)
        shown = static_cast<std::size_t>(std::min(rows, static_cast<double>(fit.lines.size())));
    fit.complete = false;
    fit.lines.resize(shown);
    std::string& last = fit.lines.back();
    while (!last.empty() && !(utf8Width(last + "...", fit.fontSize) <= width)) {
        const std::vector<std::string> cps = codePoints(last);
        last.resize(last.size() - cps.back().size());
    }
    last += "...";
    return fit;
}

std::string FillFormTemplate(const std::string& templatePath,
                             const std::vector<PdfFieldValue>& fields) {
    const HeapTopKept kept;
    std::string bytes;
    QPDF pdf;
    openTemplate(pdf, templatePath, bytes);
    try {
        QPDFAcroFormDocumentHelper form(pdf);
        if (!form.hasAcroForm()) throw templateError(templatePath, "it holds no form");
        std::map<std::string, QPDFFormFieldObjectHelper> byName;
        for (auto& f : form.getFormFields()) byName.emplace(f.getFullyQualifiedName(), f);
        std::map<std::string, std::string> filled;  // name -> value
        for (const PdfFieldValue& v : fields) {
            auto it = byName.find(v.name);
            if (it == byName.end())
                throw PdfError(kErrPdfField, "The form template '" + templatePath +
                                                 "' has no field named '" + v.name + "'.");
            it->second.setV(v.value);
            filled[v.name] = v.value;
        }
        form.generateAppearancesIfNeeded();
        // The toolkit draws every value as one line at the field's size. A multi-line field gets
        // its wrapped lines, and a value too long for its line is set to fit.
        QPDFObjectHandle acroForm = pdf.getRoot().getKey("/AcroForm");
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages())
            for (auto& widget : form.getWidgetAnnotationsForPage(page)) {
                QPDFFormFieldObjectHelper field = form.getFieldForAnnotation(widget);
                auto it = filled.find(field.getFullyQualifiedName());
                if (it == filled.end()) continue;
                const bool multiline = (field.getFlags() & kMultilineFlag) != 0;
                std::string font = "/Helv";
                double size = 9;
                const std::string da = field.getDefaultAppearance();
                parseDefaultAppearance(da, font, size);
                if (!(size > 0)) size = 9;
                size = std::min(size, kMostFieldFontSize);
                double w = 0, h = 0;
                if (!boxSize(widget.getRect(), w, h)) continue;
                if (!multiline && fitsOnOneLine(it->second, w, size)) continue;
                const FieldTextFit fit = fittedAppearance(pdf, acroForm, widget, w, h, font, size,
                                                          it->second, multiline);
                // A viewer that draws the field again (to let the user change it) draws it as
                // shown here: on its lines, at the size that fits.
                if (fit.lines.size() > 1 && !multiline)
                    field.getObjectHandle().replaceKey(
                        "/Ff", QPDFObjectHandle::newInteger(field.getFlags() | kMultilineFlag));
                if (fit.fontSize != size)
                    widget.getObjectHandle().replaceKey(
                        "/DA", QPDFObjectHandle::newString(withFontSize(
                                   da.empty() ? font + " 9 Tf 0 g" : da, fit.fontSize)));
            }
        return writeToMemory(pdf);
    } catch (const PdfError&) {
        throw;
    } catch (const std::exception& e) {
        throw templateError(templatePath, e.what());
    }
}

std::string CopyDocument(const std::string& templatePath) {
    const HeapTopKept kept;
    std::string bytes;
    QPDF pdf;
    openTemplate(pdf, templatePath, bytes);
    try {
        return writeToMemory(pdf);
    } catch (const std::exception& e) {
        throw templateError(templatePath, e.what());
    }
}

}  // namespace quotiva
