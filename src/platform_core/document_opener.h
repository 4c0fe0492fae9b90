#pragma once
// Showing a produced document (a filled bill of lading) to the user: the desktop opens it in the
// program the user chose for its kind, and the user prints it from there. Tests put a recording
// opener in its place; the desktop's own is in platform/desktop_openers.h.

#include <string>

namespace quotiva {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Asks the desktop to open the file; false when it could not be handed over.
    virtual bool Open(const std::string& path) = 0;
};

}  // namespace quotiva
