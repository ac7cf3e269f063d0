// The properties of the built-up section, summed over the columns.
#pragma once

struct SectionTotalsRecord {
    double A = 0;     // total area, in^2
    double Ix = 0;    // about the horizontal axis through the built-up centroid, in^4
    double Iy = 0;    // about the vertical axis through it, in^4
    double Ybar = 0;  // global y of the built-up centroid, in
    double Xbar = 0;  // global x of it
    double Rx = 0;    // radii of gyration, in
    double Ry = 0;
    double Wgt = 0;   // total weight per foot
};

extern SectionTotalsRecord SectionTotals;

// Recomputes SectionTotals from columns 1..columnCount and prints it in the
// results box (panel 3) in colour 7.
void UpdateSectionTotals();

// The computation alone, without drawing. Used by the report and the tests.
void ComputeSectionTotals(SectionTotalsRecord& totals);
