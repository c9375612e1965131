/*
 * Checks how ShownText decides which text cells to redraw, using a helper that runs the changes,
 * mustDraw and remember steps a present would run. Other checks cover the cursor's blink timing
 * and hiding rules in TextCursorOn and TextCursorShown. DrawTextCell is checked to paint a glyph
 * in its attribute's colours, respect a buffer pitch wider than a cell, and overlay the cursor's
 * lines at double height.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/Script.h"
#include "platform/ScriptedPlatform.h"
#include "platform/TextPicture.h"

namespace tessarok {
namespace {

using Cell = std::pair<int, int>;  // 0-based column, row

// The cells a present would draw, and where it would draw the cursor.
struct Drawn {
    // Each 0-based cell that would be redrawn.
    std::set<Cell> cells;
    // The cells among them that would also get the cursor drawn over them.
    std::set<Cell> cursor;
};

// Walks every cell and records what the changes say to draw. It then calls remember, so the next
// call compares against this present.
Drawn Present(ShownText& shown, const Platform& platform, bool cursorOn, bool whole = false) {
    Drawn drawn;
    const ShownText::Changes changes = shown.changes(platform, cursorOn, whole);
    for (int row = 0; row < kTextRows; ++row)
        for (int column = 0; column < kTextColumns; ++column) {
            if (!changes.mustDraw(column, row)) continue;
            drawn.cells.insert({column, row});
            if (changes.cursorHere(column, row)) drawn.cursor.insert({column, row});
        }
    shown.remember(platform, cursorOn);
    return drawn;
}

class ShownTextTest : public ::testing::Test {
protected:
    // The cursor is at 1-based column 5, row 3, which is cell {4, 2}. A whole present records it
    // as what is shown, so each test starts with nothing changed.
    ShownTextTest() : platform_(ParseScript(""), ".") {
        platform_.setTextMode();
        platform_.setCursorPosition(5, 3);
        Present(shown_, platform_, true, true);
    }
    ScriptedPlatform platform_;
    ShownText shown_;
};

TEST_F(ShownTextTest, WholeDrawsEveryCellAndTheCursorOnce) {
    const Drawn drawn = Present(shown_, platform_, true, true);
    // 80 × 25 cells when kTextColumns and kTextRows are 80 and 25.
    EXPECT_EQ(drawn.cells.size(), static_cast<size_t>(kTextColumns * kTextRows));
    EXPECT_EQ(drawn.cursor, (std::set<Cell>{{4, 2}}));
}

TEST_F(ShownTextTest, NothingChangedDrawsNothing) {
    EXPECT_FALSE(shown_.differs(platform_, true));
    EXPECT_TRUE(Present(shown_, platform_, true).cells.empty());
}

TEST_F(ShownTextTest, AChangedCellIsDrawnAlone) {
    // Index 10 * kTextColumns + 79 is column 79 of 0-based row 10.
    platform_.textCells()[10 * kTextColumns + 79].character = 'x';
    EXPECT_TRUE(shown_.differs(platform_, true));
    EXPECT_EQ(Present(shown_, platform_, true).cells, (std::set<Cell>{{79, 10}}));
}

TEST_F(ShownTextTest, TheCursorsOldAndNewCellsAreDrawnWhenItMovesOrBlinks) {
    platform_.setCursorPosition(80, 25);
    EXPECT_TRUE(shown_.differs(platform_, true));
    Drawn drawn = Present(shown_, platform_, true);
    // The old cell {4, 2} is redrawn to erase the cursor, and the new cell {79, 24} is redrawn to
    // show it.
    EXPECT_EQ(drawn.cells, (std::set<Cell>{{4, 2}, {79, 24}}));
    EXPECT_EQ(drawn.cursor, (std::set<Cell>{{79, 24}}));

    // The blink's dark half: its cell is drawn without it.
    EXPECT_TRUE(shown_.differs(platform_, false));
    drawn = Present(shown_, platform_, false);
    // Only the cursor's cell needs redrawing when it goes dark.
    EXPECT_EQ(drawn.cells, (std::set<Cell>{{79, 24}}));
    EXPECT_TRUE(drawn.cursor.empty());

    // A move while the cursor is dark shows nothing new.
    platform_.setCursorPosition(1, 1);
    // A dark cursor is not drawn, so moving it changes no visible cell.
    EXPECT_FALSE(shown_.differs(platform_, false));

    platform_.setCursorShape(0, 7);
    // The cursor lights again at its new position (1, 1), which is cell {0, 0}.
    EXPECT_EQ(Present(shown_, platform_, true).cursor, (std::set<Cell>{{0, 0}}));
    platform_.setCursorShape(3, 7);
    // A change of shape alone counts as a difference.
    EXPECT_TRUE(shown_.differs(platform_, true));
}

TEST(TextCursorOn, BlinksOnlyOnTheTextDisplayWhileVisible) {
    ScriptedPlatform platform(ParseScript(""), ".");
    platform.setTextMode();
    platform.setCursorShape(6, 7);
    // The cursor is on for the first kCursorBlinkMilliseconds, off for the next stretch of the
    // same length, and on again from twice that.
    EXPECT_TRUE(TextCursorOn(platform, 0));
    EXPECT_TRUE(TextCursorOn(platform, kCursorBlinkMilliseconds - 1));
    EXPECT_FALSE(TextCursorOn(platform, kCursorBlinkMilliseconds));
    EXPECT_TRUE(TextCursorOn(platform, 2 * kCursorBlinkMilliseconds));
    platform.setCursorShape(6 | kCursorHideBit, 7);
    EXPECT_FALSE(TextCursorShown(platform));
    // A start line below the end line hides the cursor, the same as the hide bit does.
    platform.setCursorShape(7, 6);  // starts below its end
    EXPECT_FALSE(TextCursorShown(platform));
    platform.setCursorShape(6, 7);
    platform.setGraphicsMode();
    // Graphics mode has no text cursor at any time.
    EXPECT_FALSE(TextCursorOn(platform, 0));
}

TEST(DrawTextCell, GlyphInItsColoursAndTheCursorsDoubledLines) {
    // 'I' in white on blue, drawn into a wider buffer to show the pitch is kept.
    constexpr int kPitch = kCellWidth + 3;
    // Every pixel starts as -1, so any pixel left untouched shows up, including those past the
    // cell width.
    std::vector<int> pixels(static_cast<size_t>(kPitch) * kCellHeight, -1);
    // Attribute 0x1F gives foreground 0x0F in the low nibble and background 0x01 in the high
    // nibble.
    const TextCell cell{'I', 0x1F};
    const TextCursor cursor{1, 1, 6, 7};
    // The identity colour lambda makes each pixel hold its raw palette index.
    DrawTextCell(pixels.data(), kPitch, cell, &cursor, [](uint8_t index) { return int{index}; });
    int white = 0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const int p = pixels[static_cast<size_t>(y) * kPitch + x];
            ASSERT_TRUE(p == 0x0F || p == 0x01) << x << "," << y;
            if (y >= 12 && y <= 15) {
                EXPECT_EQ(p, 0x0F) << "the cursor's lines 6 and 7 are rows 12 to 15";
            }
            white += p == 0x0F;
        }
        for (int x = kCellWidth; x < kPitch; ++x) EXPECT_EQ(pixels[static_cast<size_t>(y) * kPitch + x], -1);
    }
    // The cursor's four rows alone make 4 * kCellWidth white pixels, so a larger count means the
    // glyph added pixels of its own.
    EXPECT_GT(white, 4 * kCellWidth);  // the glyph and the cursor's four rows

    // A hidden cursor draws nothing over the glyph: the bottom rows are the glyph's own, blank.
    const TextCursor hidden{1, 1, 6 | kCursorHideBit, 7};
    DrawTextCell(pixels.data(), kPitch, cell, &hidden, [](uint8_t index) { return int{index}; });
    // Redrawing the same cell with the cursor hidden leaves row 15 in the background colour across
    // its width.
    for (int x = 0; x < kCellWidth; ++x) EXPECT_EQ(pixels[static_cast<size_t>(15) * kPitch + x], 0x01);
}

}  // namespace
}  // namespace tessarok
