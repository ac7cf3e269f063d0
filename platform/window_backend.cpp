// STUB: replaced by the SDL window backend.
#include "platform/window_backend.h"
namespace platform {
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions&, std::string& error) {
    error = "the window backend is not built yet";
    return nullptr;
}
std::optional<KeyEvent> KeyFromKeyDown(SDL_Keycode, Uint16) { return std::nullopt; }
std::optional<KeyEvent> KeyFromTextInput(const char*, Uint16) { return std::nullopt; }
}  // namespace platform
