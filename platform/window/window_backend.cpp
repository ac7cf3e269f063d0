#include "platform/window/window_backend.h"

#include <dlfcn.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/print_screen.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// AltGr types characters: X11 reports it as Mode, Windows as Ctrl with Right Alt.
bool IsAltGr(Uint16 modifiers) {
    return (modifiers & KMOD_MODE) || ((modifiers & KMOD_RALT) && (modifiers & KMOD_CTRL));
}

std::optional<KeyEvent> NavigationKey(SDL_Keycode keycode, bool numLock) {
    switch (keycode) {
        case SDLK_UP: return Extended(key::kUp);
        case SDLK_DOWN: return Extended(key::kDown);
        case SDLK_LEFT: return Extended(key::kLeft);
        case SDLK_RIGHT: return Extended(key::kRight);
        case SDLK_HOME: return Extended(key::kHome);
        case SDLK_END: return Extended(key::kEnd);
        case SDLK_PAGEUP: return Extended(key::kPgUp);
        case SDLK_PAGEDOWN: return Extended(key::kPgDn);
        case SDLK_INSERT: return Extended(key::kIns);
        case SDLK_DELETE: return Extended(key::kDel);
        default: break;
    }
    // With Num Lock on the keypad types digits and a point, as text input.
    if (numLock) return std::nullopt;
    switch (keycode) {
        case SDLK_KP_8: return Extended(key::kUp);
        case SDLK_KP_2: return Extended(key::kDown);
        case SDLK_KP_4: return Extended(key::kLeft);
        case SDLK_KP_6: return Extended(key::kRight);
        case SDLK_KP_7: return Extended(key::kHome);
        case SDLK_KP_1: return Extended(key::kEnd);
        case SDLK_KP_9: return Extended(key::kPgUp);
        case SDLK_KP_3: return Extended(key::kPgDn);
        case SDLK_KP_0: return Extended(key::kIns);
        case SDLK_KP_PERIOD: return Extended(key::kDel);
        default: return std::nullopt;
    }
}

int64_t MicrosecondsNow() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 counter = SDL_GetPerformanceCounter();
    return static_cast<int64_t>(counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency);
}

}  // namespace

std::optional<KeyEvent> KeyFromKeyDown(SDL_Keycode keycode, Uint16 modifiers) {
    const bool alt = modifiers & KMOD_ALT;
    const bool ctrl = modifiers & KMOD_CTRL;
    const bool shift = modifiers & KMOD_SHIFT;
    const bool letter = keycode >= SDLK_a && keycode <= SDLK_z;

    // Alt or Ctrl with a letter; AltGr combinations type characters instead.
    if (alt || ctrl || (modifiers & KMOD_MODE)) {
        if (!letter || IsAltGr(modifiers) || (alt && ctrl)) return std::nullopt;
        const int index = keycode - SDLK_a;
        if (alt) return Extended(AltScanCode(static_cast<char>('A' + index)));
        return Plain(static_cast<uint8_t>(index + 1));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F10)
        return shift ? std::nullopt : std::optional(Extended(static_cast<uint8_t>(key::kF1 + (keycode - SDLK_F1))));
    switch (keycode) {
        case SDLK_F11: return shift ? std::nullopt : std::optional(Extended(key::kF11));
        case SDLK_F12: return shift ? std::nullopt : std::optional(Extended(key::kF12));
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Plain(key::kEnter);
        case SDLK_BACKSPACE: return Plain(key::kBackspace);
        case SDLK_ESCAPE: return Plain(key::kEscape);
        // Shift+Tab is a different key on the PC, which the program does not know.
        case SDLK_TAB: return shift ? std::nullopt : std::optional(Plain(key::kTab));
        default: break;
    }
    return NavigationKey(keycode, modifiers & KMOD_NUM);
}

std::optional<KeyEvent> KeyFromTextInput(const char* utf8, Uint16 modifiers) {
    if (utf8 == nullptr) return std::nullopt;
    if ((modifiers & (KMOD_ALT | KMOD_CTRL)) && !IsAltGr(modifiers)) return std::nullopt;
    const std::optional<uint32_t> cp = SingleCodePoint(utf8);
    if (!cp) return std::nullopt;
    const uint8_t byte = Cp437FromCodePoint(*cp);
    if (byte == 0) return std::nullopt;
    return Plain(byte);
}

bool IsFullScreenToggle(SDL_Keycode keycode, Uint16 modifiers) {
    return (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) &&
           !(modifiers & (KMOD_CTRL | KMOD_SHIFT));
}

PictureRect FitPicture(int outWidth, int outHeight, int screenWidth, int screenHeight) {
    if (outWidth <= 0 || outHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    const int factor = std::max(1, std::min(outWidth / screenWidth, outHeight / screenHeight));
    PictureRect rect;
    rect.w = screenWidth * factor;
    rect.h = screenHeight * factor;
    // Negative when the screen is wider or taller than the window: the
    // renderer clips the picture, which crops it from the centre.
    rect.x = (outWidth - rect.w) / 2;
    rect.y = (outHeight - rect.h) / 2;
    return rect;
}

WindowSize StartingWindowSize(int usableWidth, int usableHeight, int modeWidth, int modeHeight, int requestedScale) {
    WindowSize size;
    if (modeWidth <= 0 || modeHeight <= 0) return size;
    size.fitsDesktop = modeWidth <= usableWidth && modeHeight <= usableHeight;
    int scale = requestedScale;
    if (scale <= 0) scale = size.fitsDesktop ? std::min(usableWidth / modeWidth, usableHeight / modeHeight) : 1;
    const int sideLimit = std::min(kMaxWindowSide / modeWidth, kMaxWindowSide / modeHeight);
    size.scale = std::max(1, std::min({scale, kMaxWindowScale, sideLimit}));
    size.width = modeWidth * size.scale;
    size.height = modeHeight * size.scale;
    return size;
}

int CappedScale(int requestedScale, int usableWidth, int usableHeight, int modeWidth, int modeHeight) {
    if (requestedScale <= 0 || modeWidth <= 0 || modeHeight <= 0) return requestedScale;
    const int fits = std::max(1, std::min(usableWidth / modeWidth, usableHeight / modeHeight));
    return std::min(requestedScale, fits);
}

SquareWave::SquareWave(int sampleRate, int64_t lagUs, int16_t amplitude)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), lagUs_(lagUs), amplitude_(amplitude) {}

void SquareWave::Switch(int64_t atUs, int hz) {
    const int clamped = std::max(0, hz);
    if (count_ == kQueueSize) {
        queue_[(head_ + count_ - 1) % kQueueSize] = {atUs, clamped};
        return;
    }
    queue_[(head_ + count_) % kQueueSize] = {atUs, clamped};
    ++count_;
}

void SquareWave::Render(int16_t* out, int count, int64_t nowUs) {
    const int64_t wantedUs = nowUs - lagUs_;
    const auto sampleTime = [this](int64_t sample) { return startUs_ + sample * 1'000'000 / sampleRate_; };
    if (!started_) {
        started_ = true;
        startUs_ = wantedUs;
        samplesDone_ = 0;
    } else if (hz_ == 0 && (count_ == 0 || queue_[head_].atUs >= wantedUs)) {
        // Silent, and nothing queued that is already due: moving the sample
        // clock only lengthens or shortens a silence.
        const int64_t drift = sampleTime(samplesDone_) - wantedUs;
        if (drift > kResyncUs || drift < -kResyncUs) startUs_ -= drift;
    }
    for (int i = 0; i < count; ++i) {
        const int64_t t = sampleTime(samplesDone_ + i);
        while (count_ > 0 && queue_[head_].atUs <= t) {
            const int next = queue_[head_].hz;
            if (hz_ == 0 && next != 0) phase_ = 0;  // every tone starts on a rising edge
            hz_ = next;
            head_ = (head_ + 1) % kQueueSize;
            --count_;
        }
        if (hz_ == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = phase_ < 0.5 ? amplitude_ : static_cast<int16_t>(-amplitude_);
        phase_ += static_cast<double>(hz_) / sampleRate_;
        phase_ -= std::floor(phase_);
    }
    samplesDone_ += count;
}

namespace {

constexpr int kSampleRate = 44100;
// 441 samples are exactly 10 ms, which keeps SDL's disk audio driver (used to
// record the speaker in tests) running at the real rate.
constexpr int kAudioSamples = 441;
constexpr int16_t kAmplitude = 6000;  // about -15 dB of full scale

// A hang-up (the terminal that started the program went away) ends the run
// as SIGTERM does, which SDL turns into a quit event, that is, a closed
// window. raise() is safe in a signal handler.
void HangUpAsTerminate(int) { std::raise(SIGTERM); }

void CatchHangUp() {
    struct sigaction action {};
    action.sa_handler = HangUpAsTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

// Wayland's client library finds the compositor's socket in
// XDG_RUNTIME_DIR, unless WAYLAND_SOCKET or an absolute WAYLAND_DISPLAY
// names it; without either it cannot connect, and says so on standard error
// when SDL tries it, before the program can say what works without a
// display. SDL then tries every driver but Wayland, unless the user named
// the drivers (SDL_VIDEODRIVER).
void LeaveOutWaylandWhenItCannotConnect() {
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("SDL_VIDEODRIVER") || set("WAYLAND_SOCKET")) return;
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if ((display != nullptr && display[0] == '/') || (runtime != nullptr && runtime[0] == '/')) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || std::strcmp(name, "wayland") == 0) continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(name);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

class WindowBackend final : public Backend {
public:
    ~WindowBackend() override;
    bool Open(const WindowOptions& options, std::string& error);

    void Poll(std::deque<KeyEvent>& userKeys) override;
    void WaitForInput(int64_t untilMs) override;
    void Delay(int milliseconds) override;
    void DelayUnlessKey(int milliseconds) override;
    int64_t NowMs() override { return static_cast<int64_t>(SDL_GetTicks64() - startTicks_); }
    void Speaker(int hz) override;
    bool Headless() const override { return false; }
    void SetTitle(const std::string& title) override;
    bool SetClipboardText(const std::string& text, std::string& error) override;

private:
    static void AudioCallback(void* user, Uint8* stream, int length);
    // Opens the window at its starting size for the mode (see StartingWindowSize).
    bool CreateSizedWindow(const WindowOptions& options, std::string& error);
    void OpenAudio();
    void HandleEvent(const SDL_Event& event);
    // A close request (the window's close button, SIGTERM or SIGINT, which
    // SDL turns into a quit event) ends the program at once, as F10 does,
    // whatever keys are queued, beeps sound or scripted waits are pending.
    [[noreturn]] void EndForCloseRequest();
    void PushKey(KeyEvent keyEvent) { keys_.push_back(keyEvent); }
    void ReadRefreshRate();
    // Presents now when a display refresh has passed since the last picture,
    // or when the program has taken a key since then (the key's frame is
    // shown as soon as it is drawn); otherwise leaves the picture pending for
    // the wait loops.
    void PresentWhenDue();
    // Shows what changed on the screen since the last present, and nothing
    // when nothing did.
    void Present();
    // Draws the screen's pixels of area (screen coordinates, corners
    // inclusive) into the window's surface, scaled into the picture rect.
    // Returns the surface's rectangle that changed.
    SDL_Rect DrawArea(SDL_Surface* surface, const Framebuffer& screen, const PixelRect& area, const PictureRect& rect);
    // Takes events and presents until the clock reaches untilMs (-1: no end)
    // or, with stopOnKey, a key arrives.
    void WaitLoop(int64_t untilMs, bool stopOnKey);

    SDL_Window* window_ = nullptr;
    Framebuffer shown_;                         // the picture on the window now
    const Framebuffer* shownScreen_ = nullptr;  // which of the program's screens it is
    PictureRect shownRect_;                     // where it lies in the window
    std::vector<int> sourceColumn_;             // the screen column of each window column of the picture
    bool redraw_ = true;                        // the window needs a whole picture even if the screen did not change
    bool presentPending_ = false;
    bool keyTaken_ = false;  // the program has taken a key since the last present
    int64_t lastPresentUs_ = -1'000'000'000;
    int64_t frameUs_ = 16'667;  // one display refresh
    Uint64 startTicks_ = 0;
    Uint16 lastKeyDownMods_ = 0;
    std::deque<KeyEvent> keys_;  // the user's keys not yet handed to the program

    SDL_AudioDeviceID audio_ = 0;
    std::unique_ptr<SquareWave> wave_;
};

WindowBackend::~WindowBackend() {
    StopForwardingEndSignals();
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WindowBackend::Open(const WindowOptions& options, std::string& error) {
    // Closing the window is a key for the program, not the end of the run.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    ForwardEndSignals();
    CatchHangUp();
    LeaveOutWaylandWhenItCannotConnect();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("the display did not start (") + SDL_GetError() + ")";
        return false;
    }
    startTicks_ = SDL_GetTicks64();
    WatchForDisplayLoss();
    // Without a display SDL falls back to drivers that show nothing: the
    // program would wait for keys from a window nobody can see. They count
    // only when asked for by name (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                              std::strcmp(driver, "evdev") == 0)) {
        if (asked == nullptr || std::strstr(asked, driver) == nullptr) {
            const char* x11 = SDL_getenv("DISPLAY");
            const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
            if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0'))
                error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            else
                error = std::string("no display to show a window on (SDL found only its \"") + driver +
                        "\" driver; are DISPLAY and WAYLAND_DISPLAY right?)";
            return false;
        }
    }

    // The window's picture is a surface that the program draws into itself,
    // updated on the display one changed rectangle at a time. On X11 that is
    // shared memory put straight into the window; SDL would otherwise show it
    // through a texture, which redraws the whole window at every update.
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!CreateSizedWindow(options, error)) return false;
    if (SDL_GetWindowSurface(window_) == nullptr) {
        error = std::string("no picture for the window (") + SDL_GetError() + ")";
        return false;
    }
    ReadRefreshRate();
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_StartTextInput();
    OpenAudio();
    return true;
}

bool WindowBackend::CreateSizedWindow(const WindowOptions& options, std::string& error) {
    SDL_Rect usable{0, 0, options.modeWidth, options.modeHeight};
    const bool usableKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (!usableKnown) usable = {0, 0, options.modeWidth, options.modeHeight};
    // A scale asked for that the display cannot hold would show a part of
    // the screen and cost the whole window at every picture: the largest
    // multiple that fits is taken, and said.
    int scale = options.scale;
    if (usableKnown) {
        scale = CappedScale(options.scale, usable.w, usable.h, options.modeWidth, options.modeHeight);
        if (scale != options.scale)
            std::fprintf(stderr, "keldrun: --scale %d does not fit the display (%dx%d); the window opens at scale %d\n",
                         options.scale, usable.w, usable.h, scale);
    }
    WindowSize size = StartingWindowSize(usable.w, usable.h, options.modeWidth, options.modeHeight, scale);
    if (usableKnown && !size.fitsDesktop)
        std::fprintf(stderr,
                     "keldrun: the %dx%d screen is larger than the desktop's %dx%d; the window shows it at 1:1\n",
                     options.modeWidth, options.modeHeight, usable.w, usable.h);
    window_ = SDL_CreateWindow("KELDRUN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        error = std::string("the display refused the window (") + SDL_GetError() + ")";
        return false;
    }
    // The usable area holds the window's frame as well: where the frame is
    // known and the chosen multiple leaves no room for it, one less is taken.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (options.scale <= 0 && size.scale > 1 && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        (size.width + left + right > usable.w || size.height + top + bottom > usable.h)) {
        size = StartingWindowSize(usable.w - left - right, usable.h - top - bottom, options.modeWidth,
                                  options.modeHeight, 0);
        SDL_SetWindowSize(window_, size.width, size.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_SetWindowMinimumSize(window_, 160, 120);
    return true;
}

// ALSA writes its own errors to standard error (a screenful when there is no
// sound card). SDL loads the library itself; the same library is loaded here
// only to give it a handler that drops them.
extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (alsa == nullptr) alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;  // no ALSA: nothing to silence
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropAlsaMessage);
    // The library stays loaded, so the handler stays in place for SDL.
}

void WindowBackend::OpenAudio() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "%s\n", kNoSoundNote);
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kAudioSamples;
    wanted.callback = &WindowBackend::AudioCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Two callback periods and a margin behind real time: every switch is
    // known before its samples are made.
    const int64_t lagUs = 2 * 1'000'000LL * kAudioSamples / kSampleRate + 10'000;
    wave_ = std::make_unique<SquareWave>(kSampleRate, lagUs, kAmplitude);
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio_ == 0) {
        wave_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // no device: the program runs silent
        std::fprintf(stderr, "%s\n", kNoSoundNote);
        return;
    }
    SDL_PauseAudioDevice(audio_, 0);
}

void WindowBackend::AudioCallback(void* user, Uint8* stream, int length) {
    auto* self = static_cast<WindowBackend*>(user);
    self->wave_->Render(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(sizeof(int16_t)),
                        MicrosecondsNow());
}

void WindowBackend::Speaker(int hz) {
    if (audio_ == 0) return;
    const int64_t now = MicrosecondsNow();
    SDL_LockAudioDevice(audio_);
    wave_->Switch(now, hz);
    SDL_UnlockAudioDevice(audio_);
}

void WindowBackend::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int hz = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    frameUs_ = 1'000'000 / hz;
}

void WindowBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: EndForCloseRequest(); break;
        case SDL_KEYDOWN: {
            const SDL_Keycode code = event.key.keysym.sym;
            const Uint16 mods = event.key.keysym.mod;
            lastKeyDownMods_ = mods;
            if (IsFullScreenToggle(code, mods)) {
                if (event.key.repeat == 0) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    redraw_ = presentPending_ = true;
                }
                break;
            }
            if (code == SDLK_PRINTSCREEN) {
                // As on the PC, Print Screen never reaches the program.
                if (event.key.repeat == 0) CapturePrintScreen();
                break;
            }
            if (const auto k = KeyFromKeyDown(code, mods)) PushKey(*k);
            break;
        }
        case SDL_TEXTINPUT: {
            // One event may carry several characters (an input method); each is a key.
            const char* text = event.text.text;
            const size_t length = strnlen(text, sizeof(event.text.text));
            size_t i = 0;
            while (i < length) {
                size_t next = i + 1;
                while (next < length && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
                char one[8] = {};
                if (next - i < sizeof(one)) {
                    std::memcpy(one, text + i, next - i);
                    if (const auto k = KeyFromTextInput(one, lastKeyDownMods_)) PushKey(*k);
                }
                i = next;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: EndForCloseRequest(); break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReadRefreshRate(); [[fallthrough]];
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: redraw_ = presentPending_ = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void WindowBackend::EndForCloseRequest() {
    keys_.clear();
    Halt(0);
}

void WindowBackend::PresentWhenDue() {
    if (keyTaken_ || MicrosecondsNow() - lastPresentUs_ >= frameUs_ - 1000) {
        Present();
    } else {
        presentPending_ = true;
    }
}

SDL_Rect WindowBackend::DrawArea(SDL_Surface* surface, const Framebuffer& screen, const PixelRect& area,
                                 const PictureRect& rect) {
    // Window column ox of the picture shows screen column
    // (ox - rect.x) * width / rect.w, so screen columns x1..x2 cover window
    // columns from ceil(x1 * rect.w / width) to ceil((x2 + 1) * rect.w / width) - 1
    // (likewise for rows), whatever the scale, shrinking included.
    const auto firstOut = [](int64_t from, int64_t outSize, int64_t inSize) {
        return static_cast<int>((from * outSize + inSize - 1) / inSize);
    };
    int ox1 = firstOut(area.x1, rect.w, screen.width), ox2 = firstOut(area.x2 + 1, rect.w, screen.width) - 1;
    int oy1 = firstOut(area.y1, rect.h, screen.height), oy2 = firstOut(area.y2 + 1, rect.h, screen.height) - 1;
    // A picture larger than the window (shown 1:1, cropped) is cut to it.
    ox1 = std::max(ox1, -rect.x);
    ox2 = std::min(ox2, surface->w - 1 - rect.x);
    oy1 = std::max(oy1, -rect.y);
    oy2 = std::min(oy2, surface->h - 1 - rect.y);
    if (ox1 > ox2 || oy1 > oy2) return SDL_Rect{0, 0, 0, 0};
    if (sourceColumn_.size() != static_cast<size_t>(rect.w)) {
        sourceColumn_.resize(static_cast<size_t>(rect.w));
        for (int ox = 0; ox < rect.w; ++ox)
            sourceColumn_[static_cast<size_t>(ox)] = static_cast<int>(int64_t{ox} * screen.width / rect.w);
    }
    uint32_t mapped[kColourCount];
    for (int c = 0; c < kColourCount; ++c) {
        const uint32_t rgb = kPalette[static_cast<size_t>(c)];
        mapped[c] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                               static_cast<Uint8>(rgb));
    }
    const int bytes = surface->format->BytesPerPixel;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    int lastSource = -1;
    uint8_t* lastRow = nullptr;
    for (int oy = oy1; oy <= oy2; ++oy) {
        const int sy = static_cast<int>(int64_t{oy} * screen.height / rect.h);
        uint8_t* out = base + static_cast<size_t>(rect.y + oy) * static_cast<size_t>(surface->pitch) +
                       static_cast<size_t>(rect.x + ox1) * static_cast<size_t>(bytes);
        const size_t rowBytes = static_cast<size_t>(ox2 - ox1 + 1) * static_cast<size_t>(bytes);
        if (sy == lastSource) {
            std::memcpy(out, lastRow, rowBytes);  // a whole factor repeats each row
            continue;
        }
        const uint8_t* in = &screen.pixels[static_cast<size_t>(sy) * static_cast<size_t>(screen.width)];
        if (bytes == 4) {
            auto* px = reinterpret_cast<uint32_t*>(out);
            for (int ox = ox1; ox <= ox2; ++ox) *px++ = mapped[in[sourceColumn_[static_cast<size_t>(ox)]] & 15];
        } else {
            for (int ox = ox1; ox <= ox2; ++ox, out += bytes)
                std::memcpy(out, &mapped[in[sourceColumn_[static_cast<size_t>(ox)]] & 15], static_cast<size_t>(bytes));
            out -= rowBytes;
        }
        lastSource = sy;
        lastRow = out;
    }
    return SDL_Rect{rect.x + ox1, rect.y + oy1, ox2 - ox1 + 1, oy2 - oy1 + 1};
}

void WindowBackend::Present() {
    presentPending_ = false;
    Framebuffer& screen = ScreenToShow();
    if (screen.width <= 0 || screen.height <= 0 ||
        screen.pixels.size() != static_cast<size_t>(screen.width) * screen.height)
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made again by SDL after a resize
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;
    const PictureRect rect = FitPicture(surface->w, surface->h, screen.width, screen.height);
    if (rect.w <= 0) return;

    const bool whole = redraw_ || &screen != shownScreen_ || !(rect == shownRect_) || shown_.width != screen.width ||
                       shown_.height != screen.height;
    PixelRect area{0, 0, screen.width - 1, screen.height - 1};
    if (!whole) {
        // Of what drawing touched, only the rows and columns that differ from
        // the picture shown: a cursor drawn and erased between two presents
        // shows nothing.
        const PixelRect touched = screen.dirty;
        area = {};
        for (int y = touched.y1; y <= touched.y2 && !touched.Empty(); ++y) {
            const size_t row = static_cast<size_t>(y) * static_cast<size_t>(screen.width);
            const uint8_t* now = &screen.pixels[row];
            const uint8_t* was = &shown_.pixels[row];
            int x1 = touched.x1;
            while (x1 <= touched.x2 && now[x1] == was[x1]) ++x1;
            if (x1 > touched.x2) continue;
            int x2 = touched.x2;
            while (now[x2] == was[x2]) --x2;
            area.Add(x1, y, x2, y);
        }
    }
    screen.dirty = {};
    if (area.Empty()) return;
    if (whole) {
        shown_ = screen;
        shown_.dirty = {};
        shownScreen_ = &screen;
        shownRect_ = rect;
        sourceColumn_.clear();
    } else {
        for (int y = area.y1; y <= area.y2; ++y) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(area.x1);
            std::memcpy(&shown_.pixels[at], &screen.pixels[at], static_cast<size_t>(area.x2 - area.x1) + 1);
        }
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect changed = DrawArea(surface, screen, area, rect);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (changed.w > 0) {
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    lastPresentUs_ = MicrosecondsNow();
    redraw_ = false;
    // The key's frame has been shown. A present before the program has drawn
    // anything for the key (nothing changed) leaves the key's frame due.
    keyTaken_ = false;
}

void WindowBackend::WaitLoop(int64_t untilMs, bool stopOnKey) {
    for (;;) {
        if (stopOnKey && !keys_.empty()) return;
        if (presentPending_) PresentWhenDue();
        const int64_t now = NowMs();
        if (untilMs >= 0 && now >= untilMs) return;
        int64_t timeout = untilMs >= 0 ? untilMs - now : -1;
        if (presentPending_) {
            const int64_t dueMs = (lastPresentUs_ + frameUs_ - MicrosecondsNow() + 999) / 1000;
            const int64_t wait = std::max<int64_t>(dueMs, 1);
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        }
        SDL_Event event;
        const int got = timeout < 0 ? SDL_WaitEvent(&event)
                                    : SDL_WaitEventTimeout(&event, static_cast<int>(std::min<int64_t>(timeout, 1000)));
        if (got != 0) {
            HandleEvent(event);
            while (SDL_PollEvent(&event) != 0) HandleEvent(event);
        }
    }
}

void WindowBackend::SetTitle(const std::string& title) {
    // X11 converts a title through the character type of the locale, which is
    // C: a title beyond ASCII (the dash of "KELDRUN – beam.deck") is set in a
    // UTF-8 one, and the C locale comes back at once. An ASCII title stays a
    // plain string that every X client reads.
    const bool ascii = std::all_of(title.begin(), title.end(), [](char c) { return (c & 0x80) == 0; });
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current ? current : "C";
    const bool utf8 = !ascii && (std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, "en_US.UTF-8"));
    SDL_SetWindowTitle(window_, title.c_str());
    if (utf8) std::setlocale(LC_CTYPE, previous.c_str());
}

bool WindowBackend::SetClipboardText(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = std::string("the clipboard refused the text (") + SDL_GetError() + ")";
    return false;
}

void WindowBackend::Poll(std::deque<KeyEvent>& userKeys) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    PresentWhenDue();
    while (!keys_.empty()) {
        userKeys.push_back(keys_.front());
        keys_.pop_front();
        keyTaken_ = true;
    }
}

void WindowBackend::WaitForInput(int64_t untilMs) { WaitLoop(untilMs, true); }

void WindowBackend::Delay(int milliseconds) {
    PresentWhenDue();
    WaitLoop(NowMs() + std::max(milliseconds, 0), false);
}

void WindowBackend::DelayUnlessKey(int milliseconds) {
    PresentWhenDue();
    WaitLoop(NowMs() + std::max(milliseconds, 0), true);
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->Open(options, error)) return nullptr;
    return backend;
}

bool ShowErrorBox(const std::string& title, const std::string& text, std::string& error) {
    // SDL shows a message box without being initialised, on a display
    // connection of its own.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace platform
