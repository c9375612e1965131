// How much processor a program takes while it waits in a polling loop, as the
// configuration editor's menu does: a pointer query and a key test, over and
// over. Needs a display (run under Xvfb: see docs/performance.md).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/SdlPlatform.h"

namespace {

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_WaitingInTheMenuLoop(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    tessarok::SdlPlatform platform("Tessarok benchmark");
    platform.setTextMode();
    // Argument 0: the cursor hidden, as in the menu; 1: a blinking cursor, as in a form.
    if (state.range(0) == 0) platform.setCursorShape(tessarok::kCursorHideBit, tessarok::kCursorHideBit);
    long polls = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(3);
        // A program that only polls sleeps until something happens; events
        // from the end of the measurement on are what end it.
        std::atomic<bool> done{false};
        std::thread alarm([end, &done] {
            std::this_thread::sleep_until(end);
            while (!done.load()) {
                SDL_Event wake{};
                wake.type = SDL_USEREVENT;
                SDL_PushEvent(&wake);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        while (std::chrono::steady_clock::now() < end) {
            benchmark::DoNotOptimize(platform.queryPresses(1));
            benchmark::DoNotOptimize(platform.keyWaiting());
            ++polls;
        }
        done.store(true);
        alarm.join();
        cpu += ProcessCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    state.counters["polls_per_second"] = static_cast<double>(polls) / wall;
}
BENCHMARK(BM_WaitingInTheMenuLoop)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
