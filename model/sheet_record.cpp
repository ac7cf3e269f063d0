#include "model/sheet_record.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "model/component_properties.h"
#include "model/designation_notes.h"
#include "model/number_text.h"
#include "model/rolled/outline_sheet.h"
#include "model/rolled/rolled_columns.h"
#include "model/rolled/rolled_shapes.h"

namespace {

// The text a field editor returns: what the field holds without its spaces.
std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, kFieldPositions))
        if (c != ' ') out += c;
    return out;
}

// The deck's text of a field, or none when the deck does not give it.
const DeckField* GivenField(const DeckComponent& component, std::string_view name) {
    for (const DeckField& field : component.fields)
        if (field.name == name) return &field;
    return nullptr;
}

// One real field as the editor takes it: it starts with the value shown;
// typing (six characters) or filling it whole (a longer value) replaces
// that, Enter alone keeps it. Text that is no number keeps the old value.
void EnterRealField(double& value, const DeckField* given) {
    const std::string text = given ? WithoutSpaces(given->text) : WithoutSpaces(ScreenNumberText(value));
    if (const std::optional<double> parsed = ParseReal(text)) value = *parsed;
}

// One component typed into its column, as one pass of the work screen
// enters it: the SHAPE field, the kind's fields in the form's order, then
// the properties; a column left without a designation is erased.
void EnterComponent(ShapeEntry& entry, const DeckComponent& component) {
    // Typing replaces what the SHAPE field held; Enter alone keeps it.
    if (!component.designation.empty()) entry.designation = component.designation.substr(0, kDesignationCapacity);
    entry.kind = ClassifyDesignation(entry.designation);
    if (!entry.kind.empty() && entry.designation.size() <= 2) {
        for (const KindField& field : KindFields(entry.kind)) {
            double& value = entry.*field.value;
            EnterRealField(value, GivenField(component, field.deckName));
            if (field.value == &ShapeEntry::rotation) value = QuarterTurnOf(value);
        }
        ComputeEntryProperties(entry);
    }
    if (entry.designation.empty()) {
        const int colour = entry.colour;
        entry = ShapeEntry{};
        entry.colour = colour;
    }
}

std::string ColumnsText(const RolledComparison& c) {
    std::string out;
    for (size_t i = 0; i < c.columns.size(); ++i) out += (i ? "-" : "") + std::to_string(c.columns[i]);
    return out;
}

// The standard shapes beside the model, the basis, and the warnings on what
// the program made of designations that name another shape (MC, 2L, HS), of
// the deck, and of shapes the tabulated basis leaves at the model's figures.
void AddStandardShapes(SectionSheetRecord& sheet, const EnteredTable& table, const std::vector<std::string>& notes,
                       const SheetRequest& request, const std::vector<int>& tabulatedColumns,
                       const LedgerOutlines& outlines, bool anyOutline) {
    // With outlines, CompareOutlines finds every shape's J and Cw alone.
    if (request.standardShapes) {
        sheet.rolled = RolledComparisons(table.origins, table.columns, table.columnCount,
                                         request.torsion && !anyOutline);
        // A shape that is the whole section was analysed with it, when the
        // settings are those of a shape alone.
        const TorsionSettings alone, &asked = request.torsionSettings;
        const bool same = asked.nu == alone.nu && asked.density == alone.density &&
                          asked.maxTriangles == alone.maxTriangles && !asked.torsionOnly;
        if (anyOutline)
            CompareOutlines(sheet.rolled, outlines, table.columns, request.torsion, same ? &sheet : nullptr);
    }
    sheet.tabulatedBasis = request.tabulated;
    sheet.tabulatedColumns = tabulatedColumns;
    for (const ComponentLedger& c : sheet.components)
        if (const std::string note = DesignationNote(c.entry.designation); !note.empty())
            sheet.warnings.push_back("component " + std::to_string(c.column) + ": " + note);
    for (const std::string& note : notes) sheet.warnings.push_back(note);
    if (request.tabulated)
        for (const RolledComparison& r : sheet.rolled)
            if (!r.overridden.empty())
                sheet.warnings.push_back("component " + ColumnsText(r) + ": " + r.label + " has " +
                                         r.overridden.front() +
                                         " from the deck, so it stands at the model's figures, not the table's");
}

}  // namespace

EnteredTable EnterDeck(const Deck& deck, int columns) {
    EnteredTable table;
    table.columnCount = std::clamp(columns, 1, kMaxColumns);
    for (int column = 1; column <= kMaxColumns; ++column) table.columns[column].colour = kColumnColours[column - 1];
    for (size_t i = 0; i < deck.components.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<size_t>(table.columnCount)) + 1;
        EnterComponent(table.columns[column], deck.components[i]);
    }
    for (size_t i = 0; i < deck.origins.size() && i < static_cast<size_t>(kMaxColumns); ++i)
        table.origins[i + 1] = deck.origins[i];
    return table;
}

SheetRecord SheetRecordOf(const EnteredTable& table, const std::vector<std::string>& notes, DeckHeader header,
                          const SheetRequest& request, const SectionTotalsRecord* shown) {
    SheetRecord record;
    record.table = table;
    record.header = std::move(header);
    record.notes = notes;
    if (shown) record.totals = *shown;
    else ComputeSectionTotals(record.totals, table.columns, table.columnCount);

    std::vector<int> tabulatedColumns;
    SectionSheetRecord& sheet = record.sheet;
    // A component that names a rolled shape is computed from its outline as
    // rolled, each outline once; the totals the screen shows stay those of
    // the typed kinds. With the tabulated basis the table's figures stand
    // where the table holds them and the outlines give the others.
    const LedgerOutlines outlines = ColumnOutlines(table.origins, table.columns, table.columnCount, request.torsion);
    const bool anyOutline = std::any_of(outlines.begin(), outlines.end(), [](const auto& o) { return o != nullptr; });
    if (request.tabulated) {
        sheet = TabulatedSectionSheet(table.origins, table.columns, table.columnCount, &tabulatedColumns,
                                      AsRolledMaterial(outlines));
        sheet.tabulatedColumns = tabulatedColumns;
        AddTabulatedOutlines(sheet, table.origins, table.columns, outlines);
    } else if (anyOutline) {
        sheet = OutlineSectionSheet(table.columns, table.columnCount, outlines);
    } else {
        sheet = ComputeSectionSheet(record.totals, table.columns, table.columnCount);
    }
    if (request.torsion) {
        TorsionRecord torsion = AddTorsionToSheet(sheet, request.torsionSettings);
        // The nodal shear stresses, for load cases that ask for them.
        if (request.design && !request.loads.empty()) {
            std::vector<MaterialOutline> material;
            for (const ComponentLedger& c : sheet.components) material.push_back(MaterialOf(c.entry));
            record.shearField = SectionStressField(material, torsion, request.torsionSettings);
        }
        record.torsionAnalysed = true;
        record.torsionMesh = std::move(torsion.mesh);
    } else {
        sheet.torsion.nu = request.torsionSettings.nu;
        sheet.torsion.density = request.torsionSettings.density;
        sheet.torsion.omitted = true;
    }
    AddStandardShapes(sheet, table, notes, request, tabulatedColumns, outlines, anyOutline);
    // The table's J and Cw of the one shape the section is, once the
    // analysis has been compared with the table.
    if (sheet.tabulatedShape && sheet.torsion.computed) {
        if (std::isfinite(sheet.tabulatedShape->J)) sheet.torsion.J = sheet.tabulatedShape->J;
        if (std::isfinite(sheet.tabulatedShape->Cw)) sheet.torsion.Cw = sheet.tabulatedShape->Cw;
    }
    // Each component under the name of the standard shape it was entered as.
    for (ComponentLedger& c : sheet.components) {
        const RolledColumn& origin = table.origins[static_cast<size_t>(c.column)];
        if (!origin.label.empty() && HoldsTypedShape(table.columns[static_cast<size_t>(c.column)], origin))
            c.shape = origin.label;
    }
    if (request.design) {
        record.design = ComputeDesignFigures(sheet, request.yieldStress, request.elasticModulus);
        sheet.warnings.insert(sheet.warnings.end(), record.design.warnings.begin(), record.design.warnings.end());
        record.loads = ComputeLoadEffects(request.loads, sheet, record.design.joints, request.welds);
        AddShearStresses(record.loads, record.shearField, sheet, MissingTorsionReason(sheet));
        sheet.warnings.insert(sheet.warnings.end(), record.loads.warnings.begin(), record.loads.warnings.end());
    }
    return record;
}

SheetRecord BuildSheetRecord(const Deck& deck, const SheetRequest& request) {
    if (deck.loads.empty()) return SheetRecordOf(EnterDeck(deck, request.columns), deck.notes, deck.header, request);
    SheetRequest withLoads = request;
    withLoads.loads = deck.loads;
    withLoads.loads.insert(withLoads.loads.end(), request.loads.begin(), request.loads.end());
    return SheetRecordOf(EnterDeck(deck, request.columns), deck.notes, deck.header, withLoads);
}
