#include "screen/Console.h"

#include <algorithm>

#include "screen/TextScreen.h"

namespace tessarok {

void Console::SetColours(uint8_t foreground, uint8_t background) {
    attribute_ = TextAttribute(foreground, background);
}

void Console::lineFeed(int& row) {
    if (row < kTextRows) {
        ++row;
        return;
    }
    TextCells& cells = platform_.textCells();
    std::copy(cells.begin() + kTextColumns, cells.end(), cells.begin());
    std::fill(cells.end() - kTextColumns, cells.end(), TextCell{' ', attribute_});
}

void Console::Write(std::string_view text) {
    int column = platform_.cursorColumn();
    int row = platform_.cursorRow();
    TextCells& cells = platform_.textCells();
    for (char c : text) {
        if (c == '\r') {
            column = 1;
        } else if (c == '\n') {
            lineFeed(row);
        } else {
            cells[(row - 1) * kTextColumns + (column - 1)] = TextCell{static_cast<uint8_t>(c), attribute_};
            if (++column > kTextColumns) {
                column = 1;
                lineFeed(row);
            }
        }
    }
    platform_.setCursorPosition(column, row);
}

void Console::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void Console::Clear() {
    platform_.textCells().fill(TextCell{' ', attribute_});
    platform_.setCursorPosition(1, 1);
}

}  // namespace tessarok
