#include "ui/session.h"

#include <cstdio>

#include "model/section_totals.h"
#include "model/shape_table.h"
#include "platform/file_output.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"
#include "platform/runtime.h"
#include "screen/panels.h"
#include "screen/sketch.h"
#include "ui/command_line.h"
#include "ui/entry_form.h"
#include "ui/field_editor.h"
#include "ui/main_loop.h"
#include "ui/state_file.h"

namespace {

int Fail(const std::string& message, int exitCode) {
    std::fprintf(stderr, "keldrun: %s\n", message.c_str());
    return exitCode;
}

// Every global of the program as it is before start-up.
void ResetProgramState() {
    ResetShapeTable();
    SectionTotals = SectionTotalsRecord{};
    viewWidth = 0;
    viewHeight = 0;
    editBuffer.clear();
    lastKey = 0;
    lastChar = 0;
    entryValid = false;
    sketchScale = 0;
    sketchOriginX = 0;
    sketchOriginY = 0;
    QuadCorners = QuadCornersRecord{};
}

}  // namespace

int RunKeldrun(const std::vector<std::string>& args, WindowFactory windowFactory) {
    std::string error;
    const std::optional<CommandLine> line = ParseCommandLine(args, error);
    if (!line) return Fail(error, 2);
    if (line->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (line->version) {
        std::printf("keldrun %s\n", KELDRUN_VERSION);
        return 0;
    }

    std::vector<platform::ScriptItem> script;
    try {
        script = platform::ParseKeyScript(line->keys);
    } catch (const platform::ScriptError& e) {
        return Fail(std::string("bad key script: ") + e.what(), 2);
    }
    for (const std::string* path : {&line->screenshotPath, &line->statePath, &line->recordPath}) {
        if (path->empty()) continue;
        if (const std::string why = platform::CheckWritable(*path); !why.empty()) return Fail(why, 2);
    }
    for (const platform::ScriptItem& item : script) {
        if (item.kind != platform::ScriptItem::Kind::Shot) continue;
        if (const std::string why = platform::CheckWritable(item.shotPath); !why.empty()) return Fail(why, 2);
    }

    platform::HeadlessBackend headless;
    std::unique_ptr<platform::Backend> window;
    platform::Backend* backend = &headless;
    if (!line->headless) {
        if (windowFactory) window = windowFactory(line->scale, error);
        else error = "this build has no window backend";
        if (!window) return Fail("cannot open a window: " + error, 1);
        backend = window.get();
    }

    platform::ResetRuntime(backend);
    ResetProgramState();
    platform::Runtime& rt = platform::runtime;
    rt.script = std::move(script);
    rt.modeWidth = line->modeWidth;
    rt.modeHeight = line->modeHeight;
    rt.refuseDriver = line->refuseDriver;
    rt.refuseInit = line->refuseInit;

    RunOutcome outcome;
    try {
        RunMainLoop();
    } catch (const platform::ProgramHalted& halted) {
        outcome.exitCode = halted.exitCode;
    } catch (const platform::ScriptEnded&) {
        outcome.scriptEnded = true;
        outcome.exitCode = 0;
    }
    if (rt.speakerHz != 0) backend->Speaker(0);

    int exitCode = outcome.exitCode;
    if (!line->screenshotPath.empty()) {
        if (const std::string why = platform::WritePng(line->screenshotPath, platform::ScreenAsSeen()); !why.empty())
            exitCode = Fail("screenshot not written: " + why, 2);
    }
    if (!line->recordPath.empty()) {
        if (const std::string why = platform::WriteFileAtomically(line->recordPath, rt.recorded + "\n"); !why.empty())
            exitCode = Fail("record not written: " + why, 2);
    }
    if (!line->statePath.empty()) {
        if (const std::string why = platform::WriteFileAtomically(line->statePath, StateJson(outcome)); !why.empty())
            exitCode = Fail("state not written: " + why, 2);
    }
    rt.endTimeMs = backend->NowMs();
    rt.scriptEnded = outcome.scriptEnded;
    rt.backend = nullptr;
    return exitCode;
}
