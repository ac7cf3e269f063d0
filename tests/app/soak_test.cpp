// Long seeded runs of the whole program on keys weighted towards what users
// type, checked after every run with the fuzzer's invariants; and the inputs
// that ever broke them, replayed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/state_file.h"
#include "fuzz/key_run.h"

namespace {

using platform::Extended;
using platform::KeyEvent;
using platform::Plain;
namespace key = platform::key;

// splitmix64: the same numbers on every platform and standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    uint64_t state_;
};

// Every designation kind, in both cases, and some that are no designation.
const char* const kDesignations[] = {"W",  "M",  "HP", "S",  "C",  "MC",  "L",          "WT", "MT",
                                     "ST", "TS", "PL", "PP", "w",  "pl",  "W8",         "L4", "W8X31",
                                     "ZZ", "X",  "Q7", "-",  "..", "TSX", "PP12345678", "9",  "hp"};

// Numbers in range, far out of it, negative and zero, and texts that are no number.
const char* const kNumbers[] = {
    "10",    ".25",    "5",     ".5",     "12.5", "3",      "1",      "0.75",   "24",   "0",     "-0",  "-5", "-.25",
    "1E300", "-1E300", "9E999", "1E-300", "1E3",  "999999", "-99999", "123456", "1E6",  "-1E6",  ".",   "-",  "1-2",
    "E5",    "1.2.3",  "90",    "180",    "-90",  "45",     "135.1",  "1E308",  "2E-9", "0.001", "1E+5"};

const KeyEvent kOtherKeys[] = {Extended(key::kF1),   Extended(key::kF2),   Extended(key::kF3),     Extended(key::kF4),
                               Extended(key::kF5),   Extended(key::kF6),   Extended(key::kF7),     Extended(key::kF8),
                               Extended(key::kF9),   Extended(key::kF11),  Extended(key::kF12),    Extended(key::kUp),
                               Extended(key::kDown), Extended(key::kLeft), Extended(key::kRight),  Extended(key::kHome),
                               Extended(key::kEnd),  Extended(key::kPgUp), Extended(key::kPgDn),   Extended(key::kIns),
                               Extended(key::kDel),  Extended(32),         Plain(key::kBackspace), Plain(key::kEscape),
                               Plain(key::kTab),     Plain(' '),           Plain(key::kEnter)};

void Type(std::vector<KeyEvent>& keys, const std::string& text) {
    for (char c : text) keys.push_back(Plain(static_cast<uint8_t>(c)));
}

// One run's keys: mostly whole or partial entry forms (a designation, then
// numbers each ended by Enter), with cursor moves, corrections, function
// keys and now and then any byte or extended key at all.
KeyRunInput SoakInput(uint64_t seed, size_t keyCount) {
    Random random(seed);
    KeyRunInput input;
    input.modeIndex = random.Below(kKeyRunModes.size());
    std::vector<KeyEvent>& keys = input.keys;
    while (keys.size() < keyCount) {
        const size_t roll = random.Below(100);
        if (roll < 45) {
            Type(keys, random.Pick(kDesignations));
            keys.push_back(Plain(key::kEnter));
            const size_t fields = random.Below(9);
            for (size_t f = 0; f < fields; ++f) {
                if (!random.Chance(10)) Type(keys, random.Pick(kNumbers));
                if (random.Chance(8)) keys.push_back(Extended(random.Chance(50) ? key::kLeft : key::kRight));
                if (random.Chance(8)) keys.push_back(Plain(key::kBackspace));
                keys.push_back(random.Chance(90) ? Plain(key::kEnter) : random.Pick(kOtherKeys));
            }
        } else if (roll < 75) {
            keys.push_back(random.Pick(kOtherKeys));
        } else if (roll < 90) {
            Type(keys, random.Pick(kNumbers));
        } else if (roll < 95) {
            keys.push_back(Plain(static_cast<uint8_t>(1 + random.Below(255))));
        } else {
            keys.push_back(Extended(static_cast<uint8_t>(random.Below(256))));
        }
    }
    keys.resize(keyCount);
    if (random.Chance(30)) keys.back() = Extended(key::kF10);
    KeepF10ForTheEnd(keys);
    return input;
}

std::string Describe(const KeyRunReport& report) {
    std::string text;
    for (const std::string& failure : report.failures) text += "\n  " + failure;
    return text;
}

// Keeps an input that broke an invariant, for fuzz/corpus/regressions/.
std::string KeepFailingInput(const KeyRunInput& input, const std::string& name) {
    // Kept after the run for the developer to take, so outside any scratch
    // folder, under a name no other run has.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("keldrun-soak-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << EncodeKeyRun(input);
    return path.string();
}

// 8 groups of 10 runs of 2,500 keys: 200,000 keys, split so that the
// suite's runner can take the groups in parallel.
constexpr int kRunsPerGroup = 10;
constexpr size_t kKeysPerRun = 2500;

class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, SeededRunsKeepEveryInvariant) {
    for (int run = 0; run < kRunsPerGroup; ++run) {
        const uint64_t seed = static_cast<uint64_t>(GetParam()) * 1000 + static_cast<uint64_t>(run);
        const KeyRunInput input = SoakInput(seed, kKeysPerRun);
        const KeyRunReport report = RunKeys(input);
        EXPECT_TRUE(report.failures.empty()) << "seed " << seed << ", input kept as "
                                             << KeepFailingInput(input, std::to_string(seed)) << Describe(report);
        EXPECT_EQ(report.keysTaken, input.keys.size() + 1) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Range(1, 9));

// A run leaves nothing behind that changes the next: the same keys after a
// different run end in the same state, to the last global and pixel.
TEST(SoakRepeat, TheSameKeysEndInTheSameStateWhateverRanBefore) {
    for (uint64_t seed : {101u, 202u, 303u}) {
        const KeyRunInput input = SoakInput(seed, 600);
        ASSERT_TRUE(RunKeys(input).failures.empty()) << "seed " << seed;
        const std::string first = StateJson(RunOutcome{platform::runtime.outcome.scriptEnded, 0});
        const platform::Framebuffer firstScreen = platform::runtime.screen.graphics;

        ASSERT_TRUE(RunKeys(SoakInput(seed + 7, 900)).failures.empty()) << "seed " << seed + 7;
        ASSERT_TRUE(RunKeys(input).failures.empty()) << "seed " << seed;
        EXPECT_EQ(StateJson(RunOutcome{platform::runtime.outcome.scriptEnded, 0}), first) << "seed " << seed;
        EXPECT_TRUE(platform::runtime.screen.graphics.pixels == firstScreen.pixels) << "seed " << seed;
    }
}

// Every input the fuzzer or the soak ever found failing is replayed here, so
// a regression is caught by the ordinary suite, without clang.
TEST(FuzzRegressions, EveryKeptInputKeepsEveryInvariant) {
    const std::filesystem::path folder = std::filesystem::path(KELDRUN_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" /
                                         "regressions";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const KeyRunReport report = RunKeys(DecodeKeyRun(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(report.failures.empty()) << entry.path() << Describe(report);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no kept input in " << folder;
}

// The byte encoding the fuzzer and the kept inputs use.
TEST(FuzzEncoding, BytesDecodeIntoKeysAndBack) {
    const uint8_t bytes[] = {9, 'W', 0, key::kF10, 0, key::kF1, '1', 0};
    const KeyRunInput input = DecodeKeyRun(bytes, sizeof bytes);
    EXPECT_EQ(input.modeIndex, 1u);
    const std::vector<KeyEvent> expected = {Plain('W'), Extended(key::kF9), Extended(key::kF1), Plain('1')};
    EXPECT_EQ(input.keys, expected) << "F10 before the end becomes F9; a trailing 0 is dropped";

    const uint8_t last[] = {0, 'W', 0, key::kF10};
    EXPECT_EQ(DecodeKeyRun(last, sizeof last).keys.back(), Extended(key::kF10));
    const std::string encoded = EncodeKeyRun(input);
    const KeyRunInput again = DecodeKeyRun(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size());
    EXPECT_EQ(again.keys, input.keys);
    EXPECT_EQ(again.modeIndex, input.modeIndex);

    const std::string many(3 * kMaxKeyRunKeys, 'W');
    EXPECT_EQ(DecodeKeyRun(reinterpret_cast<const uint8_t*>(many.data()), many.size()).keys.size(), kMaxKeyRunKeys);
    EXPECT_TRUE(DecodeKeyRun(nullptr, 0).keys.empty());
}

}  // namespace
