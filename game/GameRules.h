#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "scenario/Scenario.h"
#include "services/Random.h"

namespace tessarok {

// The rules of play as plain functions over the scenario and the random
// generator; the phases call them and draw.

// A live piece of another side stands on one of the eight neighbours.
bool InEnemyZone(const Scenario& s, int x, int y, int side);

// A step of the piece: onto the board, no dearer than its points left, empty.
bool CanStep(const Scenario& s, const Piece& piece, int dx, int dy);

// Moves the piece one square and spends the cost; the zone of control rule
// takes all points left when the new square is next to an enemy.
void MovePiece(Scenario& s, Piece& piece, int dx, int dy);

// One square along the path.
struct Step {
    int dx = 0, dy = 0;
    bool operator==(const Step&) const = default;
};

// Steps towards an adjacent target, side-stepping when blocked, for as long as
// the piece moves (the rule of a click next to the piece). move(dx, dy) makes
// each step; stepping back onto a square already visited in this call is
// refused, so squares of cost 0 cannot make it go round for ever.
void StepTowards(const Scenario& s, const Piece& piece, int tx, int ty, const std::function<void(int, int)>& move);

// Every square the piece can reach within its points left, under the same
// rules for every step (only empty squares; an enemy's zone ends the move, so
// nothing goes on from there), at its cheapest cost, with the square it is
// best reached from.
struct ReachMap {
    static constexpr int Unreached = std::numeric_limits<int>::max();
    std::array<std::array<int, MaxBoardSize + 1>, MaxBoardSize + 1> Cost;
    std::array<std::array<BoardPosition, MaxBoardSize + 1>, MaxBoardSize + 1> From;
    BoardPosition Start;

    bool Reached(int x, int y) const { return Cost[x][y] != Unreached; }
    // The steps from the start to a reached square.
    std::vector<Step> PathTo(int x, int y) const;
};
ReachMap ReachSquares(const Scenario& s, const Piece& piece);

// The cheapest way to a distant empty square within the piece's points left
// (see ReachSquares). Empty when the square cannot be reached.
std::vector<Step> CheapestPath(const Scenario& s, const Piece& piece, int tx, int ty);

// A live piece of another side next to the piece.
bool CanAttack(const Scenario& s, const Piece& piece, int currentSide);

// The bonus a defender on the square adds to its defense: its square type's
// while the terrain rule is on, otherwise none.
int DefenseBonusAt(const Scenario& s, int x, int y);

// Who an attack hits. The defender's draw comes first, then the attacker's; in
// the strike back the defender's draw first again.
enum class AttackResult { DefenderHit, AttackerHit, NobodyHit };
// Each draw R is a whole number from 0 to 4 (see DrawR).
AttackResult ResolveAttackDraws(const Scenario& s, const Piece& attacker, const Piece& defender,
                                const std::function<int()>& drawR);
int DrawR(Random& random);

// Under the half damage rule a first hit halves movement points, attack and
// defense; otherwise, or for a damaged piece, a hit kills.
enum class HitResult { Damaged, Killed };
HitResult HitPieceRule(Scenario& s, Piece& victim);

// The victim leaves the board; the killer's side gains the combat victory points
// when that rule is on. True when the victim's side has no live piece left.
bool KillPieceRule(Scenario& s, Piece& victim, const Piece& killer);

// The side eliminated in this round; gives the only side left, or 0.
int EliminateSideRule(Scenario& s, int side, int round);

// New pieces next to the victory squares the side holds; gives the squares
// where pieces were placed.
std::vector<BoardPosition> ReinforceRule(Scenario& s, int side);

// Every held victory square gives its holder its value.
void ScoreVictorySquaresRule(Scenario& s);

// For an elimination victory: every victory square's value for each round
// from the current one up to the limit.
void AwardRemainingRounds(Scenario& s, int winner, int currentRound);

// The most victory points all sides together can hold while the round is
// played, before its victory squares score: every square's value for each
// round before it, and, under the combat victory rule, the points for every
// piece that can have stood on the board by the end of the round (each side's
// first 50 and one new piece a victory square in each of its turns). Round
// LastRound + 1 bounds a game that is over, the elimination award included.
VictoryPointTotal MostVictoryPoints(const Scenario& s, int round);

// The most that any game of any scenario can give: ten squares worth 65535
// over 65535 rounds, and 65535 points a kill for every piece five sides can have had.
constexpr VictoryPointTotal MostVictoryPointsOfAnyGame =
    VictoryPointTotal{MaxVictorySquares} * 65535 * LastRound +
    VictoryPointTotal{65535} * MaxSides * (MaxPiecesPerSide + VictoryPointTotal{LastRound + 1} * MaxVictorySquares);

// This round's order of the sides: a fresh random permutation of 1 to count.
std::vector<int> RoundOrder(int sideCount, Random& random);

// The totals screen's figures.
struct TotalsRow {
    VictoryPointTotal Points = 0;
    long Share = 0;     // percent of the total, rounded
    int Eliminated = 0;  // the round, or 0 for a surviving side
};
struct Totals {
    VictoryPointTotal Total = 0;
    std::vector<TotalsRow> Rows;  // one per side, from side 1
    bool Tie = false;
    int BestSide = 1;
    VictoryPointTotal Best = 0;
};
Totals ComputeTotals(const Scenario& s);

}  // namespace tessarok
