// window_compare WINDOW.xwd EXPECTED.bin OUT.png
// Compares an X window dump with the screen held in a raw dump of the headless
// runner (4000 bytes of character and attribute, or 64,000 palette indices of the
// graphics screen, which the window shows doubled), as our renderer draws it;
// writes the window as PNG for a person to look at.
// window_compare --probe WINDOW.xwd X Y prints the colour of one pixel as "R G B".
// Options before the files: --ignore LEFT,TOP,RIGHT,BOTTOM leaves a rectangle out
// of the comparison, in the dump's own units (graphics pixels, or 0-based text
// cells): a blinking cursor, which the runner and the window may catch in
// different states. May be given more than once. A difference is reported with
// the rectangle it lies in, in the same units.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/ScreenImage.h"

namespace {

uint32_t Card32(const std::string& data, size_t at) {
    return (uint32_t(uint8_t(data[at])) << 24) | (uint32_t(uint8_t(data[at + 1])) << 16) |
           (uint32_t(uint8_t(data[at + 2])) << 8) | uint32_t(uint8_t(data[at + 3]));
}

std::string Slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

struct Rectangle {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

int main(int argc, char** argv) {
    std::vector<Rectangle> ignored;
    while (argc >= 3 && std::string(argv[1]) == "--ignore") {
        Rectangle r;
        if (std::sscanf(argv[2], "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom) != 4) {
            std::cerr << "--ignore takes LEFT,TOP,RIGHT,BOTTOM\n";
            return 2;
        }
        ignored.push_back(r);
        argv += 2;
        argc -= 2;
    }
    const bool probe = argc == 5 && std::string(argv[1]) == "--probe";
    if (probe) ++argv;
    if (argc != 4 && !probe) {
        std::cerr << "usage: window_compare WINDOW.xwd EXPECTED.bin OUT.png\n";
        return 2;
    }
    const std::string xwd = Slurp(argv[1]);
    const std::string cells = probe ? std::string() : Slurp(argv[2]);
    if (xwd.size() < 100) {
        std::cerr << "unreadable window dump\n";
        return 2;
    }
    const uint32_t headerSize = Card32(xwd, 0), width = Card32(xwd, 16), height = Card32(xwd, 20),
                   byteOrder = Card32(xwd, 28), bitsPerPixel = Card32(xwd, 44), bytesPerLine = Card32(xwd, 48),
                   redMask = Card32(xwd, 56), greenMask = Card32(xwd, 60), blueMask = Card32(xwd, 64),
                   colours = Card32(xwd, 76);
    const size_t pixels = headerSize + static_cast<size_t>(colours) * 12;
    if (bitsPerPixel != 32 || xwd.size() < pixels + static_cast<size_t>(bytesPerLine) * height) {
        std::cerr << "expected a 32-bit window dump\n";
        return 2;
    }
    auto shift = [](uint32_t mask) {
        int s = 0;
        while (mask != 0 && (mask & 1u) == 0) mask >>= 1, ++s;
        return s;
    };
    tessarok::RgbImage window{static_cast<int>(width), static_cast<int>(height), {}};
    window.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = pixels + static_cast<size_t>(y) * bytesPerLine + x * 4;
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) {
                const uint32_t byte = uint8_t(xwd[at + i]);
                v |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            uint8_t* out = &window.rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = uint8_t((v & redMask) >> shift(redMask));
            out[1] = uint8_t((v & greenMask) >> shift(greenMask));
            out[2] = uint8_t((v & blueMask) >> shift(blueMask));
        }
    if (probe) {
        const long x = std::atol(argv[2]), y = std::atol(argv[3]);
        if (x < 0 || y < 0 || x >= window.width || y >= window.height) return 2;
        const uint8_t* c = &window.rgb[(static_cast<size_t>(y) * window.width + static_cast<size_t>(x)) * 3];
        std::cout << int(c[0]) << " " << int(c[1]) << " " << int(c[2]) << "\n";
        return 0;
    }
    tessarok::WriteFileAtomically(argv[3], tessarok::EncodePng(window));

    tessarok::RgbImage expected;
    int scale = 1;
    if (cells.size() == 4000) {
        tessarok::TextCells text{};
        for (size_t i = 0; i < text.size(); ++i) text[i] = {uint8_t(cells[i * 2]), uint8_t(cells[i * 2 + 1])};
        expected = tessarok::RenderText(text);
    } else if (cells.size() == tessarok::GraphicsScreen{}.size()) {
        tessarok::GraphicsScreen screen{};
        std::copy(cells.begin(), cells.end(), screen.begin());
        expected = tessarok::RenderGraphics(screen);
        scale = 2;
    } else {
        std::cerr << "expected a 4000-byte text or 64,000-byte graphics screen dump\n";
        return 2;
    }
    if (window.width != expected.width * scale || window.height != expected.height * scale) {
        std::cerr << "window is " << width << " by " << height << ", expected 640 by 400\n";
        return 1;
    }
    // A text cell is 8 by 16 pixels of the expected picture, a graphics pixel one.
    const int unitWidth = cells.size() == 4000 ? 8 : 1, unitHeight = cells.size() == 4000 ? 16 : 1;
    auto leftOut = [&](int x, int y) {
        for (const Rectangle& r : ignored)
            if (r.contains(x / scale / unitWidth, y / scale / unitHeight)) return true;
        return false;
    };
    size_t different = 0;
    Rectangle where{1 << 30, 1 << 30, -1, -1};  // in the dump's units
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x)
            for (int c = 0; c < 3 && !leftOut(x, y); ++c)
                if (window.rgb[(static_cast<size_t>(y) * window.width + x) * 3 + c] !=
                    expected.rgb[(static_cast<size_t>(y / scale) * expected.width + x / scale) * 3 + c]) {
                    ++different;
                    const int ux = x / scale / unitWidth, uy = y / scale / unitHeight;
                    where = {std::min(where.left, ux), std::min(where.top, uy), std::max(where.right, ux),
                             std::max(where.bottom, uy)};
                }
    if (different != 0) {
        std::cerr << different << " colour values differ from the expected screen, within " << where.left << ","
                  << where.top << "," << where.right << "," << where.bottom << "\n";
        return 1;
    }
    return 0;
}
