#pragma once
// The record the build writes beside each module the program loads when first needed (the web
// engine's, the PDF forms'): the module's name and ".record", holding "size=" its length in bytes
// and "sha256=" the SHA-256 of its bytes, one to a line. Only a module that matches it is
// loaded: the system's loader trusts a module's headers, and a module cut short ends the program
// when a page its headers promise is touched.
//
// The module's file is read once into memory of the program's own, sealed so that nothing can
// change it, checked there against the record and loaded from there. What is loaded is what was
// checked: a file replaced or cut short after the check changes nothing (the system's loader,
// given the file's path, would load whatever lies there then, and a file cut short under a
// loaded module ends the program with SIGBUS).

#include <functional>
#include <string>

namespace quotiva {

// The file in which the build recorded the module at `modulePath`: the same name and ".record".
std::string ModuleRecordPath(const std::string& modulePath);

// A module's bytes, read from its file and checked against its record.
class CheckedModule {
public:
    // Reads the module at `modulePath` when it is a regular file of the size its record gives
    // (compared before a byte is read), never more than that, and checks its digest.
    // `module` is what the module is called in a problem (e.g. "the web engine module /x.so").
    CheckedModule(const std::string& modulePath, const std::string& module);
    ~CheckedModule();
    CheckedModule(CheckedModule&& other) noexcept;
    CheckedModule(const CheckedModule&) = delete;
    CheckedModule& operator=(const CheckedModule&) = delete;

    // "" when the module matches its record, else why not, beginning with `module`: it is
    // missing, its record is missing or damaged, it is damaged (not a regular file, of another
    // size, other bytes), or it cannot be held in memory.
    const std::string& Problem() const { return problem_; }

    // Loads the checked bytes (never the file again) and gives the address of `symbol` in them;
    // nullptr, with `error` saying why, when the module has a problem, does not load or lacks the
    // symbol. A module that loads stays for the rest of the run, and so does its memory.
    void* Load(const char* symbol, std::string& error);

private:
    std::string path_;
    std::string problem_;
    int memory_ = -1;         // the sealed copy, a file descriptor of the process
    void* handle_ = nullptr;  // the loaded module
};

// Whether the module at `modulePath` is the file the build recorded: the problem a
// CheckedModule finds ("" when there is none). Loads nothing.
std::string ModuleRecordProblem(const std::string& modulePath, const std::string& module);

// Called by CheckedModule::Load between the check and the loading with the module's path; unset
// in the program. Tests replace the module's file there.
void SetBeforeModuleLoadForTests(std::function<void(const std::string& modulePath)> hook);

}  // namespace quotiva
