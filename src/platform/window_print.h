#pragma once
// Printing a window as it shows on screen: its caption, then a picture of what it shows, on one
// page of the printer the chooser gives.

#include <functional>
#include <string>

#include "platform/tab_printer.h"

class QImage;

namespace quotiva {

// Prints `caption` as a heading line and `picture` under it, at its size on a 96-dpi screen or
// scaled down to fit the page. Cancel in the chooser prints nothing and says nothing; a printer
// that cannot be opened or fails is passed to `report` once, as a sentence for the user.
PrintOutcome PrintWindowPicture(PrinterChooser& chooser, const std::string& caption,
                                const QImage& picture,
                                const std::function<void(const std::string&)>& report);

}  // namespace quotiva
