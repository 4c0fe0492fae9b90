// The printing tests run in a GUI application without a display, and print through the print
// module the build made: they do not run from the program's folder.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/print_module.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    quotiva::SetPrintModulePath(QUOTIVA_PRINT_MODULE);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
