#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Arena.h"
#include "scenario/ScenarioReader.h"

namespace tessarok {
namespace {

// A scenario read as the game reads it, from its own folder.
std::unique_ptr<Scenario> Load(const std::filesystem::path& folder, const std::string& inf) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto s = std::make_unique<Scenario>();
    SilentProgress progress;
    ReadScenario(*s, inf, ReaderProgram::Game, progress);
    std::filesystem::current_path(previous);
    return s;
}

std::vector<ArenaPlayer> OneComputerAgainst(ArenaPlayer others, int sides, ArenaPlayer computer) {
    std::vector<ArenaPlayer> players(static_cast<size_t>(sides), others);
    players[0] = computer;
    return players;
}

struct Series {
    const char* folder;
    const char* inf;
    int games;      // a few for each seat; the recorded runs play 400
    int hardGames;  // the same for hard, which takes longer over each turn
    int hardRounds;  // for hard, the round limit cut to this (0: the scenario's own)
    bool checkInvariants;  // besides the rules' checks of every step and attack, always made
};

// Our bundled scenarios and two-side fixtures of our own (a stream and a
// wood with three villages under zones of control; a skirmish where only
// kills count, under half damage). The draws are seeded, so the figures are
// the same on every machine; every step and attack is checked against the
// rules, and the scenario's invariants after each (on the largest scenario,
// whose every step would look at 2,500 squares, only in the recorded runs).
const Series kSeries[] = {
    {TESSAROK_SCENARIOS_DIR, "SCEN0001.INF", 20, 8, 0, true},
    {TESSAROK_SCENARIOS_DIR, "SCEN0002.INF", 20, 8, 0, true},
    {TESSAROK_SCENARIOS_DIR, "SCEN0003.INF", 5, 5, 15, false},  // hard: 15 of its 40 rounds
    {TESSAROK_ARENA_DIR, "SCEN0101.INF", 20, 8, 0, true},
    {TESSAROK_ARENA_DIR, "SCEN0102.INF", 20, 8, 0, true},
};

int GamesFor(const Series& series, ArenaPlayer player) {
    return player == ArenaPlayer::Hard ? series.hardGames : series.games;
}

std::unique_ptr<Scenario> LoadFor(const Series& series, ArenaPlayer player) {
    auto s = Load(series.folder, series.inf);
    if (player == ArenaPlayer::Hard && series.hardRounds > 0) s->Header.RoundLimit = static_cast<uint16_t>(series.hardRounds);
    return s;
}

// The first player and the planning one at its widest (normal lies between),
// each a test of its own.
class ArenaLevel : public ::testing::TestWithParam<ArenaPlayer> {};

TEST_P(ArenaLevel, TheComputerBeatsRandomPlayersOnEverySeat) {
    const ArenaPlayer player = GetParam();
    for (const Series& series : kSeries) {
        SCOPED_TRACE(series.inf);
        const auto s = LoadFor(series, player);
        const auto tallies = RunArena(*s, OneComputerAgainst(ArenaPlayer::Random, s->SideCount, player),
                                      GamesFor(series, player), 7, series.checkInvariants);
        const ArenaTally& computer = tallies[0];
        EXPECT_EQ(computer.Games, GamesFor(series, player));
        EXPECT_GE(computer.Won * 10, computer.Games * 9) << FormatArenaTally(computer);
        for (size_t seat = 0; seat < computer.PlayedAt.size(); ++seat) {
            EXPECT_GT(computer.PlayedAt[seat], 0);
            EXPECT_GE(computer.WonAt[seat] * 4, computer.PlayedAt[seat] * 3) << "side " << seat + 1;
        }
        EXPECT_GT(computer.Points, tallies[1].Points);
    }
}

TEST_P(ArenaLevel, TheComputerBeatsPassivePlayers) {
    const ArenaPlayer player = GetParam();
    for (const Series& series : kSeries) {
        SCOPED_TRACE(series.inf);
        const auto s = LoadFor(series, player);
        const auto tallies = RunArena(*s, OneComputerAgainst(ArenaPlayer::Passive, s->SideCount, player),
                                      GamesFor(series, player), 11);
        EXPECT_EQ(tallies[0].Won, GamesFor(series, player)) << FormatArenaTally(tallies[0]);
        for (size_t i = 1; i < tallies.size(); ++i) EXPECT_EQ(tallies[i].Won, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ArenaLevel, ::testing::Values(ArenaPlayer::Easy, ArenaPlayer::Hard),
                         [](const ::testing::TestParamInfo<ArenaPlayer>& info) {
                             return std::string(ArenaPlayerName(info.param));
                         });

// Hard against the first player on our two-side fixtures, every step and
// attack checked. The draws are seeded, so the figures do not depend on the
// machine; the thresholds leave room below the long runs' figures (recorded
// in docs/performance.md) for a short run's luck.
TEST(Arena, HardOutplaysTheFirstPlayer) {
    for (const char* inf : {"SCEN0101.INF", "SCEN0102.INF"}) {
        SCOPED_TRACE(inf);
        const auto s = Load(TESSAROK_ARENA_DIR, inf);
        const auto tallies = RunArena(*s, {ArenaPlayer::Hard, ArenaPlayer::Easy}, 40, 5, true);
        EXPECT_GT(tallies[0].Won, tallies[1].Won) << FormatArenaTally(tallies[0]) << "\n" << FormatArenaTally(tallies[1]);
        EXPECT_GT(tallies[0].Points, tallies[1].Points);
    }
}

TEST(Arena, TheSameSeedGivesTheSameGameMoveForMove) {
    const auto loaded = Load(TESSAROK_SCENARIOS_DIR, "SCEN0002.INF");
    const std::vector<ArenaPlayer> players{ArenaPlayer::Hard, ArenaPlayer::Normal, ArenaPlayer::Easy, ArenaPlayer::Hard};
    std::vector<ArenaGame> games;
    for (const uint64_t seed : {21, 21, 22}) {
        auto s = std::make_unique<Scenario>(*loaded);
        games.push_back(PlayArenaGame(*s, players, seed, false));
    }
    EXPECT_EQ(games[0].MoveTrace, games[1].MoveTrace);
    EXPECT_EQ(games[0].Steps, games[1].Steps);
    EXPECT_EQ(games[0].Attacks, games[1].Attacks);
    EXPECT_EQ(games[0].Points, games[1].Points);
    EXPECT_GT(games[0].Steps, 0);
    // Another seed, other draws: the trace tells the games apart.
    EXPECT_NE(games[0].MoveTrace, games[2].MoveTrace);
}

TEST(Arena, FourComputersFinishTheFourSideScenarioWithinItsRoundLimit) {
    const auto loaded = Load(TESSAROK_SCENARIOS_DIR, "SCEN0002.INF");
    ASSERT_EQ(loaded->SideCount, 4);
    ASSERT_GT(loaded->Header.RoundLimit, 0);
    const struct {
        ArenaPlayer player;
        uint64_t games;
    } fours[] = {{ArenaPlayer::Easy, 10}, {ArenaPlayer::Hard, 3}};
    for (const auto& four : fours) {
        const std::vector<ArenaPlayer> players(4, four.player);
        for (uint64_t seed = 1; seed <= four.games; ++seed) {
            SCOPED_TRACE(std::string(ArenaPlayerName(four.player)) + ", seed " + std::to_string(seed));
            auto s = std::make_unique<Scenario>(*loaded);
            const ArenaGame game = PlayArenaGame(*s, players, seed, true);
            EXPECT_LE(game.Rounds, loaded->Header.RoundLimit);
            if (!game.EliminationVictory) {
                EXPECT_EQ(game.Rounds, loaded->Header.RoundLimit);
            }
            EXPECT_GT(game.Steps, 0);
            EXPECT_GT(game.Attacks, 0);
            int winners = 0;
            for (ArenaOutcome o : game.Outcomes) winners += o == ArenaOutcome::Won ? 1 : 0;
            EXPECT_LE(winners, 1);
        }
    }
}

TEST(Arena, PassivePlayersMakeNoMoveAndRandomOnesOnlyLegalOnes) {
    const auto loaded = Load(TESSAROK_SCENARIOS_DIR, "SCEN0001.INF");
    auto s = std::make_unique<Scenario>(*loaded);
    const ArenaGame still = PlayArenaGame(*s, {ArenaPlayer::Passive, ArenaPlayer::Passive}, 3, true);
    EXPECT_EQ(still.Steps, 0);
    EXPECT_EQ(still.Attacks, 0);
    EXPECT_EQ(still.Outcomes, (std::vector<ArenaOutcome>{ArenaOutcome::Tied, ArenaOutcome::Tied}));
    *s = *loaded;
    const ArenaGame wild = PlayArenaGame(*s, {ArenaPlayer::Random, ArenaPlayer::Random}, 3, true);
    EXPECT_GT(wild.Steps, 0);
}

TEST(Arena, ABrokenBoardIsCaught) {
    auto s = Load(TESSAROK_SCENARIOS_DIR, "SCEN0001.INF");
    // An occupant with no piece behind it.
    s->Board[8][6].OccupantSide = 1;
    s->Board[8][6].OccupantPiece = 40;
    EXPECT_THROW(PlayArenaGame(*s, {ArenaPlayer::Easy, ArenaPlayer::Passive}, 1, true), ArenaViolation);
}

// Two sides on a 10 by 2 field: side 1's ten pieces, which cannot move, hold
// ten squares worth 65535 each for 65535 rounds; side 2 has one weak piece
// next to them, which cannot harm them. Kills are worth 65535.
std::unique_ptr<Scenario> AtTheLimits() {
    auto s = std::make_unique<Scenario>();
    s->BoardWidth = 10;
    s->BoardHeight = 2;
    s->SquareTypeCount = 1;
    s->SquareTypes[1] = {"Grass", 1, 0, {}};
    s->PieceTypeCount = 2;
    s->PieceTypes[1] = {"Tower", 0, 1, 50, 50, {}};
    s->PieceTypes[2] = {"Scout", 0, 0, 0, 0, {}};
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 2; ++y) s->Board[x][y].Type = 1;
    s->SideCount = 2;
    s->Header.RoundLimit = LastRound;
    s->Header.CombatVictoryPoints = 65535;
    s->Rules.CombatVictoryGeneratesVPs = true;
    for (int x = 1; x <= 10; ++x) {
        s->Sides[1].PieceCount = static_cast<uint8_t>(x);
        s->PlacePiece(1, x, 1, x, 1);
        s->VictorySquares[++s->VictorySquareCount] = {static_cast<uint8_t>(x), 1, 65535};
        s->Board[x][1].IsVictorySquare = true;
    }
    s->Sides[2].PieceCount = 1;
    s->PlacePiece(2, 1, 2, 5, 2);
    return s;
}

TEST(Arena, TotalsAndAveragesAtTheLimitsOfTheFiles) {
    const auto s = AtTheLimits();
    const int64_t allSquares = int64_t{10} * 65535 * 65535;  // past 32 bits
    // Nobody attacks: side 1 scores every square in every round; each player
    // sits there once in two games.
    auto tallies = RunArena(*s, {ArenaPlayer::Passive, ArenaPlayer::Passive}, 2, 3);
    EXPECT_EQ(tallies[0].Points, allSquares);
    EXPECT_EQ(FormatArenaTally(tallies[0]), "passive: won 1 tied 0 lost 1 of 2, average 21474181125.0 points");
    // The computer kills the lone scout in round 1: the squares of round 1, the
    // award of rounds 2 to 65535 and the kill.
    auto game = std::make_unique<Scenario>(*s);
    const ArenaGame won = PlayArenaGame(*game, {ArenaPlayer::Easy, ArenaPlayer::Passive}, 3, true);
    EXPECT_TRUE(won.EliminationVictory);
    EXPECT_EQ(won.Rounds, 1);
    EXPECT_EQ(won.Points, (std::vector<VictoryPointTotal>{allSquares + 65535, 0}));
    EXPECT_EQ(won.Outcomes[0], ArenaOutcome::Won);
}

TEST(Arena, TheTallyLine) {
    ArenaTally computer;
    computer.Player = ArenaPlayer::Easy;
    computer.Won = 191;
    computer.Tied = 3;
    computer.Lost = 6;
    computer.Games = 200;
    computer.Points = 16900;
    computer.TurnMilliseconds = 31;
    computer.Turns = 10;
    EXPECT_EQ(FormatArenaTally(computer), "easy: won 191 tied 3 lost 6 of 200, average 84.5 points, 3.1 ms a turn");
    ArenaTally random = computer;
    random.Player = ArenaPlayer::Random;
    EXPECT_EQ(FormatArenaTally(random), "random: won 191 tied 3 lost 6 of 200, average 84.5 points");
    EXPECT_EQ(ArenaPlayerNamed("passive"), ArenaPlayer::Passive);
    EXPECT_EQ(ArenaPlayerNamed("computer"), ArenaPlayer::Normal);
    for (const char* name : {"easy", "normal", "hard"}) EXPECT_EQ(ArenaPlayerName(*ArenaPlayerNamed(name)), std::string(name));
    EXPECT_FALSE(ArenaPlayerNamed("Computer").has_value());
}

TEST(Arena, WinSharesWithTheirIntervals) {
    const struct {
        int wins, games;
        double share, low, high;
    } cases[] = {
        {63, 100, 0.63, 0.5322, 0.7181},  // Wilson's interval, as tables give it
        {0, 10, 0.0, 0.0, 0.2775},        // none won: the interval still has room above
        {10, 10, 1.0, 0.7225, 1.0},
        {200, 400, 0.5, 0.4512, 0.5488},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.games));
        const WinShare w = WinShareOf(c.wins, c.games);
        EXPECT_NEAR(w.Share, c.share, 1e-9);
        EXPECT_NEAR(w.Low, c.low, 1e-4);
        EXPECT_NEAR(w.High, c.high, 1e-4);
    }
}

TEST(Arena, TheBalanceSentences) {
    const auto s = Load(TESSAROK_SCENARIOS_DIR, "SCEN0002.INF");
    BalanceReport report;
    report.Games = 100;
    report.WonAt = {63, 2, 25, 10};
    const std::vector<std::string> lines = BalanceLines(*s, report);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Side 1 (" + s->Sides[1].Name + ") wins 63% (53\u201372%) with equal players: the scenario favours it.");
    EXPECT_EQ(lines[1], "Side 2 (" + s->Sides[2].Name + ") wins 2% (1\u20137%) with equal players: the scenario is against it.");
    EXPECT_EQ(lines[2], "Side 3 (" + s->Sides[3].Name + ") wins 25% (18\u201334%) with equal players: a fair share.");
    // Every seat played by one level: the wins add up to the games less the ties.
    const BalanceReport measured = MeasureBalance(*s, ComputerLevel::Easy, 8, 3);
    int wins = 0;
    for (const int w : measured.WonAt) wins += w;
    EXPECT_LE(wins, 8);
    EXPECT_GE(wins, 6);
}

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
// The benchmark holds the figure; this only catches a player grown many times
// slower, with room for a loaded machine.
TEST(Arena, AComputerTurnOnTheLargestScenarioIsQuick) {
    const auto s = Load(TESSAROK_SCENARIOS_DIR, "SCEN0003.INF");
    const auto tallies = RunArena(*s, std::vector<ArenaPlayer>(5, ArenaPlayer::Hard), 1, 5);
    double total = 0;
    long turns = 0;
    for (const ArenaTally& t : tallies) {
        total += t.TurnMilliseconds;
        turns += t.Turns;
    }
    ASSERT_GT(turns, 0);
    EXPECT_LT(total / static_cast<double>(turns), 100.0);
}
#endif

}  // namespace
}  // namespace tessarok
