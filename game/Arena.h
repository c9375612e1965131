#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ComputerLevel.h"
#include "scenario/Scenario.h"

namespace tessarok {

// Whole games without screens, through the same rules functions as the game,
// between players that choose by themselves.
enum class ArenaPlayer {
    Easy,     // the computer player at each level
    Normal,
    Hard,
    Random,   // random legal moves and attacks
    Passive,  // never moves or attacks
};
// "easy", "normal", "hard", "random", "passive"; "computer" is normal.
std::optional<ArenaPlayer> ArenaPlayerNamed(const std::string& name);
const char* ArenaPlayerName(ArenaPlayer player);
// The computer's level of a computer player, nothing for the others.
std::optional<ComputerLevel> ArenaComputerLevel(ArenaPlayer player);
ArenaPlayer ArenaPlayerAt(ComputerLevel level);

// A move or attack that a person could not make, or a broken invariant.
struct ArenaViolation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Games without a round limit end after this many rounds, by points.
constexpr int kArenaRoundCap = 200;

enum class ArenaOutcome { Won, Tied, Lost };

struct ArenaGame {
    std::vector<ArenaOutcome> Outcomes;  // one per side, from side 1
    std::vector<VictoryPointTotal> Points;  // one per side, from side 1
    int Rounds = 0;
    bool EliminationVictory = false;
    std::vector<double> TurnMilliseconds;  // one per side: time of its turns, summed
    std::vector<int> Turns;                // one per side
    long Steps = 0, Attacks = 0;           // made by all players
    uint64_t MoveTrace = 0;  // a digest of every step and attack in its order: equal games, equal traces
};

// Plays one game on the scenario, as loaded, with a player for each side
// (bySide[0] plays side 1); the scenario is left as the game ends. The
// game's draws come from a generator of the seed; the random player chooses
// from another one, so no player's choices change the draws. Checks every step
// and attack against the rules, and with checkInvariants the scenario's
// invariants after each; throws ArenaViolation when one fails.
ArenaGame PlayArenaGame(Scenario& s, const std::vector<ArenaPlayer>& bySide, uint64_t seed, bool checkInvariants);

// One side's turn, its movement and combat phases, on the scenario as it
// stands (between rounds of a game), with the draws from a generator of the seed.
void PlayArenaTurn(Scenario& s, const std::vector<ArenaPlayer>& bySide, int side, uint64_t seed);

// The most games a series plays.
constexpr int kMostArenaGames = 1000000;

// How one player of a series fared.
struct ArenaTally {
    ArenaPlayer Player = ArenaPlayer::Normal;
    int Won = 0, Tied = 0, Lost = 0, Games = 0;
    int64_t Points = 0;  // summed over its games
    double TurnMilliseconds = 0;
    long Turns = 0;
    // Per seat (side 1 first): games won and played there.
    std::vector<int> WonAt, PlayedAt;
};

// A series of games; the players (one per side) move one seat on between
// games, so that each plays every side in turn.
std::vector<ArenaTally> RunArena(const Scenario& s, const std::vector<ArenaPlayer>& players, int games, uint64_t seed,
                                 bool checkInvariants = false);

// "hard: won 191 tied 3 lost 6 of 200, average 84.5 points, 3.1 ms a turn";
// the turn time only for computer players.
std::string FormatArenaTally(const ArenaTally& tally);

// A share of wins with its 95% interval (Wilson's score interval, which
// stays within 0 to 1 and holds for few games and for shares near 0 or 1).
struct WinShare {
    double Share = 0, Low = 0, High = 0;
};
WinShare WinShareOf(int wins, int games);

// Every seat played by the same level, the players moving one seat on
// between games: each side's games won.
struct BalanceReport {
    ComputerLevel Level = ComputerLevel::Normal;
    int Games = 0;
    std::vector<int> WonAt;  // by side, from side 1
};
BalanceReport MeasureBalance(const Scenario& s, ComputerLevel level, int games, uint64_t seed);

// One line for each side: "Side 2 (Blue) wins 63% (56–70%) with equal
// players: the scenario favours it." The sentence's end says whether the
// interval lies above an equal share, below it, or takes it in.
std::vector<std::string> BalanceLines(const Scenario& s, const BalanceReport& report);

}  // namespace tessarok
