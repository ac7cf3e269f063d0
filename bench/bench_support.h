// Helpers of the benchmarks: a work screen with six components, a baseline
// timed beside each figure, and runs of the program.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "model/shape_table.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/session.h"

namespace bench {

// Six components of different kinds, overlapping, some turned: the sketch
// panel shows them at full scale with the axes.
inline const std::string kSixComponents =
    "HW{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}0{Enter}0{Enter}0{Enter}"
    "C{Enter}8{Enter}.3{Enter}2.5{Enter}.4{Enter}5{Enter}0{Enter}90{Enter}"
    "L{Enter}4{Enter}3{Enter}.5{Enter}-4{Enter}10{Enter}180{Enter}"
    "WT{Enter}6{Enter}.3{Enter}8{Enter}.5{Enter}0{Enter}10{Enter}0{Enter}"
    "TS{Enter}6{Enter}4{Enter}.25{Enter}8{Enter}-2{Enter}270{Enter}"
    "PP{Enter}6{Enter}.3{Enter}-6{Enter}-4{Enter}";

// Runs the program headless on the script and leaves it as the script left
// it: graphics on, every global as the last pass made it. Drawing calls made
// afterwards go to a headless backend of the caller's. The run ended while the
// field editor blinked its cursor in XOR mode; a pass draws in copy mode.
inline void StartWith(const std::string& keys, platform::Backend& backend) {
    RunKeldrun({"--headless", "--keys", keys}, nullptr);
    platform::runtime.backend = &backend;
    platform::SetWriteMode(platform::WriteMode::Copy);
}

// Calls of fn that take about 20 ms.
template <typename Fn>
int CallsFor20Ms(Fn fn) {
    using Clock = std::chrono::steady_clock;
    int calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) fn();
        if (Clock::now() - start > std::chrono::milliseconds(20) || calls > (1 << 24)) return calls;
        calls *= 2;
    }
}

// Nanoseconds per call in one batch of calls.
template <typename Fn>
double BatchNs(Fn fn, int calls) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) fn();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

// Reports the work beside its baseline, both timed here in batches that
// take turns, the fastest batch of each counting, so that a busy machine
// slows neither alone: "work_ns", "baseline_ns", "x_baseline" (how many times
// the baseline the work costs) and "goal_x" (the most allowed).
template <typename Work, typename Baseline>
void ReportAgainstBaseline(benchmark::State& state, Work work, Baseline baseline, double goal) {
    const int workCalls = CallsFor20Ms(work), baselineCalls = CallsFor20Ms(baseline);
    double workNs = 0, baselineNs = 0;
    for (int round = 0; round < 9; ++round) {
        const double b = BatchNs(baseline, baselineCalls), w = BatchNs(work, workCalls);
        baselineNs = round == 0 ? b : std::min(baselineNs, b);
        workNs = round == 0 ? w : std::min(workNs, w);
    }
    state.counters["work_ns"] = workNs;
    state.counters["baseline_ns"] = baselineNs;
    state.counters["x_baseline"] = baselineNs > 0 ? workNs / baselineNs : 0;
    state.counters["goal_x"] = goal;
}

}  // namespace bench
