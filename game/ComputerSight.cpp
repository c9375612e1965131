/*
 * Reads the board the same way for every computer level: what squares cost, who stands where, and
 * what pieces, hits and attacks are worth. DistancesTo runs one cheapest-path search outward from
 * all goal squares at once. The movement planner turns the resulting per-square costs into
 * penalties. PieceWorth feeds HitWorth, which adds what else a hit takes from the side.
 * AttackValueFrom weighs two HitWorth values by the counts CountAttackOdds gives.
 */
#include "game/ComputerSight.h"

#include <queue>
#include <utility>
#include <vector>

#include "game/AttackOdds.h"
#include "game/ComputerPlayer.h"

namespace tessarok {

int MovementCostAt(const Scenario& s, int x, int y) { return s.SquareTypes[s.Board[x][y].Type].MovementCost; }

bool LivePieceOf(const Scenario& s, int x, int y, int side) {
    const BoardSquare& square = s.Board[x][y];
    return square.OccupantSide == side && s.Sides[side].Pieces[square.OccupantPiece].Alive;
}

bool EnemyOn(const Scenario& s, int x, int y, int side) {
    const BoardSquare& square = s.Board[x][y];
    return square.OccupantSide != 0 && square.OccupantSide != side &&
           s.Sides[square.OccupantSide].Pieces[square.OccupantPiece].Alive;
}

// A Dijkstra search started from every goal at once, each at 0. A square's result is the cheapest
// walk from it to some goal, paying the cost of each square entered. A square no goal reaches
// keeps kFarAway. With no goal at all, every square keeps kFarAway.
Distances DistancesTo(const Scenario& s, int wall, const std::function<bool(int, int)>& isGoal) {
    Distances d;
    for (auto& column : d) column.fill(kFarAway);
    using Entry = std::pair<int, std::pair<int, int>>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y)
            if (isGoal(x, y)) {
                d[x][y] = 0;
                open.push({0, {x, y}});
            }
    while (!open.empty()) {
        const auto [spent, square] = open.top();
        open.pop();
        const auto [x, y] = square;
        // A square can be pushed again each time a cheaper cost is found for it. Only the entry
        // that matches its current best is expanded; the older ones are dropped here.
        if (spent != d[x][y]) continue;
        // The search runs from the goal backwards, so the cost added is that of the square being
        // expanded. A neighbour pays it to step onto this square. Example: a goal of cost 2 gives
        // each neighbour 2, and a cost-1 square next to them gives its neighbours 3.
        const int enter = MovementCostAt(s, x, y);  // what a neighbour pays to come here
        // A square dearer than wall keeps its own distance but passes none on. Nothing is routed
        // through it, even a goal square.
        if (enter > wall) continue;
        for (int dir = 1; dir <= 8; ++dir) {
            const BoardPosition n = Neighbour(x, y, dir);
            // Only a strictly cheaper cost is written and queued, so ties do not requeue a square.
            if (!s.IsOnBoard(n.X, n.Y) || spent + enter >= d[n.X][n.Y]) continue;
            d[n.X][n.Y] = spent + enter;
            open.push({spent + enter, {n.X, n.Y}});
        }
    }
    return d;
}

int VictoryValueAt(const Scenario& s, int x, int y) {
    for (int v = 1; v <= s.VictorySquareCount; ++v)
        if (s.VictorySquares[v].X == x && s.VictorySquares[v].Y == y) return s.VictorySquares[v].Value;
    return 0;
}

// Leaves the piece itself out by its Index and asks whether any other piece of its side is alive.
// A side with no other pieces gives true.
bool LastOfItsSide(const Scenario& s, const Piece& piece) {
    const Side& side = s.Sides[piece.Side];
    for (int i = 1; i <= side.PieceCount; ++i)
        if (side.Pieces[i].Alive && i != piece.Index) return false;
    return true;
}

double PieceWorth(const Piece& piece) {
    // Example: attack 4, defense 4, movement 3 gives 50 + 40 + 9 = 99, the plain piece of about
    // 100 that the weights are scaled to.
    return 50 + 5 * (piece.AttackStrength + piece.DefenseStrength) + 3 * piece.MovementPoints;
}

double HitWorth(const Scenario& s, const Piece& victim, int x, int y) {
    const double worth = PieceWorth(victim);
    // Under the half-damage rule an undamaged victim only loses half its worth. The square, combat
    // points and last-piece extras are not added, since it stays alive on its square.
    if (s.Rules.HalfDamage && !victim.Damaged) return worth / 2;  // damaged only, and it keeps its square
    double lost = worth;
    if (s.Board[x][y].IsVictorySquare) lost += kVictorySquareWorth * 0.75;
    if (s.Rules.CombatVictoryGeneratesVPs) lost += kVictoryPointWorth * s.Header.CombatVictoryPoints;
    if (LastOfItsSide(s, victim)) lost += kLastPieceWorth;
    return lost;
}

// The odds are counts out of AttackOdds::Total. The attacker's loss is taken at (ax, ay), so a
// planner can weigh an attack from a square the piece has not yet reached; the defender's loss is
// taken where it stands.
double AttackValueFrom(const Scenario& s, const Piece& a, int ax, int ay, const Piece& d) {
    const AttackOdds odds = CountAttackOdds(s, a, d);
    return (odds.DefenderHit * HitWorth(s, d, d.X, d.Y) - odds.AttackerHit * HitWorth(s, a, ax, ay)) /
           AttackOdds::Total;
}

}  // namespace tessarok
