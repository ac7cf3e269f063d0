#include "platform/browser/browser_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/browser/browser_keys.h"
#include "platform/run_control.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
// The page keeps the canvas, the audio and the wake-up of a wait in
// Module.keldrun; these are the calls into it.

// Puts the rw x rh RGBA pixels of a rectangle at (x, y) on the canvas of
// w x h pixels, resizing it (and then taking the whole screen) when its size
// differs.
EM_JS(void, BrowserPresent, (const char* selector, const uint8_t* rgba, int w, int h, int x, int y, int rw, int rh), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    if (canvas.width != w || canvas.height != h) {
        canvas.width = w;
        canvas.height = h;
        if (Module.keldrunScreenResized) Module.keldrunScreenResized(w, h);
    }
    var context = canvas.getContext('2d', {alpha: false});
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, rw * rh * 4);
    context.putImageData(new ImageData(pixels, rw, rh), x, y);
    if (Module.keldrunFramePresented) Module.keldrunFramePresented();
});

// The window's title: the page shows it as the tab's.
EM_JS(void, BrowserSetTitle, (const char* title), {
    var text = UTF8ToString(title);
    if (Module.keldrunTitle) Module.keldrunTitle(text);
    else document.title = text;
});

// Puts text on the clipboard through the page (Module.keldrunCopy, which
// answers with an empty string once the text is there, else with the reason
// why not). Returns null when copied, else the reason, allocated with malloc.
EM_ASYNC_JS(char*, BrowserCopy, (const char* text), {
    var why = 'the page has no clipboard';
    if (Module.keldrunCopy) {
        try {
            why = await Module.keldrunCopy(UTF8ToString(text));
        } catch (e) {
            why = String(e && e.message || e);
        }
    }
    if (!why) return 0;
    var size = lengthBytesUTF8(why) + 1;
    var pointer = _malloc(size);
    stringToUTF8(why, pointer, size);
    return pointer;
});

EM_JS(int, BrowserHasCanvas, (const char* selector),
      { return document.querySelector(UTF8ToString(selector)) ? 1 : 0; });

// Waits ms milliseconds (-1: until woken), or less when a key or a stop
// request wakes the wait. A wait of 0 lets the browser run what it has queued
// and comes back at once (a message, which no timer clamping delays).
EM_ASYNC_JS(void, BrowserWait, (int ms), {
    await new Promise(function(resolve) {
        var timer = null;
        var finished = false;
        var done = function() {
            if (finished) return;
            finished = true;
            if (timer !== null) clearTimeout(timer);
            if (Module.keldrunWake === done) Module.keldrunWake = null;
            resolve();
        };
        Module.keldrunWake = done;
        if (ms == 0) {
            var channel = Module.keldrunChannel || (Module.keldrunChannel = new MessageChannel());
            channel.port1.onmessage = done;
            channel.port2.postMessage(0);
        } else if (ms > 0) {
            timer = setTimeout(done, ms);
        }
    });
});

// Ends the current wait once the event being handled is done.
EM_JS(void, BrowserWakeSoon, (), {
    var wake = Module.keldrunWake;
    if (wake) queueMicrotask(wake);
});

// The audio graph: a square-wave oscillator behind a gain that switches it
// on and off, made when the backend opens (making it takes a while, which
// would otherwise lengthen the first tone). A browser lets a page's audio
// run only once the user has done something on the page: each key resumes
// it while it is suspended.
EM_JS(void, BrowserOpenAudio, (), {
    var audio = Module.keldrunAudio;
    if (!audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio = Module.keldrunAudio = {context: new Context(), offset: null, hz: 0, lastAt: 0};
        audio.gain = audio.context.createGain();
        audio.gain.gain.value = 0;
        audio.gain.connect(audio.context.destination);
        audio.oscillator = audio.context.createOscillator();
        audio.oscillator.type = 'square';
        audio.oscillator.connect(audio.gain);
        audio.oscillator.start();
    }
    if (audio.context.state == 'suspended') audio.context.resume();
});

// The speaker. The program's clock (milliseconds) is mapped onto the audio
// clock with a fixed lag, so each switch sounds at its own time and every
// tone keeps its length. While the speaker is off the mapping is set afresh
// when it has drifted by more than 15 ms or a switch would fall in the past,
// never before a switch already scheduled. The wave is a square wave at
// about -15 dB of full scale, as on the desktop.
EM_JS(void, BrowserSpeaker, (int hz, double nowMs), {
    var audio = Module.keldrunAudio;
    if (!audio) return;
    var context = audio.context;
    var lag = 0.03;
    var now = nowMs / 1000;
    var wanted = context.currentTime + lag - now;
    if (audio.offset === null || (audio.hz == 0 && (Math.abs(audio.offset - wanted) > 0.015 ||
                                                     now + audio.offset < context.currentTime)))
        audio.offset = Math.max(wanted, audio.lastAt - now);
    var at = now + audio.offset;
    if (hz > 0) audio.oscillator.frequency.setValueAtTime(hz, at);
    audio.gain.gain.setValueAtTime(hz > 0 ? 6000 / 32768 : 0, at);
    audio.hz = hz;
    audio.lastAt = at;
    if (Module.keldrunSpeakerSwitched) Module.keldrunSpeakerSwitched(nowMs, hz, at);
});

// clang-format on

bool stopRequested = false;

constexpr double kFrameMs = 1000.0 / 60;

class BrowserBackend final : public Backend {
public:
    explicit BrowserBackend(std::string selector) : selector_(std::move(selector)), startMs_(emscripten_get_now()) {}
    ~BrowserBackend() override;
    bool Open(std::string& error);

    void Poll(std::deque<KeyEvent>& userKeys) override;
    void WaitForInput(int64_t untilMs) override;
    void Delay(int milliseconds) override;
    void DelayUnlessKey(int milliseconds) override;
    int64_t NowMs() override { return static_cast<int64_t>(emscripten_get_now() - startMs_); }
    void Speaker(int hz) override { BrowserSpeaker(hz, emscripten_get_now() - startMs_); }
    bool Headless() const override { return false; }
    void SetTitle(const std::string& title) override { BrowserSetTitle(title.c_str()); }
    bool SetClipboardText(const std::string& text, std::string& error) override;

private:
    static EM_BOOL OnKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* user);
    // Ends the run when the page asked for a stop.
    static void TakeStopRequest();
    void PresentWhenDue();
    void Present();
    // Yields to the browser when it has not run for a frame's time, so that a
    // long script or a long computation leaves the page responsive.
    void YieldWhenDue();
    // Presents and lets the browser run until the clock reaches untilMs (-1:
    // no end) or, with stopOnKey, a key arrives.
    void WaitLoop(int64_t untilMs, bool stopOnKey);

    std::string selector_;
    double startMs_;
    std::vector<uint8_t> rgba_;
    Framebuffer shown_;
    bool presentPending_ = true;
    double lastPresentMs_ = -1e9;
    double lastYieldMs_ = 0;
    std::deque<KeyEvent> keys_;  // the user's keys not yet handed to the program
};

BrowserBackend::~BrowserBackend() { emscripten_set_keydown_callback(selector_.c_str(), nullptr, EM_TRUE, nullptr); }

bool BrowserBackend::Open(std::string& error) {
    if (!BrowserHasCanvas(selector_.c_str())) {
        error = "the page has no canvas " + selector_;
        return false;
    }
    emscripten_set_keydown_callback(selector_.c_str(), this, EM_TRUE, &BrowserBackend::OnKeyDown);
    BrowserOpenAudio();
    lastYieldMs_ = emscripten_get_now();
    return true;
}

EM_BOOL BrowserBackend::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    auto* self = static_cast<BrowserBackend*>(user);
    BrowserOpenAudio();
    BrowserKeyDown keyDown;
    keyDown.key = event->key;
    keyDown.code = event->code;
    keyDown.ctrl = event->ctrlKey;
    keyDown.alt = event->altKey;
    keyDown.shift = event->shiftKey;
    keyDown.meta = event->metaKey;
    std::optional<KeyEvent> keyEvent = KeyFromBrowserKeyDown(keyDown);
    if (keyEvent && !ProgramTakesKey(*keyEvent)) keyEvent.reset();
    if (keyEvent) {
        self->keys_.push_back(*keyEvent);
        BrowserWakeSoon();
    }
    // The browser's own action is stopped for every key the program takes and
    // for the function keys (F1 help, F5 reload, F10 menu), taken or not; the
    // keys the program has no use for (Ctrl+P, Ctrl+F, Tab) stay the browser's.
    const std::string_view name = keyDown.key;
    const bool functionKey = name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9';
    return keyEvent || functionKey ? EM_TRUE : EM_FALSE;
}

void BrowserBackend::TakeStopRequest() {
    if (stopRequested) Halt(0);
}

void BrowserBackend::PresentWhenDue() {
    if (emscripten_get_now() - lastPresentMs_ >= kFrameMs - 1) {
        Present();
    } else {
        presentPending_ = true;
    }
}

void BrowserBackend::Present() {
    presentPending_ = false;
    const Framebuffer& screen = ScreenAsSeen();
    if (screen.width <= 0 || screen.height <= 0 ||
        screen.pixels.size() != static_cast<size_t>(screen.width) * screen.height)
        return;
    // Only the rectangle that changed goes to the canvas: a blinking cursor
    // is a few hundred pixels, not the whole screen.
    int x1 = 0, y1 = 0, x2 = screen.width - 1, y2 = screen.height - 1;
    if (screen.width == shown_.width && screen.height == shown_.height) {
        const auto rowDiffers = [&](int y) {
            const size_t start = static_cast<size_t>(y) * screen.width;
            return !std::equal(screen.pixels.begin() + start, screen.pixels.begin() + start + screen.width,
                               shown_.pixels.begin() + start);
        };
        while (y1 <= y2 && !rowDiffers(y1)) ++y1;
        if (y1 > y2) return;
        while (!rowDiffers(y2)) --y2;
        x1 = screen.width;
        x2 = -1;
        for (int y = y1; y <= y2; ++y) {
            const size_t start = static_cast<size_t>(y) * screen.width;
            for (int x = 0; x < x1; ++x)
                if (screen.pixels[start + x] != shown_.pixels[start + x]) {
                    x1 = x;
                    break;
                }
            for (int x = screen.width - 1; x > x2; --x)
                if (screen.pixels[start + x] != shown_.pixels[start + x]) {
                    x2 = x;
                    break;
                }
        }
    }
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    rgba_.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* out = rgba_.data();
    for (int y = y1; y <= y2; ++y) {
        const uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
        for (int x = x1; x <= x2; ++x) {
            const uint32_t rgb = kPalette[row[x] & (kColourCount - 1)];
            *out++ = static_cast<uint8_t>(rgb >> 16);
            *out++ = static_cast<uint8_t>(rgb >> 8);
            *out++ = static_cast<uint8_t>(rgb);
            *out++ = 255;
        }
    }
    BrowserPresent(selector_.c_str(), rgba_.data(), screen.width, screen.height, x1, y1, w, h);
    lastPresentMs_ = emscripten_get_now();
    if (shown_.width != screen.width || shown_.height != screen.height) {
        shown_ = screen;
    } else {
        const size_t start = static_cast<size_t>(y1) * screen.width, end = static_cast<size_t>(y2 + 1) * screen.width;
        std::copy(screen.pixels.begin() + start, screen.pixels.begin() + end, shown_.pixels.begin() + start);
    }
}

bool BrowserBackend::SetClipboardText(const std::string& text, std::string& error) {
    char* why = BrowserCopy(text.c_str());
    if (!why) return true;
    error = why;
    std::free(why);
    return false;
}

void BrowserBackend::YieldWhenDue() {
    if (emscripten_get_now() - lastYieldMs_ < kFrameMs) return;
    Present();
    BrowserWait(0);
    lastYieldMs_ = emscripten_get_now();
    TakeStopRequest();
}

void BrowserBackend::WaitLoop(int64_t untilMs, bool stopOnKey) {
    for (;;) {
        TakeStopRequest();
        if (stopOnKey && !keys_.empty()) return;
        if (presentPending_) PresentWhenDue();
        const int64_t now = NowMs();
        if (untilMs >= 0 && now >= untilMs) return;
        int64_t timeout = untilMs >= 0 ? untilMs - now : -1;
        if (presentPending_) {
            const auto dueMs = static_cast<int64_t>(lastPresentMs_ + kFrameMs - emscripten_get_now() + 0.999);
            const int64_t wait = std::max<int64_t>(dueMs, 1);
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        }
        BrowserWait(static_cast<int>(std::min<int64_t>(timeout, 1000)));
        lastYieldMs_ = emscripten_get_now();
    }
}

void BrowserBackend::Poll(std::deque<KeyEvent>& userKeys) {
    TakeStopRequest();
    PresentWhenDue();
    YieldWhenDue();
    while (!keys_.empty()) {
        userKeys.push_back(keys_.front());
        keys_.pop_front();
    }
}

void BrowserBackend::WaitForInput(int64_t untilMs) { WaitLoop(untilMs, true); }

void BrowserBackend::Delay(int milliseconds) {
    PresentWhenDue();
    WaitLoop(NowMs() + std::max(milliseconds, 0), false);
}

// The cursor's blink steps: a key ends the step at once, so that it is
// answered in the next frame rather than after the rest of the blink.
void BrowserBackend::DelayUnlessKey(int milliseconds) {
    PresentWhenDue();
    WaitLoop(NowMs() + std::max(milliseconds, 0), true);
}

}  // namespace

std::unique_ptr<Backend> CreateBrowserBackend(const std::string& canvasSelector, std::string& error) {
    auto backend = std::make_unique<BrowserBackend>(canvasSelector);
    if (!backend->Open(error)) return nullptr;
    return backend;
}

void RequestStop() {
    stopRequested = true;
    BrowserWakeSoon();
}

bool StopRequested() { return stopRequested; }

void ClearStopRequest() { stopRequested = false; }

void WaitForStopRequest() {
    while (!stopRequested) BrowserWait(-1);
}

}  // namespace platform
