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
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/bounded_read.h"
#include "common/numeric.h"
#include "tariffdata/data_error.h"

namespace quotiva {

namespace {
// A save's list of the files beside the settings: a handful of names.
constexpr std::size_t kMaxListBytes = 64 * 1024;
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
        throw DataError(kErrSettingsNotSaved, userFileProblem_ + " Nothing was saved.");
    writeUserFile(values);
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
        throw DataError(kErrSettingsNotSaved, "The settings file's lock '" + path +
                                                  "' is in the way and cannot be removed. "
                                                  "Nothing was saved.");
}

}  // namespace

namespace {

std::string Seconds(std::chrono::milliseconds d) {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    return s == 1 ? "1 second" : s > 1 ? std::to_string(s) + " seconds"
                                       : std::to_string(d.count()) + " milliseconds";
}

}  // namespace

SettingsSaveTurn::SettingsSaveTurn(const std::string& userFile, std::chrono::milliseconds limit,
                                   const std::function<void()>& waiting) {
    const std::filesystem::path parent = std::filesystem::path(userFile).parent_path();
    const std::filesystem::path folder = parent.empty() ? "." : parent;
    std::error_code ec;
    // The first save makes the folder; the writer would make it anyway.
    std::filesystem::create_directories(folder, ec);
    lock_.emplace(folder.string(), limit, waiting);
    if (lock_->state() == FolderLock::State::NoFolder)
        problem_ = "The settings file '" + userFile +
                   "' could not be written: its folder cannot be made or opened. Nothing was "
                   "saved.";
    else if (lock_->state() == FolderLock::State::Elsewhere)
        problem_ = "The settings file '" + userFile +
                   "' is being saved by another copy of Quotiva, which has not finished within " +
                   Seconds(limit) + " (it may be stopped). Nothing was saved.";
}

namespace {

// The list of the files of the writer's form that a save under way found: "<file>.save-list".
std::string SaveListOf(const std::string& userFile) {
    return userFile + ".save-list";
}

// The files of the writer's form beside the settings file: regular files "<file>.XXXXXX", six
// letters.
std::vector<std::string> WriterFormFiles(const std::string& userFile) {
    const std::filesystem::path file(userFile);
    const std::string prefix = file.filename().string() + ".";
    const std::filesystem::path parent = file.parent_path();
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(parent.empty() ? "." : parent, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            continue;
        std::error_code kind;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(it->path(), kind)))
            names.push_back(name);
    }
    return names;
}

}  // namespace

void MarkSaveUnderWay(const std::string& userFile) {
    std::string list;
    for (const std::string& name : WriterFormFiles(userFile)) list += name + '\n';
    // Written whole under another name and renamed into place, so a list cut short by a kill is
    // never read as one that leaves out a file that was there.
    const std::string listPath = SaveListOf(userFile);
    const std::string part = listPath + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << list;
        if (!out.flush()) throw DataError(kErrSettingsNotSaved, "The settings file '" + userFile +
                                                                    "' could not be written. "
                                                                    "Nothing was saved.");
    }
    std::error_code ec;
    std::filesystem::rename(part, listPath, ec);
    if (ec)
        throw DataError(kErrSettingsNotSaved,
                        "The settings file '" + userFile + "' could not be written. Nothing was saved.");
}

void EndSaveUnderWay(const std::string& userFile) {
    std::error_code ec;
    std::filesystem::remove(SaveListOf(userFile), ec);
}

int ClearKilledSaves(const std::string& userFile) {
    const std::string listPath = SaveListOf(userFile);
    std::error_code ec;
    std::filesystem::remove(listPath + ".part", ec);
    std::string list;
    // No list: the last save ended, and left nothing of its own.
    if (ReadRegularFile(listPath, kMaxListBytes, list) != FileProblem::None) return 0;
    std::vector<std::string> before;
    for (std::size_t at = 0, end; at < list.size(); at = end + 1) {
        end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        before.push_back(list.substr(at, end - at));
    }
    int removed = 0;
    const std::filesystem::path parent = std::filesystem::path(userFile).parent_path();
    for (const std::string& name : WriterFormFiles(userFile)) {
        if (std::find(before.begin(), before.end(), name) != before.end()) continue;
        std::error_code gone;
        if (std::filesystem::remove((parent.empty() ? "." : parent) / name, gone)) ++removed;
    }
    EndSaveUnderWay(userFile);
    return removed;
}

void SettingsStore::writeUserFile(const std::vector<std::pair<SettingKey, std::string>>& values) {
    const SettingsSaveTurn turn(userFile_, turnWait, waitingForTurnHook);
    if (!turn.held()) throw DataError(kErrSettingsNotSaved, turn.problem());
    // What lies at the file's place now: another program may have put a FIFO there since the
    // start, which the writer's read of the file would wait on for ever.
    const std::string problem = UserFileProblemOf(userFile_);
    if (!problem.empty()) throw DataError(kErrSettingsNotSaved, problem + " Nothing was saved.");
    ClearDeadLock(QString::fromStdString(userFile_));
    ClearKilledSaves(userFile_);
    MarkSaveUnderWay(userFile_);
    // However the save ends but by a kill, the list goes with it.
    struct Ended {
        const std::string& file;
        ~Ended() { EndSaveUnderWay(file); }
    } ended{userFile_};
    // A writer of its own for this save, made and synced within the turn: a QSettings with
    // changes not yet written writes them when it is destroyed or when the event loop comes to
    // it, outside any turn, and would wait there for ever on the lock file of a stopped copy.
    // It shares Qt's copy of the file with user_.settings, which therefore reads what it writes.
    QSettings writer(QString::fromStdString(userFile_), QSettings::IniFormat);
    // The keys as they stand now, another copy's included.
    user_.reindex();
    // What each key held, put back when the file cannot be written, so a later save does not
    // write values the user was told were not stored.
    std::vector<std::pair<QString, std::optional<std::string>>> earlier;
    for (const auto& [k, value] : values) {
        const std::string path = lowerPath(k.section, k.key);
        auto it = user_.keys.find(path);
        QString stored;
        if (it != user_.keys.end()) {
            stored = QString::fromStdString(it->second);
            earlier.emplace_back(stored, readFrom(user_, path, ""));
        } else {
            stored = QString::fromStdString(std::string(k.section) + "/" + k.key);
            stored.replace('\\', '/');
            earlier.emplace_back(stored, std::nullopt);
        }
        writer.setValue(stored, QString::fromStdString(value));
        // A key saved twice in one call is stored once, under the name it got first.
        user_.keys.emplace(path, stored.toStdString());
    }
    writer.sync();
    if (writer.status() != QSettings::NoError) {
        for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
            if (it->second)
                writer.setValue(it->first, QString::fromStdString(*it->second));
            else
                writer.remove(it->first);
        }
        // Within the turn, and leaving nothing for the writer to write when it goes.
        writer.sync();
        user_.reindex();
        throw DataError(kErrSettingsNotSaved, "The settings file '" + userFile_ +
                                                  "' could not be written. Nothing was saved.");
    }
    user_.reindex();
}

}  // namespace quotiva
