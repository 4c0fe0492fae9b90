// A helper the reference-window tests kill: it stores the fuel surcharge through the window's
// Done over and over, alternating two values, until it is killed. The window is shown and Done is
// clicked with the pointer, as a hand does.
//   save_settings_child <user settings file> <carrier settings file>
// Prints "ready" once the first value is stored; ends with 3, saying why, when Done cannot be
// clicked or does not close the window.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "tariffdata/settings_store.h"
#include "windows/app_context.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/link_label.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quotiva::AppContext ctx;
    ctx.settings = std::make_unique<quotiva::SettingsStore>(argv[1], argv[2]);
    for (long n = 0;; ++n) {
        quotiva::frmFuelSurcharge dlg(ctx);
        dlg.mskFSC->setText(n % 2 ? "12.5" : "07.5");
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
        // The click goes to what the window has under the middle of Done, as the pointer's does.
        const QPoint middle = dlg.lblDone->rect().center();
        QWidget* at = dlg.childAt(dlg.lblDone->mapTo(&dlg, middle));
        if (at != dlg.lblDone) {
            std::fprintf(stderr, "Done cannot be clicked: %s is under its middle\n",
                         at ? qPrintable(at->objectName()) : "nothing");
            return 3;
        }
        QTest::mouseMove(at, middle);
        QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, middle);
        if (dlg.isVisible()) {
            std::fprintf(stderr, "Done did not close the window\n");
            return 3;
        }
        if (n == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
