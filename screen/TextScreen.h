#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Platform.h"

namespace tessarok {

enum class TextDisplay { Colour, Monochrome };

// Coloured text written straight into the text display's character memory,
// without moving the cursor, plus the cursor shapes and box drawing.
// Positions are 1-based: column 1 to 80, row 1 to 25.
class TextScreen {
public:
    explicit TextScreen(Platform& platform) : platform_(platform) {}

    // Mode 7 means a monochrome display, anything else colour. Run once at start-up.
    void DetectTextDisplay();
    TextDisplay Display() const { return display_; }

    // A text running past column 80 continues at column 1 of the next row.
    void WriteAt(int column, int row, std::string_view text, uint8_t foreground, uint8_t background);
    void WriteCentred(int row, std::string_view text, uint8_t foreground, uint8_t background);

    void HideCursor();
    void NormalCursor();
    void BlockCursor();

    void RepeatAcross(int column, int row, int count, uint8_t foreground, uint8_t background, uint8_t character);
    void RepeatDown(int column, int row, int count, uint8_t foreground, uint8_t background, uint8_t character);
    // Style 0: single lines; 1: double lines; any other: character 0 all round.
    void DrawBox(int left, int top, int right, int bottom, uint8_t foreground, uint8_t background, uint8_t style);

private:
    Platform& platform_;
    TextDisplay display_ = TextDisplay::Colour;
};

constexpr uint8_t TextAttribute(uint8_t foreground, uint8_t background) {
    return static_cast<uint8_t>((foreground & 0x0F) | (background << 4));
}

}  // namespace tessarok
