/*
 * Board edits behind the terrain mode: painting and stepping square types, adding or removing the
 * last row or column, and toggling victory squares. The board, the cursors and the victory list
 * are all indexed from 1. The list holds VictorySquareCount entries and is kept in step with the
 * squares' IsVictorySquare marks. Rows and columns share one add and one remove body through Axis,
 * which swaps the roles of X and Y.
 */
#include "scenedit/TerrainOps.h"

#include <algorithm>
#include <cmath>

#include "scenedit/PieceOps.h"

namespace tessarok {

void PaintSquare(Scenario& s, int x, int y, int type) { s.Board[x][y].Type = static_cast<uint8_t>(type); }

// Stops at SquareTypeCount, as LowerSquareType stops at 1. False means nothing changed, so the
// caller skips the redraw.
bool RaiseSquareType(Scenario& s, int x, int y) {
    uint8_t& type = s.Board[x][y].Type;
    if (type >= s.SquareTypeCount) return false;
    ++type;
    return true;
}

bool LowerSquareType(Scenario& s, int x, int y) {
    uint8_t& type = s.Board[x][y].Type;
    if (type <= 1) return false;
    --type;
    return true;
}

namespace {

// One axis of the board, so that rows and columns share their steps: "along"
// runs over a row's (or column's) squares, "across" counts rows (or columns).
struct Axis {
    // When rows is true the size is BoardHeight and a row runs along x over BoardWidth squares.
    // Board is indexed [x][y].
    bool rows;
    uint8_t& Size(Scenario& s) const { return rows ? s.BoardHeight : s.BoardWidth; }
    int Length(const Scenario& s) const { return rows ? s.BoardWidth : s.BoardHeight; }
    BoardSquare& Cell(Scenario& s, int along, int across) const {
        return rows ? s.Board[along][across] : s.Board[across][along];
    }
    int& Of(Cursor& c) const { return rows ? c.Y : c.X; }
    int& ViewSize(EditorState& e) const { return rows ? e.EditorViewHeight : e.EditorViewWidth; }
    int Across(const VictorySquare& v) const { return rows ? v.Y : v.X; }
    BoardPosition Square(int along, int across) const {
        return rows ? BoardPosition{along, across} : BoardPosition{across, along};
    }
};

// The new line is reset to type 1 without victory marks, so nothing left over from an earlier
// removal comes back.
bool AddLine(Scenario& s, EditorState& e, Axis a) {
    uint8_t& size = a.Size(s);
    if (size >= MaxBoardSize) return false;
    ++size;
    for (int along = 1; along <= a.Length(s); ++along) a.Cell(s, along, size) = BoardSquare{1, false, 0, 0};
    int& view = a.ViewSize(e);
    // The view grows with the board only while it is below MaxEditorView.
    if (view < size && view < MaxEditorView) view = size;
    // If the cursor sat on the last visible line, the view scrolls one line. Example: origin 3,
    // view 10, cursor 12 gives 3+10-1=12, so the origin becomes 4.
    if (a.Of(e.TerrainOrigin) + view - 1 == a.Of(e.TerrainCursor)) ++a.Of(e.TerrainOrigin);
    return true;
}

bool RemoveLine(Scenario& s, EditorState& e, Axis a) {
    uint8_t& size = a.Size(s);
    if (size <= 2) return false;
    // The while loop repeats until no piece is found on the square.
    for (int along = 1; along <= a.Length(s); ++along) {
        // Every piece on the square goes, also one standing on another.
        const BoardPosition at = a.Square(along, size);
        while (const PieceRef p = FindPieceAt(s, at.X, at.Y)) RemovePiece(s, e, p);
    }
    // Goes backwards because each removal shifts the later entries down one and blanks the freed
    // last slot; going forwards would skip the entry that moved in.
    for (int i = s.VictorySquareCount; i >= 1; --i) {
        const VictorySquare& v = s.VictorySquares[i];
        if (a.Across(v) != size) continue;
        s.Board[v.X][v.Y].IsVictorySquare = false;
        for (int j = i; j < s.VictorySquareCount; ++j) s.VictorySquares[j] = s.VictorySquares[j + 1];
        s.VictorySquares[s.VictorySquareCount--] = VictorySquare{};
    }
    --size;
    // Clamps both cursors to the new size. Example: a cursor on row 9 of a 9-row board moves to
    // row 8.
    for (Cursor* c : {&e.TerrainCursor, &e.PieceCursor}) a.Of(*c) = std::min<int>(a.Of(*c), size);
    int& view = a.ViewSize(e);
    if (view > size) view = size;
    // Clamps the origins so the view ends on the board. Example: size 20 with view 10 allows an
    // origin of at most 11.
    for (Cursor* o : {&e.TerrainOrigin, &e.PieceOrigin}) a.Of(*o) = std::min(a.Of(*o), size - view + 1);
    return true;
}

}  // namespace

bool AddRow(Scenario& s, EditorState& e) { return AddLine(s, e, Axis{true}); }
bool AddColumn(Scenario& s, EditorState& e) { return AddLine(s, e, Axis{false}); }
bool RemoveLastRow(Scenario& s, EditorState& e) { return RemoveLine(s, e, Axis{true}); }
bool RemoveLastColumn(Scenario& s, EditorState& e) { return RemoveLine(s, e, Axis{false}); }

// Removing drops every entry at (x, y), compacts the list and blanks its tail. Adding appends one
// entry with NewVictorySquareValue.
VictoryToggle ToggleVictorySquare(Scenario& s, int x, int y) {
    BoardSquare& cell = s.Board[x][y];
    if (cell.IsVictorySquare) {
        cell.IsVictorySquare = false;
        int kept = 0;
        for (int i = 1; i <= s.VictorySquareCount; ++i)
            if (s.VictorySquares[i].X != x || s.VictorySquares[i].Y != y) s.VictorySquares[++kept] = s.VictorySquares[i];
        for (int i = kept + 1; i <= s.VictorySquareCount; ++i) s.VictorySquares[i] = VictorySquare{};
        s.VictorySquareCount = static_cast<uint8_t>(kept);
        return VictoryToggle::Removed;
    }
    if (s.VictorySquareCount >= MaxVictorySquares) return VictoryToggle::ListFull;
    cell.IsVictorySquare = true;
    s.VictorySquares[++s.VictorySquareCount] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), NewVictorySquareValue};
    return VictoryToggle::Added;
}

int FirstVictoryEntry(const Scenario& s, int x, int y) {
    for (int i = 1; i <= s.VictorySquareCount; ++i)
        if (s.VictorySquares[i].X == x && s.VictorySquares[i].Y == y) return i;
    return 0;
}

// Rounds to nearest with halves away from zero, so 70.5 becomes 71, and caps at 65535.
void SetVictoryValue(VictorySquare& entry, double number) {
    if (number < 0) return;
    entry.Value = static_cast<uint16_t>(std::min(std::lround(number), 65535L));
}

}  // namespace tessarok
