// Reads of damaged files and numbers: nothing blocks, throws or overflows, and each refusal says
// what was wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/bounded_read.h"

namespace quotiva {
namespace {

// Each test gets a directory of its own, removed with its contents afterwards.
class BoundedRead : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/quotiva-bounded-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before its path is handed out. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir_;
};

TEST_F(BoundedRead, DamagedFilesAreRefusedWithoutBlocking) {
    const std::string fifo = dir_ + "/fifo";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // reader has to refuse it without waiting.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The limit of 100 bytes is inclusive: 101 are refused and 100 are read.
    const std::string big = write("big", std::string(101, 'x'));
    const std::string exact = write("exact", std::string(100, 'x'));
    const struct {
        std::string path;
        FileProblem want;
        std::size_t size;
    } cases[] = {
        {fifo, FileProblem::NotRegular, 0},
        {dir_, FileProblem::NotRegular, 0},
        {dir_ + "/none", FileProblem::Missing, 0},
        {big, FileProblem::TooLarge, 0},
        {exact, FileProblem::None, 100},
        {write("empty", ""), FileProblem::None, 0},
    };
    for (const auto& c : cases) {
        // Old content must not survive a refusal: the expected size is 0 there too.
        std::string out = "old";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadRegularFile(c.path, 100, out), c.want) << c.path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.path;
        EXPECT_EQ(out.size(), c.size) << c.path;
        if (c.want != FileProblem::None) {
            EXPECT_NE(DescribeFileProblem(c.want, c.path, 100).find(c.path), std::string::npos);
        }
    }
}

// Both kinds of line end are dropped, an empty line in the middle is kept, and a last line without
// an end still counts. A final line end adds no empty line after it.
TEST_F(BoundedRead, LinesDropTheirEnds) {
    std::vector<std::string> lines;
    ASSERT_EQ(ReadRegularFileLines(write("l", "a\r\nb\n\nc"), 100, lines), FileProblem::None);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
    ASSERT_EQ(ReadRegularFileLines(write("m", "a\n"), 100, lines), FileProblem::None);
    EXPECT_EQ(lines, (std::vector<std::string>{"a"}));
}

// Leading zeros do not count against the length and a plus sign is allowed, but blanks, fractions
// and exponents are refused.
TEST(BoundedInt, ReadsOnlyWholeNumbersInRange) {
    const struct {
        const char* text;
        bool ok;
        long long value;
    } cases[] = {
        {"12", true, 12},
        {"-7", true, -7},
        {"+3", true, 3},
        {"0000000000000000000000012", true, 12},
        {"2147483648", false, 0},  // past the range asked for below
        {"99999999999999999999999999999999999999999", false, 0},
        {"-99999999999999999999999999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {" 4", false, 0},
        {"4x", false, 0},
    };
    for (const auto& c : cases) {
        // The start value shows that a refused text leaves the result alone: it must still be -1
        // afterwards.
        long long v = -1;
        EXPECT_EQ(ParseBoundedInt(c.text, -2147483648LL, 2147483647LL, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -1) << c.text;
    }
}

}  // namespace
}  // namespace quotiva
