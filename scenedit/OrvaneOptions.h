#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scenedit/BlankScenario.h"

namespace tessarok {

// What Orvane's command line asks for. Without options Orvane starts as always:
// the title, the scenario list and the new-scenario question.
struct OrvaneOptions {
    // --new ID WIDTH HEIGHT [SIDES]: a blank scenario, opened at once.
    std::optional<BlankScenarioRequest> NewScenario;
};

// The smallest board Orvane edits (it removes no row or column below it).
constexpr int MinEditorBoardSize = 2;

// The options after the program's name. Throws CommandLineError (services/
// CommandLine.h) for anything Orvane cannot take, such as an ID that a file of
// the current folder has already.
OrvaneOptions ParseOrvaneOptions(const std::vector<std::string>& arguments);

// The lines that explain the options, for a usage message.
std::string OrvaneOptionsHelp();

}  // namespace tessarok
