// The help set's index file: what it lists, and what makes it unusable.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/help_set.h"

namespace quotiva {
namespace {

// Checks how a help index is parsed, how keywords are filtered by what is typed, and which single
// files of a help folder may be read. Each test gets its own temporary help folder with three
// small topics in it, so that index entries naming them resolve; the tests then add an index or
// odd files beside them. Failures come back as text, in the set's error or as the returned string,
// so the tests look for the expected words and check that no partial result is left behind.
class HelpSetTest : public ::testing::Test {
protected:
    HelpSetTest() {
        for (const char* topic : {"a.htm", "b.htm", "index.htm"}) write(topic, "<p>topic</p>");
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a reader opens the file. An existing file is overwritten, but a missing parent
        // folder is not created.
        std::ofstream(dir.path().toStdString() + "/" + name, std::ios::binary) << text;
    }
    // Replaces the same index file at each call, so a loop can feed one text after another through
    // one path.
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
    // Stops here on an error, since the element accesses below rely on a filled set.
    ASSERT_EQ(set.error, "");
    EXPECT_EQ(set.title, "Sample Help");
    EXPECT_EQ(set.contents, "a.htm");
    EXPECT_EQ(set.helpOnHelp, "b.htm");
    ASSERT_EQ(set.topics.size(), 2u);
    EXPECT_EQ(set.topics[1].title, "Second");
    // index.htm has no topic entry in this index, so the target of a context need not be listed as
    // a topic.
    EXPECT_EQ(set.contexts.at(30), "index.htm");
    ASSERT_EQ(set.keywords.size(), 3u);
    // The order ignores case: by plain byte values the capital F would put "Fuel surcharge" before
    // "freight class".
    EXPECT_EQ(set.keywords[0].text, "freight class");
    EXPECT_EQ(set.keywords[1].text, "Fuel surcharge");
    EXPECT_EQ(set.keywords[2].text, "zone");

    // What is typed is matched against the start of a keyword, ignoring case and leading blanks,
    // and the result holds positions in the sorted list. So "f" gives 0 and 1 and "FU" gives 1,
    // while "surcharge" gives nothing because it stands only in the middle of a keyword.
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
    EXPECT_NE(none.error.find("none.hlp' is missing"), std::string::npos) << none.error;
}

// An index that is no regular file (a FIFO would block the read for ever) or is larger than
// any index is refused, named, before a byte of it is parsed.
TEST_F(HelpSetTest, AnIndexThatIsNoRegularFileOrTooLargeIsRefused) {
    const std::string path = dir.path().toStdString() + "/q2002.hlp";
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* said;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(path); }, "is not a regular file"},
        {"too large",
         [&] { write("q2002.hlp", "title\tx\n;" + std::string(kMaxHelpIndexBytes, 'x')); },
         "is larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case left, be it a FIFO, a folder or a file, and does
        // nothing when the path is free. Otherwise the folder could not be created over the FIFO,
        // nor the large file written over the folder.
        std::filesystem::remove_all(path);
        c.put();
        const HelpSet set = ReadHelpSet(path);
        EXPECT_NE(set.error.find("'" + path + "' " + c.said), std::string::npos)
            << c.what << ": " << set.error;
        // The oversized index begins with a valid title line, so an empty title shows that not
        // even its start was used.
        EXPECT_TRUE(set.title.empty()) << c.what;
    }
}

// A file of the help set is read only from inside the help folder, links resolved, and only
// as a regular file within its kind's size.
TEST_F(HelpSetTest, OnlyRegularFilesInsideTheHelpFolderAreRead) {
    namespace fs = std::filesystem;
    QTemporaryDir elsewhere;
    const std::string home = dir.path().toStdString();
    const std::string outside = elsewhere.path().toStdString() + "/secret.htm";
    std::ofstream(outside) << "secret";
    // The subfolder has to exist before the picture is written, because opening an output stream
    // creates no folders.
    fs::create_directories(home + "/pictures");
    write("pictures/map.png", "png");
    // These two files pin the limit from both sides: exactly the limit is still read, one byte
    // more is refused.
    write("big.htm", std::string(kMaxHelpTopicBytes + 1, 'w'));
    write("limit.htm", std::string(kMaxHelpTopicBytes, 'w'));
    fs::create_symlink(home + "/a.htm", home + "/same.htm");
    fs::create_symlink(outside, home + "/passwd.htm");
    // Here the last part of the path is an ordinary file and only a folder on the way is a link,
    // so checking the file alone for being a link would not catch it.
    fs::create_symlink(elsewhere.path().toStdString(), home + "/away");
    fs::create_directory(home + "/folder.htm");
    ASSERT_EQ(mkfifo((home + "/fifo.htm").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        const char* said;  // "" when read
    } cases[] = {
        {home + "/a.htm", kMaxHelpTopicBytes, ""},
        {home + "/same.htm", kMaxHelpTopicBytes, ""},            // a link to a topic beside it
        {home + "/pictures/map.png", kMaxHelpPictureBytes, ""},  // a folder inside
        {home + "/limit.htm", kMaxHelpTopicBytes, ""},
        {home + "/passwd.htm", kMaxHelpTopicBytes, "lies outside the help folder"},
        {home + "/away/secret.htm", kMaxHelpTopicBytes, "lies outside the help folder"},
        {home + "/../" + fs::path(outside).parent_path().filename().string() + "/secret.htm",
         kMaxHelpTopicBytes, "lies outside the help folder"},
        {outside, kMaxHelpPictureBytes, "lies outside the help folder"},
        {"/etc/passwd", kMaxHelpTopicBytes, "lies outside the help folder"},
        {home, kMaxHelpTopicBytes, "is not a regular file"},
        {home + "/fifo.htm", kMaxHelpTopicBytes, "is not a regular file"},
        {home + "/folder.htm", kMaxHelpTopicBytes, "is not a regular file"},
        {home + "/big.htm", kMaxHelpTopicBytes, "is larger than 65536 bytes"},
        {home + "/none.htm", kMaxHelpTopicBytes, "is missing"},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that a refusal has to clear it; a caller must not find an earlier
        // file's text there.
        std::string out = "stale";
        const std::string problem = ReadHelpFile(home, c.path, c.limit, out);
        if (*c.said == '\0') {
            EXPECT_EQ(problem, "") << c.path;
            EXPECT_FALSE(out.empty()) << c.path;
        } else {
            // The message quotes the path as it was asked for, not the place a link leads to.
            EXPECT_NE(problem.find("'" + c.path + "' " + c.said), std::string::npos)
                << c.path << " -> " << problem;
            EXPECT_EQ(out, "") << c.path;
        }
    }
}

}  // namespace
}  // namespace quotiva
