#pragma once
// The carrier's web pages (WebPageChoice 0 the home page, 1 the fuel surcharge, 2 the exchange
// rate), opened in the desktop's browser. The web host is the carrier's setting; only an
// http(s) address with a host and no path of its own is used, so a damaged settings file cannot
// make the program open a local file or another kind of address.

#include <string>

#include "windows/app_context.h"

class QWidget;

namespace quotiva {

class WebPageOpener;

inline constexpr int kWebPageHome = 0;
inline constexpr int kWebPageFuelSurcharge = 1;
inline constexpr int kWebPageExchange = 2;

struct CarrierPage {
    std::string address;  // "" when nothing is to be opened
    std::string error;    // why the web host cannot be used ("" when it can)
};

// The address of page `choice` on `webHost` ("www.example.com", or with "http://" or
// "https://" in front); nothing for any other choice.
CarrierPage CarrierWebPage(const std::string& webHost, int choice);

// Opens page `choice` of the carrier's web host from the settings; a host that cannot be used,
// or a desktop that does not open the page, is told in the standard message box with the
// address, so the user can type it into a browser.
void OpenCarrierWebPage(AppContext& ctx, WebPageOpener& opener, QWidget* parent, int choice);

}  // namespace quotiva
