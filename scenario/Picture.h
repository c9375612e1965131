#pragma once

#include <array>
#include <cstdint>

namespace tessarok {

// A pixel of this index is left out when a picture is drawn transparently.
constexpr uint8_t TransparentIndex = 255;

// A 10 by 10 image of palette indices, row after row: pixel (row r, column c) is byte 10 * r + c.
using Picture = std::array<uint8_t, 100>;

}  // namespace tessarok
