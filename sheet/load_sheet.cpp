#include "sheet/load_sheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/design/design_figures.h"
#include "model/number_text.h"
#include "sheet/json_text.h"
#include "sheet/sheet_columns.h"

namespace {

std::string CsvNumber(double value) { return FullText(value).value_or(""); }

std::string Number(double value);

std::string PointJson(const StressPoint& p, const std::string& indent) {
    return JsonObject({{"x", JsonNumber(p.x)},
                       {"y", JsonNumber(p.y)},
                       {"where", JsonString(p.where)},
                       {"normalStress", JsonNumber(p.sigma)},
                       {"shearStress", Number(p.tau)},
                       {"vonMisesStress", Number(p.vonMises)},
                       {"sharpReentrantCorner", p.sharpCorner ? "true" : "false"}},
                      indent);
}

std::string PeakJson(const StressPeak& p, const std::string& indent) {
    if (!std::isfinite(p.value)) return "null";
    return JsonObject({{"value", Number(p.value)},
                       {"x", Number(p.x)},
                       {"y", Number(p.y)},
                       {"atSharpReentrantCorner", p.atCorner ? "true" : "false"}},
                      indent);
}

std::string Number(double value) { return std::isfinite(value) ? JsonNumber(value) : "null"; }

std::string At(const StressPoint& p) { return "(" + FixedText(p.x) + ", " + FixedText(p.y) + "), " + p.where; }

// The extreme stress of the points at index, as a note's words.
std::string Extreme(const LoadCaseEffects& e, int index, const char* what) {
    if (index < 0) return std::string("no ") + what;
    const StressPoint& p = e.points[static_cast<size_t>(index)];
    return std::string("greatest ") + what + " " + FixedText(p.sigma) + " ksi at " + At(p);
}

std::string PeakAt(const StressPeak& p) { return "(" + FixedText(p.x) + ", " + FixedText(p.y) + ")"; }

// The shear stress notes of a case: its greatest tau and von Mises, and
// beside each at a sharp re-entrant corner the greatest away from them.
std::vector<std::string> ShearNotes(const CaseShearStress& s) {
    if (!s.available) return {"No shear stress: " + s.why + "."};
    std::vector<std::string> notes = {"Shear stress by finite elements at " + std::to_string(s.nodes) +
                                      " nodes, Vx and Vy through the shear centre, T about it."};
    const auto peak = [&](const char* what, const StressPeak& p, const StressPeak& away) {
        notes.push_back(std::string("Greatest ") + what + " = " + FixedText(p.value) + " ksi at " + PeakAt(p) +
                        (p.atCorner ? ", at a sharp re-entrant corner, where the elastic stress has no finite value "
                                      "and the mesh's grows as it refines."
                                    : "."));
        if (p.atCorner)
            notes.push_back(
                std::string("Greatest ") + what + " away from the re-entrant corners = " +
                (std::isfinite(away.value) ? FixedText(away.value) + " ksi at " + PeakAt(away) : std::string("none")) +
                ".");
    };
    if (s.peaks.tau.value == 0) notes.push_back("\u03c4 = 0 everywhere: the case has no shear force or torque.");
    else peak("\u03c4", s.peaks.tau, s.peaks.tauAway);
    peak("von Mises \u03c3vm", s.peaks.vonMises, s.peaks.vonMisesAway);
    return notes;
}

LoadSheetTable ForcesTable(const LoadEffectsRecord& loads) {
    LoadSheetTable t;
    t.caption = "Load cases: forces and moments";
    t.notes = {
        std::string("Signs: ") + kLoadSignConvention + ".",
        "\u03c3 = N/A + a\u00b7dx + b\u00b7dy, dx = x \u2212 Xbar, dy = y \u2212 Ybar, with b = (\u2212Mx\u00b7Iy + "
        "My\u00b7Ixy) / (Ix\u00b7Iy \u2212 Ixy\u00b2) and a = (\u2212My\u00b7Ix + Mx\u00b7Ixy) / (Ix\u00b7Iy \u2212 "
        "Ixy\u00b2).",
        "q = |Vy\u00b7(Iy\u00b7Qx \u2212 Ixy\u00b7Qy) + Vx\u00b7(Ix\u00b7Qy \u2212 Ixy\u00b7Qx)| / (Ix\u00b7Iy \u2212 "
        "Ixy\u00b2), Qx and Qy the first moments about Ybar and Xbar of the material the cut frees; a cut across "
        "several joint lines shares its q among them.",
        "\u03c4 from the torsion analysis's warping and shear functions; von Mises \u03c3vm = \u221a(\u03c3\u00b2 + "
        "3\u03c4\u00b2)."};
    t.columns = {{"case", "", false},   {"given", "", false},  {"N", "kips"},         {"Vx", "kips"},
                 {"Vy", "kips"},        {"Mx", "kip\u00b7in"}, {"Mx", "kip\u00b7ft"}, {"My", "kip\u00b7in"},
                 {"My", "kip\u00b7ft"}, {"T", "kip\u00b7in"}};
    for (const LoadCaseEffects& e : loads.cases) {
        const LoadCase& l = e.load;
        t.rows.push_back({l.name, l.line > 0 ? "deck line " + std::to_string(l.line) : "--load", FixedText(l.N),
                          FixedText(l.Vx), FixedText(l.Vy), FixedText(l.Mx), FixedText(l.Mx / kInchesPerFoot),
                          FixedText(l.My), FixedText(l.My / kInchesPerFoot), FixedText(l.T)});
    }
    return t;
}

LoadSheetTable StressTable(const LoadCaseEffects& e) {
    LoadSheetTable t;
    t.caption = "Load case " + e.load.name + ": normal stress" +
                (e.shear.available ? ", shear and von Mises stress" : "");
    if (!e.available) {
        t.notes.push_back("No stresses: " + e.why + ".");
        return t;
    }
    t.notes.push_back("N/A = " + FixedText(e.axial) + " ksi, a = " + FixedText(e.a, 5) +
                      " ksi/in, b = " + FixedText(e.b, 5) + " ksi/in.");
    std::string extremes = Extreme(e, e.tension, "tension") + "; " + Extreme(e, e.compression, "compression") + ".";
    extremes[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(extremes[0])));
    t.notes.push_back(extremes);
    const NeutralAxis& n = e.neutralAxis;
    if (n.exists)
        t.notes.push_back("Neutral axis (\u03c3 = 0) through (" + FixedText(n.x) + ", " + FixedText(n.y) + ") at " +
                          FixedText(n.angle) + " degrees anticlockwise from the x axis" +
                          (n.crosses ? "." : "; it misses the section."));
    else if (e.axial != 0) t.notes.push_back("No neutral axis: the stress is uniform.");
    else t.notes.push_back("No neutral axis: no normal stress.");
    for (const std::string& note : ShearNotes(e.shear)) t.notes.push_back(note);
    const bool shear = e.shear.available;
    t.columns = {{"x", "in"}, {"y", "in"}, {"\u03c3", "ksi"}};
    if (shear) t.columns.insert(t.columns.end(), {{"\u03c4", "ksi"}, {"\u03c3vm", "ksi"}});
    t.columns.push_back({"point", "", false});
    for (size_t i = 0; i < e.points.size(); ++i) {
        const StressPoint& p = e.points[i];
        const int at = static_cast<int>(i);
        std::vector<std::string> row = {FixedText(p.x), FixedText(p.y), FixedText(p.sigma)};
        if (shear) row.insert(row.end(), {FixedText(p.tau), FixedText(p.vonMises)});
        row.push_back(p.where +
                      (at == e.tension       ? ": greatest tension"
                       : at == e.compression ? ": greatest compression"
                                             : "") +
                      (p.sharpCorner ? " (sharp re-entrant corner: \u03c4 has no finite value)" : ""));
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::string ShareText(const JointFlow& f) {
    if (f.lines == 1) return "the whole cut's";
    return f.shareExact ? "equal, exact by symmetry" : "equal, assumed: statics cannot split this closed cell";
}

LoadSheetTable FlowTable(const LoadCaseEffects& e) {
    LoadSheetTable t;
    t.caption = "Load case " + e.load.name + ": shear flow per weld line";
    t.notes.push_back(
        "Q of the material the joint's cut frees; a cut across several joint lines carries q of the cut, each "
        "line its share.");
    t.columns = {{"joint", ""},          {"Qx", "in\u00b3"},       {"Qy", "in\u00b3"},  {"lines", "in cut"},
                 {"q of cut", "kip/in"}, {"q per line", "kip/in"}, {"share", "", false}};
    for (const JointFlow& f : e.flows) {
        const std::string joint = std::to_string(f.joint + 1);
        if (!f.determinate) {
            t.rows.push_back(
                {joint, "-", "-", std::to_string(f.lines), "-", "-", "a closed cell: no shear flow by statics"});
            continue;
        }
        t.rows.push_back({joint, FixedText(f.Qx), FixedText(f.Qy), std::to_string(f.lines), FixedText(f.qCut),
                          FixedText(f.qLine), ShareText(f)});
    }
    return t;
}

LoadSheetTable WeldTable(const LoadCaseEffects& e, const WeldRequest& request) {
    LoadSheetTable t;
    t.caption = "Load case " + e.load.name + ": fillet welds for FEXX = " + FixedText(request.electrode) +
                " ksi (AISC 360)";
    double strength = 0;
    for (const JointFlow& f : e.flows)
        if (f.determinate && f.weld.sized) strength = f.weld.strengthPerSize;
    t.notes.push_back(
        "Two fillets to a line, one along each edge of the contact. J2.4: \u03c6Rn = "
        "0.75\u00b70.60\u00b7FEXX\u00b70.707\u00b7w" +
        (strength > 0 ? " = " + FixedText(strength, 3) + " kip/in per inch of w" : std::string()) +
        "; w needed = q per line / (2\u00b7\u03c6Rn per inch of w); w adopted: that, rounded up to 1/16 in, and no "
        "less than the least.");
    t.notes.push_back(
        "Table J2.4: the least size for the thinner part joined, t. J2.2b: the greatest along an edge of "
        "material t thick, t below 1/4 in and t \u2212 1/16 in from 1/4 in; none at a T-joint.");
    if (request.segment > 0)
        t.notes.push_back("J2.2b: intermittent segments of L = " + FixedText(request.segment) +
                          " in, at least 4\u00b7w and 1.5 in long; pitch, centre to centre, at most "
                          "2\u00b7\u03c6Rn\u00b7L / q per line.");
    t.columns = {{"joint", ""},
                 {"q per line", "kip/in"},
                 {"w needed", "in, J2.4"},
                 {"t", "in"},
                 {"least w", "in, Table J2.4"},
                 {"greatest w", "in, J2.2b"},
                 {"edge of", "", false},
                 {"w adopted", "in"}};
    if (request.segment > 0) {
        t.columns.push_back({"least segment", "in, J2.2b"});
        t.columns.push_back({"pitch", "in, J2.2b"});
    }
    for (const JointFlow& f : e.flows) {
        if (!f.determinate) continue;
        const FilletWeld& w = f.weld;
        const std::string joint = std::to_string(f.joint + 1);
        if (!w.sized) {
            t.notes.push_back("Joint " + joint + ": no weld sized, the parts there are not plates of one thickness.");
            std::vector<std::string> row = {joint, FixedText(f.qLine), "-", "-", "-", "-", "-", "not sized"};
            if (request.segment > 0) row.insert(row.end(), {"-", "-"});
            t.rows.push_back(std::move(row));
            continue;
        }
        std::vector<std::string> row = {joint,
                                        FixedText(f.qLine),
                                        FixedText(w.required, 4),
                                        SizeText(w.thinner),
                                        SizeText(w.least),
                                        w.alongEdge ? SizeText(w.greatest) : "none",
                                        w.alongEdge ? "column " + std::to_string(w.edgeColumn) : "a T-joint",
                                        SizeText(w.size) + (w.fits ? "" : " > greatest")};
        if (!w.fits)
            t.notes.push_back("Joint " + joint +
                              ": the size adopted is above the greatest along the edge (J2.2b): the joint needs "
                              "another weld.");
        if (request.segment > 0) {
            row.push_back(FixedText(w.leastSegment));
            if (!w.segmentLongEnough) {
                row.push_back("-");
                t.notes.push_back("Joint " + joint + ": segments of " + FixedText(w.segment) +
                                  " in are SHORTER than the least, " + FixedText(w.leastSegment) +
                                  " in (J2.2b: 4\u00b7w and 1.5 in).");
            } else {
                row.push_back(std::isfinite(w.pitch) ? FixedText(w.pitch) : "any");
                if (!std::isfinite(w.pitch))
                    t.notes.push_back("Joint " + joint + ": no shear flow, any pitch the other rules allow.");
            }
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// Words wrapped to lines of at most width characters after the indent, the
// lines after the first indented two more. A formula is not broken before an
// operator or a comparison, nor after "=" or "(".
std::string Wrapped(const std::string& text, const std::string& indent, size_t width) {
    std::vector<std::string> units;
    size_t at = 0;
    while (at < text.size()) {
        size_t space = text.find(' ', at);
        if (space == std::string::npos) space = text.size();
        const std::string word = text.substr(at, space - at);
        at = space + 1;
        const bool leansBack = !word.empty() && (std::string_view("=<>+/").find(word[0]) != std::string_view::npos ||
                                                 word.starts_with("\u2212") || word.starts_with("\u00b7"));
        if (!units.empty() && (leansBack || units.back().ends_with("=") || units.back().ends_with("(")))
            units.back() += " " + word;
        else units.push_back(word);
    }
    std::string out, line;
    for (const std::string& unit : units) {
        if (!line.empty() && DisplayWidth(line) + 1 + DisplayWidth(unit) > width) {
            out += (out.empty() ? indent : indent + "  ") + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + unit;
    }
    if (!line.empty()) out += (out.empty() ? indent : indent + "  ") + line + "\n";
    return out;
}

std::string TrimmedLine(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

std::string TableText(const LoadSheetTable& t) {
    constexpr size_t kNoteWidth = 110;
    std::string out = "\n  " + t.caption + "\n";
    for (const std::string& note : t.notes) out += Wrapped(note, "    ", kNoteWidth);
    if (t.columns.empty()) return out;
    std::vector<size_t> widths;
    bool units = false;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        size_t w = std::max(DisplayWidth(t.columns[i].heading), DisplayWidth(t.columns[i].unit));
        for (const std::vector<std::string>& row : t.rows)
            if (i < row.size()) w = std::max(w, DisplayWidth(row[i]));
        widths.push_back(w);
        units = units || !t.columns[i].unit.empty();
    }
    const auto line = [&](const auto& cell) {
        std::string text = "    ";
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const std::string value = cell(i);
            const size_t pad = widths[i] - std::min(widths[i], DisplayWidth(value));
            text += (i ? "  " : "") +
                    (t.columns[i].number ? std::string(pad, ' ') + value : value + std::string(pad, ' '));
        }
        return TrimmedLine(text);
    };
    out += line([&](size_t i) { return t.columns[i].heading; });
    if (units) out += line([&](size_t i) { return t.columns[i].unit; });
    for (const std::vector<std::string>& row : t.rows)
        out += line([&](size_t i) { return i < row.size() ? row[i] : std::string(); });
    return out;
}

}  // namespace

std::vector<LoadSheetTable> LoadSheetTables(const SheetRecord& r) {
    const LoadEffectsRecord& loads = r.loads;
    if (loads.cases.empty()) return {};
    std::vector<LoadSheetTable> tables = {ForcesTable(loads)};
    for (const LoadCaseEffects& e : loads.cases) {
        tables.push_back(StressTable(e));
        if (!e.available || e.flows.empty()) continue;
        tables.push_back(FlowTable(e));
        const bool anyLine = std::any_of(e.flows.begin(), e.flows.end(),
                                         [](const JointFlow& f) { return f.determinate; });
        if (loads.welds.electrode > 0 && anyLine) tables.push_back(WeldTable(e, loads.welds));
    }
    return tables;
}

std::string LoadCasesText(const SheetRecord& r) {
    const std::vector<LoadSheetTable> tables = LoadSheetTables(r);
    if (tables.empty()) return "";
    std::string out = "\nLoad cases: normal stress and shear flow\n";
    for (const LoadSheetTable& t : tables) out += TableText(t);
    return out;
}

std::string LoadCasesJson(const SheetRecord& r) {
    std::vector<std::string> cases;
    for (const LoadCaseEffects& e : r.loads.cases) {
        const LoadCase& l = e.load;
        std::vector<std::pair<std::string, std::string>> members = {
            {"name", JsonString(l.name)},  {"deckLine", l.line > 0 ? std::to_string(l.line) : "null"},
            {"text", JsonString(l.text)},  {"axialForce", JsonNumber(l.N)},
            {"momentX", JsonNumber(l.Mx)}, {"momentXKipFt", JsonNumber(l.Mx / kInchesPerFoot)},
            {"momentY", JsonNumber(l.My)}, {"momentYKipFt", JsonNumber(l.My / kInchesPerFoot)},
            {"shearX", JsonNumber(l.Vx)},  {"shearY", JsonNumber(l.Vy)},
            {"torque", JsonNumber(l.T)},   {"stressesFound", e.available ? "true" : "false"}};
        if (!e.available) {
            members.emplace_back("why", JsonString(e.why));
            cases.push_back(JsonObject(members, "    "));
            continue;
        }
        members.emplace_back("axialStress", JsonNumber(e.axial));
        members.emplace_back("stressPerInchX", JsonNumber(e.a));
        members.emplace_back("stressPerInchY", JsonNumber(e.b));
        members.emplace_back("greatestTension",
                             e.tension >= 0 ? PointJson(e.points[static_cast<size_t>(e.tension)], "    ") : "null");
        members.emplace_back(
            "greatestCompression",
            e.compression >= 0 ? PointJson(e.points[static_cast<size_t>(e.compression)], "    ") : "null");
        const NeutralAxis& n = e.neutralAxis;
        members.emplace_back("neutralAxis", n.exists ? JsonObject({{"x", JsonNumber(n.x)},
                                                                   {"y", JsonNumber(n.y)},
                                                                   {"angle", JsonNumber(n.angle)},
                                                                   {"crossesSection", n.crosses ? "true" : "false"}},
                                                                  "    ")
                                                     : "null");
        std::vector<std::string> points;
        for (const StressPoint& p : e.points) points.push_back(PointJson(p, "      "));
        members.emplace_back("points", JsonArray(points, "    "));
        std::vector<std::string> flows;
        for (const JointFlow& f : e.flows)
            flows.push_back(
                JsonObject({{"joint", std::to_string(f.joint + 1)},
                            {"closedCell", f.determinate ? "false" : "true"},
                            {"firstMomentQx", f.determinate ? JsonNumber(f.Qx) : "null"},
                            {"firstMomentQy", f.determinate ? JsonNumber(f.Qy) : "null"},
                            {"linesInCut", std::to_string(f.lines)},
                            {"shearFlowOfCut", f.determinate ? JsonNumber(f.qCut) : "null"},
                            {"shearFlowOfLine", f.determinate ? JsonNumber(f.qLine) : "null"},
                            {"shareExact", f.shareExact ? "true" : "false"},
                            {"fillet", r.loads.welds.electrode > 0 && f.weld.sized
                                           ? JsonObject({{"thinnerPart", JsonNumber(f.weld.thinner)},
                                                         {"edgeColumn", std::to_string(f.weld.edgeColumn)},
                                                         {"edgeThickness", JsonNumber(f.weld.edgeThickness)},
                                                         {"requiredSize", JsonNumber(f.weld.required)},
                                                         {"leastSizeTableJ2_4", JsonNumber(f.weld.least)},
                                                         {"greatestSizeJ2_2b", Number(f.weld.greatest)},
                                                         {"continuousSize", JsonNumber(f.weld.size)},
                                                         {"fitsAlongEdge", f.weld.fits ? "true" : "false"},
                                                         {"segment", JsonNumber(f.weld.segment)},
                                                         {"leastSegmentJ2_2b", JsonNumber(f.weld.leastSegment)},
                                                         {"pitch", f.weld.segment > 0 ? Number(f.weld.pitch) : "null"}},
                                                        "        ")
                                           : "null"}},
                           "      "));
        members.emplace_back("jointShearFlow", JsonArray(flows, "    "));
        const CaseShearStress& sh = e.shear;
        members.emplace_back("shearStressFound", sh.available ? "true" : "false");
        if (!sh.available) members.emplace_back("whyNoShearStress", JsonString(sh.why));
        else
            members.emplace_back(
                "shearStress",
                JsonObject({{"nodes", std::to_string(sh.nodes)},
                            {"sharpReentrantCorners", sh.corners ? "true" : "false"},
                            {"greatest", PeakJson(sh.peaks.tau, "      ")},
                            {"greatestAwayFromCorners", PeakJson(sh.peaks.tauAway, "      ")},
                            {"greatestVonMises", PeakJson(sh.peaks.vonMises, "      ")},
                            {"greatestVonMisesAwayFromCorners", PeakJson(sh.peaks.vonMisesAway, "      ")}},
                           "    "));
        cases.push_back(JsonObject(members, "    "));
    }
    return JsonArray(cases, "  ");
}

void LoadCasesCsv(const SheetRecord& r, const LoadCsvRow& row) {
    for (const LoadCaseEffects& e : r.loads.cases) {
        const LoadCase& l = e.load;
        row("load", l.name, "N", CsvNumber(l.N), "kips");
        row("load", l.name, "Mx", CsvNumber(l.Mx), "kip*in");
        row("load", l.name, "My", CsvNumber(l.My), "kip*in");
        row("load", l.name, "Vx", CsvNumber(l.Vx), "kips");
        row("load", l.name, "Vy", CsvNumber(l.Vy), "kips");
        row("load", l.name, "T", CsvNumber(l.T), "kip*in");
        if (!e.available) {
            row("load", l.name, "noStresses", e.why, "");
            continue;
        }
        row("load", l.name, "axialStress", CsvNumber(e.axial), "ksi");
        if (e.tension >= 0) {
            const StressPoint& p = e.points[static_cast<size_t>(e.tension)];
            row("load", l.name, "greatestTension", CsvNumber(p.sigma), "ksi");
            row("load", l.name, "greatestTension.x", CsvNumber(p.x), "in");
            row("load", l.name, "greatestTension.y", CsvNumber(p.y), "in");
        }
        if (e.compression >= 0) {
            const StressPoint& p = e.points[static_cast<size_t>(e.compression)];
            row("load", l.name, "greatestCompression", CsvNumber(p.sigma), "ksi");
            row("load", l.name, "greatestCompression.x", CsvNumber(p.x), "in");
            row("load", l.name, "greatestCompression.y", CsvNumber(p.y), "in");
        }
        if (e.neutralAxis.exists) {
            row("load", l.name, "neutralAxis.x", CsvNumber(e.neutralAxis.x), "in");
            row("load", l.name, "neutralAxis.y", CsvNumber(e.neutralAxis.y), "in");
            row("load", l.name, "neutralAxis.angle", CsvNumber(e.neutralAxis.angle), "deg");
        }
        const CaseShearStress& sh = e.shear;
        if (!sh.available) row("load", l.name, "noShearStress", sh.why, "");
        const auto peak = [&](const std::string& name, const StressPeak& p) {
            if (!std::isfinite(p.value)) return;
            row("loadShearStress", l.name, name, CsvNumber(p.value), "ksi");
            row("loadShearStress", l.name, name + ".x", CsvNumber(p.x), "in");
            row("loadShearStress", l.name, name + ".y", CsvNumber(p.y), "in");
            row("loadShearStress", l.name, name + ".atSharpReentrantCorner", p.atCorner ? "1" : "0", "");
        };
        if (sh.available) {
            row("loadShearStress", l.name, "nodes", std::to_string(sh.nodes), "");
            peak("greatestTau", sh.peaks.tau);
            peak("greatestTauAwayFromCorners", sh.peaks.tauAway);
            peak("greatestVonMises", sh.peaks.vonMises);
            peak("greatestVonMisesAwayFromCorners", sh.peaks.vonMisesAway);
        }
        for (size_t i = 0; i < e.points.size(); ++i) {
            const StressPoint& p = e.points[i];
            const std::string n = "point" + std::to_string(i + 1);
            row("loadStress", l.name, n + ".x", CsvNumber(p.x), "in");
            row("loadStress", l.name, n + ".y", CsvNumber(p.y), "in");
            row("loadStress", l.name, n + ".sigma", CsvNumber(p.sigma), "ksi");
            if (!std::isfinite(p.tau)) continue;
            row("loadStress", l.name, n + ".tau", CsvNumber(p.tau), "ksi");
            row("loadStress", l.name, n + ".vonMises", CsvNumber(p.vonMises), "ksi");
        }
        for (const JointFlow& f : e.flows) {
            if (!f.determinate) continue;
            const std::string n = "joint" + std::to_string(f.joint + 1);
            row("loadShearFlow", l.name, n + ".qCut", CsvNumber(f.qCut), "kip/in");
            row("loadShearFlow", l.name, n + ".linesInCut", std::to_string(f.lines), "");
            row("loadShearFlow", l.name, n + ".qLine", CsvNumber(f.qLine), "kip/in");
            if (!(r.loads.welds.electrode > 0) || !f.weld.sized) continue;
            const FilletWeld& w = f.weld;
            row("loadWeld", l.name, n + ".requiredSize", CsvNumber(w.required), "in");
            row("loadWeld", l.name, n + ".leastSize.TableJ2.4", CsvNumber(w.least), "in");
            if (w.alongEdge) row("loadWeld", l.name, n + ".greatestSize.J2.2b", CsvNumber(w.greatest), "in");
            row("loadWeld", l.name, n + ".continuousSize", CsvNumber(w.size), "in");
            if (w.segment > 0) {
                row("loadWeld", l.name, n + ".leastSegment.J2.2b", CsvNumber(w.leastSegment), "in");
                if (std::isfinite(w.pitch)) row("loadWeld", l.name, n + ".pitch", CsvNumber(w.pitch), "in");
            }
        }
    }
}
