// The key queue as the program sees it: scripted keys, waits and shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "model/shape_table.h"
#include "platform/png_writer.h"
#include "support/headless_run.h"
#include "support/scratch_folder.h"

namespace {

// Colours found in the cells of the word ENTER on the disclaimer page.
std::set<int> EnterColours(const platform::Framebuffer& page) {
    std::set<int> colours;
    for (int y = 22 * 16; y < 23 * 16; ++y)
        for (int x = 62 * 8; x < 67 * 8; ++x) colours.insert(page.At(x, y));
    return colours;
}

TEST(Keyboard, ShotAfterAWaitIsTakenOnceTheWaitHasPassed) {
    const std::string shot = ScratchPath("keyboard", "shot.png");
    // The page looks for a key every 400 ms, after writing ENTER in the next
    // colour: at 1200 ms the wait is over and ENTER is green (2).
    const HeadlessRun run = RunHeadless("{Wait 1000}{Shot " + shot + "}{Enter}");
    EXPECT_EQ(run.timeMs, 1200);
    platform::Framebuffer page;
    ASSERT_EQ(platform::ReadPng(shot, page), "");
    EXPECT_EQ(EnterColours(page), (std::set<int>{1, 2}));
}

TEST(Keyboard, FinalWaitLetsTheProgramRunBeforeTheScriptEnds) {
    EXPECT_EQ(RunHeadless("{Wait 1000}").timeMs, 1200);
    const HeadlessRun run = RunHeadless("H{Wait 1000}");
    EXPECT_TRUE(run.scriptEnded);
    // H is taken at 400 ms; the cursor blinks in 40 ms steps until 1400 ms.
    EXPECT_EQ(run.timeMs, 1400);
}

TEST(Keyboard, KeyAfterAWaitIsTakenAtTheFirstLookOnceItIsDue) {
    // H at 400 ms and W at once; Enter is due at 700 and the field editor
    // looks every 40 ms, so it is taken at 720; 7 at once, the last Enter due
    // at 765 and taken at 800, where the script ends in the next field.
    const HeadlessRun run = RunHeadless("HW{Wait 300}{Enter}7{Wait 45}{Enter}");
    EXPECT_TRUE(run.scriptEnded);
    EXPECT_EQ(run.timeMs, 800);
    EXPECT_EQ(ShapeTable[1].dimD, 7);
}

}  // namespace

namespace {

// The keys read are kept for --record alone: a run without it keeps none, so
// a long script costs no memory for them.
TEST(Keyboard, KeysAreRecordedOnlyWhenARecordIsAskedFor) {
    const std::string record = ScratchPath("keyboard", "record.txt");
    RunHeadless("HW{Enter}{F1}");
    EXPECT_EQ(platform::RecordedKeys(), "");
    RunHeadless("HW{Enter}{F1}", {"--record", record});
    EXPECT_EQ(platform::RecordedKeys(), "HW{Enter}{F1}");
}

}  // namespace
