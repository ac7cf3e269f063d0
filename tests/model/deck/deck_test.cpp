#include "model/deck/deck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/headless_run.h"
#include "support/scratch_folder.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file of this test's own: ctest runs tests in parallel.
std::string TempPath(const std::string& name) { return ScratchPath("deck", name); }

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

DeckHeader Titled(const std::string& title) {
    DeckHeader header;
    header.title = title;
    return header;
}

TEST(Deck, ReadsComponentsCommentsAndEmptyColumns) {
    DeckError error;
    const auto deck = ParseDeck(
        "# a built-up section\n\nw D=10 Tw=.25 Bf=5 Tf=.5   # the beam\n-\n"
        "PP OD=4 T=.25 X=8 Y=-2\n",
        error);
    ASSERT_TRUE(deck) << error.message;
    ASSERT_EQ(deck->components.size(), 3u);
    EXPECT_EQ(deck->components[0].designation, "W");
    EXPECT_EQ(deck->components[0].line, 3);
    EXPECT_DOUBLE_EQ(DeckFieldValue(deck->components[0], "Tw"), 0.25);
    EXPECT_DOUBLE_EQ(DeckFieldValue(deck->components[0], "X"), 0.0);  // missing: 0
    EXPECT_EQ(deck->components[1].designation, "");
    EXPECT_EQ(DeckKeys(*deck),
              "W{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}{Enter}{Enter}{Enter}"
              "{Enter}"
              "PP{Enter}4{Enter}.25{Enter}8{Enter}-2{Enter}");
}

TEST(Deck, RefusesWhatCannotBeTypedAndNamesTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    for (const Case& c : {
             Case{"W D=10\nW Q=1\n", 2, "field Q is not one of W's"},
             Case{"# pipe\nPP rot=90\n", 2, "field rot is not one of PP's"},
             Case{"L D=4\n", 1, "field D is not one of L's: V H T X Y rot"},
             Case{"W D=abc\n", 1, "is not a number"},
             Case{"W D=1-2\n", 1, "is not a number"},
             Case{"W D=9E999\n", 1, "is not a number"},
             Case{"W D=+4\n", 1, "cannot be typed"},
             Case{"W D=\n", 1, "has no value"},
             Case{"W D=12345678901\n", 1, "does not fit its field of ten positions"},
             Case{"W D=1 D=2\n", 1, "given twice"},
             Case{"W D10\n", 1, "expected name=value"},
             Case{"ZZ\n", 1, "designation ZZ does not exist"},
             Case{"# a misspelt name\nw8x32 X=0\n", 2, "w8x32 is no standard shape; nearest: W8X31, W8X35, W8X28"},
             Case{"ABC\n", 1, "ABC is no standard shape; nearest: "},
             Case{"W D=7/64\n", 1, "7/64 needs 7 characters; give it as .1094"},
             Case{"PL\nW Tf=1/3\n", 2, "1/3 has no exact decimal; give it as .3333"},
             Case{"W D=1.5 1/2\n", 1, "expected name=value, found 1/2"},
             Case{"W8X31 Q=1\n", 1, "field Q is not one of W8X31's: D Tw Bf Tf X Y rot"},
             // A named shape's line quotes its input as every line does: no
             // escape sequence reaches the terminal, no long name whole.
             Case{"W8X31 \x1b]0;PWNED\x07=1\n", 1, "field \\x1B]0;PWNED\\x07 is not one of W8X31's"},
             Case{"W8X31 \x1b[2J\n", 1, "expected name=value, found \\x1B[2J"},
             Case{"W8X31 D=1 D=2\n", 1, "field D is given twice"},
             Case{"W8X31 Tf=1/64\n", 1, "1/64 needs 7 characters; give it as .0156"},
             Case{"2L4X3X1/4X3/8LLBB X=100\n", 1, "puts its second angle at X=100.375, which does not fit"},
             Case{"W\nW\nW\nW\nW\n2L4X3X1/4LLBB\n", 6,
                  "2L4X3X1/4LLBB takes two columns, and a section has at most six"},
             Case{"W\nW\nW\nW\nW\nW\nW8X31\n", 7, "a seventh component"},
             Case{"W D=1\nW\nW\nW\nW\n\n# six\nW\nW\n", 9, "a seventh component"},
             Case{"- D=1\n", 1, "an empty column takes no fields"},
             Case{"W+\n", 1, "does not take"},
         }) {
        DeckError error;
        EXPECT_FALSE(ParseDeck(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " said: " << error.message;
        for (char ch : error.message) EXPECT_FALSE(ch == '\x1b' || ch == '\x07') << c.text;
    }
    // A field name of a megabyte is quoted by its first bytes.
    for (const std::string& line :
         {"W8X31 " + std::string(1 << 20, 'Q') + "=1\n", "W8X31 " + std::string(1 << 20, 'Q') + "\n"}) {
        DeckError error;
        EXPECT_FALSE(ParseDeck(line, error));
        EXPECT_LT(error.message.size(), 200u) << error.message.substr(0, 300);
    }
}

TEST(Deck, TitleLineIsTheRestOfTheLineOnceInADeck) {
    DeckError error;
    const auto deck = ParseDeck("# girder\n  title=  Girder #3, level 2 \u2013 \u00bd span  \nW D=10\n", error);
    ASSERT_TRUE(deck) << error.message;
    EXPECT_EQ(deck->header.title, "Girder #3, level 2 \u2013 \u00bd span");
    ASSERT_EQ(deck->components.size(), 1u);
    EXPECT_EQ(DeckKeys(*deck), "W{Enter}10{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(ParseDeck("W D=10\n", error)->header.title, "");
    EXPECT_EQ(ParseDeck("title=\n", error)->header.title, "");

    struct Case {
        std::string text;
        int line;
        const char* says;
    };
    for (const Case& c : {
             Case{"title=a\nW\ntitle=b\n", 3, "a second title line"},
             Case{"title=" + std::string(kMaxTitleLength + 1, 'x') + "\n", 1, "longer than 200 bytes"},
             Case{"title=caf\xC3(\n", 1, "not UTF-8"},
             Case{"title=\xC0\xAF\n", 1, "not UTF-8"},      // an overlong '/'
             Case{"title=\xED\xA0\x80\n", 1, "not UTF-8"},  // a surrogate
             Case{"title=bell\x07\n", 1, "control character"},
         }) {
        EXPECT_FALSE(ParseDeck(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " said: " << error.message;
    }
    EXPECT_TRUE(ParseDeck("title=" + std::string(kMaxTitleLength, 'x') + "\n", error));

    // Written back, the title reads as it was given.
    ResetShapeTable();
    columnCount = kMaxColumns;
    const std::string written = WriteDeck(nullptr, Titled("Girder #3"));
    EXPECT_NE(written.find("\ntitle=Girder #3\n"), std::string::npos) << written;
    EXPECT_EQ(ParseDeck(written, error)->header.title, "Girder #3");
    EXPECT_EQ(WriteDeck().find("title="), std::string::npos);
}

TEST(Deck, HeaderLinesGiveTheTitleBlockOnceEachAndAreWrittenBack) {
    DeckError error;
    const auto deck = ParseDeck(
        "project= Riverside depot #2 \njob=2417\nby=A. Engineer\nchecked=B. Checker\n"
        "rev=C\nW D=10\n",
        error);
    ASSERT_TRUE(deck) << error.message;
    EXPECT_EQ(deck->header.title, "");
    EXPECT_EQ(deck->header.project, "Riverside depot #2");
    EXPECT_EQ(deck->header.job, "2417");
    EXPECT_EQ(deck->header.by, "A. Engineer");
    EXPECT_EQ(deck->header.checked, "B. Checker");
    EXPECT_EQ(deck->header.rev, "C");
    ASSERT_EQ(deck->components.size(), 1u);
    for (const DeckHeaderLine& h : kDeckHeaderLines) {
        const std::string name(h.name);
        EXPECT_FALSE(ParseDeck(name + "=a\n" + name + "=b\n", error)) << name;
        EXPECT_EQ(error.line, 2) << name;
        EXPECT_NE(error.message.find("a second " + name + " line"), std::string::npos) << error.message;
        EXPECT_FALSE(ParseDeck(name + "=" + std::string(kMaxTitleLength + 1, 'x') + "\n", error)) << name;
        EXPECT_FALSE(ParseDeck(name + "=bell\x07\n", error)) << name;
    }
    // A designation is no header line, even one that begins with a header's name.
    EXPECT_FALSE(ParseDeck("by D=10\n", error));

    // A new deck writes every line given, and reads back the same.
    ResetShapeTable();
    columnCount = kMaxColumns;
    const std::string written = WriteDeck(nullptr, deck->header);
    EXPECT_NE(written.find("\nproject=Riverside depot #2\njob=2417\nby=A. Engineer\nchecked=B. Checker\nrev=C\n"),
              std::string::npos)
        << written;
    const auto back = ParseDeck(written, error);
    ASSERT_TRUE(back) << error.message;
    for (const DeckHeaderLine& h : kDeckHeaderLines) EXPECT_EQ(back->header.*h.field, deck->header.*h.field) << h.name;
}

TEST(Deck, TypedTextIsTheShortestTextThatGivesTheValue) {
    struct Case {
        double value;
        std::optional<std::string> text;
    };
    for (const Case& c : {Case{0, "0"},
                          Case{10, "10"},
                          Case{0.25, ".25"},
                          Case{-0.5, "-.5"},
                          Case{0.12345, ".12345"},
                          Case{123456, "123456"},
                          Case{1e9, "1E9"},
                          Case{1e-7, "1E-7"},
                          Case{-12345, "-12345"},
                          Case{270, "270"},
                          Case{0.1234567, std::nullopt},
                          Case{1234567, std::nullopt},
                          Case{1200000, "12E5"},
                          Case{3.01e10, "301E8"},
                          Case{1005000, "1005E3"},
                          Case{1.5e-7, "15E-8"},
                          Case{-2.5e-12, std::nullopt},
                          Case{-2.5e-9, std::nullopt},
                          Case{-2.5e-8, "-25E-9"},
                          Case{-0.0, "0"}}) {
        const auto text = TypedText(c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(Deck, OpensIntoTheScreenThatTypingGives) {
    const std::string deckPath = TempPath("open.deck");
    WriteFile(deckPath, "W D=10 Tw=.25 Bf=5 Tf=.5 X=1 Y=2 rot=-90\nPL W=8 T=.5\n");
    const HeadlessRun opened = RunHeadless("H", {deckPath});
    ASSERT_EQ(opened.exitCode, 0) << opened.stderrText;
    const ShapeEntry w = ShapeTable[1];
    const HeadlessRun typed = RunHeadless(
        "HW{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}1{Enter}2{Enter}-90{Enter}"
        "PL{Enter}8{Enter}.5{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(w.rotation, 270);
    EXPECT_EQ(ShapeTable[1].dimD, w.dimD);
    EXPECT_EQ(opened.screen.pixels, typed.screen.pixels);
    EXPECT_EQ(currentColumn, 3);
}

TEST(Deck, SavedDeckOpensBackIntoTheSameState) {
    const std::string saved = TempPath("saved.deck");
    const std::string first = TempPath("first.json");
    const std::string second = TempPath("second.json");
    const std::string resaved = TempPath("resaved.deck");
    // A column left empty between two components, a value with five decimals,
    // a rotation, a pipe, an angle; the form's cursor ends in column 5.
    const HeadlessRun run = RunHeadless(
        "HW{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}1{Enter}2{Enter}90{Enter}{Enter}"
        "PP{Enter}4{Enter}.12345{Enter}-3{Enter}1E3{Enter}L{Enter}6{Enter}4{Enter}.5{Enter}{Enter}{Enter}180{Enter}",
        {"--save", saved});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    RunHeadless("H", {saved, "--state", first, "--save", resaved});
    RunHeadless("H", {resaved, "--state", second});
    EXPECT_EQ(ReadFile(saved), ReadFile(resaved));
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    EXPECT_NE(ReadFile(saved).find("\n-\nPP OD=4 T=.12345 X=-3 Y=1E3\n"), std::string::npos) << ReadFile(saved);
}

// Values that six typed characters cannot carry: a short exponent form, and
// values the field holds after typing over part of a longer value shown in
// it (1234.5 is shown as 1234.500; typing 6 over the point gives 12346500).
TEST(Deck, ValuesSixCharactersCannotCarrySaveAndReopenExactly) {
    struct Case {
        std::string keys;
        double width;         // what the plate's W field holds
        std::string written;  // as the deck writes it
    };
    for (const Case& c : {
             Case{"HPL{Enter}301E8{Enter}1{Enter}", 3.01e10, "W=301E8 T=1"},
             Case{"HPL{Enter}1005E3{Enter}1{Enter}", 1005000, "W=1005E3 T=1"},
             Case{"HPL{Enter}1234.5{Enter}1{Enter}{Enter}{Enter}{Enter}{F5}{Enter}{Right}{Right}{Right}{Right}6{Enter}",
                  12346500, "W=12346500 T=1"},
             Case{"HPL{Enter}{Field 1.34625}{Enter}-.0625{Enter}", 1.34625, "W=1.34625 T=-.0625"},
             Case{"HPL{Enter}{Field -123456789}{Enter}", -123456789, "W=-123456789 T=0"},
         }) {
        const std::string saved = TempPath("exact.deck");
        const std::string resaved = TempPath("exact-again.deck");
        std::remove(saved.c_str());
        const HeadlessRun typed = RunHeadless(c.keys, {"--save", saved});
        ASSERT_EQ(typed.exitCode, 0) << c.keys << typed.stderrText;
        EXPECT_EQ(ShapeTable[1].dimBf, c.width) << c.keys;
        EXPECT_NE(ReadFile(saved).find("\nPL " + c.written + " X=0 Y=0 rot=0\n"), std::string::npos) << c.keys << "\n"
                                                                                                     << ReadFile(saved);
        const HeadlessRun opened = RunHeadless("H", {saved, "--save", resaved});
        ASSERT_EQ(opened.exitCode, 0) << c.keys << opened.stderrText;
        EXPECT_EQ(ShapeTable[1].dimBf, c.width) << c.keys;
        EXPECT_EQ(ReadFile(resaved), ReadFile(saved)) << c.keys;
    }
}

TEST(Deck, BadDeckEndsBeforeStartWithOneLineAndExitCodeTwo) {
    const std::string deckPath = TempPath("bad.deck");
    WriteFile(deckPath, "W D=10\n\nC Q=3\n");
    const HeadlessRun run = RunHeadless("H", {deckPath});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.stderrText, "keldrun: " + deckPath + ":3: field Q is not one of C's: D Tw Bf Tf X Y rot\n");
    // A deck that is there but cannot be read says why; one that is not
    // there is a new deck (see the session's tests).
    const std::string folder = TempPath("folder.deck");
    std::filesystem::create_directories(folder);
    const HeadlessRun unreadable = RunHeadless("H", {folder});
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_EQ(unreadable.stderrText, "keldrun: cannot read the deck " + folder + ": it is a folder\n");
    std::filesystem::remove(folder);
}

TEST(Deck, DeclinedDisclaimerLeavesAnExistingDeckAlone) {
    const std::string deckPath = TempPath("kept.deck");
    WriteFile(deckPath, "W D=10\n");
    RunHeadless("{Enter}", {deckPath, "--save", deckPath});
    EXPECT_EQ(ReadFile(deckPath), "W D=10\n");
}

}  // namespace

namespace {

TEST(Deck, MoreComponentsThanTheScreenHasColumnsIsRefused) {
    const std::string deckPath = TempPath("wide.deck");
    WriteFile(deckPath, "W D=10\nPL W=8 T=.5\nC D=6\nL V=4 H=4 T=.5\n");
    const HeadlessRun narrow = RunHeadless("H", {deckPath, "--mode", "320x400"});
    EXPECT_EQ(narrow.exitCode, 2);
    EXPECT_EQ(
        narrow.stderrText,
        "keldrun: " + deckPath + ": the deck has 4 components, but a screen 320 pixels wide holds only 3 columns\n");
    const HeadlessRun wide = RunHeadless("H", {deckPath, "--mode", "450x400"});
    EXPECT_EQ(wide.exitCode, 0) << wide.stderrText;
    EXPECT_EQ(ShapeTable[4].designation, "L");
    EXPECT_EQ(ShapeTable[1].designation, "W");
}

}  // namespace

namespace {

TEST(Deck, ByteOrderMarkAtTheStartIsSkipped) {
    DeckError error;
    const auto deck = ParseDeck("\xEF\xBB\xBFW D=10\n", error);
    ASSERT_TRUE(deck) << error.message;
    EXPECT_EQ(deck->components[0].designation, "W");
    EXPECT_FALSE(ParseDeck("W D=10\n\xEF\xBB\xBFPL\n", error)) << "only at the very start";
    EXPECT_EQ(error.line, 2);
}

TEST(Deck, AColumnNamedAsNoDeckNamesItIsSavedUnderItsKindWithItsDimensions) {
    // W8X31 typed over a W of 10 x 5: a name the deck cannot hold, since the
    // table's W8X31 has other dimensions; saved as a W with the typed ones.
    const std::string saved = TempPath("named.deck");
    const HeadlessRun run = RunHeadless(
        "HW{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}0{Enter}0{Enter}0{Enter}{F5}W8X31{F6}", {"--save", saved});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.stderrText, "keldrun: " + saved +
                                  ": column 1 holds W8X31, which a deck cannot name: saved as W with its dimensions\n");
    EXPECT_NE(ReadFile(saved).find("# column 1 held W8X31, saved as W with its dimensions\n"
                                   "W D=10 Tw=.25 Bf=5 Tf=.5 X=0 Y=0 rot=0\n"),
              std::string::npos)
        << ReadFile(saved);
    struct Case {
        const char* typed;
        const char* saved;
    };
    for (const Case& c : {Case{"W8X31", "W"}, Case{"HP14X73", "H"}, Case{"PLATE", "PL"}, Case{"L4X4", "L"},
                          Case{"PL", "PL"}, Case{"QQ", ""}, Case{"W\x1b]0;X", ""}, Case{"WWWWWWWWWWW", ""}})
        EXPECT_EQ(DeckDesignation(c.typed), c.saved) << c.typed;
}

}  // namespace

namespace {

std::string FieldsText(const DeckComponent& c) {
    std::string out = c.designation;
    for (const DeckField& f : c.fields) out += " " + f.name + "=" + f.text;
    return out;
}

TEST(Deck, ReadsNamedShapesAndFractionsAsTheirTypedComponents) {
    DeckError error;
    const auto deck = ParseDeck(
        "w8x31 X=0 Y=10 rot=0   # the beam\n"
        "PL W=8 T=1/2 X=0 Y=18\n"
        "2L4X3X1/4X3/8LLBB X=10 Y=0 rot=45\n"
        "L V=1 1/2 H=1-1/2 T=3/16 rot=100\n",
        error);
    ASSERT_TRUE(deck) << error.line << ": " << error.message;
    ASSERT_EQ(deck->components.size(), 5u);
    ASSERT_EQ(deck->origins.size(), 5u);
    EXPECT_EQ(FieldsText(deck->components[0]), "W D=8 Tw=.285 Bf=8 Tf=.435 X=0 Y=10 rot=0");
    EXPECT_EQ(FieldsText(deck->components[1]), "PL W=8 T=.5 X=0 Y=18");
    EXPECT_EQ(FieldsText(deck->components[2]), "L V=3 H=4 T=.25 X=10 Y=0 rot=90");
    EXPECT_EQ(FieldsText(deck->components[3]), "L V=4 H=3 T=.25 X=10.375 Y=0 rot=0");
    EXPECT_EQ(FieldsText(deck->components[4]), "L V=1.5 H=1.5 T=.1875 rot=100");
    EXPECT_EQ(deck->components[3].line, 3);
    EXPECT_EQ(deck->origins[0].label, "W8X31");
    EXPECT_EQ(deck->origins[1].label, "");
    EXPECT_EQ(deck->origins[2].part, 1);
    EXPECT_EQ(deck->origins[3].part, 2);
    const std::vector<std::string> notes = {"component 3 (deck line 3): rot=45 becomes 0",
                                            "component 5 (deck line 4): rot=100 becomes 90"};
    EXPECT_EQ(deck->notes, notes);
    // The screen receives decimal text only.
    EXPECT_EQ(DeckKeys(*deck).find('/'), std::string::npos);
}

// Columns on the shape table as a deck naming the shapes would leave them.
RolledColumns PutNamedColumns(const char* deckText) {
    DeckError error;
    const auto deck = ParseDeck(deckText, error);
    EXPECT_TRUE(deck) << error.message;
    ResetShapeTable();
    columnCount = 6;
    RolledColumns origins{};
    for (size_t i = 0; i < deck->components.size(); ++i) {
        ShapeEntry& e = ShapeTable[i + 1];
        e.designation = deck->components[i].designation;
        e.kind = ClassifyDesignation(e.designation);
        for (const KindField& field : KindFields(e.kind))
            e.*field.value = DeckFieldValue(deck->components[i], field.deckName);
        origins[i + 1] = deck->origins[i];
    }
    return origins;
}

TEST(Deck, ASavedDeckKeepsTheNamesOfShapesThatStillHoldTheirDimensions) {
    const char* text = "W8X31 Tf=1/2 X=0 Y=10 rot=90\n-\n2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\nPipe6STD X=1\n";
    RolledColumns origins = PutNamedColumns(text);
    EXPECT_EQ(WriteDeck(nullptr, {}, &origins),
              "# KELDRUN deck: one component per line in column order\n"
              "W8X31 Tf=.5 X=0 Y=10 rot=90\n"
              "-\n"
              "2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\n"
              "Pipe6STD X=1 Y=0\n");
    // Changed on the screen: a dimension, or the second angle moved.
    ShapeTable[1].dimBf = 9;
    ShapeTable[4].insertX = 3;
    EXPECT_EQ(WriteDeck(nullptr, {}, &origins),
              "# KELDRUN deck: one component per line in column order\n"
              "W D=8 Tw=.285 Bf=9 Tf=.5 X=0 Y=10 rot=90\n"
              "-\n"
              "L V=3 H=4 T=.25 X=10 Y=2 rot=270\n"
              "L V=4 H=3 T=.25 X=3 Y=2 rot=180\n"
              "Pipe6STD X=1 Y=0\n");
    // Without the record of where the columns came from, plain lines.
    EXPECT_EQ(WriteDeck().find("Pipe6STD"), std::string::npos);
    ResetShapeTable();
}

// A deck as a user writes one: comments above, between and beside the
// components, blank lines, a title, a shape named in lower case with a
// fraction, spacing of the user's own, and no line break at the end.
constexpr const char* kCommented =
    "# Girder G3, second floor\n"
    "title=G3 cap-channel girder\n"
    "job=2417\n"
    "\n"
    "w24x84   X=0 Y=0      # the girder\n"
    "# the cap, toes down\n"
    "C15X33.9 X=-2.3 Y=24.1 rot=270\n"
    "2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\n"
    "PL W=8 T=1/2 X=0 Y=-.5  # bottom plate\n"
    "# end of the section";

TEST(Deck, SavingOverADeckKeepsWhatTheUserWroteAndChangesOnlyChangedLines) {
    struct Case {
        const char* name;
        void (*change)();
        const char* expected;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, nullptr},
        {"a plate widened: its line anew, its comment kept", [] { ShapeTable[5].dimBf = 9; },
         "# Girder G3, second floor\n"
         "title=G3 cap-channel girder\n"
         "job=2417\n"
         "\n"
         "w24x84   X=0 Y=0      # the girder\n"
         "# the cap, toes down\n"
         "C15X33.9 X=-2.3 Y=24.1 rot=270\n"
         "2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\n"
         "PL W=9 T=.5 X=0 Y=-.5 rot=0  # bottom plate\n"
         "# end of the section\n"},
        {"the second angle moved: the pair's line becomes two, in its place", [] { ShapeTable[4].insertX = 3; },
         "# Girder G3, second floor\n"
         "title=G3 cap-channel girder\n"
         "job=2417\n"
         "\n"
         "w24x84   X=0 Y=0      # the girder\n"
         "# the cap, toes down\n"
         "C15X33.9 X=-2.3 Y=24.1 rot=270\n"
         "L V=3 H=4 T=.25 X=10 Y=2 rot=270\n"
         "L V=4 H=3 T=.25 X=3 Y=2 rot=180\n"
         "PL W=8 T=1/2 X=0 Y=-.5  # bottom plate\n"
         "# end of the section\n"},
        {"a column added: after the last component, before the closing comment",
         [] {
             ShapeTable[6].designation = "PP";
             ShapeTable[6].kind = "R";
             ShapeTable[6].dimD = 4;
             ShapeTable[6].dimTf = .25;
         },
         "# Girder G3, second floor\n"
         "title=G3 cap-channel girder\n"
         "job=2417\n"
         "\n"
         "w24x84   X=0 Y=0      # the girder\n"
         "# the cap, toes down\n"
         "C15X33.9 X=-2.3 Y=24.1 rot=270\n"
         "2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\n"
         "PL W=8 T=1/2 X=0 Y=-.5  # bottom plate\n"
         "PP OD=4 T=.25 X=0 Y=0\n"
         "# end of the section\n"},
        {"the last column erased: its line goes, its neighbours stay", [] { ShapeTable[5] = ShapeEntry{}; },
         "# Girder G3, second floor\n"
         "title=G3 cap-channel girder\n"
         "job=2417\n"
         "\n"
         "w24x84   X=0 Y=0      # the girder\n"
         "# the cap, toes down\n"
         "C15X33.9 X=-2.3 Y=24.1 rot=270\n"
         "2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\n"
         "# end of the section\n"},
        {"the girder erased in the middle: an empty column in its place", [] { ShapeTable[1] = ShapeEntry{}; },
         "# Girder G3, second floor\n"
         "title=G3 cap-channel girder\n"
         "job=2417\n"
         "\n"
         "-      # the girder\n"
         "# the cap, toes down\n"
         "C15X33.9 X=-2.3 Y=24.1 rot=270\n"
         "2L4X3X1/4X3/8LLBB X=10 Y=2 rot=180\n"
         "PL W=8 T=1/2 X=0 Y=-.5  # bottom plate\n"
         "# end of the section\n"},
    };
    // Each as written on Linux, and as on Windows: CRLF line ends and a UTF-8
    // byte-order mark, which the lines written anew and added take too.
    const auto windows = [](std::string text) {
        std::string out = "\xEF\xBB\xBF";
        for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    for (const Case& c : cases) {
        for (const bool crlf : {false, true}) {
            SCOPED_TRACE(crlf ? "CRLF and a byte-order mark" : "LF");
            RolledColumns origins = PutNamedColumns(kCommented);
            c.change();
            const std::string source = crlf ? windows(kCommented) : std::string(kCommented);
            const std::string written = WriteDeckOver(source, nullptr, Titled("G3 cap-channel girder"), &origins);
            const std::string expected = c.expected ? std::string(c.expected) : std::string(kCommented) + "\n";
            EXPECT_EQ(written, crlf ? windows(expected) : expected) << c.name;
            DeckError error;
            EXPECT_TRUE(ParseDeck(written, error)) << c.name << ": " << error.message;
        }
    }
    // A header line the deck lacks goes before its first component, with the
    // deck's line end.
    PutNamedColumns(kCommented);
    DeckHeader header = Titled("G3 cap-channel girder");
    header.project = "Riverside depot";
    const std::string headed = WriteDeckOver(windows(kCommented), nullptr, header);
    EXPECT_NE(headed.find("job=2417\r\n\r\nproject=Riverside depot\r\nw24x84 "), std::string::npos) << headed;
    // A rotation the entry form brought to a quarter turn still holds what
    // its line gives; no source, or one that is no deck, gives the plain deck.
    RolledColumns origins = PutNamedColumns("PL W=6 T=.5 rot=45\n");
    EXPECT_EQ(ShapeTable[1].rotation, 45);
    ShapeTable[1].rotation = 0;
    EXPECT_EQ(WriteDeckOver("PL W=6 T=.5 rot=45\n", nullptr, {}, &origins), "PL W=6 T=.5 rot=45\n");
    EXPECT_EQ(WriteDeckOver("", nullptr, {}, &origins), WriteDeck(nullptr, {}, &origins));
    EXPECT_EQ(WriteDeckOver("W D=x\n", nullptr, {}, &origins), WriteDeck(nullptr, {}, &origins));
    ResetShapeTable();
}

}  // namespace

namespace {

TEST(Deck, NamedShapesOpenIntoTheScreenThatTypingTheirDimensionsGives) {
    const std::string deckPath = TempPath("named.deck");
    WriteFile(deckPath, "w8x31 X=0 Y=10\n2L4X3X1/4X3/8LLBB X=10 Y=0 rot=90\nHSS8X6X1/2 X=20\nPipe6STD X=30 Y=1/2\n");
    const HeadlessRun opened = RunHeadless("H", {deckPath});
    ASSERT_EQ(opened.exitCode, 0) << opened.stderrText;
    // W8X31 in the table: d 8.00, tw 0.285, bf 8.00, tf 0.435.
    EXPECT_EQ(ShapeTable[1].designation, "W");
    EXPECT_EQ(ShapeTable[1].dimD, 8.00);
    EXPECT_EQ(ShapeTable[1].dimTw, 0.285);
    EXPECT_EQ(ShapeTable[1].dimBf, 8.00);
    EXPECT_EQ(ShapeTable[1].dimTf, 0.435);
    EXPECT_EQ(ShapeTable[5].dimD, 6.625);
    EXPECT_EQ(ShapeTable[5].insertY, 0.5);
    // The pair turned a quarter turn about the first heel: the second angle's
    // back the gap of 3/8 above it.
    EXPECT_EQ(ShapeTable[2].rotation, 180);
    EXPECT_EQ(ShapeTable[3].rotation, 90);
    EXPECT_EQ(ShapeTable[3].insertY, 0.375);
    const HeadlessRun typed = RunHeadless(
        "HW{Enter}8{Enter}.285{Enter}8{Enter}.435{Enter}0{Enter}10{Enter}{Enter}"
        "L{Enter}3{Enter}4{Enter}.25{Enter}10{Enter}0{Enter}180{Enter}"
        "L{Enter}4{Enter}3{Enter}.25{Enter}10{Enter}.375{Enter}90{Enter}"
        "TS{Enter}8{Enter}6{Enter}.465{Enter}20{Enter}{Enter}{Enter}"
        "PP{Enter}6.625{Enter}.261{Enter}30{Enter}.5{Enter}");
    ASSERT_EQ(typed.exitCode, 0) << typed.stderrText;
    EXPECT_EQ(opened.screen.pixels, typed.screen.pixels);
}

}  // namespace

namespace {

TEST(Deck, ADeckSavedAfterOpeningNamedShapesKeepsTheNames) {
    const std::string deckPath = TempPath("named-open.deck");
    const std::string saved = TempPath("named-saved.deck");
    const std::string first = TempPath("named-first.json");
    const std::string second = TempPath("named-second.json");
    WriteFile(deckPath, "w8x31 Tf=1/2 X=0 Y=10\n2L4X3X1/4X3/8LLBB X=10 Y=0 rot=90\nPL W=8 T=.5 Y=20\n");
    const HeadlessRun run = RunHeadless("H", {deckPath, "--save", saved, "--state", first});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Nothing changed: the deck as the user wrote it, names, case and fractions.
    EXPECT_EQ(ReadFile(saved), ReadFile(deckPath));
    // Opened again, the same state.
    ASSERT_EQ(RunHeadless("H", {saved, "--state", second}).exitCode, 0);
    EXPECT_EQ(ReadFile(first), ReadFile(second));
}

}  // namespace
