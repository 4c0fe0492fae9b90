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

}  // namespace
}  // namespace quotiva
