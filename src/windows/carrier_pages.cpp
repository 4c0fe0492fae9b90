#include "windows/carrier_pages.h"

#include <QUrl>

#include "platform/message_box.h"
#include "platform/web_page_opener.h"
#include "windows/carrier_settings.h"

namespace quotiva {

CarrierPage CarrierWebPage(const std::string& webHost, int choice) {
    static const char* const kPaths[] = {"/", "/scripts/navqtools.asp?Dest=Fuelcharge",
                                         "/scripts/navqtools.asp?Dest=Exchange"};
    if (choice < kWebPageHome || choice > kWebPageExchange) return {};
    QString host = QString::fromStdString(webHost).trimmed();
    if (!host.contains("://")) host = "https://" + host;
    const QUrl url(host, QUrl::StrictMode);
    const QString path = url.path();
    const bool usable = url.isValid() && (url.scheme() == "https" || url.scheme() == "http") &&
                        !url.host().isEmpty() && url.userInfo().isEmpty() &&
                        (path.isEmpty() || path == "/") && !url.hasQuery() && !url.hasFragment();
    if (!usable)
        return {"", "The carrier's web host \"" + webHost + "\" in the settings file is not a web address."};
    QString root = url.toString(QUrl::RemovePath);
    return {root.toStdString() + kPaths[choice], ""};
}

void OpenCarrierWebPage(AppContext& ctx, WebPageOpener& opener, QWidget* parent, int choice) {
    const CarrierPage page = CarrierWebPage(CarrierSetting(ctx, kCarrierWebHostSetting), choice);
    if (!page.error.empty()) {
        ctx.msgBox->MsgBox(parent, page.error, kMbExclamationOk, kApplicationTitle);
        return;
    }
    if (page.address.empty()) return;
    if (!opener.Open(page.address))
        ctx.msgBox->MsgBox(parent,
                           "The web page could not be opened. Its address is\n" + page.address,
                           kMbExclamationOk, kApplicationTitle);
}

}  // namespace quotiva
