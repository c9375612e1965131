// One computer turn (the movement and combat phases of one side) on the
// largest bundled scenario: at the start, when every side has all its pieces,
// and after ten rounds of five computers of the same level, when the sides have
// met; the first player (easy) and the planning one (hard, and normal).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// Turns of the player on the position after roundsBefore rounds of five
// such players, each side in turn; besides the mean and median, the longest
// turn seen as a counter.
void ComputerTurn(benchmark::State& state, tessarok::ArenaPlayer player, int roundsBefore) {
    auto start = LoadLargest();
    const std::vector<tessarok::ArenaPlayer> players(start->SideCount, player);
    if (roundsBefore > 0) {
        start->Header.RoundLimit = static_cast<uint16_t>(roundsBefore);
        tessarok::PlayArenaGame(*start, players, 1, false);
    }
    auto board = std::make_unique<tessarok::Scenario>();
    int side = 0;
    uint64_t seed = 0;
    double longest = 0;
    for (auto _ : state) {
        *board = *start;
        side = side % start->SideCount + 1;
        const auto began = std::chrono::steady_clock::now();
        tessarok::PlayArenaTurn(*board, players, side, ++seed);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        state.SetIterationTime(took.count());
        longest = std::max(longest, took.count() * 1000);
    }
    state.counters["longest_ms"] = longest;
}

void BM_ComputerTurnAtTheStart(benchmark::State& state) { ComputerTurn(state, tessarok::ArenaPlayer::Easy, 0); }
void BM_ComputerTurnAfterTenRounds(benchmark::State& state) { ComputerTurn(state, tessarok::ArenaPlayer::Easy, 10); }
void BM_HardTurnAtTheStart(benchmark::State& state) { ComputerTurn(state, tessarok::ArenaPlayer::Hard, 0); }
void BM_HardTurnAfterTenRounds(benchmark::State& state) { ComputerTurn(state, tessarok::ArenaPlayer::Hard, 10); }
void BM_NormalTurnAfterTenRounds(benchmark::State& state) { ComputerTurn(state, tessarok::ArenaPlayer::Normal, 10); }
BENCHMARK(BM_ComputerTurnAtTheStart)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ComputerTurnAfterTenRounds)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HardTurnAtTheStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_HardTurnAfterTenRounds)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_NormalTurnAfterTenRounds)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
