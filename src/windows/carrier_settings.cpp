/*
 * Looks up one carrier setting, taking a value of nothing but blanks or line ends as unset.
 */
#include "windows/carrier_settings.h"

namespace quotiva {

std::string CarrierSetting(const AppContext& ctx, const SettingKey& k) {
    if (!ctx.settings) return k.def;
    const std::string v = ctx.settings->Get(k);
    return v.find_first_not_of(" \t\r\n") == std::string::npos ? k.def : v;
}

}  // namespace quotiva
