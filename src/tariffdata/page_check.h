#pragma once
// The check of every page of the tariff database, off the path to the first window: SQLite's
// quick check reads the whole file, which took most of the start-up's own time. A worker thread
// runs it on a connection of its own while the window comes up; whatever it finds suspect is
// checked again on the program's own connection before it is reported, so a write of the
// program's in the meantime can never be taken for damage.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tariffdata/data_error.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

// Runs the quick check on the file's own pages through a read-only connection that takes no
// lock (the program's own connection holds the file, and the write-ahead log of its latest
// commits). Returns true when the check passed; false when it failed or could not run.
bool CheckDatabasePages(const std::string& path);

// The name of the thread a BackgroundPageCheck runs on (at most 15 characters, as the system
// keeps them).
inline constexpr const char* kPageCheckThreadName = "page check";

// One background check of a database file.
class BackgroundPageCheck {
public:
    // Starts the check of the open tariff database; `whenDone` runs on the worker thread once
    // it has finished (to post a note to the thread that owns the data; it must not touch it).
    // When no thread can be started, the check runs before the constructor returns, finished()
    // is then true and `whenDone` does not run.
    BackgroundPageCheck(TariffData& td, std::function<void()> whenDone = {});
    ~BackgroundPageCheck();
    BackgroundPageCheck(const BackgroundPageCheck&) = delete;
    BackgroundPageCheck& operator=(const BackgroundPageCheck&) = delete;

    // Whether the worker has finished (result() will then not wait for it).
    bool finished() const { return finished_; }
    // The outcome, on the thread that owns the database: waits for the worker if needed; when
    // it found the file suspect, checks again with Database::quickCheck on the program's
    // connection. Empty when the file is sound (or the data has been closed since), else the
    // error (3343) to report. Settled once.
    const std::optional<DataError>& result();

private:
    TariffData& td_;
    std::thread worker_;
    std::atomic<bool> finished_{false};
    bool passed_ = false;  // written by the worker before finished_
    bool settled_ = false;
    std::optional<DataError> error_;
};

}  // namespace quotiva
