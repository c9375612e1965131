/*
 * Checks the game's information screens by comparing pixel regions of screen dumps with the same
 * text drawn alone on a fresh platform. Region cuts a rectangle out of a 320-pixel-wide screen,
 * and Drawn renders the reference through its own Graphics and Fonts. Each test runs a
 * ScriptedPlatform whose script dumps screens to files that ReadFile loads again. The help menu,
 * the paged piece and square lists, and the unit panel's partial redraw are covered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Panels.h"
#include "services/Library.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;

// Bounds are inclusive and rows are joined top to bottom. So (28, 13)-(91, 20) yields 8 rows of 64
// bytes, 512 in all; the screen must reach row y2.
std::string Region(const std::string& screen, int x1, int y1, int x2, int y2) {
    std::string out;
    for (int y = y1; y <= y2; ++y) out += screen.substr(static_cast<size_t>(y * 320 + x1), static_cast<size_t>(x2 - x1 + 1));
    return out;
}

std::string Region(const Platform& p, int x1, int y1, int x2, int y2) {
    return Region(std::string(p.screen().begin(), p.screen().end()), x1, y1, x2, y2);
}

// A text drawn alone on a black screen, for comparison.
std::string Drawn(const std::string& text, uint8_t colour, int x, int y, uint8_t font, int x2, int y2) {
    // The font is chosen only after graphics mode is set, then the text is drawn and the same
    // rectangle cut out. The two Regions can then be compared byte for byte.
    ScriptedPlatform reference(Script{}, ".");
    Graphics graphics(reference);
    Fonts fonts(graphics);
    fonts.StartFonts();
    graphics.SetGraphicsMode();
    fonts.SetFont(font);
    fonts.DrawText(text, colour, x, y);
    return Region(reference, x, y, x2, y2);
}

class PanelsTest : public ::testing::Test {
protected:
    // Held for each test's whole run; the scripts' screen commands write their dumps under
    // relative names that ReadFile reads back.
    testing::TemporaryFolder folder_;
};

TEST_F(PanelsTest, HelpMenuPages) {
    // The script dumps the menu, picks entry 2, dumps that page, presses Enter to leave it and
    // picks 5 to exit help.
    ScriptedPlatform platform(ParseScript("screen menu.bin\nchar 2\nscreen movement.bin\nkey Enter\nchar 5\n"), ".");
    Library library(platform);
    StartLibrary(library);
    library.settings.Mouse = false;  // the buttons are drawn all the same
    library.graphics.SetGraphicsMode();
    HelpMenu(library);
    const std::string menu = ReadFile("menu.bin"), page = ReadFile("movement.bin");
    EXPECT_EQ(static_cast<uint8_t>(menu[20 * 320 + 0]), 15);  // "1. Overview" framed at (0, 20)
    EXPECT_EQ(static_cast<uint8_t>(menu[121 * 320 + 1]), 9);   // "5. Exit Help" filled
    EXPECT_EQ(Region(page, 128, 0, 191, 7), Drawn("Movement", 14, 128, 0, 2, 191, 7));
    // The keyboard's prompt under the page, in the page's small font.
    const std::string prompt = "Press any key to continue";
    // The prompt has 25 characters of 8 pixels, so it is 200 pixels wide. Centred, it starts at x
    // = (320 - 200) / 2 = 60, and its region ends at x + 199.
    const int x = (320 - 8 * static_cast<int>(prompt.size())) / 2;
    EXPECT_TRUE(Region(page, x, 184, x + 199, 191) == Drawn(prompt, 15, x, 184, 2, x + 199, 191));
    // The page is drawn in font 2, yet font 1 is expected to be current once HelpMenu returns.
    EXPECT_EQ(library.fonts.CurrentFont, 1);
}

TEST_F(PanelsTest, PiecesAndTerrainPages) {
    auto s = std::make_unique<Scenario>(testing::SmallScenario());
    s->PieceTypeCount = 8;
    // Eight piece types with the same stats fill more than one page; the second page holds types 7
    // and 8.
    for (int t = 1; t <= 8; ++t) s->PieceTypes[t] = {"Piece " + std::to_string(t), 2, 1, 3, 4, {}};
    s->SquareTypes[2].DefenseBonus = -2;
    s->SquareTypes[2].MovementCost = 3;
    // The second PgDn comes on the last piece page, and Space moves on to the squares. back.bin
    // matching second.bin shows the list comes back to page two, and up.bin shows that PgUp steps
    // to page one.
    ScriptedPlatform platform(ParseScript("screen first.bin\nkey PgDn\nscreen second.bin\nkey PgDn\nkey Space\n"
                                          "screen squares.bin\nkey Space\nscreen back.bin\nkey PgUp\n"
                                          "screen up.bin\nkey PgUp\nkey Esc\n"),
                              ".");
    Library library(platform);
    StartLibrary(library);
    library.graphics.SetGraphicsMode();
    // Filling the screen with colour 33 first lets the later comparison prove that the whole
    // screen is put back once the lists close.
    library.graphics.FillRect(0, 0, 319, 199, 33);
    const GraphicsScreen before = platform.screen();
    PiecesAndTerrainScreen(library, *s);
    EXPECT_EQ(platform.screen(), before);  // restored
    const std::string first = ReadFile("first.bin"), second = ReadFile("second.bin");
    // Each name is drawn in font 2 with a trailing space, 8 pixels per character. Stats lie 12
    // pixels below their name, and entries are 28 pixels apart (y 13 and 41).
    EXPECT_EQ(Region(first, 28, 13, 28 + 63, 20), Drawn("Piece 1 ", 15, 28, 13, 2, 28 + 63, 20));
    EXPECT_EQ(Region(second, 28, 13, 28 + 63, 20), Drawn("Piece 7 ", 15, 28, 13, 2, 28 + 63, 20));
    EXPECT_EQ(Region(second, 28, 41, 28 + 63, 48), Drawn("Piece 8 ", 15, 28, 41, 2, 28 + 63, 48));
    // A third entry would begin at y 13 + 2 * 28 = 69, so a black pixel there shows the page ends
    // after piece 8.
    EXPECT_EQ(static_cast<uint8_t>(second[69 * 320 + 28]), 0);  // no third entry
    EXPECT_EQ(Region(second, 28, 25, 28 + 167, 32), Drawn("MPs:2 #Att:1 Att:3 Def:4", 15, 28, 25, 2, 28 + 167, 32));
    // The square list, its second entry with a negative bonus; then back on page 2 of the pieces.
    const std::string squares = ReadFile("squares.bin");
    EXPECT_EQ(Region(squares, 28, 53, 28 + 167, 60), Drawn("MPs: 3  Def Bonus: -2", 15, 28, 53, 2, 28 + 167, 60));
    EXPECT_EQ(ReadFile("back.bin"), second);
    EXPECT_EQ(ReadFile("up.bin"), first);
}

TEST_F(PanelsTest, UnitPanelRedrawsOneValueWithoutLeftovers) {
    ScriptedPlatform platform(Script{}, ".");
    Library library(platform);
    StartLibrary(library);
    library.graphics.SetGraphicsMode();
    Piece piece;
    piece.Name = "Lancer";
    piece.MovementPoints = 10;
    piece.MovementPointsLeft = 10;
    const Button area = CreateArea(0, 0, 140, ButtonRow);
    // The flag list selects which parts get drawn. The first call draws the first four; the second
    // draws only the fourth, which here holds the movement points left.
    ShowUnitPanel(library, piece, area, {true, true, true, true, false, false, false, false});
    piece.MovementPointsLeft = 7;
    // Redrawing only that part as it goes from 10 to 7 must clear the old second digit. Comparing
    // with a panel drawn afresh catches any leftover pixel.
    ShowUnitPanel(library, piece, area, {false, false, false, true, false, false, false, false});
    const std::string after = Region(platform, 0, 16, 139, ButtonRow - 1);
    // The same as a panel drawn afresh with 7.
    library.graphics.ClearScreen(0);
    ShowUnitPanel(library, piece, area, {true, true, true, true, false, false, false, false});
    EXPECT_EQ(after, Region(platform, 0, 16, 139, ButtonRow - 1));
    // The value starts in character column 10 of the 8-pixel-wide font 1, at x 80. "7 " covers 16
    // pixels, so its space overwrites the 0 of the former 10.
    EXPECT_EQ(Region(platform, 80, 48, 95, 63), Drawn("7 ", 15, 80, 48, 1, 95, 63));  // "MPs Left:" is 9 long
}

}  // namespace
}  // namespace tessarok
