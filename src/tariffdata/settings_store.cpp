#include "tariffdata/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <signal.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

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

SettingsStore::SettingsStore(const std::string& userFile, const std::string& carrierFile)
    : carrierFile_(carrierFile) {
    // A settings file that is there but no regular file (a FIFO, a device) would block start-up
    // in the read: it is not read (the start-up check refuses the carrier's).
    const auto readable = [](const std::string& f) {
        std::error_code ec;
        return !std::filesystem::exists(f, ec) || std::filesystem::is_regular_file(f, ec);
    };
    user_.settings = std::make_unique<QSettings>(
        readable(userFile) ? QString::fromStdString(userFile) : QString(), QSettings::IniFormat);
    carrier_.settings = std::make_unique<QSettings>(
        readable(carrierFile) ? QString::fromStdString(carrierFile) : QString(),
        QSettings::IniFormat);
    user_.reindex();
    carrier_.reindex();
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::DefaultUserFile() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "TQ2002", "TQ2002");
    return s.fileName().toStdString();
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

// A lock file left by a copy of the program that was killed while writing the settings: its
// holder is gone (or it never got as far as naming one), so it is removed at once instead of
// being waited for until it is old enough to count as stale.
void ClearDeadLock(const QString& settingsFile) {
    const QString path = settingsFile + ".lock";
    if (!QFileInfo::exists(path)) return;
    QFile f(path);
    qint64 pid = 0;
    if (f.open(QIODevice::ReadOnly)) pid = f.readLine().trimmed().toLongLong();
    f.close();
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) return;
    QFile::remove(path);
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

void SettingsStore::writeUserFile() {
    ClearDeadLock(user_.settings->fileName());
    user_.settings->sync();
    if (user_.settings->status() != QSettings::NoError)
        throw std::runtime_error("The settings file '" + user_.settings->fileName().toStdString() +
                                 "' could not be written.");
    user_.reindex();
}

}  // namespace quotiva
