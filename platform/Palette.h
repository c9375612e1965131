#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessarok {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The display's default 256-colour palette, as 6-bit values (0 to 63).
const std::array<Rgb, 256>& DefaultPalette6();

// The same palette as 8-bit colour (value * 255 / 63), for showing and screenshots.
const std::array<Rgb, 256>& DefaultPalette8();

}  // namespace tessarok
