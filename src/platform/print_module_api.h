#pragma once
// What the print module (modules/quotiva_print.so) gives the program: the platform's printer and
// print dialog over Qt Print Support, which the program does not link (platform/print_module.h
// loads the module). Its one exported function answers the table of its functions. The program
// draws on a printer through Qt GUI's paged paint device and never calls Qt Print Support itself.
//
// The interface is header-only and holds no Qt object, so the program and the module share it
// without sharing a library.

#include <string>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace quotiva {

// One printer of the platform: the reports draw on its device, and a printer chooser sets it up
// as Qt Print Support's printer (the two are one object).
class ModulePrinter {
public:
    virtual ~ModulePrinter() = default;

    virtual QPrinter& Printer() = 0;
    virtual QPagedPaintDevice& Device() = 0;
    // The dots per inch it prints at.
    virtual int Resolution() const = 0;
    // Whether it reported an error: a job it could not start, write or send.
    virtual bool Failed() const = 0;
};

struct PrintModuleFunctions {
    // A printer at its high resolution, owned by the caller.
    ModulePrinter* (*newPrinter)();
    // The print dialog for `printer`, modal over `parent` (may be null): true when the user
    // chose to print, the dialog's choices then set on `printer`.
    bool (*chooseInDialog)(QPrinter& printer, QWidget* parent);
    // Has `printer` write a PDF file at `path` instead of printing.
    void (*printToPdfFile)(QPrinter& printer, const std::string& path);
};

using PrintModuleEntry = const PrintModuleFunctions* (*)();
inline constexpr const char* kPrintModuleSymbol = "quotiva_print_module";

}  // namespace quotiva
