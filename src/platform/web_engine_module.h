#pragma once
// The web engine module (modules/quotiva_webengine.so beside the program): the browser window's
// page control over Qt WebEngine. The engine is large, so the program does not link it; the
// module is loaded the first time a browser window opens and then stays for the rest of the run
// (an engine once started cannot be unloaded).

#include <memory>
#include <string>

#include "platform/web_browser_control.h"

class QWidget;

namespace quotiva {

// "modules/quotiva_webengine.so" in the folder of the program's executable.
std::string DefaultWebEngineModulePath();

// A control from the module at `path`, its view a child of `parent`. Nullptr, with `error` saying
// why, when the engine cannot start here: the module is missing or does not load, the engine's
// helper process is not installed, or the program runs as root with the engine's sandbox on
// (the engine would end the program). A module that failed once is not tried again.
std::unique_ptr<WebBrowserControl> CreateWebBrowserControl(const std::string& path, QWidget* parent,
                                                           std::string& error);

}  // namespace quotiva
