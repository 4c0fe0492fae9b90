#pragma once
// The record the build writes beside each module the program loads when first needed (the web
// engine's, the PDF forms'): the module's name and ".record", holding "size=" its length in bytes
// and "sha256=" the SHA-256 of its bytes, one to a line. Only a module that matches it is
// loaded: the system's loader trusts a module's headers, and a module cut short ends the program
// when a page its headers promise is touched.

#include <string>

namespace quotiva {

// The file in which the build recorded the module at `modulePath`: the same name and ".record".
std::string ModuleRecordPath(const std::string& modulePath);

// Whether the module at `modulePath` is the file the build recorded: "" when it is, else why not,
// beginning with `module` (what the module is called, e.g. "the web engine module /x.so"): it is
// missing, its record is missing or damaged, or it is damaged. The module is read whole to
// compare it, never more than the recorded size.
std::string ModuleRecordProblem(const std::string& modulePath, const std::string& module);

}  // namespace quotiva
