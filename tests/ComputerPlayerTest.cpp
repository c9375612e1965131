#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <memory>

#include "game/AttackOdds.h"
#include "game/ComputerPlayer.h"
#include "game/Game.h"
#include "game/GameRules.h"
#include "platform/ProgramExit.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::AddVictorySquare;
using testing::Fixture;
using testing::Place;

// A fixture with a scout type (moves 4, one attack, 4 and 4) and the victory
// flags set on the board, as the reader sets them.
std::unique_ptr<Scenario> Field(int width, int height) {
    auto s = std::make_unique<Scenario>(Fixture(width, height, 2));
    s->PieceTypeCount = 3;
    s->PieceTypes[3] = {"Scout", 4, 1, 4, 4, {}};
    return s;
}

void Victory(Scenario& s, int x, int y, int value) {
    AddVictorySquare(s, x, y, value);
    s.Board[x][y].IsVictorySquare = true;
}

Piece& Ready(Scenario& s, int side, int type, int x, int y) {
    Place(s, side, type, x, y);
    Piece& p = s.Sides[side].Pieces[s.Sides[side].PieceCount];
    p.MovementPointsLeft = p.MovementPoints;
    p.AttacksLeft = p.Attacks;
    return p;
}

// Where each piece ends when the plan is carried out step by step, each step
// checked as a key would be.
void CarryOut(Scenario& s, int side, const std::vector<ComputerMove>& plan) {
    for (const ComputerMove& move : plan) {
        Piece& p = s.Sides[side].Pieces[move.Slot];
        ASSERT_TRUE(p.Alive && !p.Done);
        for (const Step& step : move.Path) {
            ASSERT_TRUE(CanStep(s, p, step.dx, step.dy)) << "slot " << move.Slot;
            MovePiece(s, p, step.dx, step.dy);
        }
        p.Done = true;
    }
}

TEST(ComputerPlayer, GoesForAVictorySquareWithinReach) {
    auto s = Field(10, 8);
    Ready(*s, 1, 3, 2, 2);
    Ready(*s, 2, 2, 10, 8);
    Victory(*s, 5, 3, 5);
    const auto plan = PlanComputerMovement(*s, 1);
    ASSERT_EQ(plan.size(), 1u);
    CarryOut(*s, 1, plan);
    EXPECT_EQ(s->Board[5][3].OccupantSide, 1);
}

TEST(ComputerPlayer, HeadsForAVictorySquareOutOfReach) {
    auto s = Field(20, 8);
    Ready(*s, 1, 3, 1, 4);
    Ready(*s, 2, 2, 20, 1);
    Victory(*s, 18, 4, 5);
    CarryOut(*s, 1, PlanComputerMovement(*s, 1));
    EXPECT_EQ(s->Sides[1].Pieces[1].X, 5);  // four squares nearer, all its points
}

TEST(ComputerPlayer, AHolderStaysWhileAnotherPieceTakesTheNextSquare) {
    auto s = Field(12, 8);
    Ready(*s, 1, 3, 5, 2);
    Ready(*s, 1, 3, 6, 4);
    Ready(*s, 2, 2, 12, 8);
    Victory(*s, 5, 2, 5);
    Victory(*s, 8, 2, 5);
    CarryOut(*s, 1, PlanComputerMovement(*s, 1));
    EXPECT_EQ(s->Board[5][2].OccupantSide, 1);
    EXPECT_EQ(s->Board[8][2].OccupantSide, 1);
}

TEST(ComputerPlayer, UnderZonesOfControlOnlyTheLastStepComesNextToAnEnemy) {
    auto s = Field(12, 8);
    s->Rules.ZoneOfControl = true;
    Ready(*s, 1, 1, 1, 4);
    Ready(*s, 2, 2, 6, 4);  // a wagon in the way
    Ready(*s, 2, 2, 6, 6);
    Victory(*s, 11, 4, 5);
    const auto plan = PlanComputerMovement(*s, 1);
    ASSERT_EQ(plan.size(), 1u);
    int x = 1, y = 4;
    for (size_t i = 0; i < plan[0].Path.size(); ++i) {
        x += plan[0].Path[i].dx;
        y += plan[0].Path[i].dy;
        if (i + 1 < plan[0].Path.size()) {
            EXPECT_FALSE(InEnemyZone(*s, x, y, 1)) << i;
        }
    }
    CarryOut(*s, 1, plan);
    EXPECT_EQ(s->Board[11][4].OccupantSide, 1);  // round the wagons' zones
}

TEST(ComputerPlayer, AttacksWhereTheOddsAreGoodAndLeavesLikelyLosses) {
    auto s = Field(10, 8);
    Piece& strong = Ready(*s, 1, 3, 3, 3);
    Ready(*s, 2, 2, 4, 3);  // a wagon: defense 0, no strike back
    const auto attack = ChooseComputerAttack(*s, 1);
    ASSERT_TRUE(attack.has_value());
    EXPECT_EQ(attack->Slot, 1);
    EXPECT_EQ(attack->Target, (BoardPosition{4, 3}));

    // Attack 1 against defense 8 hits in no pair of draws, and the strike
    // back of a defender of attack 9 (R + 4 against R + 4) hits in 10.
    strong.AttackStrength = 1;
    s->Sides[2].Pieces[1].DefenseStrength = 8;
    s->Sides[2].Pieces[1].AttackStrength = 9;
    EXPECT_EQ(CountAttackOdds(*s, strong, s->Sides[2].Pieces[1]).DefenderHit, 0);
    EXPECT_LT(AttackValue(*s, strong, s->Sides[2].Pieces[1]), 0);
    EXPECT_FALSE(ChooseComputerAttack(*s, 1).has_value());
}

TEST(ComputerPlayer, TheTerrainBonusLowersAnAttacksWorthOnlyUnderItsRule) {
    auto s = Field(10, 8);
    s->Board[4][3].Type = 2;  // forest, bonus 2
    const Piece& a = Ready(*s, 1, 3, 3, 3);
    const Piece& d = Ready(*s, 2, 3, 4, 3);
    const double plain = AttackValue(*s, a, d);
    s->Rules.TerrainModifiesDefense = true;
    EXPECT_LT(AttackValue(*s, a, d), plain);
}

TEST(ComputerPlayer, PrefersTheBetterOfTwoTargets) {
    auto s = Field(10, 8);
    Ready(*s, 1, 3, 5, 5);
    Ready(*s, 2, 3, 4, 5);  // a scout: defense 4
    Ready(*s, 2, 2, 6, 5);  // a wagon: defense 0
    const auto attack = ChooseComputerAttack(*s, 1);
    ASSERT_TRUE(attack.has_value());
    EXPECT_EQ(attack->Target, (BoardPosition{6, 5}));
}

// ---- Positions where one choice is plainly best, for the levels that must find it.

struct Position {
    const char* name;
    std::vector<ComputerLevel> levels;
    std::function<std::unique_ptr<Scenario>()> make;
    // Checks the side 1's choice: its movement carried out, then its first attack.
    std::function<void(const Scenario& moved, const std::optional<ComputerAttack>& attack)> check;
};

constexpr int kScoutType = 3, kGuardType = 4, kRaiderType = 5, kBruteType = 6;

// A field with a scout (moves 4; attack 4, defense 4), a guard (moves 1;
// attack 0, defense 3), a raider (moves 4; attack 6, defense 6), a brute
// (moves 3; attack 12, defense 8), no rules.
std::unique_ptr<Scenario> Types(int width, int height) {
    auto s = Field(width, height);
    s->PieceTypeCount = 6;
    s->PieceTypes[kGuardType] = {"Guard", 1, 1, 0, 3, {}};
    s->PieceTypes[kRaiderType] = {"Raider", 4, 1, 6, 6, {}};
    s->PieceTypes[kBruteType] = {"Brute", 3, 1, 12, 8, {}};
    return s;
}

int Apart(const Piece& a, const Piece& b) { return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)); }

const std::vector<Position>& Positions() {
    static const std::vector<Position> positions{
        {"an attack at 9 to 1 on a victory square's holder before one at 1 to 1 on a bigger piece",
         {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard},
         [] {
             auto s = Types(10, 8);
             Ready(*s, 1, kRaiderType, 5, 5);           // attack 6
             Ready(*s, 2, kGuardType, 4, 5);            // defense 3: 22 pairs of 25 hit
             Victory(*s, 4, 5, 5);
             Piece& big = Ready(*s, 2, kRaiderType, 6, 5);  // defense 6 less 1: 15 pairs of 25
             big.DefenseStrength = 5;
             big.AttackStrength = 4;
             big.MovementPoints = 10;
             Ready(*s, 2, 2, 10, 1);  // a wagon, so that neither is the side's last piece
             return s;
         },
         [](const Scenario&, const std::optional<ComputerAttack>& attack) {
             ASSERT_TRUE(attack.has_value());
             EXPECT_EQ(attack->Target, (BoardPosition{4, 5}));
         }},
        {"a piece steps back out of the reach of three brutes",
         {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard},
         [] {
             auto s = Types(14, 9);
             Ready(*s, 1, kScoutType, 6, 5);
             Ready(*s, 1, 2, 1, 9);  // a wagon far away
             for (int y = 4; y <= 6; ++y) Ready(*s, 2, kBruteType, 9, y);  // attack 12 against 4: every pair hits
             return s;
         },
         [](const Scenario& moved, const std::optional<ComputerAttack>&) {
             const Piece& scout = moved.Sides[1].Pieces[1];
             for (int i = 1; i <= 3; ++i) EXPECT_GT(Apart(scout, moved.Sides[2].Pieces[i]), 4) << "brute " << i;
         }},
        {"the attacker with one target goes first, leaving the other's choice to the outcome",
         {ComputerLevel::Normal, ComputerLevel::Hard},
         [] {
             auto s = Types(10, 8);
             Piece& both = Ready(*s, 1, kRaiderType, 5, 5);  // next to both guards, attack 6: 22 pairs
             Piece& one = Ready(*s, 1, kRaiderType, 3, 5);   // next to the holder only, attack 5: 19 pairs
             one.AttackStrength = 5;
             both.MovementPoints = one.MovementPoints = both.MovementPointsLeft = one.MovementPointsLeft = 0;
             Ready(*s, 2, kGuardType, 4, 5);  // holds the victory square
             Victory(*s, 4, 5, 5);
             Ready(*s, 2, kGuardType, 6, 5);
             Ready(*s, 2, 2, 10, 1);  // a wagon, so that neither guard is the side's last piece
             return s;
         },
         [](const Scenario&, const std::optional<ComputerAttack>& attack) {
             ASSERT_TRUE(attack.has_value());
             EXPECT_EQ(attack->Slot, 2);
             EXPECT_EQ(attack->Target, (BoardPosition{4, 5}));
         }},
    };
    return positions;
}

TEST(ComputerPlayer, FindsThePlainlyBestChoice) {
    for (const Position& position : Positions())
        for (const ComputerLevel level : position.levels) {
            SCOPED_TRACE(std::string(position.name) + ", " + ComputerLevelName(level));
            auto s = position.make();
            CarryOut(*s, 1, PlanComputerMovement(*s, 1, level));
            Side& own = s->Sides[1];
            for (int i = 1; i <= own.PieceCount; ++i) {
                own.Pieces[i].AttacksLeft = own.Pieces[i].Attacks;
                own.Pieces[i].Done = own.Pieces[i].Attacks == 0;
            }
            position.check(*s, ChooseComputerAttack(*s, 1, level));
        }
}

TEST(ComputerPlayer, TheFirstPlayerTakesTheLikeliestAttackFirstWhereOrderMatters) {
    // Kept so that the levels stay apart: easy spends the raider next to both
    // guards on the holder at once.
    auto s = Positions()[2].make();
    const auto attack = ChooseComputerAttack(*s, 1, ComputerLevel::Easy);
    ASSERT_TRUE(attack.has_value());
    EXPECT_EQ(attack->Slot, 1);
}

TEST(ComputerPlayer, LevelsByName) {
    for (const ComputerLevel level : {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard})
        EXPECT_EQ(ComputerLevelNamed(ComputerLevelName(level)), level);
    EXPECT_FALSE(ComputerLevelNamed("Hard").has_value());
    EXPECT_FALSE(ComputerLevelNamed("computer").has_value());
}

// ---- In the game.

struct Played {
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Game> game;
    int status = -1;
};

// A platform that can slip keys in while the program runs, as a person at
// the keyboard would, at a moment the test picks (at a pause of the program).
class TypingPlatform : public ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;
    bool keyWaiting() override { return !typed.empty() || ScriptedPlatform::keyWaiting(); }
    uint8_t readKeyByte() override {
        if (typed.empty()) return ScriptedPlatform::readKeyByte();
        const uint8_t byte = typed.front();
        typed.pop_front();
        return byte;
    }
    void delay(uint16_t milliseconds) override {
        ScriptedPlatform::delay(milliseconds);
        if (onDelay) onDelay();
    }
    std::deque<uint8_t> typed;
    std::function<void()> onDelay;
};

class ComputerGame : public ::testing::Test {
protected:
    Played Play(const std::string& script, GameOptions options, std::function<void(Played&)> prepare = {}) {
        Played played;
        auto platform = std::make_unique<TypingPlatform>(
            ParseScript("time 10:00:00\nkey Enter\nchar 1\nkey Enter\nkey Enter\n" + script), ".");
        typing = platform.get();
        played.platform = std::move(platform);
        played.game = std::make_unique<Game>(*played.platform, std::move(options));
        if (prepare) prepare(played);
        played.status = testing::RunToTheEnd([&] { played.game->RunGame(); });
        return played;
    }
    testing::TemporaryFolder folder_;
    TypingPlatform* typing = nullptr;
};

TEST_F(ComputerGame, SideTwoTakesAVictorySquareWithinTwoRoundsAtEveryLevel) {
    Scenario s = Fixture(10, 8, 2);
    s.Header.RoundLimit = 2;
    s.PieceTypeCount = 3;
    s.PieceTypes[3] = {"Scout", 4, 1, 4, 4, {}};
    Place(s, 1, 2, 1, 1);  // a wagon that never attacks
    Place(s, 2, 3, 10, 8);
    AddVictorySquare(s, 4, 5, 5);
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    for (const char* level : {"easy", "normal", "hard"}) {
        SCOPED_TRACE(level);
        // Side 1's two movement phases, the announcement, the totals, no new game.
        const Played p = Play("key Esc\nkey Esc\nkey Enter\nkey Enter\nchar n\n",
                              ParseGameOptions({"--computer", "2", "--level", level}));
        EXPECT_EQ(p.status, 0);
        EXPECT_TRUE(p.game->State().RoundLimitReached);
        const Scenario& end = p.game->PlayedScenario();
        EXPECT_EQ(end.Board[4][5].OccupantSide, 2);
        EXPECT_GE(end.Sides[2].VictoryPoints, 5);
        // Its moves were drawn step by step, each after a pause: the virtual clock
        // ran at least 80 ms for each square of the six from (10, 8) to (4, 5).
        EXPECT_GE(p.platform->virtualMilliseconds(), 6u * 80u);
    }
}

TEST_F(ComputerGame, TheSameStartGivesTheSameGameAtHard) {
    Scenario s = Fixture(12, 8, 2);
    s.Header.RoundLimit = 4;
    s.PieceTypeCount = 3;
    s.PieceTypes[3] = {"Scout", 4, 1, 4, 4, {}};
    for (int y = 2; y <= 6; y += 2) {
        Place(s, 1, 3, 2, y);
        Place(s, 2, 3, 11, y);
    }
    AddVictorySquare(s, 6, 4, 5);
    AddVictorySquare(s, 7, 5, 3);
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    // The computer plays both sides to the round limit: the announcement, the
    // totals, no new game.
    const auto play = [&] {
        return Play("key Enter\nkey Enter\nchar n\n", ParseGameOptions({"--computer", "1,2", "--level", "hard"}));
    };
    const Played first = play(), second = play();
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_TRUE(first.game->State().GameOver);  // by the round limit or an elimination
    const Scenario &a = first.game->PlayedScenario(), &b = second.game->PlayedScenario();
    int moved = 0;
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(a.Sides[side].VictoryPoints, b.Sides[side].VictoryPoints);
        EXPECT_EQ(a.Sides[side].PieceCount, b.Sides[side].PieceCount);
        for (int i = 1; i <= a.Sides[side].PieceCount; ++i) {
            const Piece &p = a.Sides[side].Pieces[i], &q = b.Sides[side].Pieces[i];
            EXPECT_EQ(std::tuple(p.Alive, p.X, p.Y, p.Damaged), std::tuple(q.Alive, q.X, q.Y, q.Damaged))
                << "side " << side << " piece " << i;
            moved += p.X != (side == 1 ? 2 : 11) ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(first.game->State().AttackLog.size(), 0u);  // draws were made, and made alike
    EXPECT_EQ(first.game->State().AttackLog.size(), second.game->State().AttackLog.size());
}

TEST_F(ComputerGame, ItsAttacksSoundAsAPersonsDo) {
    Scenario s = Fixture(10, 8, 2);
    for (int x = 2; x <= 10; x += 2) Place(s, 1, 2, x, 1);  // five wagons that never attack
    Place(s, 2, 1, 6, 6);                                    // a lancer, attack 50: every attack kills
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    // Side 1's first two movement phases, then leaving in its third.
    const Played p =
        Play("key Esc\nkey Esc\nkey Alt-X\nchar y\nkey Enter\nchar n\n", ParseGameOptions({"--computer", "2"}));
    EXPECT_EQ(p.status, 0);
    int alive = 0;
    for (int i = 1; i <= 5; ++i) alive += p.game->PlayedScenario().Sides[1].Pieces[i].Alive ? 1 : 0;
    EXPECT_GE(alive, 2);
    EXPECT_LE(alive, 4);
    // Each kill sounded the hit: 500 Hz then 800 Hz.
    EXPECT_NE(testing::ReadFile("sound.log").find("500 50\n800 50\n"), std::string::npos);
}

TEST_F(ComputerGame, AltCHandsTheSideOverAndBack) {
    Scenario s = Fixture(12, 8, 2);
    s.PieceTypeCount = 3;
    s.PieceTypes[3] = {"Scout", 4, 1, 4, 4, {}};
    for (int y = 1; y <= 4; ++y) {
        Place(s, 1, 3, 1, y);
        Place(s, 2, 3, 12, y);
    }
    AddVictorySquare(s, 6, 6, 5);
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    int handedOver = 0, pauses = 0;
    bool typedBack = false;
    // Alt-C hands the side whose movement phase comes first to the computer;
    // Enter takes the box. Once the computer has made a few pauses, Alt-C asks
    // for the side back; Enter takes the box that gives it back.
    const Played p = Play("key Alt-C\nkey Enter\nkey Enter\nkey Alt-X\nchar y\nkey Enter\nchar n\n", {},
                          [&](Played& played) {
                              Game& game = *played.game;
                              typing->onDelay = [&] {
                                  const int side = game.State().CurrentSide;
                                  if (side == 0 || !game.ComputerPlays(side)) return;
                                  handedOver = side;
                                  if (!typedBack && ++pauses == 3) {
                                      typedBack = true;
                                      typing->typed = {0, 0x2E};
                                  }
                              };
                          });
    EXPECT_EQ(p.status, 0);
    ASSERT_NE(handedOver, 0);
    EXPECT_TRUE(typedBack);
    EXPECT_FALSE(p.game->ComputerPlays(handedOver));
    // The computer moved the first piece of its plan and gave the side back at the
    // next: the rest stand where they began, available to the person.
    int moved = 0, waiting = 0;
    const Side& side = p.game->PlayedScenario().Sides[handedOver];
    for (int i = 1; i <= side.PieceCount; ++i) {
        const Piece& piece = side.Pieces[i];
        const bool home = piece.X == (handedOver == 1 ? 1 : 12);
        moved += home ? 0 : 1;
        waiting += home && !piece.Done ? 1 : 0;
    }
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(waiting, 3);
}

TEST_F(ComputerGame, AltXAltSAndAltMWorkWhileTheComputerPlays) {
    Scenario s = Fixture(10, 8, 2);
    Place(s, 1, 2, 1, 1);  // wagons: nobody can attack, the game goes on
    Place(s, 2, 2, 10, 8);
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    const Played p = Play("key Alt-S\nkey Enter\nkey Alt-M\nkey Enter\nkey Alt-X\nchar y\nkey Enter\nchar n\n",
                          ParseGameOptions({"--computer", "1,2"}));
    EXPECT_EQ(p.status, 0);
    EXPECT_FALSE(p.game->State().RoundLimitReached);
    EXPECT_GT(p.game->State().CurrentRound, 1);  // the computer played on between the keys
    EXPECT_FALSE(p.game->CurrentSettings().Sound);
    EXPECT_TRUE(p.game->CurrentSettings().InfoMessages);
}

TEST_F(ComputerGame, WithoutOptionsNoSideIsPlayedByTheComputer) {
    Scenario s = Fixture(10, 8, 3);
    for (int side = 1; side <= 3; ++side) Place(s, side, 2, side, 1);
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    const Played p = Play("key Alt-X\nchar y\nkey Enter\nchar n\n", {});
    for (int side = 1; side <= 3; ++side) EXPECT_FALSE(p.game->ComputerPlays(side));
    // A side beyond the scenario's is left out.
    const Played q = Play("key Alt-X\nchar y\nkey Enter\nchar n\n", ParseGameOptions({"--computer", "3,5"}));
    EXPECT_TRUE(q.game->ComputerPlays(3));
    EXPECT_FALSE(q.game->ComputerPlays(1));
    EXPECT_FALSE(q.game->ComputerPlays(5));
}

}  // namespace
}  // namespace tessarok
