/*
 * Turns the emulated screen into RGB images and a text dump for output: graphics and text both
 * become palette indices, one byte a pixel, which one helper expands through the default palette,
 * and the text path first draws every cell into a 640 by 400 index buffer.
 */
#include "platform/ScreenImage.h"

#include <vector>

#include "platform/CodePage437.h"
#include "platform/Palette.h"

namespace tessarok {

namespace {

// Palette indices, one a pixel, as an image in the default palette.
RgbImage InDefaultPalette(int width, int height, const uint8_t* indices) {
    RgbImage image{width, height, {}};
    const size_t pixels = static_cast<size_t>(width) * height;
    // Three bytes a pixel, in red, green, blue order, row after row.
    image.rgb.resize(pixels * 3);
    const auto& palette = DefaultPalette8();
    for (size_t i = 0; i < pixels; ++i) {
        const Rgb c = palette[indices[i]];
        image.rgb[i * 3] = c.r;
        image.rgb[i * 3 + 1] = c.g;
        image.rgb[i * 3 + 2] = c.b;
    }
    return image;
}

}  // namespace

RgbImage RenderGraphics(const GraphicsScreen& screen) {
    return InDefaultPalette(kScreenWidth, kScreenHeight, screen.data());
}

RgbImage RenderText(const TextCells& cells, const TextCursor* cursor) {
    std::vector<uint8_t> indices(static_cast<size_t>(kTextPictureWidth) * kTextPictureHeight);
    for (int row = 0; row < kTextRows; ++row)
        for (int column = 0; column < kTextColumns; ++column) {
            // The cursor's column and row count from 1 and the loop's from 0; only the cell under
            // the cursor is given the cursor.
            const bool cursorHere = cursor != nullptr && column == cursor->column - 1 && row == cursor->row - 1;
            // A cell's top-left pixel lies kCellHeight picture rows down for each text row and
            // kCellWidth pixels across for each column; the identity mapping leaves the glyph's
            // palette indices as they are.
            DrawTextCell(indices.data() + static_cast<size_t>(row) * kCellHeight * kTextPictureWidth +
                             column * kCellWidth,
                         kTextPictureWidth, cells[static_cast<size_t>(row) * kTextColumns + column],
                         cursorHere ? cursor : nullptr, [](uint8_t index) { return index; });
        }
    return InDefaultPalette(kTextPictureWidth, kTextPictureHeight, indices.data());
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
