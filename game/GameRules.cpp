/*
 * Carries out the game's rules on a Scenario: movement steps and path finding, the zone of
 * control, attack draws and their results, kills, elimination, reinforcement and scoring from
 * victory squares, the random order of sides and the final totals. The board's OccupantSide (0 for
 * empty) and OccupantPiece must stay in step with each piece's X, Y and Alive; MovePiece and
 * KillPieceRule update both together. Sides and pieces are numbered from 1.
 */
#include "game/GameRules.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <set>

namespace tessarok {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

bool Empty(const Scenario& s, int x, int y) { return s.Board[x][y].OccupantSide == 0; }

int CostOf(const Scenario& s, int x, int y) { return s.SquareTypes[s.Board[x][y].Type].MovementCost; }

}  // namespace

// Only a living piece of another side counts; off-board neighbours are passed over, so a piece at
// the edge checks fewer squares.
bool InEnemyZone(const Scenario& s, int x, int y, int side) {
    for (int d = 1; d <= 8; ++d) {
        const BoardPosition n = Neighbour(x, y, d);
        if (!s.IsOnBoard(n.X, n.Y)) continue;
        const BoardSquare& square = s.Board[n.X][n.Y];
        if (square.OccupantSide != 0 && square.OccupantSide != side &&
            s.Sides[square.OccupantSide].Pieces[square.OccupantPiece].Alive)
            return true;
    }
    return false;
}

bool CanStep(const Scenario& s, const Piece& piece, int dx, int dy) {
    const int x = piece.X + dx, y = piece.Y + dy;
    return s.IsOnBoard(x, y) && CostOf(s, x, y) <= piece.MovementPointsLeft && Empty(s, x, y);
}

void MovePiece(Scenario& s, Piece& piece, int dx, int dy) {
    s.Board[piece.X][piece.Y].OccupantSide = 0;
    piece.X = static_cast<int16_t>(piece.X + dx);
    piece.Y = static_cast<int16_t>(piece.Y + dy);
    BoardSquare& square = s.Board[piece.X][piece.Y];
    square.OccupantSide = piece.Side;
    square.OccupantPiece = piece.Index;
    const int cost = CostOf(s, piece.X, piece.Y);
    piece.MovementPointsLeft = static_cast<uint8_t>(std::max(0, piece.MovementPointsLeft - cost));
    // Entering a square next to a living enemy ends the piece's movement when the rule is on.
    if (s.Rules.ZoneOfControl && InEnemyZone(s, piece.X, piece.Y, piece.Side)) piece.MovementPointsLeft = 0;
}

// Steps greedily towards the target. Each pass tries the straight step first, then two
// neighbouring steps, and calls move for the one taken; move must update p, which the loop reads.
// A visited square is never re-entered, so the piece cannot bounce back and forth. For example,
// going from (2,2) to (5,2) with (3,2) blocked, it tries (3,1) and then (3,3).
void StepTowards(const Scenario& s, const Piece& p, int tx, int ty, const std::function<void(int, int)>& move) {
    std::set<std::pair<int, int>> visited{{p.X, p.Y}};
    auto take = [&](int dx, int dy) {
        const int x = p.X + dx, y = p.Y + dy;
        if (!CanStep(s, p, dx, dy) || visited.count({x, y}) != 0) return false;
        visited.insert({x, y});
        move(dx, dy);
        return true;
    };
    for (;;) {
        const int ox = p.X, oy = p.Y;
        const int dx = Sign(tx - p.X), dy = Sign(ty - p.Y);
        if (!take(dx, dy) && !(dx == 0 && dy == 0)) {
            if (dx != 0 && dy != 0) {
                if (!take(dx, 0)) take(0, dy);
            } else if (dx != 0) {
                if (!take(dx, -1)) take(dx, +1);
            } else {
                if (!take(-1, dy)) take(+1, dy);
            }
        }
        // Stops when no step was taken or once the piece is Done. At the target no step is
        // possible: the step (0,0) fails because the piece fills its own square.
        if ((p.X == ox && p.Y == oy) || p.Done) return;
    }
}

// A Dijkstra search from the piece's square, where entering a square costs that square's movement
// cost. A square costing more than the points left is never recorded. Stale heap entries, whose
// cost no longer matches Cost, are skipped. With 3 points, a square of cost 1 and then one of cost
// 2 is reached at 3; two squares of cost 2 are not.
ReachMap ReachSquares(const Scenario& s, const Piece& piece) {
    ReachMap reach;
    for (auto& column : reach.Cost) column.fill(ReachMap::Unreached);
    reach.Start = {piece.X, piece.Y};
    using Entry = std::pair<int, std::pair<int, int>>;  // cost, square; squares in a fixed order break ties
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    reach.Cost[piece.X][piece.Y] = 0;
    open.push({0, {piece.X, piece.Y}});
    while (!open.empty()) {
        const auto [spent, square] = open.top();
        open.pop();
        const auto [x, y] = square;
        if (spent != reach.Cost[x][y]) continue;
        // An enemy's zone ends the move: nothing goes on from there.
        const bool start = x == piece.X && y == piece.Y;
        // The start is exempt, so a piece that begins next to an enemy can still move away.
        if (!start && s.Rules.ZoneOfControl && InEnemyZone(s, x, y, piece.Side)) continue;
        for (int d = 1; d <= 8; ++d) {
            const BoardPosition n = Neighbour(x, y, d);
            if (!s.IsOnBoard(n.X, n.Y) || !Empty(s, n.X, n.Y)) continue;
            const int next = spent + CostOf(s, n.X, n.Y);
            if (next > piece.MovementPointsLeft || next >= reach.Cost[n.X][n.Y]) continue;
            reach.Cost[n.X][n.Y] = next;
            reach.From[n.X][n.Y] = {x, y};
            open.push({next, {n.X, n.Y}});
        }
    }
    return reach;
}

// Follows From back to Start, recording each step as a difference, then reverses the list to give
// the steps in walking order. An unreached square gives no steps.
std::vector<Step> ReachMap::PathTo(int x, int y) const {
    std::vector<Step> path;
    if (!Reached(x, y)) return path;
    for (BoardPosition at{x, y}; !(at == Start);) {
        const BoardPosition back = From[at.X][at.Y];
        path.push_back({at.X - back.X, at.Y - back.Y});
        at = back;
    }
    return {path.rbegin(), path.rend()};
}

std::vector<Step> CheapestPath(const Scenario& s, const Piece& piece, int tx, int ty) {
    if (!s.IsOnBoard(tx, ty) || !Empty(s, tx, ty) || (tx == piece.X && ty == piece.Y)) return {};
    return ReachSquares(s, piece).PathTo(tx, ty);
}

bool CanAttack(const Scenario& s, const Piece& piece, int currentSide) {
    return InEnemyZone(s, piece.X, piece.Y, currentSide);
}

int DrawR(Random& random) { return static_cast<int>(random.Below(5)); }

int DefenseBonusAt(const Scenario& s, int x, int y) {
    return s.Rules.TerrainModifiesDefense ? s.SquareTypes[s.Board[x][y].Type].DefenseBonus : 0;
}

// The draws come in a fixed order: defence, attack, then, if needed, strike-back and evasion. The
// attack must exceed the defence. On a tie or less, the defender strikes back with half its
// attack, rounded down, and hits only if that beats the evasion. Example: a defence of 2+3+1=6
// against an attack of 2+4=6 fails; a strike-back of 3+4/2=5 against an evasion of 1+3=4 hits the
// attacker.
AttackResult ResolveAttackDraws(const Scenario& s, const Piece& a, const Piece& d, const std::function<int()>& drawR) {
    const int defense = drawR() + d.DefenseStrength + DefenseBonusAt(s, d.X, d.Y);
    const int attack = drawR() + a.AttackStrength;
    if (attack > defense) return AttackResult::DefenderHit;
    const int strikeBack = drawR() + d.AttackStrength / 2;
    const int evade = drawR() + a.DefenseStrength;
    return evade < strikeBack ? AttackResult::AttackerHit : AttackResult::NobodyHit;
}

HitResult HitPieceRule(Scenario& s, Piece& victim) {
    // Without the half-damage rule, or on a second hit, the result is Killed and nothing is
    // changed here. Otherwise full points and strengths are halved, rounded down (5 becomes 2);
    // MovementPointsLeft is left as it is.
    if (!s.Rules.HalfDamage || victim.Damaged) return HitResult::Killed;
    victim.Damaged = true;
    victim.MovementPoints = static_cast<uint8_t>(victim.MovementPoints / 2);
    victim.AttackStrength = static_cast<uint8_t>(victim.AttackStrength / 2);
    victim.DefenseStrength = static_cast<uint8_t>(victim.DefenseStrength / 2);
    return HitResult::Damaged;
}

bool KillPieceRule(Scenario& s, Piece& victim, const Piece& killer) {
    victim.Alive = false;
    s.Board[victim.X][victim.Y].OccupantSide = 0;
    if (s.Rules.CombatVictoryGeneratesVPs) s.Sides[killer.Side].VictoryPoints += s.Header.CombatVictoryPoints;
    const Side& side = s.Sides[victim.Side];
    for (int i = 1; i <= side.PieceCount; ++i)
        if (side.Pieces[i].Alive) return false;
    return true;
}

int EliminateSideRule(Scenario& s, int side, int round) {
    s.Sides[side].Eliminated = true;
    s.Sides[side].RoundEliminated = static_cast<uint16_t>(round);
    int left = 0, count = 0;
    for (int i = 1; i <= s.SideCount; ++i)
        if (!s.Sides[i].Eliminated) {
            left = i;
            ++count;
        }
    // Returns the one side still in play, or 0 while two or more remain.
    return count == 1 ? left : 0;
}

// For each victory square the side holds, places a new piece of the holder's type. It goes on the
// first neighbour, in direction order 1 to 8, that is on the board, empty and enterable with the
// type's full points; where.X of 0 means no such square. The piece takes the first dead slot and
// raises PieceCount when that slot lies past it.
std::vector<BoardPosition> ReinforceRule(Scenario& s, int side) {
    std::vector<BoardPosition> placed;
    for (int v = 1; v <= s.VictorySquareCount; ++v) {
        const VictorySquare& vs = s.VictorySquares[v];
        const BoardSquare& held = s.Board[vs.X][vs.Y];
        if (held.OccupantSide != side) continue;
        const int type = s.Sides[side].Pieces[held.OccupantPiece].Type;
        const int points = s.PieceTypes[type].MovementPoints;  // the type's, not the holder's
        BoardPosition where{0, 0};
        for (int d = 1; d <= 8 && where.X == 0; ++d) {
            const BoardPosition n = Neighbour(vs.X, vs.Y, d);
            if (s.IsOnBoard(n.X, n.Y) && Empty(s, n.X, n.Y) && CostOf(s, n.X, n.Y) <= points) where = n;
        }
        if (where.X == 0) continue;
        int slot = 0;
        for (int j = 1; j <= MaxPiecesPerSide && slot == 0; ++j)
            if (!s.Sides[side].Pieces[j].Alive) slot = j;
        if (slot == 0) continue;
        s.PlacePiece(side, slot, type, where.X, where.Y);
        if (slot > s.Sides[side].PieceCount) s.Sides[side].PieceCount = static_cast<uint8_t>(slot);
        placed.push_back(where);
    }
    return placed;
}

void ScoreVictorySquaresRule(Scenario& s) {
    for (int v = 1; v <= s.VictorySquareCount; ++v) {
        const VictorySquare& vs = s.VictorySquares[v];
        const int holder = s.Board[vs.X][vs.Y].OccupantSide;
        if (holder != 0) s.Sides[holder].VictoryPoints += vs.Value;
    }
}

// Adds every square's value once for each round from currentRound to RoundLimit inclusive. With
// values 2 and 3, round 8 of 10 gives 3×5=15; a round past the limit adds nothing.
void AwardRemainingRounds(Scenario& s, int winner, int currentRound) {
    for (int r = currentRound; r <= s.Header.RoundLimit; ++r)
        for (int v = 1; v <= s.VictorySquareCount; ++v) s.Sides[winner].VictoryPoints += s.VictorySquares[v].Value;
}

// Squares score for each round before this one, so values summing to 6 give 18 in round 4. With
// combat points on, it adds per side MaxPiecesPerSide plus VictorySquareCount per round, times
// CombatVictoryPoints. The braced VictoryPointTotal makes the products in that type.
VictoryPointTotal MostVictoryPoints(const Scenario& s, int round) {
    VictoryPointTotal values = 0;
    for (int v = 1; v <= s.VictorySquareCount; ++v) values += s.VictorySquares[v].Value;
    const VictoryPointTotal squares = values * std::max(round - 1, 0);
    if (!s.Rules.CombatVictoryGeneratesVPs) return squares;
    const VictoryPointTotal pieces =
        VictoryPointTotal{s.SideCount} * (MaxPiecesPerSide + VictoryPointTotal{round} * s.VictorySquareCount);
    return squares + pieces * s.Header.CombatVictoryPoints;
}

// Builds a random order of sides 1 to sideCount, removing a drawn side from those left each time,
// for sideCount draws in all.
std::vector<int> RoundOrder(int sideCount, Random& random) {
    std::vector<int> left, order;
    for (int s = 1; s <= sideCount; ++s) left.push_back(s);
    while (!left.empty()) {
        const auto j = random.Below(static_cast<uint32_t>(left.size()));
        order.push_back(left[j]);
        left.erase(left.begin() + j);
    }
    return order;
}

// The total comes first so each Share can be its rounded percentage; with a total of 0, Share
// keeps its default. Rows follow sides in order.
Totals ComputeTotals(const Scenario& s) {
    Totals t;
    for (int side = 1; side <= s.SideCount; ++side) t.Total += s.Sides[side].VictoryPoints;
    for (int side = 1; side <= s.SideCount; ++side) {
        const Side& sd = s.Sides[side];
        TotalsRow row;
        row.Points = sd.VictoryPoints;
        if (t.Total > 0) row.Share = std::lround(static_cast<double>(sd.VictoryPoints) / t.Total * 100.0);
        row.Eliminated = sd.Eliminated ? sd.RoundEliminated : 0;
        t.Rows.push_back(row);
        // A tie counts only among the leaders.
        if (sd.VictoryPoints > t.Best) {
            t.Best = sd.VictoryPoints;
            t.BestSide = side;
            t.Tie = false;
        } else if (sd.VictoryPoints == t.Best) {
            t.Tie = true;
        }
    }
    return t;
}

}  // namespace tessarok
