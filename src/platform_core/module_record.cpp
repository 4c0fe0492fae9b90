#include "platform_core/module_record.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "common/bounded_read.h"

// Asks for memory the program may run code from, where the kernel wants that said (older kernels
// do not know the flag and refuse it; see moduleMemory).
#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

namespace quotiva {

namespace {

// Larger than a module ever is, a debugging build's included: a record that claims more is
// damaged. A module is read whole into memory before it is checked, so this is also the most
// memory and time a check can take. The record itself is two short lines.
constexpr long long kMaxModuleBytes = 64LL * 1024 * 1024;
constexpr std::size_t kMaxRecordBytes = 4096;
constexpr int kSha256HexDigits = 64;
constexpr std::size_t kChunkBytes = 64 * 1024;

std::function<void(const std::string&)>& beforeLoad() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Closes a descriptor when it goes out of scope, unless released.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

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

// Memory of the process's own, named after the module, that can be sealed and run from.
int moduleMemory(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const int fd = ::memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
    if (fd >= 0 || errno != EINVAL) return fd;
    return ::memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
}

bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Copies `from` into `to`, stopping one byte past `limit`: the count copied, -1 when a read or a
// write failed.
long long copyBounded(int from, int to, long long limit) {
    std::vector<char> chunk(kChunkBytes);
    long long total = 0;
    while (total <= limit) {
        const auto want = static_cast<std::size_t>(
            std::min<long long>(static_cast<long long>(chunk.size()), limit + 1 - total));
        const ssize_t n = ::read(from, chunk.data(), want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        if (!writeAll(to, chunk.data(), static_cast<std::size_t>(n))) return -1;
        total += n;
    }
    return total;
}

// The SHA-256 of the first `size` bytes of `fd` in lower-case hex digits; empty when they cannot
// be read.
QByteArray digestOf(int fd, long long size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> chunk(kChunkBytes);
    long long offset = 0;
    while (offset < size) {
        const auto want = static_cast<std::size_t>(
            std::min<long long>(static_cast<long long>(chunk.size()), size - offset));
        const ssize_t n = ::pread(fd, chunk.data(), want, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        hash.addData(QByteArrayView(chunk.data(), n));
        offset += n;
    }
    return hash.result().toHex();
}

}  // namespace

std::string ModuleRecordPath(const std::string& modulePath) {
    return modulePath + ".record";
}

CheckedModule::CheckedModule(const std::string& path, const std::string& module) : path_(path) {
    long long size = 0;
    QByteArray digest;
    const bool recorded = readRecord(ModuleRecordPath(path), size, digest);
    // O_NONBLOCK: a FIFO in the module's place would otherwise wait for a writer.
    Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    const bool folder = file.fd < 0 && errno == EISDIR;
    if (file.fd < 0 && !folder) {
        problem_ = module + " is missing";
        return;
    }
    if (!recorded) {
        problem_ = module + " cannot be checked: the record of its build, " +
                   ModuleRecordPath(path) + ", is missing or damaged";
        return;
    }
    const std::string damaged = module + " is damaged: ";
    struct stat st {};
    if (!folder && ::fstat(file.fd, &st) != 0) {
        problem_ = damaged + "it cannot be read";
        return;
    }
    if (folder || !S_ISREG(st.st_mode)) {
        problem_ = damaged + "it is not a regular file";
        return;
    }
    const std::string larger =
        damaged + "it is larger than the " + std::to_string(size) + " bytes the build made";
    const auto ofSize = [&](long long bytes) {
        return damaged + "it has " + std::to_string(bytes) + " bytes, the build made " +
               std::to_string(size);
    };
    // The size before a byte is read: a file of another size, however large or sparse, is
    // refused at once.
    if (st.st_size > size) {
        problem_ = larger;
        return;
    }
    if (st.st_size != size) {
        problem_ = ofSize(st.st_size);
        return;
    }
    Fd memory{moduleMemory(path)};
    if (memory.fd < 0) {
        problem_ = module + " cannot be held in memory: " + std::strerror(errno);
        return;
    }
    const long long copied = copyBounded(file.fd, memory.fd, size);
    if (copied < 0) {
        problem_ = damaged + "it cannot be read";
        return;
    }
    // The file changed while it was read.
    if (copied != size) {
        problem_ = copied > size ? larger : ofSize(copied);
        return;
    }
    // Sealed before it is checked: no write, cut or growth reaches the bytes checked and loaded.
    if (::fcntl(memory.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) !=
        0) {
        problem_ = module + " cannot be held in memory: " + std::strerror(errno);
        return;
    }
    if (digestOf(memory.fd, size) != digest) {
        problem_ = damaged + "its bytes differ from those the build made";
        return;
    }
    memory_ = memory.release();
}

CheckedModule::~CheckedModule() {
    // A loaded module keeps its descriptor, and with it its name, for the rest of the run: the
    // system's loader knows a module by the name it was loaded by, and would hand a later
    // module loaded under a reused descriptor number the earlier one.
    if (memory_ >= 0 && !handle_) ::close(memory_);
}

CheckedModule::CheckedModule(CheckedModule&& other) noexcept
    : path_(std::move(other.path_)),
      problem_(std::move(other.problem_)),
      memory_(std::exchange(other.memory_, -1)),
      handle_(std::exchange(other.handle_, nullptr)) {}

void* CheckedModule::Load(const char* symbol, std::string& error) {
    if (!problem_.empty()) {
        error = problem_;
        return nullptr;
    }
    if (!handle_) {
        if (beforeLoad()) beforeLoad()(path_);
        // The loader opens the sealed copy itself through its descriptor's name.
        const std::string name = "/proc/self/fd/" + std::to_string(memory_);
        handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* said = ::dlerror();
            error = said ? said : "the system's loader refused it";
            // The loader names the descriptor, which says nothing to whoever reads the error.
            if (error.rfind(name + ": ", 0) == 0) error.erase(0, name.size() + 2);
            return nullptr;
        }
    }
    ::dlerror();
    void* address = ::dlsym(handle_, symbol);
    if (!address) error = std::string("it has no function ") + symbol;
    return address;
}

std::string ModuleRecordProblem(const std::string& path, const std::string& module) {
    return CheckedModule(path, module).Problem();
}

void SetBeforeModuleLoadForTests(std::function<void(const std::string& modulePath)> hook) {
    beforeLoad() = std::move(hook);
}

}  // namespace quotiva
