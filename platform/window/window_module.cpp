// The entry points of the window module: the window backend and its
// message box behind the C functions that the program looks up.
#include "platform/window/window_module.h"

#include "platform/window/window_backend.h"

extern "C" __attribute__((visibility("default"))) platform::Backend* KeldrunOpenWindow(int scale, int modeWidth,
                                                                                       int modeHeight,
                                                                                       std::string* error) {
    platform::WindowOptions options;
    options.scale = scale;
    options.modeWidth = modeWidth;
    options.modeHeight = modeHeight;
    return platform::CreateWindowBackend(options, *error).release();
}

extern "C" __attribute__((visibility("default"))) bool KeldrunShowErrorBox(const std::string* title,
                                                                           const std::string* text,
                                                                           std::string* error) {
    return platform::ShowErrorBox(*title, *text, *error);
}
