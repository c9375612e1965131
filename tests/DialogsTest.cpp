/*
 * Tests message boxes, error dialogs, yes/no questions, buttons, setting toggles, the title screen
 * and text-mode prompts against scripted platforms. Scripts feed keys and clicks, and a "screen"
 * step writes the 320 by 200 screen, one byte per pixel indexed y * 320 + x, to a file, which the
 * tests read back to check what was shown while a dialog waited. Clicks queued with Click before a
 * dialog opens show which earlier input each dialog discards or accepts. Screens compared after a
 * dialog check that the background under it was restored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>

#include "platform/ScreenImage.h"
#include "services/Buttons.h"
#include "services/Dialogs.h"
#include "services/Library.h"
#include "services/TitleScreen.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::HandPlatform;

// Something to see under a dialog.
void DrawBackground(Library& library) {
    library.graphics.SetGraphicsMode();
    // Row y gets colour 32 + y (y stays below 200), so every row differs and a restored screen
    // must match byte for byte.
    for (int y = 0; y < 200; ++y) library.graphics.HorizontalLine(0, 319, y, static_cast<uint8_t>(32 + y % 200));
    library.fonts.DrawCentredText("Under the dialog", 15, 92);
}

int CountColour(const Platform& p, int x1, int y1, int x2, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.screen()[y * 320 + x] == colour;
    return n;
}

// Saves a screenshot where a developer can look at it (TESSAROK_SHOTS), if asked.
void KeepShot(const Platform& platform, const std::string& name) {
    // Shots are written only when TESSAROK_SHOTS names a folder; otherwise the test does nothing
    // here.
    const char* folder = std::getenv("TESSAROK_SHOTS");
    if (folder == nullptr) return;
    testing::WriteFile(std::filesystem::path(folder) / name, EncodePng(RenderDisplay(platform)));
}

class DialogsTest : public ::testing::Test {
protected:
    void Start(Library& library) {
        StartLibrary(library);
        DrawBackground(library);
    }
    testing::TemporaryFolder folder_;
};

TEST_F(DialogsTest, MessageBoxForgetsEarlierClicksAndRestoresTheScreen) {
    HandPlatform platform("screen box.bin\nkey Enter\n");
    Library library(platform);
    Start(library);
    const GraphicsScreen before = platform.screen();
    // This click is queued before MessageBox runs, and the box is still closed by the scripted
    // Enter, so the click was discarded.
    platform.Click(1, 50, 50);  // just before the box opens
    EXPECT_TRUE(MessageBox(library, "Sound Status Change", "Sound is now Off", DialogKind::Acknowledge));
    EXPECT_EQ(library.keyboard.CurrentKey, KeyEnter);  // the key closed it, not the click
    EXPECT_EQ(platform.screen(), before);

    // What it showed while it waited.
    const std::string shown = testing::ReadFile("box.bin");
    ASSERT_EQ(shown.size(), 64000u);
    auto at = [&](int x, int y) { return static_cast<uint8_t>(shown[y * 320 + x]); };
    // The frame is colour 15 at the outer corners (10,10) and (309,189), the interior is 125 one
    // pixel inside, and the text rows are 16 pixels high: title 11 to 26, text 27 to 42 and prompt
    // 172 to 187.
    EXPECT_EQ(at(10, 10), 15);
    EXPECT_EQ(at(309, 189), 15);
    EXPECT_EQ(at(11, 11), 125);
    EXPECT_EQ(at(308, 188), 125);
    EXPECT_EQ(at(9, 9), before[9 * 320 + 9]);  // outside the frame: untouched
    int title = 0, text = 0, prompt = 0;
    for (int x = 12; x < 300; ++x) {
        for (int y = 11; y < 27; ++y) title += at(x, y) == 13;
        for (int y = 27; y < 43; ++y) text += at(x, y) == 14;
        for (int y = 172; y < 188; ++y) prompt += at(x, y) == 15;
    }
    EXPECT_GT(title, 100);  // "Sound Status Change:" on the first line
    EXPECT_GT(text, 50);    // the text on the second
    EXPECT_GT(prompt, 100);
}

TEST_F(DialogsTest, ErrorDialogIsClosedByAnEarlierClick) {
    HandPlatform platform("key Enter\n");
    Library library(platform);
    Start(library);
    const GraphicsScreen before = platform.screen();
    // Unlike MessageBox, ErrorDialog accepts the click queued beforehand, so the scripted Enter is
    // left unread for the next ReadKeyCode.
    platform.Click(1, 50, 50);
    ErrorDialog(library, "Orvane", "SaveInfo", "The file could not be written.", DialogKind::Acknowledge);
    EXPECT_EQ(library.keyboard.CurrentKey, KeyNone);  // the Enter was never needed
    library.keyboard.ReadKeyCode();  // still there to be read
    EXPECT_EQ(library.keyboard.CurrentKey, KeyEnter);
    EXPECT_EQ(platform.screen(), before);
}

TEST_F(DialogsTest, ErrorDialogLayout) {
    ScriptedPlatform platform(ParseScript("screen error.bin\nkey Enter\n"), ".");
    Library library(platform);
    Start(library);
    ErrorDialog(library, "Orvane", "AddPieceAtCursor", "The side already has 50 pieces.", DialogKind::Acknowledge);
    const std::string shown = testing::ReadFile("error.bin");
    ASSERT_EQ(shown.size(), 64000u);
    GraphicsScreen dump;
    std::copy(shown.begin(), shown.end(), dump.begin());
    // The dump is copied into the platform's screen so that CountColour can inspect it.
    platform.screen() = dump;
    EXPECT_EQ(platform.screen()[11 * 320 + 300], 0);  // black interior
    // One paragraph a line: Error: in 13, module in 12, function in 11, description in 10.
    EXPECT_GT(CountColour(platform, 12, 11, 300, 26, 13), 20);
    EXPECT_GT(CountColour(platform, 12, 27, 300, 42, 12), 50);
    EXPECT_GT(CountColour(platform, 12, 43, 300, 58, 11), 50);
    EXPECT_GT(CountColour(platform, 12, 59, 300, 74, 10), 30);
    EXPECT_GT(CountColour(platform, 12, 75, 300, 90, 10), 50);
    EXPECT_GT(CountColour(platform, 12, 172, 300, 187, 15), 100);
    KeepShot(platform, "error-dialog.png");
}

TEST_F(DialogsTest, AskYesNo) {
    {
        // An arrow never answers; y does.
        HandPlatform platform("key Up\nkey Left\nchar y\n");
        Library library(platform);
        Start(library);
        // Up and Left are skipped, and the 'y' that follows answers yes.
        EXPECT_TRUE(AskYesNo(library));
    }
    {
        // Scan code 0x31 alone is an extended key and is ignored, so the 'N' decides.
        HandPlatform platform("scan 0x31\nchar N\n");  // Alt-N: an extended key, no answer
        Library library(platform);
        Start(library);
        EXPECT_FALSE(AskYesNo(library));
    }
    {
        // Both buttons in one pass: the right one decides.
        HandPlatform platform;
        Library library(platform);
        Start(library);
        // With both buttons pressed before one call, the right button wins and gives false; a
        // later left click alone gives true.
        platform.Click(1, 5, 5);
        platform.Click(2, 5, 5);
        EXPECT_FALSE(AskYesNo(library));
        platform.Click(1, 5, 5);
        EXPECT_TRUE(AskYesNo(library));
    }
    {
        // With the mouse off, clicks are not asked for.
        HandPlatform platform("char Y\n");
        Library library(platform);
        Start(library);
        // With Mouse off the queued right click is not read, so the typed 'Y' answers.
        library.settings.Mouse = false;
        platform.Click(2, 5, 5);
        EXPECT_TRUE(AskYesNo(library));
    }
}

TEST_F(DialogsTest, QuestionBox) {
    // For a Question box the key 'n' gives false, and the "shot" step writes question.png.
    ScriptedPlatform platform(ParseScript("shot question.png\nchar n\n"), ".");
    Library library(platform);
    Start(library);
    EXPECT_FALSE(MessageBox(library, "Quit", "Do you want to leave the game?", DialogKind::Question));
    EXPECT_TRUE(std::filesystem::exists("question.png"));
}

TEST_F(DialogsTest, WaitForContinueForgetsTheRightButton) {
    HandPlatform platform;
    Library library(platform);
    Start(library);
    // The left click ends the wait, and the right press queued with it is cleared, so reading
    // button 2 afterwards finds no presses.
    platform.Click(2, 5, 5);
    platform.Click(1, 5, 5);
    WaitForContinue(library);
    library.mouse.ReadPress(2);
    EXPECT_EQ(library.mouse.State().PressCount, 0);
}

TEST_F(DialogsTest, Buttons) {
    // The edges are inclusive, as the clicks below show: (36,191) is inside while (37,185) and
    // (10,192) are outside.
    const Button quit = CreateButton("Quit", 15, 1, 14, 0, 180);
    EXPECT_EQ(quit.Left, 0);
    EXPECT_EQ(quit.Right, 36);
    EXPECT_EQ(quit.Top, 180);
    EXPECT_EQ(quit.Bottom, 191);

    HandPlatform platform;
    Library library(platform);
    Start(library);
    // With Mouse off, DrawButton leaves the screen as it was and a click inside the button is not
    // a press.
    library.settings.Mouse = false;
    const GraphicsScreen before = platform.screen();
    DrawButton(library, quit);
    EXPECT_EQ(platform.screen(), before);
    platform.Click(1, 10, 185);
    CountPresses(library, 1);
    EXPECT_FALSE(ButtonPressed(library, quit));

    library.settings.Mouse = true;
    DrawButton(library, quit);
    // The frame is colour 15 at both corners, the fill (1) starts one pixel inside, the caption is
    // in 14, and the current font is left at 1.
    EXPECT_EQ(platform.screen()[180 * 320 + 0], 15);
    EXPECT_EQ(platform.screen()[191 * 320 + 36], 15);
    EXPECT_EQ(platform.screen()[181 * 320 + 1], 1);
    EXPECT_GT(CountColour(platform, 2, 182, 34, 189, 14), 20);  // the caption in the small font
    EXPECT_EQ(library.fonts.CurrentFont, 1);
    for (const auto& [x, y, inside] : {std::tuple{36, 191, true}, {0, 180, true}, {37, 185, false}, {10, 192, false}}) {
        platform.Click(1, x, y);
        // Presses are counted before each ButtonPressed check.
        CountPresses(library, 1);
        EXPECT_EQ(ButtonPressed(library, quit), inside) << x << "," << y;
    }
    Button toggled = quit;
    // Toggling changes the fill to 14, the caption colour, and redraws the button at once.
    ToggleButtonHighlight(library, toggled);
    EXPECT_EQ(toggled.FillColour, 14);
    EXPECT_EQ(platform.screen()[181 * 320 + 1], 14);
    // An area has a frame in 15, a black fill and no caption.
    const Button area = CreateArea(5, 6, 7, 8);
    EXPECT_EQ(area.FrameColour, 15);
    EXPECT_EQ(area.FillColour, 0);
    EXPECT_TRUE(area.Caption.empty());
}

TEST_F(DialogsTest, TogglesConfirmThemselves) {
    // Each toggle shows a confirming box closed by one of the two Enters; Sound starts on and
    // InfoMessages off, and neither toggle writes TESSAROK.CFG.
    HandPlatform platform("text t.txt\nkey Enter\nkey Enter\n");
    Library library(platform);
    Start(library);
    ToggleSound(library);
    EXPECT_FALSE(library.settings.Sound);
    ToggleInfoMessages(library);
    EXPECT_TRUE(library.settings.InfoMessages);
    EXPECT_FALSE(std::filesystem::exists("TESSAROK.CFG"));
}

// --- The title screen

// A device whose buttons go through given states, one per query.
class HeldButtons : public HandPlatform {
public:
    HeldButtons(std::deque<uint8_t> states, const std::string& script = "")
        : HandPlatform(script), states_(std::move(states)) {}
    // The button bits in each report come from the queue, which loses its front on every query
    // until one state is left; that last state is then repeated for every later query.
    PointerReport queryPointer() override {
        PointerReport r = device.state();
        if (!states_.empty()) {
            r.buttons = states_.front();
            if (states_.size() > 1) states_.pop_front();
        }
        return r;
    }

private:
    std::deque<uint8_t> states_;
};

// Builds a fresh library for each call and returns TitleScreen's answer, true meaning
// instructions, and can also report the Mouse setting it ended with.
bool Title(Platform& platform, bool* mouseSetting = nullptr) {
    Library library(platform);
    StartLibrary(library);
    library.ProgramTitle = "Tessarok";
    const bool answer = TitleScreen(library);
    if (mouseSetting != nullptr) *mouseSetting = library.settings.Mouse;
    return answer;
}

TEST_F(DialogsTest, TitleScreenKeys) {
    const struct {
        const char* key;
        bool instructions;
    } cases[] = {{"char i", true}, {"char I", true}, {"key PgUp", true},
                 {"key Enter", false}, {"key Up", false}, {"char x", false}};
    for (const auto& c : cases) {
        HandPlatform platform(std::string(c.key) + "\n");
        EXPECT_EQ(Title(platform), c.instructions) << c.key;
    }
}

TEST_F(DialogsTest, TitleScreenHeldButtons) {
    HeldButtons left({1});
    EXPECT_FALSE(Title(left));
    HeldButtons right({2});
    EXPECT_TRUE(Title(right));
    // Both together answer nothing until one is let go.
    HeldButtons both({3, 3, 3, 3, 2});
    EXPECT_TRUE(Title(both));
    HeldButtons bothThenLeft({0, 3, 3, 1});
    EXPECT_FALSE(Title(bothThenLeft));
    // A key in the same pass overrides the button.
    HeldButtons keyWins({0}, "char i\n");
    // The buttons are released (0) and the typed 'i' asks for instructions.
    EXPECT_TRUE(Title(keyWins));
}

TEST_F(DialogsTest, TitleScreenWithoutAMouse) {
    // "nomouse" leaves the Mouse setting false, so the title shows the keyboard prompt and Enter
    // continues.
    ScriptedPlatform platform(ParseScript("nomouse\nscreen title.bin\nkey Enter\n"), ".");
    bool mouse = true;
    EXPECT_FALSE(Title(platform, &mouse));
    EXPECT_FALSE(mouse);
    // The keyboard prompt, as drawn on a screen of its own for comparison.
    ScriptedPlatform reference(Script{}, ".");
    Graphics graphics(reference);
    Fonts fonts(graphics);
    fonts.StartFonts();
    fonts.DrawCentredText("Press I for Instructions,", 14, 168);
    fonts.DrawCentredText("or any other key to continue.", 14, 184);
    const std::string shown = testing::ReadFile("title.bin");
    ASSERT_EQ(shown.size(), 64000u);
    // Only rows 168 onward are compared, the two prompt lines drawn at y = 168 and y = 184 on a
    // blank reference screen.
    EXPECT_EQ(shown.substr(168 * 320), std::string(reference.screen().begin() + 168 * 320, reference.screen().end()));
    platform.screen() = [&] {
        GraphicsScreen s;
        std::copy(shown.begin(), shown.end(), s.begin());
        return s;
    }();
    KeepShot(platform, "title-keyboard.png");
}

TEST_F(DialogsTest, TitleScreenWithAMouse) {
    ScriptedPlatform platform(ParseScript("shot title.png\nscreen title.bin\nclick 100 100\n"), ".");
    EXPECT_FALSE(Title(platform));
    ScriptedPlatform reference(Script{}, ".");
    Graphics graphics(reference);
    Fonts fonts(graphics);
    fonts.StartFonts();
    graphics.SetGraphicsMode();
    fonts.DrawCentredText("Tessarok", 15, 32);
    fonts.DrawCentredText("Version 1.00", 13, 48);
    // The first authorship line is drawn at y = 80 in colour 12, and the others in 13 at 96 + 16 *
    // i, so 112 and 128.
    for (int i = 0; i < 3; ++i) fonts.DrawCentredText(kAuthorshipLines[i], i == 0 ? 12 : 13, i == 0 ? 80 : 96 + 16 * i);
    fonts.DrawCentredText("Click right button for Instructions,", 14, 168);
    fonts.DrawCentredText("or left button to continue.", 14, 184);
    const std::string shown = testing::ReadFile("title.bin");
    // The whole dumped title screen must equal the reference, byte for byte.
    EXPECT_EQ(shown, std::string(reference.screen().begin(), reference.screen().end()));
    KeepShot(reference, "title-mouse.png");
}

TEST_F(DialogsTest, MessageBoxShot) {
    ScriptedPlatform platform(ParseScript("screen box.bin\nkey Enter\n"), ".");
    Library library(platform);
    Start(library);
    MessageBox(library, "Message Status Change", "Informational Messages are On", DialogKind::Acknowledge);
    const std::string shown = testing::ReadFile("box.bin");
    std::copy(shown.begin(), shown.end(), platform.screen().begin());
    KeepShot(platform, "message-box.png");
    // The pixel one inside the frame corner keeps the interior colour 125.
    EXPECT_EQ(platform.screen()[11 * 320 + 11], 125);
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST(TextPrompts, OnTheTextScreen) {
    testing::HandPlatform platform;
    Library library(platform);
    StartLibrary(library);
    // In text mode the screen is 80 cells per row, so row 25 starts at cell 24 * 80.
    platform.setTextMode();
    ShowContinuePromptText(library);
    const std::string row25 = testing::TextRow(platform, 25);
    // The continue prompt starts at column 23 with attribute 0x1B.
    EXPECT_EQ(row25.find("Click left mouse button to continue"), 22u);  // column 23
    EXPECT_EQ(platform.textCells()[24 * 80 + 22].attribute, 0x1B);
    library.settings.Mouse = false;
    // Colours 15 on 0 give attribute 0x0F; the yes/no prompt is 24 characters, so the cursor stays
    // on row 25 at column 25.
    library.console.SetColours(15, 0);
    ShowYesNoPromptText(library);
    EXPECT_EQ(testing::TextRow(platform, 25).substr(0, 24), "Press either \"Y\" or \"N\".");
    EXPECT_EQ(platform.textCells()[24 * 80].attribute, 0x0F);
    EXPECT_EQ(platform.cursorRow(), 25);
    EXPECT_EQ(platform.cursorColumn(), 25);  // no line end
}

}  // namespace
}  // namespace tessarok
