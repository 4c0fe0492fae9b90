#pragma once
// A read-only binary data file read at absolute byte positions. Missing files and reads past the
// end raise DataError, so no caller ever reads garbage.

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "common/bounded_read.h"

namespace quotiva {

enum DataFileError : int {
    // A data file of the installation (the states and effective-date files, the lane, grid and
    // service-days files, the tariff database) is there but cannot be read as one: no regular
    // file (a FIFO, a folder, a device) or larger than any such file. The description names the
    // file. A file that is not there at all stays error 53 (3024 for the database).
    kErrDataFileUnusable = 20112,
};

// Raises the DataError for a data file that could not be read: 53 "File not found" when it is
// missing or a read failed, kErrDataFileUnusable naming it when it is there but no regular
// file or larger than maxBytes.
[[noreturn]] void RaiseDataFileProblem(FileProblem problem, const std::string& path,
                                       std::size_t maxBytes);

class BinaryFile {
public:
    BinaryFile() = default;
    explicit BinaryFile(const std::string& path) { open(path); }
    ~BinaryFile() { close(); }
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& o) noexcept;
    BinaryFile& operator=(BinaryFile&& o) noexcept;

    // Raises DataError 53 when the file is missing or unreadable, kErrDataFileUnusable when it
    // is no regular file.
    void open(const std::string& path);
    // Reads the open file whole into memory when it holds at most maxBytes, and closes it; its
    // reads then cost no call of the file system. For installation files, which stay as they
    // are while the program runs. The file is read at its first read, not here: the program's
    // start opens the lane files, which the first window does not read. A larger file stays
    // open and is read where asked.
    void holdInMemory(std::int64_t maxBytes);
    void close();
    bool isOpen() const { return fd_ >= 0 || held_; }
    const std::string& path() const { return path_; }
    std::int64_t size() const { return size_; }

    // Reads n bytes at a byte offset counted from 0; raises DataError 62 when they are not all
    // there.
    void readAt(std::int64_t offset, void* buf, std::size_t n) const;
    // The unsigned byte at a position counted from 1.
    std::uint8_t byteAt(std::int64_t position) const;

private:
    // Reads the file whole, as holdInMemory asked, before its first read.
    void holdNow() const;

    // Changed by the first read of a file to be held: the descriptor gives way to the bytes.
    mutable int fd_ = -1;
    std::int64_t size_ = 0;
    std::string path_;
    mutable bool holdPending_ = false;
    mutable bool held_ = false;
    mutable std::string bytes_;  // the file's bytes, when held in memory
};

// A small data file read whole, and read again only when the file its path names is no longer
// the one read: another file put in its place, or the file written since (its size, its
// modification or change time moved; a file written in the last seconds is read at every ask,
// as a write may leave its times unchanged). Asking costs one status call of the file system
// instead of an open, a read and a close. A file gone or no regular file raises, each time it
// is asked for, as BinaryFile does.
class FileSnapshot {
public:
    // The unsigned byte at a position counted from 1 of the file at `path`, as BinaryFile's
    // byteAt reads it (DataError 62 past the end). A file written in the last seconds, or one
    // far larger than any such file, is not read whole: only that byte is read from it.
    std::uint8_t byteAt(const std::string& path, std::int64_t position);
    void clear();

private:
    using Identity = std::tuple<std::uint64_t, std::uint64_t, std::int64_t, std::int64_t,
                                std::int64_t, std::int64_t, std::int64_t>;
    // The status of the file at `path` (raises when it is gone or no regular file), and
    // whether what was read of it can still be used.
    Identity identify(const std::string& path, bool& settled);
    bool keptFor(const std::string& path, const Identity& now) const {
        return kept_ && now == identity_ && path == path_;
    }
    void keep(const std::string& path, const Identity& now, bool settled);

    std::string path_;
    Identity identity_{};
    std::string bytes_;
    bool kept_ = false;
};

}  // namespace quotiva
