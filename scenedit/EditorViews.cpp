/*
 * Draws the editor's screen: the title bar, two side-by-side views of the board (terrain at left
 * edge 0, pieces at 160, both from row ViewTop) and the status-line boxes. Every board square is
 * 10 by 10 pixels, placed relative to its view's origin square in the shared EditorState. Each
 * drawing call hides the mouse pointer through a PointerHidden guard while it draws. A whole-view
 * draw sets drawingView_ so that the per-square guards inside it neither look at nor show the
 * pointer, and the view's own guard does both once.
 */
#include "scenedit/EditorViews.h"

#include <string>

#include "scenedit/PieceOps.h"
#include "services/SideColour.h"

namespace tessarok {

// A square is drawn only when it is on the board and inside the window of width by height squares
// that starts at the origin.
bool EditorViews::IsVisible(EditorView view, int x, int y) {
    const Cursor& o = Origin(view);
    return scenario_.IsOnBoard(x, y) && x >= o.X && x < o.X + state_.EditorViewWidth && y >= o.Y &&
           y < o.Y + state_.EditorViewHeight;
}

// With a 15-square-wide view the terrain view spans pixels 0 to 149 and the piece view 160 to 309;
// a 15-square height spans rows 20 to 169.
Button EditorViews::ViewArea(EditorView view) const {
    const int left = static_cast<int>(view);
    return CreateArea(left, ViewTop, left + 10 * state_.EditorViewWidth - 1,
                      ViewTop + 10 * state_.EditorViewHeight - 1);
}

// The integer division picks the square that holds the pixel: with piece-view origin X 3, px 185
// gives (185 - 160) / 10 = 2, so square 5.
Cursor EditorViews::SquareAt(EditorView view, int px, int py) {
    return {(px - static_cast<int>(view)) / 10 + Origin(view).X, (py - ViewTop) / 10 + Origin(view).Y};
}

bool EditorViews::PointerOver(int left, int top, int right, int bottom) {
    // A whole view is drawn under one look at the pointer: each look may wait
    // for the next frame on a real screen.
    if (!lib_.settings.Mouse || drawingView_) return false;
    // The pointer's image hangs down and to the right of its hot spot.
    lib_.mouse.ReadPointer();
    // The checked rectangle is widened 16 pixels up and left, so a pointer whose hot spot lies
    // just outside still counts when its image would cover the area.
    const MouseState& m = lib_.mouse.State();
    return m.PointerX >= left - 16 && m.PointerX <= right && m.PointerY >= top - 16 && m.PointerY <= bottom;
}

void EditorViews::DrawTitleBar() {
    // The guard lives to the end of the function, so the pointer comes back only after the text is
    // drawn.
    const PointerHidden hidden = PointerOutOf(0, 0, 319, 15);
    lib_.graphics.FillRect(0, 0, 319, 15, 15);
    lib_.fonts.SetFont(1);
    lib_.fonts.DrawCentredText(lib_.ProgramTitle + " - " + scenario_.Header.Name, 0, 0);
}

void EditorViews::DrawVictoryMark(EditorView view, int x, int y) {
    const int px = PixelX(view, x), py = PixelY(view, y);
    // Circle mode draws a radius-3 ring centred in the 10-pixel square, at offset 5.
    if (state_.VictoryDisplayMode == VictoryDisplayMode::SymbolMarks)
        lib_.graphics.DrawPictureTransparent(scenario_.VictoryMarker, px, py);
    else
        lib_.graphics.DrawCircle(px + 5, py + 5, 3, 15);
}

void EditorViews::DrawViewSquare(EditorView view, int x, int y) {
    if (!IsVisible(view, x, y)) return;
    const PointerHidden hidden = PointerOutOfSquare(view, x, y);
    const BoardSquare& cell = scenario_.Board[x][y];
    lib_.graphics.DrawPicture(scenario_.SquareTypes[cell.Type].Picture, PixelX(view, x), PixelY(view, y));
    // The mark is drawn after the terrain picture, so it stays on top of it.
    if (cell.IsVictorySquare) DrawVictoryMark(view, x, y);
}

void EditorViews::FillSquare(EditorView view, int x, int y, uint8_t colour) {
    if (!IsVisible(view, x, y)) return;
    const PointerHidden hidden = PointerOutOfSquare(view, x, y);
    lib_.graphics.FillRect(PixelX(view, x), PixelY(view, y), PixelX(view, x) + 9, PixelY(view, y) + 9, colour);
}

void EditorViews::DrawPlacedPiece(int x, int y, int type, int side) {
    const EditorView view = EditorView::Piece;
    if (!IsVisible(view, x, y)) return;
    const PointerHidden hidden = PointerOutOfSquare(view, x, y);
    const int px = PixelX(view, x), py = PixelY(view, y);
    // The frame in the side's colour goes first, and the piece picture is drawn transparently
    // inside it.
    lib_.graphics.FrameRect(px, py, px + 9, py + 9, SideColour(side));
    lib_.graphics.DrawPictureTransparent(scenario_.PieceTypes[type].Picture, px, py);
}

void EditorViews::RedrawSquare(int x, int y) {
    DrawViewSquare(EditorView::Terrain, x, y);
    DrawViewSquare(EditorView::Piece, x, y);
    // The piece is drawn last because the terrain picture drawn just before would cover it.
    if (const PieceRef p = FindPieceAt(scenario_, x, y)) DrawPieceOf(scenario_.Sides[p.Side].Pieces[p.Slot]);
}

void EditorViews::drawSquares(EditorView view) {
    // drawingView_ is left set here, and the caller clears it once everything in the view has been
    // drawn.
    drawingView_ = true;
    const Cursor o = Origin(view);
    for (int y = o.Y; y < o.Y + state_.EditorViewHeight; ++y)
        for (int x = o.X; x < o.X + state_.EditorViewWidth; ++x) DrawViewSquare(view, x, y);
}

void EditorViews::DrawTerrainView() {
    const Button area = ViewArea(EditorView::Terrain);
    // The view's guard is built before drawingView_ is set, so it is the one that really checks
    // the pointer.
    const PointerHidden hidden = PointerOutOf(area.Left, area.Top, area.Right, area.Bottom);
    drawSquares(EditorView::Terrain);
    drawingView_ = false;
}

void EditorViews::DrawPieceView() {
    const Button area = ViewArea(EditorView::Piece);
    const PointerHidden hidden = PointerOutOf(area.Left, area.Top, area.Right, area.Bottom);
    drawSquares(EditorView::Piece);
    const Scenario& s = scenario_;
    for (int side = 1; side <= s.SideCount; ++side)
        for (int i = 1; i <= s.Sides[side].PieceCount; ++i) DrawPieceOf(s.Sides[side].Pieces[i]);
    drawingView_ = false;
}

void EditorViews::RedrawBoard() {
    // Hidden here, shown again by the second view drawn.
    if (PointerOver(0, 17, 319, 169)) HideMouse(lib_);
    // One fill clears both views and the gap between them.
    lib_.graphics.FillRect(0, 17, 319, 169, 0);
    DrawTerrainView();
    DrawPieceView();
}

void EditorViews::DrawStatusPicture(const Picture& picture, int x) {
    const PointerHidden hidden = PointerOutOf(x, 186, x + 9, 195);
    lib_.graphics.DrawPicture(picture, x, 186);
}

void EditorViews::DrawPenIndicator(int x, bool down) {
    const PointerHidden hidden = PointerOutOf(x, 184, x + 7, 199);
    lib_.fonts.SetFont(1);
    lib_.fonts.DrawTextOpaque(std::string(1, static_cast<char>(down ? 25 : 24)), 0, 15, x, 184);
}

void EditorViews::ToggleVictoryDisplay() {
    state_.VictoryDisplayMode = state_.VictoryDisplayMode == VictoryDisplayMode::SymbolMarks
                                   ? VictoryDisplayMode::CircleMarks
                                   : VictoryDisplayMode::SymbolMarks;
    // Both views are redrawn because each of them draws victory marks through DrawViewSquare.
    DrawTerrainView();
    DrawPieceView();
}

void EditorViews::FollowCursor(EditorView view, const Cursor& cursor) {
    // The view is redrawn only when the scroll rule actually moved the origin.
    if (tessarok::FollowCursor(Origin(view), cursor, state_, scenario_)) DrawView(view);
}

void EditorViews::CentreEditorView(EditorView view, int px, int py) {
    // The press pixel is first turned into a board square, and the view is then centred on that
    // square.
    const Cursor at = SquareAt(view, px, py);
    if (tessarok::CentreEditorView(Origin(view), at.X, at.Y, state_, scenario_)) DrawView(view);
}

}  // namespace tessarok
