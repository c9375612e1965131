#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ComputerLevel.h"

namespace tessarok {

// What the game's command line asks for. Without options the game is played
// by people at one keyboard, as always.
struct GameOptions {
    // The sides (1 to 5) the computer plays from the start, in ascending order.
    // A number above the chosen scenario's side count names no side and is left out.
    std::vector<int> ComputerSides;
    // Go on with the saved game instead of starting from the title.
    bool Resume = false;
    // How well the computer plays the sides given to it here or by Alt-C.
    ComputerLevel Level = ComputerLevel::Normal;
    // Whether --level was given: a resumed game otherwise keeps its saved level.
    bool LevelGiven = false;
};

// A command line the game cannot take; what() says why.
struct GameOptionsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options after the program's name: --computer LIST (side numbers separated
// by commas, also written --computer=LIST), --level easy|normal|hard (also
// --level=LEVEL) and --resume. Throws
// GameOptionsError for anything else.
GameOptions ParseGameOptions(const std::vector<std::string>& arguments);

// The lines that explain the options, for a usage message.
std::string GameOptionsHelp();

}  // namespace tessarok
