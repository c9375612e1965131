/*
 * Draws on the 320 by 200 palette screen held by Platform. Lines, rectangles, blocks, pictures and
 * circles are built from single pixels through PutPixel, which drops points off the screen, so
 * every shape clips pixel by pixel. GetPixel reads 0 for points off the screen.
 */
#include "screen/Graphics.h"

#include <cmath>
#include <utility>

namespace tessarok {
namespace {
bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }
}  // namespace

void Graphics::SetGraphicsMode() { platform_.setGraphicsMode(); }

void Graphics::PutPixel(int x, int y, uint8_t colour) {
    if (OnScreen(x, y)) platform_.screenRow(y)[x] = colour;
}

uint8_t Graphics::GetPixel(int x, int y) const {
    // The const screen is indexed row by row, y * kScreenWidth + x.
    return OnScreen(x, y) ? std::as_const(platform_).screen()[static_cast<size_t>(y * kScreenWidth + x)] : 0;
}

void Graphics::ClearScreen(uint8_t colour) { platform_.screen().fill(colour); }

void Graphics::HorizontalLine(int x1, int x2, int y, uint8_t colour) {
    for (int x = x1; x <= x2; ++x) PutPixel(x, y, colour);
}

void Graphics::VerticalLine(int y1, int y2, int x, uint8_t colour) {
    for (int y = y1; y <= y2; ++y) PutPixel(x, y, colour);
}

void Graphics::FrameRect(int x1, int y1, int x2, int y2, uint8_t colour) {
    HorizontalLine(x1, x2, y1, colour);
    HorizontalLine(x1, x2, y2, colour);
    // Each corner is drawn by two lines.
    VerticalLine(y1, y2, x1, colour);
    VerticalLine(y1, y2, x2, colour);
}

void Graphics::FillRect(int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y) HorizontalLine(x1, x2, y, colour);
}

void Graphics::SaveScreen(ScreenBuffer& buffer) const { buffer = std::as_const(platform_).screen(); }

void Graphics::RestoreScreen(const ScreenBuffer& buffer) { platform_.screen() = buffer; }

void Graphics::GetBlock(int x, int y, int width, int height, uint8_t* pixels) const {
    // Writes width * height bytes row by row, and places off the screen come back as 0, so pixels
    // must hold that many.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) *pixels++ = GetPixel(x + column, y + row);
}

void Graphics::PutBlock(int x, int y, int width, int height, const uint8_t* pixels) {
    // Every source byte is consumed even when its place is off the screen, which keeps the rows
    // aligned under clipping.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) PutPixel(x + column, y + row, *pixels++);
}

void Graphics::DrawBlock(int x, int y, const ImageBlock& block) {
    // Only Width and Height are used; Size is not read.
    PutBlock(x, y, block.Width, block.Height, block.Pixels);
}

// A picture is 10 by 10 pixels stored row by row.
void Graphics::DrawPicture(const Picture& picture, int x, int y) { PutBlock(x, y, 10, 10, picture.data()); }

void Graphics::DrawPictureTransparent(const Picture& picture, int x, int y) {
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            const uint8_t colour = picture[static_cast<size_t>(row * 10 + column)];
            if (colour != TransparentIndex) PutPixel(x + column, y + row, colour);
        }
}

void Graphics::DrawCircle(int cx, int cy, int radius, uint8_t colour) {
    // Each sweep covers 3/4 of the radius on either side of the centre, more than the 0.707 where
    // the outline turns from flat to steep, so the two sweeps overlap. Example: radius 8 gives e =
    // 6 and an offset of round(sqrt(28)) = 5 there.
    const int e = static_cast<int>(3.0 * radius / 4.0 + 0.5);
    auto offset = [radius](int d) {
        return static_cast<int>(std::lround(std::sqrt(static_cast<double>(radius * radius - d * d))));
    };
    for (int x = cx - e; x <= cx + e; ++x) {
        const int q = offset(x - cx);
        PutPixel(x, cy + q, colour);
        PutPixel(x, cy - q, colour);
    }
    for (int y = cy - e; y <= cy + e; ++y) {
        const int q = offset(y - cy);
        PutPixel(cx + q, y, colour);
        PutPixel(cx - q, y, colour);
    }
}

}  // namespace tessarok
