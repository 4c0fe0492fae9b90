#pragma once
// An installation's folders (data, grids, pages, pictures, help, forms) are replaced by a new
// build as one set. The update writes a marker file in the installation folder first, then
// renames folder after folder, and removes the marker once every folder is in place; a kill
// between leaves the marker, and the next update finishes the renames. While the marker is
// there the folders are part old, part new (a database without its grid files, pages without
// their pictures), so the program does not start on them.

#include <string>

namespace quotiva {

// The marker's name in the installation folder.
inline constexpr char kUpdateMarkerName[] = ".sampledata-swap";

enum InstallationUpdateError : int {
    // The installation's update stopped half-way; the description names the installation, the
    // marker and what finishes the update.
    kErrUnfinishedUpdate = 20111,
};

// Raises DataError kErrUnfinishedUpdate when the update marker is in the installation folder.
void CheckNoUnfinishedUpdate(const std::string& installDir);

// An update holds the lock of the installation folder (FolderLock) from its first step to its
// last, besides the database, so that what it makes fail meanwhile is told as what it is: an
// update under way, not another copy of the program, nor an update that stopped half-way.
// Whether an update holds the installation now.
bool UpdateUnderWay(const std::string& installDir);
// Raises DataError kErrInUse saying that an update of the installation is under way, when one
// is.
void CheckNoUpdateUnderWay(const std::string& installDir);

}  // namespace quotiva
