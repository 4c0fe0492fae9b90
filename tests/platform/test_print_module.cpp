// The print module: Qt Print Support comes into the program with the first print, not before; a
// module that is missing, is not the file the build recorded or does not load is error 21103
// naming its file, for a report and for a window's picture alike. This program links the
// platform layer as the program does, and never Qt Print Support itself.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/print_module.h"
#include "platform/tab_printer.h"
#include "platform/window_print.h"
#include "platform_core/module_record.h"
#include "support/unusable_modules.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

// Whether a file whose name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
    return ReadFile("/proc/self/maps").find(name) != std::string::npos;
}

// A PDF file instead of a printer, counting how often it is asked.
struct CountingPdfChooser : PdfFileChooser {
    using PdfFileChooser::PdfFileChooser;
    PrinterChoice Choose(QPrinter& printer) override {
        ++asked;
        return PdfFileChooser::Choose(printer);
    }
    int asked = 0;
};

// The two ways the program prints, each to the PDF file at `pdf`: a report of one line, and a
// window's picture. Each answers its outcome and the messages it reported.
struct Printed {
    PrintOutcome outcome;
    std::vector<std::string> reports;
    int chooserAsked = 0;
};
using PrintWay = std::function<Printed(const std::string& pdf)>;

Printed printReport(const std::string& pdf) {
    Printed p;
    CountingPdfChooser chooser(pdf);
    p.outcome = PrintOnChosenPrinter(
        chooser, [](TabOutput& out) { out.Print("Rated as 500 lbs"); },
        [&](const std::string& m) { p.reports.push_back(m); });
    p.chooserAsked = chooser.asked;
    return p;
}

Printed printPicture(const std::string& pdf) {
    Printed p;
    CountingPdfChooser chooser(pdf);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    p.outcome = PrintWindowPicture(chooser, "Halvard", picture,
                                   [&](const std::string& m) { p.reports.push_back(m); });
    p.chooserAsked = chooser.asked;
    return p;
}

TEST(PrintModule, LoadedOnFirstPrintAndAnUnusableOneIsToldByNumberAndFile) {
    const std::string built = PrintModulePath();
    ASSERT_EQ(built, QUOTIVA_PRINT_MODULE);
    // Nothing has printed yet: neither the module nor Qt Print Support is in the program.
    EXPECT_FALSE(mapped("libQt6PrintSupport"));
    EXPECT_FALSE(mapped("quotiva_print.so"));

    TempDir tmp;
    const std::string modules = tmp.file("modules");
    fs::create_directories(modules);
    const std::string module = modules + "/quotiva_print.so";
    ASSERT_GT(fs::file_size(built), 1000u);
    const struct {
        const char* what;
        PrintWay print;
    } ways[] = {{"report", printReport}, {"window picture", printPicture}};
    for (const testing::UnusableModule& c : testing::UnusableModules(built, module)) {
        SCOPED_TRACE(c.what);
        fs::remove(module);
        fs::remove(ModuleRecordPath(module));
        c.lay();
        SetPrintModulePath(module);
        for (const auto& way : ways) {
            SCOPED_TRACE(way.what);
            const std::string pdf = tmp.file("out.pdf");
            const Printed p = way.print(pdf);
            EXPECT_EQ(p.outcome.status, PrintOutcome::Status::Failed);
            ASSERT_EQ(p.reports.size(), 1u);
            EXPECT_EQ(p.reports[0], p.outcome.error);
            const std::string told = "Printing failed. Error 21103: The print module " + module;
            EXPECT_EQ(p.outcome.error.rfind(told, 0), 0u) << p.outcome.error;
            EXPECT_NE(p.outcome.error.find(c.says), std::string::npos) << p.outcome.error;
            // Without a printer nothing is chosen or written.
            EXPECT_EQ(p.chooserAsked, 0);
            EXPECT_FALSE(fs::exists(pdf));
        }
    }
    // None of those was mapped into the program, nor Qt Print Support with them.
    EXPECT_FALSE(mapped(modules));
    EXPECT_FALSE(mapped("libQt6PrintSupport"));

    // Put right, the module loads with the first print, and both ways print.
    fs::copy_file(built, module, fs::copy_options::overwrite_existing);
    fs::copy_file(ModuleRecordPath(built), ModuleRecordPath(module),
                  fs::copy_options::overwrite_existing);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        const std::string pdf = tmp.file(std::string(way.what) + ".pdf");
        const Printed p = way.print(pdf);
        EXPECT_EQ(p.outcome.status, PrintOutcome::Status::Printed) << p.outcome.error;
        EXPECT_TRUE(p.reports.empty());
        EXPECT_EQ(p.chooserAsked, 1);
        EXPECT_EQ(ReadFile(pdf).rfind("%PDF", 0), 0u);
    }
    // From its copy checked in memory, never from its file.
    EXPECT_FALSE(mapped(module));
    EXPECT_TRUE(mapped("/memfd:quotiva_print.so"));
    EXPECT_TRUE(mapped("libQt6PrintSupport"));
    SetPrintModulePath(built);
}

}  // namespace
}  // namespace quotiva
