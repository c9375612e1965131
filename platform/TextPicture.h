#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/Glyphs.h"
#include "platform/Platform.h"

namespace tessarok {

// The text display as pictures show it (the window, the page, screenshots):
// 8 by 16 glyphs, 640 by 400 in all.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kTextPictureWidth = kTextColumns * kCellWidth;
constexpr int kTextPictureHeight = kTextRows * kCellHeight;
// The text cursor is shown and hidden in turn, each this long.
constexpr uint64_t kCursorBlinkMilliseconds = 267;

struct TextCursor {
    int column = 1, row = 1;  // 1-based
    uint8_t start = 6, end = 7;
    bool operator==(const TextCursor&) const = default;
};

// A cursor whose start line has the hide bit, or starts below its end, is not drawn.
constexpr bool CursorVisible(uint8_t start, uint8_t end) { return (start & kCursorHideBit) == 0 && start <= end; }

// Whether the text cursor blinks: the text display is active and the cursor not hidden.
inline bool TextCursorShown(const Platform& platform) {
    return platform.displayMode() == DisplayMode::Text && CursorVisible(platform.cursorStart(), platform.cursorEnd());
}

// Whether the text cursor is drawn at this moment: it blinks, and its blink is
// in the shown half.
inline bool TextCursorOn(const Platform& platform, uint64_t nowMilliseconds) {
    return TextCursorShown(platform) && (nowMilliseconds / kCursorBlinkMilliseconds) % 2 == 0;
}

// Draws one cell's glyph into pixels starting at its top left corner, `pitch`
// pixels a row, each pixel the colour colourOf(palette index) gives; foreground
// in the attribute's low nibble, background in its high one. With a cursor, its
// scan lines are drawn over the glyph in the foreground colour: the colour
// display's cell has 8 scan lines and ours 16, so each line is doubled.
template <typename Pixel, typename ColourOf>
void DrawTextCell(Pixel* at, int pitch, TextCell cell, const TextCursor* cursor, ColourOf colourOf) {
    const Pixel foreground = colourOf(static_cast<uint8_t>(cell.attribute & 0x0F));
    const Pixel background = colourOf(static_cast<uint8_t>(cell.attribute >> 4));
    for (int y = 0; y < kCellHeight; ++y) {
        const uint8_t bits = Glyphs8x16[cell.character * kCellHeight + y];
        for (int x = 0; x < kCellWidth; ++x) at[y * pitch + x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
    }
    if (cursor == nullptr || !CursorVisible(cursor->start, cursor->end)) return;
    const int first = cursor->start * 2, last = std::min(cursor->end * 2 + 1, kCellHeight - 1);
    for (int y = first; y <= last; ++y) std::fill_n(at + y * pitch, kCellWidth, foreground);
}

// What a window or a page last showed of the text display, so that a present
// draws only the cells that changed and the ones the cursor left or reached.
class ShownText {
public:
    // Whether the text display now differs from what was shown, the cursor
    // drawn or not as cursorOn says.
    bool differs(const Platform& platform, bool cursorOn) const {
        return cursorOn != cursorOn_ || (cursorOn && cursor_ != CursorOf(platform)) || cells_ != platform.textCells();
    }

    // The cells a present must draw (0-based columns and rows).
    class Changes {
    public:
        bool mustDraw(int column, int row) const {
            const size_t at = static_cast<size_t>(row) * kTextColumns + column;
            return whole_ || shown_.cells_[at] != now_[at] ||
                   (cursorMoved_ && (cursorHere(column, row) || shown_.cursorAt(column, row)));
        }
        bool cursorHere(int column, int row) const {
            return cursorOn_ && column == cursor_.column - 1 && row == cursor_.row - 1;
        }

    private:
        friend class ShownText;
        Changes(const ShownText& shown, const Platform& platform, bool cursorOn, bool whole)
            : shown_(shown), now_(platform.textCells()), cursor_(CursorOf(platform)), cursorOn_(cursorOn),
              whole_(whole), cursorMoved_(cursorOn != shown.cursorOn_ || cursor_ != shown.cursor_) {}
        const ShownText& shown_;
        const TextCells& now_;
        TextCursor cursor_;
        bool cursorOn_, whole_, cursorMoved_;
    };

    // What changed since the last present: the cells that differ, the cursor's
    // cell and the one it left (when it moved, changed shape or blinked), or
    // every cell when `whole`. Valid until remember().
    Changes changes(const Platform& platform, bool cursorOn, bool whole) const {
        return Changes(*this, platform, cursorOn, whole);
    }

    // The display as now shown.
    void remember(const Platform& platform, bool cursorOn) {
        cells_ = platform.textCells();
        cursorOn_ = cursorOn;
        cursor_ = CursorOf(platform);
    }

private:
    static TextCursor CursorOf(const Platform& platform) {
        return {platform.cursorColumn(), platform.cursorRow(), platform.cursorStart(), platform.cursorEnd()};
    }
    bool cursorAt(int column, int row) const {
        return cursorOn_ && column == cursor_.column - 1 && row == cursor_.row - 1;
    }

    TextCells cells_{};
    bool cursorOn_ = false;
    TextCursor cursor_{1, 1, 0, 0};
};

}  // namespace tessarok
