#pragma once

#include <cstdint>

#include "scenario/Scenario.h"

namespace tessarok {

enum class EditMode : uint8_t { TerrainMode = 0, PieceMode = 1 };
enum class VictoryDisplayMode : uint8_t { SymbolMarks = 0, CircleMarks = 1 };

// The most squares a view shows across and down.
constexpr int MaxEditorView = 15;

struct Cursor {
    int X = 1, Y = 1;
    bool operator==(const Cursor&) const = default;
};

// Everything of one editing run that is not the scenario itself.
struct EditorState {
    tessarok::EditMode EditMode = EditMode::TerrainMode;
    Cursor TerrainCursor, PieceCursor;
    Cursor TerrainOrigin, PieceOrigin;  // each view's top-left square
    int EditorViewWidth = 1, EditorViewHeight = 1;
    int CurrentSquareType = 1;
    int CurrentPieceType = 1;
    int PlacementSide = 1;
    bool TerrainPenDown = false;
    bool PiecePenDown = false;
    tessarok::VictoryDisplayMode VictoryDisplayMode = VictoryDisplayMode::SymbolMarks;
    bool Carrying = false;
    int CarriedSide = 0, CarriedSlot = 0;
    bool QuitRequested = false;
};

// The view size for a board: the board's own size, at most 15 each way.
int EditorViewSize(int boardSize);

// The start values of a run on this scenario; the view follows the board.
EditorState StartEditorState(const Scenario& s);

// Whether a cursor movement key's step (dx, dy) keeps the cursor on the board.
bool StepAllowed(const Scenario& s, const Cursor& cursor, int dx, int dy);

// The scroll rule after a cursor step, one axis: the new origin, which differs
// by at most one from the old.
int FollowAxis(int origin, int cursor, int viewSize, int boardSize);
// Both axes; true when the origin moved.
bool FollowCursor(Cursor& origin, const Cursor& cursor, const EditorState& e, const Scenario& s);

// The origin that centres the view on (x, y), one axis.
int CentreAxis(int square, int viewSize, int boardSize);
// True when the origin changed; a board of at most 15 by 15 never moves.
bool CentreEditorView(Cursor& origin, int x, int y, const EditorState& e, const Scenario& s);

// After the board or the sides changed under them (an undo): cursors on the
// board, views sized to it, origins inside it, the placement side a side.
void KeepStateOnBoard(EditorState& e, const Scenario& s);

}  // namespace tessarok
