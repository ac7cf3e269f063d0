// Decks of values far beyond any section, and deck names of any bytes,
// through every file a report draws: what cannot be drawn to scale is
// refused with a message and no file, never a crash, a hang or a file no
// reader takes; any name is shown, its stray bytes as \xNN.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "sheet/json_text.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ExtremeOutputs : public testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<ScratchFolder>("extreme");
        folder_ = scratch_->Path().string();
    }
    void TearDown() override { scratch_.reset(); }
    std::string In(const std::string& name) const { return folder_ + "/" + name; }

    struct Run {
        int exitCode = -1;
        std::string out, err;
    };
    Run Report(const std::string& deckText, const std::vector<std::string>& outputs,
               const std::string& deckName = "d.deck") {
        std::ofstream(In(deckName)) << deckText;
        std::vector<std::string> args = {"--report", In(deckName), "--mesh", "coarse"};
        args.insert(args.end(), outputs.begin(), outputs.end());
        Run run;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        run.exitCode = RunKeldrun(args, nullptr);
        run.err = testing::internal::GetCapturedStderr();
        run.out = testing::internal::GetCapturedStdout();
        return run;
    }
    std::unique_ptr<ScratchFolder> scratch_;
    std::string folder_;
};

TEST_F(ExtremeOutputs, DrawingsBeyondAnyScaleAreRefusedWithoutAFile) {
    struct Case {
        const char* deck;
        const char* why;
    };
    const Case decks[] = {
        // The DXF writer's buffer holds no number of 239 digits.
        {"PL W=1 T=1 X=1E238\n", "the section reaches 1e+238 in, beyond the 1e+09 in that a drawing can scale"},
        // cairo's arc never ends on a ring this size.
        {"PP OD=1E302 T=1\n", "the section reaches"},
        // Two plates whose span overflows though each is a number.
        {"PL W=1 T=1 X=-1E308\nPL W=1 T=1 X=1E308\n", "the section reaches"},
        {"PL W=1E308 T=1E308\n", "the section reaches"},
    };
    const std::vector<std::string> outputs[] = {{"--sketch", "o.dxf"}, {"--sketch", "o.svg"}, {"--pdf", "o.pdf"}};
    for (const Case& c : decks) {
        for (const std::vector<std::string>& output : outputs) {
            SCOPED_TRACE(std::string(c.deck) + output[0] + " " + output[1]);
            const Run run = Report(c.deck, {output[0], In(output[1])});
            EXPECT_EQ(run.exitCode, 2) << run.err;
            EXPECT_NE(run.err.find("not written: "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
            EXPECT_TRUE(run.out.empty());
            EXPECT_FALSE(fs::exists(In(output[1])));
        }
    }
#if KELDRUN_PRINT
    // Up to the bound the files are written.
    for (const std::vector<std::string>& output : outputs) {
        const Run run = Report("PL W=1 T=1 X=9E8\n", {output[0], In(output[1])});
        EXPECT_EQ(run.exitCode, 0) << output[1] << run.err;
        EXPECT_GT(fs::file_size(In(output[1])), 0u);
    }
#endif
}

TEST_F(ExtremeOutputs, MeshPictureOfWhatItCannotScaleIsRefused) {
    for (const char* deck : {"PL W=1E-310 T=1E-310\n", "PL W=1 T=1 X=-1E308\nPL W=1 T=1 X=1E308\n"}) {
        SCOPED_TRACE(deck);
        const Run run = Report(deck, {"--mesh-png", In("m.png")});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("mesh picture not written: the section spans"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("internal error"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(In("m.png")));
    }
}

TEST_F(ExtremeOutputs, ANameOfAnyBytesIsShownInTheSvgAndThePdf) {
    // A control character and a byte of another encoding.
    const std::string name = "d\x01\xff.deck";
    const std::string shown = "d\\x01\\xFF.deck";
    const Run run = Report("PL W=4 T=1\n", {"--sketch", In("o.svg"), "--pdf", In("o.pdf")}, name);
#if KELDRUN_PRINT
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no warning of the text library";
#endif
    std::ifstream in(In("o.svg"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    EXPECT_NE(svg.find("<title>KELDRUN sketch: " + In(shown) + "</title>"), std::string::npos) << svg.substr(0, 600);
    // Well-formed XML holds no control character but line breaks, and only UTF-8.
    EXPECT_EQ(EscapeInvalidUtf8(svg), svg);
    for (char c : svg) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
#if KELDRUN_PRINT
    const std::string command = "pdftotext -l 1 '" + In("o.pdf") + "' - 2>&1";
    std::string pdfText;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) pdfText.append(buffer, n);
        pclose(pipe);
    }
    EXPECT_NE(pdfText.find(shown), std::string::npos) << pdfText.substr(0, 600);
#endif
}

TEST_F(ExtremeOutputs, FiguresThatOverflowAreSaidToOverflow) {
    // A = 1E308 x 1E308 is beyond the largest number: neither "0.01 in^2 or
    // less" nor a check of inf against inf.
    const Run run = Report("PL W=1E308 T=1E308\n", {});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("0.01 in^2 or less"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("by an exact integration"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no plastic figures: the material's area is no finite number: its dimensions overflow"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("not checked: the figures are no finite numbers, since the dimensions overflow"),
              std::string::npos)
        << run.out;
}

}  // namespace
