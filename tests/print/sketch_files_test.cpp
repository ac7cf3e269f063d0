#include "print/sketch_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/component_properties.h"
#include "model/deck/deck.h"
#include "model/model_fixtures.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/shape_table.h"
#include "model/sheet_record.h"
#include "print/section_drawing.h"
#include "support/rgb_image.h"
#include "support/scratch_folder.h"

namespace {

std::string Scratch(const std::string& name) { return ScratchPath("sketch", name); }

// A beam with a cover plate on each flange and a pipe standing on each
// plate: symmetric about x = 2.5 and y = 5, so the centroid is (2.5, 5).
class SketchFiles : public testing::Test {
protected:
    void SetUp() override {
        ResetShapeTable();
        columnCount = kMaxColumns;
        const ShapeEntry entries[] = {
            MakeEntry("W", {10, 0.25, 5, 0.5}),
            MakeEntry("P", {0, 0, 8, 0.5}, 0, -1.5, 10),
            MakeEntry("P", {0, 0, 8, 0.5}, 0, -1.5, -0.5),
            MakeEntry("R", {4, 0, 0, 0.25}, 0, 2.5, 12.5),
            MakeEntry("R", {4, 0, 0, 0.25}, 0, 2.5, -2.5),
        };
        int column = 1;
        for (ShapeEntry e : entries) {
            ComputeEntryProperties(e);
            e.colour = kColumnColours[column - 1];
            ShapeTable[column++] = e;
        }
        ComputeSectionTotals(SectionTotals);
        sheet_ = ComputeSectionSheet(SectionTotals);
    }
    void TearDown() override { ResetShapeTable(); }

    SectionSheetRecord sheet_;
};

// The light tint of a palette colour that the fills use: 35 % of the colour
// on white, worked out channel by channel.
uint32_t ExpectedTint(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double c = (rgb >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(255 - 0.35 * (255 - c))) << shift;
    }
    return out;
}

int Occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST_F(SketchFiles, FormatFollowsTheFilesExtension) {
    EXPECT_EQ(SketchFormatOf("a.svg"), SketchFormat::Svg);
    EXPECT_EQ(SketchFormatOf("dir.x/Beam.SVG"), SketchFormat::Svg);
    EXPECT_EQ(SketchFormatOf("a.dxf"), SketchFormat::Dxf);
    EXPECT_EQ(SketchFormatOf("A.Dxf"), SketchFormat::Dxf);
    for (const char* png : {"a.png", "a.PNG", "sketch", "svg", "a.svgz", ".dxf.png"})
        EXPECT_EQ(SketchFormatOf(png), SketchFormat::Png) << png;
}

TEST_F(SketchFiles, SvgIsInInchesAndRendersEachComponentInItsTint) {
    const std::string svg = SketchSvg(sheet_, "beam & plates.deck");
    EXPECT_NE(svg.find("<title>KELDRUN sketch: beam &amp; plates.deck</title>"), std::string::npos);
    // The width and height are the viewBox's, in inches.
    std::istringstream box(svg.substr(svg.find("viewBox=\"") + 9));
    double left = 0, minusTop = 0, width = 0, height = 0;
    box >> left >> minusTop >> width >> height;
    const size_t widthAt = svg.find(" width=\""), heightAt = svg.find(" height=\"");
    ASSERT_NE(widthAt, std::string::npos);
    EXPECT_DOUBLE_EQ(std::stod(svg.substr(widthAt + 8)), width);
    EXPECT_DOUBLE_EQ(std::stod(svg.substr(heightAt + 9)), height);
    EXPECT_EQ(svg.substr(svg.find_first_not_of("0123456789.", widthAt + 8), 2), "in");
    EXPECT_EQ(svg.substr(svg.find_first_not_of("0123456789.", heightAt + 9), 2), "in");
    // The material spans x -1.5..6.5 and y -4.5..14.5; the frame holds it.
    EXPECT_LT(left, -1.5);
    EXPECT_GT(left + width, 6.5);
    EXPECT_GT(-minusTop, 14.5);
    EXPECT_LT(-minusTop - height, -4.5);
    for (int column = 1; column <= 5; ++column)
        EXPECT_NE(svg.find("<g id=\"column-" + std::to_string(column) + "\""), std::string::npos) << column;

    // The centroidal axes are dash-dot lines across the section through
    // (2.5, 5), y written negated; the zero axes solid lines through 0.
    const std::regex lineElement(
        "<line x1=\"([-0-9.e]+)\" y1=\"([-0-9.e]+)\" x2=\"([-0-9.e]+)\" y2=\"([-0-9.e]+)\" ([^/]*)/>");
    int centreLines = 0, zeroLines = 0;
    for (std::sregex_iterator m(svg.begin(), svg.end(), lineElement), end; m != end; ++m) {
        const double x1 = std::stod((*m)[1]), y1 = -std::stod((*m)[2]), x2 = std::stod((*m)[3]),
                     y2 = -std::stod((*m)[4]);
        const bool dashed = (*m)[5].str().find("stroke-dasharray") != std::string::npos;
        const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
        if (dashed && near(y1, 5) && near(y2, 5) && x1 < -1.5 && x2 > 6.5) ++centreLines;
        if (dashed && near(x1, 2.5) && near(x2, 2.5) && y1 < -4.5 && y2 > 14.5) ++centreLines;
        if (!dashed && ((y1 == 0 && y2 == 0) || (x1 == 0 && x2 == 0))) ++zeroLines;
    }
    EXPECT_EQ(centreLines, 2);
    EXPECT_EQ(zeroLines, 2);
    for (const char* label : {">x</text>", ">y</text>"}) EXPECT_EQ(Occurrences(svg, label), 2) << label;

    const std::string svgPath = Scratch("sketch.svg"), pngPath = Scratch("sketch.png");
    std::ofstream(svgPath) << svg;
    constexpr int kDpi = 40;
    ASSERT_EQ(RunCommand("rsvg-convert -d " + std::to_string(kDpi) + " -p " + std::to_string(kDpi) + " -o '" + pngPath +
                         "' '" + svgPath + "'"),
              0);
    RgbImage image;
    ASSERT_TRUE(ReadRgbPng(pngPath, image));
    EXPECT_NEAR(image.width, width * kDpi, 1);
    EXPECT_NEAR(image.height, height * kDpi, 1);
    // The pixel of a point in inches.
    // The pixel of a point in inches: SVG's y is -y, counted from the viewBox's top.
    const auto at = [&](double x, double y) {
        return image.At(static_cast<int>(std::floor((x - left) * kDpi)),
                        static_cast<int>(std::floor((-y - minusTop) * kDpi)));
    };
    struct Probe {
        const char* what;
        double x, y;
        uint32_t colour;
    };
    const Probe probes[] = {
        {"top flange", 1, 9.75, ExpectedTint(0xFF5555)},
        {"web", 2.56, 3, ExpectedTint(0xFF5555)},
        {"beside the web", 1, 3, 0xFFFFFF},
        {"top plate", -1, 10.25, ExpectedTint(0xFFFF55)},
        {"bottom plate", 5, -0.25, ExpectedTint(0x55FF55)},
        {"upper pipe's wall", 2.5 + 1.875, 12.5, ExpectedTint(0x5555FF)},
        {"upper pipe's bore", 2.5 + 1.0, 12.5, 0xFFFFFF},
        {"lower pipe's wall", 2.5 - 1.875, -2.5, ExpectedTint(0xFF55FF)},
        {"outside everything", 6, 6, 0xFFFFFF},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(NearColour(at(p.x, p.y), p.colour))
            << p.what << ": got " << std::hex << at(p.x, p.y) << ", expected " << p.colour;
    // The outline is black: the plate's top edge at y = 10.5.
    EXPECT_LT(at(0, 10.5) & 0xFF, 0x80u) << std::hex << at(0, 10.5);
}

struct DxfFacts {
    int auditErrors = -1, auditFixes = -1;
    std::string units;
    std::map<std::string, int> layerColours;
    std::map<std::string, std::vector<std::string>> byLayer;  // entity lines of each layer, kind first
};

DxfFacts ReadDxf(const std::string& path) {
    DxfFacts facts;
    const std::string out = CommandOutput("'" KELDRUN_PYTHON "' '" KELDRUN_TEST_DATA "/../support/dxf_summary.py' '" +
                                          path + "' 2>&1");
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "audit") words >> facts.auditErrors >> facts.auditFixes;
        else if (kind == "units") words >> facts.units;
        else if (kind == "layer") {
            std::string name;
            int colour = 0;
            words >> name >> colour;
            facts.layerColours[name] = colour;
        } else {
            std::string layer, rest;
            words >> layer;
            std::getline(words, rest);
            facts.byLayer[layer].push_back(kind + rest);
        }
    }
    if (facts.auditErrors < 0) ADD_FAILURE() << "ezdxf could not read the drawing:\n" << out;
    return facts;
}

TEST_F(SketchFiles, DxfPassesTheAuditWithALayerPerComponentAndTheAxes) {
    std::string error;
    const std::optional<std::string> dxf = SketchDxf(sheet_, error);
    ASSERT_TRUE(dxf) << error;
    const std::string path = Scratch("sketch.dxf");
    std::ofstream(path) << *dxf;
    const DxfFacts facts = ReadDxf(path);
    EXPECT_EQ(facts.auditErrors, 0);
    EXPECT_EQ(facts.auditFixes, 0);
    EXPECT_EQ(facts.units, "1") << "inches";
    // Nearest AutoCAD colours of light red, yellow, light green, light blue, light magenta.
    const std::map<std::string, int> layers = {{"COLUMN-1-W", 1},  {"COLUMN-2-PL", 2}, {"COLUMN-3-PL", 3},
                                               {"COLUMN-4-PP", 5}, {"COLUMN-5-PP", 6}, {"CENTROIDAL-AXES", 7},
                                               {"ZERO-AXES", 8}};
    for (const auto& [name, colour] : layers) {
        ASSERT_TRUE(facts.layerColours.count(name)) << name;
        EXPECT_EQ(facts.layerColours.at(name), colour) << name;
    }

    // The beam is one closed outline of twelve corners.
    ASSERT_EQ(facts.byLayer.at("COLUMN-1-W").size(), 1u);
    std::istringstream beam(facts.byLayer.at("COLUMN-1-W")[0]);
    std::string kind, corner;
    int closed = 0;
    beam >> kind >> closed;
    EXPECT_EQ(kind, "POLYLINE");
    EXPECT_EQ(closed, 1);
    std::set<std::string> corners;
    while (beam >> corner) corners.insert(corner);
    EXPECT_EQ(corners, (std::set<std::string>{"0.0,0.0", "5.0,0.0", "5.0,0.5", "2.625,0.5", "2.625,9.5", "5.0,9.5",
                                              "5.0,10.0", "0.0,10.0", "0.0,9.5", "2.375,9.5", "2.375,0.5", "0.0,0.5"}));
    EXPECT_EQ(facts.byLayer.at("COLUMN-2-PL"),
              std::vector<std::string>{"POLYLINE 1 -1.5,10.0 6.5,10.0 6.5,10.5 -1.5,10.5"});
    // A pipe's wall is its outside and inside circles.
    EXPECT_EQ(facts.byLayer.at("COLUMN-4-PP"),
              (std::vector<std::string>{"CIRCLE 2.5 12.5 2.0", "CIRCLE 2.5 12.5 1.75"}));

    // Centre lines through the centroid, solid zero axes, all labelled.
    const auto lines = [&](const std::string& layer) {
        std::vector<std::vector<double>> found;
        for (const std::string& e : facts.byLayer.at(layer)) {
            std::istringstream words(e);
            std::string k, type;
            std::vector<double> ends(4);
            if (words >> k >> type >> ends[0] >> ends[1] >> ends[2] >> ends[3] && k == "LINE") found.push_back(ends);
        }
        return found;
    };
    const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
    const std::vector<std::vector<double>> centre = lines("CENTROIDAL-AXES"), zero = lines("ZERO-AXES");
    ASSERT_EQ(centre.size(), 2u);
    EXPECT_TRUE(near(centre[0][1], 5) && near(centre[0][3], 5) && centre[0][0] < -1.5 && centre[0][2] > 6.5)
        << "x-x across the section at y = 5";
    EXPECT_TRUE(near(centre[1][0], 2.5) && near(centre[1][2], 2.5) && centre[1][1] < -4.5 && centre[1][3] > 14.5)
        << "y-y across the section at x = 2.5";
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_TRUE(zero[0][1] == 0 && zero[0][3] == 0) << "Y = 0";
    EXPECT_TRUE(zero[1][0] == 0 && zero[1][2] == 0) << "X = 0";
    const auto count = [&](const std::string& layer, const std::string& line) {
        const std::vector<std::string>& all = facts.byLayer.at(layer);
        return std::count(all.begin(), all.end(), line);
    };
    EXPECT_EQ(count("CENTROIDAL-AXES", "TEXT x"), 2);
    EXPECT_EQ(count("CENTROIDAL-AXES", "TEXT y"), 2);
    EXPECT_EQ(count("ZERO-AXES", "TEXT X = 0"), 1);
    EXPECT_EQ(count("ZERO-AXES", "TEXT Y = 0"), 1);
    // The centre lines take the dash-dot line type from their layer.
    const std::string text = *dxf;
    const size_t layer = text.find("\nCENTROIDAL-AXES\n 70\n");
    ASSERT_NE(layer, std::string::npos);
    EXPECT_NE(text.substr(layer, 80).find("\n  6\nCENTER\n"), std::string::npos) << text.substr(layer, 80);
}

// The area a path of the SVG encloses ("M", "L", "A r,r 0 0 f", "Z"), each
// arc's part by Green's theorem from its centre, found from its ends, radius
// and sweep flag. In the section's frame (y up), flag 1 is a clockwise arc.
double SvgPathArea(const std::string& d) {
    std::istringstream in(d);
    std::string command;
    double area = 0, px = 0, py = 0, sx = 0, sy = 0;
    const auto point = [&](double& x, double& y) {
        char comma = 0;
        in >> x >> comma >> y;
        y = -y;
    };
    while (in >> command) {
        const char c = command[0];
        if (command.size() > 1) in.seekg(-static_cast<std::streamoff>(command.size() - 1), std::ios::cur);
        if (c == 'M') {
            point(px, py);
            sx = px, sy = py;
        } else if (c == 'L') {
            double x = 0, y = 0;
            point(x, y);
            area += (px * y - x * py) / 2;
            px = x, py = y;
        } else if (c == 'A') {
            double r = 0, ry = 0, rotation = 0, x = 0, y = 0;
            int large = 0, flag = 0;
            char comma = 0;
            in >> r >> comma >> ry >> rotation >> large >> flag;
            point(x, y);
            const double chord = std::hypot(x - px, y - py);
            const double sweep = (flag ? -1 : 1) * 2 * std::asin(std::min(1.0, chord / (2 * r)));
            // The centre lies left of the chord for an anticlockwise arc.
            const double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4)) * (sweep > 0 ? 1 : -1);
            const double cx = (px + x) / 2 - h * (y - py) / chord, cy = (py + y) / 2 + h * (x - px) / chord;
            area += (cx * (y - py) - cy * (x - px)) / 2 + r * r * sweep / 2;
            px = x, py = y;
        } else if (c == 'Z') {
            area += (px * sy - sx * py) / 2;
            px = sx, py = sy;
        }
    }
    return area;
}

// A named shape is drawn as rolled, with true arcs: its drawing encloses
// the table's area, to which the outline's fillets are fitted (W12X50,
// A = 14.6 in^2, AISC Shapes Database v16.0); sharp-cornered rectangles of
// the same dimensions would enclose 14.4, fillets drawn the wrong way round
// less still. The typed kind is drawn with straight edges alone.
TEST_F(SketchFiles, NamedShapesAreDrawnAsRolled) {
    DeckError deckError;
    const std::optional<Deck> deck = ParseDeck("W12X50 X=0 Y=0\n", deckError);
    ASSERT_TRUE(deck);
    SheetRequest request;
    request.torsion = false;
    const SheetRecord record = BuildSheetRecord(*deck, request);
    const std::string svg = SketchSvg(record.sheet, "w.deck");
    const std::smatch path = [&] {
        std::smatch m;
        std::regex_search(svg, m, std::regex("<g id=\"column-1\"[\\s\\S]*?<path d=\"([^\"]*)\""));
        return m;
    }();
    ASSERT_EQ(path.size(), 2u) << svg;
    EXPECT_EQ(Occurrences(path[1], " A"), 4) << path[1];
    EXPECT_NEAR(SvgPathArea(path[1]), 14.6, 1e-6) << path[1];

    std::string error;
    const std::optional<std::string> dxf = SketchDxf(record.sheet, error);
    ASSERT_TRUE(dxf) << error;
    const std::string file = Scratch("rolled.dxf");
    std::ofstream(file) << *dxf;
    const DxfFacts facts = ReadDxf(file);
    EXPECT_EQ(facts.auditErrors, 0);
    const std::vector<std::string>& beam = facts.byLayer.at("COLUMN-1-W12X50");
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_EQ(beam[0].rfind("POLYLINE 1 ", 0), 0u);
    EXPECT_NEAR(std::stod(beam[1].substr(5)), 14.6, 1e-5) << beam[1];

    const std::string typed = SketchSvg(sheet_, "typed.deck");
    EXPECT_EQ(Occurrences(typed.substr(typed.find("<g id=\"column-1\""), 600), " A"), 0);
}

TEST_F(SketchFiles, EmptySectionGivesTheAxesAlone) {
    ResetShapeTable();
    columnCount = kMaxColumns;
    ComputeSectionTotals(SectionTotals);
    const SectionSheetRecord empty = ComputeSectionSheet(SectionTotals);
    const std::string svg = SketchSvg(empty, "empty.deck");
    EXPECT_EQ(svg.find("<g id=\"column-"), std::string::npos);
    EXPECT_NE(svg.find("<g id=\"axes\""), std::string::npos);
    std::string error;
    const std::optional<std::string> dxf = SketchDxf(empty, error);
    ASSERT_TRUE(dxf) << error;
    const std::string path = Scratch("empty.dxf");
    std::ofstream(path) << *dxf;
    const DxfFacts facts = ReadDxf(path);
    EXPECT_EQ(facts.auditErrors, 0);
    EXPECT_EQ(facts.byLayer.size(), 2u);
    EXPECT_TRUE(facts.byLayer.count("CENTROIDAL-AXES"));
}

}  // namespace
