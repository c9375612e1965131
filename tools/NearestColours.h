#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Palette.h"

namespace tessarok {

// A sheet that an ordinary image editor saved in full colour, brought back to
// palette indices.
struct NearestIndices {
    std::vector<uint8_t> Indices;  // one per pixel
    std::vector<bool> Moved;       // the pixel's colour was no palette colour and took the nearest
};

// Each RGBA pixel (4 bytes) as a palette index: a fully transparent pixel is
// 255 (transparent where pieces are drawn); a pixel whose colour is still that
// of the index it had (current, the sheet as the scenario holds it now) keeps
// that index, so black stays black and 255 stays transparent although both
// look black; any other pixel takes the index of the nearest colour among 0 to
// 254 (the lowest index of equal colours), Moved when that colour is not exact.
NearestIndices NearestPaletteIndices(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& current,
                                     const std::array<Rgb, 256>& palette);

}  // namespace tessarok
