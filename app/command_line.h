// The command line. With no arguments the program runs as it always has;
// options only add ways to run it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/loads/load_case.h"

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool keysHelp = false;
    std::string keys;                   // a key script (the text of @FILE already read)
    std::vector<std::string> keyFiles;  // the files of --keys @FILE, read
    std::string screenshotPath;         // written when the program ends
    std::string statePath;              // written when the program ends
    std::string recordPath;             // the keys read, in script syntax
    std::string deckPath;               // a deck to open once the disclaimer is accepted
    std::string savePath;               // where the table is saved as a deck at the end
    bool report = false;                // print the calculation sheet of deckPath and end
    // Every deck of a --report, in order: files, folders (their .deck files)
    // and "-" (a list of paths on standard input). More than one, a folder or
    // "-" make a batch: one sheet per deck, in one run. deckPath is the first.
    std::vector<std::string> reportDecks;
    std::string reportFormat = "text";   // the sheet's format: text, csv or json
    std::string sketchPath;              // where the report writes the sketch: PNG, SVG or DXF by its name
    std::string pdfPath;                 // where the report writes the printable sheet
    std::string paper = "letter";        // the PDF's paper: letter or a4
    double nu = 0.3;                     // Poisson's ratio of the report's shear centre and shear areas
    std::string meshDensity = "normal";  // how fine the report's torsion meshes: coarse, normal or fine
    std::string stressPngPath;           // where the report draws the first load case's stresses, as a PNG
    std::string meshPngPath;             // where the report draws the torsion mesh it solved, as a PNG
    bool torsion = true;                 // whether the report runs the torsion analysis (--no-torsion: not)
    int jobs = 0;                        // threads of a batch report; 0: one per processor
    std::optional<double> yieldStress;   // ksi, for the report's capacities
    std::optional<double> modulusE;      // ksi, E of the report's slenderness limits; none: 29000
    std::vector<LoadCase> loads;         // --load, in order, after the deck's own
    double electrode = 0;                // FEXX, ksi, of the joints' fillet welds; 0: none
    double weldSegment = 0;              // in, the intermittent welds' segments; 0: none
    bool recover = false;                // open a recovery deck
    std::string recoverDeck;             // which: empty for the newest, "list" to list them
    bool tabulated = false;              // the report's built-up figures from the table's figures of rolled shapes
    bool shapes = false;                 // list the standard rolled shapes matching shapesPattern and end
    std::string shapesPattern;           // a prefix or a glob; empty: every shape
    int modeWidth = 640;                 // the screen size that detection reports
    int modeHeight = 480;
    int scale = 0;            // the window's starting scale; 0 chooses one
    int refuseDriver = 0;     // test switch: refuse the n-th driver registration
    bool refuseInit = false;  // test switch: graphics initialisation fails
};

// Parses the arguments (without the program name). On a bad argument returns
// none and sets error to one line saying what is wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text of --help.
std::string UsageText();

// The text of --keys-help: the keys of the work screen, one a line.
std::string KeysHelpText();

// The smallest screen that the work screen's layout holds.
constexpr int kMinModeWidth = 320;
constexpr int kMinModeHeight = 341;
constexpr int kMaxModeSide = 4096;

// The greatest yield stress --fy takes, ksi: far above any steel's, so that
// only a slip of the keyboard is refused.
constexpr double kMaxYieldStress = 1000;
// The greatest modulus of elasticity --E takes, ksi.
constexpr double kMaxElasticModulus = 100000;
