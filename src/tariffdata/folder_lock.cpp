#include "tariffdata/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace quotiva {

namespace {

// Opens a folder for its lock; -1 when it cannot be opened.
int OpenFolder(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// One try for the lock: true when it is this process's, or when the file system keeps no such
// locks.
bool TryLock(int fd, int how) {
    return ::flock(fd, how | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds limit,
                       const std::function<void()>& waiting) {
    fd_ = OpenFolder(folder);
    if (fd_ < 0) return;
    state_ = State::Held;
    if (TryLock(fd_, LOCK_EX)) return;
    if (waiting) waiting();
    // The kernel has no wait for an flock with a time limit, and a thread left blocked in one
    // would keep the folder open past this lock's life, in this process and in every process
    // forked meanwhile, which would then hold the lock it inherited. So the tries come again and
    // again, closer together at first: another process's turn is often a matter of milliseconds.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    std::chrono::milliseconds pause(1);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) break;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        if (TryLock(fd_, LOCK_EX)) return;
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    ::close(fd_);
    fd_ = -1;
    state_ = State::Elsewhere;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the flock
}

bool FolderLockedElsewhere(const std::string& folder) {
    const int fd = OpenFolder(folder);
    if (fd < 0) return false;
    const bool free = TryLock(fd, LOCK_SH);
    ::close(fd);
    return !free;
}

}  // namespace quotiva
