// One run of the program from its command line: options, backend, the
// program itself, and what is written when it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

// What the window is opened for: its starting scale (0 chooses one that fits
// the desktop) and the size of the graphics screen it will show.
struct WindowRequest {
    int scale = 0;
    int modeWidth = 640;
    int modeHeight = 480;
};

// Runs keldrun with the given arguments (without the program name) and
// returns its exit code. windowFactory is called to open the window unless the
// run is headless; tests pass none and always run headless.
using WindowFactory = std::unique_ptr<platform::Backend> (*)(const WindowRequest& request, std::string& error);
// Tests and harnesses that look at a run's speaker log without asking for
// --state: keep it for every run until called with false.
void KeepSpeakerLog(bool keep);

int RunKeldrun(const std::vector<std::string>& args, WindowFactory windowFactory);

// The same for a command line that runs the program's screen; any other (the
// help, the shape list, a report, a batch) is refused with exit code 2. A
// build that calls only this one, as the browser page does, leaves out the
// reports and the batch.
int RunKeldrunScreen(const std::vector<std::string>& args, WindowFactory windowFactory);
