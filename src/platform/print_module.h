#pragma once
// The print module (modules/quotiva_print.so beside the program): the platform's printer and
// print dialog over Qt Print Support. Nothing prints before the user asks, and Qt Print Support
// costs every start of the program time and memory, so the program does not link it: the module
// is loaded the first time a printer is needed, and then stays. The build records it beside
// itself (platform_core/module_record.h); only a module that matches its record is loaded.

#include <stdexcept>
#include <string>

#include "platform/print_module_api.h"

namespace quotiva {

// The print module is missing, is not the file the build recorded, or does not load.
inline constexpr int kErrPrintModule = 21103;

class PrintModuleError : public std::runtime_error {
public:
    explicit PrintModuleError(const std::string& description)
        : std::runtime_error(description) {}
    int number() const { return kErrPrintModule; }
};

// "modules/quotiva_print.so" in the folder of the program's executable.
std::string DefaultPrintModulePath();

// The module the program loads: the default unless set. Programs that do not run from the
// program's folder (the tests, the benchmarks) set the module the build made.
void SetPrintModulePath(const std::string& path);
std::string PrintModulePath();

// The module's functions, loaded on the first call. Raises PrintModuleError naming the module's
// file when it is missing, is not the file the build recorded, or does not load; a later call
// tries again. Once loaded, the module stays for the rest of the run.
const PrintModuleFunctions& LoadedPrintModule();

}  // namespace quotiva
