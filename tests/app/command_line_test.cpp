#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/session.h"
#include "model/shape_table.h"
#include "support/headless_run.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "support/torsion_time.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch(const std::string& name) { return ScratchPath("cli", name); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CommandLine, BadInputEndsBeforeStartWithOneLineAndExitCodeTwo) {
    const std::string state = Scratch("never.json");
    fs::remove(state);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--keys"},
             {"--keys", "{Nope}"},
             {"--keys", "{Enter"},
             {"--keys", "@/no/such/file"},
             {"--keys", "@/tmp"},
             {"--mode", "319x480"},
             {"--mode", "640x340"},
             {"--mode", "640by480"},
             {"--mode", "9999x480"},
             {"--scale", "0"},
             {"--scale", "x"},
             {"--fail-driver", "6"},
             {"--headless=yes"},
             {"--screenshot", "/no/such/folder/x.png"},
             {"--record", "/tmp"},
             {"--keys", "H{Shot /no/such/folder/y.png}"},
             {"a.deck", "b.deck"},
         }) {
        std::vector<std::string> full = args;
        full.insert(full.begin(), {"--headless", "--state", state});
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        const HeadlessRun run = RunHeadless("", full);
        EXPECT_EQ(run.exitCode, 2) << joined;
        EXPECT_TRUE(run.stderrText.starts_with("keldrun: ")) << joined << run.stderrText;
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << joined << run.stderrText;
        EXPECT_FALSE(fs::exists(state)) << joined << ": no output of a run that never started";
    }
}

TEST(CommandLine, TestSwitchesAreForHeadlessRunsOnly) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--fail-init"}, error));
    EXPECT_NE(error.find("--headless"), std::string::npos);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--fail-init"}, error));
}

TEST(CommandLine, OptionsTakeSeparateOrJoinedValues) {
    std::string error;
    const auto line = ParseCommandLine({"--mode=800x600", "--scale", "2", "--keys", "ab", "--keys=@/dev/null",
                                        "--state=s.json", "x.deck", "--save", "y.deck"},
                                       error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->modeWidth, 800);
    EXPECT_EQ(line->modeHeight, 600);
    EXPECT_EQ(line->scale, 2);
    EXPECT_EQ(line->keys, "ab");
    EXPECT_EQ(line->statePath, "s.json");
    EXPECT_EQ(line->deckPath, "x.deck");
    EXPECT_EQ(line->savePath, "y.deck");
}

TEST(CommandLine, HelpAndVersionPrintAndEndAtOnce) {
    const ProgramRun help = RunInProcess({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, UsageText());
    const ProgramRun version = RunInProcess({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("keldrun ") + KELDRUN_VERSION + "\n");
}

TEST(CommandLine, WindowThatCannotOpenEndsWithExitCodeOne) {
    const ProgramRun run = RunInProcess(
        {"--keys", "H"}, [](const WindowRequest&, std::string& error) -> std::unique_ptr<platform::Backend> {
            error = "no display";
            return nullptr;
        });
    EXPECT_EQ(run.exitCode, 1);
    // The message names what works without a display.
    EXPECT_EQ(run.err,
              "keldrun: cannot open a window: no display. Without a display, --headless runs key scripts, "
              "--report FILE.deck prints the calculation sheet, and the browser page (make web) runs the whole "
              "program\n");
}

TEST(CommandLine, RecordedRunReplaysToTheSameState) {
    const std::string record = Scratch("record.txt");
    const std::string first = Scratch("first.json");
    const std::string second = Scratch("second.json");
    const std::string keys = "H{Wait 30}W{Enter}10{Bksp}{Left}{Right}5{Alt+D}{Ctrl+B}{{}{F1}{F6}PP{Enter}4{Enter}{F10}";
    ASSERT_EQ(RunHeadless(keys, {"--record", record, "--state", first}).exitCode, 0);
    EXPECT_EQ(ReadFile(record), "HW{Enter}10{Bksp}{Left}{Right}5{Alt+D}{Ctrl+B}{{}{F1}{F6}PP{Enter}4{Enter}{F10}\n");
    ASSERT_EQ(RunHeadless("@" + record, {"--state", second}).exitCode, 0);
    // Same table and same outcome; the time differs by the wait the record leaves out.
    const std::string a = ReadFile(first), b = ReadFile(second);
    EXPECT_EQ(a.substr(a.find("\"columnCount\"")), b.substr(b.find("\"columnCount\"")));
}

TEST(CommandLine, StateFileNamesEverythingUnderItsOwnName) {
    const std::string state = Scratch("state.json");
    RunHeadless("HZZ{Enter}", {"--state", state});
    const std::string json = ReadFile(state);
    for (const char* member :
         {"\"ended\": \"script\"", "\"exitCode\": 0", "\"time\": ", "\"speaker\": [{\"t\": ", "\"hz\": 220",
          "\"columnCount\": 6", "\"currentColumn\": 2", "\"lastKey\": ", "\"lastChar\": ", "\"entryValid\": ",
          "\"ShapeTable\": [", "\"designation\": \"ZZ\"", "\"kind\": \"\"", "\"principalAngle\": 0", "\"colour\": 12",
          "\"colour\": 6", "\"SectionTotals\": {", "\"Wgt\": 0"})
        EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
    RunHeadless("H{F10}", {"--state", state});
    EXPECT_NE(ReadFile(state).find("\"ended\": \"program\""), std::string::npos);
    // A value that is not a number is written as null.
    RunHeadless("HPL{Enter}1E300{Enter}1E300{Enter}{Enter}{Enter}{Enter}", {"--state", state});
    EXPECT_NE(ReadFile(state).find("\"ix\": null"), std::string::npos) << ReadFile(state);
}

}  // namespace

namespace {

TEST(CommandLine, ShapesTakesAnOptionalPatternAndGoesWithFormatOnly) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        std::string pattern;
    };
    for (const Case& c : {
             Case{{"--shapes"}, true, ""},
             Case{{"--shapes", "W14X*"}, true, "W14X*"},
             Case{{"--shapes=L4"}, true, "L4"},
             Case{{"--shapes", "--format", "csv"}, true, ""},
             Case{{"--format", "json", "--shapes", "HSS8"}, true, "HSS8"},
             Case{{"--shapes", "W8", "x.deck"}, false, ""},
             Case{{"--shapes", "--report", "x.deck"}, false, ""},
             Case{{"--shapes", "--headless"}, false, ""},
             Case{{"--shapes", "--tabulated"}, false, ""},
             Case{{"--tabulated"}, false, ""},
             Case{{"--tabulated", "x.deck"}, false, ""},
             Case{{"--tabulated=yes", "--report", "x.deck"}, false, ""},
             Case{{"--format", "csv"}, false, ""},
         }) {
        std::string error;
        const auto line = ParseCommandLine(c.args, error);
        EXPECT_EQ(line.has_value(), c.accepted) << c.args.front() << " " << error;
        if (line) {
            EXPECT_TRUE(line->shapes);
            EXPECT_EQ(line->shapesPattern, c.pattern);
        }
    }
    std::string error;
    const auto report = ParseCommandLine({"--report", "x.deck", "--tabulated"}, error);
    ASSERT_TRUE(report) << error;
    EXPECT_TRUE(report->tabulated);
    EXPECT_FALSE(report->shapes);
}

// -h and -V are --help and --version; --keys-help lists the keys and ends.
TEST(CommandLine, ShortNamesAndKeysHelpPrintAndEndAtOnce) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {{"-h"}, UsageText()},
             {{"-V"}, std::string("keldrun ") + KELDRUN_VERSION + "\n"},
             {{"--keys-help"}, KeysHelpText()},
             {{"--headless", "-h"}, UsageText()},
         }) {
        const ProgramRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args.front();
        EXPECT_EQ(run.out, c.expected) << c.args.front();
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-x"}, {"-H"}, {"-v"}, {"-hV"}, {"-h=1"}, {"--keys-help=yes"}}) {
        const HeadlessRun run = RunHeadless("", args);
        EXPECT_EQ(run.exitCode, 2) << args.front();
        EXPECT_TRUE(run.stderrText.starts_with("keldrun: ")) << args.front() << ": " << run.stderrText;
    }
}

// The keys the list names are the keys of the work screen, each with what the
// program does with it.
TEST(CommandLine, KeysHelpNamesEveryKeyOfTheWorkScreenInEightyColumns) {
    const std::string text = KeysHelpText();
    for (const char* key : {"H ", "Enter", "Left, Right", "Backspace", "Ctrl+H", "Ctrl+M", "F1 ", "F5, F6", "F8 ",
                            "F10", "Alt+Enter", "Print Screen", "--save"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, ReportFormatIsMatchedRegardlessOfCase) {
    const std::string deck = Scratch("format.deck");
    std::ofstream(deck) << "PL W=6 T=.5 X=0 Y=0 rot=0\n";
    const auto sheet = [&](const char* format) {
        const ProgramRun run = RunInProcess({"--report", deck, "--format", format});
        EXPECT_EQ(run.exitCode, 0) << format;
        return WithoutTorsionTime(run.out);
    };
    const struct {
        const char* given;
        const char* meant;
    } cases[] = {{"CSV", "csv"}, {"Csv", "csv"}, {"JSON", "json"}, {"Json", "json"}, {"TEXT", "text"}};
    for (const auto& c : cases) {
        std::string error;
        const std::optional<CommandLine> line = ParseCommandLine({"--report", deck, "--format", c.given}, error);
        ASSERT_TRUE(line) << c.given << ": " << error;
        EXPECT_EQ(line->reportFormat, c.meant);
        EXPECT_EQ(sheet(c.given), sheet(c.meant)) << c.given;
    }
    EXPECT_NE(sheet("CSV"), sheet("JSON"));
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--report", deck, "--format", "XML"}, error));
    EXPECT_EQ(error, "--format takes text, csv or json, not XML");
}

}  // namespace
