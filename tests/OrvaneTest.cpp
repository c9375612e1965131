#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ProgramExit.h"
#include "scenario/ScenarioReader.h"
#include "scenedit/Orvane.h"
#include "scenedit/PieceOps.h"
#include "tests/OrvaneSamples.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;

struct Edited {
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Orvane> editor;  // goes before the platform it refers to
    int status = -1;                 // the exit code, or -1 when the script ran out first

    const Scenario& scenario() const { return editor->EditedScenario(); }
    uint8_t Pixel(int x, int y) const { return platform->screen()[y * kScreenWidth + x]; }
};

// The keys that open the one scenario of the folder: past the title, number 1
// from the list, and no to a new scenario. "n" does nothing in the editor, and
// it also goes on from a message box; the tests use it for both.
const char* const kOpen = "key Enter\nchar 1\nkey Enter\nchar n\n";

Edited Edit(const std::string& script, bool mouse = true) {
    Edited e;
    e.platform = std::make_unique<ScriptedPlatform>(ParseScript((mouse ? "" : "nomouse\n") + std::string(kOpen) + script), ".");
    e.editor = std::make_unique<Orvane>(*e.platform);
    try {
        e.editor->RunOrvane();
    } catch (const ProgramExit& exit) {
        e.status = exit.code;
    } catch (const ScriptExhausted&) {
    }
    return e;
}

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line + "\n";
    return text;
}

class OrvaneRun : public ::testing::Test {
protected:
    void Write(const Scenario& s) { testing::WriteScenarioFiles(s, "SCEN0001.INF"); }
    testing::TemporaryFolder folder_;
};

TEST_F(OrvaneRun, OpensInTerrainModeWithBothViews) {
    auto s = testing::EditorBoard(10, 8);
    s->Board[10][8].Type = 3;
    testing::AddPieceForTest(*s);
    Write(*s);
    const Edited e = Edit("");
    EXPECT_EQ(e.status, -1);
    EXPECT_EQ(e.editor->State().EditMode, EditMode::TerrainMode);
    EXPECT_EQ(e.editor->State().EditorViewWidth, 10);
    EXPECT_EQ(e.editor->State().EditorViewHeight, 8);
    // Square (10, 8) in both views: terrain at the left edge 0, pieces at 160.
    EXPECT_EQ(e.Pixel(95, 95), 3);
    EXPECT_EQ(e.Pixel(160 + 95, 95), 3);
    // Nothing right of or below the views.
    EXPECT_EQ(e.Pixel(105, 95), 0);
    EXPECT_EQ(e.Pixel(95, 105), 0);
    // The piece on (2, 2) in the piece view only: its side's frame and picture.
    EXPECT_EQ(e.Pixel(160 + 10, 30), 9);
    EXPECT_EQ(e.Pixel(160 + 15, 35), 101);
    EXPECT_EQ(e.Pixel(15, 35), 1);
}

TEST_F(OrvaneRun, ThirtyColumnsScrollAsTheCursorSteps) {
    auto s = testing::EditorBoard(30, 10);
    s->Board[16][1].Type = 2;
    s->Board[30][1].Type = 4;
    Write(*s);
    const Edited at15 = Edit(Repeat("key Right", 14));
    EXPECT_EQ(at15.editor->State().TerrainCursor, (Cursor{15, 1}));
    EXPECT_EQ(at15.editor->State().TerrainOrigin, (Cursor{2, 1})) << "columns 2 to 16 show";
    EXPECT_EQ(at15.Pixel(145, 25), 2) << "column 16 at the view's right edge";
    EXPECT_EQ(at15.editor->State().PieceOrigin, (Cursor{1, 1})) << "the piece view keeps its origin";
    const Edited at30 = Edit(Repeat("key Right", 40));
    EXPECT_EQ(at30.editor->State().TerrainCursor, (Cursor{30, 1}));
    EXPECT_EQ(at30.editor->State().TerrainOrigin, (Cursor{16, 1})) << "columns 16 to 30 show";
    EXPECT_EQ(at30.Pixel(5, 25), 2) << "column 16 at the view's left edge";
}

TEST_F(OrvaneRun, ARightClickCentresTheView) {
    auto s = testing::EditorBoard(30, 30);
    s->Board[3][1].Type = 4;
    Write(*s);
    // Column 10 of row 1, then column 3: the origin goes to column 3, then back to 1.
    const Edited first = Edit("rclick 95 25\n");
    EXPECT_EQ(first.editor->State().TerrainOrigin, (Cursor{3, 1}));
    EXPECT_EQ(first.Pixel(5, 25), 4) << "column 3 at the view's left edge";
    EXPECT_EQ(first.editor->State().TerrainCursor, (Cursor{1, 1})) << "the cursor does not move";
    const Edited back = Edit("rclick 95 25\nrclick 5 25\n");
    EXPECT_EQ(back.editor->State().TerrainOrigin, (Cursor{1, 1}));
    // On column 29 (with the view at 16 to 30) the origin stays at 16; in the piece view only there.
    const Edited right = Edit("key F10\nrclick 305 25\nrclick 305 25\nrclick 305 25\n");
    EXPECT_EQ(right.editor->State().PieceOrigin.X, 16);
    EXPECT_EQ(right.editor->State().TerrainOrigin, (Cursor{1, 1}));
}

TEST_F(OrvaneRun, ATwentyTwoCharacterNameFillsTheTitleBar) {
    auto s = testing::EditorBoard(5, 5);
    s->Header.Name = "ABCDEFGHIJKLMNOPQRSTUV";
    Write(*s);
    const Edited e = Edit("");
    auto inked = [&](int left) {
        for (int y = 0; y < 16; ++y)
            for (int x = left; x < left + 8; ++x)
                if (e.Pixel(x, y) == 0) return true;
        return false;
    };
    EXPECT_TRUE(inked(0)) << "the first character at column 0";
    EXPECT_TRUE(inked(312)) << "the last character at column 312";
    EXPECT_EQ(e.Pixel(160, 16), 0) << "the bar ends at row 15";
}

TEST_F(OrvaneRun, AltXThenYesThenNoLeavesWithoutSaving) {
    auto s = testing::EditorBoard(5, 5);
    testing::AddPieceForTest(*s);
    Write(*s);
    const std::string before = ReadFile("SCEN0001.INF");
    const Edited stays = Edit("char q\nkey Enter\nkey Alt-X\nchar n\n");
    EXPECT_EQ(stays.status, -1) << "no to the exit question changes nothing";
    EXPECT_FALSE(stays.editor->State().QuitRequested);
    const Edited left = Edit("char q\nkey Enter\nkey Alt-X\nchar y\nchar n\n");
    EXPECT_EQ(left.status, 0);
    EXPECT_EQ(left.scenario().Board[1][1].Type, 2) << "the painted square was in memory";
    EXPECT_EQ(ReadFile("SCEN0001.INF"), before);
    EXPECT_EQ(left.platform->displayMode(), DisplayMode::Text);
}

TEST_F(OrvaneRun, ARefusedSaveAtExitStaysInTheEditor) {
    auto s = testing::EditorBoard(5, 5);
    testing::AddPieceForTest(*s);
    Write(*s);
    const std::string before = ReadFile("SCEN0001.INF");
    // A new side without pieces: the save is refused, and the editor goes on.
    const Edited e = Edit("key F10\nchar +\nchar y\ntype Third\nkey Enter\nkey Alt-X\nchar y\nchar y\nchar n\n");
    EXPECT_EQ(e.status, -1);
    EXPECT_FALSE(e.editor->State().QuitRequested);
    EXPECT_EQ(e.scenario().SideCount, 3);
    EXPECT_EQ(e.scenario().Sides[3].Name, "Third");
    EXPECT_EQ(ReadFile("SCEN0001.INF"), before);
}

TEST_F(OrvaneRun, TheButtonRowOnlyWithTheMouse) {
    auto s = testing::EditorBoard(5, 5);
    Write(*s);
    const Edited with = Edit("");
    EXPECT_EQ(with.Pixel(0, 171), 15) << "the Quit button's frame";
    EXPECT_EQ(with.Pixel(1, 172), 9) << "its fill";
    EXPECT_EQ(with.Pixel(281, 171), 15) << "the Help button's frame";
    const Edited without = Edit("", false);
    EXPECT_FALSE(without.editor->CurrentSettings().Mouse);
    for (int y = 171; y <= 182; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(without.Pixel(x, y), 0) << x << "," << y;
    // All commands stay on the keyboard: painting and switching modes.
    const Edited keys = Edit("char q\nkey Enter\nkey F10\nkey Ins\n", false);
    EXPECT_EQ(keys.scenario().Board[1][1].Type, 2);
    EXPECT_EQ(keys.editor->State().EditMode, EditMode::PieceMode);
    EXPECT_EQ(keys.scenario().Sides[1].PieceCount, 1);
}

// Counts the pixels of a colour in a screen dump.
int CountColour(const std::string& dump, uint8_t colour) {
    return static_cast<int>(std::count(dump.begin(), dump.end(), static_cast<char>(colour)));
}

TEST_F(OrvaneRun, TheHelpPagesAndBack) {
    auto s = testing::EditorBoard(5, 5);
    Write(*s);
    const Edited e = Edit("key Right\nkey Right\nscreen before.bin\nkey F1\nscreen p1.bin\nshot help1.png\nkey Enter\n"
                          "screen p2.bin\nshot help2.png\nkey Enter\nscreen p3.bin\nshot help3.png\nkey Enter\n"
                          "screen p4.bin\nshot help4.png\nkey Enter\nscreen after.bin\n");
    const std::string p1 = ReadFile("p1.bin"), p2 = ReadFile("p2.bin"), p3 = ReadFile("p3.bin"), p4 = ReadFile("p4.bin");
    for (uint8_t colour : {15, 14, 13, 12, 11, 10, 9}) EXPECT_GT(CountColour(p1, colour), 20) << int{colour};
    EXPECT_EQ(CountColour(p1, 8), 0);
    EXPECT_GT(CountColour(p2, 14), 20);
    EXPECT_EQ(CountColour(p2, 13), 0);
    EXPECT_GT(CountColour(p3, 13), 20);
    EXPECT_GT(CountColour(p3, 10), 20);
    EXPECT_EQ(CountColour(p3, 11), 0);
    EXPECT_GT(CountColour(p4, 11), 20);
    // Back in the editor, the screen is as it was, but for the blinking cursor square.
    const std::string before = ReadFile("before.bin"), after = ReadFile("after.bin");
    ASSERT_EQ(before.size(), after.size());
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            if (x >= 20 && x < 30 && y >= 20 && y < 30) continue;
            ASSERT_EQ(before[y * kScreenWidth + x], after[y * kScreenWidth + x]) << x << "," << y;
        }
}

TEST_F(OrvaneRun, ThePenPaintsTheSquaresSteppedOnto) {
    auto s = testing::EditorBoard(8, 3);
    Write(*s);
    const Edited e = Edit("char q\nchar q\nkey Right\nkey Enter\nkey Right\nkey Right\nkey Right\nkey Enter\nkey Right\n");
    int types[8];
    for (int x = 1; x <= 8; ++x) types[x - 1] = e.scenario().Board[x][1].Type;
    const int expected[8] = {1, 3, 3, 3, 3, 1, 1, 1};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(types[x], expected[x]) << "column " << x + 1;
}

TEST_F(OrvaneRun, UndoAndRedoByKeys) {
    auto s = testing::EditorBoard(8, 4);
    Write(*s);
    const Edited e = Edit("char v\nchar 2\nchar u\n");
    EXPECT_EQ(e.scenario().BoardHeight, 4) << "the row is taken back";
    EXPECT_EQ(e.scenario().VictorySquareCount, 1);
    const Edited twice = Edit("char v\nchar 2\nchar u\nchar u\nchar U\n");
    EXPECT_EQ(twice.scenario().BoardHeight, 4);
    EXPECT_EQ(twice.scenario().VictorySquareCount, 1) << "redone";
    EXPECT_TRUE(twice.scenario().Board[1][1].IsVictorySquare);
    // A drag is one change, however many squares it paints.
    const std::string drag = "char q\ndown left 5 25\nmove 25 25\nmove 45 25\nmove 65 35\nup left 65 35\n";
    const Edited painted = Edit(drag);
    int paintedSquares = 0;
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 4; ++y) paintedSquares += painted.scenario().Board[x][y].Type == 2;
    EXPECT_GE(paintedSquares, 3);
    const Edited undone = Edit(drag + "char u\n");
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 4; ++y) EXPECT_EQ(undone.scenario().Board[x][y].Type, 1) << x << "," << y;
}

TEST_F(OrvaneRun, ACarriedPieceIsNeverPutDownOnAnother) {
    auto s = testing::EditorBoard(6, 4);
    s->Sides[1].PieceCount = 1;
    s->PlacePiece(1, 1, 1, 2, 2);
    s->Sides[2].PieceCount = 1;
    s->PlacePiece(2, 1, 2, 4, 2);
    Write(*s);
    // Picked up on (2, 2), clicked over to (4, 2), where Tab is refused; one step
    // right and Tab puts it down.
    const std::string carry = "key F10\nkey PgDn\nkey Tab\nclick 195 35\nkey Tab\n";
    const Edited refused = Edit(carry);
    EXPECT_TRUE(refused.editor->State().Carrying);
    EXPECT_EQ(refused.editor->State().PieceCursor, (Cursor{4, 2}));
    EXPECT_NE(ReadFile("sound.log").find("1500 100"), std::string::npos);
    const Edited dropped = Edit(carry + "key Del\nchar s\nkey Right\nkey Tab\n");
    EXPECT_FALSE(dropped.editor->State().Carrying);
    EXPECT_EQ(FindPieceAt(dropped.scenario(), 5, 2), (PieceRef{1, 1}));
    EXPECT_EQ(FindPieceAt(dropped.scenario(), 4, 2), (PieceRef{2, 1})) << "Del and s were refused while carrying";
    EXPECT_FALSE(FindPieceAt(dropped.scenario(), 2, 2));
}

TEST_F(OrvaneRun, ADragPaintsEverySquareItCrossesHoweverFarEachLook) {
    // The pointer is seen on squares 1, 4, 9 and 12 of row 2, then down to
    // (12, 5); and pressed on (1, 4) and let go on (11, 4) with no look between:
    // every square between is painted too.
    auto s = testing::EditorBoard(12, 5);
    Write(*s);
    const Edited e = Edit("char q\ndown left 5 35\nmove 35 35\nmove 85 35\nmove 115 35\nmove 115 65\nup left 115 65\n"
                          "down left 5 55\nup left 105 55\nkey Right\n");
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 12; ++x) {
            const bool painted = y == 2 || (x == 12 && y > 2) || (y == 4 && x <= 11);
            EXPECT_EQ(e.scenario().Board[x][y].Type, painted ? 2 : 1) << x << "," << y;
            // and the view shows what the board holds
            EXPECT_EQ(e.Pixel(10 * (x - 1) + 1, 20 + 10 * (y - 1) + 1), painted ? 2 : 1) << x << "," << y;
        }
}

TEST_F(OrvaneRun, EveryShortClickActsAndAClickThenADragAreTwoChanges) {
    auto s = testing::EditorBoard(8, 4);
    Write(*s);
    // Presses and releases that one look finds together: the type box twice
    // (type 3), a square, then a drag along row 3.
    const std::string edits = "tap 70 190\ntap 70 190\ntap 5 25\ndown left 5 45\nmove 75 45\nup left 75 45\n";
    const Edited e = Edit(edits);
    EXPECT_EQ(e.editor->State().CurrentSquareType, 3);
    EXPECT_EQ(e.scenario().Board[1][1].Type, 3);
    for (int x = 1; x <= 8; ++x) EXPECT_EQ(e.scenario().Board[x][3].Type, 3) << "column " << x;
    const Edited once = Edit(edits + "char u\n");
    EXPECT_EQ(once.scenario().Board[1][1].Type, 3) << "the click is a change of its own";
    for (int x = 1; x <= 8; ++x) EXPECT_EQ(once.scenario().Board[x][3].Type, 1) << "column " << x;
    const Edited twice = Edit(edits + "char u\nchar u\n");
    EXPECT_EQ(twice.scenario().Board[1][1].Type, 1);
}

TEST_F(OrvaneRun, APieceCarriedByADragStaysWhereTabPutsItDown) {
    // Once a drag's press came back as a click where the drag began, which took
    // the carried piece back to its first square.
    auto s = testing::EditorBoard(8, 4);
    s->Sides[1].PieceCount = 1;
    s->PlacePiece(1, 1, 1, 2, 2);
    s->Sides[2].PieceCount = 1;  // every side has a piece, so the save asks nothing
    s->PlacePiece(2, 1, 1, 8, 4);
    Write(*s);
    const Edited e = Edit("key F10\nkey PgDn\nkey Tab\ndown left 175 35\nmove 185 35\nmove 215 45\nup left 215 45\n"
                          "key Tab\nchar S\nchar n\n");
    EXPECT_FALSE(e.editor->State().Carrying);
    EXPECT_EQ(FindPieceAt(e.scenario(), 6, 3), (PieceRef{1, 1}));
    EXPECT_FALSE(FindPieceAt(e.scenario(), 2, 2));
    struct Quiet : LoadProgress {
        void Step(std::string_view) override {}
    } quiet;
    auto saved = std::make_unique<Scenario>();
    ReadScenario(*saved, "SCEN0001.INF", ReaderProgram::Orvane, quiet);
    EXPECT_EQ(saved->Sides[1].Pieces[1].X, 6);
    EXPECT_EQ(saved->Sides[1].Pieces[1].Y, 3);
    // Carried by a click alike: picked up at (6, 3), put down at (3, 1).
    Edit("key F10\ntap 215 45\nkey Tab\ntap 185 25\nkey Tab\nchar S\nchar n\n");
    ReadScenario(*saved, "SCEN0001.INF", ReaderProgram::Orvane, quiet);
    EXPECT_EQ(saved->Sides[1].Pieces[1].X, 3);
    EXPECT_EQ(saved->Sides[1].Pieces[1].Y, 1);
}

TEST_F(OrvaneRun, ASavedScenarioReadsBackInTheGame) {
    auto s = testing::EditorBoard(6, 4);
    testing::AddPieceForTest(*s);
    Write(*s);
    // Paint row 1 with type 2, a victory square, a new column and a piece of
    // side 2, then save.
    const Edited e = Edit("char q\nkey Enter\nkey Right\nkey Right\nkey Enter\nchar v\nchar 6\nkey F10\nkey Down\n"
                          "ctrl Q\nchar w\nchar S\nchar n\n");
    const Scenario& edited = e.scenario();
    auto saved = std::make_unique<Scenario>();
    struct Quiet : LoadProgress {
        void Step(std::string_view) override {}
    } quiet;
    ASSERT_NO_THROW(ReadScenario(*saved, "SCEN0001.INF", ReaderProgram::Game, quiet));
    EXPECT_EQ(saved->BoardWidth, 7);
    EXPECT_EQ(saved->BoardHeight, 4);
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 4; ++y) {
            EXPECT_EQ(saved->Board[x][y].Type, edited.Board[x][y].Type) << x << "," << y;
            EXPECT_EQ(saved->Board[x][y].IsVictorySquare, edited.Board[x][y].IsVictorySquare) << x << "," << y;
        }
    EXPECT_EQ(saved->Board[3][1].Type, 2);
    EXPECT_TRUE(saved->Board[3][1].IsVictorySquare);
    ASSERT_EQ(saved->Sides[2].PieceCount, 1);
    EXPECT_EQ(saved->Sides[2].Pieces[1].X, 1);
    EXPECT_EQ(saved->Sides[2].Pieces[1].Y, 2);
    EXPECT_EQ(saved->Sides[2].Pieces[1].Type, 1);
    EXPECT_EQ(saved->Sides[1].PieceCount, edited.Sides[1].PieceCount);
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST_F(OrvaneRun, VictorySquareValues) {
    auto s = testing::EditorBoard(5, 5);
    testing::AddPieceForTest(*s);
    s->Sides[2].PieceCount = 1;
    s->PlacePiece(2, 1, 1, 4, 4);
    Write(*s);
    const std::string clear = "key Backspace\nkey Backspace\nkey Backspace\n";
    const Edited e = Edit("char v\nchar e\n" + clear + "type 250\nkey Enter\nchar S\nchar n\n");
    ASSERT_EQ(e.scenario().VictorySquareCount, 1);
    EXPECT_EQ(e.scenario().VictorySquares[1].Value, 250);
    EXPECT_NE(ReadFile("SCEN0001.INF").find("250"), std::string::npos);
    Write(*s);
    const Edited negative = Edit("char v\nchar e\n" + clear + "type -5\nkey Enter\n");
    EXPECT_EQ(negative.scenario().VictorySquares[1].Value, 100) << "a negative value keeps the old one";
    // On a square that is no victory square: the report, and nothing changes.
    Write(*s);
    const Edited none = Edit("char e\nchar n\nchar v\n");
    EXPECT_EQ(none.scenario().VictorySquareCount, 1);
    EXPECT_NE(ReadFile("sound.log").find("1300 100"), std::string::npos);
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST_F(OrvaneRun, TheStatusLineBoxesAndButtonsTakeClicks) {
    auto s = testing::EditorBoard(6, 6, 3);
    Write(*s);
    // Terrain: the type box on, then back; the pen down (painting (1, 1) with type 2);
    // the symbol button; then a click on the piece view.
    const Edited terrain = Edit("click 68 188\nclick 68 188\nrclick 68 188\nclick 84 188\nclick 80 175\n");
    EXPECT_EQ(terrain.editor->State().CurrentSquareType, 2);
    EXPECT_TRUE(terrain.editor->State().TerrainPenDown);
    EXPECT_EQ(terrain.scenario().Board[1][1].Type, 2);
    EXPECT_EQ(terrain.editor->State().VictoryDisplayMode, VictoryDisplayMode::CircleMarks);
    const Edited pieces = Edit("click 200 50\nclick 228 188\nrclick 228 188\nrclick 228 188\nrclick 240 188\n");
    EXPECT_EQ(pieces.editor->State().EditMode, EditMode::PieceMode);
    EXPECT_EQ(pieces.editor->State().PlacementSide, 3) << "on to 2, back to 1, round to 3";
    EXPECT_EQ(pieces.editor->State().CurrentPieceType, 3) << "round from 1 to the last type";
    EXPECT_EQ(pieces.scenario().Sides[1].PieceCount, 0) << "a click to switch modes places nothing";
    // In the piece view a click places a piece of the placement side; the pen box
    // puts the pen down, which places one at the cursor; a click on the terrain
    // view goes back.
    const Edited placed = Edit("click 200 50\nclick 195 55\nclick 254 188\nclick 20 30\n");
    EXPECT_EQ(placed.editor->State().EditMode, EditMode::TerrainMode);
    ASSERT_EQ(placed.scenario().Sides[1].PieceCount, 1);
    EXPECT_EQ(placed.scenario().Sides[1].Pieces[1].X, 4);
    EXPECT_EQ(placed.scenario().Sides[1].Pieces[1].Y, 4);
    EXPECT_TRUE(placed.editor->State().PiecePenDown);
    // The Quit button asks to leave.
    const Edited quit = Edit("click 10 175\nchar y\nchar n\n");
    EXPECT_EQ(quit.status, 0);
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST_F(OrvaneRun, TheEleventhVictorySquareIsRefusedWithItsBox) {
    auto s = testing::EditorBoard(12, 2);
    Write(*s);
    std::string script;
    for (int x = 1; x <= 11; ++x) script += "char v\nkey Right\n";
    const Edited e = Edit(script.substr(0, script.size() - 10) + "screen full.bin\nchar n\nchar u\n");
    EXPECT_EQ(ReadFile("full.bin")[11 * kScreenWidth + 11], 125) << "the refusal's box";
    EXPECT_NE(ReadFile("sound.log").find("1000 100"), std::string::npos);
    EXPECT_EQ(e.scenario().VictorySquareCount, 9) << "ten, and the last one undone";
    EXPECT_FALSE(e.scenario().Board[11][1].IsVictorySquare);
    EXPECT_FALSE(e.scenario().Board[10][1].IsVictorySquare);
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST_F(OrvaneRun, ANewSideWithoutANameIsSavedOnlyOnceItHasAPiece) {
    auto s = testing::EditorBoard(5, 5);
    testing::AddPieceForTest(*s);
    s->Sides[2].PieceCount = 1;
    s->PlacePiece(2, 1, 1, 4, 4);
    Write(*s);
    const std::string before = ReadFile("SCEN0001.INF");
    const std::string added = "key F10\nchar +\nchar y\nkey Esc\n";
    const Edited refused = Edit(added + "char S\nchar n\n");
    EXPECT_EQ(refused.scenario().SideCount, 3);
    EXPECT_EQ(refused.scenario().Sides[3].Name, "");
    EXPECT_EQ(ReadFile("SCEN0001.INF"), before);
    const Edited saved = Edit(added + "ctrl Q\nctrl Q\nkey Ins\nchar S\nchar n\n");
    ASSERT_EQ(saved.scenario().Sides[3].PieceCount, 1);
    EXPECT_NE(ReadFile("SCEN0001.INF"), before);
    auto read = std::make_unique<Scenario>();
    struct Quiet : LoadProgress {
        void Step(std::string_view) override {}
    } quiet;
    ReadScenario(*read, "SCEN0001.INF", ReaderProgram::Orvane, quiet);
    EXPECT_EQ(read->SideCount, 3);
    EXPECT_EQ(read->Sides[3].PieceCount, 1);
}

TEST_F(OrvaneRun, WhileCarryingLeavingSavingAndSwitchingAreRefused) {
    auto s = testing::EditorBoard(5, 5);
    testing::AddPieceForTest(*s);
    Write(*s);
    const Edited e = Edit("key F10\nkey PgDn\nkey Tab\nkey F10\nclick 20 30\nkey Alt-X\nscreen quit.bin\nchar n\n"
                          "char S\nscreen save.bin\nchar n\nclick 10 175\nchar n\n");
    EXPECT_EQ(e.status, -1);
    EXPECT_EQ(e.editor->State().EditMode, EditMode::PieceMode);
    EXPECT_TRUE(e.editor->State().Carrying);
    EXPECT_EQ(ReadFile("quit.bin")[11 * kScreenWidth + 11], 125) << "the refusal's box";
    EXPECT_NE(ReadFile("save.bin"), ReadFile("quit.bin")) << "the save's report";
    const std::string sounds = ReadFile("sound.log");
    EXPECT_NE(sounds.find("2000 100"), std::string::npos) << "effects 14 and 15";
    EXPECT_NE(sounds.find("5000 500"), std::string::npos) << "the save's error signal";
}

}  // namespace
}  // namespace tessarok

namespace tessarok {
namespace {

TEST_F(OrvaneRun, UndoTakesBackRulesTheDescriptionAndSidesAsWholeChanges) {
    auto s = testing::EditorBoard(5, 5, 3);
    s->Rules.ZoneOfControl = false;
    Write(*s);
    const std::string lines = s->Header.Description[1];
    // A rule, a whole visit to the description editor (three characters and a
    // new line), and the last side removed: three changes.
    const std::string edits = "ctrl Z\nchar y\nchar D\ntype xyz\nkey Ins\nkey Esc\nkey F10\nchar -\nchar y\n";
    const Edited done = Edit(edits);
    EXPECT_TRUE(done.scenario().Rules.ZoneOfControl);
    EXPECT_NE(done.scenario().Header.Description[1], lines);
    EXPECT_EQ(done.scenario().SideCount, 2);
    EXPECT_EQ(done.editor->History().UndoLevels(), 3u);
    const Edited undone = Edit(edits + "char u\nchar u\n");
    EXPECT_EQ(undone.scenario().SideCount, 3);
    EXPECT_EQ(undone.scenario().Header.Description[1], lines);
    EXPECT_EQ(undone.scenario().Header.DescriptionLineCount, s->Header.DescriptionLineCount);
    EXPECT_TRUE(undone.scenario().Rules.ZoneOfControl);
    const Edited all = Edit(edits + "char u\nchar u\nchar u\nchar u\nchar U\n");
    EXPECT_TRUE(all.scenario().Rules.ZoneOfControl) << "undone, then redone";
    EXPECT_EQ(all.scenario().Header.Description[1], lines);
    EXPECT_NE(ReadFile("sound.log").find("5000 500"), std::string::npos) << "nothing left to undo";
}

}  // namespace
}  // namespace tessarok
