// The stresses of a load case once the section is analysed: the shear and
// von Mises stresses at every node of the mesh and at the outline's points,
// beside the normal stresses of the same case (the baseline); and the maps
// of the --stress-png picture and the printed sheet's page.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "model/deck/deck.h"
#include "model/loads/load_stresses.h"
#include "model/sheet_record.h"
#include "model/torsion/shear_stress.h"
#include "model/torsion/torsion_analysis.h"
#include "print/stress_maps.h"

namespace {

// The example deck (docs/plated-beam.deck), a W10 plated top and bottom,
// with a load case of every kind of force.
SheetRecord ExampleWithLoad() {
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(
        "W  D=10 Tw=.25 Bf=5 Tf=.5 X=0 Y=0 rot=0\nPL W=6 T=.5 X=-.5 Y=10 rot=0\nPL W=6 T=.5 X=-.5 Y=-.5 rot=0\n"
        "load LC1 N=-20 Mx=100kft My=5kft Vx=3 Vy=30 T=12kin\n",
        error);
    return deck ? BuildSheetRecord(*deck, SheetRequest{}) : SheetRecord{};
}

// One case's shear and von Mises stresses, the greatest over the nodes and
// at the outline's points. Goal: well under a millisecond, 0.5 ms.
void BM_ShearStressOfLoadCase(benchmark::State& state) {
    const SheetRecord record = ExampleWithLoad();
    if (record.loads.cases.empty() || !record.shearField.formed) {
        state.SkipWithError("the example has no shear stresses");
        return;
    }
    LoadEffectsRecord loads = record.loads;
    const auto work = [&] {
        loads.cases[0].shear = {};
        AddShearStresses(loads, record.shearField, record.sheet, "");
        benchmark::DoNotOptimize(loads.cases[0].shear.peaks.tau.value);
    };
    const double ms = bench::MeanMsOfLoop(state, work);
    state.counters["nodes"] = static_cast<double>(record.shearField.mesh.nodes.size());
    state.counters["goal_ms"] = 0.5;
    bench::GoalAtMost("shear stresses of one load case (ms)", ms, 0.5);
    // The baseline: the normal stresses of the same case at the same points.
    const std::vector<LoadCase> cases = {record.loads.cases[0].load};
    const double ratio = bench::RatioToBaseline(
        work, [&] { benchmark::DoNotOptimize(ComputeLoadEffects(cases, record.sheet, record.design.joints)); });
    state.counters["x_normal_stresses"] = ratio;
    bench::Note("shear stresses of one load case (x its normal stresses)", ratio);
}
BENCHMARK(BM_ShearStressOfLoadCase)->Unit(benchmark::kMillisecond);

// The three maps of a case as drawn for the picture and the printed page.
// Goal: under 100 ms.
void BM_StressMaps(benchmark::State& state) {
    const SheetRecord record = ExampleWithLoad();
    if (!StressMapProblem(record, 0).empty()) {
        state.SkipWithError("the example has no stress maps");
        return;
    }
    const auto work = [&] { benchmark::DoNotOptimize(DrawStressMaps(record, 0).rgb.data()); };
    const double ms = bench::MeanMsOfLoop(state, work);
    state.counters["goal_ms"] = 100;
    bench::GoalAtMost("stress maps of one load case (ms)", ms, 100);
    const std::vector<LoadCase> cases = {record.loads.cases[0].load};
    const double ratio = bench::RatioToBaseline(
        work, [&] { benchmark::DoNotOptimize(ComputeLoadEffects(cases, record.sheet, record.design.joints)); });
    bench::Note("stress maps of one load case (x its normal stresses)", ratio);
}
BENCHMARK(BM_StressMaps)->Unit(benchmark::kMillisecond);

// The nodal stresses of unit loads, once a section is analysed (with the
// finer mesh they are found on where the analysis's is coarse), beside the
// torsion analysis itself. For the table, no goal.
void BM_StressField(benchmark::State& state) {
    const SheetRecord record = ExampleWithLoad();
    std::vector<MaterialOutline> material;
    for (const ComponentLedger& c : record.sheet.components) material.push_back(MaterialOf(c.entry));
    const TorsionRecord torsion = AnalyseTorsion(material, TorsionSettings{});
    ShearStressField field;
    const auto work = [&] { field = SectionStressField(material, torsion, TorsionSettings{}); };
    const double ms = bench::MeanMsOfLoop(state, work);
    if (!field.formed) state.SkipWithError(field.why.c_str());
    state.counters["nodes"] = static_cast<double>(field.mesh.nodes.size());
    bench::Note("nodal stress field of the example deck (ms)", ms);
    const double ratio = bench::RatioToBaseline(
        work, [&] { benchmark::DoNotOptimize(AnalyseTorsion(material, TorsionSettings{})); });
    bench::Note("nodal stress field of the example deck (x its torsion analysis)", ratio);
}
BENCHMARK(BM_StressField)->Unit(benchmark::kMillisecond);

}  // namespace
