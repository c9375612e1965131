#pragma once

#include <array>
#include <cstdint>

namespace tessarok {

// The PC's code page 437 character set in its two built-in sizes, 256 glyphs each
// in code order. A glyph is one byte per row, top row first, the most significant
// bit being the leftmost pixel. The tables are generated at build time from the
// console fonts of Debian's console-data package (see tools/make_glyphs.cpp).
extern const std::array<uint8_t, 256 * 16> Glyphs8x16;
extern const std::array<uint8_t, 256 * 8> Glyphs8x8;

}  // namespace tessarok
