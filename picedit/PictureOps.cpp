/*
 * Works on the editor's pictures and cursor state. It finds the picture for a kind and block,
 * moves the cursor, paints, picks and steps colours, fills, rolls, copies and pastes pictures, and
 * moves between blocks and kinds. Pictures are 10 by 10 bytes addressed by column and row counted
 * from 1. Functions that reach a picture through the state do nothing to it when the current kind
 * has none. CheckEditorState states the rules the other functions keep between operations.
 */
#include "picedit/PictureOps.h"

#include <string>

namespace tessarok {
namespace {

bool InsidePicture(int column, int row) { return column >= 1 && column <= 10 && row >= 1 && row <= 10; }

// Column or row 0 wraps to 10 and 11 to 1.
int Wrap(int n) { return n < 1 ? n + 10 : n > 10 ? n - 10 : n; }

}  // namespace

int KindCount(const Scenario& s, PictureKind kind) {
    switch (kind) {
        case PictureKind::SquarePictures: return s.SquareTypeCount;
        case PictureKind::PiecePictures: return s.PieceTypeCount;
        // The special kind always counts its two pictures, whatever the scenario holds.
        case PictureKind::SpecialPictures: return SpecialPictureCount;
    }
    return 0;
}

const Picture* PictureOf(const Scenario& s, PictureKind kind, int block) {
    // Blocks count from 1 and index the type arrays directly, so slot 0 is never returned. A block
    // outside 1 to the count, or any block of an empty kind, gives null.
    if (block < 1 || block > KindCount(s, kind)) return nullptr;
    switch (kind) {
        case PictureKind::SquarePictures: return &s.SquareTypes[block].Picture;
        case PictureKind::PiecePictures: return &s.PieceTypes[block].Picture;
        // Block 1 is the victory marker; any other valid block is the damage marker.
        case PictureKind::SpecialPictures: return block == 1 ? &s.VictoryMarker : &s.DamageMarker;
    }
    return nullptr;
}

Picture* PictureOf(Scenario& s, PictureKind kind, int block) {
    // The writable overload reuses the read-only lookup.
    return const_cast<Picture*>(PictureOf(static_cast<const Scenario&>(s), kind, block));
}

const Picture* CurrentPicture(const Scenario& s, const PictureEditorState& st) {
    return PictureOf(s, st.CurrentKind, st.Block);
}

Picture* CurrentPicture(Scenario& s, const PictureEditorState& st) { return PictureOf(s, st.CurrentKind, st.Block); }

void PaintCursorPixel(Scenario& s, const PictureEditorState& st) {
    if (Picture* p = CurrentPicture(s, st)) (*p)[PixelIndex(st.Column, st.Row)] = st.Colour;
}

bool MoveCursor(Scenario& s, PictureEditorState& st, int dx, int dy) {
    const int column = st.Column + dx, row = st.Row + dy;
    // The cursor stops at the picture's edge instead of wrapping; with the pen down, each pixel
    // moved onto is painted.
    if (!InsidePicture(column, row)) return false;
    st.Column = static_cast<uint8_t>(column);
    st.Row = static_cast<uint8_t>(row);
    if (st.PenDown) PaintCursorPixel(s, st);
    return true;
}

void PutPenDown(Scenario& s, PictureEditorState& st) {
    st.PenDown = true;
    PaintCursorPixel(s, st);
}

void LiftPen(PictureEditorState& st) { st.PenDown = false; }

std::optional<uint8_t> StepColour(uint8_t colour, ColourKey key) {
    const int c = colour;
    switch (key) {
        case ColourKey::Up:
            // Single steps stop at the ends: 255 up or 0 down gives no colour, and ApplyColourKey
            // returns false.
            if (c == 255) return std::nullopt;
            return static_cast<uint8_t>(c + 1);
        case ColourKey::Down:
            if (c == 0) return std::nullopt;
            return static_cast<uint8_t>(c - 1);
        // Half steps clamp: 100 goes up to 228, 200 up to 255, 200 down to 72, and 128 down to 0.
        case ColourKey::UpByHalf: return static_cast<uint8_t>(c >= 128 ? 255 : c + 128);
        case ColourKey::DownByHalf: return static_cast<uint8_t>(c <= 128 ? 0 : c - 128);
        // The palette keys move in the 16 by 16 grid and wrap: 5 up is 245, 250 down is 10, and
        // left and right run on through 0 and 255.
        case ColourKey::PaletteUp: return static_cast<uint8_t>(c < 16 ? c + 240 : c - 16);
        case ColourKey::PaletteDown: return static_cast<uint8_t>(c > 239 ? c - 240 : c + 16);
        case ColourKey::PaletteLeft: return static_cast<uint8_t>(c == 0 ? 255 : c - 1);
        case ColourKey::PaletteRight: return static_cast<uint8_t>(c == 255 ? 0 : c + 1);
    }
    return std::nullopt;
}

void ChangeColour(Scenario& s, PictureEditorState& st, uint8_t colour) {
    st.Colour = colour;
    if (st.PenDown) PaintCursorPixel(s, st);
}

bool ApplyColourKey(Scenario& s, PictureEditorState& st, ColourKey key) {
    const std::optional<uint8_t> colour = StepColour(st.Colour, key);
    if (!colour) return false;
    ChangeColour(s, st, *colour);
    return true;
}

void TakeColourUnderCursor(const Scenario& s, PictureEditorState& st) {
    if (const Picture* p = CurrentPicture(s, st)) st.Colour = (*p)[PixelIndex(st.Column, st.Row)];
}

// Moves the cursor even when nothing is painted. Returns true only when a pixel took a new colour,
// which tells the caller the data changed.
bool PaintAt(Scenario& s, PictureEditorState& st, int column, int row) {
    if (!InsidePicture(column, row)) return false;
    st.Column = static_cast<uint8_t>(column);
    st.Row = static_cast<uint8_t>(row);
    Picture* p = CurrentPicture(s, st);
    if (p == nullptr || (*p)[PixelIndex(column, row)] == st.Colour) return false;
    (*p)[PixelIndex(column, row)] = st.Colour;
    return true;
}

bool PaintAlong(Scenario& s, PictureEditorState& st, GridCell from, GridCell to) {
    bool painted = false;
    // PaintAt is on the left, so every pixel along the line is tried even after one has returned
    // true.
    for (const GridCell& pixel : CellsAlongLine(from, to)) painted = PaintAt(s, st, pixel.X, pixel.Y) || painted;
    return painted;
}

void PickColourAt(Scenario& s, PictureEditorState& st, int column, int row) {
    if (!InsidePicture(column, row)) return;
    st.Column = static_cast<uint8_t>(column);
    st.Row = static_cast<uint8_t>(row);
    // Goes through ChangeColour, so with the pen down the pixel is painted with its own colour.
    if (const Picture* p = CurrentPicture(s, st)) ChangeColour(s, st, (*p)[PixelIndex(column, row)]);
}

// The inverse of DrawPalette's layout: (220, 58) gives 2 + 16 × 2 = 34.
uint8_t PaletteColourAt(int x, int y) { return static_cast<uint8_t>((x - 208) / 6 + 16 * ((y - 46) / 6)); }

void FloodFillPicture(Picture& picture, int column, int row, uint8_t colour) {
    if (!InsidePicture(column, row)) return;
    const uint8_t target = picture[PixelIndex(column, row)];
    // Without this return, painted pixels would still match the target and be pushed again without
    // end.
    if (target == colour) return;
    // An explicit stack instead of the recursion: every pixel is painted once and pushes
    // at most its four neighbours.
    int stack[4 * 100 + 1][2];
    int top = 0;
    stack[top][0] = column, stack[top][1] = row, ++top;
    while (top > 0) {
        --top;
        const int c = stack[top][0], r = stack[top][1];
        // A pixel can be pushed twice before it is painted; the second pop finds it no longer the
        // target colour and skips it.
        if (!InsidePicture(c, r) || picture[PixelIndex(c, r)] != target) continue;
        picture[PixelIndex(c, r)] = colour;
        const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : next)
            if (InsidePicture(n[0], n[1]) && picture[PixelIndex(n[0], n[1])] == target) {
                stack[top][0] = n[0], stack[top][1] = n[1], ++top;
            }
    }
}

void RotatePicture(Picture& picture, int dx, int dy) {
    const Picture old = picture;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) picture[PixelIndex(c, r)] = old[PixelIndex(Wrap(c - dx), Wrap(r - dy))];
}

std::optional<Step> RotationOfKey(uint8_t character) {
    // Steps follow the numeric keypad layout, with rows growing downward: '8' moves up, and '3'
    // moves down and right.
    switch (character) {
        case '1': return Step{-1, +1};
        case '2': return Step{0, +1};
        case '3': return Step{+1, +1};
        case '4': return Step{-1, 0};
        case '6': return Step{+1, 0};
        case '7': return Step{-1, -1};
        case '8': return Step{0, -1};
        case '9': return Step{+1, -1};
        default: return std::nullopt;
    }
}

void CopyPicture(const Scenario& s, PictureEditorState& st) {
    if (const Picture* p = CurrentPicture(s, st)) st.Clipboard = *p;
}

void PastePicture(Scenario& s, const PictureEditorState& st) {
    if (Picture* p = CurrentPicture(s, st)) *p = st.Clipboard;
}

// Called after each change of block, here and in EditHistory::Show.
void EnterPicture(const Scenario& s, PictureEditorState& st) {
    if (st.PenDown) TakeColourUnderCursor(s, st);
}

bool PreviousPicture(const Scenario& s, PictureEditorState& st) {
    if (st.Block <= 1) return false;
    --st.Block;
    EnterPicture(s, st);
    return true;
}

bool NextPicture(const Scenario& s, PictureEditorState& st) {
    // Returns false at the last block, which is where the Next command turns to adding a type.
    if (st.Block >= KindCount(s, st.CurrentKind)) return false;
    ++st.Block;
    EnterPicture(s, st);
    return true;
}

void SwitchKind(const Scenario& s, PictureEditorState& st) {
    st.CurrentKind = st.CurrentKind == PictureKind::SquarePictures  ? PictureKind::PiecePictures
                     : st.CurrentKind == PictureKind::PiecePictures ? PictureKind::SpecialPictures
                                                                    : PictureKind::SquarePictures;
    // The cycle runs squares, pieces, specials. Each kind starts on block 1, or 0 when empty, with
    // the cursor at the top left.
    st.Block = KindCount(s, st.CurrentKind) == 0 ? 0 : 1;
    st.Column = 1;
    st.Row = 1;
}

std::string CheckEditorState(const Scenario& s, const PictureEditorState& st) {
    const int count = KindCount(s, st.CurrentKind);
    // An empty kind needs block 0; any other kind needs a block from 1 to its count. The empty
    // string returned at the end means every check passed.
    if (count == 0 ? st.Block != 0 : st.Block < 1 || st.Block > count)
        return "Block " + std::to_string(st.Block) + " is outside its kind of " + std::to_string(count) + " pictures";
    if (!InsidePicture(st.Column, st.Row))
        return "the cursor at column " + std::to_string(st.Column) + ", row " + std::to_string(st.Row) +
               " is outside the picture";
    if (s.SquareTypeCount > PictureCapacity || s.PieceTypeCount > PictureCapacity)
        return "a kind holds more than " + std::to_string(PictureCapacity) + " types";
    return {};
}

}  // namespace tessarok
