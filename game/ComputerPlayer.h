#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/ComputerLevel.h"
#include "game/GameRules.h"
#include "scenario/Scenario.h"

namespace tessarok {

// The computer's play for a side, as plain functions over what a person sees:
// the board, the pieces and the rules. It never draws a random number, so it
// cannot learn a draw before it is made; its choices are carried out through
// the same step and attack rules as a person's keys and clicks.

// One piece's move in a movement phase: the piece (its slot) and the steps
// of the cheapest path to its chosen square (no steps: it stays). The caller
// makes the piece current, takes the steps while each is allowed, and then
// has the piece skipped if it can still move.
struct ComputerMove {
    int Slot = 0;
    std::vector<Step> Path;
};

// The rest of the side's movement phase: one move for each available piece
// (alive and not done), in the order they are to be made. Nothing in a
// movement phase is left to chance, so the moves, made in this order, find
// the board as they were planned on.
std::vector<ComputerMove> PlanComputerMovement(const Scenario& s, int side);

// One attack in a combat phase: the attacking piece and the enemy's square.
struct ComputerAttack {
    int Slot = 0;
    BoardPosition Target;
};

// The most promising attack the side can still make, or nothing when no
// attack is worth its risk (the phase then ends).
std::optional<ComputerAttack> ChooseComputerAttack(const Scenario& s, int side);

// What a person sees of the round: the sides still to play in it after the
// side whose turn it is (their moves come before the round's victory squares
// score; the others' only after). Not known: every other side may come first.
struct RoundView {
    bool Known = false;
    std::vector<int> StillToPlay;
};

// The same at a level: easy is the pair above; normal and hard plan the
// side's move as a whole and look ahead over attacks (game/ComputerPlanner).
std::vector<ComputerMove> PlanComputerMovement(const Scenario& s, int side, ComputerLevel level,
                                               const RoundView& round = {});
std::optional<ComputerAttack> ChooseComputerAttack(const Scenario& s, int side, ComputerLevel level);

// What an attack is worth to the attacking side: the chance of hitting times
// what the hit takes from the enemy, less the chance of being struck back
// times what that takes from us; in the same units as the pieces' worth.
double AttackValue(const Scenario& s, const Piece& attacker, const Piece& defender);

// What a piece is worth to its side, from its strengths.
double PieceWorth(const Piece& piece);

}  // namespace tessarok
