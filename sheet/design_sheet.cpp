#include "sheet/design_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/number_text.h"
#include "sheet/json_text.h"
#include "sheet/sheet_columns.h"

namespace {

// ---- text ------------------------------------------------------------------

constexpr size_t kCell = 13;

// The width of the shape column: the longest name a component is listed
// under and a space, at least five (a shorter name is padded to it).
size_t ShapeWidth(const SectionSheetRecord& s) {
    size_t width = 5;
    for (const ComponentLedger& c : s.components) width = std::max(width, DisplayWidth(ListedName(c)) + 1);
    return width;
}

std::string Row(const std::string& column, const std::string& shape, const std::vector<std::string>& cells,
                size_t shapeWidth) {
    std::string row = PadLeft(column, 4) + " " + PadRight(shape, shapeWidth);
    for (const std::string& cell : cells) row += PadLeft(cell, kCell);
    return row + "\n";
}

std::string DesignationOf(const SectionSheetRecord& sheet, int column) {
    for (const ComponentLedger& c : sheet.components)
        if (c.column == column) return ListedName(c);
    return "";
}

std::string Columns(const std::vector<int>& columns, const char* separator) {
    std::string out;
    for (size_t i = 0; i < columns.size(); ++i) out += (i ? separator : "") + std::to_string(columns[i]);
    return out;
}

// A shear flow per unit of shear, 1/in: small, so five decimals.
std::string FlowText(double value) { return FixedText(value, 5); }

std::string PlasticLedgerText(const SectionSheetRecord& sheet, const DesignFiguresRecord& d) {
    std::string out = "\nPlastic neutral axes: the lines that halve the area\n";
    if (!d.plastic.available)
        return out + "  none: " + d.plastic.warning.substr(d.plastic.warning.find(": ") + 2) + "\n";
    if (d.overlapCountedTwice) out += "  " + std::string(kOverlapBasis) + "\n";
    out += "  A\u00b7d: each part's area times the distance of its centroid from the axis\n";
    const size_t shapes = ShapeWidth(sheet);
    const auto axis = [&](const PlasticAxis& a, const char* heading, const char* lower, const char* upper) {
        out += std::string("  ") + heading + " = " + FixedText(a.level) + "\n";
        out += Row("col", "shape",
                   {std::string("A ") + lower, std::string("A ") + upper, std::string("A\u00b7d ") + lower,
                    std::string("A\u00b7d ") + upper},
                   shapes);
        for (const PlasticLedger& line : a.components)
            out += Row(std::to_string(line.column), DesignationOf(sheet, line.column),
                       {FixedText(line.split.areaBelow), FixedText(line.split.areaAbove),
                        FixedText(line.split.momentBelow), FixedText(line.split.momentAbove)},
                       shapes);
        out += Row("sum", "",
                   {FixedText(a.total.areaBelow), FixedText(a.total.areaAbove), FixedText(a.total.momentBelow),
                    FixedText(a.total.momentAbove)},
                   shapes);
    };
    axis(d.plastic.x, "about the horizontal axis y = yp", "below", "above");
    axis(d.plastic.y, "about the vertical axis x = xp", "left", "right");
    return out;
}

std::string JointsText(const DesignFiguresRecord& d) {
    const SectionJointsRecord& j = d.joints;
    std::string out = "\nJoints and shear flow\n";
    if (!j.available) return out + "  none: the section has no real material to join\n";
    if (d.overlapCountedTwice) out += "  " + std::string(kOverlapBasis) + "\n";
    out +=
        "  Q: first moment, about the built-up centroidal axis along the joint, of the\n"
        "  components the joint cuts off; q / V = Q / Ix for a horizontal joint (V the\n"
        "  shear along y), Q / Iy for a vertical one (V along x), in 1/in\n";
    if (j.joints.empty()) out += "  no two components share an edge\n";
    for (size_t k = 0; k < j.joints.size(); ++k) {
        const SectionJoint& joint = j.joints[k];
        const char* along = joint.horizontal ? "x" : "y";
        out += "  joint " + std::to_string(k + 1) + ": " + std::to_string(joint.lowerColumn) +
               (joint.horizontal ? " below " : " left of ") + std::to_string(joint.upperColumn) + " along " +
               (joint.horizontal ? "y = " : "x = ") + FixedText(joint.line) + ", " + along + " " +
               FixedText(joint.from) + " to " + FixedText(joint.to) + ", length " + FixedText(joint.length) + "\n";
        if (!joint.separatesAlone) {
            std::vector<int> others;
            for (int m : joint.sharedWith) others.push_back(m + 1);
            out += "    does not separate the section alone: it is cut together with joint" +
                   std::string(others.size() > 1 ? "s " : " ") + Columns(others, ", ") + " on the same line" +
                   (joint.determinate ? ", and they share the shear flow" : "") + "\n";
        }
        if (!joint.determinate) {
            out += "    a closed cell: the cut frees nothing, and Q needs more than statics\n";
            continue;
        }
        if (joint.sharedWith.empty()) {
            out += "    cuts off " + Columns(joint.farColumns, ", ") + ": Q = " + FixedText(joint.Q) +
                   ", q / V = Q / " + (joint.horizontal ? "Ix" : "Iy") + " = " + FlowText(joint.flowPerShear) + "\n";
            continue;
        }
        // The figures of a shared cut are the whole cut's; each line carries a share.
        const size_t lines = joint.sharedWith.size() + 1;
        out += "    the cut cuts off " + Columns(joint.farColumns, ", ") + ": Q of the cut = " + FixedText(joint.Q) +
               ", q / V of the cut = Q / " + (joint.horizontal ? "Ix" : "Iy") + " = " + FlowText(joint.flowPerShear) +
               ",\n    this line's equal share (1/" + std::to_string(lines) +
               ") = " + FlowText(joint.flowPerShear / static_cast<double>(lines)) + "\n";
    }
    out += "  Q at the centroid, the greatest: Qx = " + FixedText(j.QxCentroid) +
           " (the material above y = Ybar), Qy = " + FixedText(j.QyCentroid) + " (right of x = Xbar)\n";
    return out;
}

std::string SlendernessText(const SectionSheetRecord& sheet, const DesignFiguresRecord& d) {
    std::string out = "\nSlenderness of the parts: b/t, b the free or clear width; no limits applied\n";
    if (d.slenderness.empty()) return out + "  none\n";
    const size_t shapes = ShapeWidth(sheet) + 1;
    out += PadLeft("col", 4) + " " + PadRight("shape", shapes) + PadRight("part", 22) + PadRight("b measured as", 38) +
           PadLeft("b", 9) + PadLeft("t", 9) + PadLeft("b/t", 10) + "\n";
    for (const PartSlenderness& s : d.slenderness)
        out += PadLeft(std::to_string(s.column), 4) + " " + PadRight(DesignationOf(sheet, s.column), shapes) +
               PadRight(s.part, 22) + PadRight(s.basis, 38) + PadLeft(FixedText(s.width), 9) +
               PadLeft(FixedText(s.thickness), 9) + PadLeft(FixedText(s.ratio), 10) + "\n";
    return out;
}

// A line broken at spaces to 80 columns, the lines after the first indented.
std::string WrappedLine(const std::string& text, const std::string& indent) {
    constexpr size_t kWidth = 80;
    std::string out, line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at + 1);
        const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        if (!line.empty() && line.size() + word.size() > kWidth) {
            out += line + "\n";
            line = indent + word.substr(word.front() == ' ' ? 1 : 0);
        } else {
            line += word;
        }
        at = space == std::string::npos ? text.size() : space;
    }
    return out + line + "\n";
}

// The cases of Table B4.1 an element names, as the sheet states them.
std::string CaseText(int number, const std::string& absent) {
    if (number == 0) return "no case: " + absent;
    return "case " + std::to_string(number);
}

std::string LimitText(const char* name, double value) {
    return std::isfinite(value) ? std::string("  ") + name + " = " + FixedText(value) : "";
}

std::string ElementsText(const SectionSheetRecord& sheet, const DesignFiguresRecord& d) {
    std::string out = "\nSlenderness by AISC 360-16 Table B4.1: each element's ratio as the table defines it\n";
    if (d.elements.empty()) return out + "  none\n";
    const bool limits = d.capacities.given;
    out += limits ? "  limits at Fy = " + FixedText(d.capacities.fy) + " ksi, E = " + FixedText(d.E) +
                        " ksi; compression: Table B4.1a, flexure about x: Table B4.1b\n"
                  : "  no limits without a yield stress (--fy); compression: Table B4.1a, flexure about x: Table "
                    "B4.1b\n";
    out += PadLeft("col", 4) + " " + PadRight("shape", 6) + PadRight("element", 27) + PadRight("width as", 30) +
           PadRight("ratio", 6) + PadLeft("width", 9) + PadLeft("t", 8) + PadLeft("ratio", 9) + "\n";
    std::vector<int> cases;
    for (const ElementSlenderness& e : d.elements) {
        out += PadLeft(std::to_string(e.column), 4) + " " + PadRight(DesignationOf(sheet, e.column), 6) +
               PadRight(e.element, 27) + PadRight(e.measure, 30) + PadRight(e.ratioName, 6) +
               PadLeft(FixedText(e.width), 9) + PadLeft(FixedText(e.thickness), 8) + PadLeft(FixedText(e.ratio), 9) +
               "\n";
        std::string compression = "           compression: " + CaseText(e.compressionCase, e.compressionAbsent);
        if (e.compressionCase != 0) {
            if (e.compressionCase == 2) compression += LimitText("kc", e.kc);
            compression += LimitText("\u03bbr", e.lambdaRCompression);
            if (!e.compressionClass.empty()) compression += ": " + e.compressionClass;
        }
        std::string flexure = "           flexure:     " + CaseText(e.flexureCase, e.flexureAbsent);
        if (e.flexureCase != 0) {
            if (e.flexureCase == 11) flexure += LimitText("kc", e.kc);
            if (std::isfinite(e.FL)) flexure += LimitText("FL", e.FL);
            flexure += LimitText("\u03bbp", e.lambdaP) + LimitText("\u03bbr", e.lambdaR);
            if (!e.flexureClass.empty()) flexure += ": " + e.flexureClass;
        }
        out += compression + "\n" + flexure + "\n";
        for (const int c : {e.compressionCase, e.flexureCase})
            if (c != 0 && std::find(cases.begin(), cases.end(), c) == cases.end()) cases.push_back(c);
    }
    std::sort(cases.begin(), cases.end());
    out += "  the cases:\n";
    for (const int c : cases)
        out += WrappedLine(
            "    " + std::to_string(c) + (c <= 9 ? " (B4.1a) " : " (B4.1b) ") + SlendernessCaseCaption(c),
            "              ");
    return out;
}

// ---- JSON ------------------------------------------------------------------

std::string IntArray(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

std::string PlasticAxisJson(const PlasticAxis& a, const char* lower, const char* upper, const std::string& indent) {
    std::vector<std::string> lines;
    for (const PlasticLedger& line : a.components)
        lines.push_back(JsonObject({{"column", std::to_string(line.column)},
                                    {std::string("area") + lower, JsonNumber(line.split.areaBelow)},
                                    {std::string("area") + upper, JsonNumber(line.split.areaAbove)},
                                    {std::string("firstMoment") + lower, JsonNumber(line.split.momentBelow)},
                                    {std::string("firstMoment") + upper, JsonNumber(line.split.momentAbove)}},
                                   indent + "    "));
    return JsonObject({{"components", JsonArray(lines, indent + "  ")}}, indent);
}

}  // namespace

std::string DesignLedgersText(const SectionSheetRecord& sheet, const DesignFiguresRecord& design) {
    return PlasticLedgerText(sheet, design) + JointsText(design) + SlendernessText(sheet, design) +
           ElementsText(sheet, design);
}

std::string SelfCheckText(const DesignFiguresRecord& design) { return "\nSelf-check\n  " + design.check.line + "\n"; }

std::vector<std::pair<std::string, std::string>> DesignLedgersJson(const DesignFiguresRecord& d) {
    std::vector<std::pair<std::string, std::string>> members;
    members.emplace_back(
        "plasticLedger",
        d.plastic.available
            ? JsonObject({{"aboutHorizontalAxis", PlasticAxisJson(d.plastic.x, "Below", "Above", "    ")},
                          {"aboutVerticalAxis", PlasticAxisJson(d.plastic.y, "Left", "Right", "    ")}},
                         "  ")
            : "null");
    std::vector<std::string> joints;
    for (const SectionJoint& j : d.joints.joints) {
        std::vector<int> shared;
        for (int m : j.sharedWith) shared.push_back(m + 1);
        joints.push_back(JsonObject(
            {{"orientation", JsonString(j.horizontal ? "horizontal" : "vertical")},
             {j.horizontal ? "y" : "x", JsonNumber(j.line)},
             {j.horizontal ? "fromX" : "fromY", JsonNumber(j.from)},
             {j.horizontal ? "toX" : "toY", JsonNumber(j.to)},
             {"length", JsonNumber(j.length)},
             {j.horizontal ? "columnBelow" : "columnLeft", std::to_string(j.lowerColumn)},
             {j.horizontal ? "columnAbove" : "columnRight", std::to_string(j.upperColumn)},
             {"separatesAlone", j.separatesAlone ? "true" : "false"},
             {"cutWithJoints", IntArray(shared)},
             {"closedCell", j.determinate ? "false" : "true"},
             {"cutsOffColumns", IntArray(j.farColumns)},
             {"firstMomentQ", JsonNumber(j.Q)},
             {"shearFlowPerShear", JsonNumber(j.flowPerShear)},
             {"linesInCut", std::to_string(j.sharedWith.size() + 1)},
             {"shearFlowPerShearOfLine", JsonNumber(j.flowPerShear / static_cast<double>(j.sharedWith.size() + 1))}},
            "    "));
    }
    members.emplace_back("joints", JsonArray(joints, "  "));
    std::vector<std::string> parts;
    for (const PartSlenderness& s : d.slenderness)
        parts.push_back(JsonObject({{"column", std::to_string(s.column)},
                                    {"part", JsonString(s.part)},
                                    {"widthMeasuredAs", JsonString(s.basis)},
                                    {"width", JsonNumber(s.width)},
                                    {"thickness", JsonNumber(s.thickness)},
                                    {"widthToThickness", JsonNumber(s.ratio)}},
                                   "    "));
    members.emplace_back("partSlenderness", JsonArray(parts, "  "));
    std::vector<std::string> elements;
    const auto caseJson = [](int number, const std::string& absent) {
        return number == 0 ? std::pair{std::string("null"), JsonString(absent)}
                           : std::pair{std::to_string(number), JsonString(SlendernessCaseCaption(number))};
    };
    const auto classJson = [](const std::string& c) { return c.empty() ? std::string("null") : JsonString(c); };
    for (const ElementSlenderness& e : d.elements) {
        const auto [compressionCase, compressionText] = caseJson(e.compressionCase, e.compressionAbsent);
        const auto [flexureCase, flexureText] = caseJson(e.flexureCase, e.flexureAbsent);
        elements.push_back(JsonObject({{"column", std::to_string(e.column)},
                                       {"element", JsonString(e.element)},
                                       {"ratioName", JsonString(e.ratioName)},
                                       {"widthMeasuredAs", JsonString(e.measure)},
                                       {"width", JsonNumber(e.width)},
                                       {"thickness", JsonNumber(e.thickness)},
                                       {"ratio", JsonNumber(e.ratio)},
                                       {"compressedSide", JsonString(e.side > 0   ? "top"
                                                                     : e.side < 0 ? "bottom"
                                                                                  : "either")},
                                       {"compressionCase", compressionCase},
                                       {"compressionCaseText", compressionText},
                                       {"lambdaRCompression", JsonNumber(e.lambdaRCompression)},
                                       {"compressionClass", classJson(e.compressionClass)},
                                       {"flexureCase", flexureCase},
                                       {"flexureCaseText", flexureText},
                                       {"kc", JsonNumber(e.kc)},
                                       {"FL", JsonNumber(e.FL)},
                                       {"lambdaP", JsonNumber(e.lambdaP)},
                                       {"lambdaR", JsonNumber(e.lambdaR)},
                                       {"flexureClass", classJson(e.flexureClass)}},
                                      "      "));
    }
    members.emplace_back("elementSlenderness",
                         JsonObject({{"E", JsonNumber(d.E)},
                                     {"Fy", d.capacities.given ? JsonNumber(d.capacities.fy) : "null"},
                                     {"elements", JsonArray(elements, "    ")}},
                                    "  "));
    std::vector<std::string> checks;
    for (const FigureCheck& f : d.check.figures)
        checks.push_back(JsonObject({{"figure", JsonString(f.name)},
                                     {"sheet", JsonNumber(f.sheet)},
                                     {"integrated", JsonNumber(f.integrated)},
                                     {"relativeDifference", JsonNumber(f.relative)}},
                                    "      "));
    members.emplace_back("selfCheck",
                         JsonObject({{"checked", d.check.done ? "true" : "false"},
                                     {"agreeingDigits", d.check.done ? std::to_string(d.check.digits) : "null"},
                                     {"line", JsonString(d.check.line)},
                                     {"figures", JsonArray(checks, "    ")}},
                                    "  "));
    return members;
}
