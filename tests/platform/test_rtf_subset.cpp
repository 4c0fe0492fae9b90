// The guide pages' RTF subset as the shipping-location window reads it.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf_subset.h"

namespace quotiva {
namespace {

// The character format at the first occurrence of `word`.
QTextCharFormat FormatOf(QTextDocument& doc, const QString& word) {
    QTextCursor c = doc.find(word);
    EXPECT_FALSE(c.isNull()) << word.toStdString();
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}

TEST(RtfSubset, ParagraphsBoldAndSizes) {
    QTextDocument doc;
    doc.setHtml(RtfSubsetToHtml("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b\\fs28 Title\\par}"
                                "Plain {\\b bold} back\\par Second\\'e9 \\{x\\}\\\\\\par}"));
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Title\nPlain bold back\nSecond\u00e9 {x}\\"));
    EXPECT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(FormatOf(doc, "Title").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(doc, "Title").fontPointSize(), 14);
    EXPECT_EQ(FormatOf(doc, "Plain").fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatOf(doc, "Plain").fontPointSize(), 10);
    EXPECT_EQ(FormatOf(doc, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(doc, "back").fontWeight(), QFont::Normal);
}

TEST(RtfSubset, TablesAreSkippedAndThePageCannotAddMarkup) {
    QTextDocument doc;
    doc.setHtml(RtfSubsetToHtml("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}"
                                "<b>not bold</b> & more\\par\\unknown7 end\\par}"));
    EXPECT_EQ(doc.toPlainText(), "<b>not bold</b> & more\nend");
    EXPECT_EQ(FormatOf(doc, "not").fontWeight(), QFont::Normal);
}

// A damaged page: numbers past any range, escapes cut short, deep groups. Each is read without
// a crash; a control word whose number does not fit is ignored, the text around it stays.
TEST(RtfSubset, DamagedPagesAreReadWithoutACrash) {
    const std::string digits1000(1000, '9');
    struct Case {
        std::string rtf;
        const char* text;  // the page's plain text
        double size;       // the point size of its first letter
        bool bold;
    };
    const Case cases[] = {
        {"{\\rtf1\\fs99999999999 Big\\par}", "Big", 12, false},
        {"{\\rtf1\\fs-2147483649 Neg\\par}", "Neg", 12, false},
        {"{\\rtf1\\fs" + digits1000 + " Long\\par}", "Long", 12, false},
        {"{\\rtf1\\b" + digits1000 + " Bold?\\par}", "Bold?", 12, false},
        {"{\\rtf1\\b-0 x\\par}", "x", 12, false},
        {"{\\rtf1\\fs32767 \\fs20 Ten\\par}", "Ten", 10, false},
        {"{\\rtf1\\par99999999999999 P\\par}", "P", 12, false},
        {"{\\rtf1\\b1 B\\'zz\\'4", "B", 12, true},
        {"{\\rtf1 E\\'", "E", 12, false},
        {"{\\rtf1 F\\'4", "F", 12, false},
        {"{\\rtf1 G\\'-1H}", "GH", 12, false},
        {std::string(5000, '{') + "Deep" + std::string(4000, '}'), "Deep", 12, false},
        {"}}}}Closed{\\b", "Closed", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf.substr(0, 60));
        QTextDocument doc;
        doc.setHtml(RtfSubsetToHtml(c.rtf));
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text);
        const QString first = QString::fromUtf8(c.text).left(1);
        EXPECT_EQ(FormatOf(doc, first).fontPointSize(), c.size);
        EXPECT_EQ(FormatOf(doc, first).fontWeight(), c.bold ? QFont::Bold : QFont::Normal);
    }
}

}  // namespace
}  // namespace quotiva
