#pragma once
// Puts the program together: tells the main and quote windows which window each of their links
// opens.

class QWidget;

namespace quotiva {

struct AppContext;

void WireLinkedWindows(AppContext& ctx, QWidget* mainWindow);

}  // namespace quotiva
