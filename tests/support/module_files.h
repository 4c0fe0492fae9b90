#pragma once
// A module's files as the build lays them (the module and its record beside it), and the ways
// the module's file can be changed under the program, for the tests of how a module is checked
// and loaded.

#include <QByteArray>
#include <QCryptographicHash>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform_core/module_record.h"

namespace quotiva::testing {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What the build records beside a module of these bytes.
inline std::string RecordOf(const std::string& bytes) {
    return "size=" + std::to_string(bytes.size()) + "\nsha256=" +
           QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
               .toHex()
               .toStdString() +
           "\n";
}

// The module's file at `path` (its folder made) and its record.
inline void LayModule(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
    WriteBytes(ModuleRecordPath(path), RecordOf(bytes));
}

// One way the module's file at a path is changed.
struct ModuleFileChange {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

// Another module, of `otherBytes`, put in the module's place: renamed over its file, as an
// update does, or written over it in place.
inline std::vector<ModuleFileChange> ReplacementsBy(const std::string& otherBytes) {
    return {
        {"another module renamed over it",
         [otherBytes](const std::string& path) {
             WriteBytes(path + ".new", otherBytes);
             std::filesystem::rename(path + ".new", path);
         }},
        {"another module written over it",
         [otherBytes](const std::string& path) { WriteBytes(path, otherBytes); }},
    };
}

}  // namespace quotiva::testing
