#include "platform/ScreenImage.h"

#include <algorithm>

#include "platform/CodePage437.h"
#include "platform/Glyphs.h"
#include "platform/Palette.h"

namespace tessarok {

RgbImage RenderGraphics(const GraphicsScreen& screen) {
    RgbImage image{kScreenWidth, kScreenHeight, {}};
    image.rgb.resize(screen.size() * 3);
    const auto& palette = DefaultPalette8();
    for (size_t i = 0; i < screen.size(); ++i) {
        const Rgb c = palette[screen[i]];
        image.rgb[i * 3] = c.r;
        image.rgb[i * 3 + 1] = c.g;
        image.rgb[i * 3 + 2] = c.b;
    }
    return image;
}

RgbImage RenderText(const TextCells& cells, const TextCursor* cursor) {
    constexpr int kCellWidth = 8, kCellHeight = 16;
    RgbImage image{kTextColumns * kCellWidth, kTextRows * kCellHeight, {}};
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    const auto& palette = DefaultPalette8();
    auto plot = [&](int x, int y, Rgb c) {
        const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
        image.rgb[at] = c.r;
        image.rgb[at + 1] = c.g;
        image.rgb[at + 2] = c.b;
    };
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const TextCell cell = cells[row * kTextColumns + column];
            const Rgb fg = palette[cell.attribute & 0x0F];
            const Rgb bg = palette[cell.attribute >> 4];
            for (int y = 0; y < kCellHeight; ++y) {
                const uint8_t bits = Glyphs8x16[cell.character * kCellHeight + y];
                for (int x = 0; x < kCellWidth; ++x)
                    plot(column * kCellWidth + x, row * kCellHeight + y, (bits & (0x80 >> x)) ? fg : bg);
            }
        }
    }
    // The colour display's cell has 8 scan lines; ours has 16, so each line is doubled.
    if (cursor != nullptr && (cursor->start & kCursorHideBit) == 0 && cursor->start <= cursor->end) {
        const int column = cursor->column - 1, row = cursor->row - 1;
        const TextCell cell = cells[row * kTextColumns + column];
        const Rgb fg = palette[cell.attribute & 0x0F];
        const int first = cursor->start * 2, last = std::min(cursor->end * 2 + 1, kCellHeight - 1);
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < kCellWidth; ++x) plot(column * kCellWidth + x, row * kCellHeight + y, fg);
    }
    return image;
}

RgbImage RenderDisplay(const Platform& platform) {
    if (platform.displayMode() == DisplayMode::Graphics) return RenderGraphics(platform.screen());
    return RenderText(platform.textCells());
}

std::string TextDump(const TextCells& cells) {
    std::string out;
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column)
            AppendUtf8(out, cells[row * kTextColumns + column].character);
        out += '\n';
    }
    return out;
}

}  // namespace tessarok
