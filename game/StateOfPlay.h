#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Game.h"

namespace tessarok {

// One line of the state-of-play screen, in the small font.
struct StateLine {
    std::string Text;
    uint8_t Colour = 15;
    bool operator==(const StateLine&) const = default;
};

// Characters on a line, and lines on a page, inside the screen's frame.
constexpr int StateLineWidth = 36;
constexpr int StateLinesPerPage = 20;

// Everything the screen lists, line by line: the round; every side's points,
// live pieces and elimination; the victory squares and their holders; in a
// combat phase the exact odds of the current piece against each enemy next to
// it; and the attacks of the game, newest first.
std::vector<StateLine> StateOfPlayLines(const Scenario& s, const GameState& state);

// A chance out of 625 as an exact percentage with two decimals ("40.00%").
std::string ExactPercent(int outOf625);

}  // namespace tessarok
