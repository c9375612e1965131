#include "game/ComputerPlayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/AttackOdds.h"
#include "game/ComputerPlanner.h"
#include "game/ComputerSight.h"

namespace tessarok {
namespace {

// Weights, in the units of a piece's worth (a plain piece is worth about 100).
constexpr double kVictorySquare = kVictorySquareWorth;
constexpr double kKeepHolding = 60;     // a holder that stays keeps what it has
constexpr double kPointWorth = kVictoryPointWorth;
constexpr double kVictoryTurn = 60;     // each phase of travel still to the nearest victory square to take
constexpr double kEnemyTurn = 15;       // each phase of travel still to the nearest enemy
constexpr double kGuard = 25;           // next to a held victory square while zones of control count
constexpr double kDangerShare = 0.5;    // not every enemy that could come will
// A side that is not ahead on points must go and get them: it seeks out the
// enemy and minds the danger less.
constexpr double kPressingEnemyTurn = 40;
constexpr double kPressingDangerShare = 0.2;
constexpr double kAttackShare = 0.8;    // the attack a square offers in the combat phase that follows

// What the side sees at the start of a choice: the enemies and the ways to
// victory squares and to enemies.
struct Outlook {
    std::vector<const Piece*> enemies;  // alive, able to attack
    Distances toVictory;                // to the nearest victory square the side does not hold
    Distances toEnemy;
    bool victoryLeft = false;
    bool enemyLeft = false;
    bool pressing = false;  // not ahead on points
};

Outlook LookAt(const Scenario& s, int side) {
    Outlook o;
    int wall = 0;
    const Side& own = s.Sides[side];
    for (int i = 1; i <= own.PieceCount; ++i)
        if (own.Pieces[i].Alive) wall = std::max<int>(wall, own.Pieces[i].MovementPoints);
    for (int other = 1; other <= s.SideCount; ++other) {
        if (other == side) continue;
        const Side& enemy = s.Sides[other];
        if (!enemy.Eliminated && enemy.VictoryPoints >= own.VictoryPoints) o.pressing = true;
        for (int i = 1; i <= enemy.PieceCount; ++i)
            if (enemy.Pieces[i].Alive) {
                o.enemyLeft = true;
                if (enemy.Pieces[i].Attacks > 0) o.enemies.push_back(&enemy.Pieces[i]);
            }
    }
    o.toVictory = DistancesTo(s, wall, [&](int x, int y) {
        const bool goal = s.Board[x][y].IsVictorySquare && !LivePieceOf(s, x, y, side);
        o.victoryLeft = o.victoryLeft || goal;
        return goal;
    });
    o.toEnemy = DistancesTo(s, wall, [&](int x, int y) { return EnemyOn(s, x, y, side); });
    return o;
}

bool NextToHeldVictorySquare(const Scenario& s, int x, int y, int side) {
    for (int dir = 1; dir <= 8; ++dir) {
        const BoardPosition n = Neighbour(x, y, dir);
        if (s.IsOnBoard(n.X, n.Y) && s.Board[n.X][n.Y].IsVictorySquare && LivePieceOf(s, n.X, n.Y, side)) return true;
    }
    return false;
}

// How good it is for the piece to end its move on (x, y).
double SquareValue(const Scenario& s, const Outlook& o, const Piece& p, int x, int y) {
    double value = 0;
    const BoardSquare& square = s.Board[x][y];
    if (square.IsVictorySquare) {
        value += kVictorySquare + kPointWorth * 10 * VictoryValueAt(s, x, y);
        if (x == p.X && y == p.Y) value += kKeepHolding;
    }
    const double reach = std::max<int>(1, p.MovementPoints);
    // A piece on a victory square is where it should be; the others head for the nearest one.
    if (!square.IsVictorySquare && o.victoryLeft && o.toVictory[x][y] < kFarAway)
        value -= kVictoryTurn * o.toVictory[x][y] / reach;
    if (p.Attacks > 0 && o.enemyLeft && o.toEnemy[x][y] < kFarAway)
        value -= (o.pressing ? kPressingEnemyTurn : kEnemyTurn) * o.toEnemy[x][y] / reach;
    if (s.Rules.ZoneOfControl && !square.IsVictorySquare && NextToHeldVictorySquare(s, x, y, p.Side)) value += kGuard;

    // Enemies that could come next to the square and strike; and what the
    // piece could strike from it in the combat phase that follows.
    const int defense = p.DefenseStrength + DefenseBonusAt(s, x, y);
    const double hitWorth = HitWorth(s, p, x, y);
    double danger = 0, bestAttack = 0;
    for (const Piece* e : o.enemies) {
        const int apart = std::max(std::abs(e->X - x), std::abs(e->Y - y));
        if (apart > e->MovementPoints + 1) continue;
        danger += PairsAbove(e->AttackStrength, defense) * hitWorth / AttackOdds::Pairs;
        if (apart == 1 && p.Attacks > 0) bestAttack = std::max(bestAttack, AttackValueFrom(s, p, x, y, *e));
    }
    return value - (o.pressing ? kPressingDangerShare : kDangerShare) * danger + kAttackShare * bestAttack;
}

}  // namespace

double AttackValue(const Scenario& s, const Piece& attacker, const Piece& defender) {
    return AttackValueFrom(s, attacker, attacker.X, attacker.Y, defender);
}

std::vector<ComputerMove> PlanComputerMovement(const Scenario& s, int side) {
    // Planned on a copy: each move is made there before the next is chosen.
    const auto board = std::make_unique<Scenario>(s);
    Scenario& b = *board;
    Side& own = b.Sides[side];
    Outlook o = LookAt(b, side);
    // The pieces nearest to a victory square move first, so that they are not
    // held up by the ones behind them.
    std::vector<int> order;
    for (int i = 1; i <= own.PieceCount; ++i)
        if (own.Pieces[i].Alive && !own.Pieces[i].Done) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int l, int r) {
        const Piece &pl = own.Pieces[l], &pr = own.Pieces[r];
        return o.toVictory[pl.X][pl.Y] < o.toVictory[pr.X][pr.Y];
    });
    std::vector<ComputerMove> plan;
    for (const int slot : order) {
        Piece& p = own.Pieces[slot];
        ComputerMove move{slot, {}};
        if (p.MovementPointsLeft > 0) {
            const ReachMap reach = ReachSquares(b, p);
            BoardPosition best{p.X, p.Y};
            double bestValue = SquareValue(b, o, p, p.X, p.Y);
            for (int x = 1; x <= b.BoardWidth; ++x)
                for (int y = 1; y <= b.BoardHeight; ++y) {
                    if (!reach.Reached(x, y) || (x == p.X && y == p.Y)) continue;
                    const double value = SquareValue(b, o, p, x, y);
                    if (value > bestValue) {
                        bestValue = value;
                        best = {x, y};
                    }
                }
            move.Path = reach.PathTo(best.X, best.Y);
        }
        for (const Step& step : move.Path) {
            if (p.MovementPointsLeft == 0 || !CanStep(b, p, step.dx, step.dy)) break;
            MovePiece(b, p, step.dx, step.dy);
        }
        p.Done = true;
        // A victory square taken is no longer one to go for.
        if (b.Board[p.X][p.Y].IsVictorySquare && !move.Path.empty()) o = LookAt(b, side);
        plan.push_back(std::move(move));
    }
    return plan;
}

std::optional<ComputerAttack> ChooseComputerAttack(const Scenario& s, int side) {
    const Side& own = s.Sides[side];
    std::optional<ComputerAttack> best;
    double bestValue = 0;
    for (int i = 1; i <= own.PieceCount; ++i) {
        const Piece& a = own.Pieces[i];
        if (!a.Alive || a.Done || a.AttacksLeft == 0) continue;
        for (int dir = 1; dir <= 8; ++dir) {
            const BoardPosition n = Neighbour(a.X, a.Y, dir);
            if (!s.IsOnBoard(n.X, n.Y) || !EnemyOn(s, n.X, n.Y, side)) continue;
            const BoardSquare& target = s.Board[n.X][n.Y];
            const double value = AttackValue(s, a, s.Sides[target.OccupantSide].Pieces[target.OccupantPiece]);
            if (value > bestValue) {
                bestValue = value;
                best = ComputerAttack{i, n};
            }
        }
    }
    return best;
}

std::vector<ComputerMove> PlanComputerMovement(const Scenario& s, int side, ComputerLevel level,
                                               const RoundView& round) {
    if (level == ComputerLevel::Easy) return PlanComputerMovement(s, side);
    return PlanSideMovement(s, side, PlannerBreadthOf(level), round);
}

std::optional<ComputerAttack> ChooseComputerAttack(const Scenario& s, int side, ComputerLevel level) {
    if (level == ComputerLevel::Easy) return ChooseComputerAttack(s, side);
    return ChooseAttackAhead(s, side, PlannerBreadthOf(level));
}

}  // namespace tessarok
