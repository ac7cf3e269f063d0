// Everything the platform layer keeps for one run of the program: the screen,
// the text page, the drawing state, the key queue, the speaker log and the
// test switches. One instance, reset before each run, so the whole program can
// run many times in one process (tests, fuzzer, benchmarks).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/raster.h"

namespace platform {

struct SpeakerSwitch {
    int64_t t = 0;  // milliseconds
    int hz = 0;     // 0 for off
};

// Thrown when a headless run's script has run out and the program looks for
// another key. The run then ends as if the user had walked away.
struct ScriptEnded {};

// Thrown by Halt to end the program with an exit code; the run's driver
// catches it, so the program ends the same way in a test as in the shell.
struct ProgramHalted {
    int exitCode = 0;
};
[[noreturn]] void Halt(int exitCode);

struct Runtime {
    Backend* backend = nullptr;

    // Keys: the script first, then the user's.
    std::vector<ScriptItem> script;
    size_t scriptPos = 0;
    int64_t scriptKeyDueMs = 0;  // when the script's next key becomes available
    std::deque<KeyEvent> userKeys;
    std::optional<uint8_t> pendingSecondByte;
    std::string recorded;       // keys read so far, in script syntax
    std::string recordPath;     // where --record writes them; empty for none
    std::vector<std::string> shotsWritten;

    // Screen.
    int modeWidth = 640;  // the size that detection reports
    int modeHeight = 480;
    TextConsole console;
    Framebuffer textPage;  // the text page as last drawn for the screen
    Framebuffer graphics;
    RasterState graphicsState;
    bool graphicsActive = false;
    bool graphicsShownLast = false;  // the user last saw the work screen
    int registeredDrivers = 0;

    // Test switches: refuse the registration of driver number n (1..5 in
    // order of registration), or refuse initialisation.
    int refuseDriver = 0;
    bool refuseInit = false;

    std::vector<SpeakerSwitch> speakerLog;
    int speakerHz = 0;

    // How the last run ended, kept after its backend is gone.
    int64_t endTimeMs = 0;
    bool scriptEnded = false;
};

extern Runtime runtime;

// Puts the runtime back to its state at program start, with the given backend.
void ResetRuntime(Backend* backend);

// The screen as the user last saw it: the work screen, or the text page
// (drawn afresh into the runtime's own page). Valid until the next call or
// the next drawing.
const Framebuffer& ScreenAsSeen();

}  // namespace platform
