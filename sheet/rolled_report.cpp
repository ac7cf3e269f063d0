#include "sheet/rolled_report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "model/number_text.h"
#include "model/rolled/outline_sheet.h"
#include "model/rolled/rolled_columns.h"
#include "sheet/json_text.h"

const char* const kTableAndModelNote =
    "The table's figures include the fillets and rounded corners of the rolled shapes; the model is made of "
    "sharp-cornered rectangles of the same dimensions, so the two differ by a few percent.";
const char* const kTableAndOutlineNote =
    "The model of a shape is its outline as rolled: fillets, rounded corners and sloped flange faces from the "
    "table's dimensions, the fillet radius fitted to the table's area; it differs from the table's figures by "
    "the rounding of the table and the simplifications of the outline.";

namespace {

std::string Columns(const RolledComparison& c, const char* separator) {
    std::string out;
    for (size_t i = 0; i < c.columns.size(); ++i) out += (i ? separator : "") + std::to_string(c.columns[i]);
    return out;
}

std::string Percent(double value) {
    if (!std::isfinite(value)) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%+.2f %%", value);
    return text;
}

std::string Padded(const std::string& text, size_t width, bool left) {
    if (text.size() >= width) return " " + text;
    const std::string pad(width - text.size(), ' ');
    return left ? pad + text : text + pad;
}

// The text in lines of at most width characters, each after indent.
std::string Wrapped(std::string_view text, const std::string& indent, size_t width) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        start = end + 1;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

// The unit of a figure of the table, as the CSV sheet writes units.
std::string FigureUnit(std::string_view name) {
    if (name == "A") return "in^2";
    if (name == "Zx" || name == "Zy") return "in^3";
    if (name == "Cw") return "in^6";
    return "in^4";  // Ix, Iy, J
}

struct SheetBasis {
    bool tabulated = false;
    std::vector<int> tabulatedColumns;
    std::vector<int> outlineColumns;        // computed from their outlines as rolled
    std::vector<std::string> outlineTexts;  // what each of them is
    bool othersTyped = false;               // components computed from the rectangles of their typed kinds
    // With the tabulated basis, the one shape the section is and its further
    // figures the table holds (of Sx, Sy, Zx, Zy, J, Cw, those it gives).
    std::string aloneShape;
    std::vector<std::string> aloneFigures;
};

SheetBasis BasisOf(const SectionSheetRecord& s) {
    SheetBasis basis;
    basis.tabulated = s.tabulatedBasis;
    basis.tabulatedColumns = s.tabulatedColumns;
    for (const ComponentLedger& c : s.components) {
        if (c.outline) {
            basis.outlineColumns.push_back(c.column);
            basis.outlineTexts.push_back(OutlineBasisText(*c.outline));
        } else {
            basis.othersTyped = true;
        }
    }
    if (const auto& t = s.tabulatedShape) {
        basis.aloneShape = t->shape;
        for (const auto& [name, value] : {std::pair{"Sx", t->Sx}, std::pair{"Sy", t->Sy}, std::pair{"Zx", t->Zx},
                                          std::pair{"Zy", t->Zy}, std::pair{"J", t->J}, std::pair{"Cw", t->Cw}})
            if (std::isfinite(value)) basis.aloneFigures.emplace_back(name);
    }
    return basis;
}

bool HasBlock(const SectionSheetRecord& s) {
    return !s.rolled.empty() || s.tabulatedBasis || !OutlineColumns(s).empty();
}

std::string BasisText(const SheetBasis& basis) {
    if (!basis.tabulated && !basis.outlineColumns.empty()) {
        std::string out = "Basis: ";
        for (size_t i = 0; i < basis.outlineColumns.size(); ++i)
            out += std::string(i ? "; " : "") + "column " + std::to_string(basis.outlineColumns[i]) +
                   " from the outline of " + basis.outlineTexts[i];
        return out + (basis.othersTyped ? "; the others from the rectangles of their typed kinds" : "") + ".\n";
    }
    if (!basis.tabulated) return "Basis: the model's figures for every component.\n";
    if (basis.tabulatedColumns.empty())
        return "Basis: --tabulated, but no column holds a shape from the table: the model's figures for every "
               "component.\n";
    std::string columns;
    for (size_t i = 0; i < basis.tabulatedColumns.size(); ++i)
        columns += (i ? ", " : "") + std::to_string(basis.tabulatedColumns[i]);
    const std::string plural = basis.tabulatedColumns.size() == 1 ? " " : "s ";
    std::string out = "Basis: the table's A, Ix and Iy, at the table's centroid, for column" + plural + columns;
    // Figure by figure: what else the table gives, and what the outlines do.
    if (!basis.aloneFigures.empty()) {
        out += "; the table's ";
        for (size_t i = 0; i < basis.aloneFigures.size(); ++i)
            out += (i == 0 ? "" : i + 1 == basis.aloneFigures.size() ? " and " : ", ") + basis.aloneFigures[i];
        out += " of " + basis.aloneShape + ", the section's one shape";
    }
    if (!basis.outlineColumns.empty()) {
        out += "; every other figure of ";
        for (size_t i = 0; i < basis.outlineColumns.size(); ++i)
            out += std::string(i ? "; " : "") + "column " + std::to_string(basis.outlineColumns[i]) +
                   " from the outline of " + basis.outlineTexts[i];
    }
    return out + "; the model's figures for the others.\n";
}

}  // namespace

std::string RolledShapesText(const SectionSheetRecord& sheet) {
    if (!HasBlock(sheet)) return "";
    const std::vector<RolledComparison>& comparisons = sheet.rolled;
    const SheetBasis basis = BasisOf(sheet);
    std::string out;
    if (!comparisons.empty()) {
        out += "\nStandard shapes beside the model (AISC Shapes Database v16.0)\n";
        out += Wrapped(basis.outlineColumns.empty() ? kTableAndModelNote : kTableAndOutlineNote, "  ", 78);
        out += Padded("col", 5, true) + " " + Padded("shape", 22, false) + Padded("figure", 7, false) +
               Padded("table", 13, true) + Padded("model", 13, true) + Padded("difference", 12, true) + "\n";
        for (const RolledComparison& c : comparisons) {
            bool first = true;
            for (const TabulatedFigure& f : c.figures) {
                out += Padded(first ? Columns(c, "-") : "", 5, true) + " " + Padded(first ? c.label : "", 22, false) +
                       Padded(f.name, 7, false) + Padded(FixedText(f.tabulated), 13, true) +
                       Padded(FixedText(f.model), 13, true) + Padded(Percent(DifferencePercent(f)), 12, true) + "\n";
                first = false;
            }
            for (const std::string& name : c.overridden)
                out += "      " + name +
                       " is the deck's, not the table's: the model is of the changed shape, the "
                       "table's figures are of " +
                       c.label + "\n";
        }
    }
    std::string basisText = BasisText(basis);
    if (!basis.outlineColumns.empty() || !basis.aloneFigures.empty()) {
        // One line per component may run long: wrapped, as the note is.
        basisText.pop_back();
        basisText = Wrapped(basisText, "", 78);
    }
    out += "\n" + basisText;
    return out;
}

std::vector<RolledCsvRow> RolledShapesCsvRows(const SectionSheetRecord& sheet) {
    std::vector<RolledCsvRow> rows;
    if (!HasBlock(sheet)) return rows;
    const SheetBasis basis = BasisOf(sheet);
    for (const RolledComparison& c : sheet.rolled) {
        const std::string columns = Columns(c, " ");
        for (const TabulatedFigure& f : c.figures) {
            const std::string unit = FigureUnit(f.name);
            rows.push_back(
                {"tabulated", columns, c.label, f.name + ".table", FullText(f.tabulated).value_or(""), unit});
            rows.push_back({"tabulated", columns, c.label, f.name + ".model", FullText(f.model).value_or(""), unit});
            rows.push_back({"tabulated", columns, c.label, f.name + ".difference",
                            FullText(DifferencePercent(f)).value_or(""), "%"});
        }
        for (const std::string& name : c.overridden) rows.push_back({"override", columns, c.label, name, "", ""});
    }
    std::string columns;
    for (size_t i = 0; i < basis.tabulatedColumns.size(); ++i)
        columns += (i ? " " : "") + std::to_string(basis.tabulatedColumns[i]);
    rows.push_back({"basis", "", "", "figures", basis.tabulated ? "tabulated" : "model", ""});
    if (basis.tabulated) rows.push_back({"basis", "", "", "tabulatedColumns", columns, ""});
    for (size_t i = 0; i < basis.outlineColumns.size(); ++i)
        rows.push_back({"basis", std::to_string(basis.outlineColumns[i]), "", "outline", basis.outlineTexts[i], ""});
    if (!basis.aloneFigures.empty()) {
        std::string figures;
        for (size_t i = 0; i < basis.aloneFigures.size(); ++i) figures += (i ? " " : "") + basis.aloneFigures[i];
        rows.push_back({"basis", "", basis.aloneShape, "tabulatedShapeFigures", figures, ""});
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> RolledShapesJson(const SectionSheetRecord& sheet,
                                                                  const std::string& indent) {
    if (!HasBlock(sheet)) return {};
    const std::vector<RolledComparison>& comparisons = sheet.rolled;
    const SheetBasis basis = BasisOf(sheet);
    std::string columns;
    for (size_t i = 0; i < basis.tabulatedColumns.size(); ++i)
        columns += (i ? ", " : "") + std::to_string(basis.tabulatedColumns[i]);
    std::string outlines;
    for (size_t i = 0; i < basis.outlineColumns.size(); ++i)
        outlines += std::string(i ? ", " : "") + "{\"column\": " + std::to_string(basis.outlineColumns[i]) +
                    ", \"outline\": " + JsonString(basis.outlineTexts[i]) + "}";
    // The one shape the section is, with the tabulated basis: the further
    // figures it takes from the table.
    std::string alone = "null";
    if (!basis.aloneFigures.empty()) {
        alone = "{\"shape\": " + JsonString(basis.aloneShape) + ", \"figures\": [";
        for (size_t i = 0; i < basis.aloneFigures.size(); ++i)
            alone += std::string(i ? ", " : "") + JsonString(basis.aloneFigures[i]);
        alone += "]}";
    }
    const std::string basisJson = "{\"figures\": " + JsonString(basis.tabulated ? "tabulated" : "model") +
                                  ", \"tabulatedColumns\": [" + columns + "], \"outlines\": [" + outlines +
                                  "], \"tabulatedShape\": " + alone + "}";
    std::string out = "[";
    for (size_t i = 0; i < comparisons.size(); ++i) {
        const RolledComparison& c = comparisons[i];
        std::string overridden;
        for (size_t k = 0; k < c.overridden.size(); ++k) overridden += (k ? ", " : "") + JsonString(c.overridden[k]);
        out += std::string(i ? "," : "") + "\n" + indent + "  {\"columns\": [" + Columns(c, ", ") +
               "], \"shape\": " + JsonString(c.label) + ", \"overridden\": [" + overridden + "], \"figures\": {";
        for (size_t k = 0; k < c.figures.size(); ++k) {
            const TabulatedFigure& f = c.figures[k];
            out += std::string(k ? ", " : "") + JsonString(f.name) + ": {\"table\": " + JsonNumber(f.tabulated) +
                   ", \"model\": " + JsonNumber(f.model) +
                   ", \"differencePercent\": " + JsonNumber(DifferencePercent(f)) + "}";
        }
        out += "}}";
    }
    out += comparisons.empty() ? "]" : "\n" + indent + "]";
    return {{"basis", basisJson}, {"tabulated", out}};
}

RolledShapesTable RolledShapesTableOf(const SectionSheetRecord& sheet) {
    RolledShapesTable table;
    if (sheet.rolled.empty()) return table;
    table.caption = "Standard shapes beside the model (AISC Shapes Database v16.0)";
    for (const RolledComparison& c : sheet.rolled) {
        bool first = true;
        for (const TabulatedFigure& f : c.figures) {
            const double difference = DifferencePercent(f);
            table.rows.push_back({first ? Columns(c, "-") : "", first ? c.label : "", f.name, FixedText(f.tabulated),
                                  FixedText(f.model), std::isfinite(difference) ? FixedText(difference) : "-"});
            first = false;
        }
        for (const std::string& name : c.overridden)
            table.rows.push_back({"", name + " is the deck's, not the table's", "", "", "", ""});
    }
    std::string basis = BasisText(BasisOf(sheet));
    if (!basis.empty() && basis.back() == '\n') basis.pop_back();
    table.rows.push_back(
        {"", OutlineColumns(sheet).empty() ? kTableAndModelNote : kTableAndOutlineNote, "", "", "", ""});
    table.rows.push_back({"", basis, "", "", "", ""});
    return table;
}
