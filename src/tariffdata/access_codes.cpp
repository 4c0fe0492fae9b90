#include "tariffdata/access_codes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace quotiva {

namespace {

constexpr const char* kScheme = "sha256";
// Far above any setting a carrier would choose, and low enough that a damaged file cannot make
// the window hang for minutes.
constexpr int kMaxIterations = 10000000;

QByteArray digest(const QByteArray& code, const QByteArray& salt, int iterations) {
    QByteArray h = QCryptographicHash::hash(salt + code, QCryptographicHash::Sha256);
    for (int i = 1; i < iterations; ++i)
        h = QCryptographicHash::hash(h + salt + code, QCryptographicHash::Sha256);
    return h;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

std::string AccessCodeSetting(const std::string& code, const std::string& salt, int iterations) {
    const QByteArray s = QByteArray::fromStdString(salt);
    const QByteArray h = digest(QByteArray::fromStdString(code), s, iterations);
    return std::string(kScheme) + ":" + std::to_string(iterations) + ":" + s.toHex().toStdString() +
           ":" + h.toHex().toStdString();
}

std::string NewAccessCodeSetting(const std::string& code) {
    std::string salt(16, '\0');
    for (char& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return AccessCodeSetting(code, salt);
}

bool AccessCodeMatches(const std::string& setting, const std::string& entered) {
    const QStringList parts = QString::fromStdString(setting).split(':');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray stored = QByteArray::fromHex(parts[3].toLatin1());
    if (salt.isEmpty() || stored.size() != 32) return false;
    return constantTimeEqual(digest(QByteArray::fromStdString(entered), salt, iterations), stored);
}

}  // namespace quotiva
