// The entry point of the web build. The page starts the program with the
// arguments of its address (?keys=..., ?deck=...) as a command line and
// calls the functions below from its toolbar: open a deck, save the table as
// a deck, show the calculation sheet, start again after the program has
// ended. Between two runs the page waits here, with no program running.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/report_run.h"
#include "app/session.h"
#include "model/deck/deck.h"
#include "model/deck/deck_header.h"
#include "model/shape_table.h"
#include "platform/browser/browser_backend.h"
#include "platform/file_output.h"
#include "print/report_pdf.h"
#include "print/sketch_files.h"
#include "sheet/report.h"
#include "sheet/results_table.h"
#include "sheet/version.h"
#include "ui/deck_file.h"
#include "ui/save_and_copy.h"
#include "ui/ui_state.h"

namespace {

constexpr const char* kCanvas = "#screen";
// The key that accepts the disclaimer page.
constexpr const char* kAcceptDisclaimer = "H";

struct Page {
    std::vector<std::string> nextArgs;  // the arguments of the next run
    std::string deckName;               // the file name of the deck last opened
    bool disclaimerAccepted = false;    // once on this page: later decks open at once
    std::string answer;                 // what the last call returned to the page
    std::string notes;                  // the lines that the last save reported
    std::string error;                  // why the last sheet with options was refused
};
Page page;

std::unique_ptr<platform::Backend> OpenCanvas(const WindowRequest&, std::string& error) {
    return platform::CreateBrowserBackend(kCanvas, error);
}

bool WorkScreenOpen() { return columnCount > 0 && 1 <= currentColumn && currentColumn <= columnCount; }

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The page gives the program --keys SCRIPT and a deck, nothing else.
void NoteDeckName(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--keys") ++i;
        else if (!args[i].starts_with("--")) page.deckName = BaseName(args[i]);
    }
}

EM_JS(void, PageRunEnded, (int exitCode), {
    if (Module.keldrunRunEnded) Module.keldrunRunEnded(exitCode);
});

// The sheet's options from the page's form, as words of the desktop's command
// line, one a line ("--fy\n50\n--mesh\nfine"), read as the command line reads
// them. None, with error set, for an option the command line refuses.
std::optional<SheetRequest> RequestFromOptions(std::string_view options, std::string& error) {
    std::vector<std::string> args = {"--report", page.deckName.empty() ? "keldrun.deck" : page.deckName};
    while (!options.empty()) {
        const size_t end = options.find('\n');
        if (end != 0) args.emplace_back(options.substr(0, end));
        options = end == std::string_view::npos ? std::string_view() : options.substr(end + 1);
    }
    const std::optional<CommandLine> line = ParseCommandLine(args, error);
    if (!line) return std::nullopt;
    return ReportRequest(*line);
}

// The record of the screen's table for what needs no analysis: the ledger
// and the outline, as Ctrl+C takes them.
SheetRecord LedgerRecord() {
    SheetRequest request;
    request.torsion = false;
    request.standardShapes = false;
    request.design = false;
    return ScreenSheetRecord(request);
}

// The reduction of the last printed sketch.
double printReduction = 1;

}  // namespace

extern "C" {

// Opens the deck at path (in the page's file system) in a new run, replacing
// the table. A deck that cannot be read changes nothing and its error is
// returned; an empty answer means the deck opens.
EMSCRIPTEN_KEEPALIVE const char* keldrun_open_deck(const char* path) {
    std::string text;
    page.answer.clear();
    if (const std::string why = platform::ReadTextFile(path, text); !why.empty()) {
        page.answer = std::string("cannot read the deck ") + BaseName(path) + ": " + why;
        return page.answer.c_str();
    }
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(text, error);
    if (!deck) {
        page.answer = BaseName(path) + ":" + std::to_string(error.line) + ": " + error.message;
        return page.answer.c_str();
    }
    if (WorkScreenOpen()) page.disclaimerAccepted = true;
    // The page has asked before a deck replaces unsaved edits, and keeps the
    // table in the browser's storage: the run ends with nothing left to keep.
    if (WorkScreenOpen()) TakeBaseline(deckFile);
    page.nextArgs = {path};
    if (page.disclaimerAccepted) {
        page.nextArgs.push_back("--keys");
        page.nextArgs.push_back(kAcceptDisclaimer);
    }
    platform::RequestStop();
    return page.answer.c_str();
}

// The table as a deck, as --save writes it; empty before the work screen.
// keldrun_save_notes gives the columns that the deck could not hold.
EMSCRIPTEN_KEEPALIVE const char* keldrun_deck_text() {
    page.answer.clear();
    page.notes.clear();
    if (!WorkScreenOpen()) return page.answer.c_str();
    std::vector<std::string> dropped;
    page.answer = TableAsDeck(deckFile, &dropped);
    for (const std::string& note : dropped) page.notes += note + "\n";
    return page.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* keldrun_save_notes() { return page.notes.c_str(); }

// The file name for a saved deck: the opened deck's, or none.
EMSCRIPTEN_KEEPALIVE const char* keldrun_deck_name() { return page.deckName.c_str(); }

// The calculation sheet of the table as the screen shows it, in "text",
// "csv" or "json", by the desktop's writers from the same record; empty
// before the work screen.
EMSCRIPTEN_KEEPALIVE const char* keldrun_sheet(const char* format) {
    page.answer.clear();
    const std::optional<ReportFormat> parsed = ParseReportFormat(format);
    if (!parsed || !WorkScreenOpen()) return page.answer.c_str();
    page.answer = FormatReport(ScreenSheetRecord(SheetRequest{}), *parsed, page.deckName);
    return page.answer.c_str();
}

// Starts the program afresh, from the disclaimer.
EMSCRIPTEN_KEEPALIVE void keldrun_start_again() {
    page.nextArgs.clear();
    page.deckName.clear();
    platform::RequestStop();
}

// Whether the table differs from the deck as last opened or saved: what the
// tab's title marks with a star and the page keeps in the browser's storage.
EMSCRIPTEN_KEEPALIVE int keldrun_unsaved() { return WorkScreenOpen() && TableDiffers(deckFile) ? 1 : 0; }

// The page has saved the table (downloaded its deck): it is the saved state.
EMSCRIPTEN_KEEPALIVE void keldrun_mark_saved() {
    if (!WorkScreenOpen()) return;
    TakeBaseline(deckFile);
    UpdateWindowTitle();
}

// Why the deck at path cannot be opened ("beam.deck:2: ..."), or empty when
// it can: the page asks before it hands a deck to the program's first run.
EMSCRIPTEN_KEEPALIVE const char* keldrun_check_deck(const char* path) {
    std::string text;
    page.answer.clear();
    if (const std::string why = platform::ReadTextFile(path, text); !why.empty()) {
        page.answer = std::string("cannot read the deck ") + BaseName(path) + ": " + why;
        return page.answer.c_str();
    }
    DeckError error;
    if (!ParseDeck(text, error)) page.answer = BaseName(path) + ":" + std::to_string(error.line) + ": " + error.message;
    return page.answer.c_str();
}

// The calculation sheet of the table as the screen shows it in "text", "csv"
// or "json", with the options of the page's form (RequestFromOptions); empty
// before the work screen or for a refused option, which keldrun_sheet_error
// then names.
EMSCRIPTEN_KEEPALIVE const char* keldrun_sheet_with(const char* format, const char* options) {
    page.answer.clear();
    page.error.clear();
    const std::optional<ReportFormat> parsed = ParseReportFormat(format);
    if (!parsed || !WorkScreenOpen()) return page.answer.c_str();
    const std::optional<SheetRequest> request = RequestFromOptions(options, page.error);
    if (!request) return page.answer.c_str();
    page.answer = FormatReport(ScreenSheetRecord(*request), *parsed, page.deckName);
    return page.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* keldrun_sheet_error() { return page.error.c_str(); }

// The results as Ctrl+C copies them, for a spreadsheet; empty before the
// work screen.
EMSCRIPTEN_KEEPALIVE const char* keldrun_results_tsv() {
    page.answer.clear();
    if (WorkScreenOpen()) page.answer = ResultsTable(LedgerRecord());
    return page.answer.c_str();
}

// The sketch as --sketch FILE.svg writes it: full size, in inches.
EMSCRIPTEN_KEEPALIVE const char* keldrun_sketch_svg(const char* deckName) {
    page.answer.clear();
    if (WorkScreenOpen()) page.answer = SketchSvg(LedgerRecord().sheet, deckName);
    return page.answer.c_str();
}

// The sketch for the printed sheet: reduced, as the desktop's PDF reduces
// it, to fit a box of 7 x 4.5 in; keldrun_print_sketch_scale names the scale.
EMSCRIPTEN_KEEPALIVE const char* keldrun_print_sketch(const char* deckName) {
    page.answer.clear();
    printReduction = 1;
    if (!WorkScreenOpen()) return page.answer.c_str();
    std::string svg = SketchSvg(LedgerRecord().sheet, deckName);
    // The drawing's own size, in inches, is its width="...in" height="...in".
    const auto attribute = [&svg](const std::string& name) -> std::pair<size_t, double> {
        const size_t at = svg.find(" " + name + "=\"");
        if (at == std::string::npos) return {at, 0};
        const size_t start = at + name.size() + 3;
        return {at, std::strtod(svg.c_str() + start, nullptr)};
    };
    const auto [widthAt, width] = attribute("width");
    const auto [heightAt, height] = attribute("height");
    if (widthAt == std::string::npos || heightAt == std::string::npos) return page.answer.c_str();
    printReduction = SketchReduction(width, height, 7, 4.5);
    const auto replace = [&svg](const std::string& name, double inches) {
        const size_t at = svg.find(" " + name + "=\"");
        const size_t end = svg.find('"', at + name.size() + 3);
        svg.replace(at, end - at + 1, " " + name + "=\"" + std::to_string(inches) + "in\"");
    };
    replace("width", width / printReduction);
    replace("height", height / printReduction);
    const size_t root = svg.find("<svg");
    page.answer = root == std::string::npos ? svg : svg.substr(root);
    return page.answer.c_str();
}

// The deck's title block, one line of its header a line, "Label\tvalue", in
// the order a deck writes them and the sheets list them; the value is empty
// for a line the deck has not. Empty before the work screen.
EMSCRIPTEN_KEEPALIVE const char* keldrun_title_block() {
    page.answer.clear();
    if (!WorkScreenOpen()) return page.answer.c_str();
    for (const DeckHeaderLine& line : kDeckHeaderLines)
        page.answer += std::string(line.label) + "\t" + deckFile.header.*line.field + "\n";
    return page.answer.c_str();
}

// The program's version, as the printed sheet's footer names it.
EMSCRIPTEN_KEEPALIVE const char* keldrun_version() { return KeldrunVersion(); }

EMSCRIPTEN_KEEPALIVE const char* keldrun_print_sketch_scale() {
    page.answer = ScaleText(printReduction);
    return page.answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        for (;;) {
            NoteDeckName(args);
            platform::ClearStopRequest();
            const int exitCode = RunKeldrunScreen(args, OpenCanvas);
            if (WorkScreenOpen()) page.disclaimerAccepted = true;
            if (!platform::StopRequested()) {
                // The program ended by itself (F10, the disclaimer declined,
                // an error): the page says so and waits for a new start.
                PageRunEnded(exitCode);
                platform::WaitForStopRequest();
            }
            args = page.nextArgs;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keldrun: internal error: %s\n", e.what());
        return 70;
    }
}
