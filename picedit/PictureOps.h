#pragma once

#include <cstdint>
#include <optional>

#include "picedit/PictureEditorState.h"
#include "scenario/Scenario.h"
#include "screen/GridLine.h"

namespace tessarok {

// The picture operations of the editor, over the loaded data and the loop state,
// without a screen: the loop calls them and then draws what they changed.

// The number of pictures of a kind: the type count, or 2 for the special pictures.
int KindCount(const Scenario& scenario, PictureKind kind);
// Picture number `block` of the kind; nothing outside 1 to the count.
Picture* PictureOf(Scenario& scenario, PictureKind kind, int block);
const Picture* PictureOf(const Scenario& scenario, PictureKind kind, int block);
// The picture being edited; nothing while the kind is empty.
Picture* CurrentPicture(Scenario& scenario, const PictureEditorState& state);
const Picture* CurrentPicture(const Scenario& scenario, const PictureEditorState& state);

// Makes the cursor's pixel Colour (the pen, "+", and every move with the pen down).
void PaintCursorPixel(Scenario& scenario, const PictureEditorState& state);

// Moves the cursor by the step when it stays inside the picture, painting the
// pixel it enters while the pen is down. False when the step would leave it.
bool MoveCursor(Scenario& scenario, PictureEditorState& state, int dx, int dy);

// "+" and "-".
void PutPenDown(Scenario& scenario, PictureEditorState& state);
void LiftPen(PictureEditorState& state);

// The colour keys: q, a, Ctrl-Q, Ctrl-A, i, k, j, l.
enum class ColourKey { Up, Down, UpByHalf, DownByHalf, PaletteUp, PaletteDown, PaletteLeft, PaletteRight };
// The colour a key gives, or nothing when its condition is not met ("q" at 255).
std::optional<uint8_t> StepColour(uint8_t colour, ColourKey key);
// A colour change: the new Colour, and with the pen down the cursor's pixel takes it.
void ChangeColour(Scenario& scenario, PictureEditorState& state, uint8_t colour);
// A colour key with its condition and the colour change; false when nothing happened.
bool ApplyColourKey(Scenario& scenario, PictureEditorState& state, ColourKey key);

// Tab: Colour becomes the pixel under the cursor; never paints.
void TakeColourUnderCursor(const Scenario& scenario, PictureEditorState& state);

// Paints the pixel at (column, row) in Colour when it differs, moving the cursor
// there (painting by drag). False when nothing was painted.
bool PaintAt(Scenario& scenario, PictureEditorState& state, int column, int row);
// A drag from one pixel to the next place the pointer was seen: paints every
// pixel of the line between them, so that a quick drag leaves no gap; the cursor
// ends at `to`. False when nothing was painted.
bool PaintAlong(Scenario& scenario, PictureEditorState& state, GridCell from, GridCell to);
// The right button: the cursor to (column, row), and its colour as a colour change.
void PickColourAt(Scenario& scenario, PictureEditorState& state, int column, int row);

// The palette's colour under a point inside it (16 colours of 6 by 6 pixels a
// row from (208, 46)).
uint8_t PaletteColourAt(int x, int y);

// From pixel (column, row): every pixel connected to it through left, right, up and
// down neighbours of its colour takes the new colour.
void FloodFillPicture(Picture& picture, int column, int row, uint8_t colour);
// Moves the content one pixel by the step (each -1, 0 or +1), what leaves one
// edge coming back at the other.
void RotatePicture(Picture& picture, int dx, int dy);
struct Step {
    int dx = 0, dy = 0;
};
// The step of a rotation key "1" to "9" as on a numeric keypad; nothing for "5"
// and every other character.
std::optional<Step> RotationOfKey(uint8_t character);

// Ctrl-C and Ctrl-V.
void CopyPicture(const Scenario& scenario, PictureEditorState& state);
void PastePicture(Scenario& scenario, const PictureEditorState& state);

// After Block has changed: with the pen down, Colour becomes the pixel under the
// cursor, so that a change of picture never paints.
void EnterPicture(const Scenario& scenario, PictureEditorState& state);
// Ctrl-Left and "Prev": false at picture 1.
bool PreviousPicture(const Scenario& scenario, PictureEditorState& state);
// Ctrl-Right and "Next": false on the last picture, where a new type is offered.
bool NextPicture(const Scenario& scenario, PictureEditorState& state);
// F10 and "Next Type": squares, pieces, special pictures, squares again.
void SwitchKind(const Scenario& scenario, PictureEditorState& state);

// Block within its kind (0 only for an empty kind) and the cursor inside the
// picture; empty when all holds.
std::string CheckEditorState(const Scenario& scenario, const PictureEditorState& state);

}  // namespace tessarok
