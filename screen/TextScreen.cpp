/*
 * Writes coloured characters straight into the platform's text cells and sets the cursor shape.
 * WriteAt is the one path into the cells, and WriteCentred, RepeatAcross, RepeatDown and DrawBox
 * all build on it, so they share its clipping and wrapping. DetectTextDisplay must run first,
 * because the cursor shapes depend on the display it records.
 */
#include "screen/TextScreen.h"

#include <string>

namespace tessarok {

void TextScreen::DetectTextDisplay() {
    display_ = platform_.videoMode() == kVideoModeMonochromeText ? TextDisplay::Monochrome : TextDisplay::Colour;
}

void TextScreen::WriteAt(int column, int row, std::string_view text, uint8_t foreground, uint8_t background) {
    if (text.empty() || column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    TextCells& cells = platform_.textCells();
    const uint8_t attribute = TextAttribute(foreground, background);
    // Cells run row after row, 80 to a row: "abc" at column 79 of row 1 starts at cell 78, so 'c'
    // lands in cell 80, which is column 1 of row 2.
    size_t at = static_cast<size_t>((row - 1) * kTextColumns + (column - 1));
    // Past the last cell there is no screen left to write on.
    for (size_t i = 0; i < text.size() && at < cells.size(); ++i, ++at)
        cells[at] = TextCell{static_cast<uint8_t>(text[i]), attribute};
}

void TextScreen::WriteCentred(int row, std::string_view text, uint8_t foreground, uint8_t background) {
    // A 10-character text starts at column 35 and ends at 44. A text of 80 characters or more
    // would start at column 0 or less, which WriteAt refuses, so nothing is written.
    WriteAt(40 - static_cast<int>(text.size() / 2), row, text, foreground, background);
}

void TextScreen::HideCursor() { platform_.setCursorShape(kCursorHideBit, kCursorHideBit); }

void TextScreen::NormalCursor() {
    if (display_ == TextDisplay::Monochrome)
        platform_.setCursorShape(12, 13);
    else
        platform_.setCursorShape(6, 7);
}

void TextScreen::BlockCursor() { platform_.setCursorShape(0, display_ == TextDisplay::Monochrome ? 13 : 7); }

void TextScreen::RepeatAcross(int column, int row, int count, uint8_t foreground, uint8_t background,
                              uint8_t character) {
    if (count <= 0) return;
    WriteAt(column, row, std::string(static_cast<size_t>(count), static_cast<char>(character)), foreground,
            background);
}

void TextScreen::RepeatDown(int column, int row, int count, uint8_t foreground, uint8_t background,
                            uint8_t character) {
    const char text[1] = {static_cast<char>(character)};
    // Each row gets its own WriteAt, so a column never wraps; rows past 25 are dropped there, and
    // a count of 0 or less writes nothing.
    for (int i = 0; i < count; ++i) WriteAt(column, row + i, std::string_view(text, 1), foreground, background);
}

void TextScreen::DrawBox(int left, int top, int right, int bottom, uint8_t foreground, uint8_t background,
                         uint8_t style) {
    if (left == 0 || right > kTextColumns || top == 0 || bottom > kTextRows) return;
    // At least one cell must lie between opposite edges: left 1 and right 3 give corners at
    // columns 1 and 3 and one edge character at column 2.
    if (right - left < 2 || bottom - top < 2) return;
    // horizontal, vertical, top left, top right, bottom left, bottom right
    uint8_t c[6] = {0, 0, 0, 0, 0, 0};
    if (style == 0) {
        const uint8_t single[6] = {196, 179, 218, 191, 192, 217};
        std::copy(single, single + 6, c);
    } else if (style == 1) {
        const uint8_t twin[6] = {205, 186, 201, 187, 200, 188};
        std::copy(twin, twin + 6, c);
    }
    RepeatAcross(left, top, 1, foreground, background, c[2]);
    RepeatAcross(right, top, 1, foreground, background, c[3]);
    RepeatAcross(left, bottom, 1, foreground, background, c[4]);
    RepeatAcross(right, bottom, 1, foreground, background, c[5]);
    RepeatDown(left, top + 1, bottom - top - 1, foreground, background, c[1]);
    RepeatDown(right, top + 1, bottom - top - 1, foreground, background, c[1]);
    RepeatAcross(left + 1, top, right - left - 1, foreground, background, c[0]);
    RepeatAcross(left + 1, bottom, right - left - 1, foreground, background, c[0]);
}

}  // namespace tessarok
