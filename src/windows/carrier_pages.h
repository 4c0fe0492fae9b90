#pragma once
// The carrier's web pages (WebPageChoice 0 the home page, 1 the fuel surcharge, 2 the exchange
// rate, and the browser window's search page). The web host and the search page are the
// carrier's settings; only an http(s) address with a host and no user name is used (the web host
// with no path of its own), so a damaged settings file cannot make the program open a local file
// or another kind of address.
//
// The pages open in the browser window; when the web engine cannot start there, in the desktop's
// browser.

#include <string>

#include "windows/app_context.h"

class QWidget;

namespace quotiva {

class WebPageOpener;

inline constexpr int kWebPageHome = 0;
inline constexpr int kWebPageFuelSurcharge = 1;
inline constexpr int kWebPageExchange = 2;

// The number an address of the carrier's settings that cannot be used is told with: the web
// engine's own number for an address that is not valid (net::ERR_INVALID_URL), beside the other
// numbers of the pages the browser window cannot load.
inline constexpr int kInvalidAddressError = -300;

struct CarrierPage {
    std::string address;  // "" when nothing is to be opened
    std::string error;    // why the setting cannot be used ("" when it can)
};

// The address of page `choice` on `webHost` ("www.example.com", or with "http://" or
// "https://" in front); nothing for any other choice.
CarrierPage CarrierWebPage(const std::string& webHost, int choice);

// The search page: `searchPage` when it is set (a web address, "https://" when it names no
// scheme), else the page "/search" on `webHost`.
CarrierPage CarrierSearchPage(const std::string& webHost, const std::string& searchPage);

// The page for `choice` from the carrier's settings, or, when the web host cannot be used, an
// empty address after telling the user in the standard message box, as error
// kInvalidAddressError.
CarrierPage CarrierPageFromSettings(AppContext& ctx, QWidget* parent, int choice);

// Opens page `choice` of the carrier's web host in the desktop's browser; a host that cannot be
// used is told as above; a desktop that does not open the page (told when its opener ends, as
// error kErrWebPageNotShown) is told in the standard message box with the address, so the user
// can type it into a browser.
void OpenCarrierWebPage(AppContext& ctx, WebPageOpener& opener, QWidget* parent, int choice);

}  // namespace quotiva
