#include "model/loads/load_case.h"

#include <gtest/gtest.h>

#include <string>

#include "model/deck/deck.h"
#include "model/model_fixtures.h"
#include "model/shape_table.h"

namespace {

TEST(LoadLine, ReadsEveryQuantityInItsUnit) {
    std::string problem;
    const auto load = ParseLoadLine("load LC1 N=-120 Mx=645kft My=40kft Vx=4.8 Vy=103 T=12kin", problem);
    ASSERT_TRUE(load) << problem;
    EXPECT_EQ(load->name, "LC1");
    EXPECT_DOUBLE_EQ(load->N, -120);
    EXPECT_DOUBLE_EQ(load->Mx, 645 * 12);  // kip*ft to kip*in
    EXPECT_DOUBLE_EQ(load->My, 40 * 12);
    EXPECT_DOUBLE_EQ(load->Vx, 4.8);
    EXPECT_DOUBLE_EQ(load->Vy, 103);
    EXPECT_DOUBLE_EQ(load->T, 12);
    EXPECT_EQ(load->text, "load LC1 N=-120 Mx=645kft My=40kft Vx=4.8 Vy=103 T=12kin");
}

TEST(LoadLine, AnySubsetLeavesTheRestAtZero) {
    std::string problem;
    const auto load = ParseLoadLine("  LOAD crane-wheel Vy=-25.5 Mx=1.5E3kin ", problem);
    ASSERT_TRUE(load) << problem;
    EXPECT_EQ(load->name, "crane-wheel");
    EXPECT_DOUBLE_EQ(load->Mx, 1500);
    EXPECT_DOUBLE_EQ(load->Vy, -25.5);
    EXPECT_EQ(load->N, 0);
    EXPECT_EQ(load->My, 0);
    EXPECT_EQ(load->Vx, 0);
    EXPECT_EQ(load->T, 0);
}

TEST(LoadLine, RefusesWhatItCannotRead) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"load", "names its case first"},         {"load N=4", "names its case first"},
        {"load LC1", "gives no force or moment"}, {"load LC1 Mx=645", "has no unit"},
        {"load LC1 Mx=645kip", "write kft"},      {"load LC1 N=12kft", "forces are in kips"},
        {"load LC1 N=nan", "is not a number"},    {"load LC1 N=inf", "is not a number"},
        {"load LC1 N=-", "is not a number"},      {"load LC1 N=1e400", "is beyond any load"},
        {"load LC1 N=2e9", "is beyond any load"}, {"load LC1 Q=4", "is not one of a load's"},
        {"load LC1 N=1 N=2", "given twice"},      {"load LC1 N", "expected name=value"},
        {"load L\x01 N=1", "holds a character"},  {"load ABCDEFGHIJKLMNOPQRSTUVWXYZ N=1", "longer than"},
        {"load LC1 N=1e-400", "too small a"},     {"load LC1 T=-2.5E-999kin", "too small a number to hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string problem;
        EXPECT_FALSE(ParseLoadLine(c.line, problem));
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
}

TEST(DeckLoads, AreReadInOrderAndRefusedWithTheirLineNumber) {
    DeckError error;
    const auto deck = ParseDeck("W D=10 Tw=0.25 Bf=5 Tf=0.5\nload LC1 Vy=10  # wheel\nload LC2 Mx=100kft\n", error);
    ASSERT_TRUE(deck) << error.message;
    ASSERT_EQ(deck->loads.size(), 2u);
    EXPECT_EQ(deck->loads[0].name, "LC1");
    EXPECT_EQ(deck->loads[0].line, 2);
    EXPECT_EQ(deck->loads[0].text, "load LC1 Vy=10");  // without its comment
    EXPECT_EQ(deck->loads[1].line, 3);
    EXPECT_EQ(deck->components.size(), 1u);

    struct Bad {
        const char* deck;
        int line;
        const char* says;
    };
    const Bad bad[] = {{"W D=10 Tw=0.25 Bf=5 Tf=0.5\n\nload LC1 Mx=5\n", 3, "has no unit"},
                       {"load A N=1\nload A N=2\n", 2, "named twice (first on line 1)"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.deck);
        DeckError e;
        EXPECT_FALSE(ParseDeck(b.deck, e));
        EXPECT_EQ(e.line, b.line);
        EXPECT_NE(e.message.find(b.says), std::string::npos) << e.message;
    }
}

TEST(DeckLoads, SavingOverTheDeckKeepsTheirLines) {
    const std::string source = "PL W=6 T=.5\nload LC1 N=-120 Mx=645kft  # crane\nload LC2 Vy=3\n";
    ResetShapeTable();
    columnCount = kMaxColumns;
    ShapeTable[1] = MakeEntry("P", {0, 0, 8, 0.5});  // the plate changed: its line is written anew
    const std::string written = WriteDeckOver(source);
    ResetShapeTable();
    EXPECT_NE(written.find("\nload LC1 N=-120 Mx=645kft  # crane\nload LC2 Vy=3\n"), std::string::npos) << written;
    DeckError error;
    const auto again = ParseDeck(written, error);
    ASSERT_TRUE(again) << error.message;
    ASSERT_EQ(again->loads.size(), 2u);
    EXPECT_DOUBLE_EQ(again->loads[0].Mx, 645 * 12);
    EXPECT_EQ(DeckFieldValue(again->components.at(0), "W"), 8);
}

}  // namespace
