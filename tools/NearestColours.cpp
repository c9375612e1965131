/*
 * Turns each RGBA pixel of an edited sheet into a palette index. A transparent pixel gets the
 * reserved index, a pixel that still shows its current index's colour keeps that index, and any
 * other pixel takes the nearest of the first 255 palette colours by squared RGB distance.
 */
#include "tools/NearestColours.h"

#include <limits>

namespace tessarok {
namespace {

constexpr uint8_t kTransparentIndex = 255;

// Squared RGB distance, zero only for an exact match; it is at most 3 × 255 × 255 = 195075, so an
// int cannot overflow.
int Distance(const Rgb& a, const uint8_t* b) {
    const int dr = a.r - b[0], dg = a.g - b[1], db = a.b - b[2];
    return dr * dr + dg * dg + db * db;
}

}  // namespace

NearestIndices NearestPaletteIndices(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& current,
                                     const std::array<Rgb, 256>& palette) {
    NearestIndices result;
    const size_t pixels = rgba.size() / 4;
    result.Indices.resize(pixels);
    result.Moved.assign(pixels, false);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* pixel = &rgba[i * 4];
        if (pixel[3] == 0) {
            result.Indices[i] = kTransparentIndex;
            continue;
        }
        // This runs before the search so that an index whose colour repeats a lower index keeps
        // its own number, since the search alone would pick the lowest one.
        if (i < current.size() && Distance(palette[current[i]], pixel) == 0) {
            result.Indices[i] = current[i];
            continue;
        }
        int best = 0, bestDistance = std::numeric_limits<int>::max();
        // The strict < keeps the lowest of equally near indices, and 255 is never a candidate.
        for (int index = 0; index < kTransparentIndex; ++index) {
            const int distance = Distance(palette[static_cast<size_t>(index)], pixel);
            if (distance < bestDistance) {
                best = index;
                bestDistance = distance;
            }
        }
        result.Indices[i] = static_cast<uint8_t>(best);
        result.Moved[i] = bestDistance != 0;
    }
    return result;
}

}  // namespace tessarok
