// The printed sheet's page of a load case's stress maps (print/stress_maps.h):
// its heading, the three maps scaled to the page, and what they show.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "model/sheet_record.h"

// Paints the maps of the load case into the box of the page from (x, y),
// width by at most height points. Nothing when the case has none
// (StressMapProblem).
void PaintStressMapPage(cairo_t* cr, const SheetRecord& record, size_t loadCase, double x, double y, double width,
                        double height);
