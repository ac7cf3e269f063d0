// libFuzzer target: arbitrary bytes as a deck, opened as the program opens a
// deck given on its command line (the disclaimer accepted, the deck's keys
// typed, headless), then the calculation sheet of what was entered with the
// torsion analysis of its material, meshed and solved. What must hold: the
// run ends normally, and the analysis gives finite figures or none with a
// warning that says why, within the bound of triangles and of time; and the
// nodal shear stresses of unit loads of a section in one piece are finite.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/torsion/shear_stress.h"
#include "model/torsion/torsion_analysis.h"

namespace {

// Decks are short: six lines of a designation and a few fields.
constexpr size_t kMaxDeckBytes = 2048;

// A mesh bound lower than the program's, so that an input stays quick under
// the sanitizers; the bound is what keeps any deck from running long.
constexpr size_t kFuzzTriangles = 6'000;
constexpr double kMaxSeconds = 20;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "keldrun_fuzz_torsion: %s\n", why.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxDeckBytes) return 0;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("keldrun-fuzz-deck-" + std::to_string(getpid()) + ".deck")).string();
    {
        std::ofstream deck(path, std::ios::binary | std::ios::trunc);
        deck.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A deck the program refuses ends the run with 2 and a message; any
    // other deck is entered and the run ends when the keys run out.
    const int exitCode = RunKeldrun({"--headless", "--keys", "H", path}, nullptr);
    if (exitCode == 2) return 0;
    if (exitCode != 0) Fail("the run ended with " + std::to_string(exitCode));

    SectionTotalsRecord totals;
    ComputeSectionTotals(totals);
    SectionSheetRecord sheet = ComputeSectionSheet(totals);
    TorsionSettings settings;
    settings.density = MeshDensity::Coarse;
    settings.maxTriangles = kFuzzTriangles;
    const auto start = std::chrono::steady_clock::now();
    const TorsionRecord record = AddTorsionToSheet(sheet, settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > kMaxSeconds) Fail("the torsion analysis took " + std::to_string(seconds) + " s");

    const TorsionSheetRecord& t = sheet.torsion;
    if (!t.computed) {
        bool said = sheet.components.empty();
        for (const std::string& w : sheet.warnings) said = said || w.starts_with("no torsion figures: ");
        if (!said) Fail("no torsion figures and no warning that says why");
        return 0;
    }
    // A quadrilateral counts as two triangles.
    if (record.mesh.triangles.size() + 2 * record.mesh.quads.size() > kFuzzTriangles)
        Fail("the mesh passed the bound of triangles");
    if (!(t.errorJ >= 0) && t.meshes >= kFewestMeshLevels) Fail("J has no estimated error");
    if (!(std::isfinite(t.Jseparate) && t.Jseparate > 0))
        Fail("J of the parts acting separately is " + std::to_string(t.Jseparate));
    if (!(std::isfinite(t.J) && t.J > 0)) Fail("J is " + std::to_string(t.J));
    if (!t.separateParts) {
        for (double v : {t.Cw, t.xs, t.ys, t.Asx, t.Asy})
            if (!std::isfinite(v)) Fail("a torsion figure of a section in one piece is not a number");
        if (!(t.Asx > 0 && t.Asy > 0)) Fail("a shear area is not positive");
        if (t.Cw < -1e-9 * std::fabs(record.figures.ixx + record.figures.iyy) * record.figures.area)
            Fail("Cw is negative: " + std::to_string(t.Cw));
        std::vector<MaterialOutline> material;
        for (const ComponentLedger& c : sheet.components) material.push_back(MaterialOf(c.entry));
        const ShearStressField field = SectionStressField(material, record, settings);
        if (!field.formed) Fail("no shear stresses for a section in one piece: " + field.why);
        for (const auto& unit : field.unit)
            for (const double v : unit)
                if (!std::isfinite(v)) Fail("a shear stress of a unit load is not a number");
    }
    return 0;
}
