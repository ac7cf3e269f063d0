#include "app/session.h"

#include <signal.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "app/command_line.h"
#include "app/error_messages.h"
#include "app/recovery.h"
#include "app/report_batch.h"
#include "app/report_run.h"
#include "app/state_file.h"
#include "model/deck/deck.h"
#include "model/input_excerpt.h"
#include "model/section_totals.h"
#include "model/shape_table.h"
#include "platform/file_output.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"
#include "platform/run_control.h"
#include "screen/panels.h"
#include "screen/screen_state.h"
#include "sheet/report.h"
#include "sheet/shape_list.h"
#include "sheet/version.h"
#include "ui/deck_file.h"
#include "ui/entry_form.h"
#include "ui/field_editor.h"
#include "ui/main_loop.h"
#include "ui/save_and_copy.h"
#include "ui/ui_state.h"

namespace {

int Fail(const std::string& message, int exitCode) {
    ReportError(message);
    return exitCode;
}

// Writes text to standard output; a write that fails (a full device, a closed
// pipe) is a failure, exit status 2.
int WriteStandardOutput(const std::string& text, const std::string& what) {
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::clearerr(stdout);
        return Fail(what + " could not be written to standard output" +
                        (error != 0 ? std::string(": ") + std::strerror(error) : std::string()),
                    2);
    }
    return 0;
}

// Whether tests and harnesses keep the speaker log of every run, asked for or not.
bool keepSpeakerLog = false;

// Every file a run writes, by what names it: the outputs of the command
// line and each {Shot} file of the script (once, though it may be taken again
// and again).
struct RunOutput {
    std::string what;
    std::string path;
};
std::vector<RunOutput> RunOutputs(const CommandLine& line, const std::vector<platform::ScriptItem>& script) {
    std::vector<RunOutput> outputs;
    const std::pair<const char*, const std::string*> named[] = {
        {"--screenshot", &line.screenshotPath}, {"--state", &line.statePath},
        {"--record", &line.recordPath},         {"--save", &line.savePath},
        {"--sketch", &line.sketchPath},         {"--pdf", &line.pdfPath},
        {"--mesh-png", &line.meshPngPath},      {"--stress-png", &line.stressPngPath}};
    for (const auto& [option, path] : named)
        if (!path->empty()) outputs.push_back({option, *path});
    std::vector<std::string> shots;
    for (const platform::ScriptItem& item : script)
        if (item.GetKind() == platform::ScriptItem::Kind::Shot &&
            std::find(shots.begin(), shots.end(), item.ShotPath()) == shots.end()) {
            shots.push_back(item.ShotPath());
            outputs.push_back({"{Shot " + item.ShotPath() + "}", item.ShotPath()});
        }
    return outputs;
}

// Two outputs naming one file, or an output naming an input, would write one
// over the other: refused before the start. The deck opened may be saved
// back with --save, but a recovered table never over the recovery deck; every
// other pair is compared by FileIdentity. Standard output takes one output
// at most, and a report's sheet is that one.
std::string SameFileProblem(const CommandLine& line, const std::vector<platform::ScriptItem>& script) {
    struct Named {
        std::string what;
        std::string path;
        bool input;
    };
    std::vector<Named> files;
    if (!line.deckPath.empty()) files.push_back({line.recover ? "the recovery deck" : "the deck", line.deckPath, true});
    for (const std::string& keyFile : line.keyFiles) files.push_back({"the key file", keyFile, true});
    const std::vector<RunOutput> outputs = RunOutputs(line, script);
    for (const RunOutput& output : outputs) files.push_back({output.what, output.path, false});

    std::vector<std::string> identities;
    for (const Named& file : files) identities.push_back(platform::FileIdentity(file.path));
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = i + 1; j < files.size(); ++j) {
            if (identities[i].empty() || identities[i] != identities[j]) continue;
            if (files[i].input && files[j].input) continue;                          // read twice, written never
            if (files[i].what == "the deck" && files[j].what == "--save") continue;  // saved back
            return files[i].what + " and " + files[j].what + " name the same file (" + files[j].path +
                   "): one would be written over the other";
        }
    }
    std::vector<std::string> toStandardOutput;
    if (line.report) toStandardOutput.push_back("the sheet");
    for (const RunOutput& output : outputs)
        if (platform::NamesStandardOutput(output.path)) toStandardOutput.push_back(output.what);
    if (toStandardOutput.size() > 1)
        return toStandardOutput[0] + " and " + toStandardOutput[1] +
               " would both go to standard output, one into the other: at most one output may go there";
    return "";
}

// What a run needs once its command line is read: the keys of the script and
// of the deck, checked, and every output found writable.
struct PreparedRun {
    CommandLine line;
    std::vector<platform::ScriptItem> script;
    std::vector<platform::ScriptItem> deckKeys;
    std::optional<Deck> deck;            // the deck opened, as read
    DeckHeader deckHeader;               // the opened deck's title block
    std::string deckText;                // the opened deck's text, which saves write over
    std::vector<LoadCase> deckLoads;     // its load cases, for the screen's sheet
    DeckOnDisk deckOnDisk;               // the deck Ctrl+S saves over, as it stood when read
    std::string saveTarget;              // where Ctrl+S saves; empty for a new name
    RolledColumns deckOrigins{};         // the columns the deck names from the table of rolled shapes
    std::vector<std::string> deckNotes;  // what entering the deck makes of it
};

// Whether nothing at all is at path (not even a broken link).
bool Missing(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The keys of the deck, entered once the disclaimer is accepted; an exit code
// when the deck cannot be read or does not fit the screen.
std::optional<int> PrepareDeck(PreparedRun& run) {
    CommandLine& line = run.line;
    run.saveTarget = line.savePath;
    if (line.recover) {
        // The recovered table is saved where the user says, never over the
        // recovery deck itself.
        std::string error;
        line.deckPath = ChosenRecoveryDeck(line.recoverDeck, error);
        if (line.deckPath.empty()) return Fail(error, 2);
    }
    if (line.deckPath.empty()) return std::nullopt;
    if (!line.report && !line.recover && Missing(line.deckPath)) {
        // A new deck: the table starts empty and is saved there.
        if (const std::string why = platform::CheckWritable(line.deckPath); !why.empty()) return Fail(why, 2);
        std::fprintf(stderr, "keldrun: %s is a new deck: the table starts empty, Ctrl+S saves it there\n",
                     line.deckPath.c_str());
        run.saveTarget = line.deckPath;
        run.deckOnDisk = DeckOnDiskNow(line.deckPath, "");
        return std::nullopt;
    }
    std::string text;
    if (const std::string why = platform::ReadTextFile(line.deckPath, text); !why.empty())
        return Fail("cannot read the deck " + line.deckPath + ": " + why, 2);
    DeckError deckError;
    std::optional<Deck> deck = ParseDeck(text, deckError);
    if (!deck) return Fail(line.deckPath + ":" + std::to_string(deckError.line) + ": " + deckError.message, 2);
    // A report computes its sheet from the deck; a run of the program types it in.
    if (!line.report) run.deckKeys = platform::ParseKeyScript(DeckKeys(*deck));
    run.deckHeader = deck->header;
    run.deckText = text;
    run.deckLoads = deck->loads;
    if (!line.recover) {
        run.saveTarget = line.deckPath;
        run.deckOnDisk = DeckOnDiskNow(line.deckPath, text);
    }
    for (size_t i = 0; i < deck->origins.size() && i < static_cast<size_t>(kMaxColumns); ++i)
        run.deckOrigins[i + 1] = deck->origins[i];
    run.deckNotes = deck->notes;
    // On a screen with fewer columns than the deck has components, the
    // later components would be entered over the first ones: refused.
    const size_t columns = static_cast<size_t>(ColumnsForScreenWidth(line.modeWidth));
    if (deck->components.size() > columns)
        return Fail(line.deckPath + ": the deck has " + std::to_string(deck->components.size()) +
                        " components, but a screen " + std::to_string(line.modeWidth) + " pixels wide holds only " +
                        std::to_string(columns) + " columns",
                    2);
    run.deck = std::move(deck);
    return std::nullopt;
}

int RunReportBatch(const CommandLine& line);

// Whether the command line asks for a run of the program's screen (with a
// window or headless, a deck or none), not for a text written out at once
// (the help, the version, the shape list, the recovery list, a batch of
// sheets) nor for a report.
bool RunsTheScreen(const CommandLine& line) {
    return !line.help && !line.version && !line.keysHelp && !line.shapes &&
           !(line.recover && line.recoverDeck == "list") && !IsReportBatch(line) && !line.report;
}

// Answers a command line that asks for a text written out at once, returning
// its exit code; none for any other command line.
std::optional<int> AnswerAtOnce(const CommandLine& line) {
    if (line.help || line.version) {
        const std::string text = line.help ? UsageText() : "keldrun " + std::string(KeldrunVersion()) + "\n";
        return WriteStandardOutput(text, line.help ? "the help" : "the version");
    }
    if (line.keysHelp) {
        std::fputs(KeysHelpText().c_str(), stdout);
        return 0;
    }
    if (line.shapes) {
        const std::string list = ShapeListText(line.shapesPattern,
                                               ParseReportFormat(line.reportFormat).value_or(ReportFormat::Text));
        std::fwrite(list.data(), 1, list.size(), stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            return Fail("the list could not be written to standard output", 2);
        return 0;
    }
    if (line.recover && line.recoverDeck == "list") return WriteStandardOutput(RecoveryListText(), "the list");
    if (IsReportBatch(line)) return RunReportBatch(line);
    return std::nullopt;
}

// Reads the key script and the deck of a run and checks that every output
// can be written. Returns an exit code when the run ends here, on any error
// (already reported).
std::optional<int> PrepareRun(CommandLine line, PreparedRun& run) {
    run.line = std::move(line);
    try {
        run.script = platform::ParseKeyScript(run.line.keys);
        std::string().swap(run.line.keys);  // a long script's text is not kept through the run
    } catch (const platform::ScriptError& e) {
        // The message quotes the script: shortened, and with no control character for the terminal.
        return Fail("bad key script: " + InputExcerpt(e.what(), 200), 2);
    }
    if (const std::optional<int> failed = PrepareDeck(run)) return failed;
    for (const RunOutput& output : RunOutputs(run.line, run.script))
        if (const std::string why = platform::CheckWritable(output.path); !why.empty()) return Fail(why, 2);
    if (const std::string why = SameFileProblem(run.line, run.script); !why.empty()) return Fail(why, 2);
    return std::nullopt;
}

// Starts the program on the backend with the prepared keys and runs it until
// it halts or its script runs out.
RunOutcome RunProgram(PreparedRun& run, platform::Backend* backend) {
    const CommandLine& line = run.line;
    // The speaker's switches are kept for the state file, the keys for the record.
    platform::StartRun(backend, {std::move(run.script), line.modeWidth, line.modeHeight, line.refuseDriver,
                                 line.refuseInit, !line.recordPath.empty(), keepSpeakerLog || !line.statePath.empty()});
    ResetProgramState();
    keysAfterStartUp = std::move(run.deckKeys);
    deckFile.path = run.saveTarget;
    deckFile.header = run.deckHeader;
    deckFile.sourceText = std::move(run.deckText);
    if (line.recover) deckFile.recoveredFrom = line.deckPath;
    deckFile.loads = run.deckLoads;
    deckFile.onDisk = run.deckOnDisk;
    InstallProgramKeys();
    rolledColumns = run.deckOrigins;
    deckNotes = run.deckNotes;

    RunOutcome outcome;
    try {
        RunMainLoop();
    } catch (const platform::ProgramHalted& halted) {
        outcome.exitCode = halted.exitCode;
    } catch (const platform::ScriptEnded&) {
        outcome.scriptEnded = true;
        outcome.exitCode = 0;
    }
    platform::SilenceSpeaker();
    return outcome;
}

// Writes what the command line asks for once the run has ended: the report,
// the screenshot, the record, the deck and the state. Returns the exit code:
// the run's own, or that of the last output that failed.
int WriteOutputs(const CommandLine& line, const RunOutcome& outcome, bool interactive) {
    int exitCode = outcome.exitCode;
    if (platform::FailedShots() > 0) exitCode = 2;  // each one already said why
    // A script's Ctrl+S that failed is a failure of the run, as a {Shot} is.
    if (!interactive && FailedSaves() > 0) exitCode = 2;
    if (!line.screenshotPath.empty()) {
        if (const std::string why = platform::WritePng(line.screenshotPath, platform::ScreenAsSeen()); !why.empty())
            exitCode = Fail("screenshot not written: " + why, 2);
    }
    if (!line.recordPath.empty()) {
        const std::string keys = platform::RecordedKeys() + "\n";
        if (const std::string why = platform::WriteFileAtomically(line.recordPath, keys); !why.empty())
            exitCode = Fail("record not written: " + why, 2);
    }
    // A run that never reached the work screen has no table: an existing deck
    // is not overwritten with an empty one.
    bool savedAtEnd = false;
    if (!line.savePath.empty() && columnCount > 0) {
        std::string why;
        if (line.savePath == deckFile.path) {
            // Over the deck Ctrl+S saves to: not over what another program saved there since.
            std::string error;
            if (!SaveTableTo(deckFile, line.savePath, error)) why = error;
        } else {
            std::vector<std::string> dropped;
            const std::string deckText = TableAsDeck(deckFile, &dropped);
            for (const std::string& note : dropped)
                std::fprintf(stderr, "keldrun: %s: %s\n", line.savePath.c_str(), note.c_str());
            why = platform::WriteFileAtomically(line.savePath, deckText);
        }
        if (!why.empty()) {
            exitCode = Fail("deck not saved: " + why, 2);
        } else {
            savedAtEnd = true;
            RemoveSavedRecoveryDeck(deckFile);
        }
    }
    // The table is not lost: a save that failed at the end, in any run, and a
    // window's run that ends with changes nowhere saved keep it in the
    // recovery deck. A headless run otherwise saves what its command line asks for.
    const bool saveFailed = !line.savePath.empty() && columnCount > 0 && !savedAtEnd;
    if (!line.report && columnCount > 0 && (saveFailed || (interactive && !savedAtEnd && TableDiffers(deckFile)))) {
        std::string path, error;
        if (WriteRecoveryDeck(path, error)) {
            if (saveFailed) ReportError("the table is kept in " + path + " (keldrun --recover opens it)");
            else
                std::fprintf(stderr,
                             "keldrun: the table had unsaved changes: kept in %s (keldrun --recover opens it)\n",
                             path.c_str());
        } else {
            exitCode = Fail("the table had unsaved changes, and the recovery deck could not be written: " + error, 2);
        }
    }
    if (!line.statePath.empty()) {
        // The state records the exit status the process ends with.
        RunOutcome ending = outcome;
        ending.exitCode = exitCode;
        if (const std::string why = platform::WriteFileAtomically(line.statePath, StateJson(ending)); !why.empty())
            exitCode = Fail("state not written: " + why, 2);
    }
    return exitCode;
}

// One deck's sheet as a batch makes it: the sheet, undecorated, and whether
// it failed (its messages are on standard error).
struct DeckSheet {
    bool failed = true;
    std::string sheet;
};

// The sheet of one deck of a batch, computed as a single --report computes it.
DeckSheet SheetOfDeck(const CommandLine& line, const std::string& deck) {
    DeckSheet result;
    PreparedRun run;
    run.line = line;
    run.line.deckPath = deck;
    run.line.reportDecks = {deck};
    if (PrepareDeck(run)) return result;
    result.failed = ReportText(run.line, *run.deck, result.sheet) != 0;
    return result;
}

#if !defined(__EMSCRIPTEN__)
bool WriteAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = write(fd, at, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        at += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// A worker process of a batch: the sheets of decks worker, worker + jobs,
// ... in turn, each written to fd as a record (failed, the sheet's length,
// the messages' length, the sheet, the messages). Its messages go to a file
// of their own for each deck, so that the batch writes them in the decks'
// order. Never returns.
[[noreturn]] void RunBatchWorker(const CommandLine& line, const std::vector<std::string>& decks, size_t worker,
                                 size_t jobs, int fd) {
    // One file in memory takes the messages of every deck in turn, emptied
    // before each: a deck of a millisecond's work would otherwise spend a
    // good part of it making and removing a file on disk.
    const int messages = memfd_create("keldrun-messages", MFD_CLOEXEC);
    for (size_t i = worker; i < decks.size(); i += jobs) {
        std::fflush(stderr);
        const bool captured = messages >= 0 && ftruncate(messages, 0) == 0 && lseek(messages, 0, SEEK_SET) == 0;
        const int savedError = captured ? dup(2) : -1;
        const bool redirected = savedError >= 0 && dup2(messages, 2) >= 0;
        const DeckSheet sheet = SheetOfDeck(line, decks[i]);
        std::fflush(stderr);
        std::string text;
        if (savedError >= 0) {
            dup2(savedError, 2);
            close(savedError);
        }
        if (redirected) {
            char chunk[4096];
            off_t at = 0;
            for (ssize_t got; (got = pread(messages, chunk, sizeof chunk, at)) > 0; at += got)
                text.append(chunk, static_cast<size_t>(got));
        }
        const uint8_t failed = sheet.failed ? 1 : 0;
        const uint64_t sizes[2] = {sheet.sheet.size(), text.size()};
        if (!WriteAll(fd, &failed, 1) || !WriteAll(fd, sizes, sizeof sizes) ||
            !WriteAll(fd, sheet.sheet.data(), sheet.sheet.size()) || !WriteAll(fd, text.data(), text.size()))
            _exit(1);
    }
    if (messages >= 0) close(messages);
    close(fd);
    _exit(0);
}
#endif

// The sheets of many decks, one after another on standard output, each
// computed as a single --report computes it. A deck that cannot be read is
// reported with its name (and line) and the others still go through; the run
// then ends with 2. With more than one
// job, worker processes (each with the program's state of its own) make the
// sheets, and they are written in the decks' order, the same bytes as one
// process writes; each worker holds one deck at a time.
int RunReportBatch(const CommandLine& line) {
    if (!line.sketchPath.empty()) return Fail("--sketch writes the sketch of one deck, not of a batch", 2);
    if (!line.pdfPath.empty()) return Fail("--pdf writes the sheet of one deck, not of a batch", 2);
    if (!line.meshPngPath.empty()) return Fail("--mesh-png draws the mesh of one deck, not of a batch", 2);
    if (!line.stressPngPath.empty()) return Fail("--stress-png draws the stresses of one deck, not of a batch", 2);
    std::vector<std::string> decks;
    std::string error;
    std::vector<std::string> skipped;
    if (!ExpandReportDecks(line.reportDecks, stdin, decks, error, &skipped)) return Fail(error, 2);
    // A folder's FIFO would block the batch, and its other entries are no decks.
    for (const std::string& entry : skipped)
        std::fprintf(stderr, "keldrun: skipped %s: only regular files are decks\n", InputExcerpt(entry, 300).c_str());
    const ReportFormat format = ParseReportFormat(line.reportFormat).value_or(ReportFormat::Text);
    bool failed = false;
    bool first = true;
    const auto emit = [&](const std::string& deck, const DeckSheet& sheet) {
        if (sheet.failed) {
            failed = true;
            return;
        }
        std::string out;
        switch (format) {
            case ReportFormat::Text: out = (first ? "" : "\n") + sheet.sheet; break;
            case ReportFormat::Csv: out = CsvWithDeckColumn(sheet.sheet, deck, first); break;
            case ReportFormat::Json: out = JsonLine(sheet.sheet); break;
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        first = false;
    };

    size_t jobs = line.jobs > 0 ? static_cast<size_t>(line.jobs) : std::max(1u, std::thread::hardware_concurrency());
    jobs = std::min(jobs, decks.size());
#if !defined(__EMSCRIPTEN__)
    std::vector<int> from;  // the read end of each worker's pipe
    std::vector<pid_t> workers;
    if (jobs > 1) {
        std::fflush(stdout);
        std::fflush(stderr);
        for (size_t w = 0; w < jobs; ++w) {
            int ends[2];
            if (pipe(ends) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                close(ends[0]);
                for (int other : from) close(other);
                RunBatchWorker(line, decks, w, jobs, ends[1]);
            }
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                break;
            }
            from.push_back(ends[0]);
            workers.push_back(pid);
        }
        // Workers that could not be started leave the batch to fewer, or
        // to this process alone.
        if (from.size() < jobs) {
            for (int fd : from) close(fd);
            for (pid_t pid : workers) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            from.clear();
            workers.clear();
            jobs = 1;
        }
    }
    if (jobs > 1) {
        for (size_t i = 0; i < decks.size(); ++i) {
            const int fd = from[i % jobs];
            uint8_t deckFailed = 1;
            uint64_t sizes[2] = {0, 0};
            DeckSheet sheet;
            std::string messages;
            bool read = ReadAll(fd, &deckFailed, 1) && ReadAll(fd, sizes, sizeof sizes) && sizes[0] < (1ull << 32) &&
                        sizes[1] < (1ull << 32);
            if (read) {
                sheet.sheet.resize(sizes[0]);
                messages.resize(sizes[1]);
                read = ReadAll(fd, sheet.sheet.data(), sizes[0]) && ReadAll(fd, messages.data(), sizes[1]);
            }
            if (!read) {
                Fail(decks[i] + ": the sheet could not be made: its worker process ended", 2);
                failed = true;
                continue;
            }
            sheet.failed = deckFailed != 0;
            std::fwrite(messages.data(), 1, messages.size(), stderr);
            emit(decks[i], sheet);
        }
        for (int fd : from) close(fd);
        for (pid_t pid : workers) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
        }
    } else
#endif
    {
        for (const std::string& deck : decks) emit(deck, SheetOfDeck(line, deck));
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Fail("the sheets could not be written to standard output", 2);
    return failed ? 2 : 0;
}

// Runs the program's screen as the prepared run asks, with a window unless
// the run is headless, and writes the run's outputs when it ends.
int RunTheScreen(PreparedRun& run, WindowFactory windowFactory) {
    platform::HeadlessBackend headless;
    std::unique_ptr<platform::Backend> window;
    platform::Backend* backend = &headless;
    if (!run.line.headless) {
        std::string error;
        if (windowFactory)
            window = windowFactory(WindowRequest{run.line.scale, run.line.modeWidth, run.line.modeHeight}, error);
        else error = "this build has no window backend";
        if (!window)
            return Fail("cannot open a window: " + error +
                            ". Without a display, --headless runs key scripts, --report FILE.deck prints "
                            "the calculation sheet, and the browser page (make web) runs the whole program",
                        1);
        backend = window.get();
    }

    const RunOutcome outcome = RunProgram(run, backend);
    const int exitCode = WriteOutputs(run.line, outcome, !backend->Headless());
    platform::EndRun(outcome.scriptEnded);
    return exitCode;
}

}  // namespace

void KeepSpeakerLog(bool keep) { keepSpeakerLog = keep; }

int RunKeldrun(const std::vector<std::string>& args, WindowFactory windowFactory) {
    ClearReportedErrors();
    std::string error;
    std::optional<CommandLine> line = ParseCommandLine(args, error);
    if (!line) return Fail(error, 2);
    if (const std::optional<int> answered = AnswerAtOnce(*line)) return *answered;
    PreparedRun run;
    if (const std::optional<int> ended = PrepareRun(std::move(*line), run)) return *ended;
    // A report computes the sheet from the deck: the program's screen is not run.
    if (run.line.report) return ReportDeck(run.line, *run.deck);
    return RunTheScreen(run, windowFactory);
}

int RunKeldrunScreen(const std::vector<std::string>& args, WindowFactory windowFactory) {
    ClearReportedErrors();
    std::string error;
    std::optional<CommandLine> line = ParseCommandLine(args, error);
    if (!line) return Fail(error, 2);
    if (!RunsTheScreen(*line))
        return Fail(
            "this build runs the program's screen only: the help, the shape list, the recovery list "
            "and the reports are the desktop program's",
            2);
    PreparedRun run;
    if (const std::optional<int> ended = PrepareRun(std::move(*line), run)) return *ended;
    return RunTheScreen(run, windowFactory);
}
