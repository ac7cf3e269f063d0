#include "print/stress_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "model/loads/load_stresses.h"
#include "model/number_text.h"
#include "platform/font.h"

namespace {

constexpr int kMargin = 44;  // round each map, for the marks' labels and the axes' names
constexpr int kTitle = 28;   // the band of titles above the maps
constexpr int kScale = 64;   // the band of the colour scale below them
constexpr int kBarHeight = 14;

// Code page 437's sigma and tau, as the font draws them.
constexpr char kSigma = '\xE5';
constexpr char kTau = '\xE7';

struct Colour {
    uint8_t r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
    const auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The colour of t in [0, 1] along stops spaced evenly.
template <size_t N>
Colour Along(const std::array<Colour, N>& stops, double t) {
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0) * (N - 1);
    const size_t i = std::min(static_cast<size_t>(t), N - 2);
    return Mix(stops[i], stops[i + 1], t - static_cast<double>(i));
}

// Blue through white to red for a stress with a sign (compression blue);
// blue, cyan, green, yellow, red for a magnitude.
constexpr std::array<Colour, 3> kSigned = {Colour{33, 102, 172}, Colour{247, 247, 247}, Colour{178, 24, 43}};
constexpr std::array<Colour, 5> kMagnitude = {Colour{48, 18, 160}, Colour{0, 170, 220}, Colour{60, 200, 80},
                                              Colour{250, 220, 40}, Colour{200, 20, 20}};

struct Canvas {
    platform::RgbImage image;

    void Put(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        uint8_t* p =
            &image.rgb[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }

    void Line(double x0, double y0, double x1, double y1, Colour c, int dash = 0) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
        for (int i = 0; i <= steps; ++i) {
            if (dash > 0 && (i / (2 * dash)) % 2 == 1) continue;
            const double t = static_cast<double>(i) / steps;
            Put(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
                c);
        }
    }

    // Text in the 8 x 16 font, its top-left corner at (x, y).
    void Text(int x, int y, const std::string& text, Colour c) {
        for (const char ch : text) {
            const uint8_t code = static_cast<uint8_t>(ch);
            for (int row = 0; row < 16; ++row)
                for (int col = 0; col < 8; ++col)
                    if (platform::kFont8x16[code][row] & (0x80 >> col)) Put(x + col, y + row, c);
            x += 8;
        }
    }
    static int Width(const std::string& text) { return 8 * static_cast<int>(text.size()); }

    void Ring(double cx, double cy, double r, Colour c) {
        for (int i = 0; i < 64; ++i) {
            const double a = 2 * 3.141592653589793 * i / 64, b = 2 * 3.141592653589793 * (i + 1) / 64;
            Line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b), c);
        }
    }
};

// Inches to the pixels of one map whose left edge is at left.
struct Mapping {
    double scale = 1, x0 = 0, y0 = 0;
    int left = 0, height = 0;
    double X(double x) const { return left + kMargin + (x - x0) * scale; }
    double Y(double y) const { return kTitle + height - kMargin - (y - y0) * scale; }
};

struct Extent {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
};

Extent ExtentOf(const SectionMesh& mesh) {
    Extent e;
    for (const MeshNode& n : mesh.nodes) {
        e.minX = std::min(e.minX, n.x);
        e.minY = std::min(e.minY, n.y);
        e.maxX = std::max(e.maxX, n.x);
        e.maxY = std::max(e.maxY, n.y);
    }
    return e;
}

// Fills the triangle of pixels whose centres lie in it, each by the value
// there, linear between the corners'.
template <typename ColourOf>
void FillTriangle(Canvas& canvas, const std::array<double, 3>& px, const std::array<double, 3>& py,
                  const std::array<double, 3>& v, const ColourOf& colour) {
    const double det = (py[1] - py[2]) * (px[0] - px[2]) + (px[2] - px[1]) * (py[0] - py[2]);
    if (!(std::fabs(det) > 1e-12)) return;
    const int x0 = static_cast<int>(std::floor(std::min({px[0], px[1], px[2]})));
    const int x1 = static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]})));
    const int y0 = static_cast<int>(std::floor(std::min({py[0], py[1], py[2]})));
    const int y1 = static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]})));
    constexpr double kEdge = -1e-9;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double a = ((py[1] - py[2]) * (cx - px[2]) + (px[2] - px[1]) * (cy - py[2])) / det;
            const double b = ((py[2] - py[0]) * (cx - px[2]) + (px[0] - px[2]) * (cy - py[2])) / det;
            const double c = 1 - a - b;
            if (a < kEdge || b < kEdge || c < kEdge) continue;
            canvas.Put(x, y, colour(a * v[0] + b * v[1] + c * v[2]));
        }
    }
}

// The linear triangles each quadratic element is drawn as, by its local
// node numbers: a six-node triangle as four, a nine-node quadrilateral as
// eight.
constexpr int kTriangleParts[4][3] = {{0, 3, 5}, {3, 1, 4}, {5, 4, 2}, {3, 4, 5}};
constexpr int kQuadParts[8][3] = {{0, 4, 8}, {0, 8, 7}, {4, 1, 5}, {4, 5, 8},
                                  {8, 5, 2}, {8, 2, 6}, {7, 8, 6}, {7, 6, 3}};

std::string Value(double v) { return FixedText(v, std::fabs(v) >= 100 ? 1 : 2); }

struct MapPanel {
    std::string title;
    const std::vector<double>* values;
    bool signedScale;
};

void DrawMap(Canvas& canvas, const Mapping& m, const SectionMesh& mesh, const std::vector<uint8_t>& atCorner,
             const MapPanel& panel, double xbar, double ybar, int width) {
    const std::vector<double>& v = *panel.values;
    double lo = 0, hi = 0;
    for (const double s : v) {
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    if (panel.signedScale) hi = std::max(std::fabs(lo), std::fabs(hi)), lo = -hi;
    const double span = hi - lo > 0 ? hi - lo : 1;
    const auto colour = [&](double s) {
        const double t = (s - lo) / span;
        return panel.signedScale ? Along(kSigned, t) : Along(kMagnitude, t);
    };
    const auto fill = [&](const auto& nodes, const auto& parts) {
        for (const auto& part : parts) {
            std::array<double, 3> px{}, py{}, pv{};
            for (int k = 0; k < 3; ++k) {
                const size_t n = static_cast<size_t>(nodes[static_cast<size_t>(part[k])]);
                px[static_cast<size_t>(k)] = m.X(mesh.nodes[n].x);
                py[static_cast<size_t>(k)] = m.Y(mesh.nodes[n].y);
                pv[static_cast<size_t>(k)] = v[n];
            }
            FillTriangle(canvas, px, py, pv, colour);
        }
    };
    for (const MeshTriangle& t : mesh.triangles) fill(t.nodes, kTriangleParts);
    for (const MeshQuad& q : mesh.quads) fill(q.nodes, kQuadParts);

    const Colour black{0, 0, 0}, grey{110, 110, 110};
    for (const std::vector<MeshNode>& loop : mesh.boundary)
        for (size_t i = 0; i < loop.size(); ++i) {
            const MeshNode &a = loop[i], &b = loop[(i + 1) % loop.size()];
            canvas.Line(m.X(a.x), m.Y(a.y), m.X(b.x), m.Y(b.y), black);
        }
    // The centroidal axes across the map, named at their ends.
    const double left = m.left + 6, right = m.left + width - 6;
    canvas.Line(left, m.Y(ybar), right, m.Y(ybar), grey, 3);
    canvas.Line(m.X(xbar), kTitle + 4, m.X(xbar), kTitle + m.height - 4, grey, 3);
    canvas.Text(static_cast<int>(right) - 8, static_cast<int>(m.Y(ybar)) - 17, "x", grey);
    canvas.Text(static_cast<int>(m.X(xbar)) + 4, kTitle + 2, "y", grey);

    // The greatest value marked, and sigma's least too.
    const auto mark = [&](size_t node, const std::string& label) {
        const double x = m.X(mesh.nodes[node].x), y = m.Y(mesh.nodes[node].y);
        canvas.Ring(x, y, 6, Colour{255, 255, 255});
        canvas.Ring(x, y, 5, black);
        canvas.Ring(x, y, 4, black);
        const int w = Canvas::Width(label);
        int tx = static_cast<int>(x) + 8, ty = static_cast<int>(y) - 20;
        if (tx + w > m.left + width - 2) tx = static_cast<int>(x) - 8 - w;
        if (ty < kTitle) ty = static_cast<int>(y) + 6;
        canvas.Text(tx, ty, label, black);
    };
    size_t most = 0, least = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] > v[most]) most = i;
        if (v[i] < v[least]) least = i;
    }
    if (!v.empty()) {
        if (panel.signedScale) {
            if (v[most] > 0) mark(most, "max " + Value(v[most]));
            if (v[least] < 0) mark(least, "min " + Value(v[least]));
        } else if (atCorner.size() == v.size() && atCorner[most] && v[most] > 0) {
            // At a sharp re-entrant corner the greatest has no finite value:
            // the greatest away from the corners is marked beside it.
            mark(most, "max " + Value(v[most]) + " (corner)");
            size_t away = v.size();
            for (size_t i = 0; i < v.size(); ++i)
                if (!atCorner[i] && (away == v.size() || v[i] > v[away])) away = i;
            if (away < v.size()) mark(away, "away " + Value(v[away]));
        } else if (v[most] > 0) {
            mark(most, "max " + Value(v[most]));
        }
    }

    // The title above, the scale below with its values at its ends and middle.
    canvas.Text(m.left + (width - Canvas::Width(panel.title)) / 2, 6, panel.title, black);
    const int barTop = kTitle + m.height + 8, barLeft = m.left + width / 10, barWidth = width * 8 / 10;
    for (int x = 0; x < barWidth; ++x) {
        const Colour c = colour(lo + span * (x + 0.5) / barWidth);
        for (int y = 0; y < kBarHeight; ++y) canvas.Put(barLeft + x, barTop + y, c);
    }
    canvas.Line(barLeft, barTop, barLeft + barWidth, barTop, black);
    canvas.Line(barLeft, barTop + kBarHeight, barLeft + barWidth, barTop + kBarHeight, black);
    canvas.Line(barLeft, barTop, barLeft, barTop + kBarHeight, black);
    canvas.Line(barLeft + barWidth, barTop, barLeft + barWidth, barTop + kBarHeight, black);
    const int labels = barTop + kBarHeight + 4;
    const std::string low = Value(lo), middle = Value((lo + hi) / 2), high = Value(hi);
    canvas.Text(barLeft - Canvas::Width(low) / 2, labels, low, black);
    canvas.Text(barLeft + barWidth / 2 - Canvas::Width(middle) / 2, labels, middle, black);
    canvas.Text(barLeft + barWidth - Canvas::Width(high) / 2, labels, high, black);
    canvas.Text(barLeft + barWidth - Canvas::Width("ksi") / 2, labels + 18, "ksi", black);
}

}  // namespace

std::string StressMapProblem(const SheetRecord& record, size_t loadCase) {
    if (loadCase >= record.loads.cases.size()) return "there is no load case to draw the stresses of";
    const LoadCaseEffects& e = record.loads.cases[loadCase];
    if (!e.available) return "load case " + e.load.name + " has no stresses: " + e.why;
    if (!e.shear.available) return "load case " + e.load.name + " has no shear stress: " + e.shear.why;
    const Extent x = ExtentOf(record.shearField.mesh);
    const double longer = std::max(x.maxX - x.minX, x.maxY - x.minY);
    if (!std::isfinite(longer) || !(longer > 0) || !std::isfinite(kStressMapSize / longer) || longer > 1e9)
        return "the section spans " + ShortestText(longer) + " in, which the picture cannot scale";
    return "";
}

platform::RgbImage DrawStressMaps(const SheetRecord& record, size_t loadCase) {
    if (!StressMapProblem(record, loadCase).empty()) return {};
    const LoadCaseEffects& e = record.loads.cases[loadCase];
    const ShearStressField& field = record.shearField;
    const NodalStresses stresses = StressesAtNodes(field, StressLoadOf(e, record.sheet));
    const Extent x = ExtentOf(field.mesh);
    const double w = x.maxX - x.minX, h = x.maxY - x.minY;
    const double scale = kStressMapSize / std::max(w, h);
    const int mapWidth = std::max(2 * kMargin + static_cast<int>(std::ceil(w * scale)) + 1, 240);
    const int mapHeight = 2 * kMargin + static_cast<int>(std::ceil(h * scale)) + 1;
    Canvas canvas;
    canvas.image.width = 3 * mapWidth;
    canvas.image.height = kTitle + mapHeight + kScale;
    canvas.image.rgb.assign(static_cast<size_t>(canvas.image.width) * static_cast<size_t>(canvas.image.height) * 3,
                            255);
    const std::string name = "load case " + e.load.name + ": ";
    const MapPanel panels[3] = {{name + kSigma + " normal", &stresses.sigma, true},
                                {name + kTau + " shear", &stresses.tau, false},
                                {name + kSigma + "vm von Mises", &stresses.vonMises, false}};
    for (int k = 0; k < 3; ++k) {
        Mapping m;
        m.scale = scale;
        // Each map's section centred in its width.
        m.x0 = x.minX - (mapWidth - 2 * kMargin - 1 - w * scale) / 2 / scale;
        m.y0 = x.minY;
        m.left = k * mapWidth;
        m.height = mapHeight;
        DrawMap(canvas, m, field.mesh, field.atCorner, panels[k], record.sheet.totals.Xbar, record.sheet.totals.Ybar,
                mapWidth);
    }
    return std::move(canvas.image);
}

std::string WriteStressMaps(const std::string& path, const SheetRecord& record) {
    if (const std::string why = StressMapProblem(record, 0); !why.empty()) return why;
    return platform::WriteRgbPng(path, DrawStressMaps(record, 0));
}
