#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Platform.h"

namespace tessarok {

// Writing at the text cursor, as a terminal does: text in the current colours,
// wrapping after column 80 and scrolling the screen up at the bottom.
class Console {
public:
    explicit Console(Platform& platform) : platform_(platform) {}

    void SetColours(uint8_t foreground, uint8_t background);
    // Carriage return goes to column 1, line feed one row down; every other code
    // is shown as its glyph.
    void Write(std::string_view text);
    void WriteLine(std::string_view text = {});
    // The whole screen in the current colours, the cursor home.
    void Clear();
    void GotoXY(int column, int row) { platform_.setCursorPosition(column, row); }

private:
    Platform& platform_;
    uint8_t attribute_ = 0x07;
};

}  // namespace tessarok
