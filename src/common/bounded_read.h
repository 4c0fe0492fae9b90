#pragma once
// Reads of files the program did not write itself (installation files, the user's folder) and
// conversions of the numbers they hold. Such a file may be damaged in any way: a FIFO or a device
// that would block a read for ever, a directory, a file far larger than its kind ever is, or text
// whose numbers lie past any range. These helpers never block, never throw and never overflow;
// they say what was wrong so the caller can give its numbered error naming the file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quotiva {

enum class FileProblem {
    None,        // read whole
    Missing,     // no such file, or it could not be opened
    NotRegular,  // a directory, FIFO, socket or device
    TooLarge,    // larger than the limit the caller set for its kind of file
    Unreadable,  // opened, but a read failed
};

// Reads the whole of a regular file of at most maxBytes bytes into out (cleared first). A FIFO
// is opened without waiting for a writer and refused; symbolic links are followed.
FileProblem ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);

// The same, split into lines without their line ends ("\n" or "\r\n"). A last line without a
// line end counts; the empty text after a final line end does not.
FileProblem ReadRegularFileLines(const std::string& path, std::size_t maxBytes,
                                 std::vector<std::string>& lines);

// A sentence for a message: "The file 'x' is not a regular file." and the like; "" for None.
std::string DescribeFileProblem(FileProblem problem, const std::string& path,
                                std::size_t maxBytes);

// A whole number: an optional sign and at least one digit, nothing else; true only when it lies
// in [lo, hi]. Never overflows, whatever the count of digits ("0000000000012" reads as 12).
bool ParseBoundedInt(std::string_view text, long long lo, long long hi, long long& out);

}  // namespace quotiva
