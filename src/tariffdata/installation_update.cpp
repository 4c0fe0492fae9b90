/*
 * Turns two signs of an update, a marker file and the installation folder's lock, into a yes or no
 * or a DataError. Each check only looks, so its answer holds for the moment it was taken.
 */
#include "tariffdata/installation_update.h"

#include <filesystem>

#include "tariffdata/data_error.h"
#include "tariffdata/folder_lock.h"

namespace quotiva {

void CheckNoUnfinishedUpdate(const std::string& installDir) {
    const std::filesystem::path marker = std::filesystem::path(installDir) / kUpdateMarkerName;
    // symlink_status does not follow links, so even a dangling link at the marker's place counts.
    // With ec, a failed look throws nothing and reads as no marker.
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

bool UpdateUnderWay(const std::string& installDir) {
    // An flock belongs to the open folder, not the process, so a FolderLock this same process
    // holds also gives true. A folder that cannot be opened gives false.
    return FolderLockedElsewhere(installDir);
}

void CheckNoUpdateUnderWay(const std::string& installDir) {
    if (!UpdateUnderWay(installDir)) return;
    throw DataError(kErrInUse,
                    "A rebuild of the installation in '" + installDir +
                        "' is under way (quotiva-sampledata is replacing its folders). Quotiva "
                        "does not start on it until the rebuild has ended: start Quotiva again "
                        "then.");
}

}  // namespace quotiva
