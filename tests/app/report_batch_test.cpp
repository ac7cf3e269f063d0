// Sheets of many decks in one run: the list of decks, the outputs of a batch
// against the sheets of the same decks reported one at a time, and a deck
// that fails among good ones.
#include "app/report_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "support/torsion_time.h"

namespace {

namespace fs = std::filesystem;

using BatchRun = ProgramRun;

BatchRun RunBatch(const std::vector<std::string>& args) {
    BatchRun run = RunInProcess(args);
    // The time the torsion analysis took differs from run to run.
    run.out = WithoutTorsionTime(run.out);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

class ReportBatch : public ::testing::Test {
protected:
    void SetUp() override {
        beam = Write("beam.deck", "W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 T=.5 X=-.5 Y=10\n");
        plate = Write("plate, thick.deck", "PL W=4 T=1\n");
        broken = Write("broken.deck", "W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 T=oops\n");
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        std::ofstream(path) << text;
        return path;
    }

    ScratchFolder scratch_{"batch"};
    const fs::path folder = scratch_.Path();
    std::string beam, plate, broken;
};

TEST_F(ReportBatch, TextSheetsFollowOneAnotherAsEachDeckAloneGivesThem) {
    const BatchRun one = RunBatch({"--report", beam}), two = RunBatch({"--report", plate});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    const BatchRun both = RunBatch({"--report", beam, plate});
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out, one.out + "\n" + two.out);
}

TEST_F(ReportBatch, CsvHasOneHeaderAndTheDeckInAFirstColumn) {
    const std::vector<std::string> one = Lines(RunBatch({"--report", beam, "--format", "csv"}).out);
    const std::vector<std::string> two = Lines(RunBatch({"--report", plate, "--format", "csv"}).out);
    ASSERT_GT(one.size(), 2u);
    ASSERT_EQ(one[0], two[0]) << "the same header";
    std::vector<std::string> expected = {"deck," + one[0]};
    for (size_t i = 1; i < one.size(); ++i) expected.push_back(beam + "," + one[i]);
    // The second deck's name holds a comma: quoted as CSV quotes it.
    for (size_t i = 1; i < two.size(); ++i) expected.push_back("\"" + plate + "\"," + two[i]);
    const BatchRun batch = RunBatch({"--report", beam, plate, "--format=csv"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(Lines(batch.out), expected);
}

TEST_F(ReportBatch, JsonIsOneObjectALine) {
    const BatchRun batch = RunBatch({"--report", beam, plate, "--format", "json"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    const std::vector<std::string> lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), 2u) << batch.out;
    EXPECT_EQ(lines[0].rfind("{\"program\":\"keldrun\"", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"deck\":\"" + beam + "\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"deck\":\"" + plate + "\""), std::string::npos);
    EXPECT_EQ(lines[0].back(), '}');
    // The plate alone: A = 4 x 1.
    EXPECT_NE(lines[1].find("\"A\":4"), std::string::npos) << lines[1];
}

TEST_F(ReportBatch, ADeckThatFailsIsNamedWithItsLineAndTheOthersGoThrough) {
    const BatchRun alone = RunBatch({"--report", plate});
    const BatchRun batch = RunBatch({"--report", broken, plate});
    EXPECT_EQ(batch.exitCode, 2);
    EXPECT_NE(batch.err.find(broken + ":2: "), std::string::npos) << batch.err;
    EXPECT_EQ(batch.out, alone.out);

    const BatchRun missing = RunBatch({"--report", plate, (folder / "absent.deck").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("absent.deck"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, alone.out);
}

TEST_F(ReportBatch, AFolderGivesItsDecksInNameOrder) {
    Write("notes.txt", "not a deck");
    fs::remove(broken);
    const BatchRun byFolder = RunBatch({"--report", folder.string(), "--format", "csv"});
    const BatchRun byName = RunBatch({"--report", beam, plate, "--format", "csv"});
    EXPECT_EQ(byFolder.exitCode, 0) << byFolder.err;
    EXPECT_EQ(byFolder.out, byName.out);
    EXPECT_NE(RunBatch({"--report", beam, plate, "--sketch", (folder / "s.png").string()}).exitCode, 0)
        << "one sketch file cannot hold many decks";
    EXPECT_EQ(RunBatch({"--report", beam, plate, "--pdf", (folder / "s.pdf").string()}).exitCode, 2)
        << "nor one PDF file";
    EXPECT_FALSE(fs::exists(folder / "s.pdf"));
}

TEST(ReportBatchList, DecksComeFromFilesFoldersAndStandardInput) {
    const ScratchFolder scratch("batch-list");
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / "sub.deck");  // a folder, even with the extension, is no deck
    for (const char* name : {"b.deck", "a.deck", "c.txt"}) std::ofstream(folder / name) << "PL W=1 T=1\n";
    // A FIFO would block the batch; a link to a deck is one, a broken one is not.
    ASSERT_EQ(mkfifo((folder / "m.deck").c_str(), 0600), 0);
    fs::create_symlink(folder / "a.deck", folder / "link.deck");
    fs::create_symlink(folder / "gone", folder / "broken.deck");
    // A name's spaces are its own; only the line's carriage return is dropped.
    char list[] = "  first.deck\r\n\n \t\n\tsecond one.deck  \na.deck \nlast.deck";
    FILE* in = fmemopen(list, sizeof list - 1, "r");
    ASSERT_NE(in, nullptr);
    std::vector<std::string> decks, skipped;
    std::string error;
    ASSERT_TRUE(ExpandReportDecks({"x.deck", folder.string(), "-"}, in, decks, error, &skipped)) << error;
    std::fclose(in);
    const std::vector<std::string> expected = {"x.deck",
                                               (folder / "a.deck").string(),
                                               (folder / "b.deck").string(),
                                               (folder / "link.deck").string(),
                                               "  first.deck",
                                               "\tsecond one.deck  ",
                                               "a.deck ",
                                               "last.deck"};
    EXPECT_EQ(decks, expected);
    EXPECT_EQ(skipped, (std::vector<std::string>{(folder / "broken.deck").string() + " (a broken link)",
                                                 (folder / "m.deck").string() + " (a FIFO)",
                                                 (folder / "sub.deck").string() + " (a folder)"}));
    fs::remove_all(folder);
}

TEST(ReportBatchList, ABatchOfNothingOrBeyondItsBoundsIsRefused) {
    const ScratchFolder scratch("batch-bounds");
    const fs::path& folder = scratch.Path();
    std::ofstream(folder / "notes.txt") << "PL W=1 T=1\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string list;
        std::string error;
    };
    const std::string longLine(kMaxDeckPathBytes + 1, 'a');
    std::string manyLines;
    for (size_t i = 0; i <= kMaxBatchDecks; ++i) manyLines += "d\n";
    // Long lines, each a path of its own, that would fill the memory.
    const std::string longPath(kMaxDeckPathBytes - 1, 'a');
    std::string manyLongLines;
    while (manyLongLines.size() <= kMaxDeckListBytes) manyLongLines += longPath + "\n";
    for (const Case& c : {
             Case{{folder.string()}, "", "no deck to report: " + folder.string() + " named none"},
             Case{{"-"}, "\n\r\n", "no deck to report: standard input named none"},
             Case{{"-"}, longLine + "\n", "a line of the list of decks on standard input is longer than 4096 bytes"},
             Case{{"-"}, manyLines, "the batch holds more than 1000000 decks"},
             Case{{"-"}, manyLongLines, "the list of decks on standard input is larger than 64 MiB"},
         }) {
        FILE* in = fmemopen(const_cast<char*>(c.list.data()), c.list.size(), "r");
        if (c.list.empty()) in = std::fopen("/dev/null", "r");
        ASSERT_NE(in, nullptr);
        std::vector<std::string> decks;
        std::string error;
        EXPECT_FALSE(ExpandReportDecks(c.arguments, in, decks, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        std::fclose(in);
    }
    // An endless list is refused at its first overlong line, not read to the end.
    FILE* zero = std::fopen("/dev/zero", "r");
    ASSERT_NE(zero, nullptr);
    std::vector<std::string> decks;
    std::string error;
    EXPECT_FALSE(ExpandReportDecks({"-"}, zero, decks, error));
    EXPECT_NE(error.find("longer than 4096 bytes"), std::string::npos) << error;
    std::fclose(zero);

    // The run says so and ends with 2.
    const BatchRun empty = RunBatch({"--report", folder.string()});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.err, "keldrun: no deck to report: " + folder.string() + " named none\n");
    EXPECT_TRUE(empty.out.empty());
    fs::remove_all(folder);
}

TEST_F(ReportBatch, AFolderWithAFifoSaysWhatItSkippedAndReportsTheRest) {
    fs::remove(broken);
    ASSERT_EQ(mkfifo((folder / "m.deck").c_str(), 0600), 0);
    const BatchRun byFolder = RunBatch({"--report", folder.string(), "--format", "csv"});
    const BatchRun byName = RunBatch({"--report", beam, plate, "--format", "csv"});
    EXPECT_EQ(byFolder.exitCode, 0) << byFolder.err;
    EXPECT_EQ(byFolder.err,
              "keldrun: skipped " + (folder / "m.deck").string() + " (a FIFO): only regular files are decks\n");
    EXPECT_EQ(byFolder.out, byName.out);
}

TEST(ReportBatchFormat, JsonLinesAndCsvRows) {
    EXPECT_EQ(JsonLine("{\n  \"a b\": \"x \\\" , y\",\n  \"n\": [1, 2.5, null]\n}\n"),
              "{\"a b\":\"x \\\" , y\",\"n\":[1,2.5,null]}\n");
    EXPECT_EQ(CsvWithDeckColumn("h1,h2\n1,2\n3,4\n", "d", true), "deck,h1,h2\nd,1,2\nd,3,4\n");
    EXPECT_EQ(CsvWithDeckColumn("h1,h2\n1,2\n", "say \"hi\".deck", false), "\"say \"\"hi\"\".deck\",1,2\n");
    // A name of another encoding, and one that is UTF-8 already.
    EXPECT_EQ(CsvWithDeckColumn("h\n1\n", "tr\xe4ger\xff.deck", false), "tr\\xE4ger\\xFF.deck,1\n");
    EXPECT_EQ(CsvWithDeckColumn("h\n1\n", "tr\u00e4ger.deck", false), "tr\u00e4ger.deck,1\n");
}

}  // namespace

// Worker processes make the sheets, one per processor unless --jobs says
// otherwise: the same bytes on standard output and standard error, in the
// decks' order, and the same exit status, as one process gives, a failing
// deck among them.
TEST_F(ReportBatch, ManyJobsWriteWhatOneWrites) {
    for (int i = 0; i < 7; ++i)
        Write("plate-" + std::to_string(i) + ".deck", "PL W=" + std::to_string(4 + i) + " T=1\n");
    for (const char* format : {"text", "csv", "json"}) {
        const BatchRun one = RunBatch({"--report", folder.string(), "--format", format, "--jobs", "1"});
        EXPECT_EQ(one.exitCode, 2) << format;
        EXPECT_NE(one.err.find(broken + ":2: "), std::string::npos) << one.err;
        for (const std::vector<std::string>& jobs :
             {std::vector<std::string>{"--jobs", "3"}, std::vector<std::string>{"--jobs", "64"}, {}}) {
            std::vector<std::string> args = {"--report", folder.string(), "--format", format};
            args.insert(args.end(), jobs.begin(), jobs.end());
            const BatchRun many = RunBatch(args);
            EXPECT_EQ(many.exitCode, one.exitCode) << format;
            EXPECT_EQ(many.out, one.out) << format;
            EXPECT_EQ(many.err, one.err) << format;
        }
    }
}
