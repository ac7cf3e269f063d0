// Built only with the print libraries, into the print module.
#if KELDRUN_PRINT
#include "print/report_pdf_stress_page.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "print/stress_maps.h"

namespace {

// Text at (x, y), its top-left corner, wrapped to width; returns its height.
double Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold, double width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    return static_cast<double>(h) / PANGO_SCALE;
}

}  // namespace

void PaintStressMapPage(cairo_t* cr, const SheetRecord& record, size_t loadCase, double x, double y, double width,
                        double height) {
    if (!StressMapProblem(record, loadCase).empty()) return;
    const LoadCaseEffects& e = record.loads.cases[loadCase];
    const platform::RgbImage image = DrawStressMaps(record, loadCase);
    if (image.width < 1 || image.height < 1) return;
    const double top = y;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    y += Text(cr, x, y, "Stresses of load case " + e.load.name, 11, true, width) + 4;
    y += Text(cr, x, y,
              "\u03c3 normal stress, \u03c4 shear stress (Vx, Vy through the shear centre, T about it) and von Mises "
              "\u03c3vm = \u221a(\u03c3\u00b2 + 3\u03c4\u00b2), ksi, at the " +
                  std::to_string(e.shear.nodes) +
                  " nodes of the torsion analysis's mesh; the greatest values are marked. At a sharp re-entrant "
                  "corner the elastic shear stress has no finite value: see the load case's figures for the "
                  "greatest away from such corners.",
              8, false, width) +
         8;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < image.height; ++row) {
            auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
            for (int col = 0; col < image.width; ++col) {
                const uint8_t* p = &image.rgb[(static_cast<size_t>(row) * static_cast<size_t>(image.width) +
                                               static_cast<size_t>(col)) *
                                              3];
                out[col] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            }
        }
        cairo_surface_mark_dirty(surface);
        const double room = std::max(height - (y - top), 1.0);
        const double scale = std::min(width / image.width, room / image.height);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }
    cairo_surface_destroy(surface);
    cairo_restore(cr);
}
#endif
