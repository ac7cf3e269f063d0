// The load cases' blocks of the calculation sheet: for each case its forces
// and moments, the normal stress at the outline's corners and the joints'
// ends, the greatest tension and compression, the neutral axis, the shear
// and von Mises stresses (the greatest, and away from sharp re-entrant
// corners), and the shear flow of every joint with each line's share of a
// shared cut. Units: kips, kip*in (kip*ft beside), ksi, kip/in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/sheet_record.h"

// The load section as tables, which the text sheet and the printed sheet both
// set out, so that a figure added here reaches both: the cases' forces and
// moments (with the sign convention and the formulas under them), then for
// each case its normal stresses, the shear flow per weld line and, with an
// electrode, the fillet welds. A column's heading has its unit beneath it,
// and a rule's column the clause of AISC 360 that sets it.
struct LoadSheetColumn {
    std::string heading;
    std::string unit;    // the heading's second line: the unit, a clause; may be empty
    bool number = true;  // right-aligned; false for words, left-aligned
};

struct LoadSheetTable {
    std::string caption;
    // Lines under the caption, before the rows: how the figures are found,
    // the case's single figures, and a rule a row fails.
    std::vector<std::string> notes;
    std::vector<LoadSheetColumn> columns;  // none: a table of notes alone
    std::vector<std::vector<std::string>> rows;
};

// Empty without load cases.
std::vector<LoadSheetTable> LoadSheetTables(const SheetRecord& record);

// The text sheet's block, starting with a blank line; empty without load cases.
std::string LoadCasesText(const SheetRecord& record);

// The JSON sheet's member "loadCases": an array, one object per case.
std::string LoadCasesJson(const SheetRecord& record);

// The CSV sheet's rows: record "load", component the case's name; quantity,
// value, unit.
using LoadCsvRow = std::function<void(std::string_view record, const std::string& component, std::string_view quantity,
                                      const std::string& value, std::string_view unit)>;
void LoadCasesCsv(const SheetRecord& record, const LoadCsvRow& row);
