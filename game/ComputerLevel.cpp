/*
 * Maps each computer level to its lowercase name and back. A name that matches none of the levels
 * gives no level.
 */
#include "game/ComputerLevel.h"

namespace tessarok {

const char* ComputerLevelName(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Easy: return "easy";
        case ComputerLevel::Normal: return "normal";
        case ComputerLevel::Hard: return "hard";
    }
    return "";
}

// Tries the three levels in order and compares exactly, so the match is case-sensitive.
std::optional<ComputerLevel> ComputerLevelNamed(const std::string& name) {
    for (ComputerLevel level : {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard})
        if (name == ComputerLevelName(level)) return level;
    return std::nullopt;
}

}  // namespace tessarok
