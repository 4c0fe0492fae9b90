#pragma once
// The carrier's values the windows show (web host, web address, help desk), read from the
// carrier's settings file with today's texts as defaults.

#include <QString>
#include <string>

#include "windows/app_context.h"
#include "windows/carrier_info.h"

namespace quotiva {

// The value of one of the carrier's keys; its default when the program has no settings yet
// (a window built before the settings are opened) or the file leaves it out or empty.
std::string CarrierSetting(const AppContext& ctx, const SettingKey& k);
inline QString CarrierText(const AppContext& ctx, const SettingKey& k) {
    return QString::fromStdString(CarrierSetting(ctx, k));
}

}  // namespace quotiva
