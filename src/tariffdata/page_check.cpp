#include "tariffdata/page_check.h"

#include <pthread.h>
#include <sqlite3.h>

#include <system_error>

namespace quotiva {

namespace {

// The check's page cache, in pages. The check walks each tree from its root and reads every page
// once, the pages on the path it walks held whatever the cache's size: a larger cache reads no
// page fewer, and only keeps the pages it has done with in memory (about 2 MB with SQLite's own
// default, most of the start-up's growth over the window's own).
constexpr int kCheckCachePages = 32;

// The path as a "file:" URI: every byte but the unreserved ones and "/" percent-encoded, so a
// folder name with "?", "#" or "%" in it names the same file.
std::string FileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    // Immutable: no lock, and the file's own pages only, not the program's write-ahead log
    // (which a reader without the program's lock cannot share).
    return uri + "?mode=ro&immutable=1";
}

}  // namespace

bool CheckDatabasePages(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(FileUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string cacheSize = "PRAGMA cache_size = " + std::to_string(kCheckCachePages);
        if (sqlite3_exec(db, cacheSize.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = text && std::string(text) == "ok";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return ok;
}

BackgroundPageCheck::BackgroundPageCheck(TariffData& td, std::function<void()> whenDone)
    : td_(td) {
    const std::string path = td.dbTariff->path();
    try {
        worker_ = std::thread([this, path, whenDone = std::move(whenDone)] {
            // Named, so that the process's threads show which one reads the file.
            pthread_setname_np(pthread_self(), kPageCheckThreadName);
            passed_ = CheckDatabasePages(path);
            finished_ = true;
            if (whenDone) whenDone();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the check runs here and now, as opening used to run it.
        passed_ = CheckDatabasePages(path);
        finished_ = true;
    }
}

BackgroundPageCheck::~BackgroundPageCheck() {
    if (worker_.joinable()) worker_.join();
}

const std::optional<DataError>& BackgroundPageCheck::result() {
    if (settled_) return error_;
    if (worker_.joinable()) worker_.join();
    settled_ = true;
    if (passed_ || !td_.dbTariff) return error_;
    try {
        td_.dbTariff->quickCheck();
    } catch (const DataError& e) {
        error_ = e;
    }
    return error_;
}

}  // namespace quotiva
