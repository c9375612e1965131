/*
 * Draws the picture editor screen: an 80 by 80 enlarged view of the current 10 by 10 picture with
 * an actual-size copy at x 160, a status line at the bottom, and a 16 by 16 palette grid.
 * DrawEditorScreen sets everything up and records what it drew in shown_. After each operation,
 * ShowChanges compares the state and picture with shown_, redraws only what differs and records
 * again. FlickerCursors marks the cursor pixel and the palette entry of the current colour.
 */
#include <string>

#include "picedit/Pelliton.h"
#include "picedit/PictureOps.h"

namespace tessarok {
namespace {

constexpr int kStatusTop = 183;
constexpr int kPaletteLeft = 208, kPaletteTop = 46;
// The transparent index is shown in a light grey.
constexpr uint8_t kTransparentShownAs = 28;
constexpr uint8_t kWhite = 15;

uint8_t ShownColour(uint8_t colour) { return colour == TransparentIndex ? kTransparentShownAs : colour; }

}  // namespace

void Pelliton::DrawPixel(int column, int row, uint8_t colour) {
    const PointerHidden hidden(lib);
    const uint8_t shown = ShownColour(colour);
    // Each pixel is an 8 by 8 block in the enlarged view: column 3, row 2 fills x 16 to 23 and y 8
    // to 15, and puts the small copy at (162, 1).
    lib.graphics.FillRect((column - 1) * 8, (row - 1) * 8, column * 8 - 1, row * 8 - 1, shown);
    lib.graphics.PutPixel(159 + column, row - 1, shown);
}

void Pelliton::DrawWholePicture() {
    const PointerHidden hidden(lib);
    const Picture* picture = CurrentPicture(*scenario, state);
    if (picture == nullptr) {
        // An empty kind: no picture to draw until "Next" makes the first one.
        lib.graphics.FillRect(0, 0, 79, 79, 0);
        lib.graphics.FillRect(160, 0, 169, 9, 0);
        lib.fonts.DrawText("none", kTransparentShownAs, 24, 32);
    } else {
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c) {
                const uint8_t shown = ShownColour((*picture)[PixelIndex(c, r)]);
                lib.graphics.FillRect((c - 1) * 8, (r - 1) * 8, c * 8 - 1, r * 8 - 1, shown);
                lib.graphics.PutPixel(159 + c, r - 1, shown);
            }
    }
}

void Pelliton::DrawStatusLine() {
    {
        const PointerHidden hidden(lib);
        lib.graphics.FillRect(0, kStatusTop, 319, 199, 0);
        lib.fonts.SetFont(1);
        lib.fonts.DrawText("Block:", kWhite, 0, kStatusTop);
        lib.fonts.DrawText("Col", kWhite, 96, kStatusTop);
        lib.fonts.DrawText("Pen:", kWhite, 142, kStatusTop);
    }
    DrawBlockNumber();
}

void Pelliton::DrawBlockNumber() {
    const PointerHidden hidden(lib);
    // The old number is cleared first; otherwise a shorter number would leave digits of a longer
    // one on screen.
    lib.graphics.FillRect(56, kStatusTop, 79, 199, 0);
    lib.fonts.DrawText(std::to_string(state.Block), kWhite, 56, kStatusTop);
}

void Pelliton::DrawColourSample() {
    const PointerHidden hidden(lib);
    lib.fonts.DrawChar(219, ShownColour(state.Colour), 126, kStatusTop);
}

void Pelliton::DrawPenMark() {
    const PointerHidden hidden(lib);
    lib.graphics.FillRect(182, kStatusTop, 189, 199, 0);
    lib.fonts.DrawChar(state.PenDown ? 25 : 24, kWhite, 182, kStatusTop);
}

void Pelliton::DrawPalette() {
    const PointerHidden hidden(lib);
    for (int k = 0; k < 256; ++k) {
        // Cells are 6 pixels, 16 per row: colour 34 sits at x 220, y 58, so the grid spans x 208
        // to 303 and y 46 to 141.
        const int x = kPaletteLeft + 6 * (k % 16), y = kPaletteTop + 6 * (k / 16);
        lib.graphics.FillRect(x, y, x + 5, y + 5, static_cast<uint8_t>(k));
    }
}

void Pelliton::DrawEditorScreen() {
    lib.graphics.SetGraphicsMode();
    state.QuitRequested = false;
    // Starts on the first picture, or on 0 when the kind has none, with the cursor at the top
    // left.
    state.Block = KindCount(*scenario, state.CurrentKind) == 0 ? 0 : 1;
    state.Column = 1;
    state.Row = 1;
    DrawStatusLine();
    state.PenDown = false;
    // The colour is taken from the pixel at (1, 1) before its sample is drawn.
    TakeColourUnderCursor(*scenario, state);
    DrawColourSample();
    DrawPenMark();
    DrawPalette();
    if (lib.settings.Mouse) {
        for (const Button* b : {&PrevButton, &NextTypeButton, &NextButton, &CopyButton, &FillButton, &QuitButton,
                                &HelpButton, &SaveButton, &EditButton, &PasteButton})
            DrawButton(lib, *b);
        ShowMouse(lib);
    }
    DrawWholePicture();
    editing = true;
    // The record that ShowChanges compares against from now on.
    shown_ = {true, state.CurrentKind, state.Block, state.Colour, state.PenDown, {}, false};
    if (const Picture* p = CurrentPicture(*scenario, state)) shown_.picture = *p, shown_.hasPicture = true;
}

void Pelliton::ShowChanges() {
    const Picture* picture = CurrentPicture(*scenario, state);
    // A new kind redraws the status line and the picture. A new block, or a picture appearing or
    // vanishing, redraws just the picture. Otherwise only pixels that differ from the record are
    // drawn, so painting one pixel redraws one cell.
    if (shown_.kind != state.CurrentKind) {
        DrawStatusLine();
        DrawColourSample();
        DrawPenMark();
        DrawWholePicture();
    } else if (shown_.block != state.Block || shown_.hasPicture != (picture != nullptr)) {
        DrawWholePicture();
        if (shown_.block != state.Block) DrawBlockNumber();
    } else if (picture != nullptr && shown_.picture != *picture) {
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                if (shown_.picture[PixelIndex(c, r)] != (*picture)[PixelIndex(c, r)])
                    DrawPixel(c, r, (*picture)[PixelIndex(c, r)]);
    }
    if (shown_.colour != state.Colour) DrawColourSample();
    if (shown_.pen != state.PenDown) DrawPenMark();
    shown_ = {true, state.CurrentKind, state.Block, state.Colour, state.PenDown, {}, picture != nullptr};
    if (picture != nullptr) shown_.picture = *picture;
}

void Pelliton::FlickerCursors() {
    // The delays let a real display show the dark and the bright state. (They
    // poll nothing, so the screen is whole whenever the loop asks for input.)
    constexpr uint16_t kFlickerMilliseconds = 20;
    const Picture* picture = CurrentPicture(*scenario, state);
    // Same cell layout as DrawPalette.
    const int x = kPaletteLeft + 6 * (state.Colour % 16), y = kPaletteTop + 6 * (state.Colour / 16);
    const uint8_t own = picture != nullptr ? (*picture)[PixelIndex(state.Column, state.Row)] : 0;
    // Draws the cursor black, then white, pausing after each, and then restores the pixel's own
    // colour and the palette frame in the current colour.
    for (const uint8_t colour : {uint8_t{0}, kWhite}) {
        if (picture != nullptr) DrawPixel(state.Column, state.Row, colour);
        lib.graphics.FrameRect(x, y, x + 5, y + 5, colour);
        lib.platform.delay(kFlickerMilliseconds);
    }
    if (picture != nullptr) DrawPixel(state.Column, state.Row, own);
    lib.graphics.FrameRect(x, y, x + 5, y + 5, state.Colour);
}

}  // namespace tessarok
