#pragma once

#include <cstdint>

namespace tessarok {

struct TextWindowBounds {
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

// The state of the two bitmap fonts of the graphics screen: font 1 is 8 by 16,
// font 2 is 8 by 8, both code page 437.
class FontState {
public:
    // Library start-up: both fonts point at their glyphs, font 1 is current.
    void StartFonts();

    void SetFont(uint8_t font);
    uint8_t CharWidth() const { return 8; }
    uint8_t LineHeight() const { return CurrentFont == 2 ? 8 : 16; }
    // The glyph rows of a code in the current font, top row first.
    const uint8_t* Glyph(uint8_t code) const;

    uint8_t CurrentFont = 1;
    TextWindowBounds TextWindow;
    uint16_t CurrentLine = 0;

private:
    const uint8_t* fontTable_[2] = {nullptr, nullptr};
};

}  // namespace tessarok
