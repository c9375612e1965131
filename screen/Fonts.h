#pragma once

#include <cstdint>
#include <string_view>

namespace tessarok {

class Graphics;

struct TextWindowBounds {
    uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

// Text on the graphics screen in the two code page 437 fonts: font 1 is 8 by
// 16, font 2 is 8 by 8. Glyphs are drawn pixel by pixel.
class Fonts {
public:
    explicit Fonts(Graphics& graphics) : graphics_(graphics) {}

    // Library start-up: both fonts point at their glyphs, font 1 is current.
    void StartFonts();

    // 1 or 2; any other number is ignored.
    void SetFont(uint8_t font);
    uint8_t CharWidth() const { return 8; }
    uint8_t LineHeight() const { return CurrentFont == 2 ? 8 : 16; }
    // The glyph rows of a code in the current font, top row first.
    const uint8_t* Glyph(uint8_t code) const;

    // Only the glyph's set pixels.
    void DrawChar(uint8_t code, uint8_t colour, int x, int y);
    // The whole cell: foreground where set, background where clear.
    void DrawCharOpaque(uint8_t code, uint8_t foreground, uint8_t background, int x, int y);
    // Advances 8 pixels a character; past x 312 it wraps to column 0 of the next
    // line, and stops when that line would start below row 184.
    void DrawText(std::string_view text, uint8_t colour, int x, int y);
    void DrawTextOpaque(std::string_view text, uint8_t foreground, uint8_t background, int x, int y);
    // DrawText at CurrentLine, then one line down.
    void WriteLine(std::string_view text, uint8_t colour, int x);
    // Centred on the screen; texts over 40 characters are not drawn.
    void DrawCentredText(std::string_view text, uint8_t colour, int y);
    uint16_t TextWidth(std::string_view text) const;
    void SetTextWindow(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);
    // A paragraph in the text window from CurrentLine, broken at blanks; leaves
    // CurrentLine on the line after it.
    void WriteWrapped(std::string_view text, uint8_t colour);

    uint8_t CurrentFont = 1;
    TextWindowBounds TextWindow;
    uint16_t CurrentLine = 0;

private:
    template <typename DrawOne>
    void drawRun(std::string_view text, int x, int y, DrawOne drawOne);

    Graphics& graphics_;
    const uint8_t* fontTable_[2] = {nullptr, nullptr};
};

}  // namespace tessarok
