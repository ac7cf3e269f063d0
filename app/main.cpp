#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/command_line.h"
#include "app/error_messages.h"
#include "app/recovery.h"
#include "app/session.h"
#include "platform/window/display_loss.h"
#include "platform/window/window_module.h"

namespace {

// The window comes from its module, loaded only now: a run that opens no
// window never loads SDL.
std::unique_ptr<platform::Backend> OpenWindow(const WindowRequest& request, std::string& error) {
    return platform::OpenWindowFromModule(request.scale, request.modeWidth, request.modeHeight, error);
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Started from a menu, the program's standard error goes nowhere anyone
// reads: a run that was to open a window and ends in error shows its
// messages in a message box as well, and ends once the box is closed.
void ShowErrorsInBox(const std::vector<std::string>& args, int exitCode) {
    std::string ignored;
    const std::optional<CommandLine> line = ParseCommandLine(args, ignored);
    ErrorBoxConditions conditions;
    conditions.exitCode = exitCode;
    conditions.windowRun = line && !line->headless && !line->report && !line->help && !line->version && !line->keysHelp;
    conditions.displayThere = Set("DISPLAY") || Set("WAYLAND_DISPLAY");
    conditions.stderrIsTerminal = isatty(STDERR_FILENO) != 0;
    if (!ShowsErrorBox(conditions) || ReportedErrors().empty()) return;
    // The messages are on standard error already; a box that cannot be shown
    // is said there too.
    std::string why;
    if (!platform::ShowErrorBoxFromModule("KELDRUN: error", ErrorBoxText(ReportedErrors()), why))
        std::fprintf(stderr, "keldrun: the message box could not be shown: %s\n", why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    platform::SetDisplayLostHandler(KeepTableAfterDisplayLoss);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const int exitCode = RunKeldrun(args, OpenWindow);
        ShowErrorsInBox(args, exitCode);
        return exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keldrun: internal error: %s\n", e.what());
        return 70;
    }
}
