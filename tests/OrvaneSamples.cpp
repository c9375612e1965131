/*
 * Builds editor test boards from SmallScenario: every square of the largest board is set to grass,
 * a fourth square type and a third piece type are added, the sides are reset and named, and the
 * victory squares are dropped.
 */
#include "tests/OrvaneSamples.h"

#include <string>

#include "tests/ScenarioSamples.h"

namespace tessarok::testing {

std::unique_ptr<Scenario> EditorBoard(int width, int height, int sides) {
    auto s = std::make_unique<Scenario>(SmallScenario());
    s->BoardWidth = static_cast<uint8_t>(width);
    s->BoardHeight = static_cast<uint8_t>(height);
    // The loop clears up to MaxBoardSize, not just to the new size, so squares left over from the
    // sample do not show up if the board later grows.
    for (int x = 1; x <= MaxBoardSize; ++x)
        for (int y = 1; y <= MaxBoardSize; ++y) s->Board[x][y] = BoardSquare{1, false, 0, 0};
    s->SquareTypeCount = 4;
    s->SquareTypes[4] = {"Hill", 3, 1, {}};
    s->SquareTypes[4].Picture.fill(4);
    s->PieceTypeCount = 3;
    s->PieceTypes[3] = {"Archer", 1, 1, 3, 2, {}};
    s->PieceTypes[3].Picture.fill(103);
    // Pieces leave their square's edge to the side's frame.
    for (int type = 1; type <= 3; ++type)
        for (int i = 0; i < 10; ++i)
            for (const int at : {i, 90 + i, 10 * i, 10 * i + 9}) s->PieceTypes[type].Picture[at] = TransparentIndex;
    s->SideCount = static_cast<uint8_t>(sides);
    for (int side = 1; side <= MaxSides; ++side) s->Sides[side] = Side{};
    for (int side = 1; side <= sides; ++side) s->Sides[side].Name = "Side " + std::to_string(side);
    s->VictorySquareCount = 0;
    return s;
}

void AddPieceForTest(Scenario& s) {
    // The count is set first, so piece 1 of side 1 is in range when it is placed.
    s.Sides[1].PieceCount = 1;
    s.PlacePiece(1, 1, 1, 2, 2);
}

}  // namespace tessarok::testing
