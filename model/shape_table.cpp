#include "model/shape_table.h"

std::array<ShapeEntry, kMaxColumns + 1> ShapeTable;
ShapeEntry blankEntry;
int columnCount = 0;
int currentColumn = 1;

std::string ClassifyDesignation(std::string_view designation) {
    const char c1 = designation.size() >= 1 ? designation[0] : '\0';
    const char c2 = designation.size() >= 2 ? designation[1] : '\0';
    if (c2 == 'T') return "T";
    if (c1 == 'W' || c1 == 'H' || c1 == 'M' || c1 == 'S') return "W";
    if (c1 == 'L') return "L";
    if (c2 == 'L') return "P";
    if (c2 == 'P') return "R";
    if (c2 == 'S') return "S";
    if (c1 == 'C' || c2 == 'C') return "C";
    return "";
}

void ResetShapeTable() {
    ShapeTable.fill(ShapeEntry{});
    blankEntry = ShapeEntry{};
    columnCount = 0;
    currentColumn = 1;
}
