// Finding and loading the window module.
#include <dlfcn.h>

#include <string>

#include "platform/module_loader.h"
#include "platform/window/window_module.h"

namespace platform {

// The loaded module, loaded on the first call; null with error set when it
// cannot be.
static void* WindowModule(std::string& error) {
    static void* module = nullptr;
    if (module == nullptr) module = LoadProgramModule(kWindowModuleName, "window module", error);
    return module;
}

std::unique_ptr<Backend> OpenWindowFromModule(int scale, int modeWidth, int modeHeight, std::string& error) {
    void* module = WindowModule(error);
    if (module == nullptr) return nullptr;
    auto open = reinterpret_cast<KeldrunOpenWindowFn>(dlsym(module, KELDRUN_WINDOW_ENTRY));
    if (open == nullptr) {
        error = std::string("the window module has no ") + KELDRUN_WINDOW_ENTRY;
        return nullptr;
    }
    return std::unique_ptr<Backend>(open(scale, modeWidth, modeHeight, &error));
}

bool ShowErrorBoxFromModule(const std::string& title, const std::string& text, std::string& error) {
    void* module = WindowModule(error);
    if (module == nullptr) return false;
    auto show = reinterpret_cast<KeldrunShowErrorBoxFn>(dlsym(module, KELDRUN_ERROR_BOX_ENTRY));
    if (show == nullptr) {
        error = std::string("the window module has no ") + KELDRUN_ERROR_BOX_ENTRY;
        return false;
    }
    return show(&title, &text, &error);
}

}  // namespace platform
