// The window backend: an SDL2 window showing the screen scaled by the largest
// whole factor that fits, the keyboard, and the speaker as a square wave.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace platform {

struct WindowOptions {
    int scale = 0;  // the window's starting size as a multiple of 640x480; 0 chooses one that fits
};

// Opens the window and the audio device (silence where there is none).
// Returns null and sets error when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error);

// The key that one SDL key press gives the program, or none (a modifier, a
// printable key that arrives as text input instead). Pure, for tests.
std::optional<KeyEvent> KeyFromKeyDown(SDL_Keycode keycode, Uint16 modifiers);
// The key that one SDL text input gives: a printable CP437 character, or none
// (held with Alt or Ctrl, or not in code page 437). Pure, for tests.
std::optional<KeyEvent> KeyFromTextInput(const char* utf8, Uint16 modifiers);

}  // namespace platform
