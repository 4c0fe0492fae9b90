#include "sample_access.h"

#include "installation.h"
#include "tariffdata/access_codes.h"

namespace quotiva::sampledata {

void AddSampleAccessCodes(Installation& in) {
    namespace k = quotiva::settings;
    in.settings.push_back({k::kBatchAccessCode1.section, k::kBatchAccessCode1.key,
                           AccessCodeSetting(kSampleAccessCode1, "quotiva-sample-1")});
    in.settings.push_back({k::kBatchAccessCode2.section, k::kBatchAccessCode2.key,
                           AccessCodeSetting(kSampleAccessCode2, "quotiva-sample-2")});
}

}  // namespace quotiva::sampledata
