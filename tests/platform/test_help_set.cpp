// The help set's index file: what it lists, and what makes it unusable.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "platform/help_set.h"

namespace quotiva {
namespace {

class HelpSetTest : public ::testing::Test {
protected:
    HelpSetTest() {
        for (const char* topic : {"a.htm", "b.htm", "index.htm"}) write(topic, "<p>topic</p>");
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path().toStdString() + "/" + name, std::ios::binary) << text;
    }
    std::string index(const std::string& text) {
        write("q2002.hlp", text);
        return dir.path().toStdString() + "/q2002.hlp";
    }
    QTemporaryDir dir;
};

TEST_F(HelpSetTest, ReadsContentsContextsAndSortedKeywords) {
    const HelpSet set = ReadHelpSet(index(
        "; comment\n"
        "title\tSample Help\n"
        "contents\ta.htm\n"
        "helponhelp\tb.htm\n"
        "topic\ta.htm\tFirst\r\n"
        "topic\tb.htm\tSecond\n"
        "\n"
        "context\t30\tindex.htm\n"
        "keyword\tzone\tb.htm\n"
        "keyword\tFuel surcharge\ta.htm\n"
        "keyword\tfreight class\tb.htm\n"));
    ASSERT_EQ(set.error, "");
    EXPECT_EQ(set.title, "Sample Help");
    EXPECT_EQ(set.contents, "a.htm");
    EXPECT_EQ(set.helpOnHelp, "b.htm");
    ASSERT_EQ(set.topics.size(), 2u);
    EXPECT_EQ(set.topics[1].title, "Second");
    EXPECT_EQ(set.contexts.at(30), "index.htm");
    ASSERT_EQ(set.keywords.size(), 3u);
    EXPECT_EQ(set.keywords[0].text, "freight class");
    EXPECT_EQ(set.keywords[1].text, "Fuel surcharge");
    EXPECT_EQ(set.keywords[2].text, "zone");

    struct Filter {
        const char* typed;
        std::vector<std::size_t> found;
    };
    for (const Filter& f : {Filter{"", {0, 1, 2}}, Filter{"f", {0, 1}}, Filter{"FU", {1}},
                            Filter{"  fr", {0}}, Filter{"fuel surcharges", {}},
                            Filter{"surcharge", {}}})
        EXPECT_EQ(FilterKeywords(set, f.typed), f.found) << f.typed;
}

TEST_F(HelpSetTest, ADamagedIndexIsToldWithItsLineAndListsNothing) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"title\tx\nbogus\ta.htm\n", "line 2: unknown entry"},
        {"topic\ta.htm\n", "line 1: unknown entry"},
        {"context\tthirty\tindex.htm\n", "line 1: context number"},
        {"topic\t../secret.htm\tOut\n", "line 1: topic name ../secret.htm"},
        {"keyword\tx\t/etc/passwd\n", "line 1: topic name /etc/passwd"},
        {"keyword\tx\tnotes.txt\n", "line 1: topic name notes.txt"},
        {"topic\ta.htm\tA\ncontents\tmissing.htm\n", "line 2: no topic missing.htm"},
    };
    for (const Case& c : cases) {
        const HelpSet set = ReadHelpSet(index(c.text));
        EXPECT_NE(set.error.find(c.said), std::string::npos) << c.text << " -> " << set.error;
        EXPECT_NE(set.error.find("q2002.hlp"), std::string::npos) << set.error;
        EXPECT_TRUE(set.topics.empty() && set.keywords.empty() && set.contexts.empty()) << c.text;
    }
    const HelpSet none = ReadHelpSet(dir.path().toStdString() + "/none.hlp");
    EXPECT_NE(none.error.find("none.hlp could not be read"), std::string::npos) << none.error;
}

}  // namespace
}  // namespace quotiva
