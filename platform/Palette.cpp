/*
 * Builds the default 256-colour palette once, as function-local statics. It holds 16 base colours,
 * 16 greys, and 216 hues in nine runs of 24, and leaves the rest black. The 8-bit table is scaled
 * from the 6-bit one on first use.
 */
#include "platform/Palette.h"

namespace tessarok {
namespace {

std::array<Rgb, 256> BuildPalette6() {
    std::array<Rgb, 256> p{};
    const uint8_t base[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                 {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                 {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                 {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    // Entry 6 is (42, 21, 0), the one base colour that mixes two levels.
    for (int i = 0; i < 16; ++i) p[i] = {base[i][0], base[i][1], base[i][2]};
    const uint8_t grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) p[16 + i] = {grey[i], grey[i], grey[i]};

    // Nine runs of 24 hues; each walks round the colour wheel from blue through
    // red and green back to blue, with its own five levels of intensity.
    const uint8_t runs[9][5] = {{0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    // Each hue as indices into the run's levels (a=0 .. e=4).
    const uint8_t hues[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                 {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                 {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                 {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
    // Indices 32 to 247 are filled: 32 + 9 × 24 = 248, so the last eight keep the zero of p{}.
    int index = 32;
    for (const auto& run : runs)
        for (const auto& hue : hues) p[index++] = {run[hue[0]], run[hue[1]], run[hue[2]]};
    // 248 to 255 stay black.
    return p;
}

}  // namespace

const std::array<Rgb, 256>& DefaultPalette6() {
    static const std::array<Rgb, 256> palette = BuildPalette6();
    return palette;
}

const std::array<Rgb, 256>& DefaultPalette8() {
    static const std::array<Rgb, 256> palette = [] {
        std::array<Rgb, 256> p{};
        // Calling DefaultPalette6 here builds its static first if it does not exist yet.
        const auto& six = DefaultPalette6();
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Integer scaling maps 63 to 255, 42 to 170 and 21 to 85; v is promoted to int, so
            // v*255 cannot overflow.
            auto scale = [](uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); };
            p[i] = {scale(six[i].r), scale(six[i].g), scale(six[i].b)};
        }
        return p;
    }();
    return palette;
}

}  // namespace tessarok
