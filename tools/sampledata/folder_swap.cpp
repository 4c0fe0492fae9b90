#include "folder_swap.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tariffdata/installation_update.h"
#include "writer.h"

namespace quotiva::sampledata {

namespace fs = std::filesystem;

const char* const kSetAsideFolder = ".sampledata-old";
// The program refuses to start while this marker is there (the folders are part old, part new).
const char* const kSwapMarker = kUpdateMarkerName;

namespace {

// The test hook: the rename number to die before, 0 for none. Read at every rename, so a
// forked test child sees its own setting.
int KillBefore() {
    const char* v = std::getenv("QUOTIVA_SAMPLEDATA_KILL_BEFORE_RENAME");
    return v ? std::atoi(v) : 0;
}

// The other test hook: QUOTIVA_SAMPLEDATA_STEP_FD=n names an open file descriptor to which the
// swap writes "swap\n" just before its switch (the marker's rename, once everything staged is
// on the disk) and "done\n" once the installation is whole again, so a test can time a kill
// among the renames and the clean-up without guessing when they run.
void TellStep(const char* step) {
    const char* v = std::getenv("QUOTIVA_SAMPLEDATA_STEP_FD");
    if (!v) return;
    const int fd = std::atoi(v);
    if (fd <= 2) return;
    const std::string line = std::string(step) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
}

void Rename(const fs::path& from, const fs::path& to) {
    static int count = 0;
    const int killBefore = KillBefore();
    if (killBefore > 0 && ++count == killBefore) std::raise(SIGKILL);
    fs::rename(from, to);
}

// Flushes a file or folder to the disk, so the marker never outlives what it vouches for.
void SyncPath(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The redo steps of a committed swap: each folder still in staging goes in, its old copy aside
// first; then what was set aside and the staging folder go, and the marker last.
void FinishSwap(const fs::path& root) {
    const fs::path staging = root / kStagingFolder;
    const fs::path old = root / kSetAsideFolder;
    fs::create_directories(old);
    for (const char* f : kInstallationFolders) {
        if (!fs::exists(staging / f)) continue;  // already in place
        if (fs::exists(root / f)) {
            // Still the old folder (a new one would have left staging); a copy set aside by an
            // earlier attempt would be the same folder, so only one can exist.
            fs::remove_all(old / f);
            Rename(root / f, old / f);
        }
        Rename(staging / f, root / f);
    }
    // A file at the top of the installation replaces its old copy in its one rename.
    for (const char* f : kInstallationFiles)
        if (fs::exists(staging / f)) Rename(staging / f, root / f);
    SyncPath(root);
    fs::remove_all(old);
    fs::remove_all(staging);
    fs::remove(root / kSwapMarker);
    SyncPath(root);
}

}  // namespace

void RecoverInterruptedSwap(const std::string& installDir) {
    const fs::path root(installDir);
    if (fs::exists(root / kSwapMarker)) {
        FinishSwap(root);
        return;
    }
    // No committed swap: the staging folder is a partial build. Folders set aside without a
    // marker (a build of the kind before the marker) go back where they are missing.
    const fs::path old = root / kSetAsideFolder;
    if (fs::exists(old)) {
        for (const char* f : kInstallationFolders)
            if (fs::exists(old / f) && !fs::exists(root / f)) fs::rename(old / f, root / f);
        SyncPath(root);
    }
    fs::remove_all(root / kStagingFolder);
    fs::remove_all(old);
}

void SwapInFolders(const std::string& installDir, const std::string& stagingDir) {
    const fs::path root(installDir);
    if (fs::path(stagingDir) != root / kStagingFolder)
        throw std::logic_error("the staging folder must be " + (root / kStagingFolder).string());
    // Everything staged reaches the disk before the marker says it is complete.
    for (const auto& e : fs::recursive_directory_iterator(stagingDir))
        if (e.is_regular_file() || e.is_directory()) SyncPath(e.path());
    SyncPath(stagingDir);
    const fs::path pending = root / (std::string(kSwapMarker) + ".new");
    {
        std::ofstream m(pending, std::ios::trunc);
        m << "the staging folder is complete\n";
        if (!m.flush()) throw std::runtime_error("cannot write " + pending.string());
    }
    SyncPath(pending);
    // The switch: from here on the new folders win, whatever happens.
    TellStep("swap");
    Rename(pending, root / kSwapMarker);
    SyncPath(root);
    FinishSwap(root);
    TellStep("done");
}

}  // namespace quotiva::sampledata
