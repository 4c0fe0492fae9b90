#pragma once
// Showing a produced document (a filled bill of lading) to the user: the desktop opens it in the
// program the user chose for its kind, and the user prints it from there. The desktop's opener
// is a program of its own that answers only when it ends, so the answer comes back later, to a
// callback, while the window goes on. Tests put a recording opener in its place; the desktop's
// own is in platform/desktop_openers.h.

#include <functional>
#include <string>

namespace quotiva {

// How the desktop answered one opening (of a document, or of a web address by WebPageOpener).
struct DesktopOpening {
    enum class Result {
        Shown,       // the desktop's opener took it and ended well
        NotStarted,  // the desktop's opener could not be started
        NotShown,    // the desktop's opener ran and could not show it
    };
    Result result = Result::Shown;
    // For the user when it was not shown: what the desktop's opener did, e.g. "xdg-open ended
    // with status 3: no program to open it was found".
    std::string detail;

    bool shown() const { return result == Result::Shown; }
};
// Told once how an opening ended.
using DesktopOpeningDone = std::function<void(const DesktopOpening&)>;

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // Hands the file at `path` (a full path) to the desktop and returns without waiting for it.
    // `done` is called exactly once with the desktop's answer: later, from the event loop, or
    // before Open returns when the answer is known at once. An opener that is destroyed first
    // never calls it.
    virtual void Open(const std::string& path, DesktopOpeningDone done) = 0;
};

}  // namespace quotiva
