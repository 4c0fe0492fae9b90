#pragma once
// The ways a module the program loads when first needed can be unusable, for the tests of its
// loader: each lays a module file (and its record) out at a path, from the module the build made,
// and names a phrase the loader's refusal holds.

#include <QByteArray>
#include <QCryptographicHash>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform_core/module_record.h"

namespace quotiva::testing {

struct UnusableModule {
    const char* what;
    std::function<void()> lay;
    std::string says;
};

namespace detail {

inline std::string ReadModuleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteModuleFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace detail

// Missing; without its record; cut short; with a changed byte; and a file that is no shared
// object at all, with a record that matches it (checked, and still refused), each laid out at
// `module` from the module the build made at `built`. A case lays its files over a folder that
// holds neither the module nor its record.
inline std::vector<UnusableModule> UnusableModules(const std::string& built,
                                                   const std::string& module) {
    using detail::WriteModuleFile;
    const std::string bytes = detail::ReadModuleFile(built);
    const std::string record = detail::ReadModuleFile(ModuleRecordPath(built));
    std::string changed = bytes;
    if (!changed.empty())
        changed[changed.size() / 2] = static_cast<char>(~changed[changed.size() / 2]);
    const std::string garbage(4096, 'x');
    const std::string garbageRecord =
        "size=4096\nsha256=" +
        QCryptographicHash::hash(QByteArray::fromStdString(garbage), QCryptographicHash::Sha256)
            .toHex()
            .toStdString() +
        "\n";
    const std::string recordPath = ModuleRecordPath(module);
    return {
        {"missing", [] {}, "is missing"},
        {"no record", [=] { WriteModuleFile(module, bytes); }, "the record of its build"},
        {"cut short",
         [=] {
             WriteModuleFile(module, bytes.substr(0, bytes.size() / 2));
             WriteModuleFile(recordPath, record);
         },
         "is damaged: it has"},
        {"a changed byte",
         [=] {
             WriteModuleFile(module, changed);
             WriteModuleFile(recordPath, record);
         },
         "its bytes differ"},
        {"not a module",
         [=] {
             WriteModuleFile(module, garbage);
             WriteModuleFile(recordPath, garbageRecord);
         },
         "does not load"},
    };
}

}  // namespace quotiva::testing
