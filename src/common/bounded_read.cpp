/*
 * Reads a whole file into memory under a size limit and turns its text into lines or range-checked
 * whole numbers. ReadRegularFileLines builds on ReadRegularFile and passes its failures on
 * unchanged, and DescribeFileProblem words the same codes for a message. Failures come back as
 * return values, and a read that fails leaves no partial content behind.
 */
#include "common/bounded_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quotiva {

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd;
    // Runs on every return path of the reader, so none of them closes the file itself; a failed
    // open leaves a negative number, which is not closed.
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileProblem ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) return errno == EISDIR ? FileProblem::NotRegular : FileProblem::Missing;
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(f.fd, &st) != 0) return FileProblem::Unreadable;
    if (!S_ISREG(st.st_mode)) return FileProblem::NotRegular;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return FileProblem::TooLarge;
    // The file may grow after fstat: read in chunks and stop one byte past the limit.
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any data arrived; the file is still good, so
            // try again.
            if (errno == EINTR) continue;
            out.clear();
            return FileProblem::Unreadable;
        }
        if (n == 0) break;
        out.append(chunk, static_cast<std::size_t>(n));
        // Drops what was read, so the caller never gets a truncated file as if it were whole.
        if (out.size() > maxBytes) {
            out.clear();
            return FileProblem::TooLarge;
        }
    }
    return FileProblem::None;
}

FileProblem ReadRegularFileLines(const std::string& path, std::size_t maxBytes,
                                 std::vector<std::string>& lines) {
    lines.clear();
    std::string text;
    const FileProblem p = ReadRegularFile(path, maxBytes, text);
    if (p != FileProblem::None) return p;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        // The test against start keeps an empty line from looking at the character before it.
        // "a\r\n\nb" gives "a", "" and "b".
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        // After a last line without a line end this is one past the size, which ends the loop.
        start = end + 1;
    }
    return FileProblem::None;
}

std::string DescribeFileProblem(FileProblem problem, const std::string& path,
                                std::size_t maxBytes) {
    const std::string name = "The file '" + path + "'";
    switch (problem) {
    case FileProblem::None: return "";
    case FileProblem::Missing: return name + " is missing or cannot be opened.";
    case FileProblem::NotRegular: return name + " is not a regular file.";
    case FileProblem::TooLarge:
        return name + " is larger than " + std::to_string(maxBytes) + " bytes.";
    case FileProblem::Unreadable: return name + " could not be read.";
    }
    // Reached only by a value outside the enumerators, which the switch lets through.
    return name + " could not be read.";
}

// Leaves out untouched whenever it returns false, so a caller's default survives a bad number.
bool ParseBoundedInt(std::string_view text, long long lo, long long hi, long long& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Refuses an empty text and a lone sign.
    if (i == text.size()) return false;
    // Accumulated as a magnitude with a cap, so any number of digits is safe.
    constexpr unsigned long long kCap = 1ULL << 62;
    unsigned long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        if (magnitude < kCap) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    if (magnitude >= kCap) return false;
    const long long v = negative ? -static_cast<long long>(magnitude)
                                 : static_cast<long long>(magnitude);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace quotiva
