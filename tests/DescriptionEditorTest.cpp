#include <gtest/gtest.h>

#include <string>

#include "scenedit/DescriptionEditor.h"
#include "services/Library.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;

// One cell of a raw text dump ("screen FILE" on the text screen).
struct Cells {
    explicit Cells(const std::string& name) : bytes(ReadFile(name)) {}
    uint8_t Character(int column, int row) const { return At(column, row, 0); }
    uint8_t Attribute(int column, int row) const { return At(column, row, 1); }
    std::string Row(int row) const {
        std::string text;
        for (int column = 1; column <= 80; ++column) text += static_cast<char>(Character(column, row));
        return text;
    }
    uint8_t At(int column, int row, int part) const {
        return static_cast<uint8_t>(bytes.at(static_cast<size_t>(((row - 1) * 80 + column - 1) * 2 + part)));
    }
    std::string bytes;
};

std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

struct Editor {
    explicit Editor(const std::string& script) : platform(ParseScript(script), "."), lib(platform) {
        StartLibrary(lib);
        lib.graphics.SetGraphicsMode();
        for (int y = 0; y < 200; ++y) lib.graphics.HorizontalLine(0, 319, y, static_cast<uint8_t>(40 + y % 60));
        background = platform.screen();
    }
    testing::TemporaryFolder folder;
    ScriptedPlatform platform;
    Library lib;
    GraphicsScreen background{};
    Scenario s = testing::SmallScenario();  // "Two Rivers", three lines
};

TEST(DescriptionEditor, TheScreenItsRowsAndColours) {
    Editor e("screen open.bin\nkey Esc\n");
    const std::string longLine(100, 'L');
    e.s.Header.Description[5] = longLine;
    DescriptionEditor(e.lib, e.s);
    const Cells open("open.bin");
    // The name centred from column 40 - length div 2, white on blue.
    EXPECT_EQ(open.Row(1), Padded(std::string(34, ' ') + "Two Rivers"));
    EXPECT_EQ(open.Attribute(35, 1), 0x1F);
    EXPECT_EQ(open.Row(2), Padded("Two sides meet at a ford."));
    EXPECT_EQ(open.Row(3), Padded(""));
    EXPECT_EQ(open.Row(4), Padded("Hold the bridge."));
    // A loaded line longer than 80 is shown cut at column 80; the next row is its own.
    EXPECT_EQ(open.Row(6), std::string(80, 'L'));
    EXPECT_EQ(open.Row(7), Padded(""));
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(open.Attribute(80, row), 0x1B) << row;
    const std::string help = "Esc-Exit  Ins-Inserts a line  Arrows-Move Cursor  Other: Home,End,Del,Enter";
    EXPECT_EQ(open.Row(25), Padded(std::string(2, ' ') + help));
    EXPECT_EQ(open.Attribute(3, 25), 0x1C);
    // Nothing changed by looking.
    EXPECT_EQ(e.s.Header.Description[5], longLine);
    EXPECT_EQ(e.s.Header.DescriptionLineCount, 3);
}

TEST(DescriptionEditor, TypingMovingAndClosing) {
    Editor e("key Down\nkey Down\nkey Down\nkey End\nkey Right\nkey Right\nkey Right\nkey Right\n"
             "type abc\nscreen typed.bin\nkey Esc\n");
    DescriptionEditor(e.lib, e.s);
    EXPECT_EQ(e.s.Header.Description[4], "    abc");
    EXPECT_EQ(e.s.Header.DescriptionLineCount, 4);
    const Cells typed("typed.bin");
    EXPECT_EQ(typed.Row(5), Padded("    abc"));
    // Closing leaves the graphics screen as it was and no key for the mode loop.
    EXPECT_EQ(e.platform.displayMode(), DisplayMode::Graphics);
    EXPECT_EQ(e.platform.screen(), e.background);
    EXPECT_EQ(e.lib.keyboard.CurrentKey, KeyNone);
}

TEST(DescriptionEditor, TheCursorStandsWhereTheNextCharacterGoes) {
    Editor e("key Down\ntype xy\nkey Esc\n");
    DescriptionEditor(e.lib, e.s);
    // The editor puts the cursor before each read: for the Esc, after "xy" on row 3.
    EXPECT_EQ(e.s.Header.Description[2], "xy");
    EXPECT_EQ(e.platform.cursorColumn(), 3);
    EXPECT_EQ(e.platform.cursorRow(), 3);
    EXPECT_EQ(e.platform.cursorStart(), 6);  // the normal underline shape
    EXPECT_EQ(e.platform.cursorEnd(), 7);
}

TEST(DescriptionEditor, EveryRefusalSoundsTheErrorSignal) {
    // Up on the first row, Del past the end, Down on the last row, Enter there.
    std::string script = "key Up\nkey End\nkey Del\nkey PgDn\n";
    for (int i = 0; i < 22; ++i) script += "key Down\n";
    Editor e(script + "key Down\nkey Enter\nkey Esc\n");
    DescriptionEditor(e.lib, e.s);
    EXPECT_EQ(ReadFile("sound.log"), "5000 500\n5000 500\n5000 500\n5000 500\n");
    EXPECT_EQ(e.s.Header.Description[1], "Two sides meet at a ford.");
}

TEST(DescriptionEditor, KeysWithoutACodeDoNothingAndControlCharactersNeverEnter) {
    Editor e("type ab\nctrl A\nctrl B\nctrl Z\nkey Alt-A\nscan 0x99\ncode 0x7F\nkey Tab\nkey F1\nscreen keys.bin\nkey Esc\n");
    e.s.Header.DescriptionLineCount = 0;
    e.s.Header.Description = {};
    DescriptionEditor(e.lib, e.s);
    // The control keys neither typed themselves nor repeated the b; 127 is a glyph.
    EXPECT_EQ(e.s.Header.Description[1], "ab\x7F");
    EXPECT_EQ(e.s.Header.DescriptionLineCount, 1);
    EXPECT_FALSE(testing::ReadFile("sound.log").size() > 0);
}

TEST(DescriptionEditor, InsAndBackspaceRedrawTheLines) {
    Editor e("key Down\nkey Ins\nscreen inserted.bin\nkey Down\nkey Backspace\nkey Backspace\nscreen joined.bin\nkey Esc\n");
    DescriptionEditor(e.lib, e.s);
    const Cells inserted("inserted.bin");
    EXPECT_EQ(inserted.Row(2), Padded("Two sides meet at a ford."));
    EXPECT_EQ(inserted.Row(3), Padded(""));
    EXPECT_EQ(inserted.Row(4), Padded(""));
    EXPECT_EQ(inserted.Row(5), Padded("Hold the bridge."));
    // Row 4 (line 3, empty) joins line 2 (empty), then line 2 joins line 1.
    const Cells joined("joined.bin");
    EXPECT_EQ(joined.Row(2), Padded("Two sides meet at a ford."));
    EXPECT_EQ(joined.Row(3), Padded("Hold the bridge."));
    EXPECT_EQ(joined.Row(4), Padded(""));
    EXPECT_EQ(e.s.Header.DescriptionLineCount, 4);
}

}  // namespace
}  // namespace tessarok
