#pragma once
// Writing a checked installation: the files under a folder, a read-back of what was written, and
// the move into the installation folder that never leaves a half-written installation behind.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "installation.h"
#include "rules.h"
#include "tariffdata/folder_lock.h"
#include "tariffdata/table_database.h"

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

// An installation held by a build: the lock of the installation folder, which tells the program
// and other builds that a rebuild is under way, and the write lock of its database, taken by
// opening it as the program does, from the build's first step until its swap has ended. A copy
// of the program started meanwhile is refused with error 3045 saying that the installation is
// being rebuilt, so none writes rows that the build has already carried over and would throw
// away with the old folders. The new database is held too from before the swap, so none starts
// on the new folders before all of them are in place. A build killed lets go at once: the kernel
// drops the locks of a process that ends.
class InstallationHold {
  public:
    // Holds the installation folder, when it is there, and its database, when it has one.
    // Raises BuildError, changing nothing, when another build holds the folder, when the program
    // runs on the installation (it holds the database for as long as it runs) and when another
    // process reads the database (a backup), each said as such, so nothing is built to be
    // swapped in under it.
    explicit InstallationHold(const std::string& installDir);
    // Holds the installation folder if it did not yet (a first build makes it).
    void holdFolder();
    ~InstallationHold();
    InstallationHold(const InstallationHold&) = delete;
    InstallationHold& operator=(const InstallationHold&) = delete;

    // Holds the database that stands at the installation's place now, when it is another than
    // the one held (a recovery swapped the folders): the one held is let go first. Raises
    // BuildError when the program took it meanwhile.
    void renew();
    // The installation's database as held (nullptr when it has none, or when it could not be
    // opened: why is then in problem()).
    Database* earlier() { return earlier_.get(); }
    const std::string& problem() const { return problem_; }
    // Holds the database built under stagingRoot as well, until the hold ends: from before it
    // takes the installation's place in the swap.
    void holdStaged(const std::string& stagingRoot);
    // The staging database held through holdStaged ("" before).
    const std::string& stagedDatabase() const { return stagedDb_; }

    // A file as the file system tells files apart (device, number); {0, 0} for none.
    using FileId = std::pair<std::uint64_t, std::uint64_t>;

  private:
    void hold();

    std::string installDir_;
    std::optional<FolderLock> folder_;
    std::string liveDb_;
    std::unique_ptr<Database> earlier_;
    std::unique_ptr<Database> staged_;  // when there is no earlier database to attach it to
    FileId heldFile_{0, 0};
    std::string problem_;
    std::string stagedDb_;
};

// Copies what a user stored in the installation's database that the hold holds (shipping
// locations, regions, discount and FAK rows, accessorial choices, bills, parties, commodities)
// into the database under stagingRoot. Raises BuildError when the earlier database cannot be
// read, so nothing is lost.
void CarryUserRows(InstallationHold& hold, const std::string& stagingRoot);

// Writes into the staging folder (the installation's files, then whatever `alsoWrite` writes
// under the staging folder it is given), verifies, carries the user's rows over from the
// installation being replaced, then swaps the installation's folders for the staging folder's,
// all under the hold. On any failure the installation folder is left as it was and the staging
// folder removed. The first form takes its own hold: it raises BuildError, changing nothing,
// while the program runs on the installation (it holds the database).
void Install(const Installation& in, const std::string& installDir,
             const std::function<void(const std::string& stagingDir)>& alsoWrite = {});
void Install(InstallationHold& hold, const Installation& in, const std::string& installDir,
             const std::function<void(const std::string& stagingDir)>& alsoWrite = {});

}  // namespace quotiva::sampledata
