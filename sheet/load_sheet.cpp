#include "sheet/load_sheet.h"

#include <cmath>

#include "model/design/design_figures.h"
#include "model/number_text.h"
#include "sheet/json_text.h"
#include "sheet/sheet_columns.h"

namespace {

std::string Kft(double kipIn) { return FixedText(kipIn / kInchesPerFoot); }

std::string At(const StressPoint& p) { return "(" + FixedText(p.x) + ", " + FixedText(p.y) + "), " + p.where; }

std::string ShareText(const JointFlow& f) {
    return f.shareExact ? "equal shares, exact by symmetry"
                        : "equal shares assumed: statics cannot split this cut (a closed cell)";
}

std::string CsvNumber(double value) { return FullText(value).value_or(""); }

std::string Object(const std::vector<std::pair<std::string, std::string>>& members, const std::string& indent) {
    std::string out = "{";
    for (size_t i = 0; i < members.size(); ++i)
        out += (i ? ",\n" : "\n") + indent + "  " + JsonString(members[i].first) + ": " + members[i].second;
    return out + "\n" + indent + "}";
}

std::string Array(const std::vector<std::string>& items, const std::string& indent) {
    if (items.empty()) return "[]";
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n" : "\n") + indent + "  " + items[i];
    return out + "\n" + indent + "]";
}

std::string Number(double value);

std::string PointJson(const StressPoint& p, const std::string& indent) {
    return Object({{"x", JsonNumber(p.x)},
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
    return Object({{"value", Number(p.value)},
                   {"x", Number(p.x)},
                   {"y", Number(p.y)},
                   {"atSharpReentrantCorner", p.atCorner ? "true" : "false"}},
                  indent);
}

// A size in inches with its sixteenths: "0.3125 (5/16)".
std::string SizeText(double inches) {
    const double sixteenths = std::round(inches * 16);
    std::string out = FixedText(inches, 4);
    if (std::fabs(sixteenths - inches * 16) < 1e-9 && sixteenths > 0) {
        int n = static_cast<int>(sixteenths), d = 16;
        while (n % 2 == 0 && d > 1) n /= 2, d /= 2;
        out += " (" + std::to_string(n) + "/" + std::to_string(d) + ")";
    }
    return out;
}

std::string WeldText(const FilletWeld& w) {
    if (!w.sized) return "      welds: none sized, the parts here are not plates of one thickness\n";
    std::string out = "      fillet welds, two to the line: need " + FixedText(w.required, 4) +
                      " in (J2.4: \u03c6Rn = 0.75\u00b70.60\u00b7FEXX\u00b70.707\u00b7w = " +
                      FixedText(w.strengthPerSize, 3) + " kip/in per inch of w);\n      least " + SizeText(w.least) +
                      " for t = " + FixedText(w.thinner) + " (Table J2.4); " +
                      (w.alongEdge ? "greatest " + SizeText(w.greatest) + " along the edge of column " +
                                         std::to_string(w.edgeColumn) + " (J2.2b)\n"
                                   : std::string("no edge along the fillets, a T-joint (J2.2b sets no greatest)\n"));
    out += "      continuous: w = " + SizeText(w.size) + " in" +
           (w.fits ? "" : ", ABOVE the greatest along the edge (J2.2b): the joint needs another weld") + "\n";
    if (w.segment > 0) {
        out += "      intermittent " + SizeText(w.size) + " x " + FixedText(w.segment) + " in: ";
        if (!w.segmentLongEnough)
            out += "segments SHORTER than the least " + FixedText(w.leastSegment) + " in (J2.2b: 4w and 1.5 in)\n";
        else if (!std::isfinite(w.pitch)) out += "no shear flow, any pitch the other rules allow\n";
        else
            out += "pitch at most " + FixedText(w.pitch) + " in (least segment " + FixedText(w.leastSegment) +
                   " in, J2.2b)\n";
    }
    return out;
}

std::string Number(double value) { return std::isfinite(value) ? JsonNumber(value) : "null"; }

std::string PeakAt(const StressPeak& p) { return "(" + FixedText(p.x) + ", " + FixedText(p.y) + ")"; }

// The shear stress lines of a case: its greatest tau and von Mises, and
// beside each at a sharp re-entrant corner the greatest away from them.
std::string ShearText(const CaseShearStress& s) {
    if (!s.available) return "    shear stress: none, " + s.why + "\n";
    std::string out = "    shear stress by finite elements, at " + std::to_string(s.nodes) +
                      " nodes (Vx, Vy through the shear centre, T about it):\n";
    const auto peak = [&](const char* what, const StressPeak& p, const StressPeak& away) {
        std::string line = std::string("      greatest ") + what + " = " + FixedText(p.value) + " ksi at " + PeakAt(p);
        if (!p.atCorner) return line + "\n";
        line +=
            ", at a sharp re-entrant corner,\n        where the elastic stress has no finite value and the "
            "mesh's grows as it refines;\n";
        return line + "      greatest " + what + " away from the re-entrant corners = " +
               (std::isfinite(away.value) ? FixedText(away.value) + " ksi at " + PeakAt(away) : std::string("none")) +
               "\n";
    };
    if (s.peaks.tau.value == 0) out += "      \u03c4 = 0 everywhere: the case has no shear force or torque\n";
    else out += peak("\u03c4", s.peaks.tau, s.peaks.tauAway);
    out += peak("von Mises \u221a(\u03c3\u00b2 + 3\u03c4\u00b2)", s.peaks.vonMises, s.peaks.vonMisesAway);
    return out;
}

}  // namespace

std::string LoadCasesText(const SheetRecord& r) {
    const LoadEffectsRecord& loads = r.loads;
    if (loads.cases.empty()) return "";
    std::string out = "\nLoad cases: normal stress and shear flow\n";
    if (loads.welds.electrode > 0)
        out += "  fillet welds for an electrode of FEXX = " + FixedText(loads.welds.electrode) +
               " ksi, by AISC 360 (J2.4, Table J2.4, J2.2b)\n";
    // The convention on two lines, broken after its moments.
    const std::string_view signs = kLoadSignConvention;
    const size_t shears = signs.find("; Vx");
    out += "  signs: " + std::string(signs.substr(0, shears + 1)) + "\n        " +
           std::string(signs.substr(shears + 2)) + "\n";
    out +=
        "  forces in kips, moments in kip\u00b7in (kip\u00b7ft beside), stresses in ksi, shear flow in kip/in\n"
        "  \u03c3 = N/A + a\u00b7dx + b\u00b7dy, dx = x \u2212 Xbar, dy = y \u2212 Ybar, with\n"
        "  b = (\u2212Mx\u00b7Iy + My\u00b7Ixy) / (Ix\u00b7Iy \u2212 Ixy\u00b2), a = (\u2212My\u00b7Ix + Mx\u00b7Ixy) "
        "/ (Ix\u00b7Iy \u2212 Ixy\u00b2)\n"
        "  q = |Vy\u00b7(Iy\u00b7Qx \u2212 Ixy\u00b7Qy) + Vx\u00b7(Ix\u00b7Qy \u2212 Ixy\u00b7Qx)| / (Ix\u00b7Iy "
        "\u2212 Ixy\u00b2), Qx and Qy\n"
        "  the first moments about Ybar and Xbar of the material the cut frees\n"
        "  \u03c4 from the torsion analysis's warping and shear functions, \u03c3vm = \u221a(\u03c3\u00b2 + "
        "3\u03c4\u00b2) (von Mises)\n";
    for (const LoadCaseEffects& e : loads.cases) {
        const LoadCase& l = e.load;
        out += "\n  load case " + l.name + (l.line > 0 ? " (deck line " + std::to_string(l.line) + ")" : " (--load)") +
               "\n";
        out += "    N = " + FixedText(l.N) + " kips, Vx = " + FixedText(l.Vx) + " kips, Vy = " + FixedText(l.Vy) +
               " kips\n";
        out += "    Mx = " + FixedText(l.Mx) + " kip\u00b7in (" + Kft(l.Mx) + " kip\u00b7ft), My = " + FixedText(l.My) +
               " kip\u00b7in (" + Kft(l.My) + " kip\u00b7ft), T = " + FixedText(l.T) + " kip\u00b7in\n";
        if (!e.available) {
            out += "    no stresses: " + e.why + "\n";
            continue;
        }
        out += "    N/A = " + FixedText(e.axial) + " ksi, a = " + FixedText(e.a, 5) +
               " ksi/in, b = " + FixedText(e.b, 5) + " ksi/in\n";
        out += "    greatest tension: " +
               (e.tension >= 0 ? FixedText(e.points[static_cast<size_t>(e.tension)].sigma) + " ksi at " +
                                     At(e.points[static_cast<size_t>(e.tension)])
                               : std::string("none")) +
               "\n";
        out += "    greatest compression: " +
               (e.compression >= 0 ? FixedText(e.points[static_cast<size_t>(e.compression)].sigma) + " ksi at " +
                                         At(e.points[static_cast<size_t>(e.compression)])
                                   : std::string("none")) +
               "\n";
        const NeutralAxis& n = e.neutralAxis;
        if (n.exists)
            out += "    neutral axis (\u03c3 = 0): through (" + FixedText(n.x) + ", " + FixedText(n.y) + ") at " +
                   FixedText(n.angle) + " degrees anticlockwise from the x axis" +
                   (n.crosses ? "" : "; it misses the section") + "\n";
        else if (e.axial != 0) out += "    neutral axis: none, the stress is uniform\n";
        else out += "    neutral axis: none, no normal stress\n";
        out += ShearText(e.shear);
        const bool shear = e.shear.available;
        out += "    " + PadRight("x", 10) + PadLeft("y", 10) + PadLeft("\u03c3 ksi", 12) +
               (shear ? PadLeft("\u03c4 ksi", 12) + PadLeft("\u03c3vm ksi", 12) : "") + "  point\n";
        for (const StressPoint& p : e.points)
            out += "    " + PadRight(FixedText(p.x), 10) + PadLeft(FixedText(p.y), 10) +
                   PadLeft(FixedText(p.sigma), 12) +
                   (shear ? PadLeft(FixedText(p.tau), 12) + PadLeft(FixedText(p.vonMises), 12) : "") + "  " + p.where +
                   (p.sharpCorner ? " (sharp re-entrant corner: \u03c4 has no finite value)" : "") + "\n";
        for (const JointFlow& f : e.flows) {
            out += "    joint " + std::to_string(f.joint + 1) + ": ";
            if (!f.determinate) {
                out += "a closed cell, no shear flow by statics\n";
                continue;
            }
            out += "Qx = " + FixedText(f.Qx) + " in\u00b3, Qy = " + FixedText(f.Qy) + " in\u00b3, ";
            if (f.lines == 1) out += "q = " + FixedText(f.qCut) + " kip/in\n";
            else
                out += "the cut of " + std::to_string(f.lines) + " lines carries q = " + FixedText(f.qCut) +
                       " kip/in, this line " + FixedText(f.qLine) + " kip/in (" + ShareText(f) + ")\n";
            if (r.loads.welds.electrode > 0) out += WeldText(f.weld);
        }
    }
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
            cases.push_back(Object(members, "    "));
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
        members.emplace_back("neutralAxis", n.exists ? Object({{"x", JsonNumber(n.x)},
                                                               {"y", JsonNumber(n.y)},
                                                               {"angle", JsonNumber(n.angle)},
                                                               {"crossesSection", n.crosses ? "true" : "false"}},
                                                              "    ")
                                                     : "null");
        std::vector<std::string> points;
        for (const StressPoint& p : e.points) points.push_back(PointJson(p, "      "));
        members.emplace_back("points", Array(points, "    "));
        std::vector<std::string> flows;
        for (const JointFlow& f : e.flows)
            flows.push_back(
                Object({{"joint", std::to_string(f.joint + 1)},
                        {"closedCell", f.determinate ? "false" : "true"},
                        {"firstMomentQx", f.determinate ? JsonNumber(f.Qx) : "null"},
                        {"firstMomentQy", f.determinate ? JsonNumber(f.Qy) : "null"},
                        {"linesInCut", std::to_string(f.lines)},
                        {"shearFlowOfCut", f.determinate ? JsonNumber(f.qCut) : "null"},
                        {"shearFlowOfLine", f.determinate ? JsonNumber(f.qLine) : "null"},
                        {"shareExact", f.shareExact ? "true" : "false"},
                        {"fillet", r.loads.welds.electrode > 0 && f.weld.sized
                                       ? Object({{"thinnerPart", JsonNumber(f.weld.thinner)},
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
        members.emplace_back("jointShearFlow", Array(flows, "    "));
        const CaseShearStress& sh = e.shear;
        members.emplace_back("shearStressFound", sh.available ? "true" : "false");
        if (!sh.available) members.emplace_back("whyNoShearStress", JsonString(sh.why));
        else
            members.emplace_back(
                "shearStress", Object({{"nodes", std::to_string(sh.nodes)},
                                       {"sharpReentrantCorners", sh.corners ? "true" : "false"},
                                       {"greatest", PeakJson(sh.peaks.tau, "      ")},
                                       {"greatestAwayFromCorners", PeakJson(sh.peaks.tauAway, "      ")},
                                       {"greatestVonMises", PeakJson(sh.peaks.vonMises, "      ")},
                                       {"greatestVonMisesAwayFromCorners", PeakJson(sh.peaks.vonMisesAway, "      ")}},
                                      "    "));
        cases.push_back(Object(members, "    "));
    }
    return Array(cases, "  ");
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
