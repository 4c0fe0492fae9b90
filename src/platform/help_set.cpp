/*
 * Reads a tab-separated help index into a HelpSet, loads files from inside the help folder up to a
 * size limit, and finds the keywords that begin with what was typed. Index problems come back in
 * the set's error text, file problems as a returned message. Topic names are checked while the
 * index is read, whereas file reading makes its own check on the resolved path. Filtering gives
 * positions in the set's sorted keyword list, so they belong to that set alone.
 */
#include "platform/help_set.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/bounded_read.h"

namespace quotiva {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Signs are refused before parsing, and the upper bound keeps the cast to int from overflowing.
// `out` is written only on success.
bool wholeNumber(const std::string& s, int& out) {
    long long v = 0;
    if (s.empty() || s[0] == '+' || s[0] == '-' || !ParseBoundedInt(s, 0, 999999999, v)) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// With no separators allowed and no leading dot, the name cannot lead out of the folder: "a-1.htm"
// passes, "../a.htm" fails on its first character.
bool IsPlainTopicName(const std::string& file) {
    if (file.empty() || file[0] == '.') return false;
    for (char c : file) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '-' && c != '.') return false;
    }
    const std::string l = lower(file);
    return endsWith(l, ".htm") || endsWith(l, ".html");
}

HelpSet ReadHelpSet(const std::string& indexPath) {
    HelpSet set;
    const QFileInfo info(QString::fromStdString(indexPath));
    set.folder = info.absolutePath().toStdString();
    std::string text;
    const FileProblem problem = ReadRegularFile(indexPath, kMaxHelpIndexBytes, text);
    if (problem != FileProblem::None) {
        set.error = "The help file cannot be read. " +
                    DescribeFileProblem(problem, indexPath, kMaxHelpIndexBytes);
        return set;
    }
    QStringList lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    // Starts from a fresh set, so entries read before the damaged line are dropped and only the
    // folder and error remain.
    auto failAt = [&](int lineNo, const std::string& why) {
        HelpSet bad;
        bad.folder = set.folder;
        bad.error = "The help file " + indexPath + " is damaged at line " +
                    std::to_string(lineNo) + ": " + why + ".";
        return bad;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        // Splits the untrimmed line, since trimming would remove a trailing tab: "title" plus a
        // tab still gives two parts, the second empty.
        const QStringList f = lines[i].split('\t');
        std::vector<std::string> parts;
        for (const QString& p : f) parts.push_back(p.trimmed().toStdString());
        const std::string& kind = parts[0];
        const int lineNo = i + 1;
        std::string topic;
        if (kind == "title" && parts.size() == 2) {
            set.title = parts[1];
        } else if ((kind == "contents" || kind == "helponhelp") && parts.size() == 2) {
            topic = parts[1];
            (kind == "contents" ? set.contents : set.helpOnHelp) = topic;
        } else if (kind == "topic" && parts.size() == 3) {
            topic = parts[1];
            set.topics.push_back({topic, parts[2]});
        } else if (kind == "context" && parts.size() == 3) {
            int number = 0;
            if (!wholeNumber(parts[1], number)) return failAt(lineNo, "context number");
            topic = parts[2];
            set.contexts[number] = topic;
        } else if (kind == "keyword" && parts.size() == 3 && !parts[1].empty()) {
            topic = parts[2];
            set.keywords.push_back({parts[1], topic});
        } else {
            return failAt(lineNo, "unknown entry");
        }
        // A title line leaves `topic` empty and has no file to check.
        if (topic.empty()) continue;
        if (!IsPlainTopicName(topic)) return failAt(lineNo, "topic name " + topic);
        if (!QFileInfo::exists(QString::fromStdString(set.TopicPath(topic))))
            return failAt(lineNo, "no topic " + topic);
    }
    // Sorted without regard to case; keywords that differ only in case, or not at all, keep their
    // index order.
    std::stable_sort(set.keywords.begin(), set.keywords.end(),
                     [](const HelpKeyword& a, const HelpKeyword& b) {
                         return lower(a.text) < lower(b.text);
                     });
    return set;
}

std::string ReadHelpFile(const std::string& folder, const std::string& path,
                         std::size_t maxBytes, std::string& out) {
    namespace fs = std::filesystem;
    out.clear();
    std::error_code ec;
    // Both paths are resolved through symbolic links before they are compared, so a link inside
    // the folder that points elsewhere is refused.
    const fs::path home = fs::canonical(folder, ec);
    if (ec) return "The help folder '" + folder + "' is missing.";
    const fs::path real = fs::canonical(path, ec);
    if (ec) return DescribeFileProblem(FileProblem::Missing, path, maxBytes);
    // Inside: the resolved path runs down from the resolved folder, never up out of it.
    const fs::path rel = real.lexically_relative(home);
    if (rel.empty() || *rel.begin() == "..")
        return "The file '" + path + "' lies outside the help folder '" + folder + "'.";
    // Reads the resolved path but names the requested one in the message.
    return DescribeFileProblem(ReadRegularFile(real.string(), maxBytes, out), path, maxBytes);
}

std::vector<std::size_t> FilterKeywords(const HelpSet& set, const std::string& typed) {
    std::string t = typed;
    // When only spaces were typed, the search gives npos and everything is erased; the empty
    // prefix then matches every keyword.
    t.erase(0, t.find_first_not_of(' '));
    t = lower(t);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < set.keywords.size(); ++i)
        if (lower(set.keywords[i].text).compare(0, t.size(), t) == 0) out.push_back(i);
    return out;
}

}  // namespace quotiva
