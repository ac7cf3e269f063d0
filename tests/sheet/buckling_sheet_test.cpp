// The flange, web and flexural-torsional figures and the elements by Table
// B4.1 on the sheet, end to end: keldrun --report on a deck, the CSV, JSON
// and text sheets read back and held to the hand figures and to each other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "support/scratch_folder.h"

namespace {

std::string DeckFile(const std::string& text) {
    const std::string path = ScratchPath("buckling", "section.deck");
    std::ofstream(path) << text;
    return path;
}

std::string Sheet(const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunKeldrun(args, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err;
    return testing::internal::GetCapturedStdout();
}

// QUANTITY -> VALUE of the CSV rows of a record (no quoted commas in these).
std::map<std::string, std::string> Rows(const std::string& csv, const std::string& record) {
    std::map<std::string, std::string> rows;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) f.emplace_back();
            else f.back() += c;
        }
        if (f.size() == 6 && f[0] == record) rows[f[3]] = f[4];
    }
    return rows;
}

// The cap-channel girder typed by its dimensions: a W24X84 and a C15X33.9
// with its web on the top flange and its flanges down.
constexpr const char* kGirder =
    "W D=24.1 Tw=.47 Bf=9.02 Tf=.77 X=0 Y=0\n"
    "C D=15 Tw=.4 Bf=3.4 Tf=.65 X=-2.99 Y=24.5 rot=270\n";

// The hand figures of the girder (Iyc 360 in^4, hc 15.9 in, hp 3.7 in, h0
// 23.3 in, rt 4.46 in, beta_x +18 in), and the compression flange's area,
// the W's top flange and the whole channel: 9.02 x 0.77 + 2 x 3.4 x 0.65 +
// 13.7 x 0.4 = 16.8454 in^2; the same numbers in CSV and JSON.
TEST(BucklingSheet, CapChannelGirderInEveryFormat) {
    const std::string deck = DeckFile(kGirder);
    const std::string csv = Sheet({"--report", deck, "--format", "csv", "--fy", "50"});
    const std::map<std::string, std::string> flexure = Rows(csv, "flexure");
    const std::map<std::string, std::string> torsional = Rows(csv, "flexuralTorsional");
    const auto number = [](const std::map<std::string, std::string>& rows, const std::string& name) {
        const auto it = rows.find(name);
        EXPECT_NE(it, rows.end()) << name;
        return it == rows.end() ? NAN : std::stod(it->second);
    };
    EXPECT_EQ(flexure.at("sectionForm"), "I-shape");
    EXPECT_NEAR(number(flexure, "AfcTop"), 16.8454, 1e-9);
    EXPECT_NEAR(number(flexure, "IycTop"), 360, 0.02 * 360);
    EXPECT_NEAR(number(flexure, "hcTop"), 15.9, 0.1);
    EXPECT_NEAR(number(flexure, "hpTop"), 3.7, 0.1);
    EXPECT_NEAR(number(flexure, "flangeCentroidsDistance"), 23.3, 0.1);
    EXPECT_NEAR(number(flexure, "rtTop"), 4.46, 0.03);
    EXPECT_NEAR(number(torsional, "betaXTop"), 18, 1);
    EXPECT_EQ(flexure.at("rts"), "");  // not doubly symmetric
    EXPECT_EQ(Rows(csv, "absent").at("rts"), "the I-shape is not doubly symmetric: see rt");
    EXPECT_EQ(Rows(csv, "element").at("web, top in compression.flexureCase"), "16");

    const std::string json = Sheet({"--report", deck, "--format", "json", "--fy", "50"});
    for (const auto& [name, value] : flexure) {
        if (name.rfind("section", 0) == 0 || value.empty()) continue;
        EXPECT_NE(json.find("\"" + name + "\": " + value), std::string::npos) << name << " " << value;
    }
    EXPECT_NE(json.find("\"absentFigures\": {\n      \"rts\": \"the I-shape is not doubly symmetric: see rt\""),
              std::string::npos);

    // The text sheet: both sides in compression on one line.
    const std::string text = Sheet({"--report", deck, "--fy", "50"});
    EXPECT_NE(text.find("the section's form: I-shape, symmetric about y only"), std::string::npos);
    EXPECT_NE(text.find("  Afc                   16.845                 6.945 in\u00b2"), std::string::npos);
    EXPECT_NE(text.find("  rts: \u2014 the I-shape is not doubly symmetric: see rt"), std::string::npos);
    EXPECT_NE(text.find("Slenderness by AISC 360-16 Table B4.1"), std::string::npos);
}

// A tee, flange up: with the stem in compression it has no compression
// flange, and no figure of a web between flanges either way; the text sheet
// prints "-" and says why, each reason once with its figures.
TEST(BucklingSheet, ATeeSaysWhyItsFiguresAreAbsent) {
    const std::string text = Sheet({"--report", DeckFile("WT D=6 Tw=.4 Bf=7 Tf=.6 X=0 Y=0 rot=180\n")});
    for (const char* line : {"  the section's form: tee, symmetric about y only\n",
                             "  Afc                    4.200                     - in\u00b2\n",
                             "  Afc, bfc, Iyc, Iyc/Iy, hc, hp, aw, rt (bottom in compression): \u2014 the stem is in "
                             "compression: no compression flange\n",
                             "  tw, h, h0: \u2014 a tee has no web between flanges\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// --E scales every limit by sqrt(E); without --fy there are cases but no
// limits. The flanges of both (case 1): lambda_r = 0.56 sqrt(E / Fy).
TEST(BucklingSheet, ModulusOfElasticityReachesTheLimits) {
    const std::string deck = DeckFile(kGirder);
    const auto lambdaR = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--report", deck, "--format", "csv"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Rows(Sheet(args), "element").at("flanges.lambdaRCompression");
    };
    EXPECT_NEAR(std::stod(lambdaR({"--fy", "50"})), 0.56 * std::sqrt(29000 / 50.0), 1e-12);
    EXPECT_NEAR(std::stod(lambdaR({"--fy", "50", "--E", "10000"})), 0.56 * std::sqrt(10000 / 50.0), 1e-12);
    EXPECT_EQ(lambdaR({}), "");
}

}  // namespace
