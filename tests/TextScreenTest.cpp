/*
 * Checks TextScreen and Console against the cell grid and cursor held by a platform. TextScreen
 * writes cells at given positions without moving the cursor, draws framed boxes and sets cursor
 * shapes by display kind. Console writes at the cursor, wrapping and scrolling. Each test builds
 * its own idle platform, so no screen state carries from one test to the next. An attribute in
 * these expectations is background times sixteen plus foreground, so foreground 14 on background 1
 * gives 0x1E.
 */
#include <gtest/gtest.h>

#include "screen/Console.h"
#include "screen/TextScreen.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::IdlePlatform;
using testing::TextRow;

// Maps a 1-based column and row onto the 80-column cell array, so column 1 of row 2 is index 80.
TextCell CellAt(const Platform& p, int column, int row) { return p.textCells()[(row - 1) * 80 + (column - 1)]; }

// Each case is outside columns 1 to 80 or rows 1 to 25, or has empty text, and none of them may
// change a single cell.
TEST(WriteAt, OffScreenPositionsAndEmptyTextLeaveTheScreenAlone) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    const TextCells before = platform.textCells();
    const struct {
        int column, row;
        const char* text;
    } cases[] = {{0, 1, "x"}, {81, 1, "x"}, {1, 0, "x"}, {1, 26, "x"}, {5, 5, ""}};
    for (const auto& c : cases) {
        text.WriteAt(c.column, c.row, c.text, 15, 1);
        EXPECT_EQ(platform.textCells(), before) << c.column << "," << c.row;
    }
}

TEST(WriteAt, WritesCellsWithOneAttributeAndWrapsToTheNextRow) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    // The cursor is moved first so the test can show that WriteAt leaves it at 7, 9 rather than
    // moving it.
    platform.setCursorPosition(7, 9);
    // Starting two columns before the row's end, the third character lands at column 1 of row 2.
    text.WriteAt(79, 1, "abc", 14, 1);
    EXPECT_EQ(CellAt(platform, 79, 1), (TextCell{'a', 0x1E}));
    EXPECT_EQ(CellAt(platform, 80, 1), (TextCell{'b', 0x1E}));
    EXPECT_EQ(CellAt(platform, 1, 2), (TextCell{'c', 0x1E}));
    // The cursor does not move.
    EXPECT_EQ(platform.cursorColumn(), 7);
    EXPECT_EQ(platform.cursorRow(), 9);
}

TEST(WriteAt, StopsAtTheEndOfTheScreen) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    // Only two of the four characters fit from column 79 of the last row; the rest are dropped and
    // do not wrap to row 1.
    text.WriteAt(79, 25, "wxyz", 7, 0);
    EXPECT_EQ(CellAt(platform, 79, 25).character, 'w');
    EXPECT_EQ(CellAt(platform, 80, 25).character, 'x');
    EXPECT_EQ(CellAt(platform, 1, 1).character, ' ');
}

// The start is 40 minus the length halved by integer division: 7 gives 40 - 3 = 37 and 10 gives 40
// - 5 = 35; find returns a 0-based index, one less.
TEST(WriteCentred, StartsAtColumnFortyLessHalfTheLength) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    text.WriteCentred(2, "1234567", 7, 0);
    text.WriteCentred(3, "abcdefghij", 7, 0);
    EXPECT_EQ(TextRow(platform, 2).find('1'), 36u);  // column 37
    EXPECT_EQ(TextRow(platform, 3).find('a'), 34u);  // column 35
}

TEST(DrawBox, FramesTheWholeScreenInSingleLines) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    // Foreground 15 on background 1 gives attribute 0x1F on every frame cell; style 0 is the
    // single-line style.
    text.DrawBox(1, 1, 80, 25, 15, 1, 0);
    EXPECT_EQ(CellAt(platform, 1, 1), (TextCell{218, 0x1F}));
    EXPECT_EQ(CellAt(platform, 80, 1), (TextCell{191, 0x1F}));
    EXPECT_EQ(CellAt(platform, 1, 25), (TextCell{192, 0x1F}));
    EXPECT_EQ(CellAt(platform, 80, 25), (TextCell{217, 0x1F}));
    for (int column = 2; column <= 79; ++column) {
        EXPECT_EQ(CellAt(platform, column, 1).character, 196);
        EXPECT_EQ(CellAt(platform, column, 25).character, 196);
    }
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(CellAt(platform, 1, row).character, 179);
        EXPECT_EQ(CellAt(platform, 80, row).character, 179);
        // The inside of the frame is left as it was, a default cell.
        EXPECT_EQ(CellAt(platform, 2, row), TextCell{});
    }
}

TEST(DrawBox, DoubleLinesAndOtherStyles) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    // Style 1 is the double-line style; a 3 by 3 box leaves one blank cell in the middle.
    text.DrawBox(10, 5, 12, 7, 14, 0, 1);
    EXPECT_EQ(TextRow(platform, 5).substr(9, 3), "\xC9\xCD\xBB");
    EXPECT_EQ(TextRow(platform, 6).substr(9, 3), "\xBA \xBA");
    EXPECT_EQ(TextRow(platform, 7).substr(9, 3), "\xC8\xCD\xBC");
    // A style number with no frame characters of its own fills the frame with character 0, still
    // in attribute 0x0E.
    text.DrawBox(20, 5, 22, 7, 14, 0, 9);
    EXPECT_EQ(CellAt(platform, 20, 5), (TextCell{0, 0x0E}));
    EXPECT_EQ(CellAt(platform, 21, 7), (TextCell{0, 0x0E}));
}

TEST(DrawBox, RefusesBoxesOffTheScreenOrTooSmall) {
    auto platform = IdlePlatform();
    TextScreen text(platform);
    const TextCells before = platform.textCells();
    // The first two boxes are narrower or shorter than three cells; the others cross an edge of
    // the 80 by 25 screen.
    const int boxes[][4] = {{1, 1, 2, 5}, {1, 1, 5, 2}, {0, 1, 10, 10}, {1, 0, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26}};
    for (const auto& b : boxes) text.DrawBox(b[0], b[1], b[2], b[3], 15, 1, 0);
    EXPECT_EQ(platform.textCells(), before);
    text.DrawBox(1, 1, 3, 3, 15, 1, 0);  // the smallest box
    EXPECT_EQ(TextRow(platform, 2).substr(0, 3), "\xB3 \xB3");
}

// Packs the cursor's start and end lines into one pair so a shape is compared in a single check.
std::pair<int, int> Shape(const Platform& p) { return {p.cursorStart(), p.cursorEnd()}; }

// Reports the monochrome text mode so that DetectTextDisplay chooses the monochrome shapes;
// otherwise it is a scripted platform with an empty script.
class MonochromePlatform : public ScriptedPlatform {
public:
    MonochromePlatform() : ScriptedPlatform(Script{}, ".") {}
    uint8_t videoMode() const override { return kVideoModeMonochromeText; }
};

TEST(Cursor, ShapesFollowTheDisplayKind) {
    auto colour = IdlePlatform();
    MonochromePlatform mono;
    TextScreen onColour(colour), onMono(mono);
    // The shapes checked below depend on detection having run first.
    onColour.DetectTextDisplay();
    onMono.DetectTextDisplay();
    EXPECT_EQ(onMono.Display(), TextDisplay::Monochrome);

    onColour.NormalCursor();
    onMono.NormalCursor();
    EXPECT_EQ(Shape(colour), (std::pair<int, int>(6, 7)));
    EXPECT_EQ(Shape(mono), (std::pair<int, int>(12, 13)));
    onColour.BlockCursor();
    onMono.BlockCursor();
    EXPECT_EQ(Shape(colour), (std::pair<int, int>(0, 7)));
    EXPECT_EQ(Shape(mono), (std::pair<int, int>(0, 13)));
    onColour.HideCursor();
    EXPECT_EQ(Shape(colour), (std::pair<int, int>(32, 32)));
}

TEST(Console, WritesAtTheCursorWrapsAndScrolls) {
    auto platform = IdlePlatform();
    Console console(platform);
    // Foreground 11 on background 1 makes attribute 0x1B, which Clear spreads over every cell.
    console.SetColours(11, 1);
    console.Clear();
    EXPECT_EQ(CellAt(platform, 40, 12), (TextCell{' ', 0x1B}));
    console.WriteLine("first");
    // After "first" the cursor sits at column 1 of row 2, so 80 of the 81 characters fill that row
    // and the last wraps to row 3, leaving the cursor at column 2.
    console.Write(std::string(81, 'x'));
    EXPECT_EQ(TextRow(platform, 1).substr(0, 6), "first ");
    EXPECT_EQ(TextRow(platform, 2), std::string(80, 'x'));
    EXPECT_EQ(TextRow(platform, 3).substr(0, 2), "x ");
    EXPECT_EQ(platform.cursorColumn(), 2);
    EXPECT_EQ(platform.cursorRow(), 3);

    // From row 3, 23 line ends would reach row 26, so the screen scrolls up once and the cursor
    // stays on row 25.
    for (int i = 0; i < 23; ++i) console.WriteLine();
    // "first" has scrolled off the top; the new bottom row is blank in the current colours.
    EXPECT_EQ(TextRow(platform, 1), std::string(80, 'x'));
    EXPECT_EQ(CellAt(platform, 1, 25), (TextCell{' ', 0x1B}));
    EXPECT_EQ(platform.cursorRow(), 25);
}

TEST(Console, ALongTextScrollsAsItsCharactersOneByOneWould) {
    std::string many;
    for (int i = 0; i < 60; ++i) many += "line " + std::to_string(i) + "\r\n";
    const std::string texts[] = {
        many,
        std::string(80 * 30 + 7, 'w'),                       // wraps past the bottom many times
        std::string(79, 'a') + "\r\n" + std::string(80, 'b'),  // ends just after a wrap
        "over\rOV\n\n\n" + many.substr(0, 200) + "\rtail",
        std::string(26, '\n') + "last",  // everything before scrolls away
        "",
    };
    // Each text is written from the top, middle and bottom rows, so wrapping and scrolling begin
    // at different distances from the edge.
    for (const int startRow : {1, 13, 25}) {
        for (const std::string& text : texts) {
            auto whole = IdlePlatform();
            auto single = IdlePlatform();
            // Both platforms get the same setup: a cleared screen, 25 old lines and the cursor at
            // column 7 of the start row.
            for (Platform* p : {static_cast<Platform*>(&whole), static_cast<Platform*>(&single)}) {
                Console c(*p);
                c.SetColours(14, 1);
                c.Clear();
                for (int row = 1; row <= 25; ++row) c.WriteLine("old " + std::to_string(row));
                c.GotoXY(7, startRow);
            }
            Console all(whole);
            all.SetColours(11, 4);  // the rows scrolled in take the colours of the writing
            all.Write(text);
            Console one(single);
            one.SetColours(11, 4);
            // Each character goes through a Write call of its own; the cells and the cursor must
            // end as they do after the single call.
            for (const char ch : text) one.Write(std::string_view(&ch, 1));
            const std::string label = text.substr(0, 20) + " from row " + std::to_string(startRow);
            EXPECT_TRUE(whole.textCells() == single.textCells()) << label;
            EXPECT_EQ(whole.cursorColumn(), single.cursorColumn()) << label;
            EXPECT_EQ(whole.cursorRow(), single.cursorRow()) << label;
        }
    }
}

}  // namespace
}  // namespace tessarok
