#include "app/error_messages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/session.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace {

std::string Scratch(const std::string& name) { return ScratchPath("errors", name); }

// The messages a failed run keeps are the lines it wrote to standard error,
// without the program's prefix, so the box says what the terminal would.
TEST(ErrorMessages, RunKeepsWhatItWroteToStandardError) {
    const std::string deck = Scratch("bad.deck");
    std::ofstream(deck) << "W D=10\nXX D=1\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{deck}, 2, deck + ":2: designation XX does not exist"},
             // A deck that is not there is a new one, which cannot be made there.
             {{"--headless", "/no/such/file.deck"},
              2,
              "cannot write /no/such/file.deck: No such file or directory (in folder /no/such)"},
             {{},
              1,
              "cannot open a window: this build has no window backend. Without a display, --headless runs "
              "key scripts, --report FILE.deck prints the calculation sheet, and the browser page (make web) "
              "runs the whole program"},
         }) {
        const ProgramRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(run.err, "keldrun: " + c.message + "\n");
        EXPECT_EQ(ReportedErrors(), std::vector<std::string>{c.message});
    }
    // The next run starts with none.
    const ProgramRun next = RunInProcess({"--headless", "--keys", "H"});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.err, "");
    EXPECT_TRUE(ReportedErrors().empty());
}

TEST(ErrorMessages, BoxOnlyForAFailedWindowRunWithADisplayAndNoTerminal) {
    const ErrorBoxConditions shown{2, true, true, false};
    EXPECT_TRUE(ShowsErrorBox(shown));
    ErrorBoxConditions c = shown;
    c.exitCode = 0;
    EXPECT_FALSE(ShowsErrorBox(c)) << "a run that succeeded";
    c = shown;
    c.windowRun = false;
    EXPECT_FALSE(ShowsErrorBox(c)) << "headless or a report: its caller reads standard error";
    c = shown;
    c.displayThere = false;
    EXPECT_FALSE(ShowsErrorBox(c)) << "no display to show it on";
    c = shown;
    c.stderrIsTerminal = true;
    EXPECT_FALSE(ShowsErrorBox(c)) << "the message is read in the terminal";
    EXPECT_EQ(ErrorBoxText({"first", "second"}), "first\nsecond");
}

}  // namespace
