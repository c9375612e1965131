#pragma once

#include <array>
#include <cstdint>

#include "platform/Platform.h"
#include "scenario/Picture.h"

namespace tessarok {

// A copy of the whole graphics screen, kept by a program for its dialogs.
using ScreenBuffer = std::array<uint8_t, kScreenWidth * kScreenHeight>;

// A rectangle of pixels kept outside the screen; the pixels belong to its owner.
struct ImageBlock {
    uint16_t Size = 0;  // Width * Height
    uint16_t Width = 0;
    uint16_t Height = 0;
    const uint8_t* Pixels = nullptr;
};

// Drawing on the 320 by 200 screen in palette indices. Coordinates are pixels
// from the top left; what falls off the screen is left out, so no operation ever
// writes outside the screen.
class Graphics {
public:
    explicit Graphics(Platform& platform) : platform_(platform) {}

    // The graphics display, all colour 0, the default palette.
    void SetGraphicsMode();
    void PutPixel(int x, int y, uint8_t colour);
    uint8_t GetPixel(int x, int y) const;
    void ClearScreen(uint8_t colour);
    // Both ends included; nothing when the first end is past the second.
    void HorizontalLine(int x1, int x2, int y, uint8_t colour);
    void VerticalLine(int y1, int y2, int x, uint8_t colour);
    void FrameRect(int x1, int y1, int x2, int y2, uint8_t colour);
    void FillRect(int x1, int y1, int x2, int y2, uint8_t colour);
    void SaveScreen(ScreenBuffer& buffer) const;
    void RestoreScreen(const ScreenBuffer& buffer);
    void GetBlock(int x, int y, int width, int height, uint8_t* pixels) const;
    void PutBlock(int x, int y, int width, int height, const uint8_t* pixels);
    void DrawBlock(int x, int y, const ImageBlock& block);
    void DrawPicture(const Picture& picture, int x, int y);
    // Pixels of TransparentIndex leave what is under them.
    void DrawPictureTransparent(const Picture& picture, int x, int y);
    // The outline, swept by columns and then by rows so that no part has gaps.
    void DrawCircle(int cx, int cy, int radius, uint8_t colour);

private:
    Platform& platform_;
};

}  // namespace tessarok
