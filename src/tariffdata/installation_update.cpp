#include "tariffdata/installation_update.h"

#include <filesystem>

#include "tariffdata/data_error.h"

namespace quotiva {

void CheckNoUnfinishedUpdate(const std::string& installDir) {
    const std::filesystem::path marker = std::filesystem::path(installDir) / kUpdateMarkerName;
    std::error_code ec;
    // Whatever lies at the marker's place counts: it is never there otherwise.
    if (!std::filesystem::exists(std::filesystem::symlink_status(marker, ec))) return;
    throw DataError(kErrUnfinishedUpdate,
                    "The installation in '" + installDir +
                        "' was being updated when the update stopped: some of its folders are "
                        "new, some old (the update's marker '" + marker.string() +
                        "' is still there). Quotiva does not start on it. Run the update again "
                        "(quotiva-sampledata with the same folders); it finishes the interrupted "
                        "one and keeps your locations, discounts and bills.");
}

}  // namespace quotiva
