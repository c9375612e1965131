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
    if (a.Name != b.Name || a.PieceCount != b.PieceCount) return false;
    for (int i = 1; i <= a.PieceCount; ++i)
        if (!SamePiece(a.Pieces[i], b.Pieces[i])) return false;
    return true;
}

}  // namespace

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

void UndoHistory::Record(std::unique_ptr<EditedParts> before, const Scenario& now) {
    if (!before || !DiffersFrom(now, *before)) return;
    undo_.push_back(std::move(before));
    if (undo_.size() > kLevels) undo_.pop_front();
    redo_.clear();
}

namespace {

// Goes back to the latest state of one list, keeping the present on the other.
bool StepBack(std::deque<std::unique_ptr<EditedParts>>& from, std::deque<std::unique_ptr<EditedParts>>& to, Scenario& s) {
    if (from.empty()) return false;
    to.push_back(CaptureEditedParts(s));
    RestoreEditedParts(s, *from.back());
    from.pop_back();
    return true;
}

}  // namespace

bool UndoHistory::Undo(Scenario& s) { return StepBack(undo_, redo_, s); }

bool UndoHistory::Redo(Scenario& s) { return StepBack(redo_, undo_, s); }

}  // namespace tessarok
