// Ctrl+S, Ctrl+C, the window's title, new decks and the recovery deck, run
// through the whole program as a user's session would go.
#include "ui/save_and_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "model/deck/deck.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/shape_table.h"
#include "platform/program_keys.h"
#include "platform/run_control.h"
#include "platform/runtime.h"
#include "sheet/results_table.h"
#include "support/headless_run.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "ui/deck_file.h"

namespace {

// The record of the screen's table without the analyses the clipboard does
// not need.
SheetRequest LedgerOnly() {
    SheetRequest request;
    request.torsion = false;
    request.standardShapes = false;
    return request;
}

namespace fs = std::filesystem;

// The keys of a W-shape in column 1 and a plate on its top flange in column 2.
constexpr const char* kBeamAndPlate =
    "W{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}{Enter}{Enter}{Enter}"
    "PL{Enter}6{Enter}.5{Enter}-.5{Enter}10{Enter}{Enter}";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A deck read back; fails the test when it does not parse.
Deck ReadDeck(const fs::path& path) {
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(Read(path), error);
    EXPECT_TRUE(deck) << path << ":" << error.line << ": " << error.message;
    return deck.value_or(Deck{});
}

// A backend as a window is to the program (not headless: a run waits for the
// user and ends at F10) on a virtual clock, fed only by the key script.
class ScriptedWindow final : public platform::Backend {
public:
    void Poll(std::deque<platform::KeyEvent>&) override {}
    void WaitForInput(int64_t untilMs) override {
        if (untilMs < 0) throw platform::ScriptEnded{};  // no user to wait for
        if (untilMs > clockMs_) clockMs_ = untilMs;
    }
    void Delay(int milliseconds) override {
        if (milliseconds > 0) clockMs_ += milliseconds;
    }
    int64_t NowMs() override { return clockMs_; }
    void Speaker(int) override {}
    bool Headless() const override { return false; }

private:
    int64_t clockMs_ = 0;
};

std::unique_ptr<platform::Backend> OpenScriptedWindow(const WindowRequest&, std::string&) {
    return std::make_unique<ScriptedWindow>();
}

using WindowRun = ProgramRun;

WindowRun RunInWindow(const std::string& keys, const std::vector<std::string>& extraArgs = {}) {
    std::vector<std::string> args = {"--keys", keys};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return RunInProcess(args, OpenScriptedWindow);
}

// Each test in a working folder of its own, with its own state folder.
class Session : public testing::Test {
protected:
    void SetUp() override {
        if (const char* state = std::getenv("XDG_STATE_HOME")) savedState_ = state;
        setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    }
    void TearDown() override {
        if (savedState_) setenv("XDG_STATE_HOME", savedState_->c_str(), 1);
        else unsetenv("XDG_STATE_HOME");
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The recovery decks, in the order they were written.
    std::vector<fs::path> Recovered() const {
        std::vector<fs::path> decks;
        const fs::path folder = folder_ / "state" / "keldrun";
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder)) decks.push_back(entry.path());
        std::sort(decks.begin(), decks.end(),
                  [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
        return decks;
    }

    ScratchFolder scratch_{"session"};
    const fs::path folder_ = scratch_.Path();
    WorkingFolder inFolder_{folder_};
    std::optional<std::string> savedState_;
};

TEST_F(Session, CtrlSSavesTheOpenedDeckAndNeverReachesTheProgram) {
    const fs::path deck = folder_ / "beam.deck";
    std::ofstream(deck) << "title=Girder #3\nW D=10 Tw=.25 Bf=5 Tf=.5\nload LC1 Vy=10 Mx=5kft # wheel\n";
    // The deck fills column 1 and leaves the form in column 2, where the
    // plate is typed, then Ctrl+S; the same keys without it
    // must leave the same screen and the same keys read.
    const std::string keys = "HPL{Enter}6{Enter}.5{Enter}-.5{Enter}10{Enter}";
    const HeadlessRun plain = RunHeadless(keys + "{F5}", {deck.string()});
    const std::string plainKeys = platform::RecordedKeys();
    const HeadlessRun saving = RunHeadless(keys + "{Ctrl+S}{F5}", {deck.string()});
    ASSERT_EQ(saving.exitCode, 0) << saving.stderrText;
    EXPECT_EQ(saving.stderrText, "keldrun: table saved to " + deck.string() + "\n");
    EXPECT_EQ(saving.screen.pixels, plain.screen.pixels);
    EXPECT_EQ(platform::RecordedKeys(), plainKeys);

    const Deck saved = ReadDeck(deck);
    EXPECT_EQ(saved.header.title, "Girder #3") << "the title is kept";
    ASSERT_EQ(saved.loads.size(), 1u) << "the load line is kept";
    EXPECT_EQ(saved.loads[0].text, "load LC1 Vy=10 Mx=5kft");
    ASSERT_EQ(saved.components.size(), 2u);
    EXPECT_EQ(saved.components[1].designation, "PL");
    EXPECT_EQ(DeckFieldValue(saved.components[1], "Y"), 10);
    EXPECT_EQ(Files(), std::vector<std::string>{"beam.deck"}) << "no temporary file is left";
}

// The example deck, with its two comment lines, saved back after changes:
// each save changes only the lines of the columns that changed, and a
// column added gets a line after the last component. As written on Linux,
// and as on Windows, with CRLF line ends and a UTF-8 byte-order mark, which
// the lines written anew and added take too.
TEST_F(Session, SavesOverTheExampleDeckKeepItsCommentsAndUnchangedLines) {
    const fs::path deck = folder_ / "plated-beam.deck";
    std::ifstream shipped(fs::path(KELDRUN_TEST_DATA) / ".." / ".." / "docs" / "plated-beam.deck", std::ios::binary);
    const std::string plain((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    ASSERT_EQ(plain.substr(0, 2), "# ") << "the example deck begins with its comments";
    ASSERT_EQ(plain.find('\r'), std::string::npos);
    std::string windows = "\xEF\xBB\xBF";
    for (char c : plain) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& original : {plain, windows}) {
        const std::string eol = original == plain ? "\n" : "\r\n";
        SCOPED_TRACE(original == plain ? "LF" : "CRLF and a byte-order mark");
        std::ofstream(deck, std::ios::binary | std::ios::trunc) << original;
        const auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            return at == std::string::npos ? text : text.replace(at, from.size(), to);
        };

        // Opened and saved at the end unchanged: the same bytes.
        ASSERT_EQ(RunHeadless("H", {deck.string(), "--save", deck.string()}).exitCode, 0);
        EXPECT_EQ(Read(deck), original);

        // The deck leaves the form in column 4. F5 F5 goes to the top plate in
        // column 2: W becomes 7, then Ctrl+S; then the bottom plate's Y, and
        // Ctrl+S; then a plate in column 4, and Ctrl+S.
        const HeadlessRun run = RunHeadless(
            "H{F5}{F5}{Enter}7{Enter}{Enter}{Enter}{Enter}{Enter}{Ctrl+S}"
            "{Enter}{Enter}{Enter}{Enter}-1{Enter}{Enter}{Ctrl+S}"
            "PL{Enter}8{Enter}.5{Enter}{Ctrl+S}",
            {deck.string()});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        std::string expected = replaced(original, "PL W=6 T=.5 X=-.5 Y=10 rot=0", "PL W=7 T=.5 X=-.5 Y=10 rot=0");
        expected = replaced(expected, "PL W=6 T=.5 X=-.5 Y=-.5 rot=0", "PL W=6 T=.5 X=-.5 Y=-1 rot=0");
        expected += "PL W=8 T=.5 X=0 Y=0 rot=0" + eol;
        EXPECT_EQ(Read(deck), expected);
        // And it opens into the table the run left.
        const Deck saved = ReadDeck(deck);
        ASSERT_EQ(saved.components.size(), 4u);
        EXPECT_EQ(DeckFieldValue(saved.components[1], "W"), 7);
        EXPECT_EQ(DeckFieldValue(saved.components[2], "Y"), -1);
        EXPECT_EQ(DeckFieldValue(saved.components[3], "W"), 8);
    }
}

TEST_F(Session, CtrlSWithoutADeckSavesToTheSavePathOrANewName) {
    // With --save: there, at once, and again at the end.
    const HeadlessRun withSave = RunHeadless(std::string("H") + kBeamAndPlate + "{Ctrl+S}", {"--save", "kept.deck"});
    ASSERT_EQ(withSave.exitCode, 0) << withSave.stderrText;
    EXPECT_EQ(withSave.stderrText, "keldrun: table saved to kept.deck\n");
    EXPECT_EQ(ReadDeck(folder_ / "kept.deck").components.size(), 2u);

    // With neither: a new deck named by the time, and the next Ctrl+S of the
    // run saves into the same one.
    const HeadlessRun fresh = RunHeadless(std::string("H") + kBeamAndPlate + "{Ctrl+S}{F8}{Ctrl+S}");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.stderrText;
    std::vector<std::string> files = Files();
    std::erase(files, "kept.deck");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("keldrun-") && files[0].ends_with(".deck")) << files[0];
    EXPECT_EQ(files[0].size(), std::string("keldrun-20261222-090507.deck").size()) << files[0];
    EXPECT_EQ(fresh.stderrText, "keldrun: table saved to " + files[0] + "\nkeldrun: table saved to " + files[0] + "\n");
    // F8 erased column 3, which was empty: the deck still holds both.
    EXPECT_EQ(ReadDeck(folder_ / files[0]).components.size(), 2u);
}

TEST_F(Session, RunsSavingNewDecksAtOnceEachGetADeckOfTheirOwn) {
    // Twenty processes saving within the same second or two: each name is
    // taken by creating the file, so no save lands in another's deck.
    constexpr int kRuns = 20;
    std::string script;
    for (int i = 1; i <= kRuns; ++i)
        script += "'" KELDRUN_BINARY "' --headless --keys 'HPL{Enter}" + std::to_string(i) + "{Enter}{Ctrl+S}' 2>err-" +
                  std::to_string(i) + " &\n";
    script += "wait\n";
    ASSERT_EQ(std::system(("cd '" + folder_.string() + "' && " + script).c_str()), 0);
    std::set<std::string> named;
    for (int i = 1; i <= kRuns; ++i) {
        const std::string err = Read(folder_ / ("err-" + std::to_string(i)));
        ASSERT_TRUE(err.starts_with("keldrun: table saved to keldrun-")) << err;
        const std::string name = err.substr(std::string("keldrun: table saved to ").size());
        const std::string deck = name.substr(0, name.find('\n'));
        named.insert(deck);
        EXPECT_EQ(DeckFieldValue(ReadDeck(folder_ / deck).components.at(0), "W"), i) << deck;
    }
    EXPECT_EQ(named.size(), static_cast<size_t>(kRuns));
}

TEST_F(Session, SavingOverADeckAnotherWindowSavedSinceKeepsTheTableBesideIt) {
    // Two windows opened beam.deck; the other saved it first.
    const fs::path deck = folder_ / "beam.deck";
    const std::string opened = "W D=10 Tw=.25 Bf=5 Tf=.5\n";
    std::ofstream(deck) << opened;
    ASSERT_EQ(RunHeadless("HPL{Enter}6{Enter}", {deck.string()}).exitCode, 0);
    DeckFileRecord record;
    record.path = deck.string();
    record.onDisk = DeckOnDiskNow(deck.string(), opened);
    EXPECT_EQ(DeckChangedSince(record.onDisk, deck.string()), "");

    // The other's save, of the same size as the deck that was read.
    const std::string theirs = "W D=12 Tw=.25 Bf=5 Tf=.5\n";
    ASSERT_EQ(theirs.size(), opened.size());
    std::ofstream(deck) << theirs;
    EXPECT_NE(DeckChangedSince(record.onDisk, deck.string()), "");
    testing::internal::CaptureStderr();
    std::string error, savedTo;
    ASSERT_TRUE(SaveTableTo(record, deck.string(), error, &savedTo)) << error;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(deck), theirs) << "the other window's save is kept";
    EXPECT_NE(savedTo, deck.string());
    EXPECT_EQ(fs::path(savedTo).parent_path(), folder_);
    EXPECT_TRUE(fs::path(savedTo).filename().string().starts_with("keldrun-")) << savedTo;
    EXPECT_EQ(ReadDeck(savedTo).components.size(), 2u);
    EXPECT_EQ(said, "keldrun: " + deck.string() + " was not saved over: another program has saved it since it was " +
                        "read; the table is saved to " + savedTo + " instead\n");
    // Further saves go to the new deck, which no one else has written.
    EXPECT_EQ(record.path, savedTo);
    ASSERT_TRUE(SaveTableTo(record, record.path, error, &savedTo)) << error;
    EXPECT_EQ(savedTo, record.path);

    // A deck that was new when the run began and exists by the time of the save.
    const fs::path fresh = folder_ / "fresh.deck";
    DeckFileRecord made;
    made.path = fresh.string();
    made.onDisk = DeckOnDiskNow(fresh.string(), "");
    std::ofstream(fresh) << theirs;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SaveTableTo(made, fresh.string(), error, &savedTo)) << error;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("another program has made it"), std::string::npos);
    EXPECT_EQ(Read(fresh), theirs);

    // Unchanged, or removed meanwhile: saved there as always.
    DeckFileRecord same;
    same.path = deck.string();
    same.onDisk = DeckOnDiskNow(deck.string(), theirs);
    ASSERT_TRUE(SaveTableTo(same, deck.string(), error, &savedTo)) << error;
    EXPECT_EQ(savedTo, deck.string());
    EXPECT_EQ(ReadDeck(deck).components.size(), 2u);
    fs::remove(deck);
    ASSERT_TRUE(SaveTableTo(same, deck.string(), error, &savedTo)) << error;
    EXPECT_EQ(savedTo, deck.string());
}

TEST_F(Session, FailedSaveSaysWhyAndTheRunGoesOn) {
    // The working folder is gone: a new deck cannot be made in it.
    const fs::path gone = folder_ / "gone";
    fs::create_directories(gone);
    fs::current_path(gone);
    fs::remove(gone);
    const HeadlessRun run = RunHeadless(std::string("H{Ctrl+S}") + kBeamAndPlate);
    fs::current_path(folder_);
    EXPECT_EQ(run.exitCode, 2) << "a script's save that failed fails the run";
    EXPECT_TRUE(run.stderrText.starts_with("keldrun: deck not saved: cannot write keldrun-")) << run.stderrText;
    EXPECT_NE(run.stderrText.find("No such file or directory"), std::string::npos) << run.stderrText;
    EXPECT_EQ(ShapeTable[2].designation, "PL") << "the keys after the failed save were all read";

    // A read-only deck: the same.
    if (geteuid() != 0) {
        const fs::path deck = folder_ / "locked.deck";
        std::ofstream(deck) << "PL W=1 T=1\n";
        fs::permissions(deck, fs::perms::owner_read);
        const HeadlessRun locked = RunHeadless("HPL{Enter}{Ctrl+S}", {deck.string()});
        EXPECT_EQ(locked.exitCode, 2) << locked.stderrText;
    }
    // A window's run goes on to its end as the user chose.
    const fs::path gone2 = folder_ / "gone2";
    fs::create_directories(gone2);
    fs::current_path(gone2);
    fs::remove(gone2);
    const WindowRun window = RunInWindow("H{Ctrl+S}" + std::string(kBeamAndPlate) + "{F10}");
    fs::current_path(folder_);
    EXPECT_EQ(window.exitCode, 0) << window.err;
}

TEST_F(Session, TitleNamesTheDeckAndMarksUnsavedChanges) {
    const fs::path deck = folder_ / "beam.deck";
    std::ofstream(deck) << "W D=10 Tw=.25 Bf=5 Tf=.5\n";
    struct Case {
        std::string keys;
        std::string title;
    };
    const Case cases[] = {
        {"H", "KELDRUN \u2013 beam.deck"},                           // as opened
        {"HPL{Enter}6{Enter}", "KELDRUN \u2013 beam.deck *"},        // a field of the plate left
        {"HPL{Enter}6{Enter}{Ctrl+S}", "KELDRUN \u2013 beam.deck"},  // saved
        {"HPL{Enter}6{Enter}{Ctrl+S}.5{Enter}", "KELDRUN \u2013 beam.deck *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::ofstream(deck) << "W D=10 Tw=.25 Bf=5 Tf=.5\n";
        const HeadlessRun run = RunHeadless(c.keys, {deck.string()});
        EXPECT_EQ(platform::ShownWindowTitle(), c.title);
    }
    // No deck: the program's name, and the mark once a component is typed.
    RunHeadless("H");
    EXPECT_EQ(platform::ShownWindowTitle(), "KELDRUN");
    RunHeadless("HPL{Enter}6{Enter}");
    EXPECT_EQ(platform::ShownWindowTitle(), "KELDRUN *");
}

TEST_F(Session, CtrlCPutsTheResultsOnTheClipboard) {
    const HeadlessRun run = RunHeadless(std::string("H") + kBeamAndPlate + "{Ctrl+C}");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "keldrun: results of 2 components and the section copied to the clipboard\n");
    const std::string copied = platform::ClipboardText();
    EXPECT_EQ(copied, ResultsTable(ScreenSheetRecord(LedgerOnly())));
    EXPECT_TRUE(copied.starts_with("column\tshape\tA (in\u00b2)\tWgt (lb/ft)\t")) << copied;
    // Three lines: the header, two components, the section; A of the beam by hand.
    EXPECT_NE(copied.find("\r\n1\tW\t7.25\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\r\n2\tPL\t3\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\r\nsection\t\t10.25\t"), std::string::npos) << copied;
    EXPECT_TRUE(Files().empty()) << "copying writes no file";

    // A column entered from the table of rolled shapes is copied under the
    // shape's name, until it is changed on the screen.
    const fs::path named = folder_ / "named.deck";
    std::ofstream(named) << "W8X31\nPL W=8 T=.5 Y=8\n";
    ASSERT_EQ(RunHeadless("H{Ctrl+C}", {named.string()}).exitCode, 0);
    EXPECT_NE(platform::ClipboardText().find("\r\n1\tW8X31\t"), std::string::npos) << platform::ClipboardText();
    EXPECT_NE(platform::ClipboardText().find("\r\n2\tPL\t"), std::string::npos) << platform::ClipboardText();
    ASSERT_EQ(RunHeadless("H{F5}{F5}{Enter}{Enter}{Enter}9{Enter}{Ctrl+C}", {named.string()}).exitCode, 0);
    EXPECT_NE(platform::ClipboardText().find("\r\n1\tW\t"), std::string::npos) << platform::ClipboardText();
    EXPECT_EQ(ShapeTable[1].dimBf, 9) << "the keys changed the W8X31's flange";
    fs::remove(named);

    // On the disclaimer there is no table: nothing is copied, and the key does
    // not decline the conditions.
    const HeadlessRun early = RunHeadless("{Ctrl+C}{Ctrl+S}H");
    EXPECT_EQ(early.stderrText,
              "keldrun: nothing copied: the table opens once the disclaimer is accepted\n"
              "keldrun: nothing saved: the table opens once the disclaimer is accepted\n");
    EXPECT_EQ(platform::ClipboardText(), "");
    EXPECT_EQ(columnCount, 6) << "H still accepted the disclaimer";
    EXPECT_TRUE(Files().empty());
}

TEST_F(Session, NewDeckStartsEmptyAndIsSavedThere) {
    const HeadlessRun run = RunHeadless(std::string("H") + kBeamAndPlate + "{Ctrl+S}", {"new.deck"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText,
              "keldrun: new.deck is a new deck: the table starts empty, Ctrl+S saves it there\n"
              "keldrun: table saved to new.deck\n");
    EXPECT_EQ(ReadDeck(folder_ / "new.deck").components.size(), 2u);
    EXPECT_EQ(platform::ShownWindowTitle(), "KELDRUN \u2013 new.deck");

    // The README's recipe: open a deck that is not there yet and save it at the end.
    const HeadlessRun recipe = RunHeadless(std::string("H") + kBeamAndPlate, {"--save", "beam.deck", "beam.deck"});
    ASSERT_EQ(recipe.exitCode, 0) << recipe.stderrText;
    EXPECT_EQ(ReadDeck(folder_ / "beam.deck").components.size(), 2u);

    // A new deck where none can be made is refused before the program starts.
    const HeadlessRun nowhere = RunHeadless("H", {"no-such-folder/new.deck"});
    EXPECT_EQ(nowhere.exitCode, 2);
    EXPECT_TRUE(nowhere.stderrText.starts_with("keldrun: cannot write no-such-folder/new.deck: No such file"))
        << nowhere.stderrText;
}

TEST_F(Session, UnsavedChangesAtTheEndGoToARecoveryDeckOfTheirOwnAndRecoverOpensIt) {
    // F10 with two components typed and never saved.
    const WindowRun run = RunInWindow(std::string("H") + kBeamAndPlate + "{F10}");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Recovered().size(), 1u);
    const fs::path first = Recovered()[0];
    EXPECT_TRUE(first.filename().string().starts_with("recovered-")) << first;
    EXPECT_EQ(first.filename().string().size(), std::string("recovered-20270103-095500.deck").size()) << first;
    EXPECT_EQ(run.err,
              "keldrun: the table had unsaved changes: kept in " + first.string() + " (keldrun --recover opens it)\n");
    EXPECT_EQ(ReadDeck(first).components.size(), 2u);
    const std::string kept = Read(first);

    // A second window's run, at once after, keeps a deck of its own, with
    // the deck's title; the first is never replaced.
    const fs::path titled = folder_ / "titled.deck";
    std::ofstream(titled) << "title=Girder #3\nW D=10 Tw=.25 Bf=5 Tf=.5\nload L Vy=1\n";
    ASSERT_EQ(RunInWindow("HPL{Enter}6{Enter}{F10}", {titled.string()}).exitCode, 0);
    ASSERT_EQ(Recovered().size(), 2u);
    EXPECT_EQ(Read(first), kept);
    const fs::path second = Recovered()[1];
    EXPECT_EQ(ReadDeck(second).header.title, "Girder #3");
    EXPECT_EQ(ReadDeck(second).loads.size(), 1u) << "and its load lines";
    // --save keeps them too.
    const fs::path resaved = folder_ / "resaved.deck";
    ASSERT_EQ(RunHeadless("H", {titled.string(), "--save", resaved.string()}).exitCode, 0);
    EXPECT_EQ(ReadDeck(resaved).loads.size(), 1u);

    // --recover list names them, the newest first; --recover opens the
    // newest, --recover FILE the one named.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunKeldrun({"--recover", "list"}, nullptr), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), second.string() + "\n" + first.string() + "\n");
    const HeadlessRun newest = RunHeadless("H", {"--recover"});
    ASSERT_EQ(newest.exitCode, 0) << newest.stderrText;
    EXPECT_EQ(ShapeTable[2].designation, "PL");
    EXPECT_EQ(ShapeTable[2].dimBf, 6);
    for (const std::string& which : {first.string(), first.filename().string()}) {
        const HeadlessRun named = RunHeadless("H", {"--recover", which});
        ASSERT_EQ(named.exitCode, 0) << named.stderrText;
        EXPECT_EQ(ShapeTable[2].insertY, 10);
        EXPECT_EQ(WriteDeck(), kept);
    }
    // The recovered table is saved nowhere yet: the title says so, naming the
    // recovery deck, or the --save deck it will be saved to, until a save.
    // Each save removes the recovery deck it saved: --save at the end the
    // newest, then Ctrl+S the one that is newest after it.
    EXPECT_EQ(platform::ShownWindowTitle(), "KELDRUN \u2013 " + first.filename().string() + " *");
    RunHeadless("H", {"--recover", "--save", "again.deck"});
    EXPECT_EQ(platform::ShownWindowTitle(), "KELDRUN \u2013 again.deck *");
    EXPECT_EQ(Recovered(), std::vector<fs::path>{first});
    RunHeadless("H{Ctrl+S}", {"--recover", "--save", "again.deck"});
    EXPECT_EQ(platform::ShownWindowTitle(), "KELDRUN \u2013 again.deck");
    EXPECT_TRUE(Recovered().empty());

    // Ends that lose nothing write no recovery deck: saved with Ctrl+S,
    // saved by --save, nothing typed, the disclaimer declined, a closed window
    // on the disclaimer.
    for (const std::vector<std::string>& end :
         std::vector<std::vector<std::string>>{{std::string("H") + kBeamAndPlate + "{Ctrl+S}{F10}"},
                                               {std::string("H") + kBeamAndPlate + "{F10}", "--save", "end.deck"},
                                               {"H{F10}"},
                                               {"{Enter}"},
                                               {"{Close}"}}) {
        const std::vector<std::string> extra(end.begin() + 1, end.end());
        const WindowRun quiet = RunInWindow(end[0], extra);
        EXPECT_EQ(quiet.exitCode, 0) << end[0] << quiet.err;
        EXPECT_TRUE(Recovered().empty()) << end[0];
        EXPECT_EQ(quiet.err.find("unsaved"), std::string::npos) << end[0] << quiet.err;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().starts_with("keldrun-")) fs::remove(entry.path());
    }
    // Closing the window with changes is an end like F10.
    const WindowRun closed = RunInWindow(std::string("H") + kBeamAndPlate + "{Close}");
    EXPECT_EQ(closed.exitCode, 0) << closed.err;
    EXPECT_EQ(Recovered().size(), 1u);

    // A headless run writes what its command line asks for and no more.
    RunHeadless(std::string("H") + kBeamAndPlate + "{F10}");
    EXPECT_EQ(Recovered().size(), 1u);
}

TEST_F(Session, ARecoveredTableSavedElsewhereRemovesItsRecoveryDeck) {
    ASSERT_EQ(RunInWindow(std::string("H") + kBeamAndPlate + "{F10}").exitCode, 0);
    ASSERT_EQ(RunInWindow("HPL{Enter}4{Enter}{F10}").exitCode, 0);
    ASSERT_EQ(Recovered().size(), 2u);
    const fs::path older = Recovered()[0], newer = Recovered()[1];

    // Opened and not saved: kept.
    ASSERT_EQ(RunHeadless("H", {"--recover", older.string()}).exitCode, 0);
    EXPECT_TRUE(fs::exists(older));
    // Saved by Ctrl+S, to a new deck: removed, and the other one kept.
    const HeadlessRun saved = RunHeadless("H{Ctrl+S}", {"--recover", older.string()});
    ASSERT_EQ(saved.exitCode, 0) << saved.stderrText;
    EXPECT_NE(saved.stderrText.find("the recovery deck " + older.string() + " is removed"), std::string::npos)
        << saved.stderrText;
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    // Saved by --save at the end: removed.
    const HeadlessRun atEnd = RunHeadless("H", {"--recover", "--save", "kept.deck"});
    ASSERT_EQ(atEnd.exitCode, 0) << atEnd.stderrText;
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_EQ(ReadDeck(folder_ / "kept.deck").components.size(), 1u);
}

TEST_F(Session, RecoverWithoutARecoveryDeckOrWithADeckIsRefused) {
    const HeadlessRun none = RunHeadless("H", {"--recover"});
    EXPECT_EQ(none.exitCode, 2);
    const std::string folder = (folder_ / "state" / "keldrun").string();
    EXPECT_EQ(none.stderrText, "keldrun: no recovery deck in " + folder + ": no run has left unsaved changes\n");
    std::ofstream(folder_ / "beam.deck") << "PL W=1 T=1\n";
    const HeadlessRun notOne = RunHeadless("H", {"--recover", "beam.deck"});
    EXPECT_EQ(notOne.exitCode, 2);
    EXPECT_EQ(notOne.stderrText,
              "keldrun: beam.deck is no recovery deck of " + folder + " (keldrun --recover list names them)\n");
    const HeadlessRun both = RunHeadless("H", {"--recover", "--headless", "beam.deck"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.stderrText, "keldrun: --recover opens a recovery deck: it cannot go with beam.deck\n");

    // The recovered table is never saved over its recovery deck.
    ASSERT_EQ(RunInWindow(std::string("H") + kBeamAndPlate + "{F10}").exitCode, 0);
    const fs::path recovered = Recovered().at(0);
    const std::string kept = Read(recovered);
    const HeadlessRun over = RunHeadless("HPL{Enter}", {"--recover", "--save", recovered.string()});
    EXPECT_EQ(over.exitCode, 2);
    EXPECT_NE(over.stderrText.find("the recovery deck and --save name the same file"), std::string::npos)
        << over.stderrText;
    EXPECT_EQ(Read(recovered), kept);
}

}  // namespace
