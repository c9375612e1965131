#pragma once

#include <optional>
#include <vector>

#include "game/ComputerLevel.h"
#include "game/ComputerPlayer.h"
#include "scenario/Scenario.h"

namespace tessarok {

// The planning computer player (normal and hard): the side's movement phase
// planned as a whole, and attacks chosen with their outcomes looked ahead.
// Like the first player it sees only the board and draws nothing.

// How far the planner looks; hard looks wider and further than normal.
struct PlannerBreadth {
    int Beam = 1;           // whole-side plans kept after each piece has chosen
    int Choices = 1;        // squares each piece tries in each kept plan
    int Finalists = 1;      // best plans weighed again against the replies on their own board
    int AttackDepth = 1;    // attacks looked ahead, each outcome followed
    int AttackChoices = 1;  // attacks followed further at each depth
};
PlannerBreadth PlannerBreadthOf(ComputerLevel level);

// The rest of the side's movement phase, as PlanComputerMovement gives it.
std::vector<ComputerMove> PlanSideMovement(const Scenario& s, int side, const PlannerBreadth& breadth,
                                           const RoundView& round = {});

// The next attack, or nothing when no attack (with what may follow it) is
// worth its risk.
std::optional<ComputerAttack> ChooseAttackAhead(const Scenario& s, int side, const PlannerBreadth& breadth);

}  // namespace tessarok
