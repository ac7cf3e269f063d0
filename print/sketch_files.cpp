#include "print/sketch_files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>

#include "platform/file_output.h"
#include "print/section_drawing.h"
#include "sheet/json_text.h"

namespace {

// Label height as a share of the frame's larger side.
constexpr double kLabelShare = 0.03;
// Edge width as a share of the frame's larger side, and the least, inches.
constexpr double kEdgeShare = 0.002;
constexpr double kLeastEdge = 0.005;
// How much of the column's colour the fill keeps.
constexpr double kFillTint = 0.35;

// The shortest text that reads back as the value; zero without a sign.
std::string Number(double value) {
    char text[40];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value + 0.0);
    return ec == std::errc{} ? std::string(text, end) : std::string("0");
}

std::string Xml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

double LargerSide(const SectionDrawing& d) { return std::max(d.frameRight - d.frameLeft, d.frameTop - d.frameBottom); }

// ---- SVG -------------------------------------------------------------------

// SVG's y runs down: a point (x, y) in inches is written as (x, -y).
std::string SvgPoint(double x, double y) { return Number(x) + "," + Number(-y); }

std::string SvgRingPath(const MaterialAnnulus& a) {
    std::string d;
    for (double r : {a.outer, a.inner}) {
        if (!(r > 0)) continue;
        const std::string radius = Number(r) + "," + Number(r);
        d += "M" + SvgPoint(a.cx + r, a.cy) + " A" + radius + " 0 1 0 " + SvgPoint(a.cx - r, a.cy) + " A" + radius +
             " 0 1 0 " + SvgPoint(a.cx + r, a.cy) + " Z ";
    }
    return d;
}

// An outline as rolled, its arcs as elliptical-arc commands of equal radii.
// The drawing's y is the section's negated, which turns an anticlockwise arc
// of the section into one of the SVG's negative sweep (flag 0); an arc of
// more than half a turn is drawn in two halves, so that its end never meets
// its start.
std::string SvgOutlinePath(const DrawnPath& outline) {
    std::string d;
    for (size_t k = 0; k < outline.size(); ++k) {
        const DrawnEdge& e = outline[k];
        if (k == 0) d += "M" + SvgPoint(e.x0, e.y0);
        if (!e.arc) {
            d += " L" + SvgPoint(e.x1, e.y1);
            continue;
        }
        const int halves = std::fabs(e.sweep) > std::numbers::pi ? 2 : 1;
        const std::string radius = Number(e.r) + "," + Number(e.r);
        for (int h = 1; h <= halves; ++h) {
            const double to = e.start + e.sweep * h / halves;
            const double x = h == halves ? e.x1 : e.cx + e.r * std::cos(to);
            const double y = h == halves ? e.y1 : e.cy + e.r * std::sin(to);
            d += " A" + radius + " 0 0 " + (e.sweep > 0 ? "0 " : "1 ") + SvgPoint(x, y);
        }
    }
    return d + " Z ";
}

std::string SvgLine(double x1, double y1, double x2, double y2, const std::string& style) {
    return "    <line x1=\"" + Number(x1) + "\" y1=\"" + Number(-y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" +
           Number(-y2) + "\" " + style + "/>\n";
}

std::string SvgText(double x, double y, const std::string& anchor, const std::string& text) {
    return "    <text x=\"" + Number(x) + "\" y=\"" + Number(-y) + "\" text-anchor=\"" + anchor +
           "\" dominant-baseline=\"central\">" + Xml(text) + "</text>\n";
}

}  // namespace

SketchFormat SketchFormatOf(std::string_view path) {
    const auto endsWith = [&](std::string_view suffix) {
        if (path.size() < suffix.size()) return false;
        for (size_t i = 0; i < suffix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(path[path.size() - suffix.size() + i])) != suffix[i])
                return false;
        return true;
    };
    if (endsWith(".svg")) return SketchFormat::Svg;
    if (endsWith(".dxf")) return SketchFormat::Dxf;
    return SketchFormat::Png;
}

std::string SketchSvg(const SectionSheetRecord& sheet, std::string_view deckName) {
    const SectionDrawing d = DrawingOf(sheet);
    const double side = LargerSide(d);
    const double label = kLabelShare * side;
    const double edge = std::max(kLeastEdge, kEdgeShare * side);
    // Room for the axes' labels beyond the frame.
    const double room = 2.5 * label;
    const double left = d.frameLeft - room, top = d.frameTop + room;
    const double width = d.frameRight - d.frameLeft + 2 * room, height = d.frameTop - d.frameBottom + 2 * room;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\"\n";
    out += "     width=\"" + Number(width) + "in\" height=\"" + Number(height) + "in\" viewBox=\"" + Number(left) +
           " " + Number(-top) + " " + Number(width) + " " + Number(height) + "\">\n";
    out += "  <title>KELDRUN sketch: " + Xml(EscapeForDocument(deckName)) + "</title>\n";
    out +=
        "  <desc>The built-up section in inches (one user unit is one inch), x to the right and y up. "
        "Centroid at x = " +
        Number(d.xbar) + ", y = " + Number(d.ybar) + ".</desc>\n";
    out += "  <rect x=\"" + Number(left) + "\" y=\"" + Number(-top) + "\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" fill=\"#ffffff\"/>\n";
    for (const DrawnComponent& c : d.components) {
        const std::string name = std::to_string(c.column) + " " + c.name;
        out += "  <g id=\"column-" + std::to_string(c.column) + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
               Xml(name) + "\">\n";
        out += "    <title>column " + Xml(name) + "</title>\n";
        std::string path;
        for (const DrawnPath& outline : c.paths) path += SvgOutlinePath(outline);
        for (const BoundaryLoop& loop : c.loops) {
            if (!c.paths.empty()) break;
            for (size_t k = 0; k < loop.points.size(); ++k)
                path += (k ? " L" : "M") + SvgPoint(loop.points[k].x, loop.points[k].y);
            path += " Z ";
        }
        for (const MaterialAnnulus& ring : c.rings) path += SvgRingPath(ring);
        if (!path.empty()) path.pop_back();
        out += "    <path d=\"" + path + "\" fill=\"" + HexColour(Tint(c.rgb, kFillTint)) +
               "\" fill-rule=\"evenodd\" stroke=\"#000000\" stroke-width=\"" + Number(edge) +
               "\" stroke-linejoin=\"miter\"/>\n";
        out += "  </g>\n";
    }

    const std::string centre = "stroke=\"#000000\" stroke-width=\"" + Number(edge / 2) + "\" stroke-dasharray=\"" +
                               Number(label) + " " + Number(label / 4) + " " + Number(label / 8) + " " +
                               Number(label / 4) + "\"";
    const std::string zero = "stroke=\"#808080\" stroke-width=\"" + Number(edge / 2) + "\"";
    out +=
        "  <g id=\"axes\" inkscape:groupmode=\"layer\" inkscape:label=\"axes\" font-family=\"DejaVu Sans, "
        "sans-serif\" font-size=\"" +
        Number(label) + "\" fill=\"#000000\">\n";
    out += "    <title>axes: centroidal x-x and y-y, and the zero axes</title>\n";
    const double gap = 0.6 * label;
    if (d.showZeroY) {
        out += SvgLine(d.frameLeft, 0, d.frameRight, 0, zero);
        out += SvgText(d.frameRight, 0.8 * label, "end", "Y = 0");
    }
    if (d.showZeroX) {
        out += SvgLine(0, d.frameBottom, 0, d.frameTop, zero);
        out += SvgText(gap / 2, d.frameTop - 0.8 * label, "start", "X = 0");
    }
    out += SvgLine(d.frameLeft, d.ybar, d.frameRight, d.ybar, centre);
    out += SvgText(d.frameLeft - gap, d.ybar, "end", "x");
    out += SvgText(d.frameRight + gap, d.ybar, "start", "x");
    out += SvgLine(d.xbar, d.frameBottom, d.xbar, d.frameTop, centre);
    out += SvgText(d.xbar, d.frameTop + 1.2 * label, "middle", "y");
    out += SvgText(d.xbar, d.frameBottom - 1.2 * label, "middle", "y");
    out += "  </g>\n</svg>\n";
    return out;
}
