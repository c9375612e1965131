#include "platform/Platform.h"

namespace tessarok {

void Platform::setGraphicsMode() {
    mode_ = DisplayMode::Graphics;
    screen().fill(0);
    displayModeChanged();
}

void Platform::setTextMode() {
    // As the video services do: blanks in light grey on black, the cursor home
    // and in its normal shape.
    mode_ = DisplayMode::Text;
    text_.fill(TextCell{});
    cursorColumn_ = 1;
    cursorRow_ = 1;
    cursorStart_ = 6;
    cursorEnd_ = 7;
    displayModeChanged();
}

uint8_t Platform::videoMode() const {
    return mode_ == DisplayMode::Graphics ? kVideoModeGraphics : kVideoModeColourText;
}

void Platform::setCursorPosition(int column, int row) {
    if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    cursorColumn_ = column;
    cursorRow_ = row;
}

void Platform::setCursorShape(uint8_t start, uint8_t end) {
    cursorStart_ = start;
    cursorEnd_ = end;
}

}  // namespace tessarok
