// The built program as a process: it loads SDL only when it opens a window,
// from the window module beside it, and cairo, pango and dxflib only when it
// writes a PDF or a DXF, from the print module beside it; it says so when a
// module is missing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// Runs a shell command line and collects what it writes.
Outcome RunShell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

const std::string kDeck = std::string(KELDRUN_TEST_DATA) + "/../../docs/plated-beam.deck";

// The dynamic loader names every library it loads under LD_DEBUG=libs.
std::string LoaderLog(const std::string& arguments, const std::string& environment = "") {
    return RunShell(environment + " LD_DEBUG=libs " + Quoted(KELDRUN_BINARY) + " " + arguments).output;
}

bool LoadsSdl(const std::string& arguments, const std::string& environment = "") {
    return LoaderLog(arguments, environment).find("libSDL2") != std::string::npos;
}

// The print libraries that a loader log finds ("find library=libcairo.so.2"):
// " libcairo libpango libdxflib" when all of them.
std::string PrintLibrariesIn(const std::string& log) {
    std::string found;
    for (const char* library : {"libcairo", "libpango", "libdxflib"})
        if (log.find(std::string("library=") + library) != std::string::npos) found += std::string(" ") + library;
    return found;
}

TEST(WindowModule, RunsWithoutAWindowDoNotLoadSdl) {
    EXPECT_FALSE(LoadsSdl("--version"));
    EXPECT_FALSE(LoadsSdl("--headless --keys H"));
    EXPECT_FALSE(LoadsSdl("--report " + Quoted(kDeck)));
    // The same probe sees SDL once a window opens (on SDL's dummy driver,
    // named, so no display is needed); F10 then ends the program.
    EXPECT_TRUE(LoadsSdl("--keys 'H{F10}'", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"));
}

TEST(PrintModule, OnlyAPdfOrADxfLoadsThePrintLibraries) {
    const ScratchFolder scratch("print-libraries");
    const std::string folder = scratch.Path().string();
    const std::string pdf = Quoted(folder + "/loaded.pdf"), dxf = Quoted(folder + "/loaded.dxf"),
                      svg = Quoted(folder + "/loaded.svg"), png = Quoted(folder + "/loaded.png");
    const std::string deck = Quoted(kDeck);
    struct Case {
        std::string arguments;
        std::string libraries;  // as PrintLibrariesIn names them
    };
    const Case cases[] = {
        {"--version", ""},
        {"--headless --keys H", ""},
        {"--report " + deck, ""},
        {"--report " + deck + " --format json", ""},
        {"--report " + deck + " --sketch " + svg, ""},
        {"--report " + deck + " --sketch " + png, ""},
        {"--headless --keys H " + deck + " --screenshot " + png, ""},
#if KELDRUN_PRINT
        // The module brings all three, whichever of its writers is asked for.
        {"--report " + deck + " --pdf " + pdf, " libcairo libpango libdxflib"},
        {"--report " + deck + " --sketch " + dxf, " libcairo libpango libdxflib"},
#endif
    };
    for (const Case& c : cases) {
        const std::string log = LoaderLog(c.arguments);
        EXPECT_EQ(PrintLibrariesIn(log), c.libraries) << c.arguments;
        EXPECT_EQ(log.find("libSDL2"), std::string::npos) << c.arguments;
    }
}

#if KELDRUN_PRINT
TEST(PrintModule, AProgramWithoutItsPrintModuleWritesTheRestAndSaysWhyNoPdfIsWritten) {
    const ScratchFolder scratch("without-print-module");
    const fs::path& folder = scratch.Path();
    const fs::path alone = folder / "keldrun";
    fs::copy_file(KELDRUN_BINARY, alone);
    const std::string deck = Quoted(kDeck);

    const Outcome report = RunShell(Quoted(alone.string()) + " --report " + deck + " --sketch " +
                                    Quoted((folder / "s.svg").string()));
    EXPECT_EQ(report.exitCode, 0) << report.output;
    EXPECT_NE(report.output.find("13.250"), std::string::npos) << "the plated beam's area: " << report.output;
    EXPECT_TRUE(fs::exists(folder / "s.svg"));

    struct Case {
        std::string arguments;
        std::string message;
        fs::path unwritten;
    };
    const std::string missing = "the print module keldrun-print.so was not loaded (looked for " + alone.string();
    const Case cases[] = {
        {"--pdf " + Quoted((folder / "s.pdf").string()), "keldrun: PDF sheet not written: " + missing,
         folder / "s.pdf"},
        {"--sketch " + Quoted((folder / "s.dxf").string()), "keldrun: sketch not written: " + missing,
         folder / "s.dxf"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunShell(Quoted(alone.string()) + " --report " + deck + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(c.unwritten)) << c.arguments;
    }
}
#endif

TEST(WindowModule, AProgramWithoutItsModuleRunsHeadlessAndSaysWhyNoWindowOpens) {
    const ScratchFolder scratch("without-module");
    const fs::path& folder = scratch.Path();
    const fs::path alone = folder / "keldrun";
    fs::copy_file(KELDRUN_BINARY, alone);

    const Outcome report = RunShell(Quoted(alone.string()) + " --report " + Quoted(kDeck));
    EXPECT_EQ(report.exitCode, 0) << report.output;
    EXPECT_NE(report.output.find("13.250"), std::string::npos) << "the plated beam's area: " << report.output;

    const Outcome window = RunShell("SDL_VIDEODRIVER=dummy " + Quoted(alone.string()) + " --keys 'H{F10}'");
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_NE(window.output.find("cannot open a window: the window module keldrun-window.so was not loaded"),
              std::string::npos)
        << window.output;
}

// A window asked for without a display: the program's message, which names
// what works without one, is all that is written (no line of SDL's or
// Wayland's before it), and the run fails. Wayland's library cannot look
// for its socket without an absolute XDG_RUNTIME_DIR, and says so itself
// when it is tried.
TEST(WindowModule, WithoutADisplayOnlyTheProgramsMessageIsWritten) {
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "a console with a graphics device could show the window";
    const std::string unset =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR ";
    for (const std::string runtime : {"", "XDG_RUNTIME_DIR= ", "XDG_RUNTIME_DIR=run/user "}) {
        SCOPED_TRACE(runtime);
        const Outcome run = RunShell(unset + runtime + Quoted(KELDRUN_BINARY) + " " + Quoted(kDeck));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.output.starts_with("keldrun: cannot open a window: no display")) << run.output;
        EXPECT_NE(run.output.find("--report FILE.deck prints the calculation sheet"), std::string::npos);
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "more than one line: " << run.output;
    }
}

}  // namespace
