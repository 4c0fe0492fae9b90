#pragma once
// The program's help set: one index file (the file the main window names, "help/q2002.hlp")
// listing the topics, the contents page, the help-on-help page, the context numbers and the
// keywords; the topics are HTML pages in the same folder. One entry a line, fields separated by
// tabs, ";" starts a comment line:
//
//   title       <TAB> Quotiva Help
//   contents    <TAB> contents.htm
//   helponhelp  <TAB> usinghelp.htm
//   topic       <TAB> points.htm <TAB> Points and the city list      (in contents order)
//   context     <TAB> 30 <TAB> index.htm
//   keyword     <TAB> city list <TAB> points.htm
//
// Topic names are plain file names in the help folder: the index cannot send the viewer
// elsewhere on the disk. The files themselves are read only when they are regular files of a
// size their kind never exceeds, and only when they lie inside the help folder once links are
// resolved: a topic or picture that is a symbolic link to a file elsewhere is refused.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace quotiva {

// The number of every help file problem the viewer tells: the index, a topic or a picture of
// the help set is missing, no regular file, larger than its kind ever is, or outside the help
// folder.
inline constexpr int kErrHelpFile = 21101;

// Size limits by what a file holds. The index lists a few hundred entries at most. A topic is a
// page of text; the limit also keeps the viewer quick on a page of one long word, whose layout
// time grows with the square of the word's length (a second at this size, minutes at 5 MB).
inline constexpr std::size_t kMaxHelpIndexBytes = 256 * 1024;
inline constexpr std::size_t kMaxHelpTopicBytes = 64 * 1024;
inline constexpr std::size_t kMaxHelpPictureBytes = 2 * 1024 * 1024;

struct HelpTopic {
    std::string file;
    std::string title;
};

struct HelpKeyword {
    std::string text;
    std::string file;
};

struct HelpSet {
    std::string folder;  // where the index file and the topics lie
    std::string title;
    std::string contents;    // the contents page's topic file
    std::string helpOnHelp;  // the help-on-help topic file
    std::vector<HelpTopic> topics;
    std::map<int, std::string> contexts;
    std::vector<HelpKeyword> keywords;  // sorted by text, letter case ignored
    // Why the index could not be used ("" when it could); a set with an error has no entries.
    std::string error;

    // The full path of a topic file.
    std::string TopicPath(const std::string& file) const { return folder + "/" + file; }
};

// Reads and checks an index file. A missing, unreadable or oversized file or one that is no
// regular file, a line that does not parse, a topic name that is not a plain file name, or an
// entry naming a topic file that does not exist gives a set whose `error` says which file and
// line.
HelpSet ReadHelpSet(const std::string& indexPath);

// Reads a file of the help set (a topic, a picture) into out when it lies inside `folder` once
// every symbolic link is resolved, is a regular file and holds at most maxBytes. Returns ""
// then, otherwise a sentence naming the file and what is wrong; out is left empty.
std::string ReadHelpFile(const std::string& folder, const std::string& path,
                         std::size_t maxBytes, std::string& out);

// Positions in `set.keywords` of the keywords that begin with `typed`, letter case and leading
// blanks ignored; every keyword for an empty text.
std::vector<std::size_t> FilterKeywords(const HelpSet& set, const std::string& typed);

// Whether a topic name is a plain file name of an HTML page ("points.htm").
bool IsPlainTopicName(const std::string& file);

}  // namespace quotiva
