#pragma once
// The carrier's contact details and the program's title, as the windows show them.

#include "tariffdata/settings_keys.h"

namespace quotiva {

inline constexpr const char* kApplicationTitle = "Quotiva";
inline constexpr const char* kCarrierWebAddress = "www.halvard-freight.example";
inline constexpr const char* kHelpDeskText =
    "Quotiva Help Desk\n"
    "Telephone: (555) 010-2002\n"
    "E-mail: helpdesk@halvard-freight.example";

// The carrier's own values in its settings file (section "Carrier"), with the texts above as
// defaults: its web host (the home page and the host of its pages), the browser window's search
// page (a web address; unset, the page "/search" on the web host), the address the main
// window's web-site link shows, and the help desk's text.
inline constexpr SettingKey kCarrierWebHostSetting{"Carrier", "webhost", kCarrierWebAddress};
inline constexpr SettingKey kCarrierSearchPageSetting{"Carrier", "searchpage", ""};
inline constexpr SettingKey kCarrierWebSiteSetting{"Carrier", "website", kCarrierWebAddress};
inline constexpr SettingKey kHelpDeskSetting{"Carrier", "helpdesk", kHelpDeskText};

}  // namespace quotiva
