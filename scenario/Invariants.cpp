/*
 * Checks that a scenario is consistent and returns the first problem as a short message, or an
 * empty string. CheckInvariants runs CheckLimits first, which keeps the board and side loops
 * within their tables. It then cross-checks board cells against live pieces in both directions and
 * ends with the victory flags.
 */
#include "scenario/Invariants.h"

namespace tessarok {

// SquareText(3, 12) gives "(3, 12)", the form every square takes in these messages.
std::string SquareText(int x, int y) {
    std::string at("(");
    at += std::to_string(x);
    at += ", ";
    at += std::to_string(y);
    at += ")";
    return at;
}

std::string CheckLimits(const Scenario& s) {
    // A count below two fails as well as one above MaxSides, and the message carries the count,
    // such as "side count 1".
    if (s.SideCount < 2 || s.SideCount > MaxSides) return "side count " + std::to_string(s.SideCount);
    if (s.BoardWidth < 1 || s.BoardWidth > MaxBoardSize || s.BoardHeight < 1 || s.BoardHeight > MaxBoardSize)
        return "board size";
    if (s.VictorySquareCount > MaxVictorySquares) return "victory square count";
    return {};
}

std::string CheckVictoryFlags(const Scenario& s) {
    // Every cell is compared with the whole list, so both a missing flag on a listed square and a
    // stray flag on an unlisted one are caught.
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y) {
            bool listed = false;
            for (int v = 1; v <= s.VictorySquareCount; ++v)
                listed = listed || (s.VictorySquares[v].X == x && s.VictorySquares[v].Y == y);
            if (listed != s.Board[x][y].IsVictorySquare) return "victory flag at " + SquareText(x, y);
        }
    return {};
}

std::string CheckInvariants(const Scenario& s) {
    if (std::string wrong = CheckLimits(s); !wrong.empty()) return wrong;
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y) {
            const BoardSquare& square = s.Board[x][y];
            if (square.Type < 1 || square.Type > s.SquareTypeCount) return "square type at " + SquareText(x, y);
            // OccupantSide 0 marks an empty cell, and its OccupantPiece is not looked at.
            if (square.OccupantSide == 0) continue;
            if (square.OccupantSide > s.SideCount || square.OccupantPiece < 1 ||
                square.OccupantPiece > s.Sides[square.OccupantSide].PieceCount)
                return "occupant out of range at " + SquareText(x, y);
            const Piece& p = s.Sides[square.OccupantSide].Pieces[square.OccupantPiece];
            if (!p.Alive || p.X != x || p.Y != y) return "occupant without its live piece at " + SquareText(x, y);
        }
    for (int side = 1; side <= s.SideCount; ++side) {
        const Side& sd = s.Sides[side];
        if (sd.PieceCount > MaxPiecesPerSide) return "piece count of side " + std::to_string(side);
        for (int i = 1; i <= sd.PieceCount; ++i) {
            const Piece& p = sd.Pieces[i];
            // Dead pieces keep their slots but need not stand anywhere, so none of their fields is
            // checked.
            if (!p.Alive) continue;
            const std::string which = "piece " + std::to_string(i) + " of side " + std::to_string(side);
            if (p.Type < 1 || p.Type > s.PieceTypeCount) return "type of " + which;
            if (p.Side != side || p.Index != i) return "side or index of " + which;
            if (!s.IsOnBoard(p.X, p.Y)) return which + " off the board";
            const BoardSquare& square = s.Board[p.X][p.Y];
            // Together with the cell loop above, this makes cells and live pieces name each other
            // one to one.
            if (square.OccupantSide != side || square.OccupantPiece != i)
                return which + " not named by its cell " + SquareText(p.X, p.Y);
        }
    }
    return CheckVictoryFlags(s);
}

}  // namespace tessarok
