// quotiva: the rating program. It runs on the installation in the folder of its executable.
//
//   quotiva [--exit-when-ready]
//
// --exit-when-ready ends the program as soon as the main window is shown and has handled the
// events of its first showing; the start-up benchmark measures that moment.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/carrier_info.h"
#include "linked_windows.h"
#include "platform/web_engine_module.h"
#include "tariffdata/settings_store.h"
#include "windows/app_context.h"
#include "windows/form3.h"
#include "windows/quote_session.h"

int main(int argc, char** argv) {
    bool exitWhenReady = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--exit-when-ready") == 0) exitWhenReady = true;

    QApplication app(argc, argv);
    QApplication::setApplicationName(quotiva::kApplicationTitle);
    // The program ends by Exit or by closing the main window (both end in setProgramEnd's quit),
    // never because some other window closed while the main window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    quotiva::AppContext ctx;
    ctx.td.installDir = QCoreApplication::applicationDirPath().toStdString();
    ctx.settings = std::make_unique<quotiva::SettingsStore>(
        quotiva::SettingsStore::DefaultUserFile(),
        quotiva::SettingsStore::CarrierFile(ctx.td.installDir));
    // Loaded only when the browser window first opens.
    ctx.webEngineModule = quotiva::DefaultWebEngineModulePath();

    quotiva::Form3 main(ctx);
    // A start-up that could not load the tariff data has shown the error; there is nothing to
    // rate against, so the program ends instead of opening a window that fails on first use.
    if (!main.Form_Load()) return 1;
    main.setProgramEnd([] { QCoreApplication::quit(); });
    // The Rate command ends by rating the shipment and showing its quote.
    main.setQuoteRunner([&ctx, &main] { quotiva::RateFromMainWindow(ctx, &main); });
    quotiva::WireLinkedWindows(ctx, &main);
    main.show();
    main.Form_Activate();

    if (exitWhenReady)
        QTimer::singleShot(0, &app, [] {
            std::printf("ready\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    return app.exec();
}
