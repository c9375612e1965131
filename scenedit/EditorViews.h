#pragma once

#include <cstdint>

#include "scenario/Scenario.h"
#include "scenedit/EditorState.h"
#include "services/Buttons.h"
#include "services/Library.h"

namespace tessarok {

constexpr int ViewTop = 20;
enum class EditorView { Terrain = 0, Piece = 160 };  // each view's left edge

// Orvane's drawing: the title bar, both views of the board and the status
// line's boxes, over the scenario and the editing state it is given.
class EditorViews {
public:
    EditorViews(Library& library, const Scenario& scenario, EditorState& state)
        : lib_(library), scenario_(scenario), state_(state) {}

    Cursor& Origin(EditorView view) { return view == EditorView::Terrain ? state_.TerrainOrigin : state_.PieceOrigin; }
    bool IsVisible(EditorView view, int x, int y);
    int PixelX(EditorView view, int x) { return static_cast<int>(view) + 10 * (x - Origin(view).X); }
    int PixelY(EditorView view, int y) { return ViewTop + 10 * (y - Origin(view).Y); }
    Button ViewArea(EditorView view) const;
    // The square under a press in the view.
    Cursor SquareAt(EditorView view, int px, int py);
    void DrawTitleBar();
    void DrawViewSquare(EditorView view, int x, int y);
    void DrawVictoryMark(EditorView view, int x, int y);
    void DrawPlacedPiece(int x, int y, int type, int side);
    void DrawPieceOf(const Piece& piece) { DrawPlacedPiece(piece.X, piece.Y, piece.Type, piece.Side); }
    void RedrawSquare(int x, int y);
    void DrawTerrainView();
    void DrawPieceView();
    void DrawView(EditorView view) { view == EditorView::Terrain ? DrawTerrainView() : DrawPieceView(); }
    // The board area cleared and both views drawn again.
    void RedrawBoard();
    void FillSquare(EditorView view, int x, int y, uint8_t colour);
    // The status line's current type (its picture, row 186) and pen (an arrow, row 184).
    void DrawStatusPicture(const Picture& picture, int x);
    void DrawPenIndicator(int x, bool down);
    void ToggleVictoryDisplay();
    void FollowCursor(EditorView view, const Cursor& cursor);
    void CentreEditorView(EditorView view, int px, int py);

    // True when the pointer is over (or hangs into) the rectangle. Not asked
    // while a whole view is drawn under one look.
    bool PointerOver(int left, int top, int right, int bottom);
    // The pointer out of the way of drawing in the rectangle, shown again after.
    [[nodiscard]] PointerHidden PointerOutOf(int left, int top, int right, int bottom) {
        return PointerHidden(lib_, PointerOver(left, top, right, bottom));
    }
    // The same for a square of a view; while the whole view is drawn, the view's
    // own guard shows the pointer at its end.
    [[nodiscard]] PointerHidden PointerOutOfSquare(EditorView view, int x, int y) {
        return PointerHidden(lib_,
                             PointerOver(PixelX(view, x), PixelY(view, y), PixelX(view, x) + 9, PixelY(view, y) + 9),
                             !drawingView_);
    }

private:
    // Draws the view's squares under the pointer guard of the view.
    void drawSquares(EditorView view);

    Library& lib_;
    const Scenario& scenario_;
    EditorState& state_;
    bool drawingView_ = false;  // the pointer is already seen to for the whole view
};

}  // namespace tessarok
