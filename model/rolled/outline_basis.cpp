#include <cmath>
#include <cstdio>
#include <string>

#include "model/rolled/outline_sheet.h"

// Apart from outline_sheet.cpp, so that the writers of the sheet that name
// the outlines take nothing else with them.

namespace {

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

std::string OutlineBasisText(const LedgerOutline& o) {
    std::string rounding;
    if (o.type == "HSS" || o.type == "PIPE") {
        rounding = o.filletRadius > 0 ? "outside corners r = " + Decimal(o.filletRadius) + " in" : "";
    } else if (o.filletRadius > 0) {
        rounding = (o.type == "L" || o.type == "2L" ? "root fillet r = " : "fillets r = ") + Decimal(o.filletRadius) +
                   " in";
    }
    if (o.flangeSlope > 0) {
        const double run = 1 / o.flangeSlope;
        const std::string slope = std::fabs(run - std::nearbyint(run)) < 1e-9
                                      ? "1:" + std::to_string(static_cast<long>(std::nearbyint(run)))
                                      : Decimal(100 * o.flangeSlope) + " %";
        rounding += (rounding.empty() ? "" : ", ") + std::string("flange faces sloped ") + slope;
    }
    return o.shape + " as rolled" + (rounding.empty() ? "" : " (" + rounding + ")");
}
