/*
 * Checks the scenario model's board helpers and its piece placement. IsOnBoard is tested with
 * 1-based coordinates on a 1 × 1 board, Neighbour with its direction numbering 1 to 8, together
 * with IsAdjacent. PlacePiece must fill a slot from its type and reset the slot's turn state.
 */
#include <gtest/gtest.h>

#include "scenario/Scenario.h"
#include "tests/ScenarioSamples.h"

namespace tessarok {
namespace {

TEST(Board, OneByOneAndTheEdges) {
    auto s = std::make_unique<Scenario>();
    s->BoardWidth = 1;
    s->BoardHeight = 1;
    EXPECT_TRUE(s->IsOnBoard(1, 1));
    EXPECT_FALSE(s->IsOnBoard(0, 1));
    EXPECT_FALSE(s->IsOnBoard(2, 1));
    EXPECT_FALSE(s->IsOnBoard(1, 2));
    // Direction 1 from (1, 1) is the corner (0, 0), which is off the board.
    const BoardPosition corner = Neighbour(1, 1, 1);
    EXPECT_EQ(corner, (BoardPosition{0, 0}));
    EXPECT_FALSE(s->IsOnBoard(corner.X, corner.Y));
}

TEST(Board, NeighboursInTheirFixedOrder) {
    // Entry 0 is never read. Directions 1 to 8 run row by row from the upper left, skipping the
    // centre.
    const BoardPosition expected[9] = {{5, 5}, {4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}};
    for (int d = 1; d <= 8; ++d) {
        EXPECT_EQ(Neighbour(5, 5, d), expected[d]) << d;
        EXPECT_TRUE(IsAdjacent({5, 5}, Neighbour(5, 5, d)));
    }
    // A square counts as adjacent to itself.
    EXPECT_TRUE(IsAdjacent({3, 3}, {3, 3}));
    EXPECT_FALSE(IsAdjacent({3, 3}, {5, 3}));
    EXPECT_FALSE(IsAdjacent({3, 3}, {4, 1}));
}

TEST(PlacePiece, CopiesTheTypeAndOccupiesTheSquare) {
    auto s = std::make_unique<Scenario>(testing::SmallScenario());
    Piece& slot = s->Sides[2].Pieces[2];
    // The slot is dirtied first, so the checks show that PlacePiece resets these fields.
    slot.Damaged = true;
    slot.Done = true;
    slot.MovementPointsLeft = 9;
    // Side 2, slot 2, type 2 (Cavalry) at (3, 2).
    s->PlacePiece(2, 2, 2, 3, 2);
    EXPECT_EQ(slot.Name, "Cavalry");
    EXPECT_EQ(slot.MovementPoints, 4);
    EXPECT_EQ(slot.Attacks, 2);
    EXPECT_EQ(slot.AttackStrength, 6);
    EXPECT_EQ(slot.DefenseStrength, 3);
    EXPECT_EQ(slot.Type, 2);
    EXPECT_EQ(slot.Side, 2);
    EXPECT_EQ(slot.Index, 2);
    EXPECT_EQ(slot.X, 3);
    EXPECT_EQ(slot.Y, 2);
    EXPECT_TRUE(slot.Alive);
    EXPECT_FALSE(slot.Damaged);
    EXPECT_FALSE(slot.Done);
    EXPECT_EQ(slot.MovementPointsLeft, 0);
    EXPECT_EQ(s->Board[3][2].OccupantSide, 2);
    EXPECT_EQ(s->Board[3][2].OccupantPiece, 2);
    EXPECT_EQ(&s->PieceAt(3, 2), &slot);
}

}  // namespace
}  // namespace tessarok
