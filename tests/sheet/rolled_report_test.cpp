#include "sheet/rolled_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<RolledComparison> Sample() {
    // A model A of 9 against the table's 9.13 is (9 - 9.13) / 9.13 = -1.4239 %.
    return {{{1}, "W8X31", {"Tf"}, {{"A", 9.13, 9}, {"Ix", 110, 110}, {"J", .536, kNaN}}},
            {{3, 4}, "2L4X3X1/4X3/8LLBB", {}, {{"A", 3.38, 3.375}, {"Cw", kNaN, kNaN}}}};
}

SectionSheetRecord Sheet(std::vector<RolledComparison> rolled, bool tabulated, std::vector<int> columns) {
    SectionSheetRecord s;
    s.rolled = std::move(rolled);
    s.tabulatedBasis = tabulated;
    s.tabulatedColumns = std::move(columns);
    return s;
}

std::string JsonText(const SectionSheetRecord& s) {
    std::string out;
    for (const auto& [name, value] : RolledShapesJson(s, "  ")) out += "\"" + name + "\": " + value + "\n";
    return out;
}

TEST(RolledReport, TextSetsTheTableBesideTheModel) {
    const std::string text = RolledShapesText(Sheet(Sample(), true, {1, 3, 4}));
    EXPECT_NE(text.find("Standard shapes beside the model"), std::string::npos);
    EXPECT_NE(text.find("  The table's figures include the fillets and rounded corners of the rolled\n"
                        "  shapes; the model is made of sharp-cornered rectangles of the same\n"
                        "  dimensions, so the two differ by a few percent.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    1 W8X31                 A              9.130        9.000     -1.42 %\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("                            Ix           110.000      110.000     +0.00 %\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("J              0.536            -           -\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  3-4 2L4X3X1/4X3/8LLBB"), std::string::npos) << text;
    EXPECT_NE(text.find("Tf is the deck's, not the table's"), std::string::npos) << text;
    EXPECT_NE(text.find("Basis: the table's A, Ix and Iy, at the table's centroid, for columns 1, 3, 4; the "
                        "model's figures for the others."),
              std::string::npos)
        << text;
    // The model's basis says so when shapes come from the table.
    EXPECT_NE(RolledShapesText(Sheet(Sample(), false, {})).find("\nBasis: the model's figures for every component.\n"),
              std::string::npos);
    // No shape from the table: no block, unless --tabulated asked for the table's figures.
    EXPECT_EQ(RolledShapesText(Sheet({}, false, {})), "");
    EXPECT_TRUE(RolledShapesCsvRows(Sheet({}, false, {})).empty());
    EXPECT_TRUE(RolledShapesJson(Sheet({}, false, {}), "").empty());
    EXPECT_NE(RolledShapesText(Sheet({}, true, {})).find("no column holds a shape from the table"), std::string::npos);
}

std::string RowText(const RolledCsvRow& r) {
    return r.record + "," + r.component + "," + r.designation + "," + r.quantity + "," + r.value + "," + r.unit;
}

TEST(RolledReport, CsvHasARowPerFactInTheSheetsSchema) {
    const std::vector<RolledCsvRow> rows = RolledShapesCsvRows(Sheet(Sample(), false, {}));
    // 3 figures of W8X31 and 2 of the pair, three rows each; one override; the basis.
    ASSERT_EQ(rows.size(), 3u * 3 + 2 * 3 + 1 + 1);
    EXPECT_EQ(RowText(rows[0]), "tabulated,1,W8X31,A.table,9.1300000000000008,in^2");
    EXPECT_EQ(RowText(rows[1]), "tabulated,1,W8X31,A.model,9,in^2");
    EXPECT_EQ(rows[2].quantity, "A.difference");
    EXPECT_EQ(rows[2].unit, "%");
    // (9 - 9.13) / 9.13 in percent, and (3.375 - 3.38) / 3.38.
    EXPECT_NEAR(std::strtod(rows[2].value.c_str(), nullptr), (9 - 9.13) / 9.13 * 100, 1e-12);
    EXPECT_EQ(RowText(rows[3]), "tabulated,1,W8X31,Ix.table,110,in^4");
    EXPECT_EQ(RowText(rows[7]), "tabulated,1,W8X31,J.model,,in^4");
    EXPECT_EQ(RowText(rows[9]), "override,1,W8X31,Tf,,");
    EXPECT_EQ(RowText(rows[10]), "tabulated,3 4,2L4X3X1/4X3/8LLBB,A.table,3.3799999999999999,in^2");
    EXPECT_NEAR(std::strtod(rows[12].value.c_str(), nullptr), (3.375 - 3.38) / 3.38 * 100, 1e-12);
    EXPECT_EQ(RowText(rows[13]), "tabulated,3 4,2L4X3X1/4X3/8LLBB,Cw.table,,in^6");
    EXPECT_EQ(RowText(rows.back()), "basis,,,figures,model,");
    const std::vector<RolledCsvRow> tabulated = RolledShapesCsvRows(Sheet({}, true, {2, 5}));
    ASSERT_EQ(tabulated.size(), 2u);
    EXPECT_EQ(RowText(tabulated[0]), "basis,,,figures,tabulated,");
    EXPECT_EQ(RowText(tabulated[1]), "basis,,,tabulatedColumns,2 5,");
}

// A section that is one shape of the table, with the tabulated basis: the
// basis names, in every format, the further figures it takes from the table
// (those the table gives: here no Cw).
TEST(RolledReport, BasisNamesTheFiguresOfTheOneShapeTakenFromTheTable) {
    SectionSheetRecord s = Sheet({}, true, {1});
    SectionSheetRecord::TabulatedShape t;
    t.shape = "W8X31";
    t.Sx = 27.5, t.Sy = 9.27, t.Zx = 30.4, t.Zy = 14.1, t.J = 0.536;
    s.tabulatedShape = t;
    const std::string json = JsonText(s);
    EXPECT_NE(
        json.find("\"tabulatedShape\": {\"shape\": \"W8X31\", \"figures\": [\"Sx\", \"Sy\", \"Zx\", \"Zy\", \"J\"]}"),
        std::string::npos)
        << json;
    const std::vector<RolledCsvRow> rows = RolledShapesCsvRows(s);
    EXPECT_EQ(RowText(rows.back()), "basis,,W8X31,tabulatedShapeFigures,Sx Sy Zx Zy J,");
    std::string text = RolledShapesText(s);
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find("the table's Sx, Sy, Zx, Zy and J of W8X31, the section's one shape"), std::string::npos)
        << text;
}

TEST(RolledReport, JsonNamesTheBasisAndEachFigure) {
    const std::string json = JsonText(Sheet(Sample(), true, {1}));
    EXPECT_NE(json.find("\"basis\": {\"figures\": \"tabulated\", \"tabulatedColumns\": [1], \"outlines\": [], "
                        "\"tabulatedShape\": null}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"columns\": [3, 4], \"shape\": \"2L4X3X1/4X3/8LLBB\", \"overridden\": []"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"J\": {\"table\": 0.53600000000000003, \"model\": null, \"differencePercent\": null}"),
              std::string::npos)
        << json;
}

}  // namespace
