// The torsion analysis by finite elements: a six-component built-up section
// against its elastic sheet, a single rectangle, and the cost of a mesh
// against its size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "model/component_properties.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/torsion/torsion_analysis.h"

namespace {

ShapeEntry Entry(const char* designation, const char* kind, double d, double tw, double bf, double tf, double rotation,
                 double x, double y) {
    ShapeEntry e;
    e.designation = designation;
    e.kind = kind;
    e.dimD = d;
    e.dimTw = tw;
    e.dimBf = bf;
    e.dimTf = tf;
    e.rotation = rotation;
    e.insertX = x;
    e.insertY = y;
    ComputeEntryProperties(e);
    return e;
}

// A W14X90 without fillets, plated top and bottom, a narrower plate under
// the bottom one, and a channel against each face of the web between the
// flanges, back to back with it: six components, one closed piece.
void EnterPlatedBeam() {
    ResetShapeTable();
    columnCount = kMaxColumns;
    ShapeTable[1] = Entry("W", "W", 14, 0.44, 14.5, 0.71, 0, 0, 0);
    ShapeTable[2] = Entry("PL", "P", 0, 0, 16, 0.75, 0, -0.75, 14);
    ShapeTable[3] = Entry("PL", "P", 0, 0, 16, 0.75, 0, -0.75, -0.75);
    ShapeTable[4] = Entry("PL", "P", 0, 0, 10, 0.5, 0, 2.25, -1.25);
    // The web spans x = 7.03..7.47; each channel's web lies against it.
    ShapeTable[5] = Entry("C", "C", 10, 0.3, 2.6, 0.44, 0, 7.47, 2);
    ShapeTable[6] = Entry("C", "C", 10, 0.3, 2.6, 0.44, 180, 7.03, 12);
}

std::vector<MaterialOutline> MaterialOfTable() {
    std::vector<MaterialOutline> material;
    for (int column = 1; column <= columnCount; ++column)
        if (!ShapeTable[column].designation.empty()) material.push_back(MaterialOf(ShapeTable[column]));
    return material;
}

// The baseline: the elastic sheet of the same section, totals and all.
void ElasticSheet() {
    SectionTotalsRecord totals;
    ComputeSectionTotals(totals);
    benchmark::DoNotOptimize(ComputeSectionSheet(totals));
}

// The example deck (docs/plated-beam.deck), a W10 plated top and bottom,
// entered in the table; its material.
std::vector<MaterialOutline> ExampleDeckMaterial() {
    ResetShapeTable();
    columnCount = kMaxColumns;
    ShapeTable[1] = Entry("W", "W", 10, 0.25, 5, 0.5, 0, 0, 0);
    ShapeTable[2] = Entry("PL", "P", 0, 0, 6, 0.5, 0, -0.5, 10);
    ShapeTable[3] = Entry("PL", "P", 0, 0, 6, 0.5, 0, -0.5, -0.5);
    return MaterialOfTable();
}

// The torsion figures of a section as the sheet has them: every mesh, the
// estimates, J of the parts acting separately. Beside its elastic sheet.
void TorsionOf(benchmark::State& state, const std::vector<MaterialOutline>& material, const std::string& figure,
               double goalMs) {
    TorsionRecord last;
    const auto work = [&] { last = AnalyseTorsion(material, TorsionSettings{}); };
    const double ms = bench::MeanMsOfLoop(state, work);
    if (!last.computed || last.separateParts || !last.converged)
        state.SkipWithError("the section was not analysed as one piece to the normal tolerance");
    state.counters["elements"] = last.figures.elements;
    state.counters["levels"] = static_cast<double>(last.levels.size());
    state.counters["errorJ"] = last.errorJ;
    state.counters["goal_ms"] = goalMs;
    bench::GoalAtMost(figure + " (ms)", ms, goalMs);
    // The figures of the section bonded alone, without J of the parts
    // acting separately, for the record.
    TorsionSettings bonded;
    bonded.separateJ = false;
    const int calls = bench::CallsFor20Ms([&] { last = AnalyseTorsion(material, bonded); });
    double bondedNs = 0;
    for (int round = 0; round < 5; ++round) {
        const double ns = bench::BatchNs([&] { last = AnalyseTorsion(material, bonded); }, calls);
        bondedNs = round == 0 ? ns : std::min(bondedNs, ns);
    }
    bench::Note(figure + ", bonded J alone (ms)", bondedNs / 1e6);
    const double ratio = bench::RatioToBaseline(work, ElasticSheet);
    state.counters["x_elastic_sheet"] = ratio;
    bench::Note(figure + " (x its elastic sheet)", ratio);
}

// The example deck's torsion figures at the normal tolerance. Goal: 1.5 ms.
void BM_TorsionExampleDeck(benchmark::State& state) {
    TorsionOf(state, ExampleDeckMaterial(), "torsion figures of the example deck", 1.5);
    ResetShapeTable();
}
BENCHMARK(BM_TorsionExampleDeck)->Unit(benchmark::kMillisecond);

// The six components. Goal: 3 ms.
void BM_TorsionSixComponents(benchmark::State& state) {
    EnterPlatedBeam();
    TorsionOf(state, MaterialOfTable(), "torsion figures of six components", 3);
    ResetShapeTable();
}
BENCHMARK(BM_TorsionSixComponents)->Unit(benchmark::kMillisecond);

// A single 10 x 1 rectangle at the default mesh. Goal: under 1 ms.
void BM_TorsionSingleRectangle(benchmark::State& state) {
    MaterialOutline plate;
    plate.rectangles.push_back({0, 0, 10, 1});
    TorsionRecord last;
    const double ms = bench::MeanMsOfLoop(state, [&] { last = AnalyseTorsion({plate}, TorsionSettings{}); });
    state.counters["elements"] = last.figures.elements;
    state.counters["goal_ms"] = 1;
    bench::GoalAtMost("torsion figures of one rectangle (ms)", ms, 1);
}
BENCHMARK(BM_TorsionSingleRectangle)->Unit(benchmark::kMillisecond);

// Six thin pipes apart (outer radii 3 to 8 in, walls 0.1 to 0.2 in), each a
// lone ring on its own structured mesh: the torsion figures as the sheet has
// them. For the record.
void BM_TorsionSixThinPipes(benchmark::State& state) {
    std::vector<MaterialOutline> pipes;
    for (int i = 0; i < 6; ++i) {
        MaterialOutline pipe;
        pipe.annuli.push_back({30.0 * i, 0, 3 + i - 0.1 - 0.02 * i, 3.0 + i});
        pipes.push_back(pipe);
    }
    TorsionRecord last;
    const double ms = bench::MeanMsOfLoop(state, [&] { last = AnalyseTorsion(pipes, TorsionSettings{}); });
    if (!last.computed || !last.converged) state.SkipWithError("the pipes were not analysed to the normal tolerance");
    state.counters["elements"] = last.figures.elements;
    bench::Note("torsion figures of six thin pipes apart (ms)", ms);
}
BENCHMARK(BM_TorsionSixThinPipes)->Unit(benchmark::kMillisecond);

// One structured mesh of the six components and its solution, every element
// of the first mesh divided 1 to 8 ways (the argument): the analysis of one
// mesh against its elements, in the table in ms with the count of elements,
// and as microseconds an element in the counters.
void BM_TorsionMeshScaling(benchmark::State& state) {
    EnterPlatedBeam();
    const std::vector<MaterialOutline> material = MaterialOfTable();
    MeshSettings settings;
    const int divisions = static_cast<int>(state.range(0));
    WarpingFigures last;
    std::string refusal;
    const double ms = bench::MeanMsOfLoop(state, [&] {
        const SectionMesh mesh = MeshRectangleUnion(material, settings, divisions);
        refusal = mesh.refusal;
        last = SolveSectionWarping(mesh, 0.3);
    });
    if (!refusal.empty()) state.SkipWithError(refusal.c_str());
    else if (!last.failure.empty()) state.SkipWithError(last.failure.c_str());
    state.counters["elements"] = last.elements;
    state.counters["nodes"] = last.nodes;
    state.counters["us_per_element"] = last.elements > 0 ? 1000 * ms / last.elements : 0;
    bench::Note("one mesh of six components, " + std::to_string(last.elements) + " quadrilaterals (ms)", ms);
    ResetShapeTable();
}
BENCHMARK(BM_TorsionMeshScaling)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The same for the triangles of a section with a pipe (the general mesher),
// at size factors 2, 1, 1/2 (the argument is twice the factor's inverse).
void BM_TorsionTriangleMeshScaling(benchmark::State& state) {
    MaterialOutline plate, pipe;
    plate.rectangles.push_back({-6, -6, 6, -4.9});
    pipe.annuli.push_back({0, 0, 4, 5});
    MeshSettings settings;
    settings.sizeFactor = 2.0 / static_cast<double>(state.range(0));
    WarpingFigures last;
    const double ms = bench::MeanMsOfLoop(state, [&] {
        const SectionMesh mesh = MeshSectionMaterial({plate, pipe}, settings);
        last = SolveSectionWarping(mesh, 0.3);
    });
    if (!last.failure.empty()) state.SkipWithError(last.failure.c_str());
    state.counters["elements"] = last.elements;
    state.counters["us_per_element"] = last.elements > 0 ? 1000 * ms / last.elements : 0;
    bench::Note("one mesh of a pipe on a plate, " + std::to_string(last.elements) + " triangles (ms)", ms);
}
BENCHMARK(BM_TorsionTriangleMeshScaling)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
