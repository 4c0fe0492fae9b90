#pragma once
// Replacing an installation's folders with freshly built ones so that a kill at any moment
// loses nothing. The switch is one atomic step: the rename of a marker file that says "the
// staging folder is complete, the new folders win". Before it, an interrupted build is undone
// (its staging folder dropped, any folder already set aside put back); after it, the folder
// renames are finished by whichever run comes next. The renames themselves are redo steps that
// are safe to repeat.
//
// For tests, QUOTIVA_SAMPLEDATA_KILL_BEFORE_RENAME=n kills the process (SIGKILL) just before
// the n-th rename of a swap (1 is the marker's), and QUOTIVA_SAMPLEDATA_STEP_FD=fd has the swap
// write "swap\n" to that descriptor just before the marker's rename and "done\n" as it ends.
//
// The program reads the marker too: it does not start on an installation whose swap has begun
// and not ended.

#include <string>

namespace quotiva::sampledata {

// The folder the old installation's folders are set aside in during a swap, and the marker.
extern const char* const kSetAsideFolder;  // ".sampledata-old"
extern const char* const kSwapMarker;      // ".sampledata-swap"

// Finishes or undoes a swap that a kill interrupted, so that every folder is in place again;
// nothing the user stored is removed before it is back in place. Call before reading the
// earlier installation or removing anything.
void RecoverInterruptedSwap(const std::string& installDir);

// Replaces the installation's folders (`folders`, those present in staging) with the staging
// folder's: the marker first, then the renames, then the clean-up.
void SwapInFolders(const std::string& installDir, const std::string& stagingDir);

}  // namespace quotiva::sampledata
