/*
 * Turns the command line after the program's name into GameOptions, and supplies the matching
 * usage lines. Anything it cannot take raises a GameOptionsError whose message names the fault.
 * ParseGameOptions walks the arguments once and takes the word after --computer or --level as that
 * option's value. ParseSideList checks and sorts the --computer list.
 */
#include "game/GameOptions.h"

#include <algorithm>

#include "scenario/Scenario.h"
#include "services/CommandLine.h"

namespace tessarok {
namespace {

// Splits at each comma. Every item must be one or two digits, lie between 1 and MaxSides, and
// appear only once. An empty list, a trailing comma ("2,") or "0" fails, and "3,1" gives {1,3}.
// The length check also keeps std::stoi from throwing on a long number.
std::vector<int> ParseSideList(const std::string& list) {
    std::vector<int> sides;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const bool digits = !item.empty() && item.size() <= 2 &&
                            std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(item) < 1 || std::stoi(item) > MaxSides)
            throw GameOptionsError("--computer: \"" + item + "\" is not a side number from 1 to " +
                                   std::to_string(MaxSides) + " (write the sides as 2,3)");
        const int side = std::stoi(item);
        if (std::find(sides.begin(), sides.end(), side) != sides.end())
            throw GameOptionsError("--computer: side " + item + " is named twice");
        sides.push_back(side);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

}  // namespace

GameOptions ParseGameOptions(const std::vector<std::string>& givenArguments) {
    // Only these two options take a value, so only they are named for splitting.
    const std::vector<std::string> arguments = SplitOptionValues(givenArguments, {"--computer", "--level"});
    GameOptions options;
    bool computerGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --resume may repeat without error, unlike the other two.
        if (argument == "--resume") {
            options.Resume = true;
        } else if (argument == "--computer") {
            if (computerGiven) throw GameOptionsError("--computer is given twice");
            computerGiven = true;
            // A following option is taken as the value: "--computer --level" fails in
            // ParseSideList on the item "--level".
            if (i + 1 == arguments.size()) throw GameOptionsError("--computer needs a list of sides, such as 2,3");
            options.ComputerSides = ParseSideList(arguments[++i]);
        } else if (argument == "--level") {
            if (options.LevelGiven) throw GameOptionsError("--level is given twice");
            if (i + 1 == arguments.size()) throw GameOptionsError("--level needs easy, normal or hard");
            const std::string& name = arguments[++i];
            const auto level = ComputerLevelNamed(name);
            if (!level) throw GameOptionsError("--level: \"" + name + "\" is not easy, normal or hard");
            options.Level = *level;
            options.LevelGiven = true;
        } else {
            throw GameOptionsError("unknown option \"" + argument + "\"");
        }
    }
    return options;
}

std::string GameOptionsHelp() {
    return "  --computer LIST  the computer plays these sides, such as 2,3 (Alt-C hands a side over in play)\n"
           "  --level LEVEL    how well the computer plays: easy, normal (the default) or hard\n"
           "  --resume         go on with the saved game\n";
}

}  // namespace tessarok
