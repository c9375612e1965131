/*
 * Checks the State of Play lines built from a scenario and a game state: the header with the
 * round, one line per side with points, live pieces and round of elimination, one line per victory
 * square with its holder, the attack log newest first, and in a combat phase the odds of the
 * current piece against each adjacent enemy. Lines are matched by text and colour together.
 * Percentages come from ExactPercent, which counts out of 625 draws.
 */
#include <gtest/gtest.h>

#include "game/AttackOdds.h"
#include "game/StateOfPlay.h"
#include "tests/ScenarioSamples.h"

namespace tessarok {
namespace {

// Each percentage is count / 625 * 100 to two decimals: 19 gives 3.04% and 456 gives 72.96%.
TEST(StateOfPlay, ExactPercentsOfThe625Draws) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "0.00%"}, {1, "0.16%"}, {6, "0.96%"}, {19, "3.04%"}, {250, "40.00%"}, {456, "72.96%"},
                 {625, "100.00%"}};
    for (const auto& c : cases) EXPECT_EQ(ExactPercent(c.count), c.text) << c.count;
}

// A line matches only when both its text and its colour are equal, so a right text in the wrong
// colour fails.
bool Has(const std::vector<StateLine>& lines, const std::string& text, uint8_t colour) {
    for (const StateLine& line : lines)
        if (line.Text == text && line.Colour == colour) return true;
    return false;
}

// Joins every line with a newline, for failure messages and for searching across several lines at
// once.
std::string All(const std::vector<StateLine>& lines) {
    std::string all;
    for (const StateLine& line : lines) all += line.Text + "\n";
    return all;
}

// The small scenario: North's infantry at (1, 1) and cavalry at (2, 1), South's
// infantry at (4, 3); victory squares (2, 2) worth 5 and (3, 3) worth 10.
class StateOfPlayTest : public ::testing::Test {
protected:
    // Each test gets a fresh copy of the small scenario, so changes made in one test do not carry
    // into the next.
    Scenario s_ = testing::SmallScenario();
    GameState state_;
};

TEST_F(StateOfPlayTest, SidesSquaresAndTheRound) {
    state_.CurrentRound = 4;
    s_.Sides[1].VictoryPoints = 12;
    // South's only piece moves onto the square worth 10, which is why that square then shows South
    // as its holder.
    testing::MovePieceTo(s_, 2, 1, 3, 3);
    // One of North's two pieces dies, which gives North's "1/2".
    s_.Sides[1].Pieces[1].Alive = false;
    // The side keeps a live piece, so it shows "-" and no round of elimination.
    s_.Sides[1].Eliminated = false;
    const auto lines = StateOfPlayLines(s_, state_);
    EXPECT_EQ(lines[0], (StateLine{"State of Play: Round 4 of 12", 14}));
    EXPECT_TRUE(Has(lines, "North                12   1/2 -", 9)) << All(lines);
    EXPECT_TRUE(Has(lines, "South                 0   1/1 -", 10)) << All(lines);
    EXPECT_TRUE(Has(lines, "(2, 2)        5  held by nobody", 7)) << All(lines);
    EXPECT_TRUE(Has(lines, "(3, 3)       10  South", 10)) << All(lines);
    EXPECT_TRUE(Has(lines, "No attacks yet", 14));
    // The default phase is not combat, so no odds section is shown.
    EXPECT_EQ(All(lines).find("Odds"), std::string::npos);  // a movement phase
}

// Points of more than five digits take their room from the names, so that the
// pieces and the round of elimination stay on the line.
TEST_F(StateOfPlayTest, PointsPastFiveDigits) {
    // Up to 99999 the points fit their five-digit field. With 123456 and the twelve-digit total,
    // the number grows to the left, so "2/2 -" stays in the same column.
    const struct {
        VictoryPointTotal points;
        const char* north;
    } cases[] = {
        {99999, "North             99999   2/2 -"},
        {123456, "North            123456   2/2 -"},
        {257709834000, "North      257709834000   2/2 -"},
    };
    for (const auto& c : cases) {
        s_.Sides[1].VictoryPoints = c.points;
        const auto lines = StateOfPlayLines(s_, state_);
        EXPECT_TRUE(Has(lines, c.north, 9)) << All(lines);
        EXPECT_TRUE(Has(lines, "South                 0   1/1 -", 10)) << All(lines);
    }
}

TEST_F(StateOfPlayTest, AnEliminatedSideAndNoRoundLimit) {
    // A round limit of 0 makes the header read "no limit" in place of "of N".
    s_.Header.RoundLimit = 0;
    s_.Sides[2].Pieces[1].Alive = false;
    // The square is cleared along with the dead piece, so the board stays consistent with the side
    // being eliminated.
    s_.Board[4][3].OccupantSide = 0;
    s_.Sides[2].Eliminated = true;
    s_.Sides[2].RoundEliminated = 3;
    const auto lines = StateOfPlayLines(s_, state_);
    EXPECT_EQ(lines[0].Text, "State of Play: Round 1, no limit");
    EXPECT_TRUE(Has(lines, "South                 0   0/1 R3", 10)) << All(lines);
}

TEST_F(StateOfPlayTest, TheAttacksNewestFirst) {
    // Two log entries from rounds 1 and 2. Each entry's draw pairs are printed as "a b, c d" and
    // its outcome in words, and the round 2 entry comes out first.
    state_.AttackLog = {{1, 1, 2, 2, 1, {3, 1}, AttackOutcome::DefenderDamaged},
                        {2, 2, 1, 1, 2, {0, 4, 2, 1}, AttackOutcome::AttackerKilled}};
    const auto lines = StateOfPlayLines(s_, state_);
    const std::string all = All(lines);
    EXPECT_NE(all.find("Last attacks, newest first\n"
                       "R2 South Infantry\n"
                       "  on North Cavalry\n"
                       "  draws 0 4, 2 1: attacker killed\n"
                       "R1 North Cavalry\n"
                       "  on South Infantry\n"
                       "  draws 3 1: defender damaged\n"),
              std::string::npos)
        << all;
}

TEST_F(StateOfPlayTest, TheOddsOfTheCurrentPieceAgainstEachEnemyNextToIt) {
    // North's cavalry at (3, 2) between South's infantry at (4, 3) and a second
    // South piece at (4, 1), on water (bonus -5, the terrain rule is on).
    Piece& cavalry = testing::MovePieceTo(s_, 1, 2, 3, 2);
    // The count is raised before the second South piece is placed, so that piece 2 exists on the
    // side.
    s_.Sides[2].PieceCount = 2;
    s_.PlacePiece(2, 2, 2, 4, 1);
    // Odds are shown only while the current piece has an attack left, as the end of this test
    // checks.
    cavalry.AttacksLeft = 1;
    state_.Phase = PhaseKind::Combat;
    state_.CurrentSide = 1;
    // Piece 2 of side 1 is the cavalry moved above, and it becomes the current piece of the combat
    // phase.
    state_.CurrentPiece = 2;
    auto lines = StateOfPlayLines(s_, state_);
    const std::string all = All(lines);
    // Both odds come from the same counting function, so the expected text checks the layout and
    // order of the section, not the arithmetic.
    const AttackOdds onWater = CountAttackOdds(s_, cavalry, s_.Sides[2].Pieces[2]);
    const AttackOdds inForest = CountAttackOdds(s_, cavalry, s_.Sides[2].Pieces[1]);
    // Up-right comes before down-right in the neighbours' order.
    const std::string expected = "Odds of Cavalry (3, 2)\nhit: it hits, back: it is hit back\n"
                                 "South Cavalry (4, 1)\n  hit " + ExactPercent(onWater.DefenderHit) + " back " +
                                 ExactPercent(onWater.AttackerHit) + " none " + ExactPercent(onWater.NobodyHit) +
                                 "\nSouth Infantry (4, 3)\n  hit " + ExactPercent(inForest.DefenderHit) + " back " +
                                 ExactPercent(inForest.AttackerHit) + " none " + ExactPercent(inForest.NobodyHit) + "\n";
    // Expects both enemies listed with their hit, back and none percentages.
    EXPECT_NE(all.find(expected), std::string::npos) << all;
    // Attack 6 against defense 3 on water (-5): every pair but none hits.
    EXPECT_EQ(ExactPercent(onWater.DefenderHit), "100.00%");
    // With no attack left there are no odds to give.
    cavalry.AttacksLeft = 0;
    // The same state with no attacks left has no odds section.
    EXPECT_EQ(All(StateOfPlayLines(s_, state_)).find("Odds"), std::string::npos);
}

}  // namespace
}  // namespace tessarok
