// The window tests run real widgets on the offscreen platform inside one application.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/print_module.h"
#include "platform_core/pdf_module.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Not run from the program's folder: bills print through the PDF forms module the build made,
    // and the windows through its print module.
    quotiva::SetPdfModulePath(QUOTIVA_PDF_MODULE);
    quotiva::SetPrintModulePath(QUOTIVA_PRINT_MODULE);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
