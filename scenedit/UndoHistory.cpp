/*
 * Snapshots of the scenario parts the editor changes, used for undo and redo. Record keeps a
 * snapshot taken before a change only when the scenario now differs from it. Undo and Redo give
 * the stack a function that captures the current scenario, then restore the snapshot the stack
 * returns, if any.
 */
#include "scenedit/UndoHistory.h"

#include <utility>

namespace tessarok {

std::unique_ptr<EditedParts> CaptureEditedParts(const Scenario& s) {
    auto p = std::make_unique<EditedParts>();
    p->Header = s.Header;
    p->Rules = s.Rules;
    p->BoardWidth = s.BoardWidth;
    p->BoardHeight = s.BoardHeight;
    p->Board = s.Board;
    p->SideCount = s.SideCount;
    p->Sides = s.Sides;
    p->VictorySquareCount = s.VictorySquareCount;
    p->VictorySquares = s.VictorySquares;
    return p;
}

void RestoreEditedParts(Scenario& s, const EditedParts& p) {
    s.Header = p.Header;
    s.Rules = p.Rules;
    s.BoardWidth = p.BoardWidth;
    s.BoardHeight = p.BoardHeight;
    s.Board = p.Board;
    s.SideCount = p.SideCount;
    s.Sides = p.Sides;
    s.VictorySquareCount = p.VictorySquareCount;
    s.VictorySquares = p.VictorySquares;
}

namespace {

bool SameHeader(const ScenarioHeader& a, const ScenarioHeader& b) {
    return a.Name == b.Name && a.RoundLimit == b.RoundLimit && a.CombatVictoryPoints == b.CombatVictoryPoints &&
           a.Description == b.Description && a.DescriptionLineCount == b.DescriptionLineCount;
}

bool SamePiece(const Piece& a, const Piece& b) {
    return a.Type == b.Type && a.Side == b.Side && a.Index == b.Index && a.X == b.X && a.Y == b.Y;
}

bool SameSide(const Side& a, const Side& b) {
    // Pieces are compared only up to PieceCount, so slots beyond it do not count.
    if (a.Name != b.Name || a.PieceCount != b.PieceCount) return false;
    for (int i = 1; i <= a.PieceCount; ++i)
        if (!SamePiece(a.Pieces[i], b.Pieces[i])) return false;
    return true;
}

}  // namespace

// Cheap counts and sizes are compared first. Then it checks every cell of the full MaxBoardSize
// grid on Type and IsVictorySquare only, every side, and the victory entries up to the count,
// which by then is the same on both sides.
bool DiffersFrom(const Scenario& s, const EditedParts& p) {
    if (!SameHeader(s.Header, p.Header) || !(s.Rules == p.Rules) || s.BoardWidth != p.BoardWidth ||
        s.BoardHeight != p.BoardHeight || s.SideCount != p.SideCount || s.VictorySquareCount != p.VictorySquareCount)
        return true;
    for (int x = 1; x <= MaxBoardSize; ++x)
        for (int y = 1; y <= MaxBoardSize; ++y) {
            const BoardSquare &a = s.Board[x][y], &b = p.Board[x][y];
            if (a.Type != b.Type || a.IsVictorySquare != b.IsVictorySquare) return true;
        }
    // Sides beyond the count are kept too: a removed side's pieces come back with an undo.
    for (int side = 1; side <= MaxSides; ++side)
        if (!SameSide(s.Sides[side], p.Sides[side])) return true;
    for (int i = 1; i <= s.VictorySquareCount; ++i) {
        const VictorySquare &a = s.VictorySquares[i], &b = p.VictorySquares[i];
        if (a.X != b.X || a.Y != b.Y || a.Value != b.Value) return true;
    }
    return false;
}

// A null snapshot, or a scenario that did not change, records nothing, so a command that changed
// nothing leaves no empty undo step.
void UndoHistory::Record(std::unique_ptr<EditedParts> before, const Scenario& now) {
    if (before && DiffersFrom(now, *before)) changes_.Record(std::move(before));
}

// An empty optional means nothing was there to undo or redo; the scenario stays as it is.
bool UndoHistory::Restore(Scenario& s, std::optional<std::unique_ptr<EditedParts>> parts) {
    if (!parts) return false;
    RestoreEditedParts(s, **parts);
    return true;
}

bool UndoHistory::Undo(Scenario& s) {
    return Restore(s, changes_.Undo([&s](const auto&) { return CaptureEditedParts(s); }));
}

bool UndoHistory::Redo(Scenario& s) {
    return Restore(s, changes_.Redo([&s](const auto&) { return CaptureEditedParts(s); }));
}

}  // namespace tessarok
