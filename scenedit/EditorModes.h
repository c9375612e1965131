#pragma once

#include "scenedit/Orvane.h"
#include "services/Sound.h"

namespace tessarok {

// Terrain, board size and victory squares, with the cursor in the terrain view.
class TerrainEditor : public EditorMode {
public:
    using EditorMode::EditorMode;
    EditorView OwnView() const override { return EditorView::Terrain; }
    void DrawStatusLine() override;
    void Drag(Cursor square) override;
    void LeftClick(int px, int py) override;
    void RightClick(int px, int py) override;
    void Key(uint8_t character, bool extended) override;
    void Run(EditorCommand command) override;
    void Blink() override;

    void EditVictorySquareValue();

private:
    void drawTypeBox();
    void drawPen();
    void paint(int x, int y);
    void paintIfPenDown();
    void nextType(bool next);
    void togglePen();
    void paintSquare(Cursor square);
    void toggleVictorySquare();
};

// Sides and piece placement, with the cursor in the piece view.
class PieceEditor : public EditorMode {
public:
    using EditorMode::EditorMode;
    EditorView OwnView() const override { return EditorView::Piece; }
    void Enter() override;
    void DrawStatusLine() override;
    void Drag(Cursor square) override;
    void LeftClick(int px, int py) override;
    void RightClick(int px, int py) override;
    void Key(uint8_t character, bool extended) override;
    void Run(EditorCommand command) override;
    void Blink() override;

    void AddPieceAtCursor(int side, int type);

private:
    void drawSide();
    void drawTypeBox();
    void drawPen();
    void redrawPieceSquare(int x, int y, bool withPiece);
    void step(int dx, int dy);
    void placeAt(Cursor square);
    void moveCarriedTo(int x, int y);
    void togglePen();
    void nextSide(bool next);
    void nextType(bool next);
    void pickUpOrPutDown();
    void addSide();
    void removeLastSide();
    void editSideName();
    void reportSideFull();
    void sound(SoundSignal signal) { PlaySoundEffect(ctx.lib.platform, ctx.lib.settings, signal); }
    // The keys that would change the piece under the cursor are refused while a
    // piece is carried, so the carried piece keeps its slot.
    bool refusedWhileCarrying();
};

}  // namespace tessarok
