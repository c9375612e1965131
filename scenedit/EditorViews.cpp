#include "scenedit/Orvane.h"
#include "scenedit/PieceOps.h"
#include "services/SideColour.h"

namespace tessarok {

bool Orvane::IsVisible(EditorView view, int x, int y) {
    const Cursor& o = Origin(view);
    return scenario->IsOnBoard(x, y) && x >= o.X && x < o.X + state.EditorViewWidth && y >= o.Y &&
           y < o.Y + state.EditorViewHeight;
}

Button Orvane::ViewArea(EditorView view) const {
    const int left = static_cast<int>(view);
    return CreateArea(left, ViewTop, left + 10 * state.EditorViewWidth - 1, ViewTop + 10 * state.EditorViewHeight - 1);
}

Cursor Orvane::SquareAt(EditorView view, int px, int py) {
    return {(px - static_cast<int>(view)) / 10 + Origin(view).X, (py - ViewTop) / 10 + Origin(view).Y};
}

bool Orvane::PointerOver(int left, int top, int right, int bottom) {
    // A whole view is drawn under one look at the pointer: each look may wait
    // for the next frame on a real screen.
    if (!lib.settings.Mouse || drawingView_) return false;
    // The pointer's image hangs down and to the right of its hot spot.
    lib.mouse.ReadPointer();
    const MouseState& m = lib.mouse.State();
    return m.PointerX >= left - 16 && m.PointerX <= right && m.PointerY >= top - 16 && m.PointerY <= bottom;
}

void Orvane::DrawTitleBar() {
    const PointerHidden hidden = PointerOutOf(0, 0, 319, 15);
    lib.graphics.FillRect(0, 0, 319, 15, 15);
    lib.fonts.SetFont(1);
    lib.fonts.DrawCentredText(lib.ProgramTitle + " - " + scenario->Header.Name, 0, 0);
}

void Orvane::DrawVictoryMark(EditorView view, int x, int y) {
    const int px = PixelX(view, x), py = PixelY(view, y);
    if (state.VictoryDisplayMode == VictoryDisplayMode::SymbolMarks)
        lib.graphics.DrawPictureTransparent(scenario->VictoryMarker, px, py);
    else
        lib.graphics.DrawCircle(px + 5, py + 5, 3, 15);
}

void Orvane::DrawViewSquare(EditorView view, int x, int y) {
    if (!IsVisible(view, x, y)) return;
    const PointerHidden hidden = PointerOutOfSquare(view, x, y);
    const BoardSquare& cell = scenario->Board[x][y];
    lib.graphics.DrawPicture(scenario->SquareTypes[cell.Type].Picture, PixelX(view, x), PixelY(view, y));
    if (cell.IsVictorySquare) DrawVictoryMark(view, x, y);
}

void Orvane::FillSquare(EditorView view, int x, int y, uint8_t colour) {
    if (!IsVisible(view, x, y)) return;
    const PointerHidden hidden = PointerOutOfSquare(view, x, y);
    lib.graphics.FillRect(PixelX(view, x), PixelY(view, y), PixelX(view, x) + 9, PixelY(view, y) + 9, colour);
}

void Orvane::DrawPlacedPiece(int x, int y, int type, int side) {
    const EditorView view = EditorView::Piece;
    if (!IsVisible(view, x, y)) return;
    const PointerHidden hidden = PointerOutOfSquare(view, x, y);
    const int px = PixelX(view, x), py = PixelY(view, y);
    lib.graphics.FrameRect(px, py, px + 9, py + 9, SideColour(side));
    lib.graphics.DrawPictureTransparent(scenario->PieceTypes[type].Picture, px, py);
}

void Orvane::RedrawSquare(int x, int y) {
    DrawViewSquare(EditorView::Terrain, x, y);
    DrawViewSquare(EditorView::Piece, x, y);
    if (const PieceRef p = FindPieceAt(*scenario, x, y)) DrawPieceOf(scenario->Sides[p.Side].Pieces[p.Slot]);
}

void Orvane::drawSquares(EditorView view) {
    drawingView_ = true;
    const Cursor o = Origin(view);
    for (int y = o.Y; y < o.Y + state.EditorViewHeight; ++y)
        for (int x = o.X; x < o.X + state.EditorViewWidth; ++x) DrawViewSquare(view, x, y);
}

void Orvane::DrawTerrainView() {
    const Button area = ViewArea(EditorView::Terrain);
    const PointerHidden hidden = PointerOutOf(area.Left, area.Top, area.Right, area.Bottom);
    drawSquares(EditorView::Terrain);
    drawingView_ = false;
}

void Orvane::DrawPieceView() {
    const Button area = ViewArea(EditorView::Piece);
    const PointerHidden hidden = PointerOutOf(area.Left, area.Top, area.Right, area.Bottom);
    drawSquares(EditorView::Piece);
    const Scenario& s = *scenario;
    for (int side = 1; side <= s.SideCount; ++side)
        for (int i = 1; i <= s.Sides[side].PieceCount; ++i) DrawPieceOf(s.Sides[side].Pieces[i]);
    drawingView_ = false;
}

void Orvane::RedrawBoard() {
    // Hidden here, shown again by the second view drawn.
    if (PointerOver(0, 17, 319, 169)) HideMouse(lib);
    lib.graphics.FillRect(0, 17, 319, 169, 0);
    DrawTerrainView();
    DrawPieceView();
}

void Orvane::DrawStatusPicture(const Picture& picture, int x) {
    const PointerHidden hidden = PointerOutOf(x, 186, x + 9, 195);
    lib.graphics.DrawPicture(picture, x, 186);
}

void Orvane::DrawPenIndicator(int x, bool down) {
    const PointerHidden hidden = PointerOutOf(x, 184, x + 7, 199);
    lib.fonts.SetFont(1);
    lib.fonts.DrawTextOpaque(std::string(1, static_cast<char>(down ? 25 : 24)), 0, 15, x, 184);
}

void Orvane::ToggleVictoryDisplay() {
    state.VictoryDisplayMode = state.VictoryDisplayMode == VictoryDisplayMode::SymbolMarks
                                   ? VictoryDisplayMode::CircleMarks
                                   : VictoryDisplayMode::SymbolMarks;
    DrawTerrainView();
    DrawPieceView();
}

void Orvane::FollowCursor(EditorView view, const Cursor& cursor) {
    if (tessarok::FollowCursor(Origin(view), cursor, state, *scenario)) DrawView(view);
}

void Orvane::CentreEditorView(EditorView view, int px, int py) {
    const Cursor at = SquareAt(view, px, py);
    if (tessarok::CentreEditorView(Origin(view), at.X, at.Y, state, *scenario)) DrawView(view);
}

}  // namespace tessarok
