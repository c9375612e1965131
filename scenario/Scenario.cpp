/*
 * Places pieces on the board and answers adjacency and neighbour questions in board coordinates.
 */
#include "scenario/Scenario.h"

#include <cstdlib>

namespace tessarok {

Piece& Scenario::PieceAt(int x, int y) {
    const BoardSquare& square = Board[x][y];
    // An empty cell has OccupantSide 0, so this yields entry 0 of entry 0, which the tables never
    // use.
    return Sides[square.OccupantSide].Pieces[square.OccupantPiece];
}

// Copies the type's statistics and resets the turn state, with nothing left to move or attack.
// PieceCount and any earlier square are left as they are.
void Scenario::PlacePiece(int side, int slot, int type, int x, int y) {
    const PieceType& from = PieceTypes[type];
    Piece& piece = Sides[side].Pieces[slot];
    piece.Name = from.Name;
    piece.MovementPoints = from.MovementPoints;
    piece.Attacks = from.Attacks;
    piece.AttackStrength = from.AttackStrength;
    piece.DefenseStrength = from.DefenseStrength;
    piece.Type = static_cast<uint8_t>(type);
    piece.Side = static_cast<uint8_t>(side);
    piece.Index = static_cast<uint8_t>(slot);
    piece.X = static_cast<int16_t>(x);
    piece.Y = static_cast<int16_t>(y);
    piece.Alive = true;
    piece.Damaged = false;
    piece.MovementPointsLeft = 0;
    piece.AttacksLeft = 0;
    piece.Done = false;
    BoardSquare& square = Board[x][y];
    square.OccupantSide = static_cast<uint8_t>(side);
    square.OccupantPiece = static_cast<uint8_t>(slot);
}

// Squares (2, 2) and (3, 3) are adjacent, and so is a square with itself.
bool IsAdjacent(BoardPosition a, BoardPosition b) { return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1; }

BoardPosition Neighbour(int x, int y, int direction) {
    static constexpr int kDx[9] = {0, -1, 0, 1, -1, 1, -1, 0, 1};
    static constexpr int kDy[9] = {0, -1, -1, -1, 0, 0, 1, 1, 1};
    // Any direction outside 1 to 8 gives the square itself; direction 3 from (5, 5) gives (6, 4).
    if (direction < 1 || direction > 8) return {x, y};
    return {x + kDx[direction], y + kDy[direction]};
}

}  // namespace tessarok
