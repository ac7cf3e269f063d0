#include "sheet/report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "model/deck/deck.h"
#include "model/number_text.h"
#include "model/units.h"
#include "sheet/design_sheet.h"
#include "sheet/figure_catalogue.h"
#include "sheet/json_text.h"
#include "sheet/load_sheet.h"
#include "sheet/rolled_report.h"
#include "sheet/sheet_columns.h"
#include "sheet/version.h"

namespace {

constexpr const char* kNote =
    "These figures assist a qualified engineer, who must review and independently confirm them before they are "
    "used in any design.";

// ---- the fields of a kind --------------------------------------------------

bool IsDimension(std::string_view name) { return name != "X" && name != "Y" && name != "rot"; }

// The entry form's label of a field: the deck's name but for the pipe's
// outside diameter (phi) and the rotation (alpha).
std::string FormLabel(std::string_view name) {
    if (name == "OD") return "\u03c6";
    if (name == "rot") return "\u03b1";
    return std::string(name);
}

std::vector<std::string_view> FieldsOf(const ShapeEntry& e) {
    return DeckFieldNames(ClassifyDesignation(e.designation));
}

bool IsAngle(const ShapeEntry& e) { return e.kind == "L"; }

// ---- text ------------------------------------------------------------------

// Characters of a UTF-8 text, as a terminal lays them out.
constexpr size_t kNumberWidth = 13;

// " col shape" followed by right-aligned cells.
// The width of the shape column: the longest name a component is listed
// under and a space, at least five (a shorter name is padded to it).
size_t ShapeWidth(const SectionSheetRecord& s) {
    size_t width = 5;
    for (const ComponentLedger& c : s.components) width = std::max(width, DisplayWidth(ListedName(c)) + 1);
    return width;
}

std::string TableRow(const std::string& column, const std::string& shape, const std::vector<std::string>& cells,
                     size_t shapeWidth = 5) {
    std::string row = PadLeft(column, 4) + " " + PadRight(shape, shapeWidth);
    for (const std::string& cell : cells) row += PadLeft(cell, kNumberWidth);
    return row + "\n";
}

// Whether figure i + 1 goes on the line of figure i: the same layout that
// joins, and no heading between them.
bool JoinsLine(std::span<const SectionFigureRow> rows, size_t i) {
    if (i + 1 >= rows.size()) return false;
    const SectionFigureRow& f = rows[i];
    const SectionFigureRow& next = rows[i + 1];
    return (f.layout == TextLayout::Paired || f.layout == TextLayout::Fibres) && next.layout == f.layout &&
           next.heading.empty();
}

// The section's figures as the text sheet sets them out. A figure that is not
// shown takes its heading with it.
std::string SheetFiguresText(const SheetRecord& r) {
    const std::span<const SectionFigureRow> rows = SectionFigureRows();
    // The results box's units are those of the sheet's heading; the torsion
    // block's, in^6 and the shear areas among them, stand after each value.
    const auto half = [&](const SectionFigureRow& f) {
        const double value = f.value(r);
        std::string text = PadRight(std::string(FigureText(f)), 6) + PadLeft(FixedText(value), kNumberWidth);
        if (f.group == FigureGroup::Torsion) text += PadRight(std::isfinite(value) ? TextUnit(f.unit) : "", 5);
        return text;
    };
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SectionFigureRow& f = rows[i];
        if (!FigureShown(f, r)) continue;
        if (!f.heading.empty()) out += "\n" + std::string(f.heading) + "\n";
        const std::string text(FigureText(f));
        switch (f.layout) {
            case TextLayout::Silent:
                if (f.note) out += f.note(r);
                continue;
            case TextLayout::Paired:
            case TextLayout::Single: {
                std::string line = "  " + half(f);
                if (JoinsLine(rows, i)) line += "     " + half(rows[++i]);
                out += line.erase(line.find_last_not_of(' ') + 1);
                break;
            }
            case TextLayout::Sides: {
                // The figure with the top in compression, then its pair with
                // the bottom.
                const bool paired = i + 1 < rows.size() && rows[i + 1].layout == TextLayout::Sides;
                const double bottom = paired ? rows[++i].value(r) : std::numeric_limits<double>::quiet_NaN();
                const double top = f.value(r);
                out += "  " + PadRight(text, 10) + PadLeft(FixedText(top), 18) + PadLeft(FixedText(bottom), 22) +
                       (std::isfinite(top) || std::isfinite(bottom) ? TextUnit(f.unit) : "");
                break;
            }
            case TextLayout::Axis:
                out += "  " + text + " " + FigureValueText(f, r) + " degrees anticlockwise from the x axis";
                break;
            case TextLayout::Fibres:
                out += "  extreme fibres: " + text + " " + FixedText(f.value(r));
                while (JoinsLine(rows, i)) {
                    const SectionFigureRow& next = rows[++i];
                    out += ", " + std::string(FigureText(next)) + " " + FixedText(next.value(r));
                }
                break;
            case TextLayout::Formula:
                out += "  " + PadRight(text, 9) + "= " + PadRight(std::string(f.formula), 21) + "= " +
                       FixedText(f.value(r));
                break;
            case TextLayout::Measure: {
                const double value = f.value(r);
                out += "  " + PadRight(text, 10) + "= " + PadRight(std::string(f.formula), 28) + "= " +
                       FixedText(value) + (std::isfinite(value) ? TextUnit(f.unit) : "");
                break;
            }
        }
        out += "\n";
        if (const SectionFigureRow& last = rows[i]; last.note) out += last.note(r);
    }
    return out;
}

std::string TextReport(const SheetRecord& r, std::string_view deckName) {
    const SectionSheetRecord& s = r.sheet;
    const SectionTotalsRecord& t = s.totals;
    std::string out;
    out += "KELDRUN " + std::string(KeldrunVersion()) + " calculation sheet: " + std::string(deckName) + "\n";
    for (const DeckHeaderLine& h : kDeckHeaderLines)
        if (const std::string& text = r.header.*h.field; !text.empty())
            out += std::string(h.label) + ": " + EscapeInvalidUtf8(text) + "\n";
    out +=
        "These figures assist a qualified engineer, who must review and independently\n"
        "confirm them before they are used in any design.\n\n";
    out +=
        "Units: in, in\u00b2, in\u00b3, in\u2074; Wgt, the weight per foot, in lb/ft = 3.4 \u00d7 area;\n"
        "rotations and angles in degrees anticlockwise from the x axis. xc, yc: a\n"
        "component's centroid; dx = xc \u2212 Xbar, dy = yc \u2212 Ybar.\n\n";

    out += "Components\n";
    if (s.components.empty()) out += "  none\n";
    for (const ComponentLedger& c : s.components) {
        const ShapeEntry& e = c.entry;
        std::string line = PadLeft(std::to_string(c.column), 4) + " " + PadRight(ListedName(c), ShapeWidth(s));
        for (std::string_view name : FieldsOf(e))
            line += " " + FormLabel(name) + " " + ShortestText(EntryFieldValue(e, name)) + " ";
        line += "  Rx " + FixedText(e.rx) + "  Ry " + FixedText(e.ry);
        if (IsAngle(e)) line += "  Rz " + FixedText(e.rz) + "  \u0398 " + FixedText(e.principalAngle);
        out += line + "\n";
    }

    out += "\nArea and centroid\n";
    const size_t shapes = ShapeWidth(s);
    out += TableRow("col", "shape", {"A", "Wgt", "xc", "yc", "A\u00b7xc", "A\u00b7yc"}, shapes);
    for (const ComponentLedger& c : s.components)
        out += TableRow(std::to_string(c.column), ListedName(c),
                        {FixedText(c.entry.area), FixedText(c.entry.weight), FixedText(c.xc), FixedText(c.yc),
                         FixedText(c.areaXc), FixedText(c.areaYc)},
                        shapes);
    out += TableRow("sum", "",
                    {FixedText(t.A), FixedText(t.Wgt), "", "", FixedText(s.sumAreaXc), FixedText(s.sumAreaYc)}, shapes);
    if (std::fabs(t.A) > kNearZero)
        out += "     Xbar = \u03a3A\u00b7xc / A = " + FixedText(t.Xbar) +
               "     Ybar = \u03a3A\u00b7yc / A = " + FixedText(t.Ybar) + "\n";
    else out += "     Xbar = 0 and Ybar = 0: the total area is 0.01 in\u00b2 or less\n";

    out += "\nMoments of inertia about the built-up centroid\n";
    out += TableRow("col", "shape", {"Ix own", "A\u00b7dy\u00b2", "Ix part", "Iy own", "A\u00b7dx\u00b2", "Iy part"},
                    shapes);
    for (const ComponentLedger& c : s.components)
        out += TableRow(std::to_string(c.column), ListedName(c),
                        {FixedText(c.entry.ix), FixedText(c.transferX), FixedText(c.partIx), FixedText(c.entry.iy),
                         FixedText(c.transferY), FixedText(c.partIy)},
                        shapes);
    out += TableRow("sum", "", {"", "", "Ix " + FixedText(t.Ix), "", "", "Iy " + FixedText(t.Iy)}, shapes);

    out += "\nProduct of inertia about the built-up centroid\n";
    out += TableRow("col", "shape", {"Ixy own", "A\u00b7dx\u00b7dy", "Ixy part"}, shapes);
    for (const ComponentLedger& c : s.components)
        out += TableRow(std::to_string(c.column), ListedName(c),
                        {FixedText(c.ixy), FixedText(c.transferXY), FixedText(c.partIxy)}, shapes);
    out += TableRow("sum", "", {"", "", "Ixy " + FixedText(s.Ixy)}, shapes);

    out += DesignLedgersText(s, r.design);
    out += SheetFiguresText(r);
    out += LoadCasesText(r);
    out += SelfCheckText(r.design);
    out += RolledShapesText(s);

    out += "\nWarnings\n";
    if (s.warnings.empty()) out += "  none\n";
    for (const std::string& w : s.warnings) out += "  " + w + "\n";
    return out;
}

// ---- CSV -------------------------------------------------------------------

std::string CsvText(std::string_view raw) {
    const std::string text = EscapeInvalidUtf8(raw);
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string CsvNumber(double value) { return FullText(value).value_or(""); }

// Writes one row: record, component, designation, quantity, value (as
// written), unit.
using CsvRow = std::function<void(std::string_view, const std::string&, std::string_view, std::string_view,
                                  const std::string&, std::string_view)>;

// The rows of the design figures' ledgers in the CSV's one schema: each
// fact of a ledger line is a row of its own, named by its quantity.
void DesignLedgerRows(const SheetRecord& r, const CsvRow& row) {
    const DesignFiguresRecord& d = r.design;
    const auto designation = [&](int column) {
        for (const ComponentLedger& c : r.sheet.components)
            if (c.column == column) return c.entry.designation;
        return std::string();
    };
    if (d.plastic.available) {
        for (const auto& [axis, plastic, below, above] :
             {std::tuple{"x", &d.plastic.x, "Below", "Above"}, std::tuple{"y", &d.plastic.y, "Left", "Right"}}) {
            for (const PlasticLedger& line : plastic->components) {
                const std::string column = std::to_string(line.column);
                const std::string name = designation(line.column);
                const std::string a = axis;
                row("plasticLedger", column, name, a + ".area" + below, CsvNumber(line.split.areaBelow), "in^2");
                row("plasticLedger", column, name, a + ".area" + above, CsvNumber(line.split.areaAbove), "in^2");
                row("plasticLedger", column, name, a + ".moment" + below, CsvNumber(line.split.momentBelow), "in^3");
                row("plasticLedger", column, name, a + ".moment" + above, CsvNumber(line.split.momentAbove), "in^3");
            }
        }
    }
    const auto columns = [](const std::vector<int>& numbers, int offset) {
        std::string text;
        for (int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n + offset);
        return text;
    };
    for (size_t k = 0; k < d.joints.joints.size(); ++k) {
        const SectionJoint& j = d.joints.joints[k];
        const std::string n = std::to_string(k + 1);
        row("joint", n, "", "orientation", j.horizontal ? "horizontal" : "vertical", "");
        row("joint", n, "", "line", CsvNumber(j.line), "in");
        row("joint", n, "", "from", CsvNumber(j.from), "in");
        row("joint", n, "", "to", CsvNumber(j.to), "in");
        row("joint", n, "", "length", CsvNumber(j.length), "in");
        row("joint", n, "", "lowerColumn", std::to_string(j.lowerColumn), "");
        row("joint", n, "", "upperColumn", std::to_string(j.upperColumn), "");
        row("joint", n, "", "separatesAlone", j.separatesAlone ? "yes" : "no", "");
        row("joint", n, "", "sharedWith", columns(j.sharedWith, 1), "");
        row("joint", n, "", "cutsOff", columns(j.farColumns, 0), "");
        row("joint", n, "", "Q", CsvNumber(j.Q), "in^3");
        row("joint", n, "", "QOverI", CsvNumber(j.flowPerShear), "1/in");
        // A shared cut's q / V is the cut's; each of its lines carries its share.
        const double lines = 1.0 + static_cast<double>(j.sharedWith.size());
        row("joint", n, "", "linesInCut", std::to_string(j.sharedWith.size() + 1), "");
        row("joint", n, "", "QOverIOfLine", CsvNumber(j.flowPerShear / lines), "1/in");
    }
    for (const PartSlenderness& part : d.slenderness) {
        const std::string column = std::to_string(part.column);
        row("slenderness", column, part.designation, part.part + ".widthMeasuredAs", CsvText(part.basis), "");
        row("slenderness", column, part.designation, part.part + ".b", CsvNumber(part.width), "in");
        row("slenderness", column, part.designation, part.part + ".t", CsvNumber(part.thickness), "in");
        row("slenderness", column, part.designation, part.part + ".bOverT", CsvNumber(part.ratio), "1");
    }
    row("flexure", "", "", "sectionForm", CsvText(SectionFormName(d.buckling.form)), "");
    if (!d.buckling.formReason.empty()) row("flexure", "", "", "sectionFormReason", CsvText(d.buckling.formReason), "");
    for (const auto& [name, reason] : AbsentFigureReasons(r)) row("absent", "", "", name, CsvText(reason), "");
    for (const ElementSlenderness& e : d.elements) {
        const std::string column = std::to_string(e.column);
        const std::string q = e.element + ".";
        const auto number = [](int n) { return n == 0 ? std::string() : std::to_string(n); };
        row("element", column, e.designation, q + "widthMeasuredAs", CsvText(e.measure), "");
        row("element", column, e.designation, q + "ratioName", CsvText(e.ratioName), "");
        row("element", column, e.designation, q + "width", CsvNumber(e.width), "in");
        row("element", column, e.designation, q + "t", CsvNumber(e.thickness), "in");
        row("element", column, e.designation, q + "ratio", CsvNumber(e.ratio), "1");
        row("element", column, e.designation, q + "compressionCase", number(e.compressionCase), "");
        if (e.compressionCase == 0)
            row("element", column, e.designation, q + "compressionCaseAbsent", CsvText(e.compressionAbsent), "");
        row("element", column, e.designation, q + "lambdaRCompression", CsvNumber(e.lambdaRCompression), "1");
        row("element", column, e.designation, q + "compressionClass", CsvText(e.compressionClass), "");
        row("element", column, e.designation, q + "flexureCase", number(e.flexureCase), "");
        if (e.flexureCase == 0)
            row("element", column, e.designation, q + "flexureCaseAbsent", CsvText(e.flexureAbsent), "");
        row("element", column, e.designation, q + "kc", CsvNumber(e.kc), "1");
        row("element", column, e.designation, q + "FL", CsvNumber(e.FL), "ksi");
        row("element", column, e.designation, q + "lambdaP", CsvNumber(e.lambdaP), "1");
        row("element", column, e.designation, q + "lambdaR", CsvNumber(e.lambdaR), "1");
        row("element", column, e.designation, q + "flexureClass", CsvText(e.flexureClass), "");
    }
    row("element", "", "", "E", CsvNumber(d.E), "ksi");
    for (const FigureCheck& check : d.check.figures) {
        row("check", "", "", check.name + ".sheet", CsvNumber(check.sheet), "");
        row("check", "", "", check.name + ".integrated", CsvNumber(check.integrated), "");
        row("check", "", "", check.name + ".relativeDifference", CsvNumber(check.relative), "1");
    }
    row("checked", "", "", d.check.line, "", "");
}

// One schema, one row per figure: record, component, designation, quantity,
// value, unit. A component's rows are its fields as entered, then its
// figures; the section's rows are the table's figures, their record the
// figure's group; then the ledgers of the design figures; warnings and the
// note carry their text as the quantity.
std::string CsvReport(const SheetRecord& r) {
    const SectionSheetRecord& s = r.sheet;
    std::string out = "record,component,designation,quantity,value,unit\n";
    const CsvRow row = [&](std::string_view record, const std::string& component, std::string_view designation,
                           std::string_view quantity, const std::string& value, std::string_view unit) {
        out += std::string(record) + "," + component + "," + CsvText(designation) + "," + CsvText(quantity) + "," +
               value + "," + std::string(unit) + "\n";
    };
    for (const DeckHeaderLine& h : kDeckHeaderLines)
        if (const std::string& text = r.header.*h.field; !text.empty())
            row("header", "", "", h.name, CsvText(text), "");
    for (const ComponentLedger& c : s.components) {
        const ShapeEntry& e = c.entry;
        const std::string column = std::to_string(c.column);
        if (!c.shape.empty()) row("component", column, e.designation, "shape", CsvText(c.shape), "");
        for (std::string_view name : FieldsOf(e))
            row("component", column, e.designation, name, CsvNumber(EntryFieldValue(e, name)),
                name == "rot" ? "deg" : "in");
        for (const ComponentFigureRow& f : ComponentFigureRows())
            if (const std::optional<double> value = f.value(c))
                row("component", column, e.designation, f.name, CsvNumber(*value), CsvUnit(f.unit));
    }
    for (const FigureGroupNames& group : FigureGroups())
        for (const SectionFigureRow& f : SectionFigureRows())
            if (f.group == group.group && FigureShown(f, r))
                row(group.csv, "", "", f.name, CsvNumber(f.value(r)), CsvUnit(f.unit));
    DesignLedgerRows(r, row);
    LoadCasesCsv(r, [&](std::string_view record, const std::string& component, std::string_view quantity,
                        const std::string& value,
                        std::string_view unit) { row(record, component, "", quantity, CsvText(value), unit); });
    for (const RolledCsvRow& r : RolledShapesCsvRows(s))
        row(r.record, r.component, r.designation, r.quantity, r.value, r.unit);
    for (const std::string& w : s.warnings) row("warning", "", "", w, "", "");
    row("note", "", "", kNote, "", "");
    return out;
}

// ---- JSON ------------------------------------------------------------------

// The title block's lines by their deck names, null for a line not given.
std::vector<std::pair<std::string, std::string>> HeaderMembers(const DeckHeader& header) {
    std::vector<std::pair<std::string, std::string>> members;
    for (const DeckHeaderLine& h : kDeckHeaderLines) {
        const std::string& text = header.*h.field;
        members.emplace_back(std::string(h.name), text.empty() ? "null" : JsonString(text));
    }
    return members;
}

std::string JsonReport(const SheetRecord& r, std::string_view deckName) {
    const SectionSheetRecord& s = r.sheet;
    std::vector<std::pair<std::string, std::string>> top = {
        {"program", JsonString("keldrun")},
        {"version", JsonString(KeldrunVersion())},
        {"deck", JsonString(deckName)},
        {"header", JsonObject(HeaderMembers(r.header), "  ")},
        {"note", JsonString(kNote)},
        {"units", JsonObject({{"length", JsonString("in")},
                              {"area", JsonString("in^2")},
                              {"momentOfInertia", JsonString("in^4")},
                              {"sectionModulus", JsonString("in^3")},
                              {"weight", JsonString("lb/ft, 3.4 x area")},
                              {"angle", JsonString("degrees anticlockwise from the x axis")},
                              {"firstMoment", JsonString("in^3")},
                              {"shearFlowPerShear", JsonString("1/in: kip/in of shear flow per kip of shear")},
                              {"stress", JsonString("ksi")},
                              {"moment", JsonString("kip*in, or kip*ft where the name ends in KipFt")},
                              {"force", JsonString("kips")},
                              {"shearFlow", JsonString("kip/in")},
                              {"loadSigns", JsonString(kLoadSignConvention)},
                              {"stressPerInch", JsonString("ksi/in")},
                              {"warpingConstant", JsonString("in^6")},
                              {"time", JsonString("s")}},
                             "  ")}};

    std::string components = "[";
    for (size_t i = 0; i < s.components.size(); ++i) {
        const ComponentLedger& c = s.components[i];
        const ShapeEntry& e = c.entry;
        std::vector<std::pair<std::string, std::string>> dims;
        for (std::string_view name : FieldsOf(e))
            if (IsDimension(name)) dims.emplace_back(std::string(name), JsonNumber(EntryFieldValue(e, name)));
        std::vector<std::pair<std::string, std::string>> members = {
            {"column", std::to_string(c.column)},
            {"designation", JsonString(e.designation)},
            {"shape", c.shape.empty() ? "null" : JsonString(c.shape)},
            {"kind", JsonString(e.kind)},
            {"dimensions", JsonObject(dims, "      ")},
            {"X", JsonNumber(e.insertX)},
            {"Y", JsonNumber(e.insertY)},
            {"rotation", JsonNumber(e.rotation)}};
        // A figure the kind does not have is null.
        for (const ComponentFigureRow& f : ComponentFigureRows()) {
            const std::optional<double> value = f.value(c);
            members.emplace_back(std::string(f.name), value ? JsonNumber(*value) : "null");
        }
        components += (i ? ",\n    " : "\n    ") + JsonObject(members, "    ");
    }
    components += s.components.empty() ? "]" : "\n  ]";
    top.emplace_back("components", components);

    for (const FigureGroupNames& group : FigureGroups()) {
        std::vector<std::pair<std::string, std::string>> figures;
        for (const SectionFigureRow& f : SectionFigureRows())
            if (f.group == group.group && FigureShown(f, r)) figures.emplace_back(f.name, JsonNumber(f.value(r)));
        // A group with none of its figures on the sheet (the capacities
        // without a yield stress) is null.
        top.emplace_back(group.json, figures.empty() ? "null" : JsonObject(figures, "  "));
    }
    for (auto& member : DesignLedgersJson(r.design)) top.push_back(std::move(member));
    std::vector<std::pair<std::string, std::string>> absent;
    for (const auto& [name, reason] : AbsentFigureReasons(r)) absent.emplace_back(name, JsonString(reason));
    top.emplace_back(
        "sectionForm",
        JsonObject(
            {{"form", JsonString(SectionFormName(r.design.buckling.form))},
             {"reason", r.design.buckling.formReason.empty() ? "null" : JsonString(r.design.buckling.formReason)},
             {"absentFigures", absent.empty() ? "{}" : JsonObject(absent, "    ")}},
            "  "));
    top.emplace_back("loadCases", LoadCasesJson(r));
    for (auto& member : RolledShapesJson(s, "  ")) top.push_back(std::move(member));
    std::string warnings = "[";
    for (size_t i = 0; i < s.warnings.size(); ++i) warnings += (i ? ",\n    " : "\n    ") + JsonString(s.warnings[i]);
    warnings += s.warnings.empty() ? "]" : "\n  ]";
    top.emplace_back("warnings", warnings);
    return JsonObject(top, "") + "\n";
}

}  // namespace

std::optional<ReportFormat> ParseReportFormat(std::string_view name) {
    if (name == "text") return ReportFormat::Text;
    if (name == "csv") return ReportFormat::Csv;
    if (name == "json") return ReportFormat::Json;
    return std::nullopt;
}

std::string FormatReport(const SheetRecord& record, ReportFormat format, std::string_view deckName) {
    switch (format) {
        case ReportFormat::Csv: return CsvReport(record);
        case ReportFormat::Json: return JsonReport(record, deckName);
        case ReportFormat::Text: break;
    }
    return TextReport(record, deckName);
}
