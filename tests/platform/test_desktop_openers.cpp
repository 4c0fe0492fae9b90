// The desktop's openers run as a program in place of xdg-open (a script in the test's folder):
// how the program's end is answered, what it was given, and that the caller does not wait for
// it. The test waits for the ends through the event loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/desktop_openers.h"
#include "support/run_events_until.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DesktopOpeners : public ::testing::Test {
  protected:
    // A program that writes its one argument to the file "argument" and then does `body`.
    std::string program(const std::string& body) {
        const std::string path = dir() + "/opener" + std::to_string(++made_);
        std::ofstream(path) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << dir() << "/argument'\n"
                            << body << "\n";
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        return path;
    }
    std::string dir() const { return tmp_.path().toStdString(); }
    std::string argument() const { return readAll(dir() + "/argument"); }

  private:
    QTemporaryDir tmp_;
    int made_ = 0;
};

TEST_F(DesktopOpeners, TheProgramsEndIsTheAnswer) {
    using R = DesktopOpening::Result;
    const struct {
        const char* name;
        const char* body;  // nullptr: no such program
        R result;
        const char* detail;
    } cases[] = {
        {"status 0", "exit 0", R::Shown, ""},
        {"status 3", "exit 3", R::NotShown, "ended with status 3: no program to open it was found"},
        {"status 4", "exit 4", R::NotShown,
         "ended with status 4: the program that opens it failed"},
        {"status 9", "exit 9", R::NotShown, "ended with status 9"},
        {"killed", "kill -9 $$", R::NotShown, "stopped before it ended"},
        {"not there", nullptr, R::NotStarted, "could not be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.body ? program(c.body) : dir() + "/no-such-opener";
        for (const bool document : {true, false}) {
            SCOPED_TRACE(document ? "document" : "web page");
            fs::remove(dir() + "/argument");
            DesktopDocumentOpener documents(QString::fromStdString(path));
            DesktopWebPageOpener pages(QString::fromStdString(path));
            std::optional<DesktopOpening> answer;
            int answers = 0;
            const auto done = [&](const DesktopOpening& how) {
                answer = how;
                ++answers;
            };
            if (document)
                documents.Open(dir() + "/../" + fs::path(dir()).filename().string() + "/BL.pdf",
                               done);
            else
                pages.Open("https://carrier.example/scripts/navqtools.asp?Dest=Fuelcharge", done);
            ASSERT_TRUE(testing::RunEventsUntil(
                [&] { return documents.Running() + pages.Running() == 0; }));
            ASSERT_EQ(answers, 1);
            EXPECT_EQ(answer->result, c.result);
            EXPECT_NE(answer->detail.find(c.detail), std::string::npos) << answer->detail;
            if (c.result != R::Shown) {
                EXPECT_EQ(answer->detail.rfind(fs::path(path).filename().string(), 0), 0u);
            }
            if (!c.body) continue;
            // A document by its full path, an address as it is.
            EXPECT_EQ(argument(), document ? dir() + "/BL.pdf"
                                           : "https://carrier.example/scripts/"
                                             "navqtools.asp?Dest=Fuelcharge");
        }
    }
}

// The caller goes on while the program runs: Open returns at once, and the answer comes when
// the program ends (here when the test lets it, by a line on a pipe).
TEST_F(DesktopOpeners, OpenDoesNotWaitForTheProgram) {
    const std::string gate = dir() + "/gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    const int gateFd = open(gate.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(gateFd, 0);
    DesktopDocumentOpener opener(
        QString::fromStdString(program("read go < '" + gate + "'\nexit 3")));
    int answers = 0;
    opener.Open(dir() + "/BL.pdf", [&](const DesktopOpening&) { ++answers; });
    ASSERT_TRUE(testing::RunEventsUntil([&] { return !argument().empty(); }));
    EXPECT_EQ(opener.Running(), 1);
    EXPECT_EQ(answers, 0);
    ASSERT_EQ(write(gateFd, "go\n", 3), 3);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return opener.Running() == 0; }));
    EXPECT_EQ(answers, 1);
    close(gateFd);
}

// An address that is not one is never handed to the program.
TEST_F(DesktopOpeners, AWebPageThatIsNoAddressIsNotStarted) {
    DesktopWebPageOpener opener(QString::fromStdString(program("exit 0")));
    for (const char* address : {"", "not an address", "-x", "https://carrier.example/a b"}) {
        std::optional<DesktopOpening> answer;
        opener.Open(address, [&](const DesktopOpening& how) { answer = how; });
        ASSERT_TRUE(answer) << address;
        EXPECT_EQ(answer->result, DesktopOpening::Result::NotStarted) << address;
        EXPECT_EQ(opener.Running(), 0);
    }
    EXPECT_FALSE(fs::exists(dir() + "/argument"));
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
