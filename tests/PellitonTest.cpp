/*
 * Drives the Pelliton picture editor through scripted input and checks the result pixel for pixel
 * and byte for byte. Edit builds a ScriptedPlatform from a script of keys, characters, mouse
 * events and dump commands, and runs the editor until it exits or the script runs out. Expected
 * screens are rebuilt on their own with the library: ExpectedEditorScreen redraws the editor
 * layout, and ExpectedDialog and ExpectedBox draw a dialog alone. FirstDifference and
 * DialogDifference then compare them with the dumps. The fixture writes a small scenario before
 * each test, and saved .DAT and .SQR files are checked directly and through the game's reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "picedit/Pelliton.h"
#include "picedit/PictureOps.h"
#include "platform/ProgramExit.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioWriter.h"
#include "services/Buttons.h"
#include "services/Dialogs.h"
#include "services/Library.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;
using testing::WriteFile;

// The title, the first scenario of the list, and the editor comes up.
constexpr const char* kOpen = "key Enter\nchar 1\nkey Enter\n";

// Both objects live on the heap, so the editor's reference to the platform survives when Edited is
// moved out of Edit. The accessors dereference them and need Edit to have filled both.
struct Edited {
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Pelliton> editor;  // goes before the platform it refers to
    int status = -1;                   // the exit code, or -1 when the script ran out first
    const GraphicsScreen& screen() const { return platform->screen(); }
    const Scenario& data() const { return editor->Data(); }
    const PictureEditorState& state() const { return editor->State(); }
};

// Runs Pelliton in the current folder; the hook sees the editor each time it has settled.
Edited Edit(const std::string& script, const std::function<void(Pelliton&)>& hook = {}) {
    Edited e;
    e.platform = std::make_unique<ScriptedPlatform>(ParseScript(script), ".");
    e.editor = std::make_unique<Pelliton>(*e.platform);
    // The hook captures the raw editor pointer. It stays valid when Edited is moved on return,
    // because moving a unique_ptr leaves the object where it is.
    if (hook) e.platform->setSettledHook([editor = e.editor.get(), hook] { hook(*editor); });
    try {
        // RunPelliton ends here in one of two ways. It throws ProgramExit carrying the exit code,
        // or ScriptExhausted once the editor waits for input the script no longer has, which
        // leaves status at -1.
        e.editor->RunPelliton();
    } catch (const ProgramExit& exit) {
        e.status = exit.code;
    } catch (const ScriptExhausted&) {
    }
    return e;
}

// Our small scenario with square type 1 drawn in many colours, its first pixel transparent.
Scenario Patterned() {
    Scenario s = testing::SmallScenario();
    // Colours cycle through 0 to 249: pixel 1 gets 42 and pixel 2 gets 79. Neighbours therefore
    // differ, and a misplaced pixel shows.
    for (int i = 0; i < 100; ++i) s.SquareTypes[1].Picture[i] = static_cast<uint8_t>((i * 37 + 5) % 250);
    s.SquareTypes[1].Picture[0] = TransparentIndex;
    return s;
}

// Transparent pixels and a transparent colour sample are expected in colour 28; every other colour
// is expected as it is.
uint8_t Shown(uint8_t colour) { return colour == TransparentIndex ? 28 : colour; }

// The editor's screen as its layout tables give it, drawn with the library.
GraphicsScreen ExpectedEditorScreen(const Picture& picture, int block, uint8_t colour, bool penDown, bool mouse) {
    ScriptedPlatform platform = testing::IdlePlatform();
    Library lib(platform);
    StartLibrary(lib);
    lib.graphics.SetGraphicsMode();
    // Picture index (r - 1) * 10 + c - 1 fills an 8x8 block at x (c - 1) * 8, y (r - 1) * 8. It
    // also sets one pixel of the 10x10 preview at (159 + c, r - 1). For example, column 1 of row 1
    // covers (0,0)-(7,7) and preview pixel (160, 0).
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) {
            const uint8_t v = Shown(picture[(r - 1) * 10 + c - 1]);
            lib.graphics.FillRect((c - 1) * 8, (r - 1) * 8, c * 8 - 1, r * 8 - 1, v);
            lib.graphics.PutPixel(159 + c, r - 1, v);
        }
    // The palette is a 16 by 16 grid of 6-pixel swatches starting at (208, 46). Colour 53 is
    // column 5, row 3, at (238, 64).
    for (int k = 0; k < 256; ++k) {
        const int x = 208 + 6 * (k % 16), y = 46 + 6 * (k / 16);
        lib.graphics.FillRect(x, y, x + 5, y + 5, static_cast<uint8_t>(k));
    }
    // The ten buttons are drawn only when the mouse is on, in two rows at y 158 and y 171.
    if (mouse) {
        const struct {
            const char* label;
            int x, y;
            uint8_t fill, text;
        } buttons[] = {{"Prev", 0, 158, 3, 14},   {"Next Type", 38, 158, 9, 14}, {"Next", 116, 158, 3, 14},
                       {"Copy ", 154, 158, 9, 7}, {"Fill", 200, 158, 9, 11},     {"Quit", 0, 171, 9, 10},
                       {"Help", 38, 171, 9, 12},  {"Save", 78, 171, 9, 10},      {"Edit", 116, 171, 9, 14},
                       {"Paste", 154, 171, 9, 7}};
        for (const auto& b : buttons) DrawButtonAlways(lib, CreateButton(b.label, 15, b.fill, b.text, b.x, b.y));
    }
    // The status line at y 183 holds several items. The block number is at x 56, and a colour
    // sample drawn as character 219 is at x 126. The pen state is at x 182: character 25 when the
    // pen is down and 24 when it is up.
    lib.fonts.DrawText("Block:", 15, 0, 183);
    lib.fonts.DrawText(std::to_string(block), 15, 56, 183);
    lib.fonts.DrawText("Col", 15, 96, 183);
    lib.fonts.DrawChar(219, Shown(colour), 126, 183);
    lib.fonts.DrawText("Pen:", 15, 142, 183);
    lib.fonts.DrawChar(penDown ? 25 : 24, 15, 182, 183);
    return platform.screen();
}

// Where two screens differ first, or "" when they are the same.
std::string FirstDifference(const GraphicsScreen& actual, const GraphicsScreen& expected, int top = 0,
                            int bottom = 199, int left = 0, int right = 319) {
    // Scans row by row within the inclusive bounds and reports only the first mismatch. A failure
    // then names one pixel instead of thousands.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (actual[y * 320 + x] != expected[y * 320 + x])
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(actual[y * 320 + x]) + ", expected " + std::to_string(expected[y * 320 + x]);
    return "";
}

// A dialog of the library as it looks over a black screen, with or without the mouse.
template <typename Dialog>
GraphicsScreen ExpectedDialog(bool mouse, Dialog dialog) {
    ScriptedPlatform platform = testing::IdlePlatform();
    Library lib(platform);
    StartLibrary(lib);
    // The dialog's look depends on this setting, so it is set before anything is drawn.
    lib.settings.Mouse = mouse;
    lib.graphics.SetGraphicsMode();
    try {
        dialog(lib);
    } catch (const ScriptExhausted&) {  // it waits for an answer that never comes
    }
    return platform.screen();
}

// Compares the framed dialog area only.
std::string DialogDifference(const GraphicsScreen& actual, const GraphicsScreen& expected) {
    // Rows 10 to 189 and columns 10 to 309 leave out a 10-pixel border. Whatever lies behind the
    // dialog on the editor's screen is therefore not compared.
    return FirstDifference(actual, expected, 10, 189, 10, 309);
}

// A screen dump written by the runner's screen command.
GraphicsScreen Dumped(const char* file) {
    // The screen starts zeroed and at most its size is copied. A short dump leaves black pixels at
    // its end, and a long one is cut.
    GraphicsScreen s{};
    const std::string bytes = ReadFile(file);
    std::copy_n(bytes.begin(), std::min(bytes.size(), s.size()), s.begin());
    return s;
}

GraphicsScreen ExpectedBox(bool mouse, const std::string& title, const std::string& text, DialogKind kind) {
    return ExpectedDialog(mouse, [&](Library& lib) { MessageBox(lib, title, text, kind); });
}

class PellitonTest : public ::testing::Test {
protected:
    // Each test starts from the small scenario saved under SCEN0001.INF; tests that need other
    // data overwrite it before calling Edit.
    void SetUp() override { testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF"); }
    // Tests call this before Edit, so the editor started afterwards finds the mouse turned off in
    // its configuration.
    void NoMouse() { WriteFile("TESSAROK.CFG", "MOUSE=OFF\r\n"); }
    TemporaryFolder folder_;
};

TEST_F(PellitonTest, TheEditorScreenPixelForPixelWithTheMouse) {
    testing::WriteScenarioFiles(Patterned(), "SCEN0001.INF");
    const Edited e = Edit(kOpen);
    // -1 means the editor was still running when the script ran out, so the screen shows the
    // settled editor.
    ASSERT_EQ(e.status, -1);
    const Picture& picture = e.data().SquareTypes[1].Picture;
    // Expected after opening: block 1, colour 255, pen up and the mouse buttons shown.
    EXPECT_EQ(FirstDifference(e.screen(), ExpectedEditorScreen(picture, 1, 255, false, true)), "");
    EXPECT_TRUE(e.platform->pointerVisible());
}

TEST_F(PellitonTest, TheEditorScreenPixelForPixelWithoutTheMouse) {
    testing::WriteScenarioFiles(Patterned(), "SCEN0001.INF");
    NoMouse();
    // Down and right twice: the cursor on (3, 3), whose colour Tab takes.
    const Edited e = Edit(std::string(kOpen) + "key PgDn\nkey PgDn\nkey Tab\nchar +\n");
    const Picture& picture = e.data().SquareTypes[1].Picture;
    // The colour is read from the loaded picture rather than worked out again, so the check holds
    // for whatever Patterned gives that pixel.
    const uint8_t colour = picture[PixelIndex(3, 3)];
    EXPECT_EQ(e.state().Colour, colour);
    // The final "+" puts the pen down, which the status line shows; without the mouse no buttons
    // are expected.
    EXPECT_EQ(FirstDifference(e.screen(), ExpectedEditorScreen(picture, 1, colour, true, false)), "");
}

TEST_F(PellitonTest, ATransparentPixelIsShownGreyAndSoIsItsColourSample) {
    testing::WriteScenarioFiles(Patterned(), "SCEN0001.INF");
    const Edited e = Edit(kOpen);
    const GraphicsScreen& screen = e.screen();
    // Column 1 of row 1 is the transparent pixel, so its whole 8x8 block is grey.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(screen[y * 320 + x], 28) << x << "," << y;
    EXPECT_EQ(screen[160], 28);  // the preview
    EXPECT_EQ(e.state().Colour, 255);
    // The sample fills one character cell, 8 pixels wide and 16 rows high, at x 126 to 133 and y
    // 183 to 198.
    for (int y = 183; y < 199; ++y)
        for (int x = 126; x < 134; ++x) EXPECT_EQ(screen[y * 320 + x], 28) << x << "," << y;
    // The palette keeps colour 255 as it is.
    EXPECT_EQ(screen[(46 + 6 * 15) * 320 + 208 + 6 * 15], 255);
}

TEST_F(PellitonTest, TheHelpPagesWithAndWithoutTheMouse) {
    // The first pass runs with the mouse. The second writes the configuration first, and it then
    // stays for the rest of the test. Both passes reuse the same dump names, so each pass reads
    // the files it wrote itself.
    for (const bool mouse : {true, false}) {
        if (!mouse) NoMouse();
        // F1 opens help and each "x" moves on one page. after.bin matching before.bin shows the
        // editor redrawn as it was.
        const Edited e = Edit(std::string(kOpen) + "screen before.bin\nkey F1\nscreen page1.bin\nchar x\n"
                                                   "screen page2.bin\nchar x\nscreen after.bin\n");
        // Our reference pictures of the two pages (the second page's keys
        // for the palette cursor only without the mouse).
        const std::filesystem::path references(TESSAROK_REFERENCES_DIR);
        const std::string name = mouse ? "pelliton_help_mouse_" : "pelliton_help_keys_";
        testing::ExpectScreenLike(ReadFile("page1.bin"), references / (name + "1.png"));
        testing::ExpectScreenLike(ReadFile("page2.bin"), references / (name + "2.png"));
        EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));  // the editor as it was
    }
}

TEST_F(PellitonTest, HelpFromTheTitleComesBeforeTheScenarioList) {
    NoMouse();
    // "i" at the title opens help before any scenario is chosen. The following Enters lead on to
    // the list, whose text is dumped to list.txt.
    const Edited e = Edit("char i\nscreen page1.bin\nkey Enter\nkey Enter\ntext list.txt\n");
    testing::ExpectScreenLike(ReadFile("page1.bin"),
                              std::filesystem::path(TESSAROK_REFERENCES_DIR) / "pelliton_help_keys_1.png");
    EXPECT_NE(ReadFile("list.txt").find("Two Rivers"), std::string::npos);
}

TEST_F(PellitonTest, SavingWritesBothFilesAsTheGameReadsThem) {
    // Square 1: colour 2 painted at (1, 1), then moved right by "6". Square 2
    // copied onto piece 1. Piece 1's form: 7 movement points, no attacks, left by
    // Esc. The victory marker filled with colour 2 around its one pixel.
    const Edited e = Edit(std::string(kOpen) +
                          "char q\nchar +\nchar -\nchar 6\nkey Ctrl-Right\nctrl C\nkey F10\nctrl V\n"
                          "char e\nkey Tab\nkey Backspace\nchar 7\nkey Tab\nkey Backspace\nkey Esc\n"
                          "key F10\nchar f\nchar s\nscreen box.bin\nkey Enter\n");
    ASSERT_EQ(e.status, -1);
    // The first line gives the counts of square and piece types. Each square then has its name and
    // "cost bonus", and each piece its name, "movement points attacks" and "attack defense", all
    // ending in CR LF.
    EXPECT_EQ(ReadFile("SCEN0001.DAT"),
              "3 2\r\nGrass\r\n1 0\r\nForest\r\n2 2\r\nWater\r\n9 -5\r\nInfantry\r\n7 0\r\n4 5\r\nCavalry\r\n4 2\r\n"
              "6 3\r\n");
    std::string sqr;
    // Builds one 100-byte picture of `fill`, with the byte at `at` set to `value` when `at` is
    // given, and appends it. The file holds the three squares, the two pieces, then the victory
    // and damage markers: 700 bytes.
    auto picture = [&sqr](uint8_t fill, int at = -1, uint8_t value = 0) {
        std::string p(100, static_cast<char>(fill));
        if (at >= 0) p[at] = static_cast<char>(value);
        sqr += p;
    };
    // Square 1 keeps fill 1 with colour 2 at index 1. Piece 1 now equals square 2's all-2 picture.
    picture(1, 1, 2);
    picture(2);
    picture(3);
    picture(2);
    picture(102);
    picture(2, 55, 14);
    picture(255, 0, 12);
    EXPECT_EQ(ReadFile("SCEN0001.SQR"), sqr);

    // The game's reader gives back what the editor holds.
    auto read = std::make_unique<Scenario>();
    // A LoadProgress that ignores every step, for ReadScenario's progress parameter.
    struct Silent : LoadProgress {
        void Step(std::string_view) override {}
    } progress;
    // Reading as the game does makes the check cover what the game will see, not only what the
    // editor keeps in memory.
    ReadScenario(*read, "SCEN0001.INF", ReaderProgram::Game, progress);
    const Scenario& held = e.data();
    ASSERT_EQ(read->SquareTypeCount, held.SquareTypeCount);
    ASSERT_EQ(read->PieceTypeCount, held.PieceTypeCount);
    for (int t = 1; t <= held.SquareTypeCount; ++t) {
        EXPECT_EQ(read->SquareTypes[t].Name, held.SquareTypes[t].Name);
        EXPECT_EQ(read->SquareTypes[t].Picture, held.SquareTypes[t].Picture);
    }
    for (int t = 1; t <= held.PieceTypeCount; ++t) {
        EXPECT_EQ(read->PieceTypes[t].MovementPoints, held.PieceTypes[t].MovementPoints);
        EXPECT_EQ(read->PieceTypes[t].Attacks, held.PieceTypes[t].Attacks);
        EXPECT_EQ(read->PieceTypes[t].Picture, held.PieceTypes[t].Picture);
    }
    EXPECT_EQ(read->VictoryMarker, held.VictoryMarker);
    EXPECT_EQ(read->DamageMarker, held.DamageMarker);

    // Sound 7, then the completion box.
    EXPECT_NE(ReadFile("sound.log").find("500 100\n250 100\n375 100\n"), std::string::npos);
    // The mouse form of the box is expected, since this test leaves the mouse on.
    EXPECT_EQ(DialogDifference(Dumped("box.bin"), ExpectedBox(true, "Square Save Completed:",
                                                "The squares have been saved to SCEN0001.SQR.",
                                                DialogKind::Acknowledge)),
              "");
}


int Count(const std::string& text, const std::string& what) {
    // Searching again from at + 1 counts overlapping matches: "aa" occurs three times in "aaaa".
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// n copies of byte 0xB0, which these expectations show in the unused cells of a form field.
std::string Fill(int n) { return std::string(static_cast<size_t>(n), '\xB0'); }

TEST_F(PellitonTest, TheTwoFormsInTheirPlaces) {
    Edited e = Edit(std::string(kOpen) + "char e\n");
    ASSERT_EQ(e.platform->displayMode(), DisplayMode::Text);
    const Platform& p = *e.platform;
    // Rows are 80 text characters wide. The square's name field is 20 cells, "Grass" plus 15
    // fillers. Numbers are right-aligned, the cost in 3 cells and the bonus in 4.
    EXPECT_EQ(testing::TextRow(p, 1).find("Editing Data for Square #1"), 26u);
    EXPECT_EQ(testing::TextRow(p, 3).substr(23, 26), "Name: Grass" + Fill(15));
    EXPECT_EQ(testing::TextRow(p, 5).substr(14, 18), "Movement Cost: " + Fill(2) + "1");
    EXPECT_EQ(testing::TextRow(p, 6).substr(14, 19), "Defense Bonus: " + Fill(3) + "0");

    // F10 switches from squares to pieces before the form opens.
    e = Edit(std::string(kOpen) + "key F10\nchar e\n");
    const Platform& q = *e.platform;
    EXPECT_NE(testing::TextRow(q, 1).find("Editing Data for Piece #1"), std::string::npos);
    // The piece's name field is 16 cells, "Infantry" plus 8 fillers, and each number sits in 3
    // cells.
    EXPECT_EQ(testing::TextRow(q, 3).substr(23, 22), "Name: Infantry" + Fill(8));
    EXPECT_EQ(testing::TextRow(q, 5).substr(12, 20), "Movement Points: " + Fill(2) + "2");
    EXPECT_EQ(testing::TextRow(q, 7).substr(10, 22), "Number of Attacks: " + Fill(2) + "1");
    EXPECT_EQ(testing::TextRow(q, 8).substr(12, 20), "Attack Strength: " + Fill(2) + "4");
    EXPECT_EQ(testing::TextRow(q, 9).substr(11, 21), "Defense Strength: " + Fill(2) + "5");
}

TEST_F(PellitonTest, EveryKeyThatEndsAFormAppliesIt) {
    for (const char* exit : {"key Enter", "key Esc", "key Alt-X"}) {
        // Rewritten on each pass, so each exit key starts from the original data.
        testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF");
        // Cost 0 is refused, the bonus -99 taken; the name left empty stays.
        const Edited e = Edit(std::string(kOpen) + "char e\nkey Del\nkey Del\nkey Del\nkey Del\nkey Del\nkey Tab\n"
                                                   "key Backspace\nchar 0\nkey Tab\n"
                                                   "key Backspace\nchar -\nchar 9\nchar 9\n" +
                              exit + "\n");
        ASSERT_EQ(e.platform->displayMode(), DisplayMode::Graphics) << exit;
        EXPECT_EQ(e.data().SquareTypes[1].Name, "Grass") << exit;
        EXPECT_EQ(e.data().SquareTypes[1].MovementCost, 1) << exit;
        EXPECT_EQ(e.data().SquareTypes[1].DefenseBonus, -99) << exit;
        EXPECT_EQ(e.status, -1) << exit;  // Alt-X in a form does not leave the editor
    }
}

TEST_F(PellitonTest, AddTypeAnsweredNoAndYes) {
    // Starting at piece 1, Ctrl-Right goes to piece 2, and Ctrl-Right past the last type asks to
    // add one. "n" leaves piece 2 shown, "y" makes piece 3 and opens its form once, and Enter
    // closes that form.
    const Edited e = Edit(std::string(kOpen) +
                          "key F10\nkey Ctrl-Right\nkey Ctrl-Right\nscreen question.bin\nchar n\nscreen no.bin\n"
                          "key Ctrl-Right\nchar y\ntext form.txt\nkey Enter\n");
    EXPECT_EQ(DialogDifference(Dumped("question.bin"), ExpectedBox(true, "New Piece Confirmation",
                                                                   "Make a new piece?", DialogKind::Question)),
              "");
    EXPECT_EQ(Count(ReadFile("form.txt"), "Editing Data for Piece #3"), 1);
    EXPECT_EQ(e.data().PieceTypeCount, 3);
    EXPECT_EQ(e.state().Block, 3);
    const PieceType& added = e.data().PieceTypes[3];
    EXPECT_EQ(added.Name, "");
    // A new piece starts with all four values at 1, an empty name and an all-zero picture.
    EXPECT_EQ(added.MovementPoints, 1);
    EXPECT_EQ(added.Attacks, 1);
    EXPECT_EQ(added.AttackStrength, 1);
    EXPECT_EQ(added.DefenseStrength, 1);
    Picture black{};
    EXPECT_EQ(added.Picture, black);
    const GraphicsScreen no = Dumped("no.bin");
    EXPECT_EQ(FirstDifference(no, ExpectedEditorScreen(e.data().PieceTypes[2].Picture, 2, 1, false, true)), "");
    EXPECT_EQ(FirstDifference(e.screen(), ExpectedEditorScreen(black, 3, 1, false, true)), "");
}

TEST_F(PellitonTest, RemoveLastTypeWithThreeWhilePictureOneShows) {
    // "r" asks to remove the last type, square 3, while block 1 is showing; after "y" the block
    // stays 1.
    const Edited e = Edit(std::string(kOpen) + "char r\nscreen question.bin\nchar y\n");
    EXPECT_EQ(DialogDifference(Dumped("question.bin"),
                               ExpectedBox(true, "Remove Square Confirmation",
                                           "Do you want to remove the final square?", DialogKind::Question)),
              "");
    EXPECT_EQ(e.data().SquareTypeCount, 2);
    EXPECT_EQ(e.state().Block, 1);
    EXPECT_EQ(FirstDifference(e.screen(), ExpectedEditorScreen(e.data().SquareTypes[1].Picture, 1, 1, false, true)),
              "");
}

// Square type 3 lies on the board: saved without it, the scenario is one the
// game refuses, and the author is told after the completion box; the editor goes on.
TEST_F(PellitonTest, ASaveTheGameWouldRefuseIsToldAfterTheCompletionBox) {
    // After "r" and "y" the board still uses square type 3. "s" saves, the first Enter closes the
    // completion box, and the refusal box follows it.
    const Edited e = Edit(std::string(kOpen) +
                          "char r\nchar y\nchar s\nkey Enter\nscreen refused.bin\nkey Enter\nscreen editor.bin\n");
    // The refusal text comes from the game's reader run on the saved files, and the box is
    // expected to show exactly that text.
    const std::string refusal = GameReaderRefusal("SCEN0001.INF");
    ASSERT_NE(refusal.find("Square type 3"), std::string::npos) << refusal;
    EXPECT_EQ(DialogDifference(Dumped("refused.bin"),
                               ExpectedBox(true, "The game cannot open this scenario", refusal, DialogKind::Acknowledge)),
              "");
    EXPECT_EQ(e.status, -1);
    EXPECT_EQ(e.data().SquareTypeCount, 2);
    EXPECT_EQ(FirstDifference(Dumped("editor.bin"), ExpectedEditorScreen(e.data().SquareTypes[1].Picture, 1, 1, false, true)),
              "");
}

TEST_F(PellitonTest, RemoveLastTypeWithOneTypeShowsNothing) {
    Scenario s = testing::SmallScenario();
    s.SquareTypeCount = 1;
    // Every cell of the 4 by 3 board is type 1, so nothing on the board refers to a removed type.
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 3; ++y) s.Board[x][y].Type = 1;
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    const Edited e = Edit(std::string(kOpen) + "screen before.bin\nchar r\nscreen after.bin\n");
    EXPECT_EQ(e.data().SquareTypeCount, 1);
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
    EXPECT_EQ(ReadFile("sound.log"), "");
}

TEST_F(PellitonTest, TheSpecialPicturesRefuseEditingAddingAndRemoving) {
    // Two F10 reach the special pictures. "e" and "r" each bring an error box that Enter closes,
    // and two Ctrl-Right from block 1 stop at block 2.
    const Edited e = Edit(std::string(kOpen) + "key F10\nkey F10\nchar e\nscreen edit.bin\nkey Enter\nchar r\n"
                                               "screen remove.bin\nkey Enter\nkey Ctrl-Right\nkey Ctrl-Right\n"
                                               "screen end.bin\n");
    EXPECT_EQ(DialogDifference(Dumped("edit.bin"),
                               ExpectedBox(true, "Cannot Edit Data",
                                           "There is no information to edit for the special pieces.",
                                           DialogKind::Acknowledge)),
              "");
    EXPECT_EQ(DialogDifference(
                  Dumped("remove.bin"),
                  ExpectedBox(true, "Cannot Remove Special Square",
                              "You cannot add or remove special squares.  Both are needed in the game.",
                              DialogKind::Acknowledge)),
              "");
    EXPECT_EQ(Count(ReadFile("sound.log"), "5000 500\n"), 2);  // the error signal, twice
    // Next on the second special picture does nothing at all.
    EXPECT_EQ(e.state().Block, 2);
    EXPECT_EQ(FirstDifference(Dumped("end.bin"), ExpectedEditorScreen(e.data().DamageMarker, 2, 1, false, true)),
              "");
}

Scenario WithSquareTypes(int count) {
    Scenario s = testing::SmallScenario();
    s.SquareTypeCount = static_cast<uint8_t>(count);
    // Each type is named "Type t" with the three listed values and a default picture; count must
    // fit the uint8_t count field.
    for (int t = 1; t <= count; ++t) s.SquareTypes[t] = {"Type " + std::to_string(t), 1, 0, {}};
    return s;
}

TEST_F(PellitonTest, TheHundredFirstTypeIsRefusedWithAMessage) {
    testing::WriteScenarioFiles(WithSquareTypes(100), "SCEN0001.INF");
    std::string script = kOpen;
    // 99 Ctrl-Right walk from block 1 to block 100; the next one asks for a 101st type.
    for (int i = 1; i < 100; ++i) script += "key Ctrl-Right\n";
    const Edited e = Edit(script + "key Ctrl-Right\nscreen refusal.bin\nkey Enter\n");
    EXPECT_EQ(DialogDifference(Dumped("refusal.bin"),
                               ExpectedBox(true, "Cannot Add Square", "There is room for at most 100 square types.",
                                           DialogKind::Acknowledge)),
              "");
    EXPECT_EQ(Count(ReadFile("sound.log"), "5000 500\n"), 1);
    EXPECT_EQ(e.data().SquareTypeCount, 100);
    EXPECT_EQ(e.state().Block, 100);
}

TEST_F(PellitonTest, AScenarioWithMoreTypesThanThePictureStorageIsRefusedAtLoad) {
    testing::WriteScenarioFiles(WithSquareTypes(101), "SCEN0001.INF");
    const Edited e = Edit(kOpen);
    // Loading fails before the editor appears: the exit status is 0 and the message is on the text
    // screen.
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(testing::TextRow(*e.platform, 1).substr(0, 22), "An error has occurred:");
    EXPECT_EQ(testing::TextRow(*e.platform, 3).substr(0, 79),
              "The .DAT file SCEN0001.DAT has 101 square types; the picture editor can edit at");
}

TEST_F(PellitonTest, AMissingDataFileIsReportedByName) {
    for (const char* missing : {"SCEN0001.DAT", "SCEN0001.SQR"}) {
        testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF");
        std::filesystem::remove(missing);
        const Edited e = Edit(kOpen);
        EXPECT_EQ(e.status, 0) << missing;
        EXPECT_EQ(testing::TextRow(*e.platform, 1).substr(0, 22), "An error has occurred:");
        // The characters from index 8 on, so ".DAT" from "SCEN0001.DAT".
        const std::string kind = std::string(missing).substr(8);
        // "The .DAT file SCEN0001.DAT cannot be read." is 42 characters, so the 45-character slice
        // ends in three blanks.
        EXPECT_EQ(testing::TextRow(*e.platform, 3).substr(0, 45),
                  "The " + kind + " file " + missing + " cannot be read.   ")
            << missing;
    }
    // A file that is there but cannot be read as a file.
    std::filesystem::remove("SCEN0001.SQR");
    // A folder under the file's name exists but cannot be opened as a file; the error is still
    // expected to name it.
    std::filesystem::create_directory("SCEN0001.SQR");
    const Edited e = Edit(kOpen);
    EXPECT_EQ(e.status, 0);
    EXPECT_NE(testing::TextRow(*e.platform, 3).find("SCEN0001.SQR"), std::string::npos);
}

TEST_F(PellitonTest, AFailedSaveIsReportedAndTheEditorGoesOn) {
    const std::string sqr = ReadFile("SCEN0001.SQR");
    // Once the data is loaded the .DAT file's name becomes a folder, which not
    // even the superuser can write a file over.
    bool blocked = false;
    // "q" and "+" paint, and "s" fails. Alt-X, "y", "y" try to save on the way out and fail again,
    // and the editor keeps running.
    const Edited e = Edit(std::string(kOpen) +
                              "char q\nchar +\nchar s\nscreen error.bin\nkey Enter\nscreen editor.bin\n"
                              "key Alt-X\nchar y\nchar y\nscreen again.bin\nkey Enter\n",
                          [&blocked](Pelliton& p) {
                              // The hook runs at every settled point. It waits until a scenario is
                              // loaded, then swaps the .DAT file for a folder once; the blocked
                              // flag keeps it from repeating.
                              if (blocked || p.Data().SquareTypeCount == 0) return;
                              std::filesystem::remove("SCEN0001.DAT");
                              std::filesystem::create_directory("SCEN0001.DAT");
                              blocked = true;
                          });
    const GraphicsScreen expected = ExpectedDialog(true, [](Library& lib) {
        ErrorDialog(lib, "Pelliton", "SavePicturesAndData",
                    "The file SCEN0001.DAT could not be written: Is a directory.", DialogKind::Acknowledge);
    });
    EXPECT_EQ(DialogDifference(Dumped("error.bin"), expected), "");
    EXPECT_EQ(DialogDifference(Dumped("again.bin"), expected), "");
    // Still editing, with the change in memory; the .SQR file was left alone.
    EXPECT_EQ(e.status, -1);
    EXPECT_FALSE(e.state().QuitRequested);
    EXPECT_EQ(e.data().SquareTypes[1].Picture[0], 2);
    EXPECT_EQ(FirstDifference(e.screen(), Dumped("editor.bin")), "");
    EXPECT_EQ(ReadFile("SCEN0001.SQR"), sqr);
    // No temporary file is left in the folder after the two failed saves.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(PellitonTest, ConfirmExitWithAndWithoutSaving) {
    const std::string dat = ReadFile("SCEN0001.DAT");
    // Alt-X then "n" stays in the editor. Alt-X, "y", "n" leaves without saving, so the .DAT file
    // is unchanged and the text screen is cleared.
    Edited e = Edit(std::string(kOpen) + "char q\nchar +\nkey Alt-X\nchar n\nkey Alt-X\nchar y\nchar n\n");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(ReadFile("SCEN0001.DAT"), dat);
    EXPECT_EQ(testing::TextRow(*e.platform, 1), std::string(80, ' '));  // the cleared text screen
    // Alt-X, "y", "y" leaves and saves, and Enter closes the completion box. The painted colour 2
    // reaches the .SQR file.
    e = Edit(std::string(kOpen) + "char q\nchar +\nkey Alt-X\nchar y\nchar y\nkey Enter\n");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(static_cast<uint8_t>(ReadFile("SCEN0001.SQR")[0]), 2);
}

TEST_F(PellitonTest, UndoAndRedoThroughTheKeys) {
    const Picture original = testing::SmallScenario().SquareTypes[1].Picture;
    // A pen stroke of three pixels, then a fill.
    const Edited e = Edit(std::string(kOpen) + "char q\nchar +\nkey Right\nkey Right\nchar -\nchar a\nchar a\n"
                                               "char f\nchar u\nscreen stroke.bin\nchar u\nscreen none.bin\n"
                                               "char u\nchar U\n");
    // The stroke covers the first three pixels of row 1 in colour 2. Undo goes back through the
    // fill, then the stroke, and U brings the stroke back.
    Picture stroke = original;
    for (int c = 0; c < 3; ++c) stroke[c] = 2;
    EXPECT_EQ(e.data().SquareTypes[1].Picture, stroke);
    EXPECT_EQ(FirstDifference(Dumped("stroke.bin"), ExpectedEditorScreen(stroke, 1, 0, false, true)), "");
    EXPECT_EQ(FirstDifference(Dumped("none.bin"), ExpectedEditorScreen(original, 1, 0, false, true)), "");
}

TEST_F(PellitonTest, PaintingWithTheMouse) {
    // Colour 53 from the palette, a drag along row 1, a right-button pick.
    const int px = 208 + 6 * 5 + 2, py = 46 + 6 * 3 + 2;
    // Swatch 53 is column 5, row 3, so (208 + 30 + 2, 46 + 18 + 2) = (240, 66) lies two pixels
    // inside it. The drag from x 4 to x 36 covers columns 1 to 5 of row 1. The right click at (60,
    // 60) lands on column 8, row 8 and takes its colour.
    const Edited e = Edit(std::string(kOpen) + "click " + std::to_string(px) + " " + std::to_string(py) +
                          "\ndown left 4 4\nmove 20 4\nmove 36 5\nup left 36 5\nscreen drag.bin\nchar u\n"
                          "screen undone.bin\nrclick 60 60\n");
    // Seen on columns 1, 3 and 5: the columns between are painted too.
    Picture dragged = testing::SmallScenario().SquareTypes[1].Picture;
    for (int c = 0; c < 5; ++c) dragged[c] = 53;
    EXPECT_EQ(FirstDifference(Dumped("drag.bin"), ExpectedEditorScreen(dragged, 1, 53, false, true)), "");
    const Picture original = testing::SmallScenario().SquareTypes[1].Picture;
    // The drag was one change.
    EXPECT_EQ(FirstDifference(Dumped("undone.bin"), ExpectedEditorScreen(original, 1, 53, false, true)), "");
    EXPECT_EQ(e.state().Colour, 1);
    EXPECT_EQ(e.state().Column, 8);
    EXPECT_EQ(e.state().Row, 8);
}

TEST_F(PellitonTest, ADragAcrossThePictureLeavesNoGap) {
    // Each look finds the pointer far from the last: across row 3 in two jumps,
    // from the bottom left corner to the top right one in one, and along row 8
    // with nothing seen between the press and the release.
    const Edited e = Edit(std::string(kOpen) + "char q\ndown left 2 20\nmove 40 21\nmove 78 22\nup left 78 22\n"
                                               "down left 3 77\nmove 76 3\nup left 76 3\n"
                                               "down left 2 60\nup left 78 60\nscreen drag.bin\n");
    // Expected result: rows 3 and 8 painted in full, plus the diagonal from column 1, row 10 to
    // column 10, row 1, all in colour 2.
    Picture expected = testing::SmallScenario().SquareTypes[1].Picture;
    for (int c = 1; c <= 10; ++c) {
        expected[PixelIndex(c, 3)] = 2;
        expected[PixelIndex(c, 11 - c)] = 2;
        expected[PixelIndex(c, 8)] = 2;
    }
    EXPECT_EQ(e.data().SquareTypes[1].Picture, expected);
    EXPECT_EQ(FirstDifference(Dumped("drag.bin"), ExpectedEditorScreen(expected, 1, 2, false, true)), "");
}

TEST_F(PellitonTest, EveryShortClickActsAndAClickThenADragAreTwoChanges) {
    // Presses and releases that one look finds together: five palette colours,
    // each taken; then a pixel, then a drag along row 2.
    std::string script = kOpen;
    for (const int colour : {17, 18, 40, 41, 200}) {
        // Each tap lands three pixels inside its swatch; colour 17, for example, is tapped at
        // (217, 55).
        const int x = 208 + 6 * (colour % 16) + 3, y = 46 + 6 * (colour / 16) + 3;
        script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    std::vector<int> colours;
    const std::string edits = script + "tap 4 4\ndown left 4 12\nmove 76 12\nup left 76 12\n";
    // The hook records the colour at each settled point while editing. That gives one after
    // opening, one per palette tap, and four more for the pixel tap and the three drag steps.
    const Edited e = Edit(edits, [&](Pelliton& p) {
        if (p.Editing()) colours.push_back(p.State().Colour);
    });
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours, (std::vector<int>{colours.front(), 17, 18, 40, 41, 200, 200, 200, 200, 200}));
    Picture both = testing::SmallScenario().SquareTypes[1].Picture;
    both[PixelIndex(1, 1)] = 200;
    for (int c = 1; c <= 10; ++c) both[PixelIndex(c, 2)] = 200;
    EXPECT_EQ(e.data().SquareTypes[1].Picture, both);
    const Edited once = Edit(edits + "char u\n");
    Picture click = testing::SmallScenario().SquareTypes[1].Picture;
    click[PixelIndex(1, 1)] = 200;
    // The tap and the drag are separate undo steps: one "u" removes only the drag, and two restore
    // the original.
    EXPECT_EQ(once.data().SquareTypes[1].Picture, click) << "the click is a change of its own";
    const Edited twice = Edit(edits + "char u\nchar u\n");
    EXPECT_EQ(twice.data().SquareTypes[1].Picture, testing::SmallScenario().SquareTypes[1].Picture);
    // A right-button tap picks the colour under it.
    const Edited picked = Edit(edits + "rtap 60 4\n");
    // The right tap at (60, 4) lands on column 8, row 1.
    EXPECT_EQ(picked.state().Colour, testing::SmallScenario().SquareTypes[1].Picture[PixelIndex(8, 1)]);
}

TEST_F(PellitonTest, AFormLeftWithEnterThenSSaves) {
    // e, Enter, s: the save comes at once, with its box.
    const Edited e = Edit(std::string(kOpen) + "char q\nchar +\nchar e\nkey Enter\nchar s\nscreen box.bin\n");
    EXPECT_EQ(static_cast<uint8_t>(ReadFile("SCEN0001.SQR")[0]), 2);
    EXPECT_EQ(DialogDifference(Dumped("box.bin"),
                               ExpectedBox(true, "Square Save Completed:", "The squares have been saved to SCEN0001.SQR.",
                                           DialogKind::Acknowledge)),
              "");
}

TEST_F(PellitonTest, TheButtonsAndFillMode) {
    // Next, then Fill (shown highlighted), then a click in the picture fills it.
    const Edited e = Edit(std::string(kOpen) + "click 120 160\nclick 205 160\nscreen fillmode.bin\n"
                                               "click 220 50\nclick 10 10\nscreen filled.bin\nclick 3 160\n");
    // (120, 160) hits Next, moving to block 2, and (205, 160) hits Fill. (220, 50) is palette
    // column 2, row 0, colour 2, and (10, 10) then fills block 2's picture. (3, 160) hits Prev.
    const GraphicsScreen fillMode = Dumped("fillmode.bin");
    // The Fill button's text colour, 11, now fills its body.
    EXPECT_EQ(fillMode[163 * 320 + 201], 11);  // fill and text colours swapped
    Picture filled{};
    filled.fill(2);
    EXPECT_EQ(e.data().SquareTypes[2].Picture, filled);  // the palette click in fill mode was colour 2
    EXPECT_EQ(FirstDifference(Dumped("filled.bin"), ExpectedEditorScreen(filled, 2, 2, false, true)), "");
    EXPECT_EQ(e.state().Block, 1);  // Prev
}

TEST_F(PellitonTest, AKindWithoutTypesGetsItsFirstFromNext) {
    Scenario s = testing::SmallScenario();
    s.PieceTypeCount = 0;
    s.SideCount = 0;
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    // F10 shows the piece kind with no types, and "e", "f", "6", Ctrl-V and "r" find nothing to
    // act on. Ctrl-Right asks to add piece 1 and "y" agrees. Enter closes its form, "s" saves and
    // Enter closes the box.
    const Edited e = Edit(std::string(kOpen) + "key F10\nchar e\nchar f\nchar 6\nctrl V\nchar r\nscreen empty.bin\n"
                                               "key Ctrl-Right\nchar y\nkey Enter\nchar s\nkey Enter\n");
    const GraphicsScreen empty = Dumped("empty.bin");
    // Samples at x 2, every 9 rows down the picture area, must stay black.
    for (int y = 0; y < 80; y += 9) EXPECT_EQ(empty[y * 320 + 2], 0);
    EXPECT_EQ(empty[183 * 320 + 56 + 3], 0);  // "0" is drawn on the status line
    EXPECT_EQ(e.data().PieceTypeCount, 1);
    EXPECT_EQ(e.state().Block, 1);
    EXPECT_EQ(ReadFile("SCEN0001.DAT").substr(0, 5), "3 1\r\n");
    // Six pictures of 100 bytes: three squares, one piece and two markers.
    EXPECT_EQ(ReadFile("SCEN0001.SQR").size(), 600u);
}


// Keeps what the screen shows at every delay, as a real display would show it.
class FilmingPlatform : public ScriptedPlatform {
public:
    explicit FilmingPlatform(const std::string& script) : ScriptedPlatform(ParseScript(script), ".") {}
    // Records the screen before passing the delay on, keeping only the last two frames and
    // counting every call.
    void delay(uint16_t milliseconds) override {
        // The last two are enough: the dark and the bright state of one pass.
        if (frames.size() == 2) frames.erase(frames.begin());
        frames.push_back(screen());
        ++count;
        ScriptedPlatform::delay(milliseconds);
    }
    std::vector<GraphicsScreen> frames;
    long count = 0;
};

TEST_F(PellitonTest, WithoutTheMouseBothCursorsFlickerDarkThenBright) {
    NoMouse();
    FilmingPlatform platform(std::string(kOpen) + "key Right\nchar q\n");
    Pelliton editor(platform);
    try {
        editor.RunPelliton();
    } catch (const ScriptExhausted&) {
    }
    // An even count of at least four means the two kept frames are the dark and bright halves of
    // one whole pass.
    ASSERT_GE(platform.count, 4);
    ASSERT_EQ(platform.count % 2, 0);
    // The cursor on (2, 1), the colour 2 framed in the palette at (220, 46).
    const GraphicsScreen& dark = platform.frames.front();
    const GraphicsScreen& bright = platform.frames.back();
    // x 8 and x 15 are the left and right edges of column 2, checked at y 3.
    for (const int x : {8, 15}) {
        EXPECT_EQ(dark[3 * 320 + x], 0);
        EXPECT_EQ(bright[3 * 320 + x], 15);
    }
    // Colour 2's swatch begins at x 208 + 2 * 6 = 220, where its frame is drawn.
    EXPECT_EQ(dark[46 * 320 + 220], 0);
    EXPECT_EQ(bright[46 * 320 + 225], 15);
    EXPECT_EQ(bright[48 * 320 + 222], 2);  // inside the frame the colour itself
    // Between the flickers the screen is whole.
    EXPECT_EQ(platform.screen()[3 * 320 + 8], 1);
    EXPECT_EQ(platform.screen()[46 * 320 + 220], 2);
}

TEST_F(PellitonTest, F2ShowsTheCurrentUnsavedData) {
    // F10 switches to pieces, and "q" and "+" paint piece 1's first pixel in colour 2. F2 shows
    // the data screen and Esc returns to the editor.
    const Edited e = Edit(std::string(kOpen) + "key F10\nchar q\nchar +\nkey F2\nscreen f2.bin\nkey Esc\n");
    const GraphicsScreen f2 = Dumped("f2.bin");
    EXPECT_EQ(f2[13 * 320 + 13], 2);  // the first piece's first pixel, just painted
    EXPECT_EQ(f2[13 * 320 + 14], 101);
    EXPECT_EQ(FirstDifference(e.screen(), ExpectedEditorScreen(e.data().PieceTypes[1].Picture, 1, 2, true, true)), "");
}

TEST_F(PellitonTest, ThePalettePickNeverPaints) {
    // (208 + 54 + 1, 46 + 12 + 1) = (263, 59) lies in palette column 9, row 2, which is colour 2 *
    // 16 + 9 = 41.
    const int px = 208 + 6 * 9 + 1, py = 46 + 6 * 2 + 1;  // colour 41
    const Edited e = Edit(std::string(kOpen) + "char +\nclick " + std::to_string(px) + " " + std::to_string(py) + "\n");
    EXPECT_EQ(e.state().Colour, 41);
    EXPECT_TRUE(e.state().PenDown);
    EXPECT_EQ(e.data().SquareTypes[1].Picture, testing::SmallScenario().SquareTypes[1].Picture);
}

}  // namespace
}  // namespace tessarok
