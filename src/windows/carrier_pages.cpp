/*
 * Builds the addresses of the carrier's pages from the settings and opens them in the desktop's
 * browser. A setting's text passes checkedAddress before it is used; the web host then gets a
 * fixed path, while a search page of its own is taken whole. CarrierPage carries the outcome as a
 * value, so the functions that build addresses show no message: CarrierPageFromSettings does, and
 * OpenCarrierWebPage goes on only with an address.
 */
#include "windows/carrier_pages.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "platform/message_box.h"
#include "platform_core/web_page_opener.h"
#include "windows/carrier_settings.h"
#include "windows/error_report.h"

namespace quotiva {

namespace {

// Longer than any address a carrier would set; a damaged file's megabyte is not an address.
constexpr int kMaxAddressLength = 2048;

// `text` as an http(s) address with a host and no user name ("https://" when it names no
// scheme); with `hostOnly` also without a path, query or fragment. An invalid URL otherwise.
QUrl checkedAddress(const std::string& text, bool hostOnly) {
    QString address = QString::fromStdString(text).trimmed();
    if (address.isEmpty() || address.size() > kMaxAddressLength) return {};
    if (!address.contains("://")) address = "https://" + address;
    const QUrl url(address, QUrl::StrictMode);
    const QString path = url.path();
    const bool usable = url.isValid() && (url.scheme() == "https" || url.scheme() == "http") &&
                        !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasFragment();
    if (!usable) return {};
    // A lone "/" is allowed, since CarrierWebPage takes the path off before adding its own. A
    // query would stay and end up in front of that path.
    if (hostOnly && ((!path.isEmpty() && path != "/") || url.hasQuery())) return {};
    return url;
}

}  // namespace

CarrierPage CarrierWebPage(const std::string& webHost, int choice) {
    static const char* const kPaths[] = {"/", "/scripts/navqtools.asp?Dest=Fuelcharge",
                                         "/scripts/navqtools.asp?Dest=Exchange"};
    // Checked first because `choice` indexes kPaths below. Both texts stay empty, so nothing opens
    // and nothing is told.
    if (choice < kWebPageHome || choice > kWebPageExchange) return {};
    const QUrl url = checkedAddress(webHost, true);
    if (!url.isValid())
        return {"", "The carrier's web host \"" + webHost +
                        "\" in the settings file is not a web address."};
    const QString root = url.toString(QUrl::RemovePath);
    return {root.toStdString() + kPaths[choice], ""};
}

CarrierPage CarrierSearchPage(const std::string& webHost, const std::string& searchPage) {
    if (searchPage.find_first_not_of(" \t\r\n") == std::string::npos) {
        CarrierPage home = CarrierWebPage(webHost, kWebPageHome);
        if (home.error.empty()) home.address += "search";
        return home;
    }
    const QUrl url = checkedAddress(searchPage, false);
    if (!url.isValid())
        return {"", "The carrier's search page \"" + searchPage +
                        "\" in the settings file is not a web address."};
    return {url.toString().toStdString(), ""};
}

CarrierPage CarrierPageFromSettings(AppContext& ctx, QWidget* parent, int choice) {
    CarrierPage page = CarrierWebPage(CarrierSetting(ctx, kCarrierWebHostSetting), choice);
    if (!page.error.empty())
        ReportError(ctx, parent, PageFailureReport(), kInvalidAddressError, page.error);
    return page;
}

void OpenCarrierWebPage(AppContext& ctx, WebPageOpener& opener, QWidget* parent, int choice) {
    const CarrierPage page = CarrierPageFromSettings(ctx, parent, choice);
    if (page.address.empty()) return;
    // The desktop answers when its opener ends, perhaps after `parent` has closed.
    AppContext* c = &ctx;
    // A QPointer turns null when its widget is deleted, so a late report is not given a dangling
    // parent. The address is copied into the callback because `page` ends with this call.
    const QPointer<QWidget> over(parent);
    opener.Open(page.address, [c, over, address = page.address](const DesktopOpening& how) {
        if (!how.shown())
            ReportError(*c, over, PageFailureReport(), kErrWebPageNotShown,
                        "The web page could not be opened (" + how.detail + "). Its address is\n" +
                            address);
    });
}

}  // namespace quotiva
