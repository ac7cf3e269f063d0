// The printed sheet's pages of stress maps: one after the warnings for each
// load case with shear stresses, none for a case without them, and the maps
// on it in colour.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/deck/deck.h"
#include "model/sheet_record.h"
#include "print/report_pdf.h"
#include "support/rgb_image.h"
#include "support/scratch_folder.h"

namespace {

std::string Scratch(const std::string& name) { return ScratchPath("stress-map-page", name); }

// The PDF of the deck's record written to a scratch file; its path.
std::string PdfOf(const std::string& deckText, bool torsion, const std::string& name) {
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(deckText, error);
    EXPECT_TRUE(deck) << error.message;
    SheetRequest request;
    request.torsion = torsion;
    const SheetRecord record = BuildSheetRecord(deck.value_or(Deck{}), request);
    std::string why;
    const std::optional<std::string> pdf = ReportPdf(record, {"beam.deck", "2027-01-03", Paper::Letter}, why);
    EXPECT_TRUE(pdf) << why;
    const std::string path = Scratch(name);
    std::ofstream(path, std::ios::binary) << pdf.value_or("");
    return path;
}

int Pages(const std::string& path) {
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::string PageText(const std::string& path, int page) {
    return CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path +
                         "' - 2>&1");
}

constexpr const char* kBeam = "W D=10 Tw=.25 Bf=5 Tf=.5\n";

TEST(StressMapPage, EachLoadCaseWithShearStressesHasAPage) {
    const std::string plain = PdfOf(kBeam, true, "plain.pdf");
    const std::string loaded = PdfOf(std::string(kBeam) + "load LC1 Mx=50kft Vy=20\nload LC2 T=5kin\n", true,
                                     "loaded.pdf");
    const std::string untwisted = PdfOf(std::string(kBeam) + "load LC1 Mx=50kft Vy=20\nload LC2 T=5kin\n", false,
                                        "untwisted.pdf");
    // The pages of maps, one per case, after every other page.
    const auto mapPages = [](const std::string& path) {
        std::vector<int> found;
        for (int page = 1; page <= Pages(path); ++page)
            if (PageText(path, page).find("Stresses of load case") != std::string::npos) found.push_back(page);
        return found;
    };
    const int pages = Pages(loaded);
    ASSERT_GT(pages, 2);
    EXPECT_EQ(mapPages(loaded), (std::vector<int>{pages - 1, pages}));
    EXPECT_NE(PageText(loaded, pages - 1).find("Stresses of load case LC1"), std::string::npos);
    EXPECT_NE(PageText(loaded, pages).find("Stresses of load case LC2"), std::string::npos);
    // Without the torsion analysis the cases have no shear stress, and no maps.
    EXPECT_TRUE(mapPages(untwisted).empty());
    EXPECT_TRUE(mapPages(plain).empty());

    // The page in colour: the normal stress map's blue and red.
    const std::string stem = Scratch("page");
    ASSERT_EQ(RunCommand("pdftoppm -f " + std::to_string(pages - 1) + " -l " + std::to_string(pages - 1) +
                         " -singlefile -r 50 -png '" + loaded + "' '" + stem + "'"),
              0);
    RgbImage page;
    ASSERT_TRUE(ReadRgbPng(stem + ".png", page));
    bool blue = false, red = false;
    for (const uint32_t c : page.pixels) {
        const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
        blue = blue || (b > 140 && r < 90 && g < 140);
        red = red || (r > 140 && g < 90 && b < 90);
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
}

}  // namespace
