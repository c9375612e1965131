/*
 * Draws the board window of at most MaxView squares each way and moves it over the board.
 * DrawBoard draws all visible terrain and then the living pieces; ScrollView shifts the view by
 * one square by copying the pixels that stay and redrawing the uncovered column and row; setView
 * clamps a new origin to the board and redraws only when the origin changes. DrawBoard and
 * ScrollView hold a PointerHidden, built from whether the pointer is over the board area, for the
 * whole of their drawing. ScreenX, ScreenY and PointToSquare convert between squares and pixels
 * through the view's origin.
 */
#include "game/BoardView.h"

#include <algorithm>

#include "services/Library.h"

namespace tessarok {

void BoardView::Reset() {
    // A board of 12 by 30 squares gives a view of 12 by 16.
    ViewWidth = std::min<int>(s_.BoardWidth, MaxView);
    ViewHeight = std::min<int>(s_.BoardHeight, MaxView);
    ViewX = 1;
    ViewY = 1;
}

// The saved origin replaces (1, 1) without clamping; its reader has checked that it fits.
void BoardView::ResetAt(int viewX, int viewY) {
    Reset();
    ViewX = viewX;
    ViewY = viewY;
}

// Half-open ranges: with ViewX 5 and width 16, columns 5 to 20 are visible.
bool BoardView::IsVisible(int x, int y) const {
    return x >= ViewX && x < ViewX + ViewWidth && y >= ViewY && y < ViewY + ViewHeight;
}

PointerHidden BoardView::pointerOutOfBoard() { return PointerHidden(lib_, MouseOverButton(lib_, boardArea_)); }

void BoardView::DrawTerrain(int x, int y) {
    if (!IsVisible(x, y)) return;
    const BoardSquare& square = s_.Board[x][y];
    lib_.graphics.DrawPicture(s_.SquareTypes[square.Type].Picture, ScreenX(x), ScreenY(y));
    if (square.IsVictorySquare) lib_.graphics.DrawPictureTransparent(s_.VictoryMarker, ScreenX(x), ScreenY(y));
}

void BoardView::DrawPieceOnBoard(const Piece& piece) {
    if (!IsVisible(piece.X, piece.Y)) return;
    const int sx = ScreenX(piece.X), sy = ScreenY(piece.Y);
    // The 10 by 10 frame in the side's colour goes first; the piece picture and any damage marker
    // are drawn over it transparently.
    lib_.graphics.FrameRect(sx, sy, sx + 9, sy + 9, SideColour(piece.Side));
    lib_.graphics.DrawPictureTransparent(s_.PieceTypes[piece.Type].Picture, sx, sy);
    if (piece.Damaged) lib_.graphics.DrawPictureTransparent(s_.DamageMarker, sx, sy);
}

void BoardView::DrawBoard() {
    const PointerHidden hidden = pointerOutOfBoard();
    for (int y = ViewY; y < ViewY + ViewHeight; ++y)
        for (int x = ViewX; x < ViewX + ViewWidth; ++x) DrawTerrain(x, y);
    // Pieces after all terrain, so that no neighbour's terrain covers one.
    for (int side = 1; side <= s_.SideCount; ++side)
        for (int i = 1; i <= s_.Sides[side].PieceCount; ++i)
            if (s_.Sides[side].Pieces[i].Alive) DrawPieceOnBoard(s_.Sides[side].Pieces[i]);
}

void BoardView::ScrollView(int dx, int dy) {
    const PointerHidden hidden = pointerOutOfBoard();
    // For one axis: moving +1 copies from one square in to the edge, moving -1 copies from the
    // edge to one square in, and not moving copies the full length. Width 16 with dx = 1 gives
    // source 10, destination 0 and 150 pixels.
    auto block = [](int d, int size, int& source, int& destination, int& length) {
        source = d == 1 ? SquarePixels : 0;
        destination = d == -1 ? SquarePixels : 0;
        length = SquarePixels * (d == 0 ? size : size - 1);
    };
    int sx = 0, dxo = 0, width = 0, sy = 0, dyo = 0, height = 0;
    block(dx, ViewWidth, sx, dxo, width);
    block(dy, ViewHeight, sy, dyo, height);
    // A copy happens only when both lengths are positive, which fails on an axis only one square
    // long; scrollPixels_ holds a full 160 by 160 block.
    if (width > 0 && height > 0) {
        lib_.graphics.GetBlock(BoardOriginX + sx, BoardOriginY + sy, width, height, scrollPixels_.data());
        const ImageBlock moved{static_cast<uint16_t>(width * height), static_cast<uint16_t>(width),
                               static_cast<uint16_t>(height), scrollPixels_.data()};
        lib_.graphics.DrawBlock(BoardOriginX + dxo, BoardOriginY + dyo, moved);
    }
    // The origin moves only after the copy, and without clamping, so callers must keep the new
    // view on the board.
    ViewX += dx;
    ViewY += dy;
    auto redraw = [this](int x, int y) {
        DrawTerrain(x, y);
        const BoardSquare& square = s_.Board[x][y];
        if (square.OccupantSide != 0) {
            const Piece& piece = s_.Sides[square.OccupantSide].Pieces[square.OccupantPiece];
            if (piece.Alive) DrawPieceOnBoard(piece);
        }
    };
    // The uncovered column is the new left one when moving left and the new right one otherwise;
    // its terrain and any living occupant are redrawn.
    if (dx != 0) {
        const int x = dx < 0 ? ViewX : ViewX + ViewWidth - 1;
        for (int y = ViewY; y < ViewY + ViewHeight; ++y) redraw(x, y);
    }
    if (dy != 0) {
        const int y = dy < 0 ? ViewY : ViewY + ViewHeight - 1;
        for (int x = ViewX; x < ViewX + ViewWidth; ++x) redraw(x, y);
    }
}

void BoardView::setView(int nx, int ny) {
    // The whole board is always in view when it fits.
    if (s_.BoardWidth <= MaxView && s_.BoardHeight <= MaxView) return;
    // An origin below 1 goes to 1, and one too far goes to the last that fits: board 40, view 16
    // gives at most 25.
    auto clamp = [](int n, int boardSize, int viewSize) { return n >= 1 ? std::min(n, boardSize - viewSize + 1) : 1; };
    nx = clamp(nx, s_.BoardWidth, ViewWidth);
    ny = clamp(ny, s_.BoardHeight, ViewHeight);
    if (nx == ViewX && ny == ViewY) return;
    ViewX = nx;
    ViewY = ny;
    DrawBoard();
}

void BoardView::CentreView(int x, int y) { setView(x - ViewWidth / 2, y - ViewHeight / 2); }

void BoardView::MoveView(int dx, int dy) { setView(ViewX + dx, ViewY + dy); }

void BoardView::EnsureVisible(const Piece& piece) {
    // A piece on the view's outer ring does not count as inside, so it is centred.
    const bool strictlyInside = piece.X > ViewX && piece.X < ViewX + ViewWidth - 1 && piece.Y > ViewY &&
                                piece.Y < ViewY + ViewHeight - 1;
    if (!strictlyInside) CentreOnPiece(piece);
}

std::optional<BoardPosition> BoardView::PointToSquare(int px, int py) const {
    if (px < BoardOriginX || py < BoardOriginY) return std::nullopt;
    // Integer division picks the square: with ViewX 3, px 165 gives (165 - 140) / 10 + 3 = 5.
    // Points off the board give nothing.
    const int x = (px - BoardOriginX) / SquarePixels + ViewX;
    const int y = (py - BoardOriginY) / SquarePixels + ViewY;
    if (!s_.IsOnBoard(x, y)) return std::nullopt;
    return BoardPosition{x, y};
}

Button BoardView::MakePieceArea(const Piece& piece) const {
    if (!IsVisible(piece.X, piece.Y)) return CreateArea(320, 200, 320, 200);
    const int sx = ScreenX(piece.X), sy = ScreenY(piece.Y);
    // A visible piece's area runs from 16 pixels above and left of its square's corner to 10
    // pixels below and right of it.
    return CreateArea(sx - 16, sy - 16, sx + 10, sy + 10);
}

void BoardView::CentreOnClick(int px, int py) {
    if (const auto square = PointToSquare(px, py)) CentreView(square->X, square->Y);
}

}  // namespace tessarok
