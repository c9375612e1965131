/*
 * Plays whole games of a scenario between players that decide by themselves, through the same
 * rules functions as the game, and sums series of games into per-player tallies and per-side
 * balance figures. ArenaMatch runs one game: each round draws a side order, each side moves and
 * then fights, reinforcement and an optional invariant check follow every turn, and victory
 * squares score at each round's end. Computer levels plan through PlanComputerMovement and
 * ChooseComputerAttack; the random player picks from its own generator, not from the one that
 * draws round orders and attacks. Every step and attack passes the same legality tests a person's
 * would, and a refused one throws ArenaViolation. RunArena rotates players through the seats
 * between games, and MeasureBalance and BalanceLines turn each seat's wins into Wilson intervals.
 */
#include "game/Arena.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "game/ComputerPlayer.h"
#include "game/GameRules.h"
#include "scenario/Invariants.h"
#include "services/Random.h"

namespace tessarok {

// "computer" is checked first as another name for Normal; every other name must equal one of the
// five names ArenaPlayerName gives, compared exactly, so "Hard" or an unknown name gives nothing.
std::optional<ArenaPlayer> ArenaPlayerNamed(const std::string& name) {
    if (name == "computer") return ArenaPlayer::Normal;
    for (ArenaPlayer p :
         {ArenaPlayer::Easy, ArenaPlayer::Normal, ArenaPlayer::Hard, ArenaPlayer::Random, ArenaPlayer::Passive})
        if (name == ArenaPlayerName(p)) return p;
    return std::nullopt;
}

// Used throughout as the test for a computer player: only Easy, Normal and Hard have a level, and
// Random and Passive fall through to nothing.
std::optional<ComputerLevel> ArenaComputerLevel(ArenaPlayer player) {
    switch (player) {
        case ArenaPlayer::Easy: return ComputerLevel::Easy;
        case ArenaPlayer::Normal: return ComputerLevel::Normal;
        case ArenaPlayer::Hard: return ComputerLevel::Hard;
        case ArenaPlayer::Random:
        case ArenaPlayer::Passive: break;
    }
    return std::nullopt;
}

// Normal, and any value outside the enum, reach the final return.
ArenaPlayer ArenaPlayerAt(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Easy: return ArenaPlayer::Easy;
        case ComputerLevel::Hard: return ArenaPlayer::Hard;
        case ComputerLevel::Normal: break;
    }
    return ArenaPlayer::Normal;
}

// The three computer players take their names from their level, so the dereference below always
// has a value; the empty name is reached only by a value outside the enum.
const char* ArenaPlayerName(ArenaPlayer player) {
    switch (player) {
        case ArenaPlayer::Easy:
        case ArenaPlayer::Normal:
        case ArenaPlayer::Hard: return ComputerLevelName(*ArenaComputerLevel(player));
        case ArenaPlayer::Random: return "random";
        case ArenaPlayer::Passive: return "passive";
    }
    return "";
}

namespace {

// One game in play: the round loop of the game without its screens.
class ArenaMatch {
public:
    // The choices generator gets the seed XORed with a fixed constant, so for one seed the two
    // generators start from different states.
    ArenaMatch(Scenario& s, const std::vector<ArenaPlayer>& bySide, uint64_t seed, bool checkInvariants)
        : s_(s), bySide_(bySide), draws_(seed), choices_(seed ^ 0x9E3779B97F4A7C15ULL), check_(checkInvariants) {}

    ArenaGame Play() {
        ArenaGame game;
        // Per-side vectors are indexed side - 1, so side 1 is element 0.
        game.TurnMilliseconds.assign(static_cast<size_t>(s_.SideCount), 0.0);
        game.Turns.assign(static_cast<size_t>(s_.SideCount), 0);
        for (int side = 1; side <= s_.SideCount; ++side) {
            // Every piece is revived and all points cleared, but pieces keep the positions they
            // have in the scenario passed in.
            for (int i = 1; i <= s_.Sides[side].PieceCount; ++i) s_.Sides[side].Pieces[i].Alive = true;
            s_.Sides[side].VictoryPoints = 0;
        }
        // A RoundLimit of 0 means none, so such games stop after kArenaRoundCap rounds and are
        // decided by points.
        const int limit = s_.Header.RoundLimit != 0 ? s_.Header.RoundLimit : kArenaRoundCap;
        while (!gameOver_) {
            bool leftEarly = false;
            // The order comes from the game's draws generator, so it is fixed by the seed.
            const std::vector<int> order = RoundOrder(s_.SideCount, draws_);
            for (size_t at = 0; at < order.size(); ++at) {
                const int side = order[at];
                // An eliminated side gets no turn, and no time or turn count is added for it.
                if (s_.Sides[side].Eliminated) continue;
                const auto started = std::chrono::steady_clock::now();
                // The planner sees the sides that play after this one in the current round: with
                // order {3, 1, 2} and side 1 at position 1, it gets {2}.
                round_view_ = {true, std::vector<int>(order.begin() + static_cast<long>(at) + 1, order.end())};
                Turn(side);
                // Only Turn is timed; the reinforcement after it is not counted in
                // TurnMilliseconds.
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
                game.TurnMilliseconds[static_cast<size_t>(side - 1)] += took.count();
                ++game.Turns[static_cast<size_t>(side - 1)];
                // Reinforcement and its check run even after the turn that ended the game, before
                // the round is left.
                ReinforceRule(s_, side);
                Check("reinforcement");
                if (gameOver_) {
                    leftEarly = true;
                    break;
                }
            }
            // The limit applies only to a round played to its end. With a limit of 3, rounds 1 to
            // 3 are played, round_ ends at 4 and Rounds reports 3; an elimination in round 2
            // leaves round_ at 3 and Rounds at 2.
            if (!leftEarly && round_ >= limit) gameOver_ = true;
            // Victory squares still score for a round cut short by an elimination.
            ScoreVictorySquaresRule(s_);
            ++round_;
        }
        // An elimination winner gets AwardRemainingRounds with the number of the round after the
        // last one played.
        if (winner_ != 0) AwardRemainingRounds(s_, winner_, round_);

        game.Rounds = round_ - 1;
        game.EliminationVictory = winner_ != 0;
        game.Steps = steps_;
        game.Attacks = attacks_;
        game.MoveTrace = trace_;
        // best starts at the lowest total so side 1 always sets it; leaders counts sides sharing
        // the top. Points {5, 7, 7} give best 7 and leaders 2, so sides 2 and 3 tie and side 1
        // loses.
        VictoryPointTotal best = std::numeric_limits<VictoryPointTotal>::min();
        int leaders = 0;
        for (int side = 1; side <= s_.SideCount; ++side) {
            const VictoryPointTotal points = s_.Sides[side].VictoryPoints;
            game.Points.push_back(points);
            if (points > best) {
                best = points;
                leaders = 1;
            } else if (points == best) {
                ++leaders;
            }
        }
        // An elimination victory is won whatever the points; otherwise the most
        // points win, and leaders with equal points tie.
        for (int side = 1; side <= s_.SideCount; ++side) {
            // Lost unless a rule below says otherwise.
            ArenaOutcome outcome = ArenaOutcome::Lost;
            if (winner_ != 0)
                outcome = side == winner_ ? ArenaOutcome::Won : ArenaOutcome::Lost;
            else if (s_.Sides[side].VictoryPoints == best)
                outcome = leaders == 1 ? ArenaOutcome::Won : ArenaOutcome::Tied;
            game.Outcomes.push_back(outcome);
        }
        return game;
    }

    // The side's movement and combat phases.
    void Turn(int side) {
        Movement(side);
        Combat(side);
    }

private:
    // Side 1 is bySide_[0].
    ArenaPlayer PlayerOf(int side) const { return bySide_[static_cast<size_t>(side - 1)]; }

    // Folds each value in with the FNV-1a prime, whole values rather than bytes, so the same steps
    // in another order give another digest.
    void Trace(int side, int piece, int x, int y) {
        for (const int part : {side, piece, x, y}) trace_ = (trace_ ^ static_cast<uint64_t>(part)) * 1099511628211ULL;
    }

    // CheckInvariants gives an empty string when everything holds; otherwise the message names the
    // round and the action just taken.
    void Check(const char* after) {
        if (!check_) return;
        if (const std::string wrong = CheckInvariants(s_); !wrong.empty())
            throw ArenaViolation("round " + std::to_string(round_) + ", after " + after + ": " + wrong);
    }

    // Always throws, so callers treat the lines after a Refuse as reached only by legal moves.
    void Refuse(int side, const std::string& what) {
        throw ArenaViolation("round " + std::to_string(round_) + ", side " + std::to_string(side) + " (" +
                             ArenaPlayerName(PlayerOf(side)) + "): " + what);
    }

    // A step as the arrow keys make it: only when the rules allow it.
    void TakeStep(int side, Piece& p, int dx, int dy) {
        // Only a living, not yet done piece of the moving side may step, and only by one square in
        // one of the eight directions that CanStep allows.
        if (p.Side != side || !p.Alive || p.Done) Refuse(side, "a step of a piece that may not move");
        if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0) || !CanStep(s_, p, dx, dy))
            Refuse(side, "a step the rules do not allow");
        MovePiece(s_, p, dx, dy);
        ++steps_;
        Trace(p.Side, p.Index, p.X, p.Y);
        // A piece that has spent all its points becomes Done, which ends any longer path planned
        // for it.
        if (p.MovementPointsLeft == 0) p.Done = true;
        Check("a step");
    }

    void Movement(int side) {
        Side& own = s_.Sides[side];
        // Points are refilled and Done cleared for every piece, dead ones included, before any
        // side's movement.
        for (int i = 1; i <= own.PieceCount; ++i) {
            own.Pieces[i].MovementPointsLeft = own.Pieces[i].MovementPoints;
            own.Pieces[i].Done = false;
        }
        if (const auto level = ArenaComputerLevel(PlayerOf(side))) {
            // Each planned move must name a living piece not yet done, and that piece is marked
            // Done afterwards, so a slot listed twice is refused the second time.
            for (const ComputerMove& move : PlanComputerMovement(s_, side, *level, round_view_)) {
                Piece& p = own.Pieces[move.Slot];
                if (!p.Alive || p.Done) Refuse(side, "a move of a piece that is not available");
                for (const Step& step : move.Path) {
                    if (p.Done) break;
                    TakeStep(side, p, step.dx, step.dy);
                }
                p.Done = true;
            }
            return;
        }
        switch (PlayerOf(side)) {
            case ArenaPlayer::Random:
                for (int i = 1; i <= own.PieceCount; ++i) {
                    Piece& p = own.Pieces[i];
                    // The random player takes a step count from its own generator, bounded by
                    // MovementPoints + 1, and stops early if the piece dies, finishes or has no
                    // open square.
                    for (uint32_t n = choices_.Below(p.MovementPoints + 1u); n > 0 && p.Alive && !p.Done; --n) {
                        std::vector<BoardPosition> open;
                        for (int d = 1; d <= 8; ++d) {
                            // Neighbour around (0, 0) gives the direction's offset, which CanStep
                            // and TakeStep take as dx and dy.
                            const BoardPosition to = Neighbour(0, 0, d);
                            if (CanStep(s_, p, to.X, to.Y)) open.push_back(to);
                        }
                        if (open.empty()) break;
                        const BoardPosition to = open[choices_.Below(static_cast<uint32_t>(open.size()))];
                        TakeStep(side, p, to.X, to.Y);
                    }
                    // Every piece ends Done, whether it moved or not.
                    p.Done = true;
                }
                break;
            default: break;  // passive
        }
    }

    // An attack as a key or a click makes it: only when the rules allow it.
    void Attack(int side, Piece& a, Piece& d) {
        // The attacker must be a living piece of this side with attacks left; the defender must be
        // a living piece of another side on an adjacent square.
        if (a.Side != side || !a.Alive || a.Done || a.AttacksLeft == 0) Refuse(side, "an attack by a piece that may not attack");
        if (!d.Alive || d.Side == side || !IsAdjacent({a.X, a.Y}, {d.X, d.Y}))
            Refuse(side, "an attack on a piece that cannot be attacked");
        ++attacks_;
        // The defender's coordinates are shifted by 100, so an attack folds different values into
        // the digest than a step onto the same square.
        Trace(a.Side, a.Index, d.X + 100, d.Y + 100);
        // Draws come from the game's generator. A hit on the defender is the attack succeeding; a
        // hit on the attacker is the strike back.
        switch (ResolveAttackDraws(s_, a, d, [this] { return DrawR(draws_); })) {
            case AttackResult::DefenderHit: Hit(d, a); break;
            case AttackResult::AttackerHit: Hit(a, d); break;
            case AttackResult::NobodyHit: break;
        }
        --a.AttacksLeft;
        // The attacker is done when out of attacks or killed by the strike back.
        if (a.AttacksLeft == 0 || !a.Alive) a.Done = true;
        Check("an attack");
    }

    // Only a kill goes on to KillPieceRule, and only when that returns true is the victim's side
    // tested for elimination; a non-zero winner ends the game at once.
    void Hit(Piece& victim, Piece& hitter) {
        if (HitPieceRule(s_, victim) != HitResult::Killed) return;
        if (!KillPieceRule(s_, victim, hitter)) return;
        const int winner = EliminateSideRule(s_, victim.Side, round_);
        if (winner != 0) {
            winner_ = winner;
            gameOver_ = true;
        }
    }

    void Combat(int side) {
        Side& own = s_.Sides[side];
        for (int i = 1; i <= own.PieceCount; ++i) {
            Piece& p = own.Pieces[i];
            p.AttacksLeft = p.Attacks;
            // Pieces with no attacks are done from the start of combat.
            p.Done = p.Attacks == 0;
        }
        if (const auto level = ArenaComputerLevel(PlayerOf(side))) {
            // Attacks go on until the computer proposes none or the game ends. The target is taken
            // from the board square, which must be occupied.
            while (!gameOver_) {
                const auto attack = ChooseComputerAttack(s_, side, *level);
                if (!attack) break;
                const BoardSquare& target = s_.Board[attack->Target.X][attack->Target.Y];
                if (target.OccupantSide == 0) Refuse(side, "an attack on an empty square");
                Attack(side, own.Pieces[attack->Slot], s_.Sides[target.OccupantSide].Pieces[target.OccupantPiece]);
            }
            return;
        }
        switch (PlayerOf(side)) {
            case ArenaPlayer::Random:
                for (int i = 1; i <= own.PieceCount && !gameOver_; ++i) {
                    Piece& a = own.Pieces[i];
                    // Before each attack a coin from the choices generator decides whether this
                    // piece attacks again, so a random piece may stop with attacks left.
                    while (a.Alive && !a.Done && a.AttacksLeft > 0 && !gameOver_ && choices_.Below(2) == 0) {
                        std::vector<Piece*> targets;
                        for (int d = 1; d <= 8; ++d) {
                            const BoardPosition n = Neighbour(a.X, a.Y, d);
                            if (!s_.IsOnBoard(n.X, n.Y)) continue;
                            const BoardSquare& sq = s_.Board[n.X][n.Y];
                            if (sq.OccupantSide != 0 && sq.OccupantSide != side)
                                targets.push_back(&s_.Sides[sq.OccupantSide].Pieces[sq.OccupantPiece]);
                        }
                        if (targets.empty()) break;
                        Attack(side, a, *targets[choices_.Below(static_cast<uint32_t>(targets.size()))]);
                    }
                }
                break;
            default: break;  // passive
        }
    }

    // The caller's scenario is changed in place, and bySide_ must outlive the match.
    Scenario& s_;
    const std::vector<ArenaPlayer>& bySide_;
    Random draws_;    // the game's draws: the round order and the attacks
    Random choices_;  // the random player's choices
    bool check_;
    // Rounds count from 1.
    int round_ = 1;
    bool gameOver_ = false;
    int winner_ = 0;
    long steps_ = 0, attacks_ = 0;
    // FNV-1a's 64-bit offset basis, the digest of a game with no steps or attacks.
    uint64_t trace_ = 14695981039346656037ULL;
    RoundView round_view_;  // the sides still to play in this round, as a person sees them
};

}  // namespace

// bySide must hold exactly one player per side, or std::invalid_argument is thrown before play.
ArenaGame PlayArenaGame(Scenario& s, const std::vector<ArenaPlayer>& bySide, uint64_t seed, bool checkInvariants) {
    if (static_cast<int>(bySide.size()) != s.SideCount)
        throw std::invalid_argument("one player for each of the " + std::to_string(s.SideCount) + " sides");
    return ArenaMatch(s, bySide, seed, checkInvariants).Play();
}

// A fresh match: round_ is 1, the round view is empty and invariants go unchecked, whatever round
// the scenario is in.
void PlayArenaTurn(Scenario& s, const std::vector<ArenaPlayer>& bySide, int side, uint64_t seed) {
    ArenaMatch(s, bySide, seed, false).Turn(side);
}

// A player's points summed over the most games a series has cannot overflow.
static_assert(MostVictoryPointsOfAnyGame <= std::numeric_limits<int64_t>::max() / kMostArenaGames);

// Games must be from 0 to kMostArenaGames; each game goes through PlayArenaGame, which also needs
// one player per side.
std::vector<ArenaTally> RunArena(const Scenario& s, const std::vector<ArenaPlayer>& players, int games, uint64_t seed,
                                 bool checkInvariants) {
    if (games < 0 || games > kMostArenaGames)
        throw std::invalid_argument("from 0 to " + std::to_string(kMostArenaGames) + " games");
    const size_t n = players.size();
    std::vector<ArenaTally> tallies(n);
    for (size_t i = 0; i < n; ++i) {
        tallies[i].Player = players[i];
        tallies[i].WonAt.assign(n, 0);
        tallies[i].PlayedAt.assign(n, 0);
    }
    // One scenario is reused and reset to s before every game, so each game starts from the
    // scenario as given.
    auto copy = std::make_unique<Scenario>();
    for (int g = 0; g < games; ++g) {
        // Player i sits at side (i + g) mod n + 1.
        std::vector<ArenaPlayer> bySide(n);
        std::vector<size_t> playerAt(n);
        for (size_t i = 0; i < n; ++i) {
            // With 3 players and g = 1, player 0 sits at seat 1 (side 2), player 1 at seat 2, and
            // player 2 at seat 0 (side 1).
            const size_t seat = (i + static_cast<size_t>(g)) % n;
            bySide[seat] = players[i];
            playerAt[seat] = i;
        }
        *copy = s;
        // Each game has its own seed, seed * 1000003 + g, wrapping at 2^64.
        const ArenaGame game = PlayArenaGame(*copy, bySide, seed * 1000003ULL + static_cast<uint64_t>(g),
                                             checkInvariants);
        // Results are read by seat and credited to the player sitting there in this game.
        for (size_t seat = 0; seat < n; ++seat) {
            ArenaTally& t = tallies[playerAt[seat]];
            ++t.Games;
            ++t.PlayedAt[seat];
            t.Points += game.Points[seat];
            t.TurnMilliseconds += game.TurnMilliseconds[seat];
            t.Turns += game.Turns[seat];
            switch (game.Outcomes[seat]) {
                case ArenaOutcome::Won:
                    ++t.Won;
                    ++t.WonAt[seat];
                    break;
                case ArenaOutcome::Tied: ++t.Tied; break;
                case ArenaOutcome::Lost: ++t.Lost; break;
            }
        }
    }
    return tallies;
}

std::string FormatArenaTally(const ArenaTally& t) {
    char line[200];
    // An empty tally shows an average of 0 rather than dividing by zero.
    const double average = t.Games == 0 ? 0.0 : static_cast<double>(t.Points) / t.Games;
    int length = std::snprintf(line, sizeof line, "%s: won %d tied %d lost %d of %d, average %.1f points",
                               ArenaPlayerName(t.Player), t.Won, t.Tied, t.Lost, t.Games, average);
    // Only computer players get the turn time, appended after the first part of the line.
    if (ArenaComputerLevel(t.Player))
        std::snprintf(line + length, sizeof line - static_cast<size_t>(length), ", %.1f ms a turn",
                      t.Turns == 0 ? 0.0 : t.TurnMilliseconds / static_cast<double>(t.Turns));
    return line;
}

// No games gives share 0 and the full interval 0 to 1. For 5 wins of 10: p = 0.5, centre 0.5, half
// about 0.263, so roughly 0.24 to 0.76; the clamps keep the ends within 0 and 1.
WinShare WinShareOf(int wins, int games) {
    if (games <= 0) return {0, 0, 1};
    constexpr double z = 1.959963984540054;  // the normal distribution's 97.5th percentile
    const double n = games, p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Every seat gets the same level. Since seats rotate, summing WonAt over all tallies gives each
// side's wins whoever sat there.
BalanceReport MeasureBalance(const Scenario& s, ComputerLevel level, int games, uint64_t seed) {
    BalanceReport report;
    report.Level = level;
    report.Games = games;
    report.WonAt.assign(static_cast<size_t>(s.SideCount), 0);
    const std::vector<ArenaPlayer> players(static_cast<size_t>(s.SideCount), ArenaPlayerAt(level));
    for (const ArenaTally& tally : RunArena(s, players, games, seed))
        for (size_t seat = 0; seat < tally.WonAt.size(); ++seat) report.WonAt[seat] += tally.WonAt[seat];
    return report;
}

std::vector<std::string> BalanceLines(const Scenario& s, const BalanceReport& report) {
    std::vector<std::string> lines;
    // An equal share is 1 / SideCount, with at least 1 side to divide by. For 3 sides it is about
    // 0.333: an interval of 0.40 to 0.50 favours the side, and one of 0.20 to 0.30 is against it.
    const double equal = 1.0 / std::max(1, static_cast<int>(s.SideCount));
    for (int side = 1; side <= s.SideCount; ++side) {
        const WinShare w = WinShareOf(report.WonAt[static_cast<size_t>(side - 1)], report.Games);
        const char* verdict = w.Low > equal    ? "the scenario favours it."
                              : w.High < equal ? "the scenario is against it."
                                               : "a fair share.";
        char line[200];
        // Percentages are rounded with lround; the range is joined by an en dash written as a
        // Unicode escape.
        std::snprintf(line, sizeof line, "Side %d (%s) wins %ld%% (%ld\u2013%ld%%) with equal players: %s", side,
                      s.Sides[side].Name.c_str(), std::lround(w.Share * 100), std::lround(w.Low * 100),
                      std::lround(w.High * 100), verdict);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace tessarok
