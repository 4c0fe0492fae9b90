#include "platform/rtf_subset.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/bounded_read.h"

namespace quotiva {

namespace {

// The range of a control word's numeric parameter.
constexpr long long kLeastParameter = -32768;
constexpr long long kMostParameter = 32767;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Format {
    bool bold = false;
    int halfPoints = 24;  // RTF's default size, 12 pt
    bool skip = false;    // inside a destination the reader does not show (font table ...)
};

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    QString run() {
        std::vector<Format> stack{Format{}};
        Format cur;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '{') {
                stack.push_back(cur);
                ++i_;
                // {\*\dest ...} and the tables are never shown.
                if (startsWith("\\*") || startsWith("\\fonttbl") || startsWith("\\colortbl") ||
                    startsWith("\\stylesheet") || startsWith("\\info"))
                    cur.skip = true;
            } else if (c == '}') {
                if (stack.size() > 1) {
                    cur = stack.back();
                    stack.pop_back();
                }
                ++i_;
            } else if (c == '\\') {
                controlWord(cur);
            } else if (c == '\r' || c == '\n') {
                ++i_;
            } else {
                if (!cur.skip) text(cur, QString(QChar::fromLatin1(c)));
                ++i_;
            }
        }
        endParagraph();
        return html_;
    }

private:
    bool startsWith(const char* p) const { return s_.compare(i_, std::char_traits<char>::length(p), p) == 0; }

    void controlWord(Format& cur) {
        ++i_;  // the backslash
        if (i_ >= s_.size()) return;
        const char c = s_[i_];
        if (c == '\\' || c == '{' || c == '}') {
            if (!cur.skip) text(cur, QString(QChar::fromLatin1(c)));
            ++i_;
            return;
        }
        if (c == '\'') {
            // Two hex digits name a character of the page's code page; anything else is dropped.
            const int hi = i_ + 1 < s_.size() ? HexDigit(s_[i_ + 1]) : -1;
            const int lo = i_ + 2 < s_.size() ? HexDigit(s_[i_ + 2]) : -1;
            i_ = std::min(i_ + 3, s_.size());
            if (hi >= 0 && lo >= 0 && !cur.skip)
                text(cur, QString(QChar::fromLatin1(static_cast<char>(hi * 16 + lo))));
            return;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {  // \~ \- and the like
            ++i_;
            return;
        }
        std::string word;
        while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) word += s_[i_++];
        std::string num;
        if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_]))))
            num += s_[i_++];
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) num += s_[i_++];
        if (i_ < s_.size() && s_[i_] == ' ') ++i_;  // the delimiter belongs to the word
        const bool hasNum = !num.empty() && num != "-";
        // A parameter is a signed 16-bit number; a word whose number lies beyond that (a damaged
        // page) is ignored as a whole.
        long long n = 1;
        if (hasNum && !ParseBoundedInt(num, kLeastParameter, kMostParameter, n)) return;
        if (word == "par") {
            if (!cur.skip) endParagraph();
        } else if (word == "b") {
            cur.bold = n != 0;
        } else if (word == "fs") {
            if (hasNum && n > 0 && n < 400) cur.halfPoints = static_cast<int>(n);
        } else if (word == "plain") {
            cur.bold = false;
            cur.halfPoints = 24;
        } else if (word == "tab") {
            if (!cur.skip) text(cur, QStringLiteral(" "));
        }
    }

    // Text of one format goes into one span; a change of format starts the next.
    void text(const Format& f, const QString& t) {
        QString style = QStringLiteral("font-size:%1pt;").arg(f.halfPoints / 2.0);
        if (f.bold) style += QStringLiteral("font-weight:bold;");
        if (!any_ || style != style_) {
            closeRun();
            para_ += QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
            style_ = style;
        }
        para_ += t.toHtmlEscaped();
        any_ = true;
    }

    void closeRun() {
        if (any_) para_ += QStringLiteral("</span>");
    }

    void endParagraph() {
        closeRun();
        if (any_) html_ += QStringLiteral("<p>") + para_ + QStringLiteral("</p>");
        para_.clear();
        any_ = false;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    QString html_, para_, style_;
    bool any_ = false;
};

}  // namespace

QString RtfSubsetToHtml(const std::string& rtf) { return Reader(rtf).run(); }

}  // namespace quotiva
