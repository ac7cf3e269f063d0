// The torsion figures of the report: the command line's settings reach the
// analysis, the mesh picture is the mesh solved, and a section that cannot be
// analysed says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "model/section_sheet.h"
#include "model/torsion/section_mesh.h"
#include "model/torsion/section_warping.h"
#include "model/torsion/torsion_analysis.h"
#include "platform/png_writer.h"
#include "screen/mesh_picture.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch(const std::string& name) { return ScratchPath("torsion-report", name); }

std::string WriteDeckFile(const std::string& text) {
    const std::string path = Scratch("section.deck");
    std::ofstream(path) << text;
    return path;
}

using ReportRun = ProgramRun;

ReportRun RunReport(const std::vector<std::string>& args) { return RunInProcess(args); }

// The value of the CSV row "torsion,,,NAME,VALUE,UNIT".
std::string TorsionField(const std::string& csv, const std::string& name) {
    const std::string key = "\ntorsion,,," + name + ",";
    const size_t at = csv.find(key);
    if (at == std::string::npos) return "<none>";
    const size_t start = at + key.size();
    return csv.substr(start, csv.find(',', start) - start);
}

// An unequal angle: no axis of symmetry, so Poisson's ratio moves its
// elastic shear centre.
constexpr const char* kAngle = "L V=6 H=4 T=1\n";

TEST(TorsionReport, PoissonsRatioAndMeshDensityReachTheAnalysis) {
    const std::string deck = WriteDeckFile(kAngle);
    const ReportRun normal = RunReport({"--report", deck, "--format", "csv"});
    const ReportRun changed = RunReport({"--report", deck, "--format", "csv", "--nu", "0", "--mesh", "fine"});
    ASSERT_EQ(normal.exitCode, 0) << normal.err;
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_EQ(TorsionField(normal.out, "nu"), "0.29999999999999999");
    EXPECT_EQ(TorsionField(changed.out, "nu"), "0");
    // The fine density settles closer.
    EXPECT_LE(std::stod(TorsionField(changed.out, "errorJ")), 0.001);
    EXPECT_LE(std::stod(TorsionField(normal.out, "errorJ")), kConvergedChange);
    EXPECT_NE(TorsionField(changed.out, "ys"), TorsionField(normal.out, "ys"));
    // J does not depend on Poisson's ratio: both within their estimated error.
    const double jNormal = std::stod(TorsionField(normal.out, "J"));
    const double jChanged = std::stod(TorsionField(changed.out, "J"));
    EXPECT_NEAR(jChanged, jNormal, kConvergedChange * jNormal);
    const ReportRun text = RunReport({"--report", deck, "--mesh", "coarse"});
    EXPECT_NE(text.out.find("the first coarse,"), std::string::npos) << text.out;
}

TEST(TorsionReport, MeshPictureIsTheMeshSolved) {
    const std::string deck = WriteDeckFile("W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 T=.5 X=-.5 Y=10\n");
    const std::string png = Scratch("mesh.png");
    fs::remove(png);
    const ReportRun run = RunReport({"--report", deck, "--mesh-png", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    platform::Framebuffer written;
    ASSERT_EQ(platform::ReadPng(png, written), "");

    ShapeEntry w, plate;
    w.designation = w.kind = "W";
    w.dimD = 10, w.dimTw = 0.25, w.dimBf = 5, w.dimTf = 0.5;
    plate.designation = "PL", plate.kind = "P";
    plate.dimBf = 6, plate.dimTf = 0.5, plate.insertX = -0.5, plate.insertY = 10;
    const std::vector<MaterialOutline> outline = {MaterialOf(w), MaterialOf(plate)};
    const TorsionRecord solved = AnalyseTorsion(outline, TorsionSettings{});
    EXPECT_EQ(written.pixels, DrawMeshPicture(solved.mesh, outline).pixels);
    fs::remove(png);
}

// --no-torsion leaves the analysis out and says so; the rest of the sheet is
// the same.
TEST(TorsionReport, NoTorsionLeavesTheAnalysisOutAndSaysSo) {
    const std::string deck = WriteDeckFile("W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 T=.5 X=-.5 Y=10\n");
    const ReportRun with = RunReport({"--report", deck, "--format", "csv"});
    const ReportRun without = RunReport({"--report", deck, "--format", "csv", "--no-torsion"});
    ASSERT_EQ(without.exitCode, 0) << without.err;
    EXPECT_EQ(TorsionField(without.out, "J"), "");
    EXPECT_NE(TorsionField(with.out, "J"), "");
    EXPECT_EQ(TorsionField(without.out, "Ix"), TorsionField(with.out, "Ix"));
    const ReportRun text = RunReport({"--report", deck, "--no-torsion"});
    EXPECT_NE(text.out.find("no torsion figures: the analysis was left out (--no-torsion)"), std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("time taken"), std::string::npos);
    EXPECT_EQ(RunReport({"--report", deck, "--no-torsion", "--mesh-png", Scratch("m.png")}).exitCode, 2);
}

// The example deck: symmetric about x = 2.5 and y = 5, so the shear centre
// is at the centroid, xs - xc = ys - yc = 0 (not xs - yc = -2.5); J of the
// section bonded beside J of its three parts acting separately, each stated
// with the connection it assumes. The plates alone have Saint-Venant's J of a
// 6 x 0.5 rectangle, 0.2374 each; the W-shape without fillets about 0.436.
TEST(TorsionReport, TheExampleDeckGivesItsShearCentreAndBothJ) {
    const std::string deck = WriteDeckFile(
        "W  D=10 Tw=.25 Bf=5 Tf=.5 X=0 Y=0 rot=0\nPL W=6 T=.5 X=-.5 Y=10 rot=0\nPL W=6 T=.5 X=-.5 Y=-.5 rot=0\n");
    const ReportRun text = RunReport({"--report", deck});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("  xs\u2212xc         0.000 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  ys\u2212yc         0.000 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("J takes every contact as bonded; with the parts acting separately"), std::string::npos);
    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    const double bonded = std::stod(TorsionField(csv.out, "J")), apart = std::stod(TorsionField(csv.out, "Jseparate"));
    EXPECT_NEAR(apart, 2 * 0.23744 + 0.436, 0.01);
    EXPECT_GT(bonded, 3 * apart) << "the plates bonded to the flanges make flanges twice as thick";
    EXPECT_LE(std::stod(TorsionField(csv.out, "errorJ")), kConvergedChange);
    EXPECT_NEAR(std::stod(TorsionField(csv.out, "xsOffset")), 0, 1e-6);
    EXPECT_NEAR(std::stod(TorsionField(csv.out, "ysOffset")), 0, 1e-6);
}

// A crane-runway cap girder, a W24X84 with a C15X33.9 on its top flange,
// toes down and centred, typed as kinds with the rolled shapes' dimensions
// (AISC Manual table 1-1 and 1-5: W d 24.1, tw 0.470, bf 9.02, tf 0.770; C d
// 15.0, tw 0.400, bf 3.40, tf 0.650), so without fillets.
//  - J of the parts acting separately lies between Saint-Venant's series of
//    the shapes' rectangles apart (2 x 9.02 x 0.77 and 22.56 x 0.47 for the
//    W, 2 x 3.40 x 0.65 and 13.7 x 0.40 for the C: 4.2025 in^4; each shape is
//    at least as stiff as its rectangles acting apart) and the Manual's J of
//    the rolled shapes, 3.70 + 1.01 = 4.71 in^4 (their fillets only add
//    material), and agrees with an independent computation: each shape alone
//    meshed in six-node triangles by the general mesher.
//  - J bonded is at least the series of the section cut into rectangles
//    (the flange and the channel's web on it one 9.02 x 1.17 block; 7.1277
//    in^4), and agrees with the whole section in triangles.
TEST(TorsionReport, CapGirderOfTypedShapesGivesJBondedAndApart) {
    const std::string deck = WriteDeckFile(
        "W D=24.1 Tw=.47 Bf=9.02 Tf=.77 X=0 Y=0 rot=0\nC D=15 Tw=.4 Bf=3.4 Tf=.65 X=-2.99 Y=24.5 rot=270\n");
    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const double bonded = std::stod(TorsionField(csv.out, "J")), apart = std::stod(TorsionField(csv.out, "Jseparate"));
    const double errorBonded = std::stod(TorsionField(csv.out, "errorJ"));
    const double errorApart = std::stod(TorsionField(csv.out, "errorJseparate"));
    EXPECT_LE(errorBonded, kConvergedChange);
    EXPECT_LE(errorApart, kConvergedChange);
    EXPECT_GE(apart * (1 + errorApart), 4.2025);
    EXPECT_LE(apart, 4.71);
    EXPECT_GE(bonded * (1 + errorBonded), 7.1277);
    EXPECT_GT(bonded, 1.6 * apart) << "the channel's web bonded to the flange makes it half as thick again";

    // The independent computation: six-node triangles at a quarter of the
    // normal size, their error taken as the change from half the size.
    const auto entry = [](const char* kind, double d, double tw, double bf, double tf, double rotation, double x,
                          double y) {
        ShapeEntry e;
        e.designation = e.kind = kind;
        e.dimD = d;
        e.dimTw = tw;
        e.dimBf = bf;
        e.dimTf = tf;
        e.rotation = rotation;
        e.insertX = x;
        e.insertY = y;
        return MaterialOf(e);
    };
    const MaterialOutline w = entry("W", 24.1, 0.47, 9.02, 0.77, 0, 0, 0);
    const MaterialOutline c = entry("C", 15, 0.4, 3.4, 0.65, 270, -2.99, 24.5);
    const auto triangles = [](const std::vector<MaterialOutline>& material, double& error) {
        double j[2] = {};
        for (int k = 0; k < 2; ++k) {
            MeshSettings settings;
            settings.sizeFactor = k == 0 ? 0.5 : 0.25;
            const SectionMesh mesh = MeshSectionMaterial(material, settings);
            EXPECT_TRUE(mesh.refusal.empty()) << mesh.refusal;
            EXPECT_TRUE(mesh.quads.empty());
            j[k] = SolveSectionWarping(mesh, 0.3, true).J;
        }
        error = std::fabs(j[1] - j[0]);
        return j[1];
    };
    double errorW = 0, errorC = 0, errorWhole = 0;
    const double apartByTriangles = triangles({w}, errorW) + triangles({c}, errorC);
    const double bondedByTriangles = triangles({w, c}, errorWhole);
    EXPECT_NEAR(apart, apartByTriangles, errorApart * apart + errorW + errorC);
    EXPECT_NEAR(bonded, bondedByTriangles, errorBonded * bonded + errorWhole);
}

TEST(TorsionReport, SectionThatCannotBeAnalysedSaysSo) {
    // A plate of no thickness: a section, but no material of any area.
    const ReportRun run = RunReport({"--report", WriteDeckFile("PL W=6 T=0\n")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("  no torsion figures (see the warnings)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  no torsion figures: the section has no material of any area\n"), std::string::npos)
        << run.out;
    const ReportRun csv = RunReport({"--report", WriteDeckFile("PL W=6 T=0\n"), "--format", "csv"});
    EXPECT_EQ(TorsionField(csv.out, "J"), "");
    EXPECT_EQ(TorsionField(csv.out, "meshElements"), "");
}

}  // namespace
