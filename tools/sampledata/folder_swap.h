#pragma once
// Replacing an installation's folders with freshly built ones so that a kill at any moment
// loses nothing. The switch is one atomic step: the rename of a marker file that says "the
// staging folder is complete, the new folders win". Before it, an interrupted build is undone
// (its staging folder dropped, any folder already set aside put back); after it, the folder
// renames are finished by whichever run comes next. The renames themselves are redo steps that
// are safe to repeat.
//
// For tests, QUOTIVA_SAMPLEDATA_KILL_BEFORE_RENAME=n kills the process (SIGKILL) just before
// the n-th rename of a swap (1 is the marker's; the renames of a recovery do not count), and
// QUOTIVA_SAMPLEDATA_STEP_FD=fd has the build write each step it comes to (TellStep) to that
// descriptor as a line: "held", "carried", "swap" (just before the marker's rename), "data" (the
// new data folder in place, the others not yet) and "done" (the installation whole again, still
// held). QUOTIVA_SAMPLEDATA_PAUSE_AT=step,step... with QUOTIVA_SAMPLEDATA_RESUME_FD=fd has it
// wait at each step named, after telling it, until it reads a line from that descriptor.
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
// folder's: the marker first, then the renames, then the clean-up. Every file staged is on the
// disk before the marker says so; all but `heldByCaller`, a staging file that the caller holds
// open and has synced itself (closing a descriptor of it here would drop the caller's locks).
void SwapInFolders(const std::string& installDir, const std::string& stagingDir,
                   const std::string& heldByCaller = "");

// The test hooks' report of a step of the build (see above); nothing without them.
void TellStep(const char* step);

}  // namespace quotiva::sampledata
