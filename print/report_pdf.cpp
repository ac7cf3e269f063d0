#include "print/report_pdf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

#include "model/number_text.h"
#include "sheet/figure_catalogue.h"

namespace {

std::string Shortest(double value) { return ShortestText(value); }

}  // namespace

std::optional<Paper> ParsePaper(std::string_view name) {
    if (name == "letter") return Paper::Letter;
    if (name == "a4") return Paper::A4;
    return std::nullopt;
}

std::vector<PdfFigure> SheetFigures(const SheetRecord& record) {
    std::vector<PdfFigure> figures;
    for (const SectionFigureRow& f : SectionFigureRows()) {
        // The mesh's size, its check and the time taken stay with the text,
        // CSV and JSON sheets.
        if (!FigureShown(f, record) || f.layout == TextLayout::Silent) continue;
        // A figure the section has not ("-") stands without a unit, as on the text sheet.
        const std::string value = FigureValueText(f, record);
        figures.push_back(
            {std::string(f.symbol), value, std::isfinite(f.value(record)) ? PrintedUnit(f.unit) : std::string(),
             HowItIsFound(f, record), f.group == FigureGroup::Flexure || f.group == FigureGroup::FlexuralTorsional});
    }
    return figures;
}

double SketchReduction(double width, double height, double boxWidth, double boxHeight) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height) || !(boxWidth > 0) ||
        !(boxHeight > 0))
        return 1;
    const auto fits = [&](double r) { return width / r <= boxWidth && height / r <= boxHeight; };
    // Enlargements, the greatest first.
    for (double e : {100.0, 50.0, 40.0, 20.0, 10.0, 5.0, 4.0, 2.0})
        if (fits(1 / e)) return 1 / e;
    for (int k = 0; k <= 300; ++k) {
        const double power = std::pow(10.0, k);
        for (double m : {1.0, 2.0, 2.5, 4.0, 5.0, 8.0}) {
            if (k == 0 && m == 2.5) continue;
            if (fits(m * power)) return m * power;
        }
    }
    return 1;
}

std::string ScaleText(double reduction) {
    if (reduction >= 1) return "1:" + Shortest(reduction);
    return Shortest(std::round(1 / reduction)) + ":1";
}
