#pragma once

#include <string>
#include <vector>

#include "scenario/Scenario.h"

namespace tessarok {

// What the game accepts but a scenario's author would want to know. Each gives
// one line per finding, in board and side order; none means nothing was found.

// The status line the game draws holds this many characters.
constexpr size_t kStatusLineWidth = 40;

// A piece standing on a square whose movement cost is above its type's movement
// points (it could never have entered it), or whose every neighbour is (it can
// never leave).
std::vector<std::string> StrandedPieceWarnings(const Scenario& s);

// A side whose name makes "NAME Movement Phase, Round NN" longer than the status
// line, NN being the round limit (99 for a scenario without one).
std::vector<std::string> LongSideNameWarnings(const Scenario& s);

// A victory square that no piece can ever stand on: none starts on it and no
// path of squares its type can enter leads there.
std::vector<std::string> UnreachableVictorySquareWarnings(const Scenario& s);

// Two sides with the same name, letter case aside: the players could not tell
// them apart in the status line or the totals.
std::vector<std::string> SameSideNameWarnings(const Scenario& s);

// All of the above, in that order.
std::vector<std::string> ScenarioWarnings(const Scenario& s);

}  // namespace tessarok
