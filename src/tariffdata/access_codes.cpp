/*
 * Turns an access code into a one-line setting text and later tests an entered code against that
 * text. Making a setting hashes the code with its salt and joins scheme, iterations, salt and
 * digest with colons. Matching runs the other way: the entry's length is checked, the setting is
 * validated and taken apart, and the entry is hashed with the salt and iterations found there.
 * Both directions share one digest routine, so a change to it makes settings already stored stop
 * matching.
 */
#include "tariffdata/access_codes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <stdexcept>
#include <vector>

#include "common/bounded_read.h"
#include "common/text_rules.h"

namespace quotiva {

namespace {

constexpr const char* kScheme = "sha256";
constexpr std::size_t kDigestHexDigits = 64;

// The first hash is made before the loop, which starts at 1, so an iteration count of 3 means
// three hashes in all. Each further round feeds in the previous hash, the salt and the code, in
// that order.
QByteArray digest(const QByteArray& code, const QByteArray& salt, int iterations) {
    QByteArray h = QCryptographicHash::hash(salt + code, QCryptographicHash::Sha256);
    for (int i = 1; i < iterations; ++i)
        h = QCryptographicHash::hash(h + salt + code, QCryptographicHash::Sha256);
    return h;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    // Differences gather in diff over the whole length, with no early exit, so the time taken does
    // not tell where the first differing byte is.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// True for an empty text too, so callers check the length themselves.
bool isHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::vector<std::string> splitColons(const std::string& s) {
    // Starts with one empty part, so the result is never empty; a trailing colon adds an empty
    // last part, and "a::b" gives three.
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A setting known to be well formed, taken apart.
struct ParsedSetting {
    int iterations = 0;
    QByteArray salt;
    QByteArray stored;
};

// The iterations: digits only (no sign, no blank) from 1 to the bound.
bool parseIterations(const std::string& text, int& out) {
    long long n = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        !ParseBoundedInt(text, 1, kMaxAccessCodeIterations, n))
        return false;
    out = static_cast<int>(n);
    return true;
}

bool parse(const std::string& setting, ParsedSetting& out) {
    // The indexing, the ignored result of parseIterations and the hex decoding below all rely on
    // this check; fromHex would skip invalid characters rather than fail.
    if (!AccessCodeSettingProblem(setting).empty()) return false;
    const std::vector<std::string> parts = splitColons(setting);
    parseIterations(parts[1], out.iterations);
    out.salt = QByteArray::fromHex(QByteArray::fromStdString(parts[2]));
    out.stored = QByteArray::fromHex(QByteArray::fromStdString(parts[3]));
    return true;
}

bool isAcceptedCode(const std::string& code) {
    const std::size_t n = CharCount(code);
    return n > 0 && n <= static_cast<std::size_t>(kMaxAccessCodeLength);
}

}  // namespace

std::string AccessCodeSetting(const std::string& code, const std::string& salt, int iterations) {
    const QByteArray s = QByteArray::fromStdString(salt);
    const QByteArray h = digest(QByteArray::fromStdString(code), s, iterations);
    return std::string(kScheme) + ":" + std::to_string(iterations) + ":" + s.toHex().toStdString() +
           ":" + h.toHex().toStdString();
}

std::string NewAccessCodeSetting(const std::string& code) {
    if (!isAcceptedCode(code))
        throw std::invalid_argument("An access code is 1 to " +
                                    std::to_string(kMaxAccessCodeLength) + " characters long.");
    std::string salt(16, '\0');
    // Each byte is drawn from 0 to 255, zero included; the salt is carried by length, not as a
    // terminated string.
    for (char& c : salt) c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return AccessCodeSetting(code, salt);
}

std::string AccessCodeSettingProblem(const std::string& setting) {
    const std::string form = " (the form is sha256:<iterations>:<salt, hex>:<digest, hex>)";
    const std::vector<std::string> parts = splitColons(setting);
    if (parts.size() != 4 || parts[0] != kScheme) return "It is not an access code" + form + ".";
    int iterations = 0;
    if (!parseIterations(parts[1], iterations))
        return "Its iterations \"" + LeftChars(parts[1], 20) +
               "\" are not a whole number from 1 to " + std::to_string(kMaxAccessCodeIterations) +
               ".";
    const std::string& salt = parts[2];
    // Two digits make a byte, so with bounds of 8 and 64 bytes the text has 16 to 128 digits, and
    // 17 is refused as odd.
    if (!isHex(salt) || salt.size() % 2 != 0 ||
        salt.size() < 2 * static_cast<std::size_t>(kMinAccessCodeSaltBytes) ||
        salt.size() > 2 * static_cast<std::size_t>(kMaxAccessCodeSaltBytes))
        return "Its salt is not " + std::to_string(kMinAccessCodeSaltBytes) + " to " +
               std::to_string(kMaxAccessCodeSaltBytes) + " bytes written as hex digits.";
    if (!isHex(parts[3]) || parts[3].size() != kDigestHexDigits)
        return "Its digest is not 64 hex digits.";
    return {};
}

bool AccessCodeMatches(const std::string& setting, const std::string& entered) {
    ParsedSetting p;
    // The length test comes first, so an overlong entry is turned away before any parsing or
    // hashing.
    if (!isAcceptedCode(entered) || !parse(setting, p)) return false;
    return constantTimeEqual(digest(QByteArray::fromStdString(entered), p.salt, p.iterations),
                             p.stored);
}

}  // namespace quotiva
