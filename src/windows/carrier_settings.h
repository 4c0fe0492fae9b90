#pragma once
// The carrier's values the windows show (web host, web address, help desk), read from the
// carrier's settings file with today's texts as defaults.

#include <QString>
#include <string>

#include "common/carrier_info.h"
#include "tariffdata/settings_keys.h"
#include "windows/app_context.h"

namespace quotiva {

// The carrier's own values in its settings file (section "Carrier"), with the texts of
// common/carrier_info.h as defaults: its web host (the home page and the host of its pages), the
// browser window's search page (a web address; unset, the page "/search" on the web host), the
// address the main window's web-site link shows, and the help desk's text.
inline constexpr SettingKey kCarrierWebHostSetting{"Carrier", "webhost", kCarrierWebAddress};
inline constexpr SettingKey kCarrierSearchPageSetting{"Carrier", "searchpage", ""};
inline constexpr SettingKey kCarrierWebSiteSetting{"Carrier", "website", kCarrierWebAddress};
inline constexpr SettingKey kHelpDeskSetting{"Carrier", "helpdesk", kHelpDeskText};

// The value of one of the carrier's keys; its default when the program has no settings yet
// (a window built before the settings are opened) or the file leaves it out or empty.
std::string CarrierSetting(const AppContext& ctx, const SettingKey& k);
inline QString CarrierText(const AppContext& ctx, const SettingKey& k) {
    return QString::fromStdString(CarrierSetting(ctx, k));
}

}  // namespace quotiva
