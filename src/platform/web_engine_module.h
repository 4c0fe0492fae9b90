#pragma once
// The web engine module (modules/quotiva_webengine.so beside the program): the browser window's
// page control over Qt WebEngine. The engine is large, so the program does not link it; the
// module is loaded the first time a browser window opens and then stays for the rest of the run
// (an engine once started cannot be unloaded).
//
// Beside the module the build writes what it made (quotiva_webengine.so.record: "size=" its
// length in bytes and "sha256=" the SHA-256 of its bytes, one to a line). Only a module that
// matches it is loaded, and from the copy that was checked (platform_core/module_record.h): the
// system's loader trusts a module's headers, and a module cut short ends the program when a page
// its headers promise is touched.

#include <memory>
#include <string>

#include "platform/web_browser_control.h"

class QWidget;

namespace quotiva {

// "modules/quotiva_webengine.so" in the folder of the program's executable.
std::string DefaultWebEngineModulePath();

// The file in which the build recorded the module at `modulePath`: the same name and ".record".
std::string WebEngineModuleRecordPath(const std::string& modulePath);

// Why the engine cannot start from the module at `path`, as far as is known without loading it
// ("" when nothing is known to stand in the way): the program runs as root with the engine's
// sandbox on (the engine would end the program), the engine's helper process is not installed,
// the module is missing, or it is not the file the build recorded (damaged). The module is read
// once, never more than the recorded size, into sealed memory, from which CreateWebBrowserControl
// loads it: a file replaced after this check changes nothing. Once found, the answer for a path
// stands for the rest of the run.
std::string WebEngineModuleProblem(const std::string& path);

// Whether the engine's pages reach their window as OpenGL frames that the window composes: on a
// desktop's own platform (X11, Wayland) where OpenGL works. A window made without OpenGL is made
// again, hidden and shown, when such a page first joins it, so a window that is to hold a page
// must be made for OpenGL before it is first shown. Makes the OpenGL context the engine shares
// (a few milliseconds) when it has not been made yet; the answer stands for the rest of the run.
bool WebEnginePagesComposedWithOpenGL();

// A control from the module at `path`, its view a child of `parent`. Nullptr, with `error` saying
// why, when the engine cannot start here: a problem above, or the module does not load. A module
// that failed once is not tried again.
std::unique_ptr<WebBrowserControl> CreateWebBrowserControl(const std::string& path, QWidget* parent,
                                                           std::string& error);

}  // namespace quotiva
