// A module the program loads when first needed, as its file is checked and loaded: read once into
// sealed memory and checked there, so that a file replaced, rewritten, cut short or removed after
// the check still loads the bytes checked; the copy cannot be changed; a file of another size
// than its record's is refused without a byte of it being read, however large or sparse.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "platform_core/module_record.h"
#include "support/module_files.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;
using testing::LayModule;
using testing::ReadBytes;
using testing::WriteBytes;

// Whether a file whose name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
    return ReadBytes("/proc/self/maps").find(name) != std::string::npos;
}

// The bytes this process has read so far (-1 where the system does not count them).
long long bytesRead() {
    std::istringstream io(ReadBytes("/proc/self/io"));
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

using NameEntry = const char* (*)();

class CheckedModuleTest : public ::testing::Test {
  protected:
    std::string file(const std::string& relative) const {
        return dir.path().toStdString() + "/" + relative;
    }
    const std::string checkedBytes = ReadBytes(QUOTIVA_STAND_IN_CHECKED);
    const std::string otherBytes = ReadBytes(QUOTIVA_STAND_IN_OTHER);
    QTemporaryDir dir;
};

// Whatever becomes of the file between the check and the load, the module loaded is the one
// checked, and the file itself is never mapped.
TEST_F(CheckedModuleTest, AFileChangedAfterItsCheckLoadsTheBytesChecked) {
    ASSERT_GT(checkedBytes.size(), 1000u);
    ASSERT_NE(checkedBytes, otherBytes);
    std::vector<testing::ModuleFileChange> changes = testing::ReplacementsBy(otherBytes);
    changes.push_back(
        {"cut short", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }});
    changes.push_back({"removed", [](const std::string& path) { fs::remove(path); }});
    int n = 0;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const std::string path = file(std::to_string(++n) + "/module.so");
        LayModule(path, checkedBytes);
        CheckedModule module(path, "the module " + path);
        ASSERT_EQ(module.Problem(), "");
        c.apply(path);
        std::string error;
        const auto name = reinterpret_cast<NameEntry>(module.Load("quotiva_stand_in_name", error));
        ASSERT_NE(name, nullptr) << error;
        EXPECT_STREQ(name(), "checked");
        EXPECT_FALSE(mapped(path));
    }
}

// The copy that is checked and loaded refuses every write, cut and growth.
TEST_F(CheckedModuleTest, TheCopyCheckedCannotBeChanged) {
    const std::string path = file("sealed.so");
    LayModule(path, checkedBytes);
    CheckedModule module(path, "the module " + path);
    std::string error;
    ASSERT_NE(module.Load("quotiva_stand_in_name", error), nullptr) << error;
    int copy = -1;
    DIR* fds = opendir("/proc/self/fd");
    ASSERT_NE(fds, nullptr);
    while (const dirent* e = readdir(fds)) {
        char target[256] = {};
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) > 0 &&
            std::string(target).rfind("/memfd:sealed.so", 0) == 0)
            copy = std::atoi(e->d_name);
    }
    closedir(fds);
    ASSERT_GE(copy, 0) << "the module's copy in memory";
    EXPECT_EQ(pwrite(copy, "x", 1, 0), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(ftruncate(copy, 10), -1);
    EXPECT_EQ(ftruncate(copy, static_cast<off_t>(checkedBytes.size()) * 2), -1);
    EXPECT_EQ(fcntl(copy, F_ADD_SEALS, 0), -1) << "the seals themselves are sealed";
}

// A file of another size than its record gives, or a record that claims more than any module
// is, is refused at once: nothing of the file is read, however large or sparse it is.
TEST_F(CheckedModuleTest, AFileOfAnotherSizeIsRefusedWithoutReadingIt) {
    const long long maxModule = 64LL * 1024 * 1024;
    const struct {
        const char* what;
        long long recorded;
        long long fileSize;
        const char* says;
    } cases[] = {
        {"a byte short of the largest record", maxModule, maxModule - 1,
         "is damaged: it has 67108863 bytes, the build made 67108864"},
        {"a gigabyte beside a small record", 100000, 1LL << 30,
         "is damaged: it is larger than the 100000 bytes the build made"},
        {"a record larger than any module", 512LL * 1024 * 1024, 512LL * 1024 * 1024,
         "cannot be checked: the record of its build"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file("sparse.so");
        WriteBytes(path, "");
        fs::resize_file(path, static_cast<std::uintmax_t>(c.fileSize));
        WriteBytes(ModuleRecordPath(path),
                  "size=" + std::to_string(c.recorded) + "\nsha256=" + std::string(64, 'a') + "\n");
        const long long readBefore = bytesRead();
        QElapsedTimer took;
        took.start();
        const std::string problem = ModuleRecordProblem(path, "the module " + path);
        const qint64 ms = took.elapsed();
        EXPECT_NE(problem.find("the module " + path + " " + c.says), std::string::npos) << problem;
        EXPECT_LT(ms, 1000);
        if (readBefore >= 0) {
            EXPECT_LT(bytesRead() - readBefore, 64 * 1024);
        }
    }
}

}  // namespace
}  // namespace quotiva
