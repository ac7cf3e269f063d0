#include "print/report_pdf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/component_properties.h"
#include "model/deck/deck.h"
#include "model/loads/load_case.h"
#include "model/model_fixtures.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/shape_table.h"
#include "model/sheet_record.h"
#include "sheet/load_sheet.h"
#include "support/golden.h"
#include "support/rgb_image.h"
#include "support/scratch_folder.h"

namespace {

std::string Scratch(const std::string& name) { return ScratchPath("pdf", name); }

std::string Three(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

TEST(SketchReduction, IsTheLeastStandardReductionThatFits) {
    struct Case {
        double width, height, boxWidth, boxHeight;
        double reduction;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {10, 10, 10, 10, 1, "1:1"},    // full size, just
        {10.1, 10, 10, 10, 2, "1:2"},  // a hair too big for full size
        {30, 10, 7, 4, 5, "1:5"},      // 30 / 7 = 4.3: 1:4 is too big
        {100, 10, 7, 4, 20, "1:20"},   // 14.3 needed: no 1:16, so 1:20
        {24, 60, 7, 4.5, 20, "1:20"},  // 60 / 4.5 = 13.3
        {60, 20, 7, 4.5, 10, "1:10"},  // 60 / 7 = 8.6
        {170, 10, 7, 4, 25, "1:25"},   // 24.3 needed
        {1, 1, 5, 5, 0.2, "5:1"},      // a small section is enlarged
        {1, 1, 2.5, 2.5, 0.5, "2:1"},
        {0.01, 0.01, 7, 4, 0.01, "100:1"},  // no more than a hundred times
        {1e6, 1e6, 7, 4, 2.5e5, "1:250000"},
        {nan, 1, 7, 4, 1, "1:1"},
        {0, 0, 7, 4, 1, "1:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " in a box " << c.boxWidth << " x "
                                        << c.boxHeight);
        const double r = SketchReduction(c.width, c.height, c.boxWidth, c.boxHeight);
        EXPECT_DOUBLE_EQ(r, c.reduction);
        EXPECT_EQ(ScaleText(r), c.text);
        if (std::isfinite(c.width) && c.width > 0) {
            EXPECT_LE(c.width / r, c.boxWidth);
            EXPECT_LE(c.height / r, c.boxHeight);
        }
    }
}

TEST(Paper, LetterAndA4AreTheNamesTaken) {
    EXPECT_EQ(ParsePaper("letter"), Paper::Letter);
    EXPECT_EQ(ParsePaper("a4"), Paper::A4);
    for (const char* bad : {"", "A4", "Letter", "legal", "a4 "}) EXPECT_FALSE(ParsePaper(bad)) << bad;
}

// A beam with a cover plate on each flange, symmetric about x = 2.5 and
// y = 5; its figures worked out by hand below.
class PdfSheet : public testing::Test {
protected:
    void SetUp() override {
        ResetShapeTable();
        columnCount = kMaxColumns;
        Set({MakeEntry("W", {10, 0.25, 5, 0.5}), MakeEntry("P", {0, 0, 8, 0.5}, 0, -1.5, 10),
             MakeEntry("P", {0, 0, 8, 0.5}, 0, -1.5, -0.5)});
    }
    void TearDown() override { ResetShapeTable(); }

    // The record of the entries in columns 1, 2, ..., titled, without the
    // torsion analysis; with the capacities for a yield stress fy (ksi).
    void Set(const std::vector<ShapeEntry>& entries, double fy = NAN, const std::vector<LoadCase>& loads = {}) {
        EnteredTable table;
        table.columnCount = kMaxColumns;
        int column = 1;
        for (ShapeEntry e : entries) {
            ComputeEntryProperties(e);
            e.colour = kColumnColours[column - 1];
            table.columns[column++] = e;
        }
        SheetRequest request;
        request.torsion = false;
        request.yieldStress = fy;
        request.loads = loads;
        DeckHeader header;
        header.title = "Transfer girder TG-3";
        record_ = SheetRecordOf(table, {}, header, request);
        entries_ = entries;
    }

    // The PDF written to a file of the test's own; its path.
    std::string Write(const PdfSheetOptions& options, const std::string& name = "sheet.pdf") {
        std::string error;
        const std::optional<std::string> pdf = ReportPdf(record_, options, error);
        EXPECT_TRUE(pdf) << error;
        const std::string path = Scratch(name);
        std::ofstream(path, std::ios::binary) << pdf.value_or("");
        return path;
    }

    static std::string Text(const std::string& path, const std::string& pages = "") {
        return CommandOutput("pdftotext -layout " + pages + " '" + path + "' - 2>&1");
    }

    SheetRecord record_;
    std::vector<ShapeEntry> entries_;
    const PdfSheetOptions options_{"plated-beam.deck", "2026-12-22", Paper::Letter};
};

TEST_F(PdfSheet, FiguresReadBackWithTheirUnits) {
    const std::string text = Text(Write(options_));
    // By hand: flanges 5 x 0.5, web 0.25 x 9, plates 8 x 0.5 at 5.25 from the centroid.
    const double a = 2 * 5 * 0.5 + 0.25 * 9 + 2 * 8 * 0.5;
    const double ix = 2 * (5 * std::pow(0.5, 3) / 12 + 2.5 * 4.75 * 4.75) + 0.25 * std::pow(9, 3) / 12 +
                      2 * (8 * std::pow(0.5, 3) / 12 + 4 * 5.25 * 5.25);
    const double iy = 2 * 0.5 * std::pow(5, 3) / 12 + 9 * std::pow(0.25, 3) / 12 + 2 * 0.5 * std::pow(8, 3) / 12;
    struct Figure {
        const char* name;
        double value;
        const char* unit;
    };
    const Figure figures[] = {
        {"A", a, "in\u00b2"},
        {"Wgt", 3.4 * a, "lb/ft"},
        {"Xbar", 2.5, "in"},
        {"Ybar", 5, "in"},
        {"Ix", ix, "in\u2074"},
        {"Iy", iy, "in\u2074"},
        {"Rx", std::sqrt(ix / a), "in"},
        {"Ry", std::sqrt(iy / a), "in"},
        {"Ixy", 0, "in\u2074"},
        {"I1", ix, "in\u2074"},
        {"I2", iy, "in\u2074"},
        {"\u03b81", 0, "deg"},
        {"ytop", 10.5, "in"},
        {"ybottom", -0.5, "in"},
        {"xleft", -1.5, "in"},
        {"xright", 6.5, "in"},
        {"Sx,top", ix / 5.5, "in\u00b3"},
        {"Sx,bottom", ix / 5.5, "in\u00b3"},
        {"Sy,left", iy / 4, "in\u00b3"},
        {"Sy,right", iy / 4, "in\u00b3"},
    };
    for (const Figure& f : figures) {
        const std::regex row("\n *" + std::string(f.name) + " +" + Three(f.value) + " +" + f.unit + " ");
        EXPECT_TRUE(std::regex_search(text, row)) << f.name << " " << Three(f.value) << " " << f.unit;
    }
    // Every figure printed is in the PDF's table under its symbol, its unit
    // written with superscripts; no figure is labelled by its JSON name.
    const std::vector<PdfFigure> listed = SheetFigures(record_);
    ASSERT_GE(listed.size(), std::size(figures));
    for (const PdfFigure& f : listed) {
        EXPECT_EQ(f.unit.find('^'), std::string::npos) << f.symbol << " has the unit " << f.unit;
        EXPECT_TRUE(std::regex_search(text, std::regex("\n *" + f.symbol + " +" + f.value + " ")))
            << f.symbol << " " << f.value;
    }
    for (const char* name : {"plasticModulusZx", "leastElasticModulusSx", "plasticNeutralAxisY", "principalAngle"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
    // The design figures are in the table too; the capacities only for a yield stress.
    EXPECT_TRUE(std::regex_search(text, std::regex("\n *Zx +[0-9.]+ +in\u00b3 +Zx = ")));
    EXPECT_TRUE(std::regex_search(text, std::regex("\n *Sx,min +" + Three(ix / 5.5) + " +in\u00b3 ")));
    EXPECT_EQ(text.find("Fy = as given"), std::string::npos);
    Set(entries_, 50);
    const std::string capacities = Text(Write(options_, "fy.pdf"));
    EXPECT_TRUE(std::regex_search(capacities, std::regex("\n *Fy +50\\.000 +ksi ")));
    EXPECT_TRUE(std::regex_search(capacities, std::regex("\n *Py +" + Three(50 * a) + " +kips ")));

    // The ledgers: the area row of the beam and the sums.
    EXPECT_TRUE(std::regex_search(text, std::regex("\n +1 +W +7\\.250 +24\\.650 +2\\.500 +5\\.000 ")));
    EXPECT_TRUE(std::regex_search(text, std::regex("\n +\u03a3 +" + Three(a) + " +" + Three(3.4 * a))));
    EXPECT_TRUE(std::regex_search(text, std::regex("\u03a3 +" + Three(ix) + " +" + Three(iy))));
    EXPECT_NE(text.find("Wgt in lb/ft"), std::string::npos);
}

TEST_F(PdfSheet, TitleBlockPageNumbersWarningsAndDisclaimer) {
    // Six components with a lone one far off: more than one page and a warning.
    Set({MakeEntry("W", {10, 0.25, 5, 0.5}), MakeEntry("P", {0, 0, 8, 0.5}, 0, -1.5, 10),
         MakeEntry("P", {0, 0, 8, 0.5}, 0, -1.5, -0.5), MakeEntry("R", {4, 0, 0, 0.25}, 0, 2.5, 12.5),
         MakeEntry("L", {6, 0, 4, 0.5}, 90, 20, 0), MakeEntry("S", {6, 0, 4, 0.25}, 90, 2.5, -4.5)});
    record_.header = {"Transfer girder TG-3", "Riverside depot", "2417", "A. Engineer", "B. Checker", "C"};
    const std::string path = Write(options_);
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages: +([0-9]+)"))) << info;
    const int count = std::stoi(pages[1]);
    EXPECT_GE(count, 2);
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    for (int page = 1; page <= count; ++page) {
        const std::string one = Text(path, "-f " + std::to_string(page) + " -l " + std::to_string(page));
        const std::string mark = "Page " + std::to_string(page) + " of " + std::to_string(count);
        EXPECT_NE(one.find(mark), std::string::npos) << mark;
    }
    const std::string first = Text(path, "-f 1 -l 1");
    for (const char* expected :
         {"plated-beam.deck", "2026-12-22", "KELDRUN " KELDRUN_VERSION, "These figures assist a qualified engineer"})
        EXPECT_NE(first.find(expected), std::string::npos) << expected;
    // The title block: each header line beside its label.
    for (const char* expected : {"Title +Transfer girder TG-3", "Project +Riverside depot", "Job +2417",
                                 "Designed by +A\\. Engineer", "Checked by +B\\. Checker", "Revision +C"})
        EXPECT_TRUE(std::regex_search(first, std::regex(expected))) << expected << "\n" << first.substr(0, 1200);
    EXPECT_TRUE(std::regex_search(first, std::regex("scale 1:[0-9.]+ \\(printed at 100 %\\)")));
    for (const char* designation : {"1 +W ", "2 +PL ", "4 +PP ", "5 +L ", "6 +TS "})
        EXPECT_TRUE(std::regex_search(first, std::regex(std::string("\n +") + designation)))
            << "legend of " << designation;

    const std::string all = Text(path);
    EXPECT_NE(all.find("component 5 (L) touches no other"), std::string::npos);
    EXPECT_GT(all.rfind("These figures assist a qualified engineer"), all.find("Warnings"))
        << "the disclaimer closes the sheet";
    // The angle's least radius and axis are listed; the others have none.
    EXPECT_TRUE(std::regex_search(all, std::regex("\n +5 +L .* 0\\.870 +113\\.770")));

    // A4 is 210 x 297 mm.
    const std::string a4 = Write({"a.deck", "2026-12-22", Paper::A4}, "a4.pdf");
    EXPECT_NE(CommandOutput("pdfinfo '" + a4 + "'").find("595.276 x 841.89 pts (A4)"), std::string::npos);
}

// The table of the elements by AISC 360-16 Table B4.1 at Fy = 50 ksi: the
// W10's flange b = Bf / 2 = 2.5, b/t 5, case 1 with lambda_r = 0.56
// sqrt(E/Fy) = 13.487 and case 10 with lambda_p = 0.38 sqrt(E/Fy) = 9.152;
// each cover plate between its welds (case 7, lambda_r = 1.40 sqrt(E/Fy) =
// 33.716) and its outstand beyond the flange (case 1; in flexure case 11
// with kc = 4 / sqrt(h/tw) = 4 / 6 and FL = 0.7 Fy).
TEST_F(PdfSheet, ElementsTableNamesItsCasesAndLimits) {
    Set(entries_, 50);
    std::string text = Text(Write(options_, "elements.pdf"));
    text = std::regex_replace(text, std::regex(" +"), " ");
    EXPECT_NE(text.find("Slenderness by AISC 360-16 Table B4.1 at Fy = 50.000 ksi, E = 29000.000 ksi"),
              std::string::npos);
    for (const char* cell : {"W flanges", "b/t 5.000 case 1, \u03bbr 13.487:", "case 10, \u03bbp 9.152, \u03bbr",
                             "PL plate between welds", "b/t 10.000 case 7, \u03bbr 33.716:", "PL plate outstand",
                             "b/t 3.000 case 1, \u03bbr 13.487:", "case 11, kc 0.667, FL"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}

TEST_F(PdfSheet, EmptySectionStillMakesASheet) {
    Set({});
    record_.header = {};
    const std::string text = Text(Write({"empty.deck", "2026-12-22", Paper::Letter}));
    EXPECT_NE(text.find("the section holds no component"), std::string::npos);
    // A deck with no header lines leaves every cell of them blank, to be
    // filled in by hand: no dash, no placeholder.
    for (const char* blank : {"Title +Date", "Project +Job", "Designed by +Checked by"})
        EXPECT_TRUE(std::regex_search(text, std::regex(blank))) << blank << "\n" << text.substr(0, 900);
    EXPECT_FALSE(std::regex_search(text, std::regex("Title +[-\u2013]"))) << text.substr(0, 600);
}

// The first page rendered: white paper, every component filled in the tint
// of its column, and the drawing as wide as the stated scale makes it.
TEST_F(PdfSheet, FirstPageDrawsTheSectionToTheStatedScale) {
    const std::string path = Write(options_);
    constexpr int kDpi = 144;
    const std::string stem = Scratch("page");
    ASSERT_EQ(
        RunCommand("pdftoppm -f 1 -l 1 -singlefile -r " + std::to_string(kDpi) + " -png '" + path + "' '" + stem + "'"),
        0);
    RgbImage page;
    ASSERT_TRUE(ReadRgbPng(stem + ".png", page));
    EXPECT_EQ(page.width, 17 * kDpi / 2);  // 8.5 x 11 in
    EXPECT_EQ(page.height, 11 * kDpi);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{page.width - 3, 2}, std::pair{2, page.height - 3}})
        EXPECT_EQ(page.At(x, y), 0xFFFFFFu) << "paper at " << x << "," << y;

    // The sketch lies between its heading and the legend.
    const std::string boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + path + "' -");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(boxes, m, std::regex("yMin=\"([0-9.]+)\"[^>]*>Legend<")));
    const int legendRow = static_cast<int>(std::stod(m[1]) * kDpi / 72);
    ASSERT_TRUE(std::regex_search(boxes, m, std::regex("yMin=\"([0-9.]+)\"[^>]*>Sketch<")));
    const int sketchRow = static_cast<int>(std::stod(m[1]) * kDpi / 72) + 20;
    const std::string first = Text(path, "-f 1 -l 1");
    ASSERT_TRUE(std::regex_search(first, m, std::regex("scale 1:([0-9.]+)")));
    const double reduction = std::stod(m[1]);

    // 35 % of each column's colour on white: light red, yellow, light green.
    const auto tint = [](uint32_t rgb) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
            const double c = (rgb >> shift) & 0xFF;
            out |= static_cast<uint32_t>(std::lround(255 - 0.35 * (255 - c))) << shift;
        }
        return out;
    };
    const uint32_t tints[] = {tint(0xFF5555), tint(0xFFFF55), tint(0x55FF55)};
    int left = page.width, right = -1, top = page.height, bottom = -1;
    int found[3] = {0, 0, 0};
    for (int y = sketchRow; y < legendRow; ++y) {
        for (int x = 0; x < page.width; ++x) {
            for (int k = 0; k < 3; ++k) {
                if (!NearColour(page.At(x, y), tints[k], 3)) continue;
                ++found[k];
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(found[k], 100) << "column " << k + 1 << "'s tint";
    // The fills stop inside the black edges; the section is 8 in wide and 11 in deep.
    const double inchesPerPixel = reduction / kDpi;
    EXPECT_NEAR((right - left + 1) * inchesPerPixel, 8, 4 * inchesPerPixel);
    EXPECT_NEAR((bottom - top + 1) * inchesPerPixel, 11, 4 * inchesPerPixel);
    // Below the centre line, between the plates and left of the web, the paper shows.
    const int row = (top + bottom) / 2 + 10;
    EXPECT_EQ(page.At(left + 2, row), 0xFFFFFFu);
    EXPECT_TRUE(NearColour(page.At((left + right) / 2 + 3, row), tints[0], 3)) << "the web";
}

}  // namespace

namespace {

TEST_F(PdfSheet, ShapesNamedFromTheTableHaveTheirTableBesideTheModel) {
    const std::string plain = Text(Write(options_, "plain.pdf"));
    EXPECT_EQ(plain.find("Standard shapes beside the model"), std::string::npos);
    // A comparison as the report makes it: model 9 against the table's 9.13
    // is -1.424 %.
    record_.sheet.rolled = {{{1}, "W8X31", {"Tf"}, {{"A", 9.13, 9}, {"J", .536, NAN}}}};
    record_.sheet.tabulatedBasis = true;
    record_.sheet.tabulatedColumns = {};
    const std::string text = Text(Write(options_, "rolled.pdf"));
    EXPECT_NE(text.find("Standard shapes beside the model (AISC Shapes Database v16.0)"), std::string::npos) << text;
    EXPECT_NE(text.find("W8X31"), std::string::npos);
    EXPECT_NE(text.find("9.130"), std::string::npos);
    EXPECT_NE(text.find("-1.424"), std::string::npos) << text;
    EXPECT_NE(text.find("Tf is the deck's, not the table's"), std::string::npos);
    EXPECT_NE(text.find("Basis: --tabulated, but no column holds a shape"), std::string::npos) << text;
}

}  // namespace

namespace {

// The sheet of a deck of tests/data/print/ (or an example deck of docs/) as
// the report computes it.
SheetRecord RecordOfDeck(const std::string& name, bool torsion, const WeldRequest& welds = {}) {
    const std::string folder = name == "six-components.deck" ? "/print/" : "/../../docs/";
    std::ifstream file(std::string(KELDRUN_TEST_DATA) + folder + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(text.str(), error);
    EXPECT_TRUE(deck) << name << ":" << error.line << ": " << error.message;
    SheetRequest request;
    request.torsion = torsion;
    request.welds = welds;
    return BuildSheetRecord(deck.value_or(Deck{}), request);
}

std::string WriteRecord(const SheetRecord& record, const PdfSheetOptions& options, const std::string& name) {
    std::string error;
    const std::optional<std::string> pdf = ReportPdf(record, options, error);
    EXPECT_TRUE(pdf) << error;
    const std::string path = Scratch(name);
    std::ofstream(path, std::ios::binary) << pdf.value_or("");
    return path;
}

std::string PageText(const std::string& path, int page) {
    return CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path +
                         "' - 2>&1");
}

int PageCount(const std::string& path) {
    std::smatch pages;
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    return std::regex_search(info, pages, std::regex("Pages: +([0-9]+)")) ? std::stoi(pages[1]) : 0;
}

// The page whose text holds what, 0 for none.
int PageHolding(const std::string& path, int pages, const std::string& what) {
    for (int page = 1; page <= pages; ++page)
        if (PageText(path, page).find(what) != std::string::npos) return page;
    return 0;
}

// A cap-channel girder, W24X84 with a C15X33.9 toes down on its top flange,
// on letter and A4: every section of the text sheet, the shapes by name, and
// each table that fits a page on one page.
TEST(PrintedSheet, CapChannelGirderHasEverySectionAndNamesItsShapes) {
    const SheetRecord record = RecordOfDeck("cap-channel-girder.deck", true);
    ASSERT_EQ(record.sheet.components.size(), 2u);
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
        SCOPED_TRACE(paper == Paper::Letter ? "letter" : "A4");
        const std::string path = WriteRecord(record, {"cap-channel-girder.deck", "2026-12-22", paper},
                                             paper == Paper::Letter ? "cap-letter.pdf" : "cap-a4.pdf");
        const int pages = PageCount(path);
        ASSERT_GE(pages, 2);
        // Page 1: the legend and the components by the shapes' names.
        const std::string first = PageText(path, 1);
        for (const char* listed : {"\n +1 +W24X84 +D 24.1", "\n +2 +C15X33.9 +D 15 ",
                                   "\n +1 +W24X84 +D 24.1 .* 0 +0 +0 ", "\n +2 +C15X33.9 +D 15 .* -2.99 +24.5 +270 "})
            EXPECT_TRUE(std::regex_search(first, std::regex(listed))) << listed << "\n" << first;
        // Every section of the text sheet, once.
        std::string all;
        for (int page = 1; page <= pages; ++page) all += PageText(path, page);
        for (const char* section :
             {"Area and centroid", "Moments of inertia about the built-up centroid",
              "Product of inertia about the built-up centroid", "Plastic neutral axis about the horizontal axis",
              "Plastic neutral axis about the vertical axis", "Joints and shear flow", "Slenderness of the parts",
              "Figures of the built-up section", "Torsion analysis: method, mesh and convergence", "Self-check",
              "Standard shapes beside the model", "Warnings"})
            EXPECT_NE(all.find(section), std::string::npos) << section;
        // The joint under the cap: the channel's web on the girder's flange,
        // y = d = 24.1, cutting the channel off; the check's line; the mesh.
        EXPECT_TRUE(std::regex_search(all, std::regex("1 W24X84 below 2"))) << all;
        EXPECT_TRUE(std::regex_search(all, std::regex("y = 24\\.100 +0\\.000 \u2013 9\\.020")));
        EXPECT_NE(all.find("checked: the figures agree with an exact integration of the outline"), std::string::npos);
        // Both shapes are meshed along their outlines as rolled: triangles.
        EXPECT_NE(all.find("six-node triangles"), std::string::npos);
        EXPECT_EQ(all.find("Title \u2013"), std::string::npos);
        // Tables that fit a page are kept whole: each caption's page holds
        // its last row.
        for (const auto& [caption, last] :
             {std::pair{"Area and centroid", "34.700"}, std::pair{"Slenderness of the parts", "34.250"},
              std::pair{"Figures of the built-up section", "Asy"}}) {
            const int page = PageHolding(path, pages, caption);
            ASSERT_NE(page, 0) << caption;
            EXPECT_NE(PageText(path, page).find(last), std::string::npos) << caption << " is cut from " << last;
        }
        EXPECT_EQ(all.find("(continued)"), std::string::npos) << "no table of this sheet needs to break";
    }
}

// A table longer than a page breaks between rows, its header repeated.
TEST_F(PdfSheet, TableLongerThanAPageRepeatsItsHeader) {
    const std::string path = Write({"long.deck", "2026-12-22", Paper::A4});
    const int pages = PageCount(path);
    // The figures' table of this sheet fits a page: not continued.
    std::string all;
    for (int page = 1; page <= pages; ++page) all += PageText(path, page);
    EXPECT_EQ(all.find("Figures of the built-up section (continued)"), std::string::npos);
    // Rows enough for two pages: the standard shapes of six columns beside
    // the model, a row per figure.
    for (int column = 1; column <= 6; ++column) {
        RolledComparison shape{{column}, "W8X31", {}, {}};
        for (int k = 0; k < 12; ++k) shape.figures.push_back({"A" + std::to_string(k), 9.13, 9});
        record_.sheet.rolled.push_back(shape);
    }
    const std::string broken = Write({"long.deck", "2026-12-22", Paper::Letter}, "broken.pdf");
    const int count = PageCount(broken);
    const int first = PageHolding(broken, count, "Standard shapes beside the model (AISC");
    ASSERT_NE(first, 0);
    const std::string next = PageText(broken, first + 1);
    EXPECT_NE(next.find("Standard shapes beside the model (AISC Shapes Database v16.0) (continued)"), std::string::npos)
        << next;
    EXPECT_TRUE(std::regex_search(next, std::regex("col +shape +figure +table +model +difference"))) << next;
}

// Every figure the printed sheet lists says how it is found.
TEST(PrintedSheet, EveryFigureSaysHowItIsFound) {
    const SheetRecord record = RecordOfDeck("cap-channel-girder.deck", true);
    std::set<std::string> torsion;
    for (const PdfFigure& f : SheetFigures(record)) {
        EXPECT_FALSE(f.how.empty()) << f.symbol;
        EXPECT_NE(f.how, f.symbol) << f.symbol << ": its how is its name";
        torsion.insert(f.symbol);
    }
    for (const char* symbol : {"J", "Cw", "xs", "ys", "Asx", "Asy"}) EXPECT_TRUE(torsion.count(symbol)) << symbol;
}

// Whether a rendered page agrees with its reference: the same size, and at
// most kStrayPixels pixels with a channel more than kShadeSlack apart.
// Two builds of Poppler's pdftoppm on the same Debian release set the glyphs
// of one line of the title block a pixel apart (27 pixels beyond the slack
// on each page); another deck's page differs in over 3,000, and a moved
// table, a missing sketch or a changed colour in hundreds.
bool PagesAgree(const RgbImage& page, const RgbImage& reference) {
    constexpr int kShadeSlack = 64;
    constexpr int kStrayPixels = 120;
    if (page.width != reference.width || page.height != reference.height) return false;
    int stray = 0;
    for (size_t i = 0; i < page.pixels.size(); ++i) {
        const uint32_t a = page.pixels[i], b = reference.pixels[i];
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d > kShadeSlack || d < -kShadeSlack) {
                ++stray;
                break;
            }
        }
    }
    return stray <= kStrayPixels;
}

// Page 1 of the example deck, the cap-channel girder and a section of six
// components, rendered at 30 dots per inch, against references looked at
// and kept in tests/data/golden/ (see its README).
TEST(PrintedSheet, FirstPagesMatchTheirReferences) {
    for (const char* name : {"plated-beam", "cap-channel-girder", "six-components"}) {
        SCOPED_TRACE(name);
        const SheetRecord record = RecordOfDeck(std::string(name) + ".deck", false);
        const std::string path = WriteRecord(record, {std::string(name) + ".deck", "2026-12-22", Paper::Letter},
                                             std::string(name) + ".pdf");
        const std::string stem = Scratch(std::string(name) + "-page");
        ASSERT_EQ(RunCommand("pdftoppm -f 1 -l 1 -singlefile -r 30 -png '" + path + "' '" + stem + "'"), 0);
        RgbImage page, reference;
        ASSERT_TRUE(ReadRgbPng(stem + ".png", page));
        const std::string golden = std::string(KELDRUN_TEST_DATA) + "/golden/sheet_page1_" + name + ".png";
        const bool known = ReadRgbPng(golden, reference);
        const bool same = known && PagesAgree(page, reference);
        if (!same) {
            const std::string candidate = GoldenOutputFolder() + "/sheet_page1_" + name + "-ACTUAL.png";
            std::filesystem::copy_file(stem + ".png", candidate, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << (known ? "page 1 differs from " : "no reference ") << golden << "; the page is in "
                          << candidate;
        }
        std::remove((stem + ".png").c_str());
        std::remove(path.c_str());
    }
}

}  // namespace

namespace {

// The text of every page of the PDF, page 1 first.
std::vector<std::string> PagesOf(const std::string& path) {
    const std::string all = CommandOutput("pdftotext -layout '" + path + "' - 2>&1");
    std::vector<std::string> pages;
    size_t at = 0;
    for (size_t feed; (feed = all.find('\f', at)) != std::string::npos; at = feed + 1)
        pages.push_back(all.substr(at, feed - at));
    return pages;
}

std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// A line holding the texts in order, the spaces between them any.
std::regex LineOf(const std::vector<std::string>& texts) {
    std::string pattern = "(^|\n) *";
    for (size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty())
            pattern += (pattern.ends_with("* ") || pattern.ends_with("*") ? "" : " +") + Escaped(texts[i]);
    return std::regex(pattern + " *(\n|$)");
}

// Where a table stands in the PDF: the page of its caption and of each of
// its rows, each row found whole on one line, in order, after the caption;
// -1 for what is not there.
struct PrintedTable {
    int captionPage = -1;
    std::vector<int> rowPages;
};

PrintedTable Find(const std::vector<std::string>& pages, const LoadSheetTable& table, int fromPage) {
    PrintedTable found;
    for (int p = std::max(fromPage, 0); p < static_cast<int>(pages.size()) && found.captionPage < 0; ++p)
        if (pages[static_cast<size_t>(p)].find(table.caption) != std::string::npos) found.captionPage = p;
    if (found.captionPage < 0) return found;
    int page = found.captionPage;
    size_t at = pages[static_cast<size_t>(page)].find(table.caption);
    for (const std::vector<std::string>& row : table.rows) {
        const std::regex line = LineOf(row);
        std::smatch m;
        int rowPage = -1;
        for (; page < static_cast<int>(pages.size()); ++page, at = 0) {
            const std::string& text = pages[static_cast<size_t>(page)];
            if (std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), m, line)) {
                rowPage = page;
                at += static_cast<size_t>(m.position(0) + m.length(0)) - 1;
                break;
            }
        }
        found.rowPages.push_back(rowPage);
        if (rowPage < 0) break;
    }
    return found;
}

// The load section of six components with fillet welds for an E70
// electrode and 2 in segments, on letter and A4: every table of the text
// sheet's load section is in the PDF, its caption, its headings over their
// units and the clauses of the weld rules, every row whole on one line and in
// order, each table on the page of its caption (they all fit a page).
TEST(PrintedSheet, LoadSectionHasTheTextSheetsTablesWithUnitsAndClauses) {
    const SheetRecord record = RecordOfDeck("six-components.deck", false, {70, 2});
    ASSERT_EQ(record.loads.cases.size(), 2u);
    const std::vector<LoadSheetTable> tables = LoadSheetTables(record);
    // The forces, then each case's stresses, shear flow and welds.
    ASSERT_EQ(tables.size(), 7u);
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
        SCOPED_TRACE(paper == Paper::Letter ? "letter" : "A4");
        const std::vector<std::string> pages = PagesOf(WriteRecord(record, {"six-components.deck", "2026-12-22", paper},
                                                                   paper == Paper::Letter ? "six.pdf" : "six-a4.pdf"));
        ASSERT_GE(pages.size(), 4u);
        int from = 0;
        for (const LoadSheetTable& table : tables) {
            SCOPED_TRACE(table.caption);
            const PrintedTable found = Find(pages, table, from);
            ASSERT_GE(found.captionPage, 0);
            from = found.captionPage;
            const std::string& page = pages[static_cast<size_t>(found.captionPage)];
            std::vector<std::string> headings, units;
            for (const LoadSheetColumn& c : table.columns) headings.push_back(c.heading), units.push_back(c.unit);
            EXPECT_TRUE(std::regex_search(page, LineOf(headings))) << page;
            EXPECT_TRUE(std::regex_search(page, LineOf(units))) << page;
            ASSERT_EQ(found.rowPages.size(), table.rows.size()) << "a row is missing or cut:\n" << page;
            for (size_t r = 0; r < table.rows.size(); ++r)
                EXPECT_EQ(found.rowPages[r], found.captionPage) << "row " << r + 1 << " is not with its caption";
        }
        std::string all;
        for (const std::string& page : pages) all += page;
        EXPECT_EQ(all.find("(continued)"), std::string::npos);
        // The welds' rules under their clauses: the strength by J2.4, the
        // least size by Table J2.4, the greatest and the segments by J2.2b.
        for (const char* clause :
             {"in, J2.4", "in, Table J2.4", "in, J2.2b", "J2.4: \u03c6Rn = 0.75\u00b70.60\u00b7FEXX\u00b70.707\u00b7w"})
            EXPECT_NE(all.find(clause), std::string::npos) << clause;
    }
}

// The beam of the fixture under 100 kip*ft, the top compressed: its top
// plate's upper face at dy = 5.5 in carries -M dy / Ix and the bottom one's
// lower face +M dy / Ix (a closed form, Ix by hand). Seventy cases make
// the table of forces longer than a page on letter and A4: it breaks
// between rows under its header again, and no row is cut or lost.
TEST_F(PdfSheet, LoadTablesGiveTheStressesAndBreakUnderTheirHeader) {
    const double ix = 2 * (5 * std::pow(0.5, 3) / 12 + 2.5 * 4.75 * 4.75) + 0.25 * std::pow(9, 3) / 12 +
                      2 * (8 * std::pow(0.5, 3) / 12 + 4 * 5.25 * 5.25);
    std::vector<LoadCase> loads;
    for (int k = 1; k <= 70; ++k) {
        std::string problem;
        const std::optional<LoadCase> load = ParseLoadLine(
            "load LC" + std::to_string(k) + " Mx=" + std::to_string(k == 1 ? 100 : k) + "kft", problem);
        ASSERT_TRUE(load) << problem;
        loads.push_back(*load);
    }
    Set(entries_, NAN, loads);
    const double sigma = 1200 * 5.5 / ix;
    for (const Paper paper : {Paper::Letter, Paper::A4}) {
        SCOPED_TRACE(paper == Paper::Letter ? "letter" : "A4");
        const std::vector<std::string> pages = PagesOf(Write({"beam.deck", "2026-12-22", paper}, "loads.pdf"));
        std::string all;
        for (const std::string& page : pages) all += page;
        for (const char* corner : {"-1.500", "6.500"}) {
            EXPECT_TRUE(std::regex_search(
                all, std::regex(corner + std::string(" +10\\.500 +") + Three(-sigma) + " +column 2 corner")))
                << corner;
            EXPECT_TRUE(std::regex_search(
                all, std::regex(corner + std::string(" +-0\\.500 +") + Three(sigma) + " +column 3 corner")))
                << corner;
        }
        const std::vector<LoadSheetTable> tables = LoadSheetTables(record_);
        ASSERT_FALSE(tables.empty());
        const LoadSheetTable& forces = tables.front();
        const PrintedTable found = Find(pages, forces, 0);
        ASSERT_GE(found.captionPage, 0);
        ASSERT_EQ(found.rowPages.size(), forces.rows.size());
        for (size_t r = 0; r < forces.rows.size(); ++r) ASSERT_GE(found.rowPages[r], 0) << "row " << r + 1;
        const int last = found.rowPages.back();
        ASSERT_GT(last, found.captionPage) << "seventy rows fit one page";
        for (int page = found.captionPage + 1; page <= last; ++page) {
            const std::string& text = pages[static_cast<size_t>(page)];
            EXPECT_NE(text.find(forces.caption + " (continued)"), std::string::npos) << text;
            EXPECT_TRUE(
                std::regex_search(text, LineOf({"case", "given", "N", "Vx", "Vy", "Mx", "Mx", "My", "My", "T"})))
                << text;
        }
    }
}

}  // namespace
