// The window backend's placement of the picture, its starting scale, the
// speaker's wave, and the backend itself on SDL's off-screen video driver with
// the disk audio driver, so no display or sound card is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/runtime.h"
#include "platform/window/window_backend.h"
#include "support/scratch_folder.h"

using platform::PictureRect;
using platform::SquareWave;

namespace {

TEST(WindowPicture, ScalesByTheLargestWholeFactorAndCentres) {
    struct Case {
        int outW, outH, screenW, screenH;
        PictureRect expected;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {640, 480, 640, 400, {0, 40, 640, 400}},  // the text page, black bands above and below
        {1280, 960, 640, 480, {0, 0, 1280, 960}},
        {1279, 960, 640, 480, {319, 240, 640, 480}},   // one pixel short of factor 2
        {1920, 1080, 640, 480, {320, 60, 1280, 960}},  // wide window: height decides
        {1920, 1200, 640, 400, {0, 0, 1920, 1200}},
        {700, 2000, 640, 480, {30, 760, 640, 480}},  // tall window: width decides
        {800, 700, 320, 341, {80, 9, 640, 682}},     // the smallest screen, doubled
        {800, 600, 320, 341, {240, 129, 320, 341}},
        {1440, 696, 720, 348, {0, 0, 1440, 696}},      // a mode that is no multiple of 640x480
        {1280, 1024, 720, 348, {280, 338, 720, 348}},  // 1280 holds 720 once: 1:1, not squeezed
        {1280, 1024, 1024, 768, {128, 128, 1024, 768}},
        // Too small for factor 1: 1:1, cropped from the centre.
        {320, 240, 640, 480, {-160, -120, 640, 480}},
        {320, 480, 640, 480, {-160, 0, 640, 480}},  // too narrow only: the full height shows
        {1000, 700, 1024, 768, {-12, -34, 1024, 768}},
        {0, 480, 640, 480, {}},
        {640, 480, 0, 0, {}},
        {-5, -5, 640, 480, {}},
    };
    for (const Case& c : cases) {
        const PictureRect r = platform::FitPicture(c.outW, c.outH, c.screenW, c.screenH);
        EXPECT_EQ(r, c.expected) << c.outW << "x" << c.outH << " showing " << c.screenW << "x" << c.screenH << " gave "
                                 << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(WindowPicture, StartsAtTheLargestWholeMultipleOfTheModeThatFits) {
    using platform::WindowSize;
    struct Case {
        int usableW, usableH, modeW, modeH, requested;
        WindowSize expected;
    };
    const Case cases[] = {
        {1280, 1024, 640, 480, 0, {1280, 960, 2, true}},  // the whole width, not 90 % of it
        {1280, 959, 640, 480, 0, {640, 480, 1, true}},    // a row short of 2x
        {1024, 768, 640, 480, 0, {640, 480, 1, true}},
        {1920, 1080, 640, 480, 0, {1280, 960, 2, true}},
        {3840, 2160, 640, 480, 0, {2560, 1920, 4, true}},
        {1280, 1024, 720, 348, 0, {720, 348, 1, true}},  // the width decides
        {1920, 1080, 720, 348, 0, {1440, 696, 2, true}},
        {1280, 1024, 320, 341, 0, {960, 1023, 3, true}},
        {1024, 768, 320, 341, 0, {640, 682, 2, true}},
        {1280, 1024, 1024, 768, 0, {1024, 768, 1, true}},
        // Larger than the desktop: 1:1 all the same, and said so.
        {1024, 740, 1024, 768, 0, {1024, 768, 1, false}},
        {800, 600, 4096, 4096, 0, {4096, 4096, 1, false}},
        {0, 0, 640, 480, 0, {640, 480, 1, false}},
        // A scale asked for is kept, within the limits, whatever the desktop.
        {1024, 768, 640, 480, 3, {1920, 1440, 3, true}},
        {1024, 768, 720, 348, 2, {1440, 696, 2, true}},
        {65536, 65536, 320, 341, 0, {5120, 5456, 16, true}},    // at most 16x
        {1024, 768, 4096, 4096, 16, {16384, 16384, 4, false}},  // at most 16384 a side
        {1024, 768, 4096, 2000, 9, {16384, 8000, 4, false}},
    };
    for (const Case& c : cases) {
        const WindowSize got = platform::StartingWindowSize(c.usableW, c.usableH, c.modeW, c.modeH, c.requested);
        EXPECT_EQ(got, c.expected) << c.modeW << "x" << c.modeH << " on " << c.usableW << "x" << c.usableH << " asking "
                                   << c.requested << " gave " << got.width << "x" << got.height << " at " << got.scale
                                   << (got.fitsDesktop ? "" : ", not fitting");
    }
}

TEST(WindowPicture, AScaleAskedForIsCappedToWhatFitsTheDesktop) {
    struct Case {
        int requested, usableW, usableH, modeW, modeH, scale;
    };
    const Case cases[] = {
        {3, 1024, 768, 640, 480, 1},    // 2x would need 1280x960
        {3, 1280, 960, 640, 480, 2},    // exactly 2x
        {2, 1279, 960, 640, 480, 1},    // a pixel short
        {16, 1920, 1080, 640, 480, 2},  // 3x would need 1440 rows: the height decides
        {4, 3840, 2160, 640, 480, 4},   // fits: kept
        {2, 3840, 2160, 720, 348, 2},   // kept
        {9, 3840, 2160, 720, 348, 5},   // 5x is 3600x1740
        {2, 800, 600, 1024, 768, 1},    // not even 1x fits: 1
        {0, 1024, 768, 640, 480, 0},    // none asked for: the starting size decides
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::CappedScale(c.requested, c.usableW, c.usableH, c.modeW, c.modeH), c.scale)
            << c.requested << " for " << c.modeW << "x" << c.modeH << " on " << c.usableW << "x" << c.usableH;
}

constexpr int kRate = 44100;
constexpr int64_t kLagUs = 30'000;
constexpr int16_t kAmp = 6000;

int64_t SampleUs(int64_t sample) { return sample * 1'000'000 / kRate; }

// Renders total samples in chunks of the given sizes (cycled), calling each
// chunk at the program time its first sample stands for plus the lag and a
// jitter, as an audio callback would.
std::vector<int16_t> RenderInChunks(SquareWave& wave, int total, const std::vector<int>& chunks,
                                    const std::vector<int64_t>& jitterUs) {
    std::vector<int16_t> out(static_cast<size_t>(total), 12345);
    int done = 0;
    for (size_t k = 0; done < total; ++k) {
        const int n = std::min(chunks[k % chunks.size()], total - done);
        wave.Render(out.data() + done, n, SampleUs(done) + kLagUs + jitterUs[k % jitterUs.size()]);
        done += n;
    }
    return out;
}

int SignChanges(const std::vector<int16_t>& s, int from, int to) {
    int changes = 0;
    for (int i = from + 1; i < to; ++i)
        if ((s[i] > 0) != (s[i - 1] > 0)) ++changes;
    return changes;
}

// The error beep's pattern: 220 Hz then 440 Hz, 20 ms each, starting 100 ms in.
void QueueBeep(SquareWave& wave) {
    wave.Switch(100'000, 220);
    wave.Switch(120'000, 440);
    wave.Switch(140'000, 220);
    wave.Switch(160'000, 0);
}

TEST(SpeakerWave, SwitchesLandOnTheSamplesOfTheirTimes) {
    SquareWave wave(kRate, kLagUs, kAmp);
    QueueBeep(wave);
    const std::vector<int16_t> s = RenderInChunks(wave, kRate / 4, {441}, {0});
    // 100 ms is sample 4410, 120 ms 5292, 140 ms 6174, 160 ms 7056.
    for (int i = 0; i < 4410; ++i) ASSERT_EQ(s[i], 0) << "sample " << i;
    EXPECT_EQ(s[4410], kAmp) << "a tone starts on a rising edge";
    for (int i = 4410; i < 7056; ++i) ASSERT_TRUE(s[i] == kAmp || s[i] == -kAmp) << "sample " << i;
    for (int i = 7056; i < kRate / 4; ++i) ASSERT_EQ(s[i], 0) << "sample " << i;
    // 20 ms of 220 Hz is 4.4 periods, of 440 Hz 8.8 periods: two sign changes each.
    EXPECT_NEAR(SignChanges(s, 4410, 5292), 9, 1);
    EXPECT_NEAR(SignChanges(s, 5292, 6174), 17, 1);
    EXPECT_NEAR(SignChanges(s, 6174, 7056), 9, 1);
    // Half a period of 440 Hz is 50.1 samples, of 220 Hz 100.2.
    const auto runAfterFirstEdge = [&s](int from) {
        int edge = from;
        while (s[edge] == s[from]) ++edge;
        int run = 0;
        while (s[edge + run] == s[edge]) ++run;
        return run;
    };
    EXPECT_NEAR(runAfterFirstEdge(4410), 100, 1);
    EXPECT_NEAR(runAfterFirstEdge(5292), 50, 1);
}

TEST(SpeakerWave, CallbackSizeAndTimingDoNotMoveTheTones) {
    SquareWave regular(kRate, kLagUs, kAmp);
    QueueBeep(regular);
    const std::vector<int16_t> expected = RenderInChunks(regular, kRate / 4, {441}, {0});

    SquareWave ragged(kRate, kLagUs, kAmp);
    QueueBeep(ragged);
    // Callbacks of odd sizes, called up to 9 ms late or 4 ms early.
    const std::vector<int16_t> seen = RenderInChunks(ragged, kRate / 4, {512, 37, 1024, 441, 3},
                                                     {0, 9000, -4000, 2500});
    EXPECT_EQ(seen, expected);
}

TEST(SpeakerWave, IdleSampleClockFollowsTheProgramClockAfterAStall) {
    SquareWave wave(kRate, kLagUs, kAmp);
    std::vector<int16_t> chunk(441);
    wave.Render(chunk.data(), 441, kLagUs);  // sample 0 is program time 0
    // The audio device stalls: the next callback comes 200 ms late. The speaker
    // is off, so the sample clock jumps to the program's clock.
    const int64_t now = SampleUs(441) + kLagUs + 200'000;
    wave.Switch(now + 5'000, 440);
    std::vector<int16_t> s(static_cast<size_t>(kRate / 10), 0);
    wave.Render(s.data(), static_cast<int>(s.size()), now);
    // The first sample stands for now - lag; the tone comes lag + 5 ms later.
    const int expectedStart = static_cast<int>((kLagUs + 5'000) * kRate / 1'000'000);
    int start = 0;
    while (start < static_cast<int>(s.size()) && s[start] == 0) ++start;
    EXPECT_NEAR(start, expectedStart, 1);
}

TEST(SpeakerWave, AFullQueueKeepsTheNewestSwitch) {
    for (const int last : {0, 330}) {
        SquareWave wave(kRate, kLagUs, kAmp);
        for (int i = 0; i < 300; ++i) wave.Switch(i, i % 2 == 0 ? 440 : 0);
        wave.Switch(300, last);
        std::vector<int16_t> s(2000, 0);
        wave.Render(s.data(), static_cast<int>(s.size()), kLagUs + 1000);
        EXPECT_EQ(s.back() != 0, last != 0) << "last switch " << last;
    }
}

TEST(SpeakerWave, NegativeFrequencyIsSilenceAndHighOnesStayBounded) {
    SquareWave wave(kRate, kLagUs, kAmp);
    wave.Switch(0, -50);
    std::vector<int16_t> s(441, 1);
    wave.Render(s.data(), 441, kLagUs);
    for (int16_t v : s) ASSERT_EQ(v, 0);
    wave.Switch(SampleUs(441), 1'000'000);
    wave.Render(s.data(), 441, SampleUs(441) + kLagUs);
    for (int16_t v : s) ASSERT_TRUE(v == kAmp || v == -kAmp);
}

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::string& value) {
        Save(name);
        setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Save(name);
        unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) setenv(it->name, it->value.c_str(), 1);
            else unsetenv(it->name);
        }
    }

private:
    void Save(const char* name) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    }
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved_;
};

TEST(WindowBackendRun, NoDisplayGivesNullAndSaysWhy) {
    ScopedEnv env;
    env.Set("SDL_VIDEODRIVER", "nosuchdriver");
    std::string error;
    auto backend = platform::CreateWindowBackend({}, error);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("the display did not start"), std::string::npos) << error;
    EXPECT_NE(error.find("nosuchdriver"), std::string::npos) << "SDL's own message is missing: " << error;
}

// With no display at all SDL would settle for its invisible off-screen driver.
TEST(WindowBackendRun, AnInvisibleFallbackDriverIsNoWindow) {
    ScopedEnv env;
    env.Unset("SDL_VIDEODRIVER");
    env.Unset("DISPLAY");
    env.Unset("WAYLAND_DISPLAY");
    env.Set("SDL_VIDEO_EGL_DRIVER", "none");
    std::string error;
    auto backend = platform::CreateWindowBackend({}, error);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
}

class WindowBackendOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        audioFile_ = ScratchPath("audio", "speaker.raw");
        env_.Set("SDL_VIDEODRIVER", "offscreen");
        env_.Set("SDL_RENDER_DRIVER", "software");
        env_.Set("SDL_VIDEO_EGL_DRIVER", "none");  // no GL here: Mesa would be loaded for nothing
        env_.Set("SDL_AUDIODRIVER", "disk");
        env_.Set("SDL_DISKAUDIOFILE", audioFile_);
        std::string error;
        backend_ = platform::CreateWindowBackend({1}, error);
        ASSERT_NE(backend_, nullptr) << error;
        platform::ResetRuntime(backend_.get());
        window_ = SDL_GetWindowFromID(1);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        backend_.reset();
        platform::ResetRuntime(nullptr);
        std::filesystem::remove(audioFile_);
    }

    // Shows a framebuffer of the given size, all one colour but one pixel.
    static void ShowScreen(int w, int h, uint8_t colour, int markX, int markY, uint8_t markColour) {
        platform::runtime.screen.graphics = platform::Framebuffer(w, h);
        std::fill(platform::runtime.screen.graphics.pixels.begin(), platform::runtime.screen.graphics.pixels.end(),
                  colour);
        platform::runtime.screen.graphics.pixels[static_cast<size_t>(markY) * w + markX] = markColour;
        platform::runtime.screen.graphicsShownLast = true;
    }

    uint32_t WindowPixel(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr || SDL_LockSurface(surface) != 0) return 0xDEADBEEF;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        Uint32 raw = 0;
        std::memcpy(&raw, row + static_cast<size_t>(x) * surface->format->BytesPerPixel,
                    surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    }

    static void PushKeyDown(SDL_Keycode code, Uint16 mods) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mods;
        SDL_PushEvent(&e);
    }
    static void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", utf8);
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        e.window.windowID = SDL_GetWindowID(window_);
        SDL_PushEvent(&e);
    }

    ScopedEnv env_;
    std::string audioFile_;
    std::unique_ptr<platform::Backend> backend_;
    SDL_Window* window_ = nullptr;
};

TEST_F(WindowBackendOffscreen, OpensAResizableWindowNamedKeldrunAtTheGivenScale) {
    EXPECT_STREQ(SDL_GetWindowTitle(window_), "KELDRUN");
    EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(backend_->Headless());
}

TEST_F(WindowBackendOffscreen, EventsBecomeKeysInOrder) {
    PushKeyDown(SDLK_F5, 0);
    PushText("\xC3\xA9");              // é
    PushKeyDown(SDLK_a, KMOD_LSHIFT);  // the letter itself comes as text
    PushText("Ab");                    // an input method's two characters
    PushKeyDown(SDLK_d, KMOD_LALT);
    PushText("d");  // the text that Alt+D also produces
    PushKeyDown(SDLK_LSHIFT, KMOD_LSHIFT);
    std::deque<platform::KeyEvent> keys;
    backend_->Poll(keys);
    const std::deque<platform::KeyEvent> expected = {platform::Extended(63), platform::Plain(0x82),
                                                     platform::Plain('A'), platform::Plain('b'),
                                                     platform::Extended(32)};
    EXPECT_EQ(keys, expected);
}

// A close request or a quit (SIGTERM, SIGINT) ends the program at once, as
// F10 does (exit status 0), whatever keys are queued before it and however
// long the program meant to wait.
TEST_F(WindowBackendOffscreen, CloseAndQuitEndTheProgramAtOnce) {
    for (const bool quit : {false, true}) {
        for (int i = 0; i < 50; ++i) PushKeyDown(SDLK_TAB, 0);
        if (quit) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
        const Uint64 start = SDL_GetTicks64();
        int exitCode = -1;
        try {
            backend_->Delay(30000);  // a beep's step, a scripted wait
        } catch (const platform::ProgramHalted& halted) {
            exitCode = halted.exitCode;
        }
        EXPECT_EQ(exitCode, 0) << quit;
        EXPECT_LT(SDL_GetTicks64() - start, 100u) << quit;
        std::deque<platform::KeyEvent> keys;
        backend_->Poll(keys);
        EXPECT_TRUE(keys.empty()) << "the queued keys are dropped";
    }
}

TEST_F(WindowBackendOffscreen, AltEnterTogglesFullScreenWithoutAKey) {
    PushKeyDown(SDLK_RETURN, KMOD_LALT);
    std::deque<platform::KeyEvent> keys;
    backend_->Poll(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
    PushKeyDown(SDLK_RETURN, KMOD_LALT);
    backend_->Poll(keys);
    EXPECT_FALSE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(WindowBackendOffscreen, PresentsTheScreenScaledCentredAndWhileWaiting) {
    // A 320x341 screen in a 640x480 window: factor 1, centred at (160, 69).
    ShowScreen(320, 341, 1, 5, 7, 14);
    std::deque<platform::KeyEvent> keys;
    backend_->Poll(keys);
    EXPECT_EQ(WindowPixel(0, 0), 0x000000u) << "black around the picture";
    EXPECT_EQ(WindowPixel(160, 69), platform::kPalette[1]);
    EXPECT_EQ(WindowPixel(165, 76), platform::kPalette[14]);
    EXPECT_EQ(WindowPixel(479, 409), platform::kPalette[1]);
    EXPECT_EQ(WindowPixel(480, 410), 0x000000u);

    // The program draws and then waits: the wait shows the new picture.
    ShowScreen(320, 240, 4, 0, 0, 15);
    backend_->Delay(40);
    EXPECT_EQ(WindowPixel(0, 0), platform::kPalette[15]) << "320x240 fills 640x480 at factor 2";
    EXPECT_EQ(WindowPixel(1, 1), platform::kPalette[15]);
    EXPECT_EQ(WindowPixel(2, 0), platform::kPalette[4]);
    EXPECT_EQ(WindowPixel(639, 479), platform::kPalette[4]);

    // A resized window re-centres the picture.
    SDL_SetWindowSize(window_, 800, 600);
    backend_->Delay(40);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 800);
    EXPECT_EQ(WindowPixel(79, 59), 0x000000u);
    EXPECT_EQ(WindowPixel(80, 60), platform::kPalette[15]);
    EXPECT_EQ(WindowPixel(82, 60), platform::kPalette[4]);
    EXPECT_EQ(WindowPixel(719, 539), platform::kPalette[4]);
    EXPECT_EQ(WindowPixel(720, 540), 0x000000u);
}

TEST_F(WindowBackendOffscreen, RealTimePassesWhileWaiting) {
    const auto start = std::chrono::steady_clock::now();
    const int64_t startMs = backend_->NowMs();
    backend_->Delay(50);
    EXPECT_GE(backend_->NowMs() - startMs, 50);
    backend_->WaitForInput(backend_->NowMs() + 30);
    EXPECT_GE(backend_->NowMs() - startMs, 80);
    // The backend's clock counts whole milliseconds of another clock than the
    // test's: a few hundredths of a millisecond either way are no error.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(78));
}

TEST_F(WindowBackendOffscreen, WaitForInputWakesOnAKeyFromAnotherThread) {
    const SDL_TimerID timer = SDL_AddTimer(
        30,
        [](Uint32, void*) -> Uint32 {
            PushKeyDown(SDLK_F1, 0);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0);
    backend_->WaitForInput(-1);
    std::deque<platform::KeyEvent> keys;
    backend_->Poll(keys);
    EXPECT_EQ(keys, std::deque<platform::KeyEvent>{platform::Extended(59)});
}

TEST_F(WindowBackendOffscreen, SpeakerPlaysASquareWaveForAsLongAsItIsOn) {
    backend_->Delay(50);
    const auto on = std::chrono::steady_clock::now();
    backend_->Speaker(440);
    backend_->Delay(100);
    backend_->Speaker(0);
    const double onMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - on).count();
    backend_->Delay(150);
    backend_.reset();  // closes the audio device, which finishes the file

    std::ifstream in(audioFile_, std::ios::binary);
    ASSERT_TRUE(in) << "the disk audio driver wrote no " << audioFile_;
    std::vector<int16_t> s;
    int16_t v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof(v))) s.push_back(v);
    int first = 0;
    while (first < static_cast<int>(s.size()) && s[first] == 0) ++first;
    int last = static_cast<int>(s.size()) - 1;
    while (last > first && s[last] == 0) --last;
    ASSERT_LT(first, static_cast<int>(s.size())) << "no tone recorded in " << s.size() << " samples";
    const int length = last - first + 1;
    // As long as the speaker was on, however long the busy machine made the
    // wait: within a few milliseconds of the switches' real times.
    EXPECT_NEAR(length, onMs * 44.1, 5 * 44.1) << "the speaker was on for " << onMs << " ms";
    const double hz = SignChanges(s, first, last + 1) / 2.0 / (length / 44100.0);
    EXPECT_NEAR(hz, 440, 12);
}

}  // namespace
