/*
 * Keeps the editor's views and cursors consistent with the board. A view shows at most
 * MaxEditorView squares per axis, and its origin ranges from 1 to the board size minus the view
 * size plus one. FollowCursor scrolls an origin one square at a time, CentreEditorView jumps it to
 * centre a square, and KeepStateOnBoard pulls cursors, origins and the placement side back into
 * range.
 */
#include "scenedit/EditorState.h"

#include <algorithm>

namespace tessarok {

int EditorViewSize(int boardSize) { return boardSize < MaxEditorView + 1 ? boardSize : MaxEditorView; }

EditorState StartEditorState(const Scenario& s) {
    EditorState e;
    e.EditorViewWidth = EditorViewSize(s.BoardWidth);
    e.EditorViewHeight = EditorViewSize(s.BoardHeight);
    return e;
}

// A diagonal step is refused when either axis would leave the board.
bool StepAllowed(const Scenario& s, const Cursor& c, int dx, int dy) {
    const bool xOk = dx == 0 || (dx < 0 ? c.X > 1 : c.X < s.BoardWidth);
    const bool yOk = dy == 0 || (dy < 0 ? c.Y > 1 : c.Y < s.BoardHeight);
    return xOk && yOk;
}

int FollowAxis(int origin, int cursor, int viewSize, int boardSize) {
    // Scrolls one square while the cursor is on the first or last square shown, unless that square
    // is at the board's edge: with origin 5, view 20 and board 50, cursor 5 gives 4 and cursor 24
    // gives 6.
    if (cursor <= origin && cursor >= 2) return origin - 1;
    if (cursor >= origin + viewSize - 1 && cursor < boardSize) return origin + 1;
    return origin;
}

bool FollowCursor(Cursor& origin, const Cursor& cursor, const EditorState& e, const Scenario& s) {
    const Cursor before = origin;
    origin.X = FollowAxis(origin.X, cursor.X, e.EditorViewWidth, s.BoardWidth);
    origin.Y = FollowAxis(origin.Y, cursor.Y, e.EditorViewHeight, s.BoardHeight);
    return !(origin == before);
}

int CentreAxis(int square, int viewSize, int boardSize) {
    int o = square - viewSize / 2;
    if (o <= 0) o = 1;
    if (o > boardSize - viewSize + 1) o = boardSize - viewSize + 1;
    return o;
}

bool CentreEditorView(Cursor& origin, int x, int y, const EditorState& e, const Scenario& s) {
    if (s.BoardWidth <= MaxEditorView && s.BoardHeight <= MaxEditorView) return false;
    const Cursor centred{CentreAxis(x, e.EditorViewWidth, s.BoardWidth), CentreAxis(y, e.EditorViewHeight, s.BoardHeight)};
    if (centred == origin) return false;
    origin = centred;
    return true;
}

void KeepStateOnBoard(EditorState& e, const Scenario& s) {
    // std::clamp needs its lower bound no higher than its upper one, so every upper bound here is
    // kept at 1 or more, even for a board of size 0.
    const int w = std::max<int>(s.BoardWidth, 1), h = std::max<int>(s.BoardHeight, 1);
    e.EditorViewWidth = EditorViewSize(s.BoardWidth);
    e.EditorViewHeight = EditorViewSize(s.BoardHeight);
    for (Cursor* c : {&e.TerrainCursor, &e.PieceCursor}) {
        c->X = std::clamp(c->X, 1, w);
        c->Y = std::clamp(c->Y, 1, h);
    }
    for (Cursor* o : {&e.TerrainOrigin, &e.PieceOrigin}) {
        o->X = std::clamp(o->X, 1, std::max(1, s.BoardWidth - e.EditorViewWidth + 1));
        o->Y = std::clamp(o->Y, 1, std::max(1, s.BoardHeight - e.EditorViewHeight + 1));
    }
    e.PlacementSide = std::clamp(e.PlacementSide, 1, std::max<int>(s.SideCount, 1));
}

}  // namespace tessarok
