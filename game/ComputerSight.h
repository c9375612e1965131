#pragma once

#include <array>
#include <functional>
#include <limits>

#include "scenario/Scenario.h"

namespace tessarok {

// What every level of the computer player reads off the board the same way:
// the worth of pieces and hits, and the cost of the way to a goal.

// Weights, in the units of a piece's worth (a plain piece is worth about 100).
constexpr double kVictorySquareWorth = 400;  // standing on a victory square: it scores and raises pieces
constexpr double kVictoryPointWorth = 5;     // one victory point
constexpr double kLastPieceWorth = 500;      // the last piece of a side

constexpr int kFarAway = std::numeric_limits<int>::max() / 4;

using Distances = std::array<std::array<int, MaxBoardSize + 1>, MaxBoardSize + 1>;

int MovementCostAt(const Scenario& s, int x, int y);
bool LivePieceOf(const Scenario& s, int x, int y, int side);
bool EnemyOn(const Scenario& s, int x, int y, int side);
int VictoryValueAt(const Scenario& s, int x, int y);
bool LastOfItsSide(const Scenario& s, const Piece& piece);

// The movement points it costs to get from each square to the nearest goal,
// paying for each square entered; pieces in the way are left out, since they
// move. Squares dearer than wall are walls.
Distances DistancesTo(const Scenario& s, int wall, const std::function<bool(int, int)>& isGoal);

// What a hit on the piece takes from its side, the piece standing on (x, y).
double HitWorth(const Scenario& s, const Piece& victim, int x, int y);

// An attack's worth from (ax, ay): the chance of the hit times what it takes
// from the enemy, less the chance of the strike back times what it takes from us.
double AttackValueFrom(const Scenario& s, const Piece& attacker, int ax, int ay, const Piece& defender);

}  // namespace tessarok
