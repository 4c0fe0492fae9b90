#include "tariffdata/settings_store.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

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
    std::string p = section + "/" + key;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::transform(p.begin(), p.end(), p.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return p;
}

bool SettingsStore::IsCarrierKey(const std::string& section, const std::string& key) {
    const std::string path = lowerPath(section, key);
    if (path == "default class/density") return true;
    const std::string top = path.substr(0, path.find('/'));
    return std::find(std::begin(kCarrierSections), std::end(kCarrierSections), top) !=
           std::end(kCarrierSections);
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
    return readFrom(IsCarrierKey(section, key) ? carrier_ : user_, path, def);
}

double SettingsStore::GetNumber(const SettingKey& k) const { return Val(Get(k)); }

void SettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                const std::string& value) {
    if (IsCarrierKey(section, key))
        throw std::logic_error("the carrier's setting " + section + "/" + key + " is read only");
    user_.settings->setValue(QString::fromStdString(storedUserKey(section, key)),
                             QString::fromStdString(value));
    user_.settings->sync();
    if (user_.settings->status() != QSettings::NoError)
        throw std::runtime_error("The settings file '" + user_.settings->fileName().toStdString() +
                                 "' could not be written.");
    user_.reindex();
}

std::string SettingsStore::storedUserKey(const std::string& section, const std::string& key) const {
    auto it = user_.keys.find(lowerPath(section, key));
    if (it != user_.keys.end()) return it->second;
    std::string stored = section + "/" + key;
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return stored;
}

void SettingsStore::SaveAll(const std::vector<std::pair<SettingKey, std::string>>& values) {
    for (const auto& [k, v] : values)
        if (IsCarrierKey(k.section, k.key))
            throw std::logic_error(std::string("the carrier's setting ") + k.section + "/" + k.key +
                                   " is read only");
    // What each key held, to put back if the file cannot be written.
    std::vector<std::pair<QString, QVariant>> earlier;
    for (const auto& [k, v] : values) {
        const QString stored = QString::fromStdString(storedUserKey(k.section, k.key));
        earlier.emplace_back(stored, user_.settings->value(stored));
        user_.settings->setValue(stored, QString::fromStdString(v));
    }
    user_.settings->sync();
    if (user_.settings->status() != QSettings::NoError) {
        for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
            if (it->second.isValid())
                user_.settings->setValue(it->first, it->second);
            else
                user_.settings->remove(it->first);
        }
        throw std::runtime_error("The settings file '" + user_.settings->fileName().toStdString() +
                                 "' could not be written.");
    }
    user_.reindex();
}

}  // namespace quotiva
