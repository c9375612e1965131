// tessarok-check FILE.INF ...: reads each scenario with the game's reader and
// prints a one-line summary, or the message the game would show. Exit status 1
// when any file fails.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"

namespace {

std::string Summary(const tessarok::Scenario& s) {
    std::string out = "\"" + s.Header.Name + "\", " + std::to_string(s.BoardWidth) + " by " +
                      std::to_string(s.BoardHeight) + ", " + std::to_string(s.SideCount) + " sides (";
    for (int side = 1; side <= s.SideCount; ++side) {
        if (side > 1) out += ", ";
        out += s.Sides[side].Name + " " + std::to_string(s.Sides[side].PieceCount);
    }
    out += "), " + std::to_string(s.VictorySquareCount) + " victory square" + (s.VictorySquareCount == 1 ? "" : "s");
    const struct {
        bool on;
        const char* name;
    } rules[] = {{s.Rules.ZoneOfControl, "zone of control"},
                 {s.Rules.HalfDamage, "half damage"},
                 {s.Rules.TerrainModifiesDefense, "terrain modifies defense"},
                 {s.Rules.CombatVictoryGeneratesVPs, "combat victory points"}};
    std::string on;
    for (const auto& r : rules)
        if (r.on) on += (on.empty() ? "" : ", ") + std::string(r.name);
    out += ", rules: " + (on.empty() ? std::string("none") : on);
    if (s.Header.RoundLimit != 0) out += ", " + std::to_string(s.Header.RoundLimit) + " rounds";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tessarok-check FILE.INF ...\n";
        return 2;
    }
    const std::filesystem::path start = std::filesystem::current_path();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        // The game reads in the scenario's own folder.
        std::error_code error;
        std::filesystem::current_path(start, error);
        if (path.has_parent_path()) std::filesystem::current_path(start / path.parent_path(), error);
        auto scenario = std::make_unique<tessarok::Scenario>();
        tessarok::SilentProgress quiet;
        try {
            if (error) throw tessarok::ScenarioError("The folder " + path.parent_path().string() + " cannot be opened.");
            tessarok::ReadScenario(*scenario, path.filename().string(), tessarok::ReaderProgram::Game, quiet);
            std::cout << argv[i] << ": " << Summary(*scenario) << "\n";
        } catch (const tessarok::ScenarioError& failure) {
            std::cout << argv[i] << ": " << failure.what() << "\n";
            status = 1;
        }
    }
    return status;
}
