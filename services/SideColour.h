#pragma once

#include <cstdint>

namespace tessarok {

// The palette's side colours start after the base: side 1 is colour 9.
constexpr int SideColourBase = 8;

// A side's colour on the board, in the game and in the editors.
constexpr uint8_t SideColour(int side) { return static_cast<uint8_t>(SideColourBase + side); }

}  // namespace tessarok
