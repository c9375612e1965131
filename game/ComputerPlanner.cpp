#include "game/ComputerPlanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "game/AttackOdds.h"
#include "game/ComputerSight.h"
#include "game/GameRules.h"

namespace tessarok {
namespace {

// Weights, in the units of a piece's worth (see ComputerSight.h).
constexpr double kKeepHolding = 60;        // a holder that stays keeps what it has
constexpr double kVictoryTurn = 60;        // each phase of travel still to the nearest victory square to take
constexpr double kEnemyTurn = 15;          // each phase of travel still to the nearest enemy
constexpr double kPressingEnemyTurn = 40;  // the same for a side that is not ahead on points
constexpr double kGuard = 25;              // next to a held victory square while zones of control count
constexpr double kReinforcement = 0.6;     // of the new piece's worth: it comes at once, at the turn's end
constexpr double kAttackShare = 0.9;       // the attacks the moved board offers in the combat phase
// Not every enemy that can reach a piece will strike it: each has other
// targets. (The first player minds the danger less while it is behind; the
// planner does not: in the arena that cost it games, most where only kills
// count.)
constexpr double kReplyShare = 0.6;
// A side that has played its turn in this round strikes only after the
// round's victory squares have scored, and after our next move, so its
// strikes count for less.
constexpr double kAfterTheRound = 0.5;

constexpr int kStride = MaxBoardSize + 2;
int SquareIndex(int x, int y) { return x * kStride + y; }

// The chance, over the 25 equally likely pairs of draws (r, q), that r + high > q + low.
double HitChance(int high, int low) { return PairsAbove(high, low) / static_cast<double>(AttackOdds::Pairs); }

// Who of the other sides could attack a piece standing on each square in
// their next turns: every enemy able to attack, on every square next to one
// it can reach (its zone of control and the terrain counted, pieces where
// they stand).
struct Threats {
    std::vector<const Piece*> enemies;
    std::vector<double> weight;  // by enemy: how much its strike counts before the round's end
    std::vector<std::vector<uint16_t>> at = std::vector<std::vector<uint16_t>>(kStride * kStride);
};

Threats ThreatsOn(const Scenario& board, const std::vector<const Piece*>& enemies, const std::vector<double>& weight) {
    Threats t;
    t.enemies = enemies;
    t.weight = weight;
    std::vector<int> marked(kStride * kStride, -1);
    // Where every square costs a point or more, a piece reaches no further than
    // its points; a square of cost 0 can take it anywhere.
    int cheapest = 1;
    for (int x = 1; x <= board.BoardWidth; ++x)
        for (int y = 1; y <= board.BoardHeight; ++y) cheapest = std::min(cheapest, MovementCostAt(board, x, y));
    for (size_t e = 0; e < enemies.size(); ++e) {
        Piece mover = *enemies[e];
        mover.MovementPointsLeft = mover.MovementPoints;
        const ReachMap reach = ReachSquares(board, mover);
        const int far = cheapest > 0 ? mover.MovementPoints : MaxBoardSize;
        for (int x = std::max(1, mover.X - far); x <= std::min<int>(board.BoardWidth, mover.X + far); ++x)
            for (int y = std::max(1, mover.Y - far); y <= std::min<int>(board.BoardHeight, mover.Y + far); ++y) {
                if (!reach.Reached(x, y)) continue;
                for (int dir = 1; dir <= 8; ++dir) {
                    const BoardPosition n = Neighbour(x, y, dir);
                    if (!board.IsOnBoard(n.X, n.Y) || marked[SquareIndex(n.X, n.Y)] == static_cast<int>(e)) continue;
                    marked[SquareIndex(n.X, n.Y)] = static_cast<int>(e);
                    t.at[SquareIndex(n.X, n.Y)].push_back(static_cast<uint16_t>(e));
                }
            }
    }
    return t;
}

// The chances that a piece on (x, y) is hit at least once, and at least
// twice, before the round ends.
struct Risk {
    double anyHit = 0, twoHits = 0;
};

Risk RiskAt(const Scenario& s, const Threats& t, const Piece& p, int x, int y, double share) {
    const int defense = p.DefenseStrength + DefenseBonusAt(s, x, y);
    double none = 1, one = 0;
    for (const uint16_t e : t.at[SquareIndex(x, y)]) {
        const Piece& enemy = *t.enemies[e];
        const double hit = share * t.weight[e] * HitChance(enemy.AttackStrength, defense);
        for (int k = 0; k < enemy.Attacks; ++k) {
            one = one * (1 - hit) + none * hit;
            none *= 1 - hit;
        }
    }
    return {1 - none, 1 - none - one};
}

// The part of a piece's square that depends on the replies: the victory
// square held at the round's end, less what the hits are likely to take.
double ReplyTerm(const Scenario& s, const Piece& p, int x, int y, const Risk& risk) {
    const bool halved = s.Rules.HalfDamage && !p.Damaged;
    const double killed = halved ? risk.twoHits : risk.anyHit;
    double extras = 0;
    if (s.Rules.CombatVictoryGeneratesVPs) extras += kVictoryPointWorth * s.Header.CombatVictoryPoints;
    if (LastOfItsSide(s, p)) extras += kLastPieceWorth;
    const double worth = PieceWorth(p);
    const double lost = halved ? risk.anyHit * worth / 2 + risk.twoHits * (worth / 2 + extras)
                               : risk.anyHit * (worth + extras);
    double held = 0;
    if (s.Board[x][y].IsVictorySquare)
        held = kVictorySquareWorth + kVictoryPointWorth * 10 * VictoryValueAt(s, x, y);
    return held * (1 - killed) - lost;
}

// One whole-side plan under way: where each piece of the side stands, the
// moves so far in their order, how likely each enemy is to outlive the
// attacks the plan sets up, and its worth so far.
struct Plan {
    std::vector<BoardPosition> at;  // by slot
    std::vector<std::pair<int, BoardPosition>> moves;
    std::vector<float> enemyAlive;  // by the outlook's enemy
    double settled = 0;             // the terms that do not hang on the replies
    double replies = 0;             // the reply terms, with the threats at the turn's start
    double Score() const { return settled + replies; }
};

class SidePlanner {
public:
    SidePlanner(const Scenario& s, int side, const PlannerBreadth& breadth, const RoundView& round)
        : s_(s), side_(side), breadth_(breadth), board_(std::make_unique<Scenario>(s)) {
        const Side& own = s.Sides[side];
        int wall = 0;
        for (int i = 1; i <= own.PieceCount; ++i)
            if (own.Pieces[i].Alive) wall = std::max<int>(wall, own.Pieces[i].MovementPoints);
        for (int other = 1; other <= s.SideCount; ++other) {
            if (other == side) continue;
            const Side& enemy = s.Sides[other];
            if (!enemy.Eliminated && enemy.VictoryPoints >= own.VictoryPoints) pressing_ = true;
            for (int i = 1; i <= enemy.PieceCount; ++i)
                if (enemy.Pieces[i].Alive) {
                    enemyAt_[static_cast<size_t>(other)][static_cast<size_t>(i)] = static_cast<int>(enemies_.size());
                    enemies_.push_back(&enemy.Pieces[i]);
                    if (enemy.Pieces[i].Attacks > 0) {
                        strikers_.push_back(&enemy.Pieces[i]);
                        const bool before = !round.Known || std::find(round.StillToPlay.begin(), round.StillToPlay.end(),
                                                                      other) != round.StillToPlay.end();
                        weights_.push_back(before ? 1.0 : kAfterTheRound);
                    }
                }
        }
        for (int v = 1; v <= s.VictorySquareCount; ++v) {
            const VictorySquare& vs = s.VictorySquares[v];
            toEach_.push_back(DistancesTo(s, wall, [&](int x, int y) { return x == vs.X && y == vs.Y; }));
        }
        toUnheld_ = DistancesTo(s, wall, [&](int x, int y) {
            return s.Board[x][y].IsVictorySquare && !LivePieceOf(s, x, y, side);
        });
        toEnemy_ = DistancesTo(s, wall, [&](int x, int y) { return EnemyOn(s, x, y, side); });
        threats_ = ThreatsOn(s, strikers_, weights_);
    }

    std::vector<ComputerMove> Run() {
        const Side& own = s_.Sides[side_];
        Plan start;
        start.at.resize(static_cast<size_t>(own.PieceCount) + 1);
        for (int i = 1; i <= own.PieceCount; ++i) start.at[static_cast<size_t>(i)] = {own.Pieces[i].X, own.Pieces[i].Y};
        start.enemyAlive.assign(enemies_.size(), 1.0f);

        std::vector<Plan> beam{start};
        for (const int slot : Order()) {
            std::vector<Plan> next;
            for (const Plan& plan : beam) Extend(plan, slot, next);
            std::stable_sort(next.begin(), next.end(), [](const Plan& l, const Plan& r) { return l.Score() > r.Score(); });
            if (next.size() > static_cast<size_t>(breadth_.Beam)) next.resize(static_cast<size_t>(breadth_.Beam));
            beam = std::move(next);
        }
        return MovesOf(Best(beam), start);
    }

private:
    // Holders decide first whether to stay; then the pieces nearest to a
    // victory square still to take, so that the ones behind find the way clear.
    std::vector<int> Order() const {
        const Side& own = s_.Sides[side_];
        std::vector<int> order;
        for (int i = 1; i <= own.PieceCount; ++i)
            if (own.Pieces[i].Alive && !own.Pieces[i].Done) order.push_back(i);
        const auto rank = [&](int slot) {
            const Piece& p = own.Pieces[slot];
            return s_.Board[p.X][p.Y].IsVictorySquare ? -1 : toUnheld_[p.X][p.Y];
        };
        std::stable_sort(order.begin(), order.end(), [&](int l, int r) { return rank(l) < rank(r); });
        return order;
    }

    // The scratch board made to show the plan's positions of the side's pieces.
    void ShowOnBoard(const Plan& plan) {
        Scenario& b = *board_;
        Side& own = b.Sides[side_];
        std::vector<int> changed;
        for (int i = 1; i <= own.PieceCount; ++i) {
            Piece& p = own.Pieces[i];
            if (!p.Alive || (p.X == plan.at[static_cast<size_t>(i)].X && p.Y == plan.at[static_cast<size_t>(i)].Y))
                continue;
            changed.push_back(i);
            BoardSquare& left = b.Board[p.X][p.Y];
            if (left.OccupantSide == side_ && left.OccupantPiece == i) left.OccupantSide = 0;
        }
        for (const int i : changed) {
            Piece& p = own.Pieces[i];
            p.X = static_cast<int16_t>(plan.at[static_cast<size_t>(i)].X);
            p.Y = static_cast<int16_t>(plan.at[static_cast<size_t>(i)].Y);
            b.Board[p.X][p.Y].OccupantSide = static_cast<uint8_t>(side_);
            b.Board[p.X][p.Y].OccupantPiece = static_cast<uint8_t>(i);
        }
    }

    // What ending on (x, y) is worth to the piece apart from the replies and
    // its attacks, on the scratch board (the piece still at its start).
    double SettledTerm(const Piece& p, int x, int y) const {
        const Scenario& b = *board_;
        double value = 0;
        const bool victory = b.Board[x][y].IsVictorySquare;
        if (victory) {
            if (x == p.X && y == p.Y) value += kKeepHolding;
            value += kReinforcement * ReinforcementWorth(p, x, y);
        }
        const double reach = std::max<int>(1, p.MovementPoints);
        // The way still to go to the nearest victory square that no piece of
        // the plan holds, counted against the way from where the piece stands,
        // so that a plan does not gain by leaving a square untaken (which would
        // give the pieces after it a nearer one).
        if (!victory) {
            int nearest = kFarAway, before = kFarAway;
            for (int v = 1; v <= b.VictorySquareCount; ++v) {
                const VictorySquare& vs = b.VictorySquares[v];
                if (LivePieceOf(b, vs.X, vs.Y, side_)) continue;
                const Distances& to = toEach_[static_cast<size_t>(v - 1)];
                nearest = std::min(nearest, to[x][y]);
                before = std::min(before, to[p.X][p.Y]);
            }
            if (nearest < kFarAway && before < kFarAway) value -= kVictoryTurn * (nearest - before) / reach;
        }
        if (p.Attacks > 0 && !enemies_.empty() && toEnemy_[x][y] < kFarAway)
            value -= (pressing_ ? kPressingEnemyTurn : kEnemyTurn) * toEnemy_[x][y] / reach;
        if (b.Rules.ZoneOfControl && !victory) {
            for (int dir = 1; dir <= 8; ++dir) {
                const BoardPosition n = Neighbour(x, y, dir);
                if (!b.IsOnBoard(n.X, n.Y) || !b.Board[n.X][n.Y].IsVictorySquare) continue;
                const BoardSquare& held = b.Board[n.X][n.Y];
                if (LivePieceOf(b, n.X, n.Y, side_) && held.OccupantPiece != p.Index) {
                    value += kGuard;
                    break;
                }
            }
        }
        return value;
    }

    // A new piece of the holder's type comes next to a held victory square at
    // the end of the turn, when there is room for it.
    double ReinforcementWorth(const Piece& p, int x, int y) const {
        const Scenario& b = *board_;
        int alive = 0;
        for (int i = 1; i <= b.Sides[side_].PieceCount; ++i) alive += b.Sides[side_].Pieces[i].Alive ? 1 : 0;
        if (alive >= MaxPiecesPerSide) return 0;
        const PieceType& type = b.PieceTypes[p.Type];
        for (int dir = 1; dir <= 8; ++dir) {
            const BoardPosition n = Neighbour(x, y, dir);
            if (b.IsOnBoard(n.X, n.Y) && b.Board[n.X][n.Y].OccupantSide == 0 &&
                MovementCostAt(b, n.X, n.Y) <= type.MovementPoints) {
                Piece fresh = p;
                fresh.MovementPoints = type.MovementPoints;
                fresh.AttackStrength = type.AttackStrength;
                fresh.DefenseStrength = type.DefenseStrength;
                return PieceWorth(fresh);
            }
        }
        return 0;
    }

    // The best attack from (x, y) in the combat phase that follows, after the
    // attacks the plan has set up already: gives its worth and the enemy.
    std::pair<double, int> AttackFrom(const Plan& plan, const Piece& p, int x, int y) const {
        double best = 0;
        int target = -1;
        if (p.Attacks == 0) return {best, target};
        std::array<int, 8> next{};
        size_t count = 0;
        for (int dir = 1; dir <= 8; ++dir) {
            const BoardPosition n = Neighbour(x, y, dir);
            if (!s_.IsOnBoard(n.X, n.Y) || !EnemyOn(s_, n.X, n.Y, side_)) continue;
            const BoardSquare& square = s_.Board[n.X][n.Y];
            next[count++] = enemyAt_[square.OccupantSide][square.OccupantPiece];
        }
        // The same order whatever the directions: by the enemy's index.
        for (size_t k = 1; k < count; ++k)
            for (size_t j = k; j > 0 && next[j - 1] > next[j]; --j) std::swap(next[j - 1], next[j]);
        for (size_t k = 0; k < count; ++k) {
            const size_t e = static_cast<size_t>(next[k]);
            const double value = plan.enemyAlive[e] * AttackValueFrom(s_, p, x, y, *enemies_[e]);
            if (value > best) {
                best = value;
                target = static_cast<int>(e);
            }
        }
        return {best, target};
    }

    void Extend(const Plan& plan, int slot, std::vector<Plan>& out) {
        ShowOnBoard(plan);
        const Piece& p = board_->Sides[side_].Pieces[slot];
        struct Choice {
            BoardPosition at;
            double settled, replies;
            int target;
        };
        std::vector<Choice> choices;
        const auto consider = [&](int x, int y) {
            const auto [attack, target] = AttackFrom(plan, p, x, y);
            choices.push_back({{x, y},
                               SettledTerm(p, x, y) + kAttackShare * attack,
                               ReplyTerm(s_, p, x, y, RiskAt(s_, threats_, p, x, y, share_)),
                               target});
        };
        consider(p.X, p.Y);
        if (p.MovementPointsLeft > 0) {
            const ReachMap reach = ReachSquares(*board_, p);
            for (int x = 1; x <= board_->BoardWidth; ++x)
                for (int y = 1; y <= board_->BoardHeight; ++y)
                    if (reach.Reached(x, y) && !(x == p.X && y == p.Y)) consider(x, y);
        }
        const size_t keep = std::min(choices.size(), static_cast<size_t>(breadth_.Choices));
        std::partial_sort(choices.begin(), choices.begin() + static_cast<long>(keep), choices.end(),
                          [](const Choice& l, const Choice& r) {
                              if (l.settled + l.replies != r.settled + r.replies)
                                  return l.settled + l.replies > r.settled + r.replies;
                              return std::pair(l.at.X, l.at.Y) < std::pair(r.at.X, r.at.Y);
                          });
        for (size_t c = 0; c < keep; ++c) {
            const Choice& choice = choices[c];
            Plan next = plan;
            next.at[static_cast<size_t>(slot)] = choice.at;
            next.moves.push_back({slot, choice.at});
            next.settled += choice.settled;
            next.replies += choice.replies;
            if (choice.target >= 0) {
                const Piece& d = *enemies_[static_cast<size_t>(choice.target)];
                const AttackOdds odds = CountAttackOdds(s_, p, d);
                const double kills = s_.Rules.HalfDamage && !d.Damaged ? 0.5 : 1.0;
                next.enemyAlive[static_cast<size_t>(choice.target)] *=
                    static_cast<float>(1 - kills * odds.DefenderHit / AttackOdds::Total);
            }
            out.push_back(std::move(next));
        }
    }

    // Of the best plans, the one that fares best against the replies counted
    // on its own board: where the moved pieces block the way and, under zones
    // of control, stop the enemy.
    const Plan& Best(const std::vector<Plan>& beam) {
        const size_t finalists = std::min(beam.size(), static_cast<size_t>(std::max(1, breadth_.Finalists)));
        if (finalists == 1) return beam.front();
        size_t best = 0;
        double bestValue = 0;
        for (size_t f = 0; f < finalists; ++f) {
            ShowOnBoard(beam[f]);
            const Threats replies = ThreatsOn(*board_, strikers_, weights_);
            double value = beam[f].settled;
            const Side& own = board_->Sides[side_];
            for (int i = 1; i <= own.PieceCount; ++i) {
                const Piece& p = own.Pieces[i];
                if (p.Alive) value += ReplyTerm(*board_, p, p.X, p.Y, RiskAt(*board_, replies, p, p.X, p.Y, share_));
            }
            if (f == 0 || value > bestValue) {
                best = f;
                bestValue = value;
            }
        }
        return beam[best];
    }

    // The plan as steps, made in its order on the scratch board from the start.
    std::vector<ComputerMove> MovesOf(const Plan& plan, const Plan& start) {
        ShowOnBoard(start);
        Scenario& b = *board_;
        std::vector<ComputerMove> out;
        for (const auto& [slot, to] : plan.moves) {
            Piece& p = b.Sides[side_].Pieces[slot];
            ComputerMove move{slot, {}};
            if (!(to.X == p.X && to.Y == p.Y)) move.Path = ReachSquares(b, p).PathTo(to.X, to.Y);
            for (const Step& step : move.Path) {
                if (p.MovementPointsLeft == 0 || !CanStep(b, p, step.dx, step.dy)) break;
                MovePiece(b, p, step.dx, step.dy);
            }
            p.Done = true;
            out.push_back(std::move(move));
        }
        return out;
    }

    const Scenario& s_;
    int side_;
    PlannerBreadth breadth_;
    std::unique_ptr<Scenario> board_;
    std::vector<const Piece*> enemies_, strikers_;
    std::array<std::array<int, MaxPiecesPerSide + 1>, MaxSides + 1> enemyAt_{};  // by side and slot: the enemy's index
    std::vector<double> weights_;  // by striker
    std::vector<Distances> toEach_;  // to each victory square
    Distances toUnheld_, toEnemy_;
    Threats threats_;
    bool pressing_ = false;
    double share_ = kReplyShare;
};

// ---- Attacks looked ahead.

struct AttackChoice {
    int slot = 0;
    BoardPosition target;
    double now = 0;  // the worth of its outcomes alone
};

// A hit as the rules make it, without the points (they do not change the choice).
void HitOnBoard(Scenario& b, Piece& victim) {
    if (b.Rules.HalfDamage && !victim.Damaged) {
        victim.Damaged = true;
        victim.MovementPoints = static_cast<uint8_t>(victim.MovementPoints / 2);
        victim.AttackStrength = static_cast<uint8_t>(victim.AttackStrength / 2);
        victim.DefenseStrength = static_cast<uint8_t>(victim.DefenseStrength / 2);
        return;
    }
    victim.Alive = false;
    b.Board[victim.X][victim.Y].OccupantSide = 0;
}

std::vector<AttackChoice> AttacksOpen(const Scenario& b, int side) {
    std::vector<AttackChoice> open;
    const Side& own = b.Sides[side];
    for (int i = 1; i <= own.PieceCount; ++i) {
        const Piece& a = own.Pieces[i];
        if (!a.Alive || a.Done || a.AttacksLeft == 0) continue;
        for (int dir = 1; dir <= 8; ++dir) {
            const BoardPosition n = Neighbour(a.X, a.Y, dir);
            if (!b.IsOnBoard(n.X, n.Y) || !EnemyOn(b, n.X, n.Y, side)) continue;
            const BoardSquare& square = b.Board[n.X][n.Y];
            const Piece& d = b.Sides[square.OccupantSide].Pieces[square.OccupantPiece];
            open.push_back({i, n, AttackValueFrom(b, a, a.X, a.Y, d)});
        }
    }
    return open;
}

// The worth of the best attack from here on, each outcome of it followed
// depth - 1 attacks further; nothing when no attack is worth making.
double AttackAhead(Scenario& b, int side, int depth, int width, AttackChoice* chosen) {
    std::vector<AttackChoice> open = AttacksOpen(b, side);
    if (open.empty()) return 0;
    std::stable_sort(open.begin(), open.end(), [](const AttackChoice& l, const AttackChoice& r) { return l.now > r.now; });
    if (depth <= 1) {
        if (chosen != nullptr) *chosen = open.front();
        return std::max(0.0, open.front().now);
    }
    double best = 0;
    bool any = false;
    const size_t tried = std::min(open.size(), static_cast<size_t>(std::max(1, width)));
    for (size_t c = 0; c < tried; ++c) {
        const AttackChoice& choice = open[c];
        Piece& a = b.Sides[side].Pieces[choice.slot];
        const BoardSquare& square = b.Board[choice.target.X][choice.target.Y];
        Piece& d = b.Sides[square.OccupantSide].Pieces[square.OccupantPiece];
        const AttackOdds odds = CountAttackOdds(b, a, d);
        const Piece savedA = a, savedD = d;
        const BoardSquare atA = b.Board[a.X][a.Y], atD = b.Board[d.X][d.Y];
        const auto outcome = [&](int count, Piece* victim) {
            if (count == 0) return 0.0;
            if (victim != nullptr) HitOnBoard(b, *victim);
            --a.AttacksLeft;
            if (a.AttacksLeft == 0 || !a.Alive) a.Done = true;
            const double after = AttackAhead(b, side, depth - 1, width, nullptr);
            a = savedA;
            d = savedD;
            b.Board[savedA.X][savedA.Y] = atA;
            b.Board[savedD.X][savedD.Y] = atD;
            return count * after;
        };
        double value = choice.now * AttackOdds::Total;
        value += outcome(odds.DefenderHit, &d);
        value += outcome(odds.AttackerHit, &a);
        value += outcome(odds.NobodyHit, nullptr);
        value /= AttackOdds::Total;
        if (!any || value > best) {
            any = true;
            best = value;
            if (chosen != nullptr) *chosen = choice;
        }
    }
    return std::max(0.0, best);
}

}  // namespace

PlannerBreadth PlannerBreadthOf(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Hard: return {8, 4, 4, 3, 5};
        case ComputerLevel::Normal:
        case ComputerLevel::Easy: break;
    }
    return {3, 3, 1, 2, 3};
}

std::vector<ComputerMove> PlanSideMovement(const Scenario& s, int side, const PlannerBreadth& breadth,
                                           const RoundView& round) {
    return SidePlanner(s, side, breadth, round).Run();
}

std::optional<ComputerAttack> ChooseAttackAhead(const Scenario& s, int side, const PlannerBreadth& breadth) {
    const auto board = std::make_unique<Scenario>(s);
    AttackChoice chosen;
    chosen.slot = 0;
    const double value = AttackAhead(*board, side, breadth.AttackDepth, breadth.AttackChoices, &chosen);
    if (chosen.slot == 0 || value <= 0) return std::nullopt;
    return ComputerAttack{chosen.slot, chosen.target};
}

}  // namespace tessarok
