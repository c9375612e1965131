#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/Game.h"
#include "game/GameRules.h"
#include "platform/ProgramExit.h"
#include "scenario/ScenarioWriter.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;

using testing::AddVictorySquare;
using testing::Fixture;
using testing::Place;

// The sides' order in round 1 for a game started at that time of day.
std::vector<int> FirstRoundOrder(int sides, int hour, int minute, int second) {
    Random random(((static_cast<uint64_t>(hour) * 60 + minute) * 60 + second) * 100);
    return RoundOrder(sides, random);
}

struct Played {
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Game> game;  // goes before the platform it refers to
    int status = -1;             // the exit code, or -1 when the script ran out first
};

// Plays the game with the script after the opening keys (title, scenario 1,
// description), starting at 10:00:00.
Played Play(const std::string& script) {
    Played played;
    played.platform = std::make_unique<ScriptedPlatform>(
        ParseScript("time 10:00:00\nkey Enter\nchar 1\nkey Enter\nkey Enter\n" + script), ".");
    played.game = std::make_unique<Game>(*played.platform);
    played.status = testing::RunToTheEnd([&] { played.game->RunGame(); });
    return played;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class GameTest : public ::testing::Test {
protected:
    void Write(const Scenario& s) { testing::WriteScenarioFiles(s, "SCEN0001.INF"); }
    testing::TemporaryFolder folder_;
};

TEST_F(GameTest, ARoundLimitOfThreePlaysThreeRounds) {
    Scenario s = Fixture(10, 8, 2);
    s.Header.RoundLimit = 3;
    Place(s, 1, 1, 1, 1);
    Place(s, 2, 1, 10, 8);
    Write(s);
    // Each round: two movement phases ended with Esc (no enemy near: combat passes by itself).
    const Played p = Play("key Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nscreen limit.bin\nkey Enter\n"
                          "key Enter\nchar n\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_TRUE(p.game->State().RoundLimitReached);
    EXPECT_EQ(p.game->State().CurrentRound, 4);
    const std::string sounds = ReadFile("sound.log");
    EXPECT_EQ(Count(sounds, "2000 100"), 3);  // the end of each round
    EXPECT_EQ(Count(sounds, "1000 100"), 6);  // each combat phase begins
    EXPECT_EQ(ReadFile("limit.bin")[11 * 320 + 11], 125);  // the announcement's box
}

TEST_F(GameTest, QuitDuringMovementScoresTheRoundAndShowsOnlyTheTotals) {
    Scenario s = Fixture(10, 8, 2);
    s.Header.RoundLimit = 10;
    Place(s, 1, 1, 2, 2);
    Place(s, 2, 1, 9, 7);
    AddVictorySquare(s, 2, 2, 3);
    AddVictorySquare(s, 9, 7, 5);
    Write(s);
    const Played p = Play("key Alt-X\nchar y\nscreen totals.bin\nkey Enter\nchar n\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_FALSE(p.game->State().RoundLimitReached);
    EXPECT_FALSE(p.game->State().EliminationVictory);
    EXPECT_EQ(p.game->PlayedScenario().Sides[1].VictoryPoints, 3);
    EXPECT_EQ(p.game->PlayedScenario().Sides[2].VictoryPoints, 5);
    EXPECT_EQ(p.game->State().CurrentRound, 2);
    const std::string totals = ReadFile("totals.bin");
    EXPECT_EQ(static_cast<uint8_t>(totals[100 * 320 + 5]), 1);  // the totals screen, blue
}

TEST_F(GameTest, AnEliminationVictoryIsAnnouncedAndAwarded) {
    Scenario s = Fixture(10, 8, 2);
    s.Header.RoundLimit = 10;
    Place(s, 1, 1, 5, 4);
    Place(s, 2, 2, 6, 4);  // a wagon: it never attacks, and falls to the first blow
    AddVictorySquare(s, 1, 1, 2);
    AddVictorySquare(s, 10, 8, 3);
    Write(s);
    // Side 2 may move first; then its combat passes by itself.
    const bool redFirst = FirstRoundOrder(2, 10, 0, 0)[0] == 1;
    const Played p = Play(std::string(redFirst ? "" : "key Esc\n") +
                          "key Esc\nkey Right\nscreen victory.bin\nkey Enter\nkey Enter\nchar n\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_TRUE(p.game->State().EliminationVictory);
    EXPECT_EQ(p.game->State().Winner, 1);
    EXPECT_TRUE(p.game->PlayedScenario().Sides[2].Eliminated);
    EXPECT_EQ(p.game->PlayedScenario().Sides[2].RoundEliminated, 1);
    // Rounds 2 to 10 of both squares: 9 x 5.
    EXPECT_EQ(p.game->PlayedScenario().Sides[1].VictoryPoints, 45);
    EXPECT_EQ(ReadFile("victory.bin")[11 * 320 + 11], 125);
}

TEST_F(GameTest, TheStatusLineIsInTheSidesColourOnWhite) {
    Scenario s = Fixture(12, 8, 3);
    Place(s, 1, 1, 1, 1);
    Place(s, 2, 1, 12, 1);
    Place(s, 3, 1, 6, 8);
    Write(s);
    const std::vector<int> order = FirstRoundOrder(3, 10, 0, 0);
    const size_t third = static_cast<size_t>(std::find(order.begin(), order.end(), 3) - order.begin());
    std::string script;
    for (size_t i = 0; i < third; ++i) script += "key Esc\n";
    script += "screen status.bin\n";
    Play(script);
    const std::string screen = ReadFile("status.bin");
    ASSERT_EQ(screen.size(), 64000u);
    int text = 0, other = 0;
    for (int y = 184; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const auto c = static_cast<uint8_t>(screen[y * 320 + x]);
            text += c == 3;
            other += c != 3 && c != 15;
        }
    EXPECT_GT(text, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(GameTest, TheViewFollowsAPieceAcrossAThirtyColumnBoard) {
    Scenario s = Fixture(30, 10, 2);
    Place(s, 1, 1, 14, 5);
    Place(s, 2, 1, 1, 10);
    Write(s);
    const bool redFirst = FirstRoundOrder(2, 10, 0, 0)[0] == 1;
    std::string script = redFirst ? "" : "key Esc\n";
    // Column 15 is inside the view; 16 is its last column and pulls it along.
    script += "key Right\nscreen at15.bin\nkey Right\nscreen at16.bin\n";
    for (int i = 0; i < 14; ++i) script += "key Right\n";
    const Played p = Play(script);
    EXPECT_EQ(p.game->PlayedScenario().Sides[1].Pieces[1].X, 30);
    EXPECT_EQ(p.game->View().ViewX, 15);  // the last possible; column 30 itself scrolls no more
    EXPECT_EQ(p.game->View().ViewWidth, 16);
    EXPECT_NE(ReadFile("at15.bin"), ReadFile("at16.bin"));
}

TEST_F(GameTest, ClicksOnTheBoard) {
    Scenario s = Fixture(10, 8, 2);
    Place(s, 1, 1, 1, 1);
    Place(s, 1, 1, 4, 4);
    Place(s, 2, 1, 10, 8);
    Write(s);
    const bool redFirst = FirstRoundOrder(2, 10, 0, 0)[0] == 1;
    // (139, 50) is left of the board; (140, 20) is square (1, 1), where piece 1 is
    // already current; a click on (4, 4) selects piece 2; then a distant click
    // walks it to (8, 5) along the cheapest path.
    const Played p = Play(std::string(redFirst ? "" : "key Esc\n") +
                          "click 139 50\nclick 175 55\nclick 215 65\nwait 1000\n");
    const Piece& second = p.game->PlayedScenario().Sides[1].Pieces[2];
    EXPECT_EQ(p.game->State().CurrentPiece, 2);
    EXPECT_EQ(second.X, 8);
    EXPECT_EQ(second.Y, 5);
    EXPECT_EQ(second.MovementPointsLeft, 16);
}

// Side 1's lancer strikes twice; sides 2 and 3 have a wagon each beside it.
Scenario ThreeSidesAroundALancer() {
    Scenario s = Fixture(10, 8, 3);
    s.PieceTypes[1].Attacks = 2;
    Place(s, 1, 1, 5, 4);
    Place(s, 2, 2, 6, 4);
    Place(s, 3, 2, 4, 4);
    return s;
}

// The keys that bring the game to side 1's combat phase in round 1: the other
// sides before it end their movement and their combat (their wagons stand next
// to an enemy, so the phase waits), and side 1 ends its movement.
std::string UpToTheLancersCombat() {
    std::string script;
    for (const int side : FirstRoundOrder(3, 10, 0, 0)) {
        if (side == 1) break;
        script += "key Esc\nkey Esc\n";
    }
    return script + "key Esc\n";
}

TEST_F(GameTest, TheFirstEliminationIsAnnouncedTheSecondEndsTheGame) {
    Write(ThreeSidesAroundALancer());
    // Right kills the wagon of side 2: the elimination message; Left kills the
    // last other side: the game is over at once, without that message.
    const Played p = Play(UpToTheLancersCombat() +
                          "key Right\nscreen eliminated.bin\nkey Enter\nscreen after.bin\nkey Left\n"
                          "key Enter\nkey Enter\nchar n\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.game->State().Winner, 1);
    EXPECT_TRUE(p.game->PlayedScenario().Sides[2].Eliminated);
    EXPECT_TRUE(p.game->PlayedScenario().Sides[3].Eliminated);
    EXPECT_EQ(ReadFile("eliminated.bin")[11 * 320 + 11], 125);
    EXPECT_NE(ReadFile("after.bin")[11 * 320 + 11], 125);  // one box only
}

TEST_F(GameTest, InformationalMessagesAddTheCombatDeathBoxes) {
    Write(ThreeSidesAroundALancer());
    testing::WriteFile("TESSAROK.CFG", "InfoMessages=on\r\n");
    // Each kill now shows its box first.
    const Played p = Play(UpToTheLancersCombat() +
                          "key Right\nscreen death.bin\nkey Enter\nscreen eliminated.bin\nkey Enter\n"
                          "screen after.bin\nkey Left\nkey Enter\nkey Enter\nkey Enter\nchar n\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_TRUE(p.game->State().EliminationVictory);
    const std::string death = ReadFile("death.bin"), eliminated = ReadFile("eliminated.bin");
    EXPECT_EQ(death[11 * 320 + 11], 125);
    EXPECT_EQ(eliminated[11 * 320 + 11], 125);
    // Two boxes with their own titles, then the board again.
    EXPECT_NE(death.substr(11 * 320, 16 * 320), eliminated.substr(11 * 320, 16 * 320));
    EXPECT_NE(ReadFile("after.bin")[11 * 320 + 11], 125);
}

TEST(BoardViewMapping, PointToSquareAndVisibility) {
    ScriptedPlatform platform(Script{}, ".");
    Library library(platform);
    auto s = std::make_unique<Scenario>(Fixture(50, 10, 2));
    BoardView view(library, *s);
    view.Reset();
    EXPECT_EQ(view.ViewWidth, 16);
    EXPECT_EQ(view.ViewHeight, 10);
    EXPECT_FALSE(view.PointToSquare(139, 50).has_value());
    EXPECT_EQ(view.PointToSquare(140, 20), (BoardPosition{1, 1}));
    EXPECT_EQ(view.PointToSquare(149, 29), (BoardPosition{1, 1}));
    view.CentreView(40, 5);
    EXPECT_EQ(view.ViewX, 32);
    EXPECT_EQ(view.ViewY, 1);
    view.CentreView(45, 5);
    EXPECT_EQ(view.ViewX, 35);
    view.CentreView(3, 5);
    EXPECT_EQ(view.ViewX, 1);
    EXPECT_FALSE(view.IsVisible(17, 1));
    view.MoveView(-1, 0);
    EXPECT_EQ(view.ViewX, 1);
    auto small = std::make_unique<Scenario>(Fixture(10, 8, 2));
    BoardView fixed(library, *small);
    fixed.Reset();
    fixed.CentreView(9, 7);
    fixed.MoveView(1, 1);
    EXPECT_EQ(fixed.ViewX, 1);
    EXPECT_EQ(fixed.ViewY, 1);
}

}  // namespace
}  // namespace tessarok
