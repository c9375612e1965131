/*
 * Checks the scripted test platform and the screen renderer. ParseScript turns script text into a
 * Script that holds settings (mouse presence, start time) and a flat command list, and it reports
 * a bad line by its number. ScriptedPlatform feeds those commands to a program through its key and
 * pointer calls, releasing each input only after a run of polls. Waits advance its virtual clock,
 * and it writes text, raw-screen and PNG dumps when the script asks. RenderDisplay turns the
 * platform's text cells or graphics screen into an RGB image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Palette.h"
#include "platform/ScreenImage.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;

// The setting lines yield no commands and the rest expand to 14. "type a b" gives three characters
// (0–2), "click" a press and a release (3, 4) and "trclick" two more (5, 6). Scan, ctrl, code, the
// two keys, wait and text give one each (7–13).
TEST(ParseScript, ExpandsTypingAndClicks) {
    const Script s = ParseScript(
        "# comment\n\nnomouse\ntime 07:08:09\ntype a b\nclick 10 20\ntrclick 80 25\nscan 0x59\nctrl z\n"
        "code 200\nkey Alt-M\nkey F10\nwait 250\ntext out.txt\n");
    EXPECT_FALSE(s.mousePresent);
    EXPECT_EQ(s.time.hour, 7);
    EXPECT_EQ(s.time.second, 9);
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].character, 'a');
    EXPECT_EQ(s.commands[1].character, ' ');
    EXPECT_EQ(s.commands[3].kind, ScriptCommand::Kind::Down);
    EXPECT_EQ(s.commands[3].x, 20);  // device units: twice the pixel
    // Only x is doubled; y stays as the script gave it.
    EXPECT_EQ(s.commands[3].y, 20);
    EXPECT_EQ(s.commands[4].kind, ScriptCommand::Kind::Up);
    EXPECT_EQ(s.commands[5].button, 2);
    EXPECT_EQ(s.commands[5].x, 632);
    EXPECT_EQ(s.commands[5].y, 192);
    EXPECT_TRUE(s.commands[7].extended);
    EXPECT_EQ(s.commands[7].character, 0x59);
    // Ctrl with z gives 26, the control code for that letter.
    EXPECT_EQ(s.commands[8].character, 26);
    EXPECT_EQ(s.commands[9].character, 200);
    EXPECT_EQ(s.commands[10].character, 0x32);
    EXPECT_EQ(s.commands[11].character, 0x44);
    EXPECT_EQ(s.commands[12].milliseconds, 250u);
    EXPECT_EQ(s.commands[13].file, "out.txt");
}

TEST(ParseScript, ErrorsNameTheLine) {
    const struct {
        const char* script;
        int line;
    } cases[] = {
        {"key Enter\njump 3\n", 2},       {"key Return\n", 1},   {"click 320 10\n", 1},
        {"char ab\n", 1},                 {"key Up\nnomouse\n", 2}, {"shot ../x.png\n", 1},
        {"time 25:00:00\n", 1},           {"down middle 1 1\n", 1}, {"\n\nwait soon\n", 3},
        {"code 0\n", 1},                  {"tclick 0 1\n", 1},      {"type\n", 1},
    };
    for (const auto& c : cases) {
        try {
            ParseScript(c.script);
            // Reached only when ParseScript returned instead of throwing.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line) << c.script << ": " << e.what();
        }
    }
}

// keyWaiting reports false kSettlePolls − 1 times before a scripted key shows. Once the last
// command has been taken, further polling throws ScriptExhausted.
TEST(ScriptedPlatform, InputWaitsUntilTheProgramHasSettled) {
    ScriptedPlatform platform(ParseScript("key Enter\nkey Esc\n"), ".");
    int emptyPolls = 0;
    while (!platform.keyWaiting()) ++emptyPolls;
    EXPECT_EQ(emptyPolls, ScriptedPlatform::kSettlePolls - 1);
    EXPECT_EQ(platform.readKeyByte(), 13);
    // The next key comes only after another settling, however often the program asks.
    emptyPolls = 0;
    while (!platform.keyWaiting()) ++emptyPolls;
    EXPECT_EQ(emptyPolls, ScriptedPlatform::kSettlePolls - 1);
    EXPECT_EQ(platform.readKeyByte(), 27);
    EXPECT_THROW(
        while (true) platform.keyWaiting(), ScriptExhausted);
}

TEST(ScriptedPlatform, AnEventNobodyTakesIsIgnoredAndTheScriptGoesOn) {
    // Once dropped, the click is gone for good: no later queryPresses counts it.
    ScriptedPlatform platform(ParseScript("click 5 5\nkey Enter\n"), ".");
    // The program only reads keys: the press and the release each time out.
    EXPECT_EQ(platform.readKeyByte(), 13);
    // A pointer query afterwards sees no press.
    EXPECT_THROW(
        while (true) {
            if (platform.queryPresses(1).count != 0) FAIL();
        },
        ScriptExhausted);
}

// Each pointer event waits for a pointer query, not a key test. Coordinates come back in device
// units: the click at 100, 50 reports 200, 50, and "move 3 4" reports 6, 4.
TEST(ScriptedPlatform, PointerEventsAreTakenByTheNextPointerQuery) {
    ScriptedPlatform platform(ParseScript("click 100 50\nmove 3 4\n"), ".");
    platform.resetPointer();
    PointerReport r;
    do r = platform.queryPresses(1);
    while (r.count == 0);
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.y, 50);
    EXPECT_EQ(r.buttons, 1);
    do r = platform.queryReleases(1);
    while (r.count == 0);
    EXPECT_EQ(r.buttons, 0);
    do r = platform.queryPointer();
    while (r.x != 6);
    EXPECT_EQ(r.y, 4);
}

// A tap enters its press and release together. queryPointer already sees buttons 0, while
// queryPresses and queryReleases each count 1. rtap does the same for button 2, with x 7 doubled
// to 14.
TEST(ScriptedPlatform, ATapIsAPressAndReleaseThatOneLookFinds) {
    ScriptedPlatform platform(ParseScript("tap 100 50\nrtap 7 8\n"), ".");
    platform.resetPointer();
    PointerReport r;
    do r = platform.queryPointer();
    while (r.x != 200);
    // The button is up again by the time the program looks; the counters kept the click.
    EXPECT_EQ(r.buttons, 0);
    r = platform.queryPresses(1);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.y, 50);
    EXPECT_EQ(platform.queryReleases(1).count, 1);
    do r = platform.queryPresses(2);
    while (r.count == 0);
    EXPECT_EQ(r.x, 14);
    EXPECT_EQ(r.buttons, 0);
    EXPECT_EQ(platform.queryReleases(2).count, 1);
}

TEST(ScriptedPlatform, OutputCommandsAndVirtualTime) {
    TemporaryFolder folder;
    ScriptedPlatform platform(ParseScript("time 23:59:59\nwait 1500\ntext a.txt\nscreen a.bin\nshot a.png\nkey Enter\n"), ".");
    platform.setTextMode();
    platform.textCells()[0] = TextCell{0x01, 0x1E};
    platform.textCells()[1] = TextCell{'x', 0x07};
    // readKeyByte runs the script up to the Enter, so the wait, the clock's advance and all three
    // dumps happen inside this call, after the two cells were written.
    platform.readKeyByte();
    EXPECT_EQ(platform.virtualMilliseconds(), 1500u);
    // 23:59:59 plus 1500 virtual milliseconds gives 00:00:00.50.
    const TimeOfDay t = platform.timeOfDay();  // past midnight
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredths, 50);

    const std::string text = ReadFile("a.txt");
    // The text dump is UTF-8: cell byte 0x01 becomes U+263A, three bytes, so the first four bytes
    // are it and 'x'.
    EXPECT_EQ(text.substr(0, 4), "\u263Ax");
    // One line end for each of the 25 rows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    const std::string raw = ReadFile("a.bin");
    // 4000 bytes are 25 rows of 80 cells, two bytes each, character then attribute.
    ASSERT_EQ(raw.size(), 4000u);
    EXPECT_EQ(raw.substr(0, 4), std::string("\x01\x1Ex\x07", 4));
    // A PNG file begins with one byte and then "PNG".
    EXPECT_EQ(ReadFile("a.png").substr(1, 3), "PNG");
}

// Text renders at 640 by 400. Pixel 7, 15 still lies in cell 0 and pixel 8, 0 in cell 1, so a cell
// is 8 pixels wide and at least 16 tall. Attribute 0x1E has foreground E (yellow) in its low
// nibble and background 1 (blue) in its high one, and the space shows only background.
TEST(ScreenImage, TextCellsUseTheirColoursAndTheGraphicsThePalette) {
    auto platform = testing::IdlePlatform();
    platform.setTextMode();
    platform.textCells()[0] = TextCell{219, 0x1E};  // a full block, yellow on blue
    platform.textCells()[1] = TextCell{' ', 0x1E};
    const RgbImage text = RenderDisplay(platform);
    ASSERT_EQ(text.width, 640);
    ASSERT_EQ(text.height, 400);
    auto pixel = [](const RgbImage& image, int x, int y) {
        const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
        return Rgb{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
    };
    EXPECT_EQ(pixel(text, 0, 0), (Rgb{255, 255, 85}));
    EXPECT_EQ(pixel(text, 7, 15), (Rgb{255, 255, 85}));
    EXPECT_EQ(pixel(text, 8, 0), (Rgb{0, 0, 170}));

    platform.setGraphicsMode();
    // On the 320-wide graphics screen, index 321 is row 1, column 1.
    platform.screen()[321] = 36;
    const RgbImage graphics = RenderDisplay(platform);
    ASSERT_EQ(graphics.width, 320);
    EXPECT_EQ(pixel(graphics, 1, 1), (Rgb{255, 0, 255}));  // index 36 is (63, 0, 63)
    EXPECT_EQ(pixel(graphics, 0, 0), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace tessarok
