// tessarok-arena SCENARIO.INF --players LIST [--games N] [--seed N]: plays
// whole games without screens between players and prints how each fared;
// with --balance, every seat played by the same level, how each side fares.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/Arena.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "services/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "usage: tessarok-arena SCENARIO.INF --players LIST [--games N] [--seed N] [--check] [--seats]\n"
    "       tessarok-arena --balance SCENARIO.INF [--games N] [--level LEVEL] [--seed N]\n"
    "Plays whole games without screens and prints how each player fared.\n"
    "  LIST: one player for each side, separated by commas: easy, normal, hard (the\n"
    "        computer at each level; computer is normal), random or passive\n"
    "  --games N: how many games (default 200); the players move one seat on after each\n"
    "  --seed N: the first game's random seed (default 1)\n"
    "  --check: check the scenario's invariants after every step and attack\n"
    "  --seats: under each player's line, its wins at each side\n"
    "  --balance: every side played by the computer at one level (--level, default\n"
    "        normal); prints each side's share of the wins with its 95% interval\n"
    "  --help, --version: this text, the version\n"
    "Options with a value may also be written --games=N, --level=LEVEL and so on.\n";

// Prints the reason, when one is given, and then the usage to standard error. Returns 2, the exit
// status for a wrong command line.
int Usage(const std::string& why) {
    if (!why.empty()) std::cerr << "tessarok-arena: " << why << "\n";
    std::cerr << kUsage;
    return 2;
}

// Reads the scenario as the game does. On a ScenarioError it prints the file and the message and
// returns false, which callers turn into exit status 1.
bool Load(const std::string& file, tessarok::Scenario& scenario) {
    try {
        tessarok::SilentProgress progress;
        tessarok::ReadScenario(scenario, file, tessarok::ReaderProgram::Game, progress);
        return true;
    } catch (const tessarok::ScenarioError& error) {
        std::cerr << "tessarok-arena: " << file << ": " << error.what() << "\n";
        return false;
    }
}

// An empty levelName means no --level was given, so the normal level stays. Exits 2 for an unknown
// level and 1 when the scenario does not load. Otherwise it prints a heading and the lines
// BalanceLines builds from the report, and returns 0.
int Balance(const std::string& file, const std::string& levelName, int games, uint64_t seed) {
    tessarok::ComputerLevel level = tessarok::ComputerLevel::Normal;
    if (!levelName.empty()) {
        const auto named = tessarok::ComputerLevelNamed(levelName);
        if (!named) return Usage("--level takes easy, normal or hard");
        level = *named;
    }
    auto scenario = std::make_unique<tessarok::Scenario>();
    if (!Load(file, *scenario)) return 1;
    const tessarok::BalanceReport report = tessarok::MeasureBalance(*scenario, level, games, seed);
    std::cout << "\"" << scenario->Header.Name << "\": " << games << " games, every side played by "
              << tessarok::ComputerLevelName(level) << "\n";
    for (const std::string& line : tessarok::BalanceLines(*scenario, report)) std::cout << line << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string file, players, levelName;
    long long games = 200, seed = 1;
    bool check = false, seats = false, balance = false;
    // --help and --version are looked for in a first pass over every argument, so they win over
    // any other mistake on the line. For example, "--games 0 --help" prints the help.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--version") {
            std::cout << "tessarok-arena (Tessarok) " << tessarok::SuiteVersion() << "\n";
            return 0;
        }
    }
    // The loop below expects each of these four options to be followed by its value as the next
    // word.
    const std::vector<std::string> words =
        tessarok::SplitOptionValues(args, {"--players", "--games", "--seed", "--level"});
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& a = words[i];
        const bool valued = a == "--players" || a == "--games" || a == "--seed" || a == "--level";
        // A valued option as the last word would make words[++i] read past the end, so it is
        // rejected first.
        if (valued && i + 1 == words.size()) return Usage(a + " needs a value");
        if (a == "--players") {
            players = words[++i];
        } else if (a == "--level") {
            levelName = words[++i];
        } else if (a == "--games") {
            if (!tessarok::ParseWholeNumber(words[++i], 1, tessarok::kMostArenaGames, games))
                return Usage("--games takes a number from 1 to " + std::to_string(tessarok::kMostArenaGames));
        } else if (a == "--seed") {
            // Seeds run from 0 up to eighteen nines, which fits in long long. Because a seed is
            // never negative, it keeps its value when cast to uint64_t below.
            if (!tessarok::ParseWholeNumber(words[++i], 0, 999999999999999999LL, seed))
                return Usage("--seed takes a whole number");
        } else if (a == "--check") {
            check = true;
        } else if (a == "--seats") {
            seats = true;
        } else if (a == "--balance") {
            balance = true;
        } else if (a.starts_with("--") || !file.empty()) {
            return Usage("unknown argument \"" + a + "\"");
        } else {
            file = a;
        }
    }
    if (file.empty()) return Usage("no scenario named");
    if (balance) {
        // The balance report plays every side at one level; it has no players of
        // its own to check or to count by seat.
        if (!players.empty()) return Usage("--players goes without --balance, which plays every side at one --level");
        if (check || seats) return Usage(std::string(check ? "--check" : "--seats") + " goes without --balance");
        return Balance(file, levelName, static_cast<int>(games), static_cast<uint64_t>(seed));
    }
    // Outside --balance the levels come from --players and levelName is never used, so a --level
    // is refused rather than dropped.
    if (!levelName.empty()) return Usage("--level goes with --balance; name the players' levels in --players");
    if (players.empty()) return Usage("no players named");

    std::vector<tessarok::ArenaPlayer> list;
    // Splits players at each comma. With "hard,random", the comma is found at 4, "hard" is taken,
    // the search restarts at 5, and "random" is taken when no comma is left. An empty name, as
    // from a trailing comma, goes to ArenaPlayerNamed like any other.
    for (size_t start = 0;;) {
        const size_t comma = players.find(',', start);
        const std::string name = players.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto player = tessarok::ArenaPlayerNamed(name);
        if (!player) return Usage("unknown player \"" + name + "\"");
        list.push_back(*player);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }

    auto scenario = std::make_unique<tessarok::Scenario>();
    if (!Load(file, *scenario)) return 1;
    // The number of players can be checked only after loading, because the number of sides comes
    // from the scenario. A mismatch still exits 2.
    if (static_cast<int>(list.size()) != scenario->SideCount)
        return Usage("\"" + scenario->Header.Name + "\" has " + std::to_string(scenario->SideCount) + " sides, and " +
                     std::to_string(list.size()) + " players are named");
    try {
        // Each tally is printed as one line. With --seats, each is followed by its wins per side,
        // numbered from 1, with WonAt and PlayedAt indexed alike.
        for (const tessarok::ArenaTally& tally :
             tessarok::RunArena(*scenario, list, static_cast<int>(games), static_cast<uint64_t>(seed), check)) {
            std::cout << tessarok::FormatArenaTally(tally) << "\n";
            if (!seats) continue;
            for (size_t seat = 0; seat < tally.PlayedAt.size(); ++seat)
                std::cout << "  side " << seat + 1 << ": won " << tally.WonAt[seat] << " of " << tally.PlayedAt[seat]
                          << "\n";
        }
    } catch (const tessarok::ArenaViolation& violation) {
        // RunArena throws before the loop body runs, so nothing of the run is printed and the
        // status is 1.
        std::cerr << "tessarok-arena: " << violation.what() << "\n";
        return 1;
    }
    return 0;
}
