/*
 * Draws text on the graphics screen by testing each bit of a glyph's rows and setting pixels
 * through Graphics. StartFonts fills the two-font table, and Glyph picks rows from the current
 * font for DrawChar and DrawCharOpaque. drawRun does the advancing and wrapping for both text
 * functions. WriteLine and WriteWrapped share CurrentLine, and WriteWrapped also uses the
 * TextWindow set by SetTextWindow, so each call continues below the last.
 */
#include "screen/Fonts.h"

#include <cstddef>

#include "platform/Glyphs.h"
#include "screen/Graphics.h"

namespace tessarok {

void Fonts::StartFonts() {
    // Index 0 is font 1 (8 by 16) and index 1 is font 2 (8 by 8), matching CurrentFont - 1 in
    // Glyph.
    fontTable_[0] = Glyphs8x16.data();
    fontTable_[1] = Glyphs8x8.data();
    CurrentFont = 1;
    TextWindow = {};
    CurrentLine = 0;
}

void Fonts::SetFont(uint8_t font) {
    if (font == 1 || font == 2) CurrentFont = font;
}

const uint8_t* Fonts::Glyph(uint8_t code) const {
    const uint8_t* table = fontTable_[CurrentFont - 1];
    // Before StartFonts the table is empty, so the glyphs are taken straight from the font's
    // array.
    if (table == nullptr) table = CurrentFont == 2 ? Glyphs8x8.data() : Glyphs8x16.data();
    // Each glyph is LineHeight bytes, one per row; code 65 in font 1 starts at byte 1040.
    return table + static_cast<std::size_t>(code) * LineHeight();
}

void Fonts::DrawChar(uint8_t code, uint8_t colour, int x, int y) {
    const uint8_t* rows = Glyph(code);
    // Bit 7 of a row is the leftmost pixel.
    for (int r = 0; r < LineHeight(); ++r)
        for (int b = 0; b < 8; ++b)
            if ((rows[r] & (0x80 >> b)) != 0) graphics_.PutPixel(x + b, y + r, colour);
}

void Fonts::DrawCharOpaque(uint8_t code, uint8_t foreground, uint8_t background, int x, int y) {
    const uint8_t* rows = Glyph(code);
    for (int r = 0; r < LineHeight(); ++r)
        for (int b = 0; b < 8; ++b)
            graphics_.PutPixel(x + b, y + r, (rows[r] & (0x80 >> b)) != 0 ? foreground : background);
}

template <typename DrawOne>
void Fonts::drawRun(std::string_view text, int x, int y, DrawOne drawOne) {
    for (char c : text) {
        drawOne(static_cast<uint8_t>(c), x, y);
        x += 8;  // whatever the font
        // A character starting at 312 fills the last cell, columns 312 to 319; the next start,
        // 320, wraps to column 0.
        if (x > 312) {
            x = 0;
            y += LineHeight();
            if (y > 184) return;
        }
    }
}

void Fonts::DrawText(std::string_view text, uint8_t colour, int x, int y) {
    drawRun(text, x, y, [&](uint8_t code, int cx, int cy) { DrawChar(code, colour, cx, cy); });
}

void Fonts::DrawTextOpaque(std::string_view text, uint8_t foreground, uint8_t background, int x, int y) {
    drawRun(text, x, y,
            [&](uint8_t code, int cx, int cy) { DrawCharOpaque(code, foreground, background, cx, cy); });
}

void Fonts::WriteLine(std::string_view text, uint8_t colour, int x) {
    DrawText(text, colour, x, CurrentLine);
    CurrentLine = static_cast<uint16_t>(CurrentLine + LineHeight());
}

void Fonts::DrawCentredText(std::string_view text, uint8_t colour, int y) {
    if (text.size() > 40) return;
    // At 40 characters the text is exactly 320 pixels wide; 10 characters start at (320 - 80) / 2
    // = 120.
    DrawText(text, colour, (320 - 8 * static_cast<int>(text.size())) / 2, y);
}

uint16_t Fonts::TextWidth(std::string_view text) const {
    return static_cast<uint16_t>(CharWidth() * text.size());
}

void Fonts::SetTextWindow(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
    TextWindow = {left, top, right, bottom};
    CurrentLine = top;
}

void Fonts::WriteWrapped(std::string_view text, uint8_t colour) {
    const int left = TextWindow.left, right = TextWindow.right;
    // Text starts one pixel inside the left edge and must end before right - 2.
    int x = left + 1;
    size_t pos = 0;
    while (pos < text.size()) {
        // A blank belongs to the piece before it.
        const size_t blank = text.find(' ', pos);
        const size_t end = blank == std::string_view::npos ? text.size() : blank + 1;
        const std::string_view piece = text.substr(pos, end - pos);
        const int width = TextWidth(piece);
        // Example: with left 0 and right 100, "hello " ends at 49 and "world" at 89, both within
        // 98, so they share a line.
        if (x + width > right - 2) {
            CurrentLine = static_cast<uint16_t>(CurrentLine + LineHeight());
            x = left + 1;
        }
        DrawText(piece, colour, x, CurrentLine);
        x += width;
        pos = end;
    }
    // The paragraph's last line is finished, so the next call starts below it.
    if (!text.empty()) CurrentLine = static_cast<uint16_t>(CurrentLine + LineHeight());
}

}  // namespace tessarok
