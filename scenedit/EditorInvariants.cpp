/*
 * Checks what the editor keeps true in a fixed order and returns the first failure as a short
 * message naming the thing and, where it applies, its square, or an empty string when all hold.
 * The scenario's limits come first, then squares, pieces and victory squares, then the editor
 * state. This order lets each later test index by counts that earlier tests have already bounded.
 */
#include "scenedit/EditorInvariants.h"

#include "scenario/Invariants.h"

namespace tessarok {
namespace {

std::string Which(const char* what, int number, const char* rest = "") {
    std::string text(what);
    text += std::to_string(number);
    text += rest;
    return text;
}

std::string CheckCursor(const char* name, const Cursor& c, const Scenario& s) {
    if (s.IsOnBoard(c.X, c.Y)) return {};
    std::string wrong(name);
    wrong += " off the board at ";
    return wrong + SquareText(c.X, c.Y);
}

// Each origin may range from 1 to the board size minus the view size plus one: a 30 wide board
// with a 20 wide view allows columns 1 to 11.
std::string CheckOrigin(const char* name, const Cursor& o, const EditorState& e, const Scenario& s) {
    if (o.X >= 1 && o.X <= s.BoardWidth - e.EditorViewWidth + 1 && o.Y >= 1 && o.Y <= s.BoardHeight - e.EditorViewHeight + 1)
        return {};
    std::string wrong(name);
    wrong += " origin out of range at ";
    return wrong + SquareText(o.X, o.Y);
}

}  // namespace

std::string CheckEditorInvariants(const Scenario& s, const EditorState& e) {
    if (std::string wrong = CheckLimits(s); !wrong.empty()) return wrong;
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y)
            if (s.Board[x][y].Type < 1 || s.Board[x][y].Type > s.SquareTypeCount) return "square type at " + SquareText(x, y);
    for (int side = 1; side <= s.SideCount; ++side) {
        const Side& sd = s.Sides[side];
        // The piece count is bounded before the loop below uses it to index the side's pieces.
        if (sd.PieceCount > MaxPiecesPerSide) return Which("piece count of side ", side);
        for (int i = 1; i <= sd.PieceCount; ++i) {
            const Piece& p = sd.Pieces[i];
            const std::string which = Which("piece ", i, " of side ") + std::to_string(side);
            if (p.Type < 1 || p.Type > s.PieceTypeCount) return "type of " + which;
            // A piece must name the side and slot it is stored under.
            if (p.Side != side || p.Index != i) return "side or slot of " + which;
            if (!s.IsOnBoard(p.X, p.Y)) return which + " off the board";
        }
    }
    for (int v = 1; v <= s.VictorySquareCount; ++v)
        if (!s.IsOnBoard(s.VictorySquares[v].X, s.VictorySquares[v].Y)) return Which("victory square ", v, " off the board");
    if (std::string wrong = CheckVictoryFlags(s); !wrong.empty()) return wrong;
    for (const std::string& wrong : {CheckCursor("terrain cursor", e.TerrainCursor, s), CheckCursor("piece cursor", e.PieceCursor, s)})
        if (!wrong.empty()) return wrong;
    // The view sizes are checked before the origins, whose allowed range depends on them.
    if (e.EditorViewWidth != EditorViewSize(s.BoardWidth) || e.EditorViewHeight != EditorViewSize(s.BoardHeight))
        return "view size";
    for (const std::string& wrong : {CheckOrigin("terrain view", e.TerrainOrigin, e, s), CheckOrigin("piece view", e.PieceOrigin, e, s)})
        if (!wrong.empty()) return wrong;
    if (e.PlacementSide < 1 || e.PlacementSide > s.SideCount) return "placement side";
    if (e.CurrentSquareType < 1 || e.CurrentSquareType > s.SquareTypeCount) return "current square type";
    if (e.CurrentPieceType < 1 || e.CurrentPieceType > s.PieceTypeCount) return "current piece type";
    if (e.Carrying) {
        if (e.PiecePenDown) return "carrying with the pen down";
        // The side is bounded first, since the slot test looks up that side's piece count.
        if (e.CarriedSide < 1 || e.CarriedSide > s.SideCount || e.CarriedSlot < 1 ||
            e.CarriedSlot > s.Sides[e.CarriedSide].PieceCount)
            return "the carried piece does not exist";
    }
    return {};
}

}  // namespace tessarok
