// The window backend: an SDL2 window showing the screen scaled by the largest
// whole factor that fits (never below 1:1), the keyboard, and the speaker as a
// square wave.
//
// The pieces that decide something (key mapping, picture placement, the
// starting scale, the speaker's wave) are pure and need neither a display nor
// an audio device, so tests call them directly.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace platform {

struct WindowOptions {
    int scale = 0;        // the window's starting size as a multiple of the mode; 0 chooses one that fits
    int modeWidth = 640;  // the size of the graphics screen the program will draw
    int modeHeight = 480;
};

// Opens the window and the audio device (silence where there is none).
// Returns null and sets error when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error);

// Installs the watch over the display for the window about to open (X11
// only; other video drivers report nothing of the kind).
void WatchForDisplayLoss();

// While a window is open, SIGTERM and SIGINT reach it at once as a quit
// event, which ends the program as a close request does. Called before SDL
// starts; StopForwardingEndSignals when the window closes gives the signals
// their default action again.
void ForwardEndSignals();
void StopForwardingEndSignals();

// Shows text in a message box with an OK button, over no window, and returns
// once it is closed; false, with SDL's reason in error, when no box could be
// shown (no display).
bool ShowErrorBox(const std::string& title, const std::string& text, std::string& error);

// The key that one SDL key press gives the program, or none (a modifier, a
// printable key that arrives as text input instead). Pure, for tests.
std::optional<KeyEvent> KeyFromKeyDown(SDL_Keycode keycode, Uint16 modifiers);
// The key that one SDL text input gives: a printable CP437 character, or none
// (held with Alt or Ctrl, or not in code page 437). utf8 must hold exactly one
// character; the window splits longer texts. AltGr (Mode, or Ctrl with Right
// Alt as Windows reports it) still types. Pure, for tests.
std::optional<KeyEvent> KeyFromTextInput(const char* utf8, Uint16 modifiers);
// Alt+Enter, which toggles full screen and never reaches the program.
bool IsFullScreenToggle(SDL_Keycode keycode, Uint16 modifiers);

// Where the screen (screenWidth x screenHeight pixels) goes in a window whose
// drawable area is outWidth x outHeight: scaled by the largest whole factor
// that fits and centred, the rest left black. A window too small for factor 1
// shows the screen at 1:1 cropped from the centre (x or y negative): a screen
// shrunk by a fraction would lose pixel rows and columns and misread digits.
// Empty when either size is not positive.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PictureRect&) const = default;
};
PictureRect FitPicture(int outWidth, int outHeight, int screenWidth, int screenHeight);

// The window's starting size for a mode of modeWidth x modeHeight on a desktop
// whose usable area is usableWidth x usableHeight: requestedScale times the
// mode, or with requestedScale 0 the largest whole multiple of the mode that
// fits the usable area, never below 1:1. The scale is at most kMaxWindowScale
// and keeps each side within kMaxWindowSide (but never below 1:1).
// fitsDesktop tells whether the mode fits the usable area at 1:1.
struct WindowSize {
    int width = 0, height = 0, scale = 1;
    bool fitsDesktop = true;
    bool operator==(const WindowSize&) const = default;
};
constexpr int kMaxWindowScale = 16;
constexpr int kMaxWindowSide = 16384;
WindowSize StartingWindowSize(int usableWidth, int usableHeight, int modeWidth, int modeHeight, int requestedScale);

// A scale asked for (--scale), brought down to the largest whole multiple of
// the mode that fits the usable desktop (at least 1); 0 (none asked for)
// stays 0.
int CappedScale(int requestedScale, int usableWidth, int usableHeight, int modeWidth, int modeHeight);

// The one line said when no audio device opens.
constexpr const char* kNoSoundNote = "keldrun: no sound device; the beep is silent";

// The speaker as a square wave of signed 16-bit mono samples. Switches are
// stamped in microseconds on the program's clock; Render maps the sample clock
// onto that clock lagUs behind the moment it is called, so each switch takes
// effect on the sample of its own time and tones keep their lengths exactly,
// whatever the size and timing of the audio callbacks. While the speaker is
// off and no queued switch is due yet, a sample clock that has drifted more
// than kResyncUs from the program's clock (a device clock running fast or
// slow, a stalled device) is pulled back to it.
class SquareWave {
public:
    SquareWave(int sampleRate, int64_t lagUs, int16_t amplitude);

    // The speaker at hz from atUs on (0 for off). Switches come in time order;
    // when the queue is full the newest replaces the last one queued.
    void Switch(int64_t atUs, int hz);
    // Fills count samples; nowUs is the program's clock at the call.
    void Render(int16_t* out, int count, int64_t nowUs);

    static constexpr int64_t kResyncUs = 15'000;

private:
    struct Pending {
        int64_t atUs = 0;
        int hz = 0;
    };
    static constexpr size_t kQueueSize = 128;

    int sampleRate_;
    int64_t lagUs_;
    int16_t amplitude_;
    bool started_ = false;
    int64_t startUs_ = 0;  // the program time of sample 0
    int64_t samplesDone_ = 0;
    double phase_ = 0;  // 0..1 within one period; the first half is high
    int hz_ = 0;
    std::array<Pending, kQueueSize> queue_{};
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace platform
