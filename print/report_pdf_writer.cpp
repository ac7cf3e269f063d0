// The PDF sheet itself, painted with cairo and pango. Built into the print
// module (keldrun-print.so) where the build has them, so that only a run
// that writes a PDF loads those libraries.
#include "print/report_pdf.h"

#if KELDRUN_PRINT
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include "print/report_pdf_stress_page.h"
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

#include "model/number_text.h"
#include "model/shape_entry.h"
#include "model/shape_table.h"
#include "print/section_drawing.h"
#include "print/stress_maps.h"
#include "sheet/figure_catalogue.h"
#include "sheet/load_sheet.h"
#include "sheet/rolled_report.h"
#include "sheet/version.h"

namespace {

#if KELDRUN_PRINT
constexpr const char* kDisclaimer =
    "These figures assist a qualified engineer, who must review and independently confirm them before they are "
    "used in any design.";

constexpr double kPointsPerInch = 72;
constexpr double kMargin = 0.75 * kPointsPerInch;
constexpr const char* kFont = "DejaVu Sans";
constexpr double kBodySize = 8.5;   // points
constexpr double kRowHeight = 12;   // points, one table row
constexpr double kFillTint = 0.35;  // how much of the column's colour a fill keeps
constexpr double kWordsInset = 10;  // points from a column of numbers to words beside it

#endif

// ---- numbers ---------------------------------------------------------------

[[maybe_unused]] std::string Fixed(double value) { return FixedText(value); }
[[maybe_unused]] std::string Shortest(double value) { return ShortestText(value); }

#if KELDRUN_PRINT
// ---- the fields of a kind --------------------------------------------------

bool IsPlacement(std::string_view name) { return name == "X" || name == "Y" || name == "rot"; }

std::string FieldLabel(std::string_view name) {
    if (name == "OD") return "\u03c6";
    if (name == "rot") return "\u03b1";
    return std::string(name);
}

// "D 10  Tw 0.25  Bf 5  Tf 0.5": the kind's dimensions as entered.
std::string DimensionsText(const ShapeEntry& e) {
    std::string out;
    for (const KindField& field : KindFields(ClassifyDesignation(e.designation))) {
        if (IsPlacement(field.deckName)) continue;
        out += (out.empty() ? "" : "  ") + FieldLabel(field.deckName) + " " + Shortest(e.*field.value);
    }
    return out;
}

// ---- page geometry ---------------------------------------------------------

struct PaperSize {
    double width, height;  // points
};

PaperSize SizeOf(Paper paper) {
    if (paper == Paper::A4) return {595.2756, 841.8898};  // 210 x 297 mm
    return {612, 792};                                    // 8.5 x 11 in
}

struct Rgb {
    double r, g, b;
};
Rgb RgbOf(uint32_t rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

// ---- tables ----------------------------------------------------------------

enum class Align { Left, Right };

struct Column {
    std::string heading;
    std::string unit;  // a second heading line; may be empty
    double width;      // share of the text width
    Align align;
    double inset = 3;  // points between the column's left edge and its words
};

struct Table {
    std::string caption;
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    int sumRows = 0;  // the last rows that are sums, set off by a rule
    // Lines printed under the caption, before the rows (what the table's
    // figures are, how they are found); a table may be lines alone.
    std::vector<std::string> notes = {};
};

// ---- the painter -----------------------------------------------------------

struct TextStyle {
    double size = kBodySize;
    bool bold = false;
    bool italic = false;
};

// Lays out and draws the sheet on a cairo context, page by page. It runs
// twice: once to count the pages, once to draw them with "page n of N".
class SheetPainter {
public:
    SheetPainter(cairo_t* cr, const SheetRecord& record, const PdfSheetOptions& options, int pageCount)
        : cr_(cr),
          record_(record),
          sheet_(record.sheet),
          options_(options),
          paper_(SizeOf(options.paper)),
          pageCount_(pageCount) {}

    int Paint() {
        StartPage();
        TitleBlock();
        Sketch();
        for (const Table& table : Tables()) DrawTable(table);
        Warnings();
        // A page of stress maps for each load case that has them.
        for (size_t k = 0; k < record_.loads.cases.size(); ++k) {
            if (!StressMapProblem(record_, k).empty()) continue;
            EndPage();
            StartPage();
            PaintStressMapPage(cr_, record_, k, kMargin, y_, TextWidth(), Bottom() - y_);
        }
        EndPage();
        return page_;
    }

private:
    double TextWidth() const { return paper_.width - 2 * kMargin; }
    double Bottom() const { return paper_.height - kMargin; }

    // ---- text ----

    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> Layout(const std::string& text, TextStyle style,
                                                                   double width = -1) const {
        PangoLayout* layout = pango_cairo_create_layout(cr_);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, kFont);
        pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
        pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        if (width > 0) {
            pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_text(layout, text.c_str(), -1);
        return {layout, &g_object_unref};
    }

    static double LayoutHeight(PangoLayout* layout) {
        int w = 0, h = 0;
        pango_layout_get_size(layout, &w, &h);
        return static_cast<double>(h) / PANGO_SCALE;
    }
    static double LayoutWidth(PangoLayout* layout) {
        int w = 0, h = 0;
        pango_layout_get_size(layout, &w, &h);
        return static_cast<double>(w) / PANGO_SCALE;
    }

    // Text with its top-left corner at (x, y), or its top-right corner when
    // right-aligned; wrapped within width when width > 0. Returns its height.
    double Text(double x, double y, const std::string& text, TextStyle style = {}, Align align = Align::Left,
                double width = -1) {
        const auto layout = Layout(text, style, width);
        const double w = LayoutWidth(layout.get());
        cairo_move_to(cr_, align == Align::Right ? x - w : x, y);
        pango_cairo_show_layout(cr_, layout.get());
        return LayoutHeight(layout.get());
    }

    // Text centred on (x, y), turned by angle radians anticlockwise as seen.
    void CentredText(double x, double y, const std::string& text, TextStyle style, double angle = 0) {
        const auto layout = Layout(text, style);
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_rotate(cr_, -angle);
        cairo_move_to(cr_, -LayoutWidth(layout.get()) / 2, -LayoutHeight(layout.get()) / 2);
        pango_cairo_show_layout(cr_, layout.get());
        cairo_restore(cr_);
    }

    double Height(const std::string& text, TextStyle style, double width) const {
        return LayoutHeight(Layout(text, style, width).get());
    }
    double Width(const std::string& text, TextStyle style) const { return LayoutWidth(Layout(text, style).get()); }

    // ---- pages ----

    // Where the text of a page begins: below the running head after page 1.
    static double PageTop(int page) { return page > 1 ? kMargin + 16 : kMargin; }

    void StartPage() {
        ++page_;
        y_ = kMargin;
        cairo_set_source_rgb(cr_, 0, 0, 0);
        if (page_ > 1) {
            Text(kMargin, y_, "KELDRUN calculation sheet: " + options_.deckName, {7.5, false, true});
            y_ += 16;
        }
    }

    void EndPage() {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        const double footer = paper_.height - kMargin + 10;
        cairo_set_line_width(cr_, 0.5);
        cairo_move_to(cr_, kMargin, footer - 3);
        cairo_line_to(cr_, paper_.width - kMargin, footer - 3);
        cairo_stroke(cr_);
        Text(kMargin, footer, std::string("KELDRUN ") + KeldrunVersion() + "  \u2022  " + options_.deckName, {7});
        Text(paper_.width - kMargin, footer, PageText(), {7}, Align::Right);
        cairo_show_page(cr_);
    }

    std::string PageText() const {
        return "Page " + std::to_string(page_) + " of " + std::to_string(pageCount_ > 0 ? pageCount_ : page_);
    }

    // Starts a new page unless height points fit below the current line.
    void Need(double height) {
        if (y_ + height <= Bottom()) return;
        EndPage();
        StartPage();
    }

    // ---- the title block ----

    void TitleBlock() {
        const double x0 = kMargin, w = TextWidth();
        const double top = y_;
        struct Cell {
            std::string label, value;
        };
        // The deck's header lines; a line the deck has not is a blank cell,
        // tall enough to be filled in by hand.
        const DeckHeader& h = record_.header;
        const std::vector<std::vector<Cell>> rows = {
            {{"Deck", options_.deckName}, {"Sheet", PageText()}},
            {{"Title", h.title}, {"Date", options_.date}},
            {{"Project", h.project}, {"Job", h.job}},
            {{"Designed by", h.by}, {"Checked by", h.checked}},
            {{"Units",
              "in, in\u00b2, in\u00b3, in\u2074, in\u2076; Wgt in lb/ft (3.4 \u00d7 A); angles in degrees, "
              "anticlockwise from x"},
             {"Revision", h.rev}},
        };
        // The program's version stands in every page's footer.
        Text(x0 + 6, top + 5, "KELDRUN calculation sheet: section properties of a built-up section", {12, true});
        double y = top + 24;
        const double split = x0 + 0.68 * w;
        const double valueX = x0 + 50;
        const double rightValueX = split + 50;
        cairo_set_line_width(cr_, 0.6);
        for (const std::vector<Cell>& row : rows) {
            const TextStyle style{row[0].label == "Units" ? 7.5 : 8.5, row[0].label != "Units"};
            const double rowH = std::max({18.0, Height(row[0].value, style, split - valueX - 4) + 5,
                                          Height(row[1].value, {8.5, true}, x0 + w - rightValueX - 4) + 5});
            cairo_move_to(cr_, x0, y);
            cairo_line_to(cr_, x0 + w, y);
            cairo_stroke(cr_);
            Text(x0 + 4, y + 2, row[0].label, {6, false, true});
            if (!row[0].value.empty()) Text(valueX, y + 2.5, row[0].value, style, Align::Left, split - valueX - 4);
            Text(split + 4, y + 2, row[1].label, {6, false, true});
            if (!row[1].value.empty())
                Text(rightValueX, y + 2.5, row[1].value, {8.5, true}, Align::Left, x0 + w - rightValueX - 4);
            y += rowH;
        }
        cairo_move_to(cr_, split, top + 24);
        cairo_line_to(cr_, split, y);
        cairo_stroke(cr_);
        const double noteH = Height(kDisclaimer, {7.5, false, true}, w - 8);
        cairo_move_to(cr_, x0, y);
        cairo_line_to(cr_, x0 + w, y);
        cairo_stroke(cr_);
        Text(x0 + 4, y + 3, kDisclaimer, {7.5, false, true}, Align::Left, w - 8);
        y += noteH + 6;
        cairo_set_line_width(cr_, 1.2);
        cairo_rectangle(cr_, x0, top, w, y - top);
        cairo_stroke(cr_);
        y_ = y + 14;
    }

    // ---- the sketch ----

    // Where the sketch goes: its box on the page, the reduction and the
    // mapping of section inches to page points.
    struct SketchFrame {
        double x0 = 0, boxTop = 0, boxH = 0;
        double reduction = 1;
        double s = 1;  // points per section inch
        double ox = 0, oy = 0;
        const SectionDrawing* d = nullptr;
        double X(double x) const { return ox + (x - d->frameLeft) * s; }
        double Y(double y) const { return oy + (d->frameTop - y) * s; }
    };

    SketchFrame FrameOf(const SectionDrawing& d) const {
        SketchFrame f;
        f.d = &d;
        f.x0 = kMargin;
        const double w = TextWidth();
        // The legend under the drawing, one line per component.
        const double legendH = 14 + kRowHeight * static_cast<double>(std::max<size_t>(d.components.size(), 1));
        f.boxTop = y_;
        f.boxH = std::min(4.6 * kPointsPerInch, Bottom() - f.boxTop - legendH - 30);
        // Room round the frame for the dimensions and the axes' labels.
        const double roomLeft = 22, roomRight = 48, roomTop = 28, roomBottom = 48;
        const double frameW = d.frameRight - d.frameLeft, frameH = d.frameTop - d.frameBottom;
        f.reduction = SketchReduction(frameW, frameH, (w - roomLeft - roomRight) / kPointsPerInch,
                                      (f.boxH - roomTop - roomBottom) / kPointsPerInch);
        f.s = kPointsPerInch / f.reduction;
        // The drawing centred in the box.
        f.ox = f.x0 + roomLeft + (w - roomLeft - roomRight - frameW * f.s) / 2;
        f.oy = f.boxTop + roomTop + (f.boxH - roomTop - roomBottom - frameH * f.s) / 2;
        return f;
    }

    void Sketch() {
        const SectionDrawing d = DrawingOf(sheet_);
        const SketchFrame f = FrameOf(d);
        Text(f.x0, f.boxTop, "Sketch of the section, scale " + ScaleText(f.reduction) + " (printed at 100 %)",
             {9.5, true});
        SketchComponents(f);
        ZeroAxes(f);
        CentroidalAxes(f);
        if (d.hasMaterial) OverallDimensions(f);
        ScaleBar(f.x0, f.boxTop + f.boxH - 4, f.s);
        Legend(f);
    }

    // Components: a light tint of the column's colour, a black edge.
    void SketchComponents(const SketchFrame& f) {
        for (const DrawnComponent& c : f.d->components) {
            cairo_new_path(cr_);
            // An outline as rolled with its true arcs: the page's y runs
            // down, so an anticlockwise arc of the section turns the other
            // way on it.
            for (const DrawnPath& path : c.paths) {
                for (size_t k = 0; k < path.size(); ++k) {
                    const DrawnEdge& e = path[k];
                    if (k == 0) cairo_move_to(cr_, f.X(e.x0), f.Y(e.y0));
                    if (!e.arc) cairo_line_to(cr_, f.X(e.x1), f.Y(e.y1));
                    else if (e.sweep > 0)
                        cairo_arc_negative(cr_, f.X(e.cx), f.Y(e.cy), e.r * f.s, -e.start, -(e.start + e.sweep));
                    else cairo_arc(cr_, f.X(e.cx), f.Y(e.cy), e.r * f.s, -e.start, -(e.start + e.sweep));
                }
                cairo_close_path(cr_);
            }
            for (const BoundaryLoop& loop : c.loops) {
                if (!c.paths.empty()) break;
                for (size_t k = 0; k < loop.points.size(); ++k) {
                    if (k == 0) cairo_move_to(cr_, f.X(loop.points[k].x), f.Y(loop.points[k].y));
                    else cairo_line_to(cr_, f.X(loop.points[k].x), f.Y(loop.points[k].y));
                }
                cairo_close_path(cr_);
            }
            for (const MaterialAnnulus& ring : c.rings) {
                for (double r : {ring.outer, ring.inner}) {
                    if (!(r > 0)) continue;
                    cairo_new_sub_path(cr_);
                    cairo_arc(cr_, f.X(ring.cx), f.Y(ring.cy), r * f.s, 0, 2 * std::numbers::pi);
                    cairo_close_path(cr_);
                }
            }
            const Rgb fill = RgbOf(Tint(c.rgb, kFillTint));
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_set_source_rgb(cr_, fill.r, fill.g, fill.b);
            cairo_fill_preserve(cr_);
            cairo_set_source_rgb(cr_, 0, 0, 0);
            cairo_set_line_width(cr_, 0.8);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
            cairo_stroke(cr_);
        }
    }

    // Zero axes: thin grey lines, X = 0 and Y = 0.
    void ZeroAxes(const SketchFrame& f) {
        const SectionDrawing& d = *f.d;
        cairo_set_line_width(cr_, 0.4);
        cairo_set_source_rgb(cr_, 0.5, 0.5, 0.5);
        if (d.showZeroY) {
            cairo_move_to(cr_, f.X(d.frameLeft), f.Y(0));
            cairo_line_to(cr_, f.X(d.frameRight), f.Y(0));
            cairo_stroke(cr_);
            Text(f.X(d.frameRight), f.Y(0) - 10, "Y = 0", {7}, Align::Right);
        }
        if (d.showZeroX) {
            cairo_move_to(cr_, f.X(0), f.Y(d.frameBottom));
            cairo_line_to(cr_, f.X(0), f.Y(d.frameTop));
            cairo_stroke(cr_);
            Text(f.X(0) + 2, f.Y(d.frameTop), "X = 0", {7});
        }
    }

    // Centroidal axes: centre lines, x at both ends of the horizontal one
    // and y at both ends of the vertical one, so they read x-x and y-y; and
    // the centroid's mark, a circle with two quarters filled.
    void CentroidalAxes(const SketchFrame& f) {
        const SectionDrawing& d = *f.d;
        cairo_set_source_rgb(cr_, 0, 0, 0);
        const double dashes[] = {12, 3, 2, 3};
        cairo_set_dash(cr_, dashes, 4, 0);
        cairo_set_line_width(cr_, 0.6);
        cairo_move_to(cr_, f.X(d.frameLeft), f.Y(d.ybar));
        cairo_line_to(cr_, f.X(d.frameRight), f.Y(d.ybar));
        cairo_move_to(cr_, f.X(d.xbar), f.Y(d.frameBottom));
        cairo_line_to(cr_, f.X(d.xbar), f.Y(d.frameTop));
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
        const TextStyle axisLabel{10, true, true};
        CentredText(f.X(d.frameLeft) - 8, f.Y(d.ybar), "x", axisLabel);
        CentredText(f.X(d.frameRight) + 8, f.Y(d.ybar), "x", axisLabel);
        CentredText(f.X(d.xbar), f.Y(d.frameTop) - 9, "y", axisLabel);
        CentredText(f.X(d.xbar), f.Y(d.frameBottom) + 9, "y", axisLabel);
        const double cx = f.X(d.xbar), cy = f.Y(d.ybar), r = 4;
        cairo_new_path(cr_);  // text leaves a current point, which an arc would join
        cairo_arc(cr_, cx, cy, r, 0, 2 * std::numbers::pi);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_fill_preserve(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 0.6);
        cairo_stroke(cr_);
        for (double start : {0.0, std::numbers::pi}) {
            cairo_move_to(cr_, cx, cy);
            cairo_arc(cr_, cx, cy, r, start, start + std::numbers::pi / 2);
            cairo_close_path(cr_);
            cairo_fill(cr_);
        }
    }

    // The overall width and depth; extension lines start at the material on
    // the extreme edges.
    void OverallDimensions(const SketchFrame& f) {
        const SectionDrawing& d = *f.d;
        Dimension(f.X(d.left), f.X(d.right), f.Y(d.frameBottom) + 22, f.Y(EdgeReach(d, true, d.left, false)),
                  f.Y(EdgeReach(d, true, d.right, false)), false, Fixed(d.right - d.left) + " in");
        Dimension(f.Y(d.top), f.Y(d.bottom), f.X(d.frameRight) + 26, f.X(EdgeReach(d, false, d.top, true)),
                  f.X(EdgeReach(d, false, d.bottom, true)), true, Fixed(d.top - d.bottom) + " in");
    }

    // The legend under the sketch: a swatch, the column, the designation, the
    // dimensions and the placement of each component.
    void Legend(const SketchFrame& f) {
        const SectionDrawing& d = *f.d;
        const double x0 = f.x0;
        double y = f.boxTop + f.boxH + 6;
        Text(x0, y, "Legend", {8.5, true});
        y += 13;
        if (d.components.empty()) Text(x0 + 4, y, "none", {8});
        // The dimensions stand after the longest name (W24X68, 2L4X3X1/4X3/8LLBB).
        double namesW = 28;
        for (const DrawnComponent& c : d.components) namesW = std::max(namesW, Width(c.name, {8, true}) + 8);
        for (size_t i = 0; i < d.components.size(); ++i) {
            const DrawnComponent& c = d.components[i];
            const ShapeEntry& e = sheet_.components[i].entry;
            const Rgb fill = RgbOf(Tint(c.rgb, kFillTint));
            cairo_rectangle(cr_, x0 + 4, y + 1, 16, 8);
            cairo_set_source_rgb(cr_, fill.r, fill.g, fill.b);
            cairo_fill_preserve(cr_);
            cairo_set_source_rgb(cr_, 0, 0, 0);
            cairo_set_line_width(cr_, 0.6);
            cairo_stroke(cr_);
            Text(x0 + 26, y, std::to_string(c.column), {8, true});
            Text(x0 + 38, y, c.name, {8, true});
            std::string placement = "at X " + Shortest(e.insertX) + ", Y " + Shortest(e.insertY);
            if (e.kind != "R") placement += ", \u03b1 " + Shortest(e.rotation) + "\u00b0";
            Text(x0 + 38 + namesW, y, DimensionsText(e) + "   " + placement, {8});
            y += kRowHeight;
        }
        y_ = y + 10;
    }

    // Along the edge x = edge (or y = edge when not onX), how far the
    // material reaches: its greatest y or x when greatest, else its least.
    static double EdgeReach(const SectionDrawing& d, bool onX, double edge, bool greatest) {
        double reach = greatest ? -INFINITY : INFINITY;
        const auto take = [&](double v) { reach = greatest ? std::max(reach, v) : std::min(reach, v); };
        for (const DrawnComponent& c : d.components) {
            for (const BoundaryLoop& loop : c.loops)
                for (const BoundaryPoint& p : loop.points)
                    if ((onX ? p.x : p.y) == edge) take(onX ? p.y : p.x);
            for (const MaterialAnnulus& a : c.rings) {
                const double centre = onX ? a.cx : a.cy;
                if (centre - a.outer == edge || centre + a.outer == edge) take(onX ? a.cy : a.cx);
            }
        }
        if (std::isfinite(reach)) return reach;
        return onX ? (greatest ? d.top : d.bottom) : (greatest ? d.right : d.left);
    }

    // A dimension between a and b (points along the page's x, or its y when
    // vertical), its line at `at`, extension lines from fromA and fromB
    // towards it, and the text.
    void Dimension(double a, double b, double at, double fromA, double fromB, bool vertical, const std::string& text) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 0.4);
        const auto line = [&](double u0, double v0, double u1, double v1) {
            if (vertical) {
                cairo_move_to(cr_, v0, u0);
                cairo_line_to(cr_, v1, u1);
            } else {
                cairo_move_to(cr_, u0, v0);
                cairo_line_to(cr_, u1, v1);
            }
        };
        const auto extension = [&](double u, double from) {
            const double toward = at > from ? 1 : -1;
            line(u, from + 3 * toward, u, at + 3 * toward);
        };
        extension(a, fromA);
        extension(b, fromB);
        line(a, at, b, at);
        cairo_stroke(cr_);
        // Arrowheads at both ends, pointing outwards to the extension lines.
        const double len = 5, half = 1.6;
        for (const auto& [tip, dir] : {std::pair{a, a < b ? 1.0 : -1.0}, std::pair{b, a < b ? -1.0 : 1.0}}) {
            if (vertical) {
                cairo_move_to(cr_, at, tip);
                cairo_line_to(cr_, at - half, tip + dir * len);
                cairo_line_to(cr_, at + half, tip + dir * len);
            } else {
                cairo_move_to(cr_, tip, at);
                cairo_line_to(cr_, tip + dir * len, at - half);
                cairo_line_to(cr_, tip + dir * len, at + half);
            }
            cairo_close_path(cr_);
            cairo_fill(cr_);
        }
        const double mid = (a + b) / 2;
        if (vertical) CentredText(at + 8, mid, text, {7.5}, std::numbers::pi / 2);
        else CentredText(mid, at + 7, text, {7.5});
    }

    // A bar of four equal parts, alternately filled, of a round length in
    // section inches, at (x, bottom).
    void ScaleBar(double x, double bottom, double pointsPerInch) {
        // The round length that draws closest to 1.5 inches on paper.
        const double target = 1.5 * kPointsPerInch / pointsPerInch;
        double length = 1;
        double best = INFINITY;
        for (int k = -4; k <= 13; ++k)
            for (double m : {1.0, 2.0, 5.0}) {
                const double l = m * std::pow(10.0, k);
                if (const double off = std::fabs(std::log(l / target)); off < best) best = off, length = l;
            }
        const double w = length * pointsPerInch, h = 4;
        cairo_set_line_width(cr_, 0.5);
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr_, x + i * w / 4, bottom - h, w / 4, h);
            if (i % 2 == 0) {
                cairo_set_source_rgb(cr_, 0, 0, 0);
                cairo_fill_preserve(cr_);
            }
            cairo_set_source_rgb(cr_, 0, 0, 0);
            cairo_stroke(cr_);
        }
        Text(x, bottom - h - 11, "0", {7});
        Text(x + w, bottom - h - 11, Shortest(length) + " in", {7}, Align::Right);
    }

    // ---- tables ----

    std::vector<Table> Tables() const {
        std::vector<Table> tables = {EnteredTable(), AreaTable(), MomentsTable(), ProductTable()};
        for (Table& t : DesignTables()) tables.push_back(std::move(t));
        tables.push_back(FiguresTable());
        tables.push_back(BucklingFiguresTable());
        tables.push_back(ElementsTable());
        tables.push_back(TorsionAnalysisTable());
        for (const LoadSheetTable& t : LoadSheetTables(record_)) tables.push_back(LoadTable(t));
        tables.push_back(SelfCheckTable());
        // The shapes named from the table of rolled shapes, beside the model.
        if (RolledShapesTable rolled = RolledShapesTableOf(sheet_); !rolled.rows.empty())
            tables.push_back({rolled.caption,
                              {{"col", "", 0.06, Align::Right},
                               {"shape", "", 0.40, Align::Left},
                               {"figure", "", 0.09, Align::Left},
                               {"table", "", 0.15, Align::Right},
                               {"model", "", 0.15, Align::Right},
                               {"difference", "%", 0.15, Align::Right}},
                              std::move(rolled.rows),
                              0});
        return tables;
    }

    Table EnteredTable() const {
        Table entered{"Components as entered", {}, {}, 0};
        entered.columns = {{"col", "", 0.05, Align::Right},         {"shape", "", 0.13, Align::Left},
                           {"dimensions", "in", 0.28, Align::Left}, {"X", "in", 0.08, Align::Right},
                           {"Y", "in", 0.08, Align::Right},         {"\u03b1", "deg", 0.06, Align::Right},
                           {"Rx", "in", 0.08, Align::Right},        {"Ry", "in", 0.08, Align::Right},
                           {"Rz", "in", 0.08, Align::Right},        {"\u0398", "deg", 0.08, Align::Right}};
        for (const ComponentLedger& c : sheet_.components) {
            const ShapeEntry& e = c.entry;
            const bool angle = e.kind == "L";
            entered.rows.push_back({std::to_string(c.column), ListedName(c), DimensionsText(e), Shortest(e.insertX),
                                    Shortest(e.insertY), e.kind == "R" ? "" : Shortest(e.rotation), Fixed(e.rx),
                                    Fixed(e.ry), angle ? Fixed(e.rz) : "", angle ? Fixed(e.principalAngle) : ""});
        }
        return entered;
    }

    // The columns of a ledger: the column and shape, then the figures'.
    static std::vector<Column> LedgerColumns(const std::vector<Column>& numbers) {
        std::vector<Column> columns = {{"col", "", 0.06, Align::Right}, {"shape", "", 0.10, Align::Left}};
        for (const Column& c : numbers) columns.push_back(c);
        return columns;
    }

    Table AreaTable() const {
        const SectionSheetRecord& s = sheet_;
        const SectionTotalsRecord& t = s.totals;
        Table area{"Area and centroid", {}, {}, 1};
        area.columns = LedgerColumns({{"A", "in\u00b2", 0.14, Align::Right},
                                      {"Wgt", "lb/ft", 0.14, Align::Right},
                                      {"xc", "in", 0.14, Align::Right},
                                      {"yc", "in", 0.14, Align::Right},
                                      {"A\u00b7xc", "in\u00b3", 0.14, Align::Right},
                                      {"A\u00b7yc", "in\u00b3", 0.14, Align::Right}});
        for (const ComponentLedger& c : s.components)
            area.rows.push_back({std::to_string(c.column), ListedName(c), Fixed(c.entry.area), Fixed(c.entry.weight),
                                 Fixed(c.xc), Fixed(c.yc), Fixed(c.areaXc), Fixed(c.areaYc)});
        area.rows.push_back({"\u03a3", "", Fixed(t.A), Fixed(t.Wgt), "", "", Fixed(s.sumAreaXc), Fixed(s.sumAreaYc)});
        return area;
    }

    Table MomentsTable() const {
        const SectionSheetRecord& s = sheet_;
        Table moments{
            "Moments of inertia about the built-up centroid (dx = xc \u2212 Xbar, dy = yc \u2212 Ybar)", {}, {}, 1};
        moments.columns = LedgerColumns({{"Ix own", "in\u2074", 0.14, Align::Right},
                                         {"A\u00b7dy\u00b2", "in\u2074", 0.14, Align::Right},
                                         {"Ix part", "in\u2074", 0.14, Align::Right},
                                         {"Iy own", "in\u2074", 0.14, Align::Right},
                                         {"A\u00b7dx\u00b2", "in\u2074", 0.14, Align::Right},
                                         {"Iy part", "in\u2074", 0.14, Align::Right}});
        for (const ComponentLedger& c : s.components)
            moments.rows.push_back({std::to_string(c.column), ListedName(c), Fixed(c.entry.ix), Fixed(c.transferX),
                                    Fixed(c.partIx), Fixed(c.entry.iy), Fixed(c.transferY), Fixed(c.partIy)});
        moments.rows.push_back({"\u03a3", "", "", "", Fixed(s.totals.Ix), "", "", Fixed(s.totals.Iy)});
        return moments;
    }

    Table ProductTable() const {
        const SectionSheetRecord& s = sheet_;
        Table product{"Product of inertia about the built-up centroid", {}, {}, 1};
        product.columns = LedgerColumns({{"Ixy own", "in\u2074", 0.14, Align::Right},
                                         {"A\u00b7dx\u00b7dy", "in\u2074", 0.14, Align::Right},
                                         {"Ixy part", "in\u2074", 0.14, Align::Right}});
        for (const ComponentLedger& c : s.components)
            product.rows.push_back(
                {std::to_string(c.column), ListedName(c), Fixed(c.ixy), Fixed(c.transferXY), Fixed(c.partIxy)});
        product.rows.push_back({"\u03a3", "", "", "", Fixed(s.Ixy)});
        return product;
    }

    // The elements' ratios by AISC 360-16 Table B4.1, their cases, limits and
    // classes.
    Table ElementsTable() const {
        const DesignFiguresRecord& d = record_.design;
        std::string caption = "Slenderness by AISC 360-16 Table B4.1";
        if (d.capacities.given)
            caption += " at Fy = " + FixedText(d.capacities.fy) + " ksi, E = " + FixedText(d.E) + " ksi";
        Table t{caption, {}, {}, 0};
        t.columns = {{"col", "", 0.05, Align::Right},
                     {"element", "", 0.21, Align::Left},
                     {"width as", "", 0.20, Align::Left},
                     {"ratio", "", 0.12, Align::Right},
                     {"compression", "Table B4.1a", 0.18, Align::Left},
                     {"flexure about x", "Table B4.1b", 0.24, Align::Left}};
        const auto limit = [](const char* name, double value) {
            return std::isfinite(value) ? std::string(", ") + name + " " + FixedText(value) : std::string();
        };
        for (const ElementSlenderness& e : d.elements) {
            std::string compression = e.compressionCase == 0 ? "\u2014 " + e.compressionAbsent
                                                             : "case " + std::to_string(e.compressionCase);
            if (e.compressionCase != 0) {
                if (e.compressionCase == 2) compression += limit("kc", e.kc);
                compression += limit("\u03bbr", e.lambdaRCompression);
                if (!e.compressionClass.empty()) compression += ": " + e.compressionClass;
            }
            std::string flexure = e.flexureCase == 0 ? "\u2014 " + e.flexureAbsent
                                                     : "case " + std::to_string(e.flexureCase);
            if (e.flexureCase != 0) {
                if (e.flexureCase == 11) flexure += limit("kc", e.kc);
                flexure += limit("FL", e.FL) + limit("\u03bbp", e.lambdaP) + limit("\u03bbr", e.lambdaR);
                if (!e.flexureClass.empty()) flexure += ": " + e.flexureClass;
            }
            t.rows.push_back({std::to_string(e.column), e.designation + " " + e.element, e.measure,
                              e.ratioName + " " + FixedText(e.ratio), compression, flexure});
        }
        if (t.rows.empty()) t.rows.push_back({"", "none", "", "", "", ""});
        return t;
    }

    std::string NameOf(int column) const {
        for (const ComponentLedger& c : sheet_.components)
            if (c.column == column) return ListedName(c);
        return "";
    }

    static std::string ColumnsText(const std::vector<int>& columns, int offset) {
        std::string out;
        for (size_t i = 0; i < columns.size(); ++i) out += (i ? ", " : "") + std::to_string(columns[i] + offset);
        return out;
    }

    // The ledgers of the design figures, as the text sheet has them: the
    // plastic neutral axes, the joints and their shear flow, the parts' b/t.
    std::vector<Table> DesignTables() const {
        const DesignFiguresRecord& d = record_.design;
        std::vector<Table> tables;
        std::vector<std::string> overlap;
        if (d.overlapCountedTwice) overlap.push_back(kOverlapBasis);

        if (!d.plastic.available) {
            tables.push_back({"Plastic neutral axes",
                              {},
                              {},
                              0,
                              {"none: " + d.plastic.warning.substr(d.plastic.warning.find(": ") + 2)}});
        } else {
            for (const auto& [axis, heading, lower, upper] :
                 {std::tuple{&d.plastic.x, "about the horizontal axis y = yp", "below", "above"},
                  std::tuple{&d.plastic.y, "about the vertical axis x = xp", "left", "right"}}) {
                Table t{std::string("Plastic neutral axis ") + heading + " = " + Fixed(axis->level) + " in",
                        {},
                        {},
                        1,
                        overlap};
                t.notes.push_back(
                    "The axis halves the area. A\u00b7d: each part's area times the distance of its centroid from "
                    "the axis; Z is the sum of the two A\u00b7d columns.");
                t.columns = LedgerColumns({{std::string("A ") + lower, "in\u00b2", 0.21, Align::Right},
                                           {std::string("A ") + upper, "in\u00b2", 0.21, Align::Right},
                                           {std::string("A\u00b7d ") + lower, "in\u00b3", 0.21, Align::Right},
                                           {std::string("A\u00b7d ") + upper, "in\u00b3", 0.21, Align::Right}});
                for (const PlasticLedger& line : axis->components)
                    t.rows.push_back({std::to_string(line.column), NameOf(line.column), Fixed(line.split.areaBelow),
                                      Fixed(line.split.areaAbove), Fixed(line.split.momentBelow),
                                      Fixed(line.split.momentAbove)});
                t.rows.push_back({"\u03a3", "", Fixed(axis->total.areaBelow), Fixed(axis->total.areaAbove),
                                  Fixed(axis->total.momentBelow), Fixed(axis->total.momentAbove)});
                tables.push_back(std::move(t));
            }
        }

        const SectionJointsRecord& j = d.joints;
        Table joints{"Joints and shear flow", {}, {}, 0, overlap};
        if (!j.available) {
            joints.notes.push_back("none: the section has no real material to join");
        } else {
            joints.notes.push_back(
                "Q: first moment, about the built-up centroidal axis along the joint, of the components the joint "
                "cuts off; q / V = Q / Ix for a horizontal joint (V the shear along y), Q / Iy for a vertical one "
                "(V along x).");
            if (j.joints.empty()) joints.notes.push_back("No two components share an edge.");
            joints.columns = {{"joint", "", 0.06, Align::Right},     {"between", "", 0.22, Align::Left},
                              {"along", "in", 0.13, Align::Left},    {"from \u2013 to", "in", 0.17, Align::Left},
                              {"length", "in", 0.08, Align::Right},  {"cuts off", "", 0.10, Align::Left},
                              {"Q", "in\u00b3", 0.10, Align::Right}, {"q / V", "1/in", 0.14, Align::Right}};
            for (size_t k = 0; k < j.joints.size(); ++k) {
                const SectionJoint& joint = j.joints[k];
                std::string between = std::to_string(joint.lowerColumn) + " " + NameOf(joint.lowerColumn) +
                                      (joint.horizontal ? " below " : " left of ") + std::to_string(joint.upperColumn) +
                                      " " + NameOf(joint.upperColumn);
                if (!joint.separatesAlone)
                    between += "; cut with joint " + ColumnsText(joint.sharedWith, 1) +
                               (joint.determinate ? ", sharing the shear flow" : "");
                const std::string along = (joint.horizontal ? "y = " : "x = ") + Fixed(joint.line);
                const std::string span = Fixed(joint.from) + " \u2013 " + Fixed(joint.to);
                if (!joint.determinate) {
                    joints.rows.push_back(
                        {std::to_string(k + 1), between, along, span, Fixed(joint.length), "a closed cell", "-", "-"});
                    continue;
                }
                joints.rows.push_back(
                    {std::to_string(k + 1), between, along, span, Fixed(joint.length),
                     (joint.farColumns.size() == 1 ? "column " : "columns ") + ColumnsText(joint.farColumns, 0),
                     Fixed(joint.Q),
                     FixedText(joint.flowPerShear, 5) + " (/ " + (joint.horizontal ? "Ix" : "Iy") + ")"});
            }
            joints.notes.push_back("Q at the centroid, the greatest: Qx = " + Fixed(j.QxCentroid) +
                                   " in\u00b3 (the material above y = Ybar), Qy = " + Fixed(j.QyCentroid) +
                                   " in\u00b3 (right of x = Xbar).");
        }
        tables.push_back(std::move(joints));

        Table slender{"Slenderness of the parts: b/t, b the free or clear width; no limits applied", {}, {}, 0};
        if (d.slenderness.empty()) slender.notes.push_back("none");
        else
            slender.columns = {{"col", "", 0.05, Align::Right}, {"shape", "", 0.13, Align::Left},
                               {"part", "", 0.17, Align::Left}, {"b measured as", "", 0.35, Align::Left},
                               {"b", "in", 0.10, Align::Right}, {"t", "in", 0.10, Align::Right},
                               {"b/t", "", 0.10, Align::Right}};
        for (const PartSlenderness& s : d.slenderness)
            slender.rows.push_back({std::to_string(s.column), NameOf(s.column), s.part, s.basis, Fixed(s.width),
                                    Fixed(s.thickness), Fixed(s.ratio)});
        tables.push_back(std::move(slender));
        return tables;
    }

    // How the torsion analysis went, as the text sheet says it after its
    // figures (the catalogue's note on them): the formulation, the mesh, its
    // check and the time taken.
    Table TorsionAnalysisTable() const {
        Table t{"Torsion analysis: method, mesh and convergence", {}, {}, 0};
        std::string note;
        for (const SectionFigureRow& row : SectionFigureRows())
            if (row.group == FigureGroup::Torsion && row.note) note += row.note(record_);
        // The text sheet's lines, each one sentence of the note; a line it
        // indents further goes on with the line before.
        std::string line;
        for (size_t at = 0; at <= note.size(); ++at) {
            if (at == note.size() || note[at] == '\n') {
                const size_t first = line.find_first_not_of(' ');
                if (first != std::string::npos) {
                    const std::string text = line.substr(first);
                    if (!t.notes.empty() && first > 2) t.notes.back() += " " + text;
                    else t.notes.push_back(text);
                }
                line.clear();
            } else {
                line += note[at];
            }
        }
        if (t.notes.empty()) t.notes.push_back("no torsion analysis");
        return t;
    }

    // A table of the load section (sheet/load_sheet.h), the text sheet's own,
    // its columns as wide as their widest text and the room left shared out
    // in proportion; a column of words gives up room and wraps when the
    // columns are wider than the page.
    Table LoadTable(const LoadSheetTable& load) const {
        Table t{load.caption, {}, load.rows, 0, load.notes};
        if (load.columns.empty()) return t;
        const double w = TextWidth();
        std::vector<double> natural, least;
        for (size_t i = 0; i < load.columns.size(); ++i) {
            const LoadSheetColumn& c = load.columns[i];
            double width = std::max(Width(c.heading, {8, true}), Width(c.unit, {7, false, true}));
            // Neither a heading nor a word is wrapped, nor a word from the
            // short one after it ("column 1").
            double unbroken = width;
            for (const std::vector<std::string>& row : load.rows) {
                if (i >= row.size()) continue;
                const std::string& cell = row[i];
                width = std::max(width, Width(cell, {8}));
                for (size_t at = 0; at < cell.size();) {
                    const size_t space = std::min(cell.find(' ', at), cell.size());
                    const size_t next = space < cell.size() ? std::min(cell.find(' ', space + 1), cell.size()) : space;
                    const size_t end = next - space <= 4 ? next : space;
                    unbroken = std::max(unbroken, Width(cell.substr(at, end - at), {8}));
                    at = space + 1;
                }
            }
            const double inset = i > 0 && load.columns[i - 1].number && !c.number ? kWordsInset - 3 : 0;
            least.push_back(unbroken + 8 + inset);
            natural.push_back(width + 8 + inset);
        }
        double total = 0, words = 0;
        for (size_t i = 0; i < natural.size(); ++i) {
            total += natural[i];
            if (!load.columns[i].number) words += natural[i];
        }
        // Too wide: the columns of words give up what is over, down to a
        // third of their width each and never narrower than their heading
        // or a word.
        if (total > w && words > 0) {
            const double keep = std::max(1.0 / 3, 1 - (total - w) / words);
            for (size_t i = 0; i < natural.size(); ++i) {
                if (load.columns[i].number) continue;
                const double kept = std::max(natural[i] * keep, least[i]);
                total -= natural[i] - kept;
                natural[i] = kept;
            }
        }
        // A table of few narrow columns is widened by half at most, not
        // spread thin across the page.
        const double stretch = std::min(w / total, 1.5);
        // Words after a column of numbers stand off from them.
        for (size_t i = 0; i < load.columns.size(); ++i) {
            const LoadSheetColumn& c = load.columns[i];
            const bool afterNumbers = i > 0 && load.columns[i - 1].number && !c.number;
            t.columns.push_back({c.heading, c.unit, natural[i] * stretch / w, c.number ? Align::Right : Align::Left,
                                 afterNumbers ? kWordsInset : 3});
        }
        return t;
    }

    Table SelfCheckTable() const {
        const SelfCheckRecord& check = record_.design.check;
        Table t{"Self-check", {}, {}, 0, {check.line}};
        if (!check.figures.empty()) {
            t.columns = {{"figure", "", 0.25, Align::Left},
                         {"sheet", "", 0.25, Align::Right},
                         {"integrated", "", 0.25, Align::Right},
                         {"relative difference", "", 0.25, Align::Right}};
            for (const FigureCheck& f : check.figures) {
                char relative[32];
                std::snprintf(relative, sizeof relative, "%.2g", f.relative);
                t.rows.push_back(
                    {f.name, FullText(f.sheet).value_or("-"), FullText(f.integrated).value_or("-"), relative});
            }
        }
        return t;
    }

    // Every figure of the catalogue under its symbol.
    Table FiguresTable() const {
        Table figures{"Figures of the built-up section", {}, {}, 0};
        figures.columns = {{"figure", "", 0.27, Align::Left},
                           {"value", "", 0.12, Align::Right},
                           {"unit", "", 0.08, Align::Left},
                           {"how it is found", "", 0.53, Align::Left}};
        for (const PdfFigure& f : SheetFigures(record_))
            if (!f.buckling) figures.rows.push_back({f.symbol, f.value, f.unit, f.how});
        return figures;
    }

    // The flange, web and flexural-torsional figures, "-" with the reason
    // where a figure has no meaning for the section.
    Table BucklingFiguresTable() const {
        Table figures{"Bending about x and flexural-torsional figures (AISC 360-16 Chapters E and F)", {}, {}, 0};
        figures.columns = {{"figure", "", 0.27, Align::Left},
                           {"value", "", 0.12, Align::Right},
                           {"unit", "", 0.08, Align::Left},
                           {"how it is found", "", 0.53, Align::Left}};
        for (const PdfFigure& f : SheetFigures(record_))
            if (f.buckling) figures.rows.push_back({f.symbol, f.value, f.unit, f.how});
        return figures;
    }

    // A rule across the text, or across its first length points.
    void Rule(double y, double width, double length = -1) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, kMargin, y);
        cairo_line_to(cr_, length > 0 ? kMargin + length : paper_.width - kMargin, y);
        cairo_stroke(cr_);
    }

    void DrawTable(const Table& table) {
        const double w = TextWidth();
        const bool twoLineHeading = std::any_of(table.columns.begin(), table.columns.end(),
                                                [](const Column& c) { return !c.unit.empty(); });
        const double headH = table.columns.empty() ? 0 : twoLineHeading ? 2 * kRowHeight : kRowHeight;
        // The rules span the columns: a table narrower than the text has short ones.
        double span = 0;
        for (const Column& c : table.columns) span += c.width;
        const double ruleLength = span < 0.99 ? span * w : -1;
        double notesH = 0;
        for (const std::string& note : table.notes) notesH += Height(note, {8}, w - 6) + 2;
        // Each row's height: a row may wrap in a left-aligned column (a
        // figure's description, a long name).
        std::vector<double> heights;
        double rowsH = 0;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const bool sum = r + table.sumRows >= table.rows.size();
            double rowH = kRowHeight;
            for (size_t i = 0; i < table.rows[r].size() && i < table.columns.size(); ++i)
                if (table.columns[i].align == Align::Left)
                    rowH = std::max(rowH, Height(table.rows[r][i], {8, sum},
                                                 table.columns[i].width * w - table.columns[i].inset - 3) +
                                              3);
            heights.push_back(rowH);
            rowsH += rowH;
        }
        // A table that fits on a page is kept on one: it starts a page of its
        // own when it does not fit below.
        const double whole = 18 + notesH + headH + rowsH;
        if (y_ + whole > Bottom() && whole <= Bottom() - PageTop(2)) {
            EndPage();
            StartPage();
        }
        bool continued = false;
        const auto header = [&]() {
            Need(18 + (continued ? 0 : notesH) + headH + (heights.empty() ? 0 : heights.front()));
            Text(kMargin, y_, continued ? table.caption + " (continued)" : table.caption, {9.5, true});
            y_ += 16;
            if (!continued)
                for (const std::string& note : table.notes)
                    y_ += Text(kMargin + 3, y_, note, {8}, Align::Left, w - 6) + 2;
            if (table.columns.empty()) return;
            double x = kMargin;
            for (const Column& c : table.columns) {
                const double cw = c.width * w;
                const double tx = c.align == Align::Right ? x + cw - 3 : x + c.inset;
                Text(tx, y_, c.heading, {8, true}, c.align);
                if (!c.unit.empty()) Text(tx, y_ + kRowHeight - 1, c.unit, {7, false, true}, c.align);
                x += cw;
            }
            y_ += headH;
            Rule(y_ - 1, 0.6, ruleLength);
        };
        header();
        continued = true;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<std::string>& row = table.rows[r];
            const bool sum = r + table.sumRows >= table.rows.size();
            const double rowH = heights[r];
            // A row is never cut: one that does not fit goes on the next
            // page, under the header again.
            if (y_ + rowH > Bottom()) {
                EndPage();
                StartPage();
                header();
            }
            if (sum && r + table.sumRows == table.rows.size()) Rule(y_ - 0.5, 0.4, ruleLength);
            double x = kMargin;
            for (size_t i = 0; i < row.size() && i < table.columns.size(); ++i) {
                const Column& c = table.columns[i];
                const double cw = c.width * w;
                if (c.align == Align::Right) Text(x + cw - 3, y_ + 1, row[i], {8, sum}, Align::Right);
                else Text(x + c.inset, y_ + 1, row[i], {8, sum}, Align::Left, cw - c.inset - 3);
                x += cw;
            }
            y_ += rowH;
        }
        y_ += 12;
    }

    void Warnings() {
        const double w = TextWidth();
        Need(18 + kRowHeight);
        Text(kMargin, y_, "Warnings", {9.5, true});
        y_ += 16;
        std::vector<std::string> lines = sheet_.warnings;
        if (lines.empty()) lines.push_back("none");
        for (const std::string& warning : lines) {
            const double h = Height(warning, {8}, w - 14);
            Need(h + 3);
            Text(kMargin + 3, y_, "\u2022", {8});
            Text(kMargin + 12, y_, warning, {8}, Align::Left, w - 14);
            y_ += h + 3;
        }
        y_ += 10;
        const double h = Height(kDisclaimer, {8.5, true}, w);
        Need(h + 4);
        Rule(y_ - 3, 0.6);
        Text(kMargin, y_ + 2, kDisclaimer, {8.5, true}, Align::Left, w);
        y_ += h + 6;
    }

    cairo_t* cr_;
    const SheetRecord& record_;
    const SectionSheetRecord& sheet_;
    const PdfSheetOptions& options_;
    PaperSize paper_;
    int pageCount_;
    int page_ = 0;
    double y_ = 0;
};

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Paints the sheet on a PDF surface writing into out; the pages painted, or
// 0 with error set.
int PaintPdf(const SheetRecord& record, const PdfSheetOptions& options, int pageCount, std::string& out,
             std::string& error) {
    const PaperSize paper = SizeOf(options.paper);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToString, &out, paper.width, paper.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   ("KELDRUN calculation sheet: " + options.deckName).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                   (std::string("KELDRUN ") + KeldrunVersion()).c_str());
    if (!record.header.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, record.header.title.c_str());
    cairo_t* cr = cairo_create(surface);
    const int pages = SheetPainter(cr, record, options, pageCount).Paint();
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
        error = std::string("the PDF could not be made: ") +
                cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished);
        return 0;
    }
    return pages;
}

#endif

}  // namespace

std::optional<std::string> ReportPdf(const SheetRecord& record, const PdfSheetOptions& options, std::string& error) {
#if KELDRUN_PRINT
    // A sketch beyond any scale would send cairo into arcs without end.
    if (std::string why = DrawingProblem(record.sheet); !why.empty()) {
        error = std::move(why);
        return std::nullopt;
    }
    // The first run counts the pages for "page n of N"; the second draws them.
    std::string counted;
    const int pages = PaintPdf(record, options, 0, counted, error);
    if (pages == 0) return std::nullopt;
    std::string out;
    if (PaintPdf(record, options, pages, out, error) == 0) return std::nullopt;
    return out;
#else
    (void)record, (void)options;
    error = "this build writes no PDF (it was built without cairo)";
    return std::nullopt;
#endif
}
