#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

#include "model/number_text.h"
#include "model/torsion/torsion_analysis.h"
#include "platform/file_output.h"
#include "print/report_pdf.h"
#include "sheet/report.h"

namespace {

bool ParseInt(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseMode(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height);
}

// A command line being read: the options so far and what the checks at the
// end need to know.
struct ParsedLine {
    CommandLine line;
    bool formatGiven = false;
    bool torsionGiven = false;       // --nu or --mesh
    std::vector<std::string> decks;  // the deck arguments and --report values, in order
    bool paperGiven = false;
};

// One option of the command line. A flag takes no value; any other option
// takes one, after '=' or as the next argument (an optional value only when
// the next argument is no option). An option with a path field
// stores a non-empty value there ("NAME needs a file name" otherwise);
// one with a handler checks and stores the value itself, setting error to one
// line when it refuses it.
struct Option {
    std::string_view name;
    bool flag;
    bool interactive;        // has no place in a report: the run has no screen
    std::string_view usage;  // its lines in --help
    std::string CommandLine::*path;
    bool (*apply)(ParsedLine& parsed, const std::string& value, std::string& error);
    bool valueOptional = false;
};

// The decks of a run: one to open, or any number to report.
void AddDeck(ParsedLine& parsed, const std::string& path) { parsed.decks.push_back(path); }

// The options in the order --help lists them.
constexpr Option kOptions[] = {
    {"--save", false, true, "  --save FILE.deck     write the table as a deck when the program ends\n",
     &CommandLine::savePath, nullptr},
    {"--report", false, false,
     "  --report FILE.deck   print the calculation sheet of the deck to standard\n"
     "                       output and end, without a window: every component's\n"
     "                       ledger line, the results box, the product of inertia,\n"
     "                       the principal moments, the section moduli, the\n"
     "                       plastic moduli, the principal radii, the joints and\n"
     "                       their shear flow, the parts' b/t, a check against an\n"
     "                       exact integration of the outline, and warnings for\n"
     "                       overlapping or unjoined components. Further decks,\n"
     "                       folders (their .deck files) or - (deck paths on\n"
     "                       standard input, one a line) give one sheet per deck\n"
     "                       in one run: text sheets one after another, CSV rows\n"
     "                       with a first column deck, JSON one object a line; a\n"
     "                       deck that fails is reported and the others go on,\n"
     "                       and the run ends with 2\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         if (v.empty()) {
             error = "--report needs a deck";
             return false;
         }
         AddDeck(p, v);
         p.line.report = true;
         return true;
     }},
    {"--format", false, false,
     "  --format FORMAT      the sheet as text (default), csv or json. CSV: one\n"
     "                       row per figure, \"record,component,designation,\n"
     "                       quantity,value,unit\", records component, total,\n"
     "                       fibre, the design figures' and their ledgers',\n"
     "                       warning and note; an empty value is no number.\n"
     "                       JSON: components, totals, extremeFibres, the\n"
     "                       design figures and warnings; no number is null.\n"
     "                       Shapes named from the table add their figures\n"
     "                       beside the table's and the basis. With --shapes,\n"
     "                       the list in that format\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         // CSV, Json and csv name one format.
         std::string lower = v;
         for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         if (!ParseReportFormat(lower)) {
             error = "--format takes text, csv or json, not " + v;
             return false;
         }
         p.line.reportFormat = lower;
         p.formatGiven = true;
         return true;
     }},
    {"--fy", false, false,
     "  --fy KSI             with --report, the yield stress in ksi (such as 50):\n"
     "                       the sheet adds the capacities My = Fy Sx,min,\n"
     "                       Mp = Fy Z about both axes and Py = Fy A\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         const std::optional<double> fy = ParseReal(v);
         if (!fy || !(*fy > 0) || *fy > kMaxYieldStress) {
             error = "--fy takes a yield stress in ksi above 0 and at most 1000, such as 50, not " + v;
             return false;
         }
         p.line.yieldStress = *fy;
         return true;
     }},
    {"--E", false, false,
     "  --E KSI              with --report, the modulus of elasticity in ksi for\n"
     "                       the slenderness limits of AISC 360 Table B4.1\n"
     "                       (default 29000)\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         const std::optional<double> e = ParseReal(v);
         if (!e || !(*e > 0) || *e > kMaxElasticModulus) {
             error = "--E takes a modulus of elasticity in ksi above 0 and at most 100000, such as 29000, not " + v;
             return false;
         }
         p.line.modulusE = *e;
         return true;
     }},
    {"--load", false, false,
     "  --load \"CASE\"        with --report, a load case as a deck's load line writes\n"
     "                       it (\"load LC1 N=-120 Mx=645kft Vy=103\"; the word load\n"
     "                       may be left out): the sheet adds its stresses and the\n"
     "                       shear flow of the joints. May be given again\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         const std::string text = IsLoadLine(v) ? v : "load " + v;
         std::string problem;
         std::optional<LoadCase> load = ParseLoadLine(text, problem);
         if (load) problem = LoadCaseProblem(p.line.loads, *load);
         if (!problem.empty()) {
             error = "--load: " + problem;
             return false;
         }
         p.line.loads.push_back(std::move(*load));
         return true;
     }},
    {"--electrode", false, false,
     "  --electrode KSI      with --report and load cases, design the joints' fillet\n"
     "                       welds for an electrode of that strength FEXX (such as\n"
     "                       70): least size (J2.4), least for the parts (Table\n"
     "                       J2.4), greatest along an edge (J2.2b)\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         const std::optional<double> fexx = ParseReal(v);
         if (!fexx || !(*fexx >= 40) || *fexx > 150) {
             error = "--electrode takes the electrode's strength FEXX in ksi, 40 to 150, such as 70, not " + v;
             return false;
         }
         p.line.electrode = *fexx;
         return true;
     }},
    {"--weld-segment", false, false,
     "  --weld-segment IN    with --electrode, the length of intermittent fillet\n"
     "                       segments (such as 2): the sheet adds the longest pitch\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         const std::optional<double> length = ParseReal(v);
         if (!length || !(*length > 0) || *length > 1000) {
             error = "--weld-segment takes a length in inches above 0 and at most 1000, such as 2, not " + v;
             return false;
         }
         p.line.weldSegment = *length;
         return true;
     }},
    {"--sketch", false, false,
     "  --sketch FILE.png    with --report, write the sketch area as the screen\n"
     "                       draws it; FILE.svg or FILE.dxf: the outline in\n"
     "                       inches with the axes, a group or layer per component\n",
     &CommandLine::sketchPath, nullptr},
    {"--tabulated", true, false,
     "  --tabulated          with --report, take each shape named from the table of\n"
     "                       rolled shapes at the table's A, Ix, Iy and centroid\n"
     "                       in the built-up figures (the model's by default)\n",
     nullptr, [](ParsedLine& p, const std::string&, std::string&) { return p.line.tabulated = true; }},
    {"--shapes", false, false,
     "  --shapes [PATTERN]   list the standard rolled shapes (AISC Shapes Database\n"
     "                       v16.0) whose names begin with PATTERN or match it as\n"
     "                       a glob (W14X*), with their dimensions, and exit;\n"
     "                       --format applies\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string&) {
         p.line.shapes = true;
         p.line.shapesPattern = v;
         return true;
     },
     true},
    {"--nu", false, false,
     "  --nu NU              with --report, Poisson's ratio of the shear centre and\n"
     "                       the shear areas (default 0.3; above -1, below 0.5)\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         double nu = 0;
         const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), nu);
         if (ec != std::errc{} || end != v.data() + v.size() || !(nu > -1 && nu < 0.5)) {
             error = "--nu takes Poisson's ratio, a number above -1 and below 0.5, not " + v;
             return false;
         }
         p.line.nu = nu;
         p.torsionGiven = true;
         return true;
     }},
    {"--mesh", false, false,
     "  --mesh DENSITY       with --report, how fine the torsion analysis meshes:\n"
     "                       coarse, normal (default) or fine; its meshes are\n"
     "                       refined until the estimated error of every figure is\n"
     "                       at most 2 %, 0.5 % or 0.1 %\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         if (!ParseMeshDensity(v)) {
             error = "--mesh takes coarse, normal or fine, not " + v;
             return false;
         }
         p.line.meshDensity = v;
         p.torsionGiven = true;
         return true;
     }},
    {"--no-torsion", true, false,
     "  --no-torsion         with --report, leave out the torsion analysis (J, Cw,\n"
     "                       the shear centre and shear areas), for a quick sheet\n",
     nullptr,
     [](ParsedLine& p, const std::string&, std::string&) {
         p.line.torsion = false;
         p.torsionGiven = true;
         return true;
     }},
    {"--jobs", false, false,
     "  --jobs N             with --report of several decks, how many processes\n"
     "                       compute their sheets (default: one per processor;\n"
     "                       1 keeps one thread); the sheets come in the decks'\n"
     "                       order all the same\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         int jobs = 0;
         const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), jobs);
         if (ec != std::errc{} || end != v.data() + v.size() || jobs < 1 || jobs > 1024) {
             error = "--jobs takes a number of threads from 1 to 1024, not " + v;
             return false;
         }
         p.line.jobs = jobs;
         p.torsionGiven = true;
         return true;
     }},
    {"--mesh-png", false, false,
     "  --mesh-png FILE.png  with --report, draw the mesh the torsion analysis\n"
     "                       solved over the components' outline\n",
     &CommandLine::meshPngPath, nullptr},
    {"--stress-png", false, false,
     "  --stress-png FILE.png with --report and a load case, draw the first\n"
     "                       case's normal, shear and von Mises stresses over the\n"
     "                       section, each with its colour scale\n",
     &CommandLine::stressPngPath, nullptr},
    {"--pdf", false, false,
     "  --pdf FILE.pdf       with --report, write the sheet as a PDF to print: a\n"
     "                       title block, the sketch to a stated scale, the\n"
     "                       ledgers, every figure, the warnings\n",
     &CommandLine::pdfPath, nullptr},
    {"--paper", false, false, "  --paper SIZE         the PDF's paper: letter (default) or a4\n", nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         if (!ParsePaper(v)) {
             error = "--paper takes letter or a4, not " + v;
             return false;
         }
         p.line.paper = v;
         p.paperGiven = true;
         return true;
     }},
    {"--recover", false, true,
     "  --recover [FILE]     open the newest recovery deck, which holds a table\n"
     "                       that was not saved when the program ended, or the\n"
     "                       one FILE names; saved elsewhere, it is removed.\n"
     "                       --recover list names them all, the newest first\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string&) {
         p.line.recoverDeck = v;
         return p.line.recover = true;
     },
     true},
    {"--headless", true, false,
     "  --headless           run without a window or sound, on a virtual clock;\n"
     "                       the run ends when the key script runs out\n",
     nullptr, [](ParsedLine& p, const std::string&, std::string&) { return p.line.headless = true; }},
    {"--keys", false, true,
     "  --keys SCRIPT        keys handed to the program before any typed;\n"
     "  --keys @FILE         characters stand for themselves, braces name the\n"
     "                       others: {Enter} {Esc} {Tab} {Bksp} {F1}..{F12} {Up}\n"
     "                       {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins}\n"
     "                       {Del} {Alt+X} {Ctrl+X} {Close} {PrtSc} {{ {Wait MS}\n"
     "                       {Shot FILE.png} {Field TEXT}; line breaks are ignored\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         if (!v.starts_with("@")) {
             p.line.keys += v;
             return true;
         }
         const std::string path = v.substr(1);
         std::string text;
         if (const std::string why = platform::ReadTextFile(path, text); !why.empty()) {
             error = "cannot read the key file " + path + ": " + why;
             return false;
         }
         // A byte-order mark, as some editors write at the start of a file, is no key.
         if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
         // A long key file is kept once: moved in, not copied.
         if (p.line.keys.empty()) {
             p.line.keys = std::move(text);
         } else {
             p.line.keys += text;
         }
         p.line.keyFiles.push_back(path);
         return true;
     }},
    {"--screenshot", false, true, "  --screenshot FILE    write the screen as last seen to a PNG file at the end\n",
     &CommandLine::screenshotPath, nullptr},
    {"--state", false, true, "  --state FILE         write the program's state as JSON at the end\n",
     &CommandLine::statePath, nullptr},
    {"--record", false, true, "  --record FILE        write every key read, as a script for --keys @FILE\n",
     &CommandLine::recordPath, nullptr},
    {"--mode", false, false,
     "  --mode WxH           the screen size in pixels (default 640x480; at least\n"
     "                       320x341, at most 4096x4096)\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         CommandLine& line = p.line;
         if (!ParseMode(v, line.modeWidth, line.modeHeight)) {
             error = "--mode takes WIDTHxHEIGHT, such as 640x480, not " + v;
             return false;
         }
         if (line.modeWidth < kMinModeWidth || line.modeHeight < kMinModeHeight || line.modeWidth > kMaxModeSide ||
             line.modeHeight > kMaxModeSide) {
             error = "--mode " + v + " cannot hold the work screen: it needs at least 320x341 and at most 4096x4096";
             return false;
         }
         return true;
     }},
    {"--scale", false, true, "  --scale N            start the window at N times the screen size (default: fit)\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         if (!ParseInt(v, p.line.scale) || p.line.scale < 1 || p.line.scale > 16) {
             error = "--scale takes a whole number from 1 to 16, not " + v;
             return false;
         }
         return true;
     }},
    {"--fail-driver", false, true, "  --fail-driver N      headless test switch: driver registration N (1-5) fails\n",
     nullptr,
     [](ParsedLine& p, const std::string& v, std::string& error) {
         if (!ParseInt(v, p.line.refuseDriver) || p.line.refuseDriver < 1 || p.line.refuseDriver > 5) {
             error = "--fail-driver takes a driver number from 1 to 5, not " + v;
             return false;
         }
         return true;
     }},
    {"--fail-init", true, true, "  --fail-init          headless test switch: graphics initialisation fails\n", nullptr,
     [](ParsedLine& p, const std::string&, std::string&) { return p.line.refuseInit = true; }},
    {"--keys-help", true, false, "  --keys-help          list the keys of the program and exit\n", nullptr,
     [](ParsedLine& p, const std::string&, std::string&) { return p.line.keysHelp = true; }},
    {"--help", true, false, "  -h, --help           show this text and exit\n", nullptr,
     [](ParsedLine& p, const std::string&, std::string&) { return p.line.help = true; }},
    {"--version", true, false, "  -V, --version        show the version and exit\n", nullptr,
     [](ParsedLine& p, const std::string&, std::string&) { return p.line.version = true; }},
};

// The one-letter names of options, as other programs accept them.
constexpr std::pair<std::string_view, std::string_view> kShortNames[] = {{"-h", "--help"}, {"-V", "--version"}};

std::string_view LongName(std::string_view name) {
    for (const auto& [shortName, longName] : kShortNames)
        if (name == shortName) return longName;
    return name;
}

const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// The checks that need the whole line: what goes only with --report, what
// cannot go with it, and the test switches.
bool CheckCombination(ParsedLine& parsed, const std::vector<std::string>& interactive, std::string& error) {
    CommandLine& line = parsed.line;
    if (!line.report && parsed.decks.size() > 1) {
        error = "only one deck can be opened, not both " + parsed.decks[0] + " and " + parsed.decks[1];
        return false;
    }
    if (!parsed.decks.empty()) line.deckPath = parsed.decks.front();
    if (line.report) line.reportDecks = parsed.decks;
    if (!line.report && line.deckPath == "-") {
        error = "- stands for a list of decks on standard input, for --report";
        return false;
    }
    if (line.shapes && (line.report || !line.deckPath.empty() || !interactive.empty() || line.headless ||
                        !line.sketchPath.empty() || line.tabulated || !line.pdfPath.empty() || line.recover)) {
        error = "--shapes lists the standard shapes and ends: it goes with --format only";
        return false;
    }
    if (!line.report) {
        for (const auto& [given, name] :
             {std::pair{parsed.formatGiven && !line.shapes, "--format"},
              std::pair{!line.sketchPath.empty(), "--sketch"}, std::pair{!line.pdfPath.empty(), "--pdf"},
              std::pair{line.tabulated, "--tabulated"}}) {
            if (!given) continue;
            error = std::string(name) + " goes with --report FILE.deck";
            return false;
        }
    }
    if (parsed.paperGiven && line.pdfPath.empty()) {
        error = "--paper goes with --pdf FILE.pdf";
        return false;
    }
    if (line.recover && !line.deckPath.empty()) {
        error = "--recover opens a recovery deck: it cannot go with " + line.deckPath;
        return false;
    }
    if (!line.report && (parsed.torsionGiven || !line.meshPngPath.empty())) {
        error = "--nu, --mesh, --mesh-png, --no-torsion and --jobs go with --report FILE.deck";
        return false;
    }
    if (!line.report && !line.stressPngPath.empty()) {
        error = "--stress-png goes with --report FILE.deck";
        return false;
    }
    if (!line.torsion && !line.stressPngPath.empty()) {
        error = "--stress-png draws the shear stresses of the torsion analysis: it cannot go with --no-torsion";
        return false;
    }
    if (!line.torsion && !line.meshPngPath.empty()) {
        error = "--mesh-png draws the torsion analysis's mesh: it cannot go with --no-torsion";
        return false;
    }
    if (!line.report && line.yieldStress) {
        error = "--fy goes with --report FILE.deck";
        return false;
    }
    if (!line.report && line.modulusE) {
        error = "--E goes with --report FILE.deck";
        return false;
    }
    if (!line.report && !line.loads.empty()) {
        error = "--load goes with --report FILE.deck";
        return false;
    }
    if (!line.report && line.electrode > 0) {
        error = "--electrode goes with --report FILE.deck";
        return false;
    }
    if (line.weldSegment > 0 && !(line.electrode > 0)) {
        error = "--weld-segment goes with --electrode KSI";
        return false;
    }
    if (line.report && !interactive.empty()) {
        error = "--report prints the sheet of a deck without running the program's screen: " + interactive.front() +
                " cannot go with it";
        return false;
    }
    if ((line.refuseDriver != 0 || line.refuseInit) && !line.headless) {
        error = "--fail-driver and --fail-init are test switches for --headless runs";
        return false;
    }
    return true;
}

}  // namespace

std::string UsageText() {
    std::string text =
        "Usage: keldrun [OPTION]... [FILE.deck]\n"
        "Computes the section properties of a built-up steel section of up to six\n"
        "components and draws it to scale. With no options it opens its window.\n"
        "\n"
        "  FILE.deck            enter the deck's components once the disclaimer is\n"
        "                       accepted, as if they were typed\n";
    for (const Option& option : kOptions) text += option.usage;
    text +=
        "An option's value may also follow it after '=', as in --mode=800x600.\n"
        "\n"
        "Exit status: 0 after F10 or a declined disclaimer, 1 when graphics cannot\n"
        "start, no window can be opened or the display is lost, 2 for a bad command\n"
        "line, a bad deck or an output that cannot be written. --report ends with 0\n"
        "once the sheet is printed.\n";
    return text;
}

std::string KeysHelpText() {
    return "The keys of KELDRUN:\n"
           "  H                      accept the conditions of the first page; any other\n"
           "                         key there ends the program\n"
           "  letters, digits, . -   type into the field; numbers are decimals (.5, not 1/2)\n"
           "  Enter                  next field; after a column's last field, the next\n"
           "                         column (Ctrl+M does the same)\n"
           "  Left, Right            move the cursor in the field\n"
           "  Backspace              delete the character before the cursor (so does Ctrl+H)\n"
           "  F1                     the help page in the sketch area\n"
           "  F5, F6                 previous, next column\n"
           "  F8                     erase the column\n"
           "  F10                    quit (so does closing the window)\n"
           "  Alt+Enter              full screen on and off\n"
           "  Print Screen           save the screen as keldrun-YYYYMMDD-HHMMSS.png in the\n"
           "                         working directory\n"
           "  Ctrl+S                 save the table as a deck: the deck opened, else the\n"
           "                         --save path, else a new keldrun-YYYYMMDD-HHMMSS.deck\n"
           "  Ctrl+C                 copy the results to the clipboard, tab-separated\n"
           "The other function and cursor keys (Up, Down, Home, End, PgUp, PgDn, Ins,\n"
           "Del, F2, F3, F4, F7, F9, F11, F12) and Alt+letter end the field without a\n"
           "beep; Alt+D does nothing. Space, Tab, Esc, other Ctrl+letters and other\n"
           "punctuation beep. Unsaved changes left at the end of a window's session are\n"
           "kept in a recovery deck of their own, which keldrun --recover opens.\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    ParsedLine parsed;
    std::vector<std::string> interactive;  // options that have no place in a report
    std::vector<std::string_view> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (!name.starts_with("-") || name == "-") {
            if (name.empty()) {
                error = "an empty argument is no deck name";
                return std::nullopt;
            }
            AddDeck(parsed, args[i]);
            continue;
        }
        std::optional<std::string> inlineValue;
        if (name.starts_with("--")) {
            if (const size_t eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        name = LongName(name);
        const Option* option = FindOption(name);
        if (!option) {
            error = "unknown option " + args[i] + " (see keldrun --help)";
            return std::nullopt;
        }
        if (option->interactive) interactive.push_back(name);
        // An option given twice would silently take the last value; --keys
        // adds its scripts one after the other, and --load its cases.
        if (std::find(given.begin(), given.end(), option->name) != given.end() && option->name != "--keys" &&
            option->name != "--load" && !option->flag) {
            error = name + " is given twice";
            return std::nullopt;
        }
        given.push_back(option->name);

        std::string value;
        if (option->flag) {
            if (inlineValue) {
                error = name + " takes no value";
                return std::nullopt;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !(option->valueOptional && args[i + 1].starts_with("-"))) {
            value = args[++i];
        } else if (!option->valueOptional) {
            error = name + " needs a value";
            return std::nullopt;
        }

        if (option->path) {
            if (value.empty()) {
                error = name + " needs a file name";
                return std::nullopt;
            }
            parsed.line.*option->path = value;
        } else if (!option->apply(parsed, value, error)) {
            return std::nullopt;
        }
    }
    if (!CheckCombination(parsed, interactive, error)) return std::nullopt;
    return parsed.line;
}
