// What a run writes and how it ends when writing fails: the command lines
// refused before the start, the failures that end with a non-zero exit, the
// recovery deck, and the logs kept only when asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "model/shape_table.h"
#include "platform/run_control.h"
#include "support/headless_run.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A write end of a pipe whose reader has gone: every write to it fails
// (EPIPE), as a full device would, without touching /dev.
class BrokenPipe {
public:
    BrokenPipe() {
        int ends[2];
        if (pipe(ends) == 0) {
            close(ends[0]);
            fd_ = ends[1];
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipe() {
        close(fd_);
        sigaction(SIGPIPE, &previous_, nullptr);
    }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    struct sigaction previous_ {};
};

class RunOutputs : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return scratch_.In(name); }
    ScratchFolder scratch_{"outputs"};
    const std::string folder_ = scratch_.Path().string();
};

TEST_F(RunOutputs, AmbiguousCommandLinesAreRefusedBeforeTheStart) {
    std::ofstream(In("d.deck")) << "PL W=8 T=.5\n";
    std::ofstream(In("k.keys")) << "H";
    fs::create_symlink(In("d.deck"), In("link.deck"));
    fs::create_symlink(In("d.deck"), In("link.png"));
    const std::string d = In("d.deck");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {
             Case{{""}, "an empty argument is no deck name"},
             Case{{"--save", In("a.deck"), "--save", In("b.deck")}, "--save is given twice"},
             Case{{"--state", In("a.json"), "--state=" + In("b.json")}, "--state is given twice"},
             Case{{"--mode", "640x480", "--mode", "800x600"}, "--mode is given twice"},
             Case{{"--report", d, "--sketch", d}, "the deck and --sketch name the same file"},
             Case{{"--report", d, "--sketch", In("link.deck")}, "the deck and --sketch name the same file"},
             Case{{"--save", In("x"), "--state", In("x")}, "--state and --save name the same file"},
             Case{{"--state", In("new.json"), "--record", folder_ + "/./new.json"},
                  "--state and --record name the same file"},
             Case{{"--keys", "H{Shot " + d + "}", d}, "the deck and {Shot " + d + "} name the same file"},
             Case{{"--keys", "@" + In("k.keys"), "--record", In("k.keys")},
                  "the key file and --record name the same file"},
             Case{{"--screenshot", In("s.png"), "--keys", "H{Shot " + In("s.png") + "}"},
                  "--screenshot and {Shot " + In("s.png") + "} name the same file"},
             // Every output of a report, links followed, new files compared by name.
             Case{{"--report", d, "--pdf", d}, "the deck and --pdf name the same file"},
             Case{{"--report", d, "--mesh-png", In("link.png")}, "the deck and --mesh-png name the same file"},
             Case{{"--report", d, "--sketch", In("x.svg"), "--pdf", In("x.svg")},
                  "--sketch and --pdf name the same file"},
             Case{{"--report", d, "--mesh-png", In("m.png"), "--sketch",
                   folder_ + "/../" + fs::path(folder_).filename().string() + "/m.png"},
                  "--sketch and --mesh-png name the same file"},
             // Standard output takes one output; a report's sheet goes there.
             Case{{"--report", d, "--pdf", "-"}, "the sheet and --pdf would both go to standard output"},
             Case{{"--report", d, "--sketch", "/dev/stdout"},
                  "the sheet and --sketch would both go to standard output"},
             Case{{"--save", "-", "--state", "/dev/stdout"}, "--state and --save would both go to standard output"},
             Case{{"--keys", "H", "--keys", "PL", "--state", "-", "--record", "/proc/self/fd/1"},
                  "--state and --record would both go to standard output"},
         }) {
        std::vector<std::string> args = c.args;
        if (args.front().find("--report") == std::string::npos) args.insert(args.begin(), "--headless");
        const ProgramRun run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(Slurp(d), "PL W=8 T=.5\n");
    }
    // What stays allowed: saving back the deck opened, one {Shot} file taken
    // twice, one output to standard output and another to standard error,
    // --keys twice.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--keys", "H", "--save", d, d},
             {"--headless", "--keys", "H{Shot " + In("a.png") + "}PL{Shot " + In("a.png") + "}"},
             {"--headless", "--keys", "H", "--keys", "PL", "--state", "-", "--record", "/dev/stderr"},
         }) {
        const ProgramRun run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 0) << args.back() << run.err;
    }
}

TEST_F(RunOutputs, FailedWritesEndWithAFailureAndTheStateSaysSo) {
    const BrokenPipe broken;
    // A {Shot} that cannot be written: the run goes on, and ends with 2.
    const HeadlessRun shot = RunHeadless("HPL{Shot " + broken.Path() + "}{Enter}", {"--state", In("shot.json")});
    EXPECT_EQ(shot.exitCode, 2);
    EXPECT_NE(shot.stderrText.find("not written"), std::string::npos) << shot.stderrText;
    EXPECT_NE(Slurp(In("shot.json")).find("\"exitCode\": 2"), std::string::npos);
    EXPECT_EQ(ShapeTable[1].designation, "PL");

    // --help and --version to an output that takes nothing.
    for (const char* option : {"--help", "--version"}) {
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        dup2(broken.Fd(), STDOUT_FILENO);
        testing::internal::CaptureStderr();
        const int code = RunKeldrun({option}, nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        dup2(saved, STDOUT_FILENO);
        close(saved);
        EXPECT_EQ(code, 2) << option;
        EXPECT_NE(err.find("could not be written to standard output: Broken pipe"), std::string::npos) << err;
    }
}

TEST_F(RunOutputs, SaveThatFailsAtTheEndKeepsTheTableInTheRecoveryDeck) {
    const BrokenPipe broken;
    const char* previous = std::getenv("XDG_STATE_HOME");
    const std::string before = previous ? previous : "";
    setenv("XDG_STATE_HOME", In("state").c_str(), 1);
    const HeadlessRun run = RunHeadless("HPL{Enter}8{Enter}.5{Enter}",
                                        {"--save", broken.Path(), "--state", In("state.json")});
    if (previous) setenv("XDG_STATE_HOME", before.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");

    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(std::distance(fs::directory_iterator(In("state") + "/keldrun"), fs::directory_iterator{}), 1);
    const std::string recovered = fs::directory_iterator(In("state") + "/keldrun")->path().string();
    EXPECT_NE(run.stderrText.find("deck not saved"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("the table is kept in " + recovered + " (keldrun --recover opens it)\n"),
              std::string::npos)
        << run.stderrText;
    EXPECT_NE(Slurp(recovered).find("\nPL W=8 T=.5 X=0 Y=0 rot=0\n"), std::string::npos) << Slurp(recovered);
    EXPECT_EQ(fs::status(In("state") + "/keldrun").permissions() & fs::perms::all, fs::perms::owner_all);
    // The state records the exit status the process ends with.
    EXPECT_NE(Slurp(In("state.json")).find("\"exitCode\": 2"), std::string::npos);
}

TEST_F(RunOutputs, SpeakerLogAndRecordAreKeptOnlyWhenAskedFor) {
    // Four beeping keys (Tab is refused in a field), eight switches each.
    const std::string keys = "H{Tab}{Tab}{Tab}{Tab}";
    ASSERT_EQ(RunInProcess({"--headless", "--keys", keys}).exitCode, 0);
    EXPECT_TRUE(platform::SpeakerLog().empty());
    EXPECT_TRUE(platform::RecordedKeys().empty());

    ASSERT_EQ(RunInProcess({"--headless", "--keys", keys, "--state", In("s.json"), "--record", In("r.keys")}).exitCode,
              0);
    EXPECT_EQ(platform::SpeakerLog().size(), 4u * 9u);
    EXPECT_EQ(Slurp(In("r.keys")), keys + "\n");
}

TEST_F(RunOutputs, ALongRunKeepsTheFirstAndLastSpeakerSwitchesAndCountsTheRest) {
    // 2,500 refused keys, nine switches each: beyond the log's 20,000.
    std::string keys = "H";
    for (int i = 0; i < 2500; ++i) keys += "{Tab}";
    testing::internal::CaptureStderr();
    ASSERT_EQ(RunKeldrun({"--headless", "--keys", keys, "--state", In("s.json")}, nullptr), 0);
    testing::internal::GetCapturedStderr();
    const std::string state = Slurp(In("s.json"));
    size_t kept = 0;
    for (size_t at = state.find("{\"t\": "); at != std::string::npos; at = state.find("{\"t\": ", at + 1)) ++kept;
    EXPECT_EQ(kept, platform::kSpeakerLogFirst + platform::kSpeakerLogLast);
    EXPECT_NE(state.find("\"speakerSwitches\": 22500,"), std::string::npos);
    EXPECT_NE(state.find("\"speakerSwitchesLeftOut\": 2500,"), std::string::npos);
    EXPECT_NE(state.find("\"speakerNote\": \"the log keeps the first 10000 switches and the last 10000"),
              std::string::npos);
    // The last switch of the run is the last kept: the speaker silenced.
    const std::vector<platform::SpeakerSwitch> last = platform::SpeakerLogLast();
    ASSERT_EQ(last.size(), platform::kSpeakerLogLast);
    EXPECT_EQ(last.back().hz, 0);
    EXPECT_NE(state.find("{\"t\": " + std::to_string(last.back().t) + ", \"hz\": 0}]"), std::string::npos);

    // A short run's state has every switch and says nothing of the kind.
    testing::internal::CaptureStderr();
    ASSERT_EQ(RunKeldrun({"--headless", "--keys", "H{Tab}", "--state", In("short.json")}, nullptr), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Slurp(In("short.json")).find("speakerSwitches"), std::string::npos);
}

}  // namespace

// The browser page's entry runs the program's screen as the desktop's does,
// and refuses, before anything is written, what only the desktop answers.
TEST_F(RunOutputs, TheScreenOnlyEntryRunsTheScreenAndRefusesTheRest) {
    std::ofstream(In("d.deck")) << "PL W=8 T=.5\n";
    for (const auto entry : {&RunKeldrun, &RunKeldrunScreen}) {
        const std::string saved = In(entry == &RunKeldrun ? "desktop.deck" : "screen.deck");
        testing::internal::CaptureStderr();
        const int code = entry({"--headless", In("d.deck"), "--keys", "H{F6}", "--save", saved}, nullptr);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Slurp(saved), Slurp(In("d.deck"))) << saved;
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"--version"},
                                               {"--keys-help"},
                                               {"--shapes", "W8X*"},
                                               {"--recover", "list"},
                                               {"--report", In("d.deck")},
                                               {"--report", In("d.deck"), In("d.deck")}}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = RunKeldrunScreen(args, nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << args.front();
        EXPECT_EQ(out, "") << args.front();
        EXPECT_NE(err.find("this build runs the program's screen only"), std::string::npos) << err;
    }
}
