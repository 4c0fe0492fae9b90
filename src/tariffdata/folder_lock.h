#pragma once
// A lock of a folder between processes: an flock of the folder, which the kernel drops the moment
// its holder ends, however it ends, so a process killed while it holds one never holds up the
// next. The settings' saves take turns by the lock of the settings folder; a rebuild of an
// installation holds the lock of the installation folder for as long as it runs.

#include <chrono>
#include <functional>
#include <string>

namespace quotiva {

class FolderLock {
  public:
    // Takes the lock of `folder` (which must exist), trying again while another process holds it
    // until `limit` has passed (zero: one try); `waiting` (when set) is called first if another
    // process holds it. A folder whose file system keeps no such locks counts as locked: there
    // is no one to tell apart.
    FolderLock(const std::string& folder, std::chrono::milliseconds limit,
               const std::function<void()>& waiting = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class State {
        Held,       // this process's until the FolderLock goes
        Elsewhere,  // another process held it all the while
        NoFolder,   // the folder cannot be opened
    };
    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::NoFolder;
};

// Whether another process holds the lock of `folder` now. A look only: taken, the lock is let go
// at once (a process that tries for it meanwhile, as FolderLock tries, gets it a moment later).
bool FolderLockedElsewhere(const std::string& folder);

}  // namespace quotiva
