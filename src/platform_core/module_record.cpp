#include "platform_core/module_record.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <vector>

#include "common/bounded_read.h"

namespace quotiva {

namespace {

// Larger than a module ever is, a debugging build's included: a record that claims more is
// damaged. The record itself is two short lines. A module is checked against damage (a copy cut
// short, a changed byte), not against someone who replaces it between the check and the load.
constexpr long long kMaxModuleBytes = 512LL * 1024 * 1024;
constexpr std::size_t kMaxRecordBytes = 4096;
constexpr int kSha256HexDigits = 64;

// The size and digest (64 lower-case hex digits) the build recorded for a module; false when the
// record is missing or is not two such lines.
bool readRecord(const std::string& recordPath, long long& size, QByteArray& digest) {
    std::vector<std::string> lines;
    if (ReadRegularFileLines(recordPath, kMaxRecordBytes, lines) != FileProblem::None) return false;
    bool sized = false;
    digest.clear();
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (key == "size") {
            sized = ParseBoundedInt(value, 1, kMaxModuleBytes, size);
        } else if (key == "sha256" && value.size() == kSha256HexDigits &&
                   value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            digest = QByteArray::fromStdString(value).toLower();
        }
    }
    return sized && !digest.isEmpty();
}

}  // namespace

std::string ModuleRecordPath(const std::string& modulePath) {
    return modulePath + ".record";
}

std::string ModuleRecordProblem(const std::string& path, const std::string& module) {
    long long size = 0;
    QByteArray digest;
    const bool recorded = readRecord(ModuleRecordPath(path), size, digest);
    std::string bytes;
    const FileProblem problem =
        ReadRegularFile(path, recorded ? static_cast<std::size_t>(size) : 0, bytes);
    if (problem == FileProblem::Missing) return module + " is missing";
    if (!recorded)
        return module + " cannot be checked: the record of its build, " + ModuleRecordPath(path) +
               ", is missing or damaged";
    const std::string damaged = module + " is damaged: ";
    switch (problem) {
        case FileProblem::None:
        case FileProblem::Missing:
            break;
        case FileProblem::NotRegular:
            return damaged + "it is not a regular file";
        case FileProblem::TooLarge:
            return damaged + "it is larger than the " + std::to_string(size) +
                   " bytes the build made";
        case FileProblem::Unreadable:
            return damaged + "it cannot be read";
    }
    if (static_cast<long long>(bytes.size()) != size)
        return damaged + "it has " + std::to_string(bytes.size()) + " bytes, the build made " +
               std::to_string(size);
    const QByteArray actual =
        QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), bytes.size()),
                                 QCryptographicHash::Sha256)
            .toHex();
    if (actual != digest) return damaged + "its bytes differ from those the build made";
    return "";
}

}  // namespace quotiva
