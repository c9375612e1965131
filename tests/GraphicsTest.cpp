/*
 * Tests the 320x200 colour-index drawing of Graphics and the text drawing of Fonts on a
 * ScriptedPlatform's screen, checking each result by counting pixels of one colour or collecting
 * their coordinates. A fixture builds the platform, the Graphics that draws on it and the Fonts
 * that draw through that Graphics, then switches to graphics mode and starts the fonts before
 * every test. The cases cover lines, rectangles, clipping at the screen edges, circles, pictures,
 * blocks, saved screens, character and wrapped text layout, and whether each drawing marks the
 * rows it changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <functional>
#include <set>
#include <utility>

#include "screen/Fonts.h"
#include "screen/Graphics.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

class GraphicsTest : public ::testing::Test {
protected:
    // Runs before each test, so every case starts in graphics mode with fonts ready and font 1
    // current.
    void SetUp() override {
        graphics.SetGraphicsMode();
        fonts.StartFonts();
    }
    // Counts matching bytes straight in the platform's screen array, so it sees every pixel,
    // whatever Graphics itself reports.
    int Count(uint8_t colour) const {
        return static_cast<int>(std::count(platform.screen().begin(), platform.screen().end(), colour));
    }
    // Reads back through GetPixel over the whole screen, row by row; a set makes the comparison
    // independent of drawing order.
    std::set<std::pair<int, int>> PixelsOf(uint8_t colour) const {
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (graphics.GetPixel(x, y) == colour) pixels.insert({x, y});
        return pixels;
    }

    // Members are initialised in declaration order, so the platform must come first and the
    // graphics before the fonts that draw through it.
    ScriptedPlatform platform{Script{}, "."};
    Graphics graphics{platform};
    Fonts fonts{graphics};
};

TEST_F(GraphicsTest, LinesAndRectangles) {
    // The start is right of the end, so nothing is drawn; with equal ends one pixel appears.
    graphics.HorizontalLine(10, 9, 5, 7);
    EXPECT_EQ(Count(7), 0);
    graphics.HorizontalLine(10, 10, 5, 7);
    EXPECT_EQ(PixelsOf(7), (std::set<std::pair<int, int>>{{10, 5}}));
    graphics.VerticalLine(3, 5, 200, 8);  // ends first, then the column
    EXPECT_EQ(PixelsOf(8), (std::set<std::pair<int, int>>{{200, 3}, {200, 4}, {200, 5}}));

    graphics.FrameRect(10, 10, 10, 10, 9);
    EXPECT_EQ(PixelsOf(9), (std::set<std::pair<int, int>>{{10, 10}}));
    // Worked count: two rows of 11 pixels and two columns of 6 share four corners, so 11 + 11 + 6
    // + 6 - 4 = 30 pixels.
    graphics.FrameRect(10, 10, 20, 15, 12);
    int row10 = 0, row15 = 0, column10 = 0, column20 = 0;
    for (const auto& [x, y] : PixelsOf(12)) {
        row10 += y == 10;
        row15 += y == 15;
        column10 += x == 10;
        column20 += x == 20;
    }
    EXPECT_EQ(row10, 11);
    EXPECT_EQ(row15, 11);
    EXPECT_EQ(column10, 6);
    EXPECT_EQ(column20, 6);
    EXPECT_EQ(Count(12), 30);

    // A full-screen fill and ClearScreen with the same colour must leave identical screens.
    graphics.FillRect(0, 0, 319, 199, 33);
    const GraphicsScreen filled = platform.screen();
    graphics.ClearScreen(33);
    EXPECT_EQ(platform.screen(), filled);
    EXPECT_EQ(Count(33), 64000);
}

TEST_F(GraphicsTest, OffScreenCoordinatesAreLeftOut) {
    graphics.PutPixel(320, 0, 5);
    graphics.PutPixel(-1, 1, 5);
    graphics.PutPixel(0, 200, 5);
    EXPECT_EQ(Count(5), 0);
    // Clipped to rows 190 to 199 across all 320 columns: 3200 pixels.
    graphics.FillRect(-5, 190, 400, 250, 6);
    EXPECT_EQ(Count(6), 320 * 10);
    Picture p;
    p.fill(4);
    // A picture is 10 by 10; at (315, 195) only its top-left 5 by 5 lies on the screen.
    graphics.DrawPicture(p, 315, 195);
    EXPECT_EQ(Count(4), 5 * 5);
    graphics.DrawCircle(0, 0, 20, 3);  // partly off the screen
    EXPECT_GT(Count(3), 0);
}

TEST_F(GraphicsTest, Circles) {
    // A radius-3 circle has 16 points: the four on the axes plus three in each quadrant, symmetric
    // in both directions.
    graphics.DrawCircle(100, 100, 3, 15);
    std::set<std::pair<int, int>> expected;
    for (int s : {-1, 1})
        for (int t : {-1, 1}) {
            expected.insert({100 + s, 100 + 3 * t});
            expected.insert({100 + 3 * s, 100 + t});
            expected.insert({100 + 2 * s, 100 + 2 * t});
        }
    for (int t : {-3, 3}) {
        expected.insert({100, 100 + t});
        expected.insert({100 + t, 100});
    }
    EXPECT_EQ(PixelsOf(15), expected);
    EXPECT_EQ(expected.size(), 16u);
    // Radius zero still draws the centre pixel.
    graphics.DrawCircle(50, 60, 0, 14);
    EXPECT_EQ(PixelsOf(14), (std::set<std::pair<int, int>>{{50, 60}}));
}

TEST_F(GraphicsTest, PicturesBlocksAndSavedScreens) {
    graphics.ClearScreen(2);
    Picture clear;
    clear.fill(TransparentIndex);
    graphics.DrawPictureTransparent(clear, 30, 30);
    EXPECT_EQ(Count(2), 64000);
    // Drawn opaquely, the transparent index is written as a colour over the whole 10 by 10
    // picture.
    graphics.DrawPicture(clear, 30, 30);
    EXPECT_EQ(Count(255), 100);
    EXPECT_EQ(graphics.GetPixel(39, 39), 255);
    EXPECT_EQ(graphics.GetPixel(40, 39), 2);

    Picture marked = clear;
    marked[0] = 7;
    marked[99] = 8;
    graphics.DrawPictureTransparent(marked, 100, 100);
    EXPECT_EQ(graphics.GetPixel(100, 100), 7);
    EXPECT_EQ(graphics.GetPixel(109, 109), 8);
    EXPECT_EQ(graphics.GetPixel(101, 100), 2);

    uint8_t block[6];
    // A 3 by 2 block read row by row from (99, 99): its fifth byte is (100, 100), the picture's
    // first pixel, coloured 7.
    graphics.GetBlock(99, 99, 3, 2, block);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 6), (std::vector<uint8_t>{2, 2, 2, 2, 7, 2}));
    const uint8_t pixels[4] = {1, 255, 3, 4};
    // A 2 by 2 block; the 255 byte is still written, unlike the transparent picture drawing.
    graphics.DrawBlock(0, 0, ImageBlock{4, 2, 2, pixels});
    EXPECT_EQ(graphics.GetPixel(1, 0), 255);  // every index is written
    EXPECT_EQ(graphics.GetPixel(1, 1), 4);

    ScreenBuffer saved;
    graphics.SaveScreen(saved);
    const GraphicsScreen before = platform.screen();
    graphics.FillRect(5, 5, 300, 150, 9);
    graphics.DrawCircle(160, 100, 50, 10);
    // Restoring the saved buffer undoes the fill and the circle completely.
    graphics.RestoreScreen(saved);
    EXPECT_EQ(platform.screen(), before);
}

TEST_F(GraphicsTest, CharactersInBothFonts) {
    // A blank drawn without background changes nothing; drawn opaque, it fills its 8 by 16 cell
    // with the background.
    fonts.DrawChar(32, 15, 0, 0);
    EXPECT_EQ(Count(15), 0);
    fonts.DrawCharOpaque(32, 15, 4, 0, 0);
    EXPECT_EQ(Count(4), 8 * 16);
    fonts.DrawChar(219, 15, 100, 100);
    EXPECT_EQ(Count(15), 8 * 16);
    EXPECT_EQ(graphics.GetPixel(107, 115), 15);
    // Font 2 cells are 8 by 8.
    fonts.SetFont(2);
    fonts.DrawCharOpaque(32, 15, 6, 200, 0);
    EXPECT_EQ(Count(6), 8 * 8);
    // Font numbers 0 and 3 are ignored, so font 2 stays current.
    fonts.SetFont(0);
    fonts.SetFont(3);
    EXPECT_EQ(fonts.CurrentFont, 2);
    EXPECT_EQ(fonts.LineHeight(), 8);
    // Both fonts are 8 pixels wide per character, whatever their heights.
    EXPECT_EQ(fonts.TextWidth("0123456789"), 80);
    fonts.SetFont(1);
    EXPECT_EQ(fonts.TextWidth("0123456789"), 80);
}

TEST_F(GraphicsTest, DrawTextWrapsToColumnZeroAndStopsBelowRow184) {
    const std::string text(41, '\xDB');  // full blocks
    // Forty 8-pixel characters fill a 320-pixel row; the 41st goes to the next text row, 16 pixels
    // down, at column 0.
    fonts.DrawText(text, 15, 0, 0);
    EXPECT_EQ(Count(15), 41 * 128);
    EXPECT_EQ(graphics.GetPixel(319, 15), 15);  // the 40th on row 0
    EXPECT_EQ(graphics.GetPixel(0, 16), 15);    // the 41st below, at column 0
    EXPECT_EQ(graphics.GetPixel(8, 16), 0);

    graphics.ClearScreen(0);
    // From row 184 the next text row would start at 200, off the screen, so only the first 40
    // characters appear.
    fonts.DrawText(text, 15, 0, 184);  // the wrap would start below 184: stop
    EXPECT_EQ(Count(15), 40 * 128);
    graphics.ClearScreen(0);
    fonts.DrawText("\xDB\xDB", 15, 312, 100);  // one at 312, the next at column 0
    EXPECT_EQ(graphics.GetPixel(312, 100), 15);
    EXPECT_EQ(graphics.GetPixel(0, 116), 15);
}

TEST_F(GraphicsTest, CentredText) {
    // Worked starts: (320 - 8) / 2 = 156 for one character and (320 - 16) / 2 = 152 for two; 40
    // characters start at 0, while 41, too wide for the row, and the empty string draw nothing.
    const struct {
        size_t length;
        int firstColumn;  // -1: nothing drawn
    } cases[] = {{41, -1}, {40, 0}, {1, 156}, {0, -1}, {2, 152}};
    for (const auto& c : cases) {
        graphics.ClearScreen(0);
        fonts.DrawCentredText(std::string(c.length, '\xDB'), 15, 50);
        if (c.firstColumn < 0) {
            EXPECT_EQ(Count(15), 0) << c.length;
            continue;
        }
        int first = 320;
        for (const auto& [x, y] : PixelsOf(15)) first = std::min(first, x);
        EXPECT_EQ(first, c.firstColumn) << c.length;
        EXPECT_EQ(Count(15), static_cast<int>(c.length) * 128) << c.length;
    }
}

TEST_F(GraphicsTest, WrappedParagraphs) {
    // Setting the window puts CurrentLine at its top edge; text starts one pixel right of the left
    // edge.
    fonts.SetTextWindow(11, 11, 308, 188);
    EXPECT_EQ(fonts.CurrentLine, 11);
    // 35 blocks and a blank end at x 12 + 288 = 300; one more block would end at
    // 308, past 306, so it goes to the next line.
    fonts.WriteWrapped(std::string(35, '\xDB') + " \xDB", 15);
    EXPECT_EQ(graphics.GetPixel(12, 11), 15);
    EXPECT_EQ(graphics.GetPixel(11, 11), 0);
    EXPECT_EQ(graphics.GetPixel(12 + 34 * 8, 11), 15);
    EXPECT_EQ(graphics.GetPixel(300, 11), 0);
    EXPECT_EQ(graphics.GetPixel(12, 27), 15);
    // Two lines of the 16-pixel font move CurrentLine down by 32.
    EXPECT_EQ(fonts.CurrentLine, 11 + 32);

    // One line: CurrentLine grows by one line height.
    fonts.SetTextWindow(11, 100, 308, 188);
    fonts.WriteWrapped("one line", 14);
    EXPECT_EQ(fonts.CurrentLine, 116);
}

TEST_F(GraphicsTest, WrappedParagraphsBreakAtBlanks) {
    fonts.SetTextWindow(11, 11, 308, 188);
    // "aaaa " pieces of 40 pixels: from x 12, seven fit (12 + 280 = 292 <= 306),
    // the eighth (292 + 40 = 332 > 306) goes to the next line.
    std::string text;
    for (int i = 0; i < 8; ++i) text += "\xDB\xDB\xDB\xDB ";
    fonts.WriteWrapped(text, 15);
    EXPECT_EQ(graphics.GetPixel(12, 11), 15);
    EXPECT_EQ(graphics.GetPixel(12 + 6 * 40, 11), 15);
    EXPECT_EQ(graphics.GetPixel(12 + 7 * 40, 11), 0);
    EXPECT_EQ(graphics.GetPixel(12, 27), 15);
    EXPECT_EQ(fonts.CurrentLine, 11 + 32);

    const GraphicsScreen before = platform.screen();
    // An empty or blank paragraph draws nothing but still moves CurrentLine down one line each.
    fonts.WriteWrapped("", 15);
    EXPECT_EQ(fonts.CurrentLine, 43);
    fonts.WriteWrapped(" ", 15);
    EXPECT_EQ(fonts.CurrentLine, 59);
    EXPECT_EQ(platform.screen(), before);

    // A first word wider than the window leaves an empty line above it.
    fonts.SetTextWindow(11, 100, 100, 188);
    // Twenty blocks, 160 pixels wide, overflow the window, so the first line stays empty and the
    // word lands 16 rows lower.
    fonts.WriteWrapped(std::string(20, '\xDB'), 14);
    EXPECT_EQ(graphics.GetPixel(12, 100), 0);
    EXPECT_EQ(graphics.GetPixel(12, 116), 14);
    EXPECT_EQ(fonts.CurrentLine, 132);
}

TEST_F(GraphicsTest, WriteLineMovesDownOneLine) {
    fonts.CurrentLine = 16;
    // With font 2, WriteLine moves CurrentLine down by its line height of 8.
    fonts.SetFont(2);
    fonts.WriteLine("\xDB", 15, 8);
    EXPECT_EQ(graphics.GetPixel(8, 16), 15);
    EXPECT_EQ(fonts.CurrentLine, 24);
    graphics.ClearScreen(0);
    // Opaque text fills its cell with the background colour 15 around the ink in colour 0; in the
    // 8 by 8 font at least 22 of the 64 pixels must be background.
    fonts.DrawTextOpaque("A", 0, 15, 0, 0);
    EXPECT_EQ(Count(15) + Count(0), 64000);
    EXPECT_GT(Count(15), 8 * 8 / 2 - 10);
}

// A window compares only the rows marked as drawn with what it shows, so every
// way of drawing must mark each row it changes; reading marks nothing.
TEST_F(GraphicsTest, EveryDrawingMarksTheRowsItChanges) {
    // Colours 1 to 7 repeat across the picture, so it never holds the transparent index and its
    // opaque and transparent drawings both change pixels.
    Picture picture{};
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i % 7 + 1);
    ScreenBuffer saved{};
    saved.fill(5);
    const std::pair<const char*, std::function<void()>> drawings[] = {
        {"PutPixel", [&] { graphics.PutPixel(3, 17, 9); }},
        {"FillRect", [&] { graphics.FillRect(10, 20, 30, 25, 9); }},
        {"FrameRect", [&] { graphics.FrameRect(40, 60, 50, 90, 9); }},
        {"DrawCircle", [&] { graphics.DrawCircle(160, 100, 30, 9); }},
        {"DrawPicture", [&] { graphics.DrawPicture(picture, 100, 190); }},
        {"DrawPictureTransparent", [&] { graphics.DrawPictureTransparent(picture, 200, 5); }},
        {"DrawText", [&] { fonts.DrawText("Marked", 9, 0, 150); }},
        {"DrawTextOpaque", [&] { fonts.DrawTextOpaque("Marked", 9, 1, 0, 160); }},
        {"ClearScreen", [&] { graphics.ClearScreen(4); }},
        {"RestoreScreen", [&] { graphics.RestoreScreen(saved); }},
    };
    for (const auto& [name, draw] : drawings) {
        const GraphicsScreen before = std::as_const(platform).screen();
        // Taking the marks first clears whatever earlier drawings left, so only this drawing's
        // marks are read afterwards.
        platform.takeDrawnRows();
        draw();
        const std::bitset<200> marked = platform.takeDrawnRows();
        const GraphicsScreen& after = std::as_const(platform).screen();
        int changedRows = 0;
        for (int y = 0; y < 200; ++y) {
            // A row counts as changed if any of its 320 bytes differs from the copy taken before
            // drawing.
            const bool changed =
                !std::equal(before.begin() + y * 320, before.begin() + (y + 1) * 320, after.begin() + y * 320);
            changedRows += changed;
            EXPECT_TRUE(!changed || marked[static_cast<size_t>(y)]) << name << " changed row " << y << " unmarked";
        }
        // Guards against a drawing that changes nothing, which would pass the mark check
        // vacuously.
        EXPECT_GT(changedRows, 0) << name << " changed nothing, so the test shows nothing";
    }
    // Reading, and saving what is shown, mark nothing.
    platform.takeDrawnRows();
    ScreenBuffer copy{};
    graphics.SaveScreen(copy);
    EXPECT_EQ(graphics.GetPixel(3, 17), copy[17 * 320 + 3]);
    EXPECT_TRUE(platform.takeDrawnRows().none());
}

}  // namespace
}  // namespace tessarok
