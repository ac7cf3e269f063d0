// The calculation sheet's block on the components entered from the table of
// standard rolled shapes (SectionSheetRecord::rolled, which the sheet's record
// fills): the table's figures beside the model's, and the basis the built-up
// figures stand on. Each
// writer gives its own part of the sheet, for the text, CSV and JSON sheets
// to take in; a sheet with no such component and the model's basis has none.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/section_sheet.h"

// Text: "Standard shapes beside the model", one line explaining why the two
// differ, then per shape and figure the table's value, the model's and the
// difference in percent ("-" where either is missing), and a line per
// dimension the deck gave beside the name. Then the basis line.
std::string RolledShapesText(const SectionSheetRecord& sheet);

// CSV rows in the sheet's schema (record, component, designation, quantity,
// value, unit): per shape and figure "tabulated" rows whose component is the
// shape's columns (separated by spaces for a double angle), designation its
// name and quantity FIGURE.table, FIGURE.model and FIGURE.difference (in
// percent); an "override" row naming each dimension the deck gave; and
// "basis" rows: figures (model or tabulated) and, for the tabulated basis,
// tabulatedColumns. An empty value is no number.
struct RolledCsvRow {
    std::string record, component, designation, quantity, value, unit;
};
std::vector<RolledCsvRow> RolledShapesCsvRows(const SectionSheetRecord& sheet);

// JSON members for the sheet's object: "basis" {"figures": "model" or
// "tabulated", "tabulatedColumns": [...], "outlines": [{"column", "outline"}
// for each component computed from its outline as rolled], "tabulatedShape":
// {"shape", "figures": [the figures beyond A, Ix, Iy and the centroid taken
// from the table of the one shape the section is]} or null}, and "tabulated", one object per
// shape with "columns", "shape", "overridden" and "figures" (each {"table",
// "model", "differencePercent"}, null where missing). indent is the indent
// of the members.
std::vector<std::pair<std::string, std::string>> RolledShapesJson(const SectionSheetRecord& sheet,
                                                                  const std::string& indent);

// The one line that explains the difference between the table and the model.
extern const char* const kTableAndModelNote;

// The block as a table for the printed sheet: its heading, one row per shape
// and figure (columns, shape on its first row, figure, the table's value, the
// model's and the difference in percent, three decimals, "-" where missing),
// a row per dimension the deck gave, then the line on fillets and the basis
// in the second column. No rows when the sheet has no shape from the table.
struct RolledShapesTable {
    std::string caption;
    std::vector<std::vector<std::string>> rows;
};
RolledShapesTable RolledShapesTableOf(const SectionSheetRecord& sheet);
