#include "tariffdata/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/bounded_read.h"
#include "common/numeric.h"

namespace quotiva {

namespace {
const char* const kCarrierSections[] = {"floors", "discounts", "guarantee", "version",
                                        "ak", "hi", "pr", "batch", "carrier"};
}

void SettingsStore::Source::reindex() {
    keys.clear();
    for (const QString& k : settings->allKeys()) keys[k.toLower().toStdString()] = k.toStdString();
}

namespace {

// Why a user's settings file cannot be used: "" when it is a regular file within the limit, or
// when nothing is there (the first save makes it). Checked before QSettings opens it, which
// would wait for ever on a FIFO and read a file of any size whole.
std::string UserFileProblemOf(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return "";
    std::string text;
    const FileProblem p = ReadRegularFile(file, SettingsStore::kMaxUserFileBytes, text);
    return DescribeFileProblem(p, file, SettingsStore::kMaxUserFileBytes);
}

}  // namespace

SettingsStore::SettingsStore(const std::string& userFile, const std::string& carrierFile)
    : userFile_(userFile), userFileProblem_(UserFileProblemOf(userFile)), carrierFile_(carrierFile) {
    // A carrier's file that is there but no regular file would block start-up in the read, and
    // a huge one hold it up: neither is read (the start-up check refuses them).
    std::string text;
    carrierFileProblem_ = ReadRegularFile(carrierFile, kMaxCarrierFileBytes, text);
    user_.settings = std::make_unique<QSettings>(
        userFileProblem_.empty() ? QString::fromStdString(userFile) : QString(),
        QSettings::IniFormat);
    carrier_.settings = std::make_unique<QSettings>(
        carrierFileProblem_ == FileProblem::None ? QString::fromStdString(carrierFile) : QString(),
        QSettings::IniFormat);
    user_.reindex();
    carrier_.reindex();
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::DefaultUserFile() {
    // Where QSettings keeps an INI file of the user scope; a QSettings made only to ask its
    // file name would already read the file (and the system-wide ones).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/TQ2002/TQ2002.ini";
}

std::string SettingsStore::CarrierFile(const std::string& installDir) {
    return installDir + "/data/tq2002.ini";
}

std::string SettingsStore::lowerPath(const std::string& section, const std::string& key) {
    std::string p;
    p.reserve(section.size() + 1 + key.size());
    p += section;
    p += '/';
    p += key;
    // Section and key names are ASCII: folded by hand, without the locale.
    for (char& c : p) {
        if (c == '\\') c = '/';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return p;
}

bool SettingsStore::IsCarrierPath(const std::string& path) {
    if (path == "default class/density") return true;
    const std::string_view top = std::string_view(path).substr(0, path.find('/'));
    return std::find(std::begin(kCarrierSections), std::end(kCarrierSections), top) !=
           std::end(kCarrierSections);
}

bool SettingsStore::IsCarrierKey(const std::string& section, const std::string& key) {
    return IsCarrierPath(lowerPath(section, key));
}

std::string SettingsStore::readFrom(const Source& s, const std::string& path,
                                    const std::string& def) {
    auto it = s.keys.find(path);
    if (it == s.keys.end()) return def;
    const QVariant v = s.settings->value(QString::fromStdString(it->second));
    // An INI value with unquoted commas reads back as a list; the setting is the whole text.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',').toStdString();
    return v.toString().toStdString();
}

std::string SettingsStore::GetSetting(const std::string& section, const std::string& key,
                                      const std::string& def) const {
    const std::string path = lowerPath(section, key);
    return readFrom(IsCarrierPath(path) ? carrier_ : user_, path, def);
}

double SettingsStore::GetNumber(const SettingKey& k) const { return Val(Get(k)); }

void SettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                const std::string& value) {
    SaveAll({{SettingKey{section.c_str(), key.c_str(), ""}, value}});
}

void SettingsStore::SaveAll(const std::vector<std::pair<SettingKey, std::string>>& values) {
    for (const auto& [k, value] : values)
        if (IsCarrierKey(k.section, k.key))
            throw std::logic_error(std::string("the carrier's setting ") + k.section + "/" + k.key +
                                   " is read only");
    // A file that could not be read is not written over either: it stays as the user left it.
    if (!userFileProblem_.empty())
        throw std::runtime_error(userFileProblem_ + " Nothing was saved.");
    // What each key held, put back when the file cannot be written, so a later save does not
    // write values the user was told were not stored.
    std::vector<std::pair<std::string, std::optional<std::string>>> earlier;
    for (const auto& [k, value] : values) {
        const std::string path = lowerPath(k.section, k.key);
        auto it = user_.keys.find(path);
        earlier.emplace_back(path, it == user_.keys.end()
                                       ? std::nullopt
                                       : std::optional<std::string>(readFrom(user_, path, "")));
        store(k.section, k.key, value);
    }
    try {
        writeUserFile();
    } catch (...) {
        for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
            const QString stored = QString::fromStdString(user_.keys.at(it->first));
            if (it->second)
                user_.settings->setValue(stored, QString::fromStdString(*it->second));
            else
                user_.settings->remove(stored);
        }
        user_.reindex();
        throw;
    }
}

namespace {

// The lock file that Qt's writer of the settings holds while it writes (it keeps an flock on it
// for as long as it holds it), when it was left by a writer that is gone: a copy of the program
// killed while writing, or one that never got as far as naming itself. Its flock went with it, so
// it is removed at once instead of being waited for until it is old enough to count as stale;
// the process number it names is not asked after, as a number is soon used again by another
// process. One still held is left for the writer to wait on. Something at the lock's place that
// is no regular file (a FIFO would block the read of the holder's number for ever) is no lock of
// ours and goes too; one that cannot go (a folder with files) stops the save.
void ClearDeadLock(const QString& settingsFile) {
    const std::string path = (settingsFile + ".lock").toStdString();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    // Non-blocking: a FIFO would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    const bool held = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // Removed while its flock is ours, so no writer can be taking it meanwhile.
    if (!held) std::filesystem::remove(path, ec);
    if (fd >= 0) ::close(fd);
    if (!held && std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        throw std::runtime_error("The settings file's lock '" + path +
                                 "' is in the way and cannot be removed.");
}

}  // namespace

void SettingsStore::store(const std::string& section, const std::string& key,
                          const std::string& value) {
    if (IsCarrierKey(section, key))
        throw std::logic_error("the carrier's setting " + section + "/" + key + " is read only");
    const std::string path = lowerPath(section, key);
    auto it = user_.keys.find(path);
    QString stored;
    if (it != user_.keys.end()) {
        stored = QString::fromStdString(it->second);
    } else {
        stored = QString::fromStdString(section + "/" + key);
        stored.replace('\\', '/');
    }
    user_.settings->setValue(stored, QString::fromStdString(value));
    user_.keys[path] = stored.toStdString();
}

SettingsSaveTurn::SettingsSaveTurn(const std::string& userFile,
                                   const std::function<void()>& waiting) {
    const std::filesystem::path folder = std::filesystem::path(userFile).parent_path();
    std::error_code ec;
    // The first save makes the folder; the writer would make it anyway.
    std::filesystem::create_directories(folder.empty() ? "." : folder, ec);
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (waiting) waiting();
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

SettingsSaveTurn::~SettingsSaveTurn() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the flock
}

void SettingsStore::writeUserFile() {
    const SettingsSaveTurn turn(userFile_, waitingForTurnHook);
    ClearDeadLock(user_.settings->fileName());
    user_.settings->sync();
    if (user_.settings->status() != QSettings::NoError)
        throw std::runtime_error("The settings file '" + user_.settings->fileName().toStdString() +
                                 "' could not be written.");
    user_.reindex();
}

}  // namespace quotiva
