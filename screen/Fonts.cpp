#include "screen/Fonts.h"

#include <cstddef>

#include "platform/Glyphs.h"

namespace tessarok {

void FontState::StartFonts() {
    fontTable_[0] = Glyphs8x16.data();
    fontTable_[1] = Glyphs8x8.data();
    CurrentFont = 1;
    TextWindow = {};
    CurrentLine = 0;
}

void FontState::SetFont(uint8_t font) {
    if (font == 1 || font == 2) CurrentFont = font;
}

const uint8_t* FontState::Glyph(uint8_t code) const {
    const uint8_t* table = fontTable_[CurrentFont - 1];
    if (table == nullptr) table = CurrentFont == 2 ? Glyphs8x8.data() : Glyphs8x16.data();
    return table + static_cast<std::size_t>(code) * LineHeight();
}

}  // namespace tessarok
