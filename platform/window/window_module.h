// The window backend is a module of its own (keldrun-window.so), loaded
// only when a window opens, so a run without one (--report, --headless,
// --version) never loads SDL and the libraries it brings. The module
// resolves the platform's functions in the program itself, which exports
// them.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

// The functions the module exports, looked up by these names (C linkage):
// KeldrunOpenWindow opens the window for a mode at a scale (0 chooses one
// that fits) and returns its backend, or null with error set;
// KeldrunShowErrorBox shows a message box and tells whether it could (when
// not, with error set).
#define KELDRUN_WINDOW_ENTRY "KeldrunOpenWindow"
#define KELDRUN_ERROR_BOX_ENTRY "KeldrunShowErrorBox"
extern "C" {
using KeldrunOpenWindowFn = platform::Backend* (*)(int scale, int modeWidth, int modeHeight, std::string* error);
using KeldrunShowErrorBoxFn = bool (*)(const std::string* title, const std::string* text, std::string* error);
}

namespace platform {

// The module's file name, and where it is looked for: beside the program
// (a build folder) and then at the path relative to the program's folder
// that the installation puts it in.
constexpr const char* kWindowModuleName = "keldrun-window.so";

// Loads the module and opens the window for the mode. Null with error set
// when the module cannot be found or loaded, or the window not opened. The
// module stays loaded until the program ends.
std::unique_ptr<Backend> OpenWindowFromModule(int scale, int modeWidth, int modeHeight, std::string& error);

// Shows the message box of the module's ShowErrorBox; false, with error
// set, when the module or the box is not there.
bool ShowErrorBoxFromModule(const std::string& title, const std::string& text, std::string& error);

}  // namespace platform
