#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWarnings.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using Lines = std::vector<std::string>;

// The small scenario with its South piece moved off the water onto grass:
// nothing to warn about.
Scenario Clean() {
    Scenario s = testing::SmallScenario();
    s.Board[4][3].OccupantSide = 0;
    s.PlacePiece(2, 1, 1, 3, 3);
    return s;
}

TEST(ScenarioWarnings, NoneForAPlainScenario) { EXPECT_EQ(ScenarioWarnings(Clean()), Lines{}); }

TEST(ScenarioWarnings, APieceOnASquareItCanNeverEnter) {
    // The small scenario places South's infantry (2 points) on water (cost 9).
    EXPECT_EQ(StrandedPieceWarnings(testing::SmallScenario()),
              Lines{"The Infantry of South at 4, 3 stands on Water (movement cost 9), which its 2 movement points "
                    "can never enter."});
    Scenario s = Clean();
    s.PieceTypes[1].MovementPoints = 1;  // the North infantry at 1, 1 stands on grass (cost 1): fine
    EXPECT_EQ(StrandedPieceWarnings(s), Lines{});
    s.Board[1][1].Type = 2;  // forest, cost 2
    EXPECT_EQ(StrandedPieceWarnings(s),
              Lines{"The Infantry of North at 1, 1 stands on Forest (movement cost 2), which its 1 movement point "
                    "can never enter."});
}

TEST(ScenarioWarnings, APieceThatCanNeverLeave) {
    Scenario s = Clean();
    // Water all round the corner square of the North infantry.
    for (const auto& [x, y] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) s.Board[x][y].Type = 3;
    s.Board[2][1].OccupantSide = 0;  // the cavalry would now stand on water too
    s.PlacePiece(1, 2, 2, 3, 2);
    s.Board[3][2].Type = 1;
    EXPECT_EQ(StrandedPieceWarnings(s),
              Lines{"The Infantry of North at 1, 1 can never leave its square: every square beside it costs more "
                    "than its 2 movement points."});
    s.PieceTypes[1].MovementPoints = 9;  // water is within its points now
    EXPECT_EQ(StrandedPieceWarnings(s), Lines{});
}

TEST(ScenarioWarnings, SideNamesAgainstTheStatusLine) {
    Scenario s = Clean();  // 12 rounds: " Movement Phase, Round 12" is 25 characters
    s.Sides[1].Name = std::string(15, 'N');
    EXPECT_EQ(LongSideNameWarnings(s), Lines{});
    s.Sides[2].Name = std::string(16, 'S');
    EXPECT_EQ(LongSideNameWarnings(s),
              Lines{"The name of side 2 makes the status line \"SSSSSSSSSSSSSSSS Movement Phase, Round 12\" 41 "
                    "characters long; it holds 40."});
    s.Sides[2].Name = "South";
    s.Header.RoundLimit = 100;  // three digits leave room for 14
    EXPECT_EQ(LongSideNameWarnings(s).size(), 1u);
    s.Sides[1].Name = std::string(14, 'N');
    EXPECT_EQ(LongSideNameWarnings(s), Lines{});
    s.Header.RoundLimit = 0;  // no limit: judged with two digits
    s.Sides[1].Name = std::string(16, 'N');
    EXPECT_EQ(LongSideNameWarnings(s).size(), 1u);
}

TEST(ScenarioWarnings, VictorySquaresNoPieceCanReach) {
    Scenario s = Clean();
    // A river of water down column 3 cuts off column 4; a victory square on grass beyond it.
    for (int y = 1; y <= 3; ++y) s.Board[3][y].Type = 3;
    s.Board[3][3].OccupantSide = 0;
    s.PlacePiece(2, 1, 1, 1, 3);
    s.Board[4][3].Type = 1;
    s.Board[3][3].IsVictorySquare = false;
    s.VictorySquares[2] = {4, 3, 10};
    s.Board[4][3].IsVictorySquare = true;
    EXPECT_EQ(UnreachableVictorySquareWarnings(s),
              Lines{"No piece can ever reach the victory square at 4, 3 (Grass, movement cost 1)."});
    // A type strong enough to wade across reaches it, from either side.
    s.PieceTypes[2].MovementPoints = 9;
    EXPECT_EQ(UnreachableVictorySquareWarnings(s), Lines{});
    s.PieceTypes[2].MovementPoints = 4;
    // A piece that starts on the square holds it.
    s.Board[1][3].OccupantSide = 0;
    s.PlacePiece(2, 1, 1, 4, 3);
    EXPECT_EQ(UnreachableVictorySquareWarnings(s), Lines{});
    // A victory square on water only a piece with 9 points could enter.
    s.VictorySquares[1] = {3, 1, 5};
    EXPECT_EQ(UnreachableVictorySquareWarnings(s),
              Lines{"No piece can ever reach the victory square at 3, 1 (Water, movement cost 9)."});
}

TEST(ScenarioWarnings, SidesOfTheSameName) {
    Scenario s = Clean();
    s.Sides[2].Name = "NORTH";
    EXPECT_EQ(SameSideNameWarnings(s), Lines{"Sides 1 and 2 have the same name, \"NORTH\"."});
    s.Sides[2].Name = "North ";  // a trailing blank shows
    EXPECT_EQ(SameSideNameWarnings(s), Lines{});
    EXPECT_EQ(ScenarioWarnings(testing::SmallScenario()).size(), 1u);  // the stranded piece only
}

// Our own scenarios: nothing to warn about, and every side's name fits the lines
// the game draws with it, 40 characters of the 8-pixel font.
TEST(BundledScenarios, NoWarningsAndNamesThatFitTheirLines) {
    for (const char* file : {"SCEN0001.INF", "SCEN0002.INF", "SCEN0003.INF"}) {
        testing::TemporaryFolder folder;
        for (const char* extension : {".INF", ".DAT", ".SQR"})
            std::filesystem::copy_file(std::filesystem::path(TESSAROK_SCENARIOS_DIR) /
                                           (std::string(file).substr(0, 8) + extension),
                                       std::string(file).substr(0, 8) + extension);
        auto s = std::make_unique<Scenario>();
        SilentProgress quiet;
        ReadScenario(*s, file, ReaderProgram::Game, quiet);
        EXPECT_EQ(ScenarioWarnings(*s), Lines{}) << file;
        // The most a side can score: every square every round, and a kill of
        // every piece there can ever be: those placed, and one new piece per
        // square per round (a square has one holder at a time).
        int64_t squares = 0, pieces = 0;
        for (int v = 1; v <= s->VictorySquareCount; ++v) squares += s->VictorySquares[v].Value;
        for (int side = 1; side <= s->SideCount; ++side) pieces += s->Sides[side].PieceCount;
        pieces += int64_t{s->VictorySquareCount} * s->Header.RoundLimit;
        const int64_t most = squares * s->Header.RoundLimit + int64_t{s->Header.CombatVictoryPoints} * pieces;
        for (int side = 1; side <= s->SideCount; ++side) {
            const std::string& name = s->Sides[side].Name;
            const std::string round = std::to_string(s->Header.RoundLimit);
            for (const std::string& line : {name + " Movement Phase, Round " + round,
                                            name + " Combat Phase, Round " + round,
                                            name + " side wins with " + std::to_string(most) + " points."})
                EXPECT_LE(line.size(), 40u) << file << ": " << line;
            EXPECT_LE(name.size() * 8, 146u) << "the totals' name column: " << name;
        }
    }
}

}  // namespace
}  // namespace tessarok
