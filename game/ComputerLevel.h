#pragma once

#include <optional>
#include <string>

namespace tessarok {

// How well the computer plays. Easy is the first player (each piece chooses
// its own square, the best attack is taken one at a time); normal and hard
// plan the whole side's move and look ahead over attacks, hard wider and
// deeper, and with the other sides' replies counted against the moved board.
enum class ComputerLevel { Easy, Normal, Hard };

// "easy", "normal", "hard".
const char* ComputerLevelName(ComputerLevel level);
std::optional<ComputerLevel> ComputerLevelNamed(const std::string& name);

}  // namespace tessarok
