// The shear and von Mises stresses of the report's load cases, end to end:
// the figures in text, CSV and JSON against closed forms, the cases that
// lack them saying why, and the --stress-png picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "model/sheet_record.h"
#include "print/stress_maps.h"
#include "support/program_run.h"
#include "support/rgb_image.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch(const std::string& name) { return ScratchPath("stress-report", name); }

std::string WriteDeckFile(const std::string& text) {
    const std::string path = Scratch("section.deck");
    std::ofstream(path) << text;
    return path;
}

// The value of the CSV row "RECORD,CASE,,NAME,VALUE,UNIT" and its unit.
std::pair<std::string, std::string> CsvField(const std::string& csv, const std::string& record,
                                             const std::string& name) {
    const size_t at = csv.find("\n" + record + ",");
    for (size_t line = at; line != std::string::npos; line = csv.find("\n" + record + ",", line + 1)) {
        const size_t end = csv.find('\n', line + 1);
        const std::string row = csv.substr(line + 1, end - line - 1);
        const size_t key = row.find("," + name + ",");
        if (key == std::string::npos) continue;
        const std::string rest = row.substr(key + name.size() + 2);
        const size_t comma = rest.find(',');
        return {rest.substr(0, comma), comma == std::string::npos ? "" : rest.substr(comma + 1)};
    }
    return {"<none>", ""};
}

// A pipe 10 in across with a 1/2 in wall under a torque: tau = T r / J
// round the outside, J = pi / 2 (R^4 - r^4), with no re-entrant corner; and
// sigma from N alone, so von Mises's is sqrt(sigma^2 + 3 tau^2).
TEST(StressReport, APipeInTorsionGivesTrOverJInEveryFormat) {
    const double T = 100, N = 20, R = 5, r = 4.5;
    const double J = std::numbers::pi / 2 * (std::pow(R, 4) - std::pow(r, 4));
    const double A = std::numbers::pi * (R * R - r * r);
    const double tau = T * R / J, sigma = N / A;
    const std::string deck = WriteDeckFile("PP OD=10 T=0.5\nload LC1 N=20 T=100kin\n");
    const ProgramRun csv = RunInProcess({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto [greatest, unit] = CsvField(csv.out, "loadShearStress", "greatestTau");
    EXPECT_NEAR(std::stod(greatest), tau, 0.005 * tau) << csv.out;
    EXPECT_EQ(unit, "ksi");
    EXPECT_EQ(CsvField(csv.out, "loadShearStress", "greatestTau.atSharpReentrantCorner").first, "0");
    const double vm = std::stod(CsvField(csv.out, "loadShearStress", "greatestVonMises").first);
    EXPECT_NEAR(vm, std::sqrt(sigma * sigma + 3 * tau * tau), 0.005 * vm);
    // The outline's points are on the outside: tau there is the ring's too.
    const double pointTau = std::stod(CsvField(csv.out, "loadStress", "point1.tau").first);
    EXPECT_NEAR(pointTau, tau, 0.005 * tau);

    const ProgramRun json = RunInProcess({"--report", deck, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"shearStressFound\": true"), std::string::npos);
    EXPECT_NE(json.out.find("\"greatestAwayFromCorners\": {"), std::string::npos);
    EXPECT_NE(json.out.find("\"vonMisesStress\": "), std::string::npos);

    const ProgramRun text = RunInProcess({"--report", deck});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Greatest \u03c4 = " + FixedText(std::stod(greatest)) + " ksi at ("), std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("re-entrant corner"), std::string::npos);
}

// A W without fillets: its web meets its flanges at sharp corners, where the
// greatest stress of a torque lies and has no finite value; the sheet says
// so and gives the greatest away from the corners beside it: the flanges'
// T t / J of a thin-walled open section, a few per cent more opposite the
// web, where the flange and the web make the wall thicker.
TEST(StressReport, SharpCornersAreNamedAndTheGreatestAwayFromThemGiven) {
    const std::string deck = WriteDeckFile("W D=12 Tw=0.3 Bf=8 Tf=0.6\nload T1 T=10kin\n");
    const ProgramRun csv = RunInProcess({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(CsvField(csv.out, "loadShearStress", "greatestTau.atSharpReentrantCorner").first, "1");
    EXPECT_EQ(CsvField(csv.out, "loadShearStress", "greatestTauAwayFromCorners.atSharpReentrantCorner").first, "0");
    const double J = std::stod(CsvField(csv.out, "torsion", "J").first);
    const double away = std::stod(CsvField(csv.out, "loadShearStress", "greatestTauAwayFromCorners").first);
    const double most = std::stod(CsvField(csv.out, "loadShearStress", "greatestTau").first);
    EXPECT_GT(most, away);
    EXPECT_GT(away, 10 * 0.6 / J);
    EXPECT_LT(away, 1.06 * 10 * 0.6 / J);
    const ProgramRun text = RunInProcess({"--report", deck});
    EXPECT_NE(text.out.find("at a sharp re-entrant corner, where the elastic stress has no"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Greatest \u03c4 away from the re-entrant corners = "), std::string::npos);
}

// The cases that lack the shear stress say why, in the text and among the
// warnings when they carry a shear or a torque; --stress-png refuses them.
TEST(StressReport, CasesWithoutShearStressSayWhy) {
    struct Case {
        std::string deck;
        std::vector<std::string> options;
        std::string why;
    };
    const Case cases[] = {
        {"PL W=6 T=1\nload V Vy=10\n", {"--no-torsion"}, "the torsion analysis was left out (--no-torsion)"},
        {"PL W=6 T=1\nPL W=6 T=1 X=10\nload V Vy=10\n", {}, "the parts act separately"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string deck = WriteDeckFile(c.deck);
        std::vector<std::string> args = {"--report", deck};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun text = RunInProcess(args);
        ASSERT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find("No shear stress: " + c.why), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("load case V: no shear stress: " + c.why), std::string::npos) << text.out;
        args.push_back("--format");
        args.push_back("json");
        EXPECT_NE(RunInProcess(args).out.find("\"whyNoShearStress\": \"" + c.why), std::string::npos);
    }
    const std::string deck = WriteDeckFile("PL W=6 T=1\nPL W=6 T=1 X=10\nload V Vy=10\n");
    const std::string png = Scratch("refused.png");
    fs::remove(png);
    const ProgramRun refused = RunInProcess({"--report", deck, "--stress-png", png});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("stress picture not written: load case V has no shear stress"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(png));
    const std::string plain = WriteDeckFile("PL W=6 T=1\n");
    EXPECT_NE(RunInProcess({"--report", plain, "--stress-png", png}).err.find("there is no load case"),
              std::string::npos);
    EXPECT_EQ(RunInProcess({"--report", plain, "--no-torsion", "--stress-png", png}).exitCode, 2);
    EXPECT_EQ(RunInProcess({"--stress-png", png}).exitCode, 2);
    EXPECT_FALSE(fs::exists(png));
}

// The picture: the three maps as drawn, written whole; the σ map's colours
// run from blue (compression, the top under Mx) to red (tension).
TEST(StressReport, StressPngIsTheMapsDrawn) {
    const std::string deck = WriteDeckFile("W D=10 Tw=.25 Bf=5 Tf=.5\nload LC1 Mx=50kft Vy=20 T=5kin\n");
    const std::string png = Scratch("stress.png");
    fs::remove(png);
    const ProgramRun run = RunInProcess({"--report", deck, "--stress-png", png});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    RgbImage written;
    ASSERT_TRUE(ReadRgbPng(png, written));
    DeckError error;
    const SheetRecord record = BuildSheetRecord(
        *ParseDeck("W D=10 Tw=.25 Bf=5 Tf=.5\nload LC1 Mx=50kft Vy=20 T=5kin\n", error), {});
    const platform::RgbImage drawn = DrawStressMaps(record, 0);
    ASSERT_EQ(written.width, drawn.width);
    ASSERT_EQ(written.height, drawn.height);
    size_t differing = 0;
    for (size_t i = 0; i < written.pixels.size(); ++i) {
        const uint32_t rgb = (uint32_t{drawn.rgb[3 * i]} << 16) | (uint32_t{drawn.rgb[3 * i + 1]} << 8) |
                             drawn.rgb[3 * i + 2];
        if (written.pixels[i] != rgb) ++differing;
    }
    EXPECT_EQ(differing, 0u);
    // Three maps side by side: the middle of the first map's top flange is
    // compressed (blue), of its bottom flange in tension (red).
    const int third = written.width / 3;
    bool blue = false, red = false;
    for (int y = 0; y < written.height; ++y) {
        const uint32_t c = written.At(third / 2 - 40, y);
        const int r = static_cast<int>(c >> 16), b = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF);
        if (b > 150 && r < 90 && g < 140) blue = blue || !red;  // blue is met first, from the top
        if (r > 150 && b < 90 && g < 90) red = true;
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
    fs::remove(png);
}

}  // namespace
