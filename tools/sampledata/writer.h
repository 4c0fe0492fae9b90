#pragma once
// Writing a checked installation: the files under a folder, a read-back of what was written, and
// the move into the installation folder that never leaves a half-written installation behind.

#include <functional>
#include <string>
#include <vector>

#include "installation.h"
#include "rules.h"

namespace quotiva::sampledata {

// The top-level folders the builder owns in an installation folder; nothing else there is
// touched (the program's executable lives beside them).
extern const char* const kInstallationFolders[6];  // "data", "grids", "HLV199", "graphics", "help", "BL"
extern const char* const kInstallationFiles[1];    // "BLback.pdf"
// Where the next installation is assembled, inside the installation folder, so the final moves
// are renames on one file system.
extern const char* const kStagingFolder;  // ".sampledata-tmp"

// Writes data/, grids/, HLV199/, graphics/, help/, BL/ and the bill's back page under root.
void WriteInstallationFiles(const Installation& in, const std::string& root);

// Opens what was written under root the way the program does at start-up and compares every
// table's row count with the installation; empty tables must be empty.
std::vector<Violation> VerifyWritten(const Installation& in, const std::string& root);

// Raises BuildError saying that the program is running when it holds the installation's
// database (it holds it for as long as it runs), so nothing is built to be swapped in under it.
void RefuseWhileTheProgramRuns(const std::string& installDir);

// Copies what a user stored in an earlier installation's database (shipping locations, regions,
// discount and FAK rows, accessorial choices, bills, parties, commodities) into the database
// under root. Raises BuildError when the earlier database cannot be read, so nothing is lost.
void CarryUserRows(const std::string& earlierDb, const std::string& root);

// Writes into the staging folder (the installation's files, then whatever `alsoWrite` writes
// under the staging folder it is given), verifies, carries the user's rows over from the
// installation being replaced, then swaps the installation's folders for the staging folder's.
// On any failure the installation folder is left as it was and the staging folder removed.
// Raises BuildError, changing nothing, while the program runs on the installation (it holds the
// database).
void Install(const Installation& in, const std::string& installDir,
             const std::function<void(const std::string& stagingDir)>& alsoWrite = {});

}  // namespace quotiva::sampledata
