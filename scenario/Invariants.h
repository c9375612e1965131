#pragma once

#include <string>

#include "scenario/Scenario.h"

namespace tessarok {

// What a loaded scenario keeps true during play: every live piece on a board
// cell whose occupant fields name it, no occupant without a live piece,
// victory flags exactly on the listed squares, counts and types within their
// limits. Gives the first thing found wrong, or an empty string.
std::string CheckInvariants(const Scenario& scenario);

// Parts of it that the editors check too: the side count, board size and
// victory square count within their limits; the victory flags exactly on the
// listed squares. And how a report names a square: "(x, y)".
std::string CheckLimits(const Scenario& scenario);
std::string CheckVictoryFlags(const Scenario& scenario);
std::string SquareText(int x, int y);

}  // namespace tessarok
