// The sheet's record of a deck: entered as the entry form enters it, and the
// same, to the last bit, as the screen's table after the program has typed
// the deck in.
#include "model/sheet_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/deck/deck.h"
#include "model/shape_table.h"
#include "sheet/report.h"
#include "support/headless_run.h"
#include "support/scratch_folder.h"
#include "ui/save_and_copy.h"

namespace {

namespace fs = std::filesystem;

Deck Parsed(const std::string& text) {
    DeckError error;
    std::optional<Deck> deck = ParseDeck(text, error);
    EXPECT_TRUE(deck) << error.line << ": " << error.message;
    return deck.value_or(Deck{});
}

SheetRequest Quick() {
    SheetRequest request;
    request.torsion = false;
    return request;
}

TEST(EnterDeck, FieldsAreTakenAsTheFormTakesThem) {
    // A plate 8 x 1/2 typed with a rotation the form brings to a quarter
    // turn, a long value that fills its field whole, a missing field (0) and
    // an empty column that stays empty.
    const EnteredTable table = EnterDeck(Parsed("PL W=8 T=1/2 X=1.0000001 rot=100\n"
                                                "-\n"
                                                "W D=10 Tw=.25 Bf=5 Tf=.5 X=-2.5E1\n"),
                                         kMaxColumns);
    ASSERT_EQ(table.columnCount, kMaxColumns);
    const ShapeEntry& plate = table.columns[1];
    EXPECT_EQ(plate.designation, "PL");
    EXPECT_EQ(plate.kind, "P");
    EXPECT_EQ(plate.dimBf, 8);
    EXPECT_EQ(plate.dimTf, 0.5);
    EXPECT_EQ(plate.insertX, 1.0000001);  // ten positions, not six
    EXPECT_EQ(plate.insertY, 0);
    EXPECT_EQ(plate.rotation, 90);
    EXPECT_EQ(plate.area, 4);
    // Turned a quarter: Ix of the upright plate is T W^3 / 12 = 0.5 * 512 / 12.
    EXPECT_DOUBLE_EQ(plate.ix, 0.5 * 512 / 12);
    EXPECT_DOUBLE_EQ(plate.iy, 8 * 0.125 / 12);
    EXPECT_EQ(plate.colour, kColumnColours[0]);
    EXPECT_EQ(table.columns[2].designation, "");
    EXPECT_EQ(table.columns[2].area, 0);
    EXPECT_EQ(table.columns[2].colour, kColumnColours[1]);
    const ShapeEntry& beam = table.columns[3];
    EXPECT_EQ(beam.insertX, -25);
    // Two flanges 5 x 0.5 and a web 9 x 0.25.
    EXPECT_DOUBLE_EQ(beam.area, 2 * 2.5 + 2.25);
    EXPECT_EQ(table.columns[4].designation, "");
}

TEST(SheetRecord, IsComputedOnceWithWhatTheRequestAsks) {
    const Deck deck = Parsed("title=Girder G1\nW8X31 X=0 Y=0\nPL W=8 T=1/2 X=0 Y=8 rot=45\n");
    SheetRequest request;
    request.yieldStress = 50;
    request.torsionSettings.density = MeshDensity::Coarse;
    const SheetRecord full = BuildSheetRecord(deck, request);
    EXPECT_EQ(full.header.title, "Girder G1");
    EXPECT_TRUE(full.torsionAnalysed);
    EXPECT_TRUE(full.sheet.torsion.computed);
    EXPECT_GT(full.torsionMesh.Elements(), 0u);
    ASSERT_EQ(full.sheet.rolled.size(), 1u);
    EXPECT_EQ(full.sheet.rolled[0].label, "W8X31");
    EXPECT_TRUE(full.design.capacities.given);
    EXPECT_DOUBLE_EQ(full.design.capacities.Py, 50 * full.sheet.totals.A);
    // The deck's note on the rotation, and the design figures' warnings, are
    // the sheet's warnings, each once.
    int rotationNotes = 0;
    for (const std::string& w : full.sheet.warnings) rotationNotes += w.find("rot=45 becomes 0") != std::string::npos;
    EXPECT_EQ(rotationNotes, 1);
    for (const std::string& w : full.design.warnings)
        EXPECT_EQ(std::count(full.sheet.warnings.begin(), full.sheet.warnings.end(), w), 1) << w;

    // Without torsion and standard shapes nothing is meshed: the figures are
    // NaN and the elastic ones the same.
    request.torsion = false;
    request.standardShapes = false;
    const SheetRecord quick = BuildSheetRecord(deck, request);
    EXPECT_FALSE(quick.torsionAnalysed);
    EXPECT_FALSE(quick.sheet.torsion.computed);
    EXPECT_TRUE(std::isnan(quick.sheet.torsion.J));
    EXPECT_EQ(quick.torsionMesh.Elements(), 0u);
    EXPECT_TRUE(quick.sheet.rolled.empty());
    EXPECT_EQ(quick.sheet.totals.Ix, full.sheet.totals.Ix);
    EXPECT_EQ(quick.design.plastic.x.Z, full.design.plastic.x.Z);
}

// ---- the same as the program, over random decks -------------------------

// Random decks of what decks hold: every kind by its designations, shapes
// named from the table (with overrides), empty columns, values of six
// characters and of ten, fractions, exponents, rotations off a quarter turn,
// fields left out.
class RandomDecks {
public:
    explicit RandomDecks(unsigned seed) : random_(seed) {}

    std::string Next() {
        std::string deck;
        if (Chance(0.2)) deck += "title=Random section " + std::to_string(Pick(1000)) + "\n";
        const int components = 1 + Pick(6);
        int columns = 0;
        while (columns < components) {
            if (Chance(0.1)) {
                deck += "-\n";
                ++columns;
            } else if (Chance(0.25)) {
                static const char* kNamed[] = {"W8X31",   "C10X15.3", "L4X3X1/4", "WT6X20",          "HSS6X4X1/4",
                                               "MC8X8.5", "S10X25.4", "HP10X42",  "HSS28.000X0.875", "Pipe4STD"};
                const bool pair = columns + 2 <= components && Chance(0.2);
                deck += pair ? "2L4X3X1/4X3/8LLBB" : kNamed[Pick(std::size(kNamed))];
                deck += Placement();
                if (!pair && deck.find("W8X31", deck.size() - 40) != std::string::npos && Chance(0.3))
                    deck += " Tf=" + Value();
                deck += "\n";
                columns += pair ? 2 : 1;
            } else {
                static const char* kDesignations[] = {"W",  "WF", "HP", "M",  "S",  "C",  "MC", "L",
                                                      "WT", "ST", "MT", "PL", "PP", "TS", "HS", "2L"};
                const std::string designation = kDesignations[Pick(std::size(kDesignations))];
                deck += designation;
                for (std::string_view name : DeckFieldNames(ClassifyDesignation(designation))) {
                    if (Chance(0.1)) continue;  // left out: 0
                    deck += " " + std::string(name) + "=" + (name == "rot" ? Rotation() : Value());
                }
                deck += "\n";
                ++columns;
            }
        }
        return deck;
    }

private:
    int Pick(size_t n) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(random_)); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::string Value() {
        static const char* kTexts[] = {
            "0",      ".5",      "10",      "1.25",   "-3",         "0.375",      "12.5",       "7/16",      "1-1/2",
            "2.5E-1", "1E1",     "100000",  "0.0005", "-0.001",     "8",          "0.435",      ".285",      "4",
            "6.0000", "-12.125", "3.14159", "2E0",    "12.3456789", "0.12345678", "-1.5000001", "9999999999"};
        if (Chance(0.3)) {
            // A number of a few decimals, as an engineer types one.
            char text[32];
            std::snprintf(text, sizeof text, "%.*f", Pick(4), std::uniform_real_distribution<>(-20, 40)(random_));
            return text;
        }
        return kTexts[Pick(std::size(kTexts))];
    }

    std::string Rotation() {
        static const char* kRotations[] = {"0",   "90",  "180", "270", "45",    "135", "-90",
                                           "360", "450", "271", "225", "89.99", "1E2", "-45.5"};
        return kRotations[Pick(std::size(kRotations))];
    }

    std::string Placement() {
        std::string out = " X=" + Value() + " Y=" + Value();
        if (Chance(0.6)) out += " rot=" + Rotation();
        return out;
    }

    std::mt19937 random_;
};

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// The members of an entry the sheet reads, bit for bit (the sketch's extents
// are the screen's and not part of the sheet).
void ExpectSameEntry(const ShapeEntry& program, const ShapeEntry& record, int column) {
    SCOPED_TRACE("column " + std::to_string(column));
    EXPECT_EQ(program.designation, record.designation);
    EXPECT_EQ(program.kind, record.kind);
    EXPECT_EQ(program.colour, record.colour);
    const std::pair<const char*, double ShapeEntry::*> members[] = {{"rotation", &ShapeEntry::rotation},
                                                                    {"insertX", &ShapeEntry::insertX},
                                                                    {"insertY", &ShapeEntry::insertY},
                                                                    {"weight", &ShapeEntry::weight},
                                                                    {"dimD", &ShapeEntry::dimD},
                                                                    {"dimTw", &ShapeEntry::dimTw},
                                                                    {"dimBf", &ShapeEntry::dimBf},
                                                                    {"dimTf", &ShapeEntry::dimTf},
                                                                    {"area", &ShapeEntry::area},
                                                                    {"ix", &ShapeEntry::ix},
                                                                    {"iy", &ShapeEntry::iy},
                                                                    {"yBar", &ShapeEntry::yBar},
                                                                    {"xBar", &ShapeEntry::xBar},
                                                                    {"rx", &ShapeEntry::rx},
                                                                    {"ry", &ShapeEntry::ry},
                                                                    {"rz", &ShapeEntry::rz},
                                                                    {"principalAngle", &ShapeEntry::principalAngle}};
    for (const auto& [name, member] : members)
        EXPECT_EQ(Bits(program.*member), Bits(record.*member))
            << name << ": " << program.*member << " and " << record.*member;
}

class SheetRecordAgainstTheProgram : public testing::TestWithParam<unsigned> {};

// A thousand decks in four shards: each entered by the program over its
// keys (headless, the deck opened as a user opens it) and by the record;
// the tables, the totals and every figure of the sheet agree to the last bit.
TEST_P(SheetRecordAgainstTheProgram, RandomDecksGiveTheSameFiguresBothWays) {
    const ScratchFolder scratch("record");
    const std::string path = scratch.In("random.deck");
    RandomDecks decks(GetParam());
    int compared = 0;
    for (int n = 0; n < 250; ++n) {
        const std::string text = decks.Next();
        SCOPED_TRACE(text);
        DeckError error;
        const std::optional<Deck> deck = ParseDeck(text, error);
        if (!deck) continue;  // a value the deck refuses: neither way enters it
        std::ofstream(path) << text;
        const char* mode = n % 5 == 0 ? "320x480" : "640x480";
        const bool fits = deck->components.size() <= static_cast<size_t>(ColumnsForScreenWidth(n % 5 == 0 ? 320 : 640));
        const HeadlessRun run = RunHeadless(kAccept, {path, "--mode", mode});
        if (!fits) {
            EXPECT_EQ(run.exitCode, 2) << "a deck wider than the screen is refused";
            continue;
        }
        ASSERT_TRUE(run.scriptEnded) << run.stderrText;

        SheetRequest request = Quick();
        request.columns = columnCount;
        request.yieldStress = n % 3 == 0 ? 50 : NAN;
        request.tabulated = n % 4 == 1;
        request.standardShapes = n % 7 == 0;  // the comparison meshes each named shape alone
        const SheetRecord record = BuildSheetRecord(*deck, request);
        ASSERT_EQ(record.table.columnCount, columnCount);
        for (int column = 1; column <= columnCount; ++column)
            ExpectSameEntry(ShapeTable[column], record.table.columns[column], column);
        for (int column = 1; column <= kMaxColumns; ++column) {
            EXPECT_EQ(rolledColumns[column].label, record.table.origins[column].label);
            EXPECT_EQ(rolledColumns[column].part, record.table.origins[column].part);
        }
        const std::pair<const char*, double SectionTotalsRecord::*> totals[] = {
            {"A", &SectionTotalsRecord::A},       {"Ix", &SectionTotalsRecord::Ix},
            {"Iy", &SectionTotalsRecord::Iy},     {"Ybar", &SectionTotalsRecord::Ybar},
            {"Xbar", &SectionTotalsRecord::Xbar}, {"Rx", &SectionTotalsRecord::Rx},
            {"Ry", &SectionTotalsRecord::Ry},     {"Wgt", &SectionTotalsRecord::Wgt}};
        for (const auto& [name, member] : totals)
            EXPECT_EQ(Bits(SectionTotals.*member), Bits(record.totals.*member)) << name;
        // Every figure of the sheet, at full precision, from the screen's table.
        const SheetRecord screen = ScreenSheetRecord(request);
        EXPECT_EQ(FormatReport(screen, ReportFormat::Csv, "d"), FormatReport(record, ReportFormat::Csv, "d"));
        EXPECT_EQ(FormatReport(screen, ReportFormat::Json, "d"), FormatReport(record, ReportFormat::Json, "d"));
        ++compared;
    }
    fs::remove(path);
    EXPECT_GT(compared, 150) << "most random decks are decks the program takes";
}

INSTANTIATE_TEST_SUITE_P(FourShards, SheetRecordAgainstTheProgram, testing::Values(11u, 23u, 37u, 41u));

}  // namespace
