// Whole runs of the program: scripted keys per second, the time from start
// to the first key read, and the peak memory of a run of 10,000 keys.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "platform/key_script.h"

extern char** environ;

namespace {

// Six components typed again and again (Enter in the last field moves on,
// and wraps round to column 1), about `keys` keys.
std::string TypingScriptOf(size_t keys) {
    const std::string oneRound = bench::kSixComponents.substr(1);
    const size_t keysPerRound = platform::ParseKeyScript(oneRound).size();
    std::string text = "H";
    for (size_t n = 1; n < keys; n += keysPerRound) text += oneRound;
    return text;
}

const std::string& TypingScript() {
    static const std::string script = TypingScriptOf(10'000);
    return script;
}

// Six components, then F6 again and again: every key ends a pass that
// recomputes the totals and redraws the whole sketch.
const std::string& EveryKeyAPassScript() {
    static const std::string script = [] {
        std::string text = bench::kSixComponents;
        for (size_t keys = platform::ParseKeyScript(text).size(); keys < 10'000; ++keys) text += "{F6}";
        return text;
    }();
    return script;
}

void HeadlessRun(benchmark::State& state, const std::string& name, const std::string& script) {
    const double keys = static_cast<double>(platform::ParseKeyScript(script).size());
    bool failed = false;
    const double seconds = bench::MeanMsOfLoop(
                               state,
                               [&] {
                                   failed = failed || RunKeldrun({"--headless", "--keys", script}, nullptr) != 0;
                               }) *
                           static_cast<double>(state.iterations()) / 1000;
    if (failed) state.SkipWithError("the run failed");
    state.counters["keys"] = keys;
    state.counters["keys_per_s"] = benchmark::Counter(keys * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["goal_keys_per_s"] = 20'000;
    bench::GoalAtLeast(name + " (keys/s)", keys * static_cast<double>(state.iterations()) / seconds, 20'000);
}

void BM_HeadlessRunTyping(benchmark::State& state) { HeadlessRun(state, "headless run, typing", TypingScript()); }
BENCHMARK(BM_HeadlessRunTyping)->Unit(benchmark::kMillisecond);

void BM_HeadlessRunEveryKeyAPass(benchmark::State& state) {
    HeadlessRun(state, "headless run, every key a pass", EveryKeyAPassScript());
}
BENCHMARK(BM_HeadlessRunEveryKeyAPass)->Unit(benchmark::kMillisecond);

// A whole run of the program called as a function, in this process: a run
// without keys ends when the program first looks for a key, on the
// disclaimer page. It times the program's own start (the command line, the
// reset of every state, the page drawn) without loading or starting a
// process; the process figure is BM_ProcessStartToFirstKeyRead below.
// Goal: under 20 ms.
void BM_InProcessRunToFirstKeyRead(benchmark::State& state) {
    const double ms = bench::MeanMsOfLoop(state, [] { RunKeldrun({"--headless"}, nullptr); });
    state.counters["goal_ms"] = 20;
    bench::GoalAtMost("in-process run to the first key read (ms)", ms, 20);
}
BENCHMARK(BM_InProcessRunToFirstKeyRead)->Unit(benchmark::kMillisecond);

// Runs a program as a child process with the arguments, its standard output
// thrown away when quiet, and returns its resource usage; exitCode is set to
// its exit status.
rusage RunProgramChild(std::string program, const std::vector<std::string>& args, int& exitCode, bool quiet) {
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    rusage usage{};
    pid_t pid = 0;
    exitCode = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return usage;
    int status = 0;
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    return usage;
}

rusage RunChild(const std::vector<std::string>& args, int& exitCode) {
    return RunProgramChild(KELDRUN_BINARY, args, exitCode, false);
}

// The same from outside: the built program started as a process, from exec
// (loading its libraries included) until it has ended at the first key read.
void BM_ProcessStartToFirstKeyRead(benchmark::State& state) {
    bool failed = false;
    const double ms = bench::MeanMsOfLoop(state, [&] {
        int exitCode = 0;
        RunChild({"--headless"}, exitCode);
        failed = failed || exitCode != 0;
    });
    if (failed) state.SkipWithError("keldrun --headless failed");
    state.counters["goal_ms"] = 20;
    bench::GoalAtMost("process start to the first key read (ms)", ms, 20);
}
BENCHMARK(BM_ProcessStartToFirstKeyRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of `keldrun --headless` typing `keys` keys from a
// key file, from the child's ru_maxrss, in kilobytes; the largest of `runs` runs.
double PeakKbOfTyping(benchmark::State& state, size_t keys, int runs) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("keldrun-bench-keys-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << TypingScriptOf(keys);
    double peakKb = 0;
    for (int run = 0; run < runs; ++run) {
        int exitCode = 0;
        const rusage usage = RunChild({"--headless", "--keys", "@" + file.string()}, exitCode);
        if (exitCode != 0) state.SkipWithError("keldrun --headless --keys failed");
        peakKb = std::max(peakKb, static_cast<double>(usage.ru_maxrss));
    }
    std::filesystem::remove(file);
    return peakKb;
}

// Peak resident memory of `keldrun --headless` typing 10,000 keys. Goal:
// under 20 MB.
void BM_PeakMemoryOf10000Keys(benchmark::State& state) {
    double peakKb = 0;
    for (auto _ : state) peakKb = PeakKbOfTyping(state, 10'000, 1);
    state.counters["peak_MB"] = peakKb / 1024;
    state.counters["goal_MB"] = 20;
    bench::GoalAtMost("peak memory of 10,000 scripted keys (MB)", peakKb / 1024, 20);
}
BENCHMARK(BM_PeakMemoryOf10000Keys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// What each scripted key adds to the peak: a run of 1,000,000 keys beside
// one of 10,000, both from key files. Goal: at most 8 bytes a key.
void BM_PeakMemoryPerScriptedKey(benchmark::State& state) {
    double bytesPerKey = 0;
    for (auto _ : state) {
        const double small = PeakKbOfTyping(state, 10'000, 3), large = PeakKbOfTyping(state, 1'000'000, 1);
        bytesPerKey = (large - small) * 1024 / (1'000'000 - 10'000);
    }
    state.counters["bytes_per_key"] = bytesPerKey;
    state.counters["goal_bytes_per_key"] = 8;
    bench::GoalAtMost("peak memory per scripted key (bytes)", bytesPerKey, 8);
}
BENCHMARK(BM_PeakMemoryPerScriptedKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// `keldrun --report` of the example deck as a whole process, beside the
// floor program printing the same figures, timed in turns: with the torsion
// analysis (goal: at most 3 times the floor) and without it, --no-torsion
// (goal: twice; a run without a window loads no SDL).
void ReportProcess(benchmark::State& state, const std::vector<std::string>& options, const std::string& figure,
                   double goal) {
    bool failed = false;
    std::vector<std::string> args = {"--report", KELDRUN_EXAMPLE_DECK};
    args.insert(args.end(), options.begin(), options.end());
    auto report = [&] {
        int exitCode = 0;
        RunProgramChild(KELDRUN_BINARY, args, exitCode, true);
        failed = failed || exitCode != 0;
    };
    auto floor = [&] {
        int exitCode = 0;
        RunProgramChild(KELDRUN_REPORT_FLOOR, {KELDRUN_EXAMPLE_DECK}, exitCode, true);
        failed = failed || exitCode != 0;
    };
    for (auto _ : state) report();
    bench::ReportAgainstBaseline(state, figure, report, floor, goal);
    if (failed) state.SkipWithError("a run failed");
}

void BM_ReportProcessAgainstFloor(benchmark::State& state) {
    ReportProcess(state, {}, "keldrun --report as a process, beside the floor", 3);
}
BENCHMARK(BM_ReportProcessAgainstFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ReportProcessWithoutTorsionAgainstFloor(benchmark::State& state) {
    ReportProcess(state, {"--no-torsion"}, "keldrun --report --no-torsion as a process, beside the floor", 2);
}
BENCHMARK(BM_ReportProcessWithoutTorsionAgainstFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// 1,000 decks (the example deck with its plates 1,000 different widths) in
// one `keldrun --report FOLDER --no-torsion` process, beside the floor
// program given the same 1,000 decks. Goal: at most ten times the floor.
void BM_ReportBatchOf1000Decks(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("keldrun-bench-decks-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "deck-%04d.deck", i);
        const std::string width = std::to_string(5 + i % 100) + "." + std::to_string(i / 100);
        paths.push_back((folder / name).string());
        std::ofstream(paths.back()) << "W  D=10 Tw=.25 Bf=5 Tf=.5 X=0 Y=0 rot=0\nPL W=" << width
                                    << " T=.5 X=-.5 Y=10 rot=0\nPL W=" << width << " T=.5 X=-.5 Y=-.5 rot=0\n";
    }
    bool failed = false;
    auto batch = [&] {
        int exitCode = 0;
        RunProgramChild(KELDRUN_BINARY, {"--report", folder.string(), "--format", "csv", "--no-torsion"}, exitCode,
                        true);
        failed = failed || exitCode != 0;
    };
    auto floor = [&] {
        int exitCode = 0;
        RunProgramChild(KELDRUN_REPORT_FLOOR, paths, exitCode, true);
        failed = failed || exitCode != 0;
    };
    for (auto _ : state) batch();
    bench::ReportAgainstBaseline(state, "1,000 decks in one --report --no-torsion, beside the floor", batch, floor, 10);
    std::filesystem::remove_all(folder);
    if (failed) state.SkipWithError("a run failed");
}
BENCHMARK(BM_ReportBatchOf1000Decks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// 1,000 decks with the torsion analysis in one `keldrun --report FOLDER`, by
// N worker processes against one (--jobs 1), for N = 2, 4 and 8 (as many
// as there are processors, at most). Goal: at least 0.7 N times as fast.
// A deck takes about a millisecond, so a batch of a few hundred is over
// in tens of milliseconds with eight jobs, and the start of the program
// and of its workers, not the batch, would set the figure.
// The benchmarks keep to one processor; the batch is given them all.
void BM_ReportBatchJobs(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    cpu_set_t mine, all;
    sched_getaffinity(0, sizeof mine, &mine);
    CPU_ZERO(&all);
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    for (int c = 0; c < processors; ++c) CPU_SET(c, &all);
    if (jobs > processors) {
        state.SkipWithError("fewer processors than jobs");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("keldrun-bench-jobs-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "deck-%04d.deck", i);
        std::ofstream(folder / name) << "W  D=10 Tw=.25 Bf=5 Tf=.5 X=0 Y=0 rot=0\nPL W=" << 5 + i % 7 << "." << i / 7
                                     << " T=.5 X=-.5 Y=10 rot=0\nPL W=6 T=.5 X=-.5 Y=-.5 rot=0\n";
    }
    bool failed = false;
    const auto run = [&](int n) {
        int exitCode = 0;
        const auto start = std::chrono::steady_clock::now();
        RunProgramChild(KELDRUN_BINARY, {"--report", folder.string(), "--jobs", std::to_string(n)}, exitCode, true);
        failed = failed || exitCode != 0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    sched_setaffinity(0, sizeof all, &all);
    double one = 0, many = 0;
    for (auto _ : state) {
        // The fastest of three of each, taking turns.
        for (int round = 0; round < 3; ++round) {
            const double a = run(1), b = run(jobs);
            one = round == 0 ? a : std::min(one, a);
            many = round == 0 ? b : std::min(many, b);
        }
    }
    sched_setaffinity(0, sizeof mine, &mine);
    std::filesystem::remove_all(folder);
    if (failed) state.SkipWithError("a run failed");
    const double speedUp = many > 0 ? one / many : 0;
    state.counters["speed_up"] = speedUp;
    state.counters["goal"] = 0.7 * jobs;
    bench::GoalAtLeast("1,000 decks with torsion by " + std::to_string(jobs) + " jobs (x one job)", speedUp,
                       0.7 * jobs);
}
BENCHMARK(BM_ReportBatchJobs)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

// The benchmarks run on one processor, the one they start on: a move to
// another mid-measurement leaves the caches cold and slows the work or its
// baseline alone, which makes the ratios jump.
int main(int argc, char** argv) {
    cpu_set_t one;
    CPU_ZERO(&one);
    const int cpu = sched_getcpu();
    if (cpu >= 0) {
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A missed goal is reported, not failed: timings vary with the machine.
    bench::ReadGoalFile(std::getenv("KELDRUN_BENCH_GOALS"));
    bench::PrintGoalTable(stdout);
    return 0;
}
