#pragma once

#include <cstdint>

#include "scenario/Picture.h"

namespace tessarok {

// Picture storage is set aside for this many types of each kind.
constexpr int PictureCapacity = 100;
// The victory marker and the damage marker.
constexpr int SpecialPictureCount = 2;

enum class PictureKind : uint8_t { SquarePictures = 0, PiecePictures = 1, SpecialPictures = 2 };

// The picture editor's loop state. Block is 1 to the count of CurrentKind, or 0
// while that kind has no pictures at all (a .DAT file without piece types).
struct PictureEditorState {
    uint8_t Row = 1;     // 1 to 10
    uint8_t Column = 1;  // 1 to 10
    uint8_t Colour = 0;
    uint8_t Block = 1;
    bool QuitRequested = false;
    bool PenDown = false;
    PictureKind CurrentKind = PictureKind::SquarePictures;
    // Kept across kinds; all black until the first copy.
    Picture Clipboard{};
};

// Pixel (column c, row r), both 1 to 10, is this byte of a Picture.
constexpr int PixelIndex(int column, int row) { return (row - 1) * 10 + (column - 1); }

}  // namespace tessarok
