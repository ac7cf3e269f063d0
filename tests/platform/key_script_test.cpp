#include "platform/key_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "model/shape_table.h"
#include "support/headless_run.h"
#include "support/scratch_folder.h"

#include <cctype>
#include <ostream>
#include <string>

using platform::Extended;
using platform::KeyEvent;
using platform::Plain;
using platform::ScriptItem;

namespace {

struct KeyCase {
    const char* script;
    KeyEvent expected;
};

// The script in failure messages instead of the record's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.script; }

// The test's name: the key's name without braces and signs ("{Alt+D}" gives
// AltD), the two braces by name.
std::string KeyCaseName(const testing::TestParamInfo<KeyCase>& info) {
    const std::string script = info.param.script;
    if (script == "{{") return "OpenBrace";
    if (script == "}") return "CloseBrace";
    std::string name;
    for (char c : script)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, NameGivesItsBytes) {
    const auto items = platform::ParseKeyScript(GetParam().script);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].GetKind(), ScriptItem::Kind::Key);
    EXPECT_EQ(items[0].GetKeyEvent(), GetParam().expected) << GetParam().script;
    // What --record writes for the key reads back as the same key.
    const auto again = platform::ParseKeyScript(platform::KeyScriptText(items[0].GetKeyEvent()));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].GetKeyEvent(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AllNames, KeyNames,
    ::testing::Values(KeyCase{"a", Plain('a')}, KeyCase{"}", Plain('}')}, KeyCase{"{{", Plain('{')},
                      KeyCase{"{Enter}", Plain(13)}, KeyCase{"{Esc}", Plain(27)}, KeyCase{"{Tab}", Plain(9)},
                      KeyCase{"{Bksp}", Plain(8)}, KeyCase{"{F1}", Extended(59)}, KeyCase{"{F10}", Extended(68)},
                      KeyCase{"{F11}", Extended(133)}, KeyCase{"{F12}", Extended(134)}, KeyCase{"{Up}", Extended(72)},
                      KeyCase{"{Down}", Extended(80)}, KeyCase{"{Left}", Extended(75)},
                      KeyCase{"{Right}", Extended(77)}, KeyCase{"{Home}", Extended(71)}, KeyCase{"{End}", Extended(79)},
                      KeyCase{"{PgUp}", Extended(73)}, KeyCase{"{PgDn}", Extended(81)}, KeyCase{"{Ins}", Extended(82)},
                      KeyCase{"{Del}", Extended(83)}, KeyCase{"{Alt+D}", Extended(32)},
                      KeyCase{"{Alt+q}", Extended(16)}, KeyCase{"{Alt+M}", Extended(50)}, KeyCase{"{Ctrl+A}", Plain(1)},
                      KeyCase{"{Ctrl+Z}", Plain(26)}),
    KeyCaseName);

TEST(KeyScript, MixesCharactersWaitsShotsAndSkipsLineBreaks) {
    const auto items = platform::ParseKeyScript("Hw\n{Wait 250}{Shot a b.png}\r\n{Close}");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].GetKeyEvent(), Plain('H'));
    EXPECT_EQ(items[1].GetKeyEvent(), Plain('w'));
    EXPECT_EQ(items[2].GetKind(), ScriptItem::Kind::Wait);
    EXPECT_EQ(items[2].WaitMs(), 250);
    EXPECT_EQ(items[3].GetKind(), ScriptItem::Kind::Shot);
    EXPECT_EQ(items[3].ShotPath(), "a b.png");
    EXPECT_EQ(items[4].GetKind(), ScriptItem::Kind::Close);
    EXPECT_EQ(items[4].GetKeyEvent(), Extended(68));
}

TEST(KeyScript, FieldTextFillsTheNextNumericFieldAndIsPassedOverElsewhere) {
    const auto items = platform::ParseKeyScript("{Field -1234.5678}");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].GetKind(), ScriptItem::Kind::FieldText);
    EXPECT_EQ(items[0].FieldText(), "-1234.5678");
    // At the disclaimer and in the SHAPE field it is passed over; the next
    // numeric field to open takes it, and a record replays it.
    const std::string record = ScratchPath("field-text", "record.keys");
    RunHeadless("{Field 7}H{Field 9}PL{Enter}{Field 12.345678}{Enter}", {"--record", record});
    EXPECT_EQ(ShapeTable[1].designation, "PL");
    EXPECT_EQ(ShapeTable[1].dimBf, 12.345678);
    std::ifstream in(record);
    std::string replay;
    std::getline(in, replay);
    EXPECT_EQ(replay, "HPL{Enter}{Field 12.345678}{Enter}");
}

TEST(KeyScript, RefusesWhatItCannotRead) {
    for (const char* bad : {"{Enter", "{Bogus}", "{Wait}", "{Wait -5}", "{Wait 1.5}", "{Wait 99999999999}", "{Shot }",
                            "{Alt+1}", "{Ctrl+}", "{Alt+DD}", "caf\xc3\xa9", "a\tb", "{}", "{Field }",
                            "{Field 12345678901}", "{Field 1 2}", "{Field 1e3}", "{Field 1+2}"}) {
        EXPECT_THROW(platform::ParseKeyScript(bad), platform::ScriptError) << bad;
    }
}

}  // namespace
