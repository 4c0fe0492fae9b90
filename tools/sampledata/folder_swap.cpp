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

// The renames of the swap under way, counted for the hook; -1 outside a swap (a recovery).
int swapRenames = -1;

// A descriptor named by a test hook's variable, or -1.
int HookFd(const char* variable) {
    const char* v = std::getenv(variable);
    const int fd = v ? std::atoi(v) : -1;
    return fd > 2 ? fd : -1;
}

void Rename(const fs::path& from, const fs::path& to) {
    const int killBefore = KillBefore();
    if (killBefore > 0 && swapRenames >= 0 && ++swapRenames == killBefore) std::raise(SIGKILL);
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
        if (std::string(f) == "data") TellStep("data");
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

void TellStep(const char* step) {
    const int out = HookFd("QUOTIVA_SAMPLEDATA_STEP_FD");
    if (out < 0) return;
    const std::string line = std::string(step) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(out, line.data(), line.size());
    const char* pauses = std::getenv("QUOTIVA_SAMPLEDATA_PAUSE_AT");
    const int in = HookFd("QUOTIVA_SAMPLEDATA_RESUME_FD");
    if (!pauses || in < 0) return;
    if (("," + std::string(pauses) + ",").find("," + std::string(step) + ",") == std::string::npos)
        return;
    // Until the test says go on (a line), or is gone (the end of the pipe).
    for (char c = 0; ::read(in, &c, 1) == 1 && c != '\n';) {
    }
}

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

void SwapInFolders(const std::string& installDir, const std::string& stagingDir,
                   const std::string& heldByCaller) {
    const fs::path root(installDir);
    if (fs::path(stagingDir) != root / kStagingFolder)
        throw std::logic_error("the staging folder must be " + (root / kStagingFolder).string());
    swapRenames = 0;
    // Everything staged reaches the disk before the marker says it is complete.
    for (const auto& e : fs::recursive_directory_iterator(stagingDir))
        if (e.is_directory() || (e.is_regular_file() && e.path() != fs::path(heldByCaller)))
            SyncPath(e.path());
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
    swapRenames = -1;
    TellStep("done");
}

}  // namespace quotiva::sampledata
