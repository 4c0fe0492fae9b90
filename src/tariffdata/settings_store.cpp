#include "tariffdata/settings_store.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/numeric.h"

namespace quotiva {

namespace {
const char* const kCarrierSections[] = {"floors", "discounts", "guarantee", "version",
                                        "ak", "hi", "pr", "carrier"};
}

void SettingsStore::Source::reindex() {
    keys.clear();
    for (const QString& k : settings->allKeys()) keys[k.toLower().toStdString()] = k.toStdString();
}

SettingsStore::SettingsStore(const std::string& userFile, const std::string& carrierFile) {
    user_.settings = std::make_unique<QSettings>(QString::fromStdString(userFile),
                                                 QSettings::IniFormat);
    carrier_.settings = std::make_unique<QSettings>(QString::fromStdString(carrierFile),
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
    user_.settings->sync();
    if (user_.settings->status() != QSettings::NoError)
        throw std::runtime_error("The settings file '" + user_.settings->fileName().toStdString() +
                                 "' could not be written.");
    user_.reindex();
}

}  // namespace quotiva
