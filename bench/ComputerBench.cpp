// One computer turn (the movement and combat phases of one side) on the
// largest bundled scenario: at the start, when every side has all its pieces,
// and after ten rounds of five computers, when the sides have met.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/Arena.h"
#include "scenario/ScenarioReader.h"

namespace {

std::unique_ptr<tessarok::Scenario> LoadLargest() {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(TESSAROK_SCENARIOS_DIR);
    auto s = std::make_unique<tessarok::Scenario>();
    tessarok::SilentProgress progress;
    tessarok::ReadScenario(*s, "SCEN0003.INF", tessarok::ReaderProgram::Game, progress);
    std::filesystem::current_path(previous);
    return s;
}

void ComputerTurn(benchmark::State& state, int roundsBefore) {
    auto start = LoadLargest();
    const std::vector<tessarok::ArenaPlayer> players(start->SideCount, tessarok::ArenaPlayer::Easy);
    if (roundsBefore > 0) {
        start->Header.RoundLimit = static_cast<uint16_t>(roundsBefore);
        tessarok::PlayArenaGame(*start, players, 1, false);
    }
    auto board = std::make_unique<tessarok::Scenario>();
    int side = 0;
    uint64_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *board = *start;
        side = side % start->SideCount + 1;
        state.ResumeTiming();
        tessarok::PlayArenaTurn(*board, players, side, ++seed);
    }
}

void BM_ComputerTurnAtTheStart(benchmark::State& state) { ComputerTurn(state, 0); }
void BM_ComputerTurnAfterTenRounds(benchmark::State& state) { ComputerTurn(state, 10); }
BENCHMARK(BM_ComputerTurnAtTheStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputerTurnAfterTenRounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
