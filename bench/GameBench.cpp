// A whole scripted game of 200 rounds on the largest bundled scenario, through
// the headless platform: pieces move, attack, are reinforced; the view is
// centred and redrawn. Reports the time per round.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/Game.h"
#include "platform/ProgramExit.h"
#include "platform/ScriptedPlatform.h"

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SCEN0003 in a folder of its own, with a round limit of 200.
std::filesystem::path PrepareFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarok-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path folder = pattern, bundled = TESSAROK_SCENARIOS_DIR;
    for (const char* extension : {".DAT", ".SQR"})
        std::filesystem::copy_file(bundled / (std::string("SCEN0003") + extension),
                                   folder / (std::string("SCEN0003") + extension));
    std::string inf = Slurp(bundled / "SCEN0003.INF");
    size_t line8 = 0;
    for (int i = 1; i < 8; ++i) line8 = inf.find("\r\n", line8) + 2;
    inf.replace(line8, inf.find("\r\n", line8) - line8, "200");
    std::ofstream(folder / "SCEN0003.INF", std::ios::binary) << inf;
    return folder;
}

void BM_GameOf200Rounds(benchmark::State& state) {
    const std::filesystem::path folder = PrepareFolder();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // Every phase gets the same keys: moves in a movement phase, attacks in a
    // combat phase, a centring, and Esc; a box that comes up takes one of them.
    std::string script = "time 09:30:00\nkey Enter\nchar 1\nkey Enter\nkey Enter\n";
    for (int phase = 0; phase < 200 * 5 * 2; ++phase)
        script += phase % 4 == 0 ? "key Right\nkey Down\nchar c\nkey Esc\n" : "key Left\nkey Up\nkey Esc\n";
    long rounds = 0;
    for (auto _ : state) {
        tessarok::ScriptedPlatform platform(tessarok::ParseScript(script), ".");
        auto game = std::make_unique<tessarok::Game>(platform);
        try {
            game->RunGame();
        } catch (const tessarok::ProgramExit&) {
        } catch (const tessarok::ScriptExhausted&) {
        }
        rounds += game->State().CurrentRound - 1;
    }
    state.counters["rounds"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
    state.counters["per_round"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameOf200Rounds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
