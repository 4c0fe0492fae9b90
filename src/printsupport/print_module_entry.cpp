// The print module's one exported function: the platform's printer and print dialog over Qt
// Print Support.
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/print_module_api.h"

namespace quotiva {
namespace {

// Hands out a constant table of three functions: one creates a high-resolution printer, the other
// two set up its QPrinter by dialog or for PDF output before painting starts.
class QtPrinter : public ModulePrinter {
public:
    QPrinter& Printer() override { return printer_; }
    QPagedPaintDevice& Device() override { return printer_; }
    int Resolution() const override { return printer_.resolution(); }
    bool Failed() const override { return printer_.printerState() == QPrinter::Error; }

private:
    QPrinter printer_{QPrinter::HighResolution};
};

// Nothing here keeps or deletes the object, so releasing it falls to the caller.
ModulePrinter* newPrinter() {
    return new QtPrinter;
}

bool chooseInDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void printToPdfFile(QPrinter& printer, const std::string& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The string is read as UTF-8; an empty name would turn file output off again.
    printer.setOutputFileName(QString::fromStdString(path));
}

constexpr PrintModuleFunctions kFunctions{newPrinter, chooseInDialog, printToPdfFile};

}  // namespace
}  // namespace quotiva

// C linkage keeps the name unmangled for lookup by name; default visibility exports it even under
// hidden-visibility builds.
extern "C" __attribute__((visibility("default"))) const quotiva::PrintModuleFunctions*
quotiva_print_module() {
    return &quotiva::kFunctions;
}
