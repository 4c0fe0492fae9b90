// A helper the reference-window tests kill: it stores the fuel surcharge through the window's
// Done over and over, alternating two values, until it is killed.
//   save_settings_child <user settings file> <carrier settings file>
// Prints "ready" once the first value is stored.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "tariffdata/settings_store.h"
#include "windows/app_context.h"
#include "windows/fuel_exchange_windows.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quotiva::AppContext ctx;
    ctx.settings = std::make_unique<quotiva::SettingsStore>(argv[1], argv[2]);
    for (long n = 0;; ++n) {
        quotiva::frmFuelSurcharge dlg(ctx);
        dlg.mskFSC->setText(n % 2 ? "12.5" : "07.5");
        dlg.lblDone_Click();
        if (n == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
