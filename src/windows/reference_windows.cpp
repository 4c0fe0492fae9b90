#include "windows/reference_windows.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>

#include "platform/help_viewer.h"
#include "platform_core/web_page_opener.h"
#include "windows/about_window.h"
#include "windows/app_context.h"
#include "windows/browser_window.h"
#include "windows/error_report.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/quick_reference.h"
#include "windows/service_center_finder.h"
#include "windows/tariff_rules_window.h"

namespace quotiva {

namespace {

// The window a modal child should stand over: the modal window on top (the quote window when
// its question opens the exchange rate), else the main window.
QWidget* ownerOf(QWidget* mainWindow) {
    QWidget* top = QApplication::activeModalWidget();
    return top ? top : mainWindow;
}

// Where the main window keeps its help viewer.
const char* const kHelpViewerProperty = "helpViewer";

template <typename Window, typename... Args>
void runModal(AppContext& ctx, QWidget* mainWindow, Args&&... args) {
    Window dlg(ctx, std::forward<Args>(args)..., ownerOf(mainWindow));
    ctx.modal->RunModal(dlg);
}

}  // namespace

HelpViewer* FindHelpViewer(QWidget* mainWindow) {
    if (!mainWindow) return nullptr;
    return qobject_cast<HelpViewer*>(mainWindow->property(kHelpViewerProperty).value<QObject*>());
}

void WireReferenceWindows(AppContext& ctx, QWidget* mainWindow, WebPageOpener& opener) {
    auto& w = ctx.windows;
    AppContext* c = &ctx;
    WebPageOpener* web = &opener;
    const auto openAddress = [c, web, mainWindow](const std::string& address) {
        // The desktop answers when its opener ends; the main window lives as long as the
        // program.
        web->Open(address, [c, mainWindow, address](const DesktopOpening& how) {
            if (!how.shown())
                ReportError(*c, ownerOf(mainWindow), PageFailureReport(), kErrWebPageNotShown,
                            "The web page could not be opened (" + how.detail +
                                "). Its address is\n" + address);
        });
    };

    w.WebPage = [c, web, mainWindow](int choice) {
        ShowCarrierWebPage(*c, *web, ownerOf(mainWindow), choice);
    };
    w.FuelSurcharge = [c, mainWindow] { runModal<frmFuelSurcharge>(*c, mainWindow); };
    ctx.ShowExchangeRateWindow = [c, mainWindow] { runModal<frmCdnRate>(*c, mainWindow); };
    w.About = [c, mainWindow] { runModal<frmAbout>(*c, mainWindow); };
    w.ServiceCenterFinder = [c, mainWindow] { runModal<frmFindSC>(*c, mainWindow); };
    w.TariffRules = [c, mainWindow, openAddress] {
        runModal<frmTrfDetail>(*c, mainWindow, std::function<void(const std::string&)>(openAddress));
    };
    w.QuickReference = [c, mainWindow, openAddress] {
        const auto openRules = [c, mainWindow, openAddress](int position) {
            frmTrfDetail rules(*c, openAddress, ownerOf(mainWindow));
            rules.SelectPosition(position);
            c->modal->RunModal(rules);
        };
        RunQuickReference(*c, ownerOf(mainWindow), openRules);
    };
    w.Help = [mainWindow, openAddress](const std::string& helpFile, int command, int data) {
        HelpViewer* viewer = FindHelpViewer(mainWindow);
        if (!viewer) {
            // A window of its own, not a child: the main window's hover recolours every label
            // it holds. It goes with the main window and never keeps the program running.
            viewer = new HelpViewer;
            viewer->setAttribute(Qt::WA_QuitOnClose, false);
            viewer->onWebLink = openAddress;
            mainWindow->setProperty(kHelpViewerProperty, QVariant::fromValue<QObject*>(viewer));
            QPointer<QWidget> main(mainWindow);
            QObject::connect(viewer, &QObject::destroyed, [main] {
                if (main) main->setProperty(kHelpViewerProperty, QVariant());
            });
            QPointer<HelpViewer> owned(viewer);
            QObject::connect(mainWindow, &QObject::destroyed, [owned] { delete owned.data(); });
        }
        viewer->Run(helpFile, command, data);
    };
}

}  // namespace quotiva
