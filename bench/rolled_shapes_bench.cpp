// Decks that name standard rolled shapes against the same decks written out
// as designations and dimensions: the lookup of each name, the placing of a
// double angle and the reading of fractions, once the table is read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "model/deck/deck.h"
#include "model/rolled/rolled_shapes.h"
#include "model/sheet_record.h"

namespace {

const std::string kNamedDeck =
    "W8X31 X=0 Y=10 rot=0\n"
    "2L4X3X1/4X3/8LLBB X=10 Y=0 rot=90\n"
    "HSS8X6X1/2 X=20 T=1/2\n"
    "Pipe6STD X=30\n"
    "L4X3X1/4 X=0 Y=0 rot=90\n";

// What the named deck enters, written out.
const std::string kPlainDeck =
    "W D=8 Tw=.285 Bf=8 Tf=.435 X=0 Y=10 rot=0\n"
    "L V=3 H=4 T=.25 X=10 Y=0 rot=180\n"
    "L V=4 H=3 T=.25 X=10 Y=.375 rot=90\n"
    "TS V=8 H=6 T=.5 X=20\n"
    "PP OD=6.625 T=.261 X=30\n"
    "L V=4 H=3 T=.25 X=0 Y=0 rot=90\n";

void BM_NamedDeckAgainstWrittenOut(benchmark::State& state) {
    RolledShapes();  // the table is read once per run, on first use
    auto parse = [](const std::string& text) {
        DeckError error;
        benchmark::DoNotOptimize(ParseDeck(text, error));
    };
    for (auto _ : state)
        bench::ReportAgainstBaseline(
            state, "a deck naming rolled shapes", [&] { parse(kNamedDeck); }, [&] { parse(kPlainDeck); }, 10.0);
}
BENCHMARK(BM_NamedDeckAgainstWrittenOut)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sheet of the named deck, its shapes computed from their outlines as
// rolled (the plastic axes cut through their arcs, the self-check along
// their loops), against the same deck written out, computed from the typed
// kinds' rectangles: the design figures without the torsion analysis, whose
// meshes are measured in torsion_bench.cpp. The outlines' geometry is some
// twenty times the rectangles' work (about 0.3 ms for these five shapes).
void BM_NamedDeckSheetAgainstWrittenOut(benchmark::State& state) {
    DeckError error;
    const Deck named = ParseDeck(kNamedDeck, error).value_or(Deck{});
    const Deck plain = ParseDeck(kPlainDeck, error).value_or(Deck{});
    SheetRequest request;
    request.torsion = false;
    for (auto _ : state)
        bench::ReportAgainstBaseline(
            state, "the sheet of a deck naming rolled shapes",
            [&] { benchmark::DoNotOptimize(BuildSheetRecord(named, request)); },
            [&] { benchmark::DoNotOptimize(BuildSheetRecord(plain, request)); }, 30.0);
}
BENCHMARK(BM_NamedDeckSheetAgainstWrittenOut)->Iterations(1)->Unit(benchmark::kMillisecond);

// A deck with a misspelt name is refused with the three nearest names: the
// search of the whole table against reading a deck of six components.
void BM_NearestNamesAgainstReadingADeck(benchmark::State& state) {
    RolledShapes();
    for (auto _ : state)
        bench::ReportAgainstBaseline(
            state, "nearest names of a misspelt shape", [] { benchmark::DoNotOptimize(UnknownShapeMessage("W8X32")); },
            [] {
                DeckError error;
                benchmark::DoNotOptimize(ParseDeck(kPlainDeck, error));
            },
            50.0);
}
BENCHMARK(BM_NearestNamesAgainstReadingADeck)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
