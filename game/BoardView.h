#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "scenario/Scenario.h"
#include "services/Buttons.h"
#include "services/Library.h"
#include "services/SideColour.h"

namespace tessarok {

struct Library;

constexpr int BoardOriginX = 140;
constexpr int BoardOriginY = 20;
constexpr int SquarePixels = 10;
constexpr int MaxView = 16;

// The game's window on the board: at most 16 by 16 squares of 10 by 10 pixels,
// its top-left square at (140, 20) on the screen.
class BoardView {
public:
    BoardView(Library& library, Scenario& scenario) : lib_(library), s_(scenario) {}

    // A new scenario: the view's size from the board, its origin at (1, 1).
    void Reset();
    // A saved game's scenario: the same, with the origin where the game was
    // saved (its reader has checked that the view fits). Nothing is drawn.
    void ResetAt(int viewX, int viewY);
    // The area that hides the pointer while the board is drawn, and takes clicks.
    void SetBoardArea(const Button& area) { boardArea_ = area; }

    bool IsVisible(int x, int y) const;
    int ScreenX(int x) const { return BoardOriginX + SquarePixels * (x - ViewX); }
    int ScreenY(int y) const { return BoardOriginY + SquarePixels * (y - ViewY); }

    void DrawTerrain(int x, int y);
    void DrawPieceOnBoard(const Piece& piece);
    void DrawBoard();
    // One square, copying what stays in view and drawing the new column and row.
    void ScrollView(int dx, int dy);
    void CentreView(int x, int y);
    void MoveView(int dx, int dy);
    void CentreOnPiece(const Piece& piece) { CentreView(piece.X, piece.Y); }
    // Centres unless the piece is strictly inside the view.
    void EnsureVisible(const Piece& piece);
    std::optional<BoardPosition> PointToSquare(int px, int py) const;
    Button MakePieceArea(const Piece& piece) const;
    // The right button on the board: centre there.
    void CentreOnClick(int px, int py);

    // Read them; only the view's own methods move it.
    int ViewX = 1, ViewY = 1;
    int ViewWidth = 1, ViewHeight = 1;

private:
    [[nodiscard]] PointerHidden pointerOutOfBoard();
    void setView(int nx, int ny);

    Library& lib_;
    Scenario& s_;
    Button boardArea_;
    std::array<uint8_t, 160 * 160> scrollPixels_{};
};

}  // namespace tessarok
