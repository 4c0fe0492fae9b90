#include "platform/rtf_subset.h"

#include <cctype>
#include <vector>

namespace quotiva {

namespace {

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
            const std::string hex = s_.substr(i_ + 1, 2);
            i_ += 3;
            bool ok = false;
            const int code = QString::fromStdString(hex).toInt(&ok, 16);
            if (ok && !cur.skip) text(cur, QString(QChar::fromLatin1(static_cast<char>(code))));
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
        const int n = hasNum ? std::stoi(num) : 1;
        if (word == "par") {
            if (!cur.skip) endParagraph();
        } else if (word == "b") {
            cur.bold = n != 0;
        } else if (word == "fs") {
            if (hasNum && n > 0 && n < 400) cur.halfPoints = n;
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
