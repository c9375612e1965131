// Loading the largest bundled scenario (50 by 50, five sides of 50 pieces, ten
// victory squares) with the game's reader. Target: under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "scenario/ScenarioReader.h"

namespace {

class Quiet : public tessarok::LoadProgress {
public:
    void Step(std::string_view) override {}
};

void BM_LoadLargestScenario(benchmark::State& state) {
    std::filesystem::current_path(TESSAROK_SCENARIOS_DIR);
    auto scenario = std::make_unique<tessarok::Scenario>();
    Quiet quiet;
    for (auto _ : state) {
        tessarok::ReadScenario(*scenario, "SCEN0003.INF", tessarok::ReaderProgram::Game, quiet);
        benchmark::DoNotOptimize(scenario->Board[50][50].Type);
    }
    state.counters["pieces"] = 250;
}
BENCHMARK(BM_LoadLargestScenario)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
