// The calculation sheet as one record, computed once: a deck entered as the
// entry form enters it, and every figure that any format of the sheet (text,
// CSV, JSON, the PDF, the sketches, the clipboard) prints. The writers read
// the record and compute nothing.
//
// A new figure is a member of a record below (or of one of the records it
// holds), set in SheetRecordOf, and a row of the catalogue of figures that
// the writers print from (sheet/figure_catalogue.h).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "model/deck/deck.h"
#include "model/design/design_figures.h"
#include "model/loads/load_effects.h"
#include "model/loads/load_stresses.h"
#include "model/rolled/rolled_column.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/shape_entry.h"
#include "model/torsion/section_mesh.h"
#include "model/torsion/torsion_analysis.h"

// A shape table apart from the program's: columns 1..columnCount and the
// columns entered from the table of rolled shapes.
struct EnteredTable {
    ShapeColumns columns{};
    int columnCount = 0;
    RolledColumns origins{};
};

// What a sheet is computed for. The parts an output does not need are left
// out: without torsion no mesh is solved (the torsion figures are NaN and
// the sheet says it has none), without standardShapes no shape is compared
// with the table, without design no design figure is computed.
struct SheetRequest {
    int columns = kMaxColumns;  // the columns of the screen the deck is entered on
    bool tabulated = false;     // the built-up figures from the table's figures of named shapes
    double yieldStress = std::numeric_limits<double>::quiet_NaN();  // ksi; NaN: no capacities
    double elasticModulus = kSteelModulus;                          // ksi, E of the slenderness limits
    TorsionSettings torsionSettings;
    bool torsion = true;
    bool standardShapes = true;
    bool design = true;  // false: no design figures (the record's are empty)
    // The load cases to find stresses and shear flow for (with the design
    // figures, whose joints they use); a deck's own come first.
    std::vector<LoadCase> loads;
    WeldRequest welds;  // the fillet welds of the joints, for an electrode given
};

struct SheetRecord {
    EnteredTable table;              // as the entry form leaves it
    DeckHeader header;               // the deck's title block; empty texts for lines it has not
    std::vector<std::string> notes;  // what entering the deck made of it that its text does not say
    SectionTotalsRecord totals;      // the results box, from the model's figures
    // The ledgers, the built-up figures on the basis asked for, the torsion
    // analysis, the standard shapes beside the model and the basis; its
    // warnings are all the sheet's, the design figures' among them, in the
    // order the sheet prints them.
    SectionSheetRecord sheet;
    DesignFiguresRecord design;  // of sheet; its warnings are also in sheet.warnings
    LoadEffectsRecord loads;     // one per load case; its warnings are also in sheet.warnings
    bool torsionAnalysed = false;
    SectionMesh torsionMesh;  // the finest mesh the analysis solved, for a picture of it
    // The shear stresses of unit loads at the nodes of torsionMesh, when
    // load cases ask for stresses (model/torsion/shear_stress.h).
    ShearStressField shearField;
};

// The table as the entry form leaves it once the deck's components are typed
// into columns 1, 2, ... of a fresh table of `columns` columns: each field
// as typed (six characters) or filled whole (a longer value), parsed as the
// field editor parses it, a rotation brought to its quarter turn, the
// component's properties computed, an empty designation erasing its column.
// A deck of more components than columns is entered as the form would take
// it, column 1 again after the last; the program refuses such a deck first.
EnteredTable EnterDeck(const Deck& deck, int columns);

// The record of a table as it stands. shown, when given, are the totals the
// screen shows (the sheet is about their centroid); otherwise they are
// computed from the table.
SheetRecord SheetRecordOf(const EnteredTable& table, const std::vector<std::string>& notes, DeckHeader header,
                          const SheetRequest& request, const SectionTotalsRecord* shown = nullptr);

// The record of a deck: EnterDeck, then SheetRecordOf, for the deck's load
// cases followed by the request's. Pure: it reads and
// changes no state of the program.
SheetRecord BuildSheetRecord(const Deck& deck, const SheetRequest& request);
