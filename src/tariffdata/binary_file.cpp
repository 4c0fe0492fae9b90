#include "tariffdata/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "tariffdata/data_error.h"

namespace quotiva {

namespace {
// How long a file must have stood unwritten before a snapshot of it is trusted (see
// FileSnapshot::bytes).
constexpr std::chrono::seconds kSettledFileAge{2};
// The largest file held in memory whole: the service-days file is 521 x 521 bytes. A larger
// one (damaged, or a sparse file claiming gigabytes) is read a byte at a time instead.
constexpr std::int64_t kMaxHeldFileBytes = 4 * 1024 * 1024;
}  // namespace

void RaiseDataFileProblem(FileProblem problem, const std::string& path, std::size_t maxBytes) {
    if (problem == FileProblem::NotRegular || problem == FileProblem::TooLarge)
        throw DataError(kErrDataFileUnusable,
                        DescribeFileProblem(problem, path, maxBytes) +
                            " It is one of the installation's data files; Quotiva does not read "
                            "it. Put the installation's own file back in its place (or run the "
                            "update of the installation again).");
    throw DataError(kErrFile, "File not found: '" + path + "'.");
}

BinaryFile::BinaryFile(BinaryFile&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)),
      size_(o.size_),
      path_(std::move(o.path_)),
      holdPending_(std::exchange(o.holdPending_, false)),
      held_(std::exchange(o.held_, false)),
      bytes_(std::move(o.bytes_)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = std::exchange(o.fd_, -1);
        size_ = o.size_;
        path_ = std::move(o.path_);
        holdPending_ = std::exchange(o.holdPending_, false);
        held_ = std::exchange(o.held_, false);
        bytes_ = std::move(o.bytes_);
    }
    return *this;
}

void BinaryFile::open(const std::string& path) {
    close();
    // Non-blocking: opening a FIFO would otherwise wait for a writer; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        RaiseDataFileProblem(errno == EISDIR ? FileProblem::NotRegular : FileProblem::Missing, path,
                             0);
    struct stat st {};
    const bool read = ::fstat(fd, &st) == 0;
    if (!read || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseDataFileProblem(read ? FileProblem::NotRegular : FileProblem::Unreadable, path, 0);
    }
    fd_ = fd;
    size_ = static_cast<std::int64_t>(st.st_size);
    path_ = path;
}

void BinaryFile::holdInMemory(std::int64_t maxBytes) {
    holdPending_ = fd_ >= 0 && !held_ && size_ <= maxBytes;
}

void BinaryFile::holdNow() const {
    holdPending_ = false;
    std::string bytes(static_cast<std::size_t>(size_), '\0');
    readAt(0, bytes.data(), bytes.size());
    bytes_ = std::move(bytes);
    ::close(fd_);
    fd_ = -1;
    held_ = true;
}

void BinaryFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    holdPending_ = false;
    held_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

void BinaryFile::readAt(std::int64_t offset, void* buf, std::size_t n) const {
    if (holdPending_) holdNow();
    if (held_) {
        if (offset < 0 || offset > size_ || n > static_cast<std::uint64_t>(size_ - offset))
            throw DataError(kErrBadFileLength, "Input past end of file: '" + path_ +
                                                   "' at byte " + std::to_string(offset) + ".");
        if (n > 0) std::memcpy(buf, bytes_.data() + offset, n);
        return;
    }
    if (fd_ < 0) throw DataError(kErrFile, "Bad file name or number.");
    std::size_t got = 0;
    if (offset >= 0) {
        while (got < n) {
            const ssize_t r = ::pread(fd_, static_cast<char*>(buf) + got, n - got,
                                      static_cast<off_t>(offset) + static_cast<off_t>(got));
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
    }
    if (got != n)
        throw DataError(kErrBadFileLength, "Input past end of file: '" + path_ + "' at byte " +
                                               std::to_string(offset) + ".");
}

std::uint8_t BinaryFile::byteAt(std::int64_t position) const {
    if (holdPending_) holdNow();
    if (held_ && position >= 1 && position <= size_)
        return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(position - 1)]);
    std::uint8_t b = 0;
    readAt(position - 1, &b, 1);
    return b;
}

FileSnapshot::Identity FileSnapshot::identify(const std::string& path, bool& settled) {
    struct stat st {};
    const bool there = ::stat(path.c_str(), &st) == 0;
    if (!there || !S_ISREG(st.st_mode)) {
        clear();
        RaiseDataFileProblem(there ? FileProblem::NotRegular : FileProblem::Missing, path, 0);
    }
    // The file system stamps times from a clock that moves in steps of a few milliseconds, so a
    // file written again within one step of the last write keeps its times: what is read of a
    // file written in the last seconds is not kept.
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::time_point(
                         std::chrono::duration_cast<std::chrono::system_clock::duration>(
                             std::chrono::seconds(st.st_mtim.tv_sec) +
                             std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    settled = age > kSettledFileAge && st.st_size <= kMaxHeldFileBytes;
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

void FileSnapshot::keep(const std::string& path, const Identity& now, bool settled) {
    clear();
    BinaryFile file(path);
    std::string read(static_cast<std::size_t>(file.size()), '\0');
    file.readAt(0, read.data(), read.size());
    bytes_ = std::move(read);
    path_ = path;
    // The status taken before the read: a file changed in between is read again next time.
    identity_ = now;
    kept_ = settled;
}

std::uint8_t FileSnapshot::byteAt(const std::string& path, std::int64_t position) {
    bool settled = false;
    const Identity now = identify(path, settled);
    if (!keptFor(path, now)) {
        if (!settled) {
            // Read again at the next ask all the same (or never held, being far too large): the
            // one byte asked for is enough.
            clear();
            return BinaryFile(path).byteAt(position);
        }
        keep(path, now, settled);
    }
    if (position < 1 || position > static_cast<std::int64_t>(bytes_.size()))
        throw DataError(kErrBadFileLength, "Input past end of file: '" + path + "' at byte " +
                                               std::to_string(position - 1) + ".");
    return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(position - 1)]);
}

void FileSnapshot::clear() {
    kept_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    path_.clear();
}

}  // namespace quotiva
