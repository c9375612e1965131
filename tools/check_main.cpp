// tessarok-check [-h] FILE.INF ...: reads each scenario with the game's reader
// and prints a one-line summary and any warnings, or the message the game would
// show. Exit status 1 when any file fails, 2 for a wrong command line.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/Arena.h"
#include "platform/FileReading.h"
#include "platform/FilesTogether.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWarnings.h"
#include "services/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "usage: tessarok-check [-h|--help] [--balance [--level LEVEL] [--games N]] [--] FILE.INF ...\n"
    "Reads each scenario as the game does and prints one line for it: a summary\n"
    "when the game would load it, otherwise the message the game would show.\n"
    "Lines starting \"warning:\" follow for what the game accepts but would\n"
    "surprise the players: a piece on a square it can never enter or leave, a\n"
    "side name too long for the status line, a victory square no piece can ever\n"
    "reach, two sides of the same name.\n"
    "With --balance, after the warnings, a line for each side: its share of the\n"
    "wins over 100 games (or N) with every side played by the computer (at the\n"
    "normal level, or LEVEL: easy, normal or hard; seats rotated), with its 95%\n"
    "interval, and whether the scenario favours it.\n"
    "Exit status: 0 all load (warnings or not), 1 some do not, 2 a wrong command line.\n";

// Builds the one-line summary. A 10 by 8 board with sides A of 5 pieces and B of 4, one victory
// square and no rules gives "\"Name\", 10 by 8, 2 sides (A 5, B 4), 1 victory square, rules:
// none". Sides are read from index 1. The rule table names each rule that is on, joined by commas,
// and a RoundLimit of 0 adds nothing.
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

// What --balance asks for: nothing when it is not given.
struct BalanceRequest {
    bool wanted = false;
    tessarok::ComputerLevel level = tessarok::ComputerLevel::Normal;
    // Defaults to 100 games, where tessarok-arena plays 200. --games can change it within 1 to
    // kMostArenaGames.
    long long games = 100;
};

// Checks one file; true when the game would load it.
bool Check(const std::string& argument, const std::filesystem::path& start, const BalanceRequest& balance) {
    const std::string shown = tessarok::ShownName(argument);
    // What is no regular file is named as what it is before the reader goes
    // into the scenario's folder.
    const tessarok::FileContents file = tessarok::ReadRegularFile(argument);
    // When the file cannot be read, the message gives the reason and the reader is never run.
    if (!file.Read) {
        std::cout << shown << ": The scenario file " << shown << " " << file.Problem << ".\n";
        return false;
    }
    const std::filesystem::path path = argument;
    // The game reads in the scenario's own folder.
    std::error_code error;
    // Each file is reached from the folder the run started in, because checking the previous file
    // moved the current folder into that file's folder.
    std::filesystem::current_path(start, error);
    // Joining start with an absolute parent path gives that path itself, so relative and absolute
    // arguments both work.
    if (path.has_parent_path()) std::filesystem::current_path(start / path.parent_path(), error);
    if (error) {
        std::cout << shown << ": The folder " << tessarok::ShownName(path.parent_path().string())
                  << " cannot be opened.\n";
        return false;
    }
    auto scenario = std::make_unique<tessarok::Scenario>();
    tessarok::SilentProgress quiet;
    try {
        // Only the file name is passed, since the current folder is now the scenario's own.
        tessarok::ReadScenario(*scenario, path.filename().string(), tessarok::ReaderProgram::Game, quiet);
    } catch (const tessarok::ScenarioError& failure) {
        std::cout << shown << ": " << failure.what() << "\n";
        return false;
    }
    std::cout << shown << ": " << Summary(*scenario) << "\n";
    // Warnings follow the summary and do not change the result: a scenario with warnings still
    // counts as loading.
    for (const std::string& warning : tessarok::ScenarioWarnings(*scenario))
        std::cout << shown << ": warning: " << warning << "\n";
    if (balance.wanted) {
        std::cout << std::flush;  // the summary first, while the games are played
        const tessarok::BalanceReport report =
            tessarok::MeasureBalance(*scenario, balance.level, static_cast<int>(balance.games), 1);
        for (const std::string& line : tessarok::BalanceLines(*scenario, report)) std::cout << shown << ": " << line << "\n";
    }
    return true;
}

// Always returns 2, the status for a wrong command line.
int Usage(const std::string& problem) {
    std::cerr << "tessarok-check: " << problem << "\n" << kUsage;
    return 2;
}

// Options and files may be mixed in any order until "--". After it, every word is a file,
// including one that starts with a dash. A lone "-" is taken as a file even before "--".
int Run(const std::vector<std::string>& givenArguments) {
    const std::vector<std::string> arguments = tessarok::SplitOptionValues(givenArguments, {"--level", "--games"});
    std::vector<std::string> files;
    bool options = true, levelGiven = false, gamesGiven = false;
    BalanceRequest balance;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A valued option as the last word would make arguments[++i] read past the end, so it is
        // refused first.
        if (options && (a == "--level" || a == "--games") && i + 1 == arguments.size()) {
            return Usage(a + " needs a value");
        } else if (options && a == "--level") {
            const auto level = tessarok::ComputerLevelNamed(arguments[++i]);
            if (!level) return Usage("--level takes easy, normal or hard");
            balance.level = *level;
            levelGiven = true;
        } else if (options && a == "--games") {
            if (!tessarok::ParseWholeNumber(arguments[++i], 1, tessarok::kMostArenaGames, balance.games))
                return Usage("--games takes a number from 1 to " + std::to_string(tessarok::kMostArenaGames));
            gamesGiven = true;
        } else if (options && a == "--") {
            options = false;
        } else if (options && (a == "-h" || a == "--help")) {
            std::cout << kUsage;
            return 0;
        } else if (options && a == "--version") {
            std::cout << "tessarok-check (Tessarok) " << tessarok::SuiteVersion() << "\n";
            return 0;
        } else if (options && a == "--balance") {
            balance.wanted = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return Usage("unknown option " + tessarok::ShownName(a));
        } else {
            files.push_back(a);
        }
    }
    // --level and --games are checked against --balance only after every word is read, so their
    // order on the line does not matter.
    if ((levelGiven || gamesGiven) && !balance.wanted) return Usage("--level and --games go with --balance");
    // With no file at all, only the usage is printed, with no problem line, and the status is 2.
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Taken once, before any Check moves the current folder.
    const std::filesystem::path start = std::filesystem::current_path();
    int status = 0;
    for (const std::string& file : files) {
        // Every file is checked even after one fails. The status stays 1 once any file has failed.
        try {
            if (!Check(file, start, balance)) status = 1;
        } catch (const std::exception& failure) {
            // Any other exception is reported for that file on standard output, like a load
            // failure, and the next file is still checked.
            std::cout << tessarok::ShownName(file) << ": cannot be checked: " << failure.what() << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        tessarok::FinishInterruptedSavesHere("tessarok-check");
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& failure) {
        // Anything that escapes Run, or is thrown before it, ends with its message on standard
        // error and status 1.
        std::cerr << "tessarok-check: " << failure.what() << "\n";
        return 1;
    }
}
