#pragma once

#include <string>

#include "scenario/Scenario.h"

namespace tessarok {

// What a loaded scenario keeps true during play: every live piece on a board
// cell whose occupant fields name it, no occupant without a live piece,
// victory flags exactly on the listed squares, counts and types within their
// limits. Gives the first thing found wrong, or an empty string.
std::string CheckInvariants(const Scenario& scenario);

}  // namespace tessarok
