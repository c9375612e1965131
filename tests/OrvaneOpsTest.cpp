/*
 * Exercises the scenario editor's operations on boards from testing::EditorBoard. It covers
 * terrain painting and resizing, the victory-square list, scrolling views, pieces held per side in
 * numbered slots, carrying a piece, the undo history and the invariant checker. Squares, sides and
 * slots count from 1. Operations that resize the board or remove pieces also take the EditorState,
 * so cursors, origins and view sizes stay on the board. ExpectConsistent repeats the core rules
 * after structural edits: every piece is on the board, its Side and Index match where it is
 * stored, and the victory flags match the list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "scenario/Invariants.h"
#include "scenedit/EditorInvariants.h"
#include "scenedit/EditorState.h"
#include "scenedit/PieceOps.h"
#include "scenedit/TerrainOps.h"
#include "scenedit/UndoHistory.h"
#include "tests/OrvaneSamples.h"

namespace tessarok {
namespace {

// Width and height are in squares; the board has two sides unless told otherwise.
std::unique_ptr<Scenario> Board(int width, int height, int sides = 2) {
    return testing::EditorBoard(width, height, sides);
}

// The editor's own view of a scenario: every piece on the board and named by
// its side and slot, victory flags exactly the list.
void ExpectConsistent(const Scenario& s) {
    // Slots 1 to PieceCount of each side from 1 to SideCount are the live pieces; entries beyond
    // PieceCount are not checked.
    for (int side = 1; side <= s.SideCount; ++side)
        for (int slot = 1; slot <= s.Sides[side].PieceCount; ++slot) {
            const Piece& p = s.Sides[side].Pieces[slot];
            EXPECT_TRUE(s.IsOnBoard(p.X, p.Y)) << "side " << side << " slot " << slot;
            EXPECT_EQ(p.Side, side);
            EXPECT_EQ(p.Index, slot);
        }
    // Counting the flags over the whole board and checking the flag of each listed square together
    // catch both an unlisted flag and a listed square without one.
    int flags = 0;
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y) flags += s.Board[x][y].IsVictorySquare;
    EXPECT_EQ(flags, s.VictorySquareCount);
    for (int i = 1; i <= s.VictorySquareCount; ++i)
        EXPECT_TRUE(s.Board[s.VictorySquares[i].X][s.VictorySquares[i].Y].IsVictorySquare);
}

// --- Cycling through types and sides.

TEST(OrvaneCycle, WrapsAtBothEnds) {
    // {4,4,1,3}: the last of four wraps forward to 1. {1,4,2,4}: the first wraps back to 4. With a
    // single item both directions give 1. {3,2}: a current value past the count goes forward to 1
    // and back to 2.
    struct Case {
        int current, count, next, previous;
    } cases[] = {{4, 4, 1, 3}, {1, 4, 2, 4}, {2, 4, 3, 1}, {1, 1, 1, 1}, {5, 5, 1, 4}, {3, 2, 1, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextInCycle(c.current, c.count), c.next) << c.current << " of " << c.count;
        EXPECT_EQ(PreviousInCycle(c.current, c.count), c.previous) << c.current << " of " << c.count;
    }
}

// --- Terrain.

TEST(OrvaneTerrain, PaintingKeepsTheVictoryMarkAndThePiece) {
    // Painting changes only Type; the victory flag and the piece standing on the square survive.
    auto s = Board(5, 5);
    ToggleVictorySquare(*s, 2, 2);
    AddPiece(*s, 1, 1, 2, 2);
    PaintSquare(*s, 2, 2, 3);
    EXPECT_EQ(s->Board[2][2].Type, 3);
    EXPECT_TRUE(s->Board[2][2].IsVictorySquare);
    EXPECT_EQ(FindPieceAt(*s, 2, 2), (PieceRef{1, 1}));
}

// On this board square types run from 1 to 4, so raising 4 and lowering 1 are refused and the type
// stays. Both calls return whether they changed it.
TEST(OrvaneTerrain, SquareTypeStepsStopAtTheEnds) {
    struct Case {
        int type;
        bool raised;
        int afterRaise;
        bool lowered;
        int afterLower;
    } cases[] = {{4, false, 4, true, 3}, {1, true, 2, false, 1}, {2, true, 3, true, 1}};
    for (const Case& c : cases) {
        auto s = Board(3, 3);
        s->Board[1][1].Type = static_cast<uint8_t>(c.type);
        EXPECT_EQ(RaiseSquareType(*s, 1, 1), c.raised) << c.type;
        EXPECT_EQ(s->Board[1][1].Type, c.afterRaise);
        s->Board[1][1].Type = static_cast<uint8_t>(c.type);
        EXPECT_EQ(LowerSquareType(*s, 1, 1), c.lowered) << c.type;
        EXPECT_EQ(s->Board[1][1].Type, c.afterLower);
    }
}

// Each dimension stays within 2 to 50 squares when adding and removing. {1,1,AddRow} shows that a
// board already below 2 may still grow. Each operation returns whether it changed the board.
TEST(OrvaneTerrain, ResizeLimits) {
    struct Case {
        int width, height;
        bool (*op)(Scenario&, EditorState&);
        bool done;
        int newWidth, newHeight;
    } cases[] = {
        {2, 2, &RemoveLastRow, false, 2, 2},    {2, 2, &RemoveLastColumn, false, 2, 2},
        {50, 10, &AddColumn, false, 50, 10},    {10, 50, &AddRow, false, 10, 50},
        {49, 10, &AddColumn, true, 50, 10},     {3, 3, &RemoveLastColumn, true, 2, 3},
        {3, 3, &RemoveLastRow, true, 3, 2},     {1, 1, &AddRow, true, 1, 2},
    };
    for (const Case& c : cases) {
        auto s = Board(c.width, c.height);
        EditorState e = StartEditorState(*s);
        EXPECT_EQ(c.op(*s, e), c.done) << c.width << "x" << c.height;
        EXPECT_EQ(s->BoardWidth, c.newWidth);
        EXPECT_EQ(s->BoardHeight, c.newHeight);
    }
}

// Traced: with 14 rows and the cursor on row 14, the board grows to 15 rows, the view grows to 15
// and the origin stays 1. A 15-row board keeps its 15-row view, and only a cursor on the bottom
// row of the view pushes the origin down one.
TEST(OrvaneTerrain, AddingARowGrowsTheViewUpToFifteen) {
    struct Case {
        int height, cursorRow, viewAfter, originAfter;
    } cases[] = {
        {14, 14, 15, 1},  // the view grows with the board
        {15, 10, 15, 1},  // the view stays 15 rows
        {15, 15, 15, 2},  // the cursor on the view's bottom row: the view scrolls down one row
        {20, 20, 15, 7},  // origin 6 shows rows 6 to 20, the cursor on the last of them
    };
    for (const Case& c : cases) {
        auto s = Board(5, c.height);
        EditorState e = StartEditorState(*s);
        e.TerrainCursor.Y = c.cursorRow;
        // The terrain origin is placed so that the cursor row shows; at 20 rows, origin 6 shows
        // rows 6 to 20. The piece origin is set to the same value so the last check can see it
        // untouched.
        e.TerrainOrigin.Y = c.height > 15 ? c.height - 14 : 1;
        e.PieceOrigin.Y = e.TerrainOrigin.Y;
        ASSERT_TRUE(AddRow(*s, e));
        EXPECT_EQ(s->BoardHeight, c.height + 1);
        EXPECT_EQ(e.EditorViewHeight, c.viewAfter) << c.height;
        EXPECT_EQ(e.TerrainOrigin.Y, c.originAfter) << c.height;
        EXPECT_EQ(e.PieceOrigin.Y, c.height > 15 ? c.height - 14 : 1) << "the piece view does not follow";
    }
}

// Square (5,2) lies outside the 4-wide board but still holds data; AddColumn resets it to type 1
// with no flag instead of showing it again.
TEST(OrvaneTerrain, AddedColumnIsReset) {
    auto s = Board(4, 3);
    EditorState e = StartEditorState(*s);
    s->Board[5][2] = BoardSquare{3, true, 0, 0};  // left over from a removed column
    ASSERT_TRUE(AddColumn(*s, e));
    EXPECT_EQ(s->BoardWidth, 5);
    EXPECT_EQ(e.EditorViewWidth, 5);
    EXPECT_EQ(s->Board[5][2].Type, 1);
    EXPECT_FALSE(s->Board[5][2].IsVictorySquare);
}

// Side 2 has four pieces, the second of them at (3,4). The single pieces of sides 1 and 3 share
// (5,4). Victory squares are at (1,1), (2,4) and (3,3). After row 4 goes, side 2 keeps three
// pieces with the later ones closed up, sides 1 and 3 are empty, the list keeps (1,1) then (3,3),
// and both cursors on row 4 step up to row 3.
TEST(OrvaneTerrain, RemovingTheLastRowTakesItsPiecesAndVictorySquares) {
    auto s = Board(5, 4, 3);
    AddPiece(*s, 2, 1, 1, 1);
    AddPiece(*s, 2, 2, 3, 4);  // on the last row
    AddPiece(*s, 2, 3, 2, 2);
    AddPiece(*s, 2, 1, 4, 3);
    AddPiece(*s, 1, 1, 5, 4);  // a second piece on the last row, of side 1
    AddPiece(*s, 3, 1, 5, 4);  // standing on it
    ToggleVictorySquare(*s, 1, 1);
    ToggleVictorySquare(*s, 2, 4);
    ToggleVictorySquare(*s, 3, 3);
    EditorState e = StartEditorState(*s);
    e.TerrainCursor = {2, 4};
    e.PieceCursor = {5, 4};
    ASSERT_TRUE(RemoveLastRow(*s, e));
    EXPECT_EQ(s->BoardHeight, 3);
    ASSERT_EQ(s->Sides[2].PieceCount, 3);
    EXPECT_EQ(s->Sides[2].Pieces[2].Type, 3) << "side 2's later pieces moved down a slot";
    EXPECT_EQ(s->Sides[2].Pieces[3].X, 4);
    EXPECT_EQ(s->Sides[1].PieceCount, 0);
    EXPECT_EQ(s->Sides[3].PieceCount, 0);
    ASSERT_EQ(s->VictorySquareCount, 2);
    EXPECT_EQ(s->VictorySquares[1].X, 1);
    EXPECT_EQ(s->VictorySquares[2].X, 3) << "the list keeps its order";
    EXPECT_FALSE(s->Board[2][4].IsVictorySquare);
    EXPECT_EQ(e.TerrainCursor, (Cursor{2, 3}));
    EXPECT_EQ(e.PieceCursor, (Cursor{5, 3}));
    EXPECT_EQ(e.EditorViewHeight, 3);
    ExpectConsistent(*s);
}

// Victory squares on the removed row at the first, a middle and the last place
// of the list: exactly the others stay, in their order.
TEST(OrvaneTerrain, RemovingTheLastRowTakesItsVictorySquaresWhereverTheyStandInTheList) {
    // Entry i stands in column i, so its X names its place in the list; for example, rows {4,1,2}
    // keep the entries in columns 2 and 3. ToggleVictorySquare appends, so the list order is the
    // order of the calls.
    const struct {
        std::vector<int> rows;  // the row of each entry, in list order (row 4 is removed)
    } cases[] = {
        {{4, 1, 2}}, {{1, 4, 2}}, {{1, 2, 4}}, {{4, 4, 1}}, {{4, 1, 4}}, {{4, 4, 4}}, {{1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto s = Board(5, 4, 2);
        for (size_t i = 0; i < c.rows.size(); ++i) ToggleVictorySquare(*s, static_cast<int>(i) + 1, c.rows[i]);
        EditorState e = StartEditorState(*s);
        ASSERT_TRUE(RemoveLastRow(*s, e));
        std::vector<int> kept;
        for (int i = 1; i <= s->VictorySquareCount; ++i) kept.push_back(s->VictorySquares[i].X);
        std::vector<int> expected;
        for (size_t i = 0; i < c.rows.size(); ++i)
            if (c.rows[i] != 4) expected.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(kept, expected) << "rows " << ::testing::PrintToString(c.rows);
        ExpectConsistent(*s);
    }
}

// Column 20 of 20 is removed. The terrain view from 6 would show 6 to 20, past the new last column
// 19, so its origin drops to 5. The piece view from 4 shows 4 to 18 and stays. The cursor on
// column 20 moves to 19.
TEST(OrvaneTerrain, RemovingAColumnKeepsTheOriginsOnTheBoard) {
    auto s = Board(20, 20);
    EditorState e = StartEditorState(*s);
    e.TerrainOrigin = {6, 6};
    e.PieceOrigin = {4, 6};
    e.TerrainCursor = {20, 20};
    ASSERT_TRUE(RemoveLastColumn(*s, e));
    EXPECT_EQ(e.TerrainOrigin, (Cursor{5, 6}));
    EXPECT_EQ(e.PieceOrigin, (Cursor{4, 6}));
    EXPECT_EQ(e.TerrainCursor, (Cursor{19, 20}));
    EXPECT_EQ(e.EditorViewWidth, 15);
}

// The list holds ten entries. The eleventh toggle returns ListFull and sets no flag. Removing
// entry 4 shifts entries 5 to 10 down one, which makes room again.
TEST(OrvaneTerrain, TheEleventhVictorySquareIsRefused) {
    auto s = Board(12, 2);
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(ToggleVictorySquare(*s, x, 1), VictoryToggle::Added);
    EXPECT_EQ(s->VictorySquares[10].Value, NewVictorySquareValue);
    EXPECT_EQ(ToggleVictorySquare(*s, 11, 1), VictoryToggle::ListFull);
    EXPECT_FALSE(s->Board[11][1].IsVictorySquare);
    EXPECT_EQ(s->VictorySquareCount, 10);
    EXPECT_EQ(ToggleVictorySquare(*s, 4, 1), VictoryToggle::Removed);
    EXPECT_EQ(s->VictorySquares[4].X, 5) << "later entries move down";
    EXPECT_EQ(ToggleVictorySquare(*s, 11, 1), VictoryToggle::Added);
    EXPECT_EQ(s->VictorySquares[10].X, 11);
    ExpectConsistent(*s);
}

// SetVictoryValue turns 12.5 into 13 and ignores a negative number, keeping the old 100.
// FirstVictoryEntry gives a square's position in the list, or 0 when the square is not listed;
// (3,3) was toggled second.
TEST(OrvaneTerrain, VictoryValues) {
    struct Case {
        double number;
        int value;
    } cases[] = {{250, 250}, {0, 0}, {-5, 100}, {12.5, 13}, {999, 999}};
    for (const Case& c : cases) {
        VictorySquare v{1, 1, 100};
        SetVictoryValue(v, c.number);
        EXPECT_EQ(v.Value, c.value) << c.number;
    }
    auto s = Board(3, 3);
    ToggleVictorySquare(*s, 2, 2);
    ToggleVictorySquare(*s, 3, 3);
    EXPECT_EQ(FirstVictoryEntry(*s, 3, 3), 2);
    EXPECT_EQ(FirstVictoryEntry(*s, 1, 3), 0);
}

// --- Views.

TEST(OrvaneView, FollowCursorOnThirtyColumns) {
    // The cursor moves right one column at a time. The view first scrolls when the cursor reaches
    // column 15, its last shown column, so the cursor sits on the outer column of the view only at
    // the board edge. After column 30 the origin stops at 16, which is 30 - 15 + 1.
    auto s = Board(30, 10);
    EditorState e = StartEditorState(*s);
    ASSERT_EQ(e.EditorViewWidth, 15);
    Cursor origin{1, 1}, cursor{1, 1};
    std::vector<int> scrolledAt;
    while (cursor.X < 30) {
        ++cursor.X;
        if (FollowCursor(origin, cursor, e, *s)) scrolledAt.push_back(cursor.X);
        EXPECT_GE(origin.X, 1);
        EXPECT_LE(origin.X, 16);
        if (cursor.X == 15) {
            EXPECT_EQ(origin.X, 2) << "columns 2 to 16 show";
        }
    }
    EXPECT_EQ(scrolledAt.front(), 15);
    EXPECT_EQ(origin.X, 16) << "columns 16 to 30 show";
    // And back: the cursor never stands on the outermost column unless it is the edge.
    while (cursor.X > 1) {
        --cursor.X;
        FollowCursor(origin, cursor, e, *s);
        if (cursor.X > 1) {
            EXPECT_GT(cursor.X, origin.X);
        }
    }
    EXPECT_EQ(origin.X, 1);
}

// The origin moves by one at most per call: cursor 3 with origin 5 gives 4, and cursor 29 with
// origin 1 gives 2. It stays put at the board end (origin 16 of 30) and when the view spans the
// whole board.
TEST(OrvaneView, FollowAxisMovesOneSquareAtMost) {
    struct Case {
        int origin, cursor, view, board, expected;
    } cases[] = {{1, 1, 15, 30, 1}, {5, 3, 15, 30, 4}, {5, 1, 15, 30, 5}, {1, 15, 15, 30, 2},
                 {16, 30, 15, 30, 16}, {1, 29, 15, 30, 2}, {1, 8, 8, 8, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FollowAxis(c.origin, c.cursor, c.view, c.board), c.expected) << c.origin << " " << c.cursor;
}

// CentreAxis puts the square in the middle and then clamps. Square 15 in a 15-square view gives 15
// - 7 = 8. Square 3 would give -4 and becomes 1. Square 29 would give 22 and is limited to 30 - 15
// + 1 = 16. CentreEditorView returns whether the origin moved, so a board that fits, or a second
// identical call, returns false.
TEST(OrvaneView, CentringTheView) {
    struct Case {
        int square, view, board, origin;
    } cases[] = {{3, 15, 30, 1}, {29, 15, 30, 16}, {15, 15, 30, 8}, {1, 15, 50, 1}, {50, 15, 50, 36}};
    for (const Case& c : cases) EXPECT_EQ(CentreAxis(c.square, c.view, c.board), c.origin) << c.square;
    auto small = Board(15, 15);
    EditorState e = StartEditorState(*small);
    Cursor origin{1, 1};
    EXPECT_FALSE(CentreEditorView(origin, 15, 15, e, *small));
    auto wide = Board(30, 10);
    e = StartEditorState(*wide);
    EXPECT_TRUE(CentreEditorView(origin, 29, 5, e, *wide));
    EXPECT_EQ(origin, (Cursor{16, 1}));
    EXPECT_FALSE(CentreEditorView(origin, 29, 5, e, *wide));
}

// Each axis of the view is the board size capped at 15 squares.
TEST(OrvaneView, ViewSizes) {
    struct Case {
        int board, view;
    } cases[] = {{1, 1}, {8, 8}, {10, 10}, {15, 15}, {16, 15}, {50, 15}};
    for (const Case& c : cases) EXPECT_EQ(EditorViewSize(c.board), c.view) << c.board;
    const EditorState e = StartEditorState(*Board(50, 8));
    EXPECT_EQ(e.EditorViewWidth, 15);
    EXPECT_EQ(e.EditorViewHeight, 8);
}

// A step is refused when it would leave the 5x4 board on either axis, so a diagonal step from an
// edge fails even if one of its parts stays on the board.
TEST(OrvaneView, StepsStayOnTheBoard) {
    auto s = Board(5, 4);
    struct Case {
        Cursor at;
        int dx, dy;
        bool allowed;
    } cases[] = {{{1, 1}, -1, -1, false}, {{2, 2}, -1, -1, true}, {{5, 1}, 1, 0, false}, {{5, 1}, 0, 1, true},
                 {{3, 4}, 1, 1, false},   {{3, 4}, -1, 0, true},  {{4, 3}, 1, 1, true},  {{5, 2}, 1, -1, false}};
    for (const Case& c : cases) EXPECT_EQ(StepAllowed(*s, c.at, c.dx, c.dy), c.allowed) << c.at.X << "," << c.at.Y;
}

// --- Pieces.

TEST(OrvanePieces, FindPieceAtGivesTheLastPieceMet) {
    // Three pieces share (2,2): side 3 slot 1, then side 1 slots 1 and 2. FindPieceAt returns
    // {3,1}, the last one met when searching side by side from 1. FindOtherPieceAt skips the given
    // piece and returns {1,2}. An empty square gives a false PieceRef.
    auto s = Board(5, 5, 3);
    AddPiece(*s, 3, 1, 2, 2);
    AddPiece(*s, 1, 1, 2, 2);
    AddPiece(*s, 1, 2, 2, 2);
    EXPECT_EQ(FindPieceAt(*s, 2, 2), (PieceRef{3, 1}));
    EXPECT_EQ(FindOtherPieceAt(*s, 2, 2, {3, 1}), (PieceRef{1, 2}));
    EXPECT_FALSE(FindPieceAt(*s, 1, 1));
}

// Pieces stand in columns 1 to 5. Removing the one in column 2 closes the gap, so slots 1 to 4
// hold columns 1, 3, 4 and 5 in order.
TEST(OrvanePieces, SlotOrderAfterRemoving) {
    auto s = Board(6, 2);
    for (int x = 1; x <= 5; ++x) AddPiece(*s, 1, x <= 3 ? x : 1, x, 1);
    EditorState e = StartEditorState(*s);
    RemovePiece(*s, e, FindPieceAt(*s, 2, 1));
    ASSERT_EQ(s->Sides[1].PieceCount, 4);
    const int xs[] = {1, 3, 4, 5};
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(s->Sides[1].Pieces[slot].X, xs[slot - 1]) << slot;
    ExpectConsistent(*s);
}

// MaxPiecesPerSide pieces are spread over the 10x10 board, ten per row. One more is refused and
// the count stays at the limit.
TEST(OrvanePieces, TheFiftyFirstPieceIsRefused) {
    auto s = Board(10, 10);
    for (int i = 0; i < MaxPiecesPerSide; ++i) EXPECT_TRUE(AddPiece(*s, 1, 1, 1 + i % 10, 1 + i / 10));
    EXPECT_FALSE(AddPiece(*s, 1, 1, 1, 1));
    EXPECT_EQ(s->Sides[1].PieceCount, MaxPiecesPerSide);
}

// On this board piece types run from 1 to 3. 'w' on an empty square adds a type 1 piece for the
// placement side, and on type 3 it does nothing. 's' on type 1 removes the piece. A piece's Name
// follows the name of its type.
TEST(OrvanePieces, StepTypeUpAndDown) {
    struct Case {
        int typeBefore;  // 0: no piece
        char key;
        TypeStep result;
        int typeAfter;
    } cases[] = {{0, 'w', TypeStep::Added, 1},   {1, 'w', TypeStep::Changed, 2}, {3, 'w', TypeStep::Nothing, 3},
                 {3, 's', TypeStep::Changed, 2}, {1, 's', TypeStep::Removed, 0}, {0, 's', TypeStep::Nothing, 0}};
    for (const Case& c : cases) {
        auto s = Board(3, 3);
        EditorState e = StartEditorState(*s);
        e.PieceCursor = {2, 2};
        e.PlacementSide = 2;
        if (c.typeBefore != 0) AddPiece(*s, 1, c.typeBefore, 2, 2);
        EXPECT_EQ(c.key == 'w' ? StepTypeUp(*s, e) : StepTypeDown(*s, e), c.result) << c.key << c.typeBefore;
        const PieceRef p = FindPieceAt(*s, 2, 2);
        EXPECT_EQ(p ? s->Sides[p.Side].Pieces[p.Slot].Type : 0, c.typeAfter) << c.key << c.typeBefore;
        if (c.result == TypeStep::Added) {
            EXPECT_EQ(p.Side, 2) << "the placement side";
        }
        if (p) {
            EXPECT_EQ(s->Sides[p.Side].Pieces[p.Slot].Name, s->PieceTypes[c.typeAfter].Name);
        }
    }
}

// The piece that moves is the type 3 piece at (5,10), followed on its side by one at (6,10).
// Stepping before side 1 or past the last side does nothing, and a full target side refuses the
// piece. Otherwise the piece becomes the last slot of its new side, and its old side closes up.
TEST(OrvanePieces, StepPieceSide) {
    struct Case {
        int side, delta;
        bool targetFull;
        SideStep result;
        int sideAfter;
    } cases[] = {{3, 1, false, SideStep::PastEnd, 3},   {1, -1, false, SideStep::PastEnd, 1},
                 {3, -1, false, SideStep::Changed, 2},  {1, 1, false, SideStep::Changed, 2},
                 {1, 1, true, SideStep::SideFull, 1}};
    for (const Case& c : cases) {
        auto s = Board(10, 10, 3);
        EditorState e = StartEditorState(*s);
        AddPiece(*s, 2, 1, 9, 9);
        // Together with the piece at (9,9), this fills side c.side + c.delta up to
        // MaxPiecesPerSide.
        if (c.targetFull)
            for (int i = 1; i < MaxPiecesPerSide; ++i) AddPiece(*s, c.side + c.delta, 1, 1 + i % 10, 1 + i / 10);
        AddPiece(*s, c.side, 3, 5, 10);
        AddPiece(*s, c.side, 1, 6, 10);  // a later piece of the old side
        e.PieceCursor = {5, 10};
        const int countBefore = s->Sides[c.side].PieceCount;
        EXPECT_EQ(StepPieceSide(*s, e, c.delta), c.result) << c.side << " " << c.delta;
        const PieceRef p = FindPieceAt(*s, 5, 10);
        ASSERT_TRUE(p);
        EXPECT_EQ(p.Side, c.sideAfter);
        EXPECT_EQ(s->Sides[p.Side].Pieces[p.Slot].Type, 3);
        if (c.result == SideStep::Changed) {
            EXPECT_EQ(p.Slot, s->Sides[p.Side].PieceCount) << "the last piece of its new side";
            EXPECT_EQ(s->Sides[c.side].PieceCount, countBefore - 1);
        }
        ExpectConsistent(*s);
    }
}

// Five sides is the upper limit and two the lower. RemoveLastSide lowers PlacementSide when it
// pointed at the removed side. AddSide clears the count and name of the reused side, which the
// count left in Sides[5] shows.
TEST(OrvanePieces, Sides) {
    auto s = Board(4, 4, 5);
    EditorState e = StartEditorState(*s);
    EXPECT_FALSE(AddSide(*s)) << "five sides";
    e.PlacementSide = 5;
    EXPECT_TRUE(RemoveLastSide(*s, e));
    EXPECT_EQ(s->SideCount, 4);
    EXPECT_EQ(e.PlacementSide, 4);
    s->Sides[5].PieceCount = 1;  // what the removed side held
    ASSERT_TRUE(AddSide(*s));
    EXPECT_EQ(s->Sides[5].PieceCount, 0) << "a new side starts with no pieces";
    EXPECT_EQ(s->Sides[5].Name, "");
    auto two = Board(4, 4, 2);
    EXPECT_FALSE(RemoveLastSide(*two, e));
    EXPECT_EQ(two->SideCount, 2);
    auto three = Board(4, 4, 3);
    e.PlacementSide = 3;
    EXPECT_TRUE(RemoveLastSide(*three, e));
    EXPECT_EQ(e.PlacementSide, 2);
}

// With no piece under the cursor, or with the piece pen down, PickUpOrPutDown refuses; otherwise
// it picks the piece up. While a piece is carried, a square held by another piece refuses it, and
// the piece stays carried. CarrySignal gives each refusal its own number.
TEST(OrvanePieces, CarryingRefusalsAndPuttingDown) {
    auto s = Board(5, 5);
    EditorState e = StartEditorState(*s);
    AddPiece(*s, 1, 1, 2, 2);
    AddPiece(*s, 2, 2, 3, 2);
    e.PieceCursor = {1, 1};
    EXPECT_EQ(PickUpOrPutDown(*s, e), CarryResult::NothingThere);
    EXPECT_EQ(static_cast<int>(*CarrySignal(CarryResult::NothingThere)), 12);
    e.PieceCursor = {2, 2};
    e.PiecePenDown = true;
    EXPECT_EQ(PickUpOrPutDown(*s, e), CarryResult::PenIsDown);
    EXPECT_EQ(static_cast<int>(*CarrySignal(CarryResult::PenIsDown)), 13);
    EXPECT_FALSE(e.Carrying);
    e.PiecePenDown = false;
    EXPECT_EQ(PickUpOrPutDown(*s, e), CarryResult::PickedUp);
    EXPECT_EQ(e.CarriedSide, 1);
    EXPECT_EQ(e.CarriedSlot, 1);
    // Carried over the other piece: it cannot be put down there.
    e.PieceCursor = {3, 2};
    // MoveCarriedPiece moves the carried piece with the cursor, so it now shares (3,2) with side
    // 2's piece.
    MoveCarriedPiece(*s, e, 3, 2);
    EXPECT_EQ(PickUpOrPutDown(*s, e), CarryResult::SquareTaken);
    EXPECT_EQ(static_cast<int>(*CarrySignal(CarryResult::SquareTaken)), 11);
    EXPECT_TRUE(e.Carrying);
    EXPECT_EQ(FindPieceAt(*s, 3, 2), (PieceRef{2, 1})) << "the piece under it is still the one found";
    e.PieceCursor = {4, 2};
    MoveCarriedPiece(*s, e, 4, 2);
    EXPECT_EQ(PickUpOrPutDown(*s, e), CarryResult::PutDown);
    EXPECT_FALSE(e.Carrying);
    EXPECT_EQ(FindPieceAt(*s, 4, 2), (PieceRef{1, 1}));
    EXPECT_FALSE(FindPieceAt(*s, 2, 2));
}

// Removing an earlier slot shifts the carried slot down with its piece, from 3 to 2. Removing the
// carried piece itself ends the carrying.
TEST(OrvanePieces, RemovingKeepsTheCarriedReference) {
    auto s = Board(5, 5);
    EditorState e = StartEditorState(*s);
    for (int x = 1; x <= 4; ++x) AddPiece(*s, 1, 1, x, 1);
    e.Carrying = true;
    e.CarriedSide = 1;
    e.CarriedSlot = 3;
    RemovePiece(*s, e, {1, 1});
    EXPECT_EQ(e.CarriedSlot, 2);
    EXPECT_EQ(s->Sides[1].Pieces[e.CarriedSlot].X, 3);
    RemovePiece(*s, e, {1, 2});
    EXPECT_FALSE(e.Carrying) << "the carried piece itself went";
}

// --- Undo.

TEST(OrvaneUndo, UndoesAndRedoesWholeChanges) {
    // Record takes a capture from before a change and the scenario after it. An unchanged scenario
    // adds no level, and all edits made between a capture and its Record undo as one step. Undo
    // and Redo return false when nothing is left.
    auto s = Board(5, 5);
    UndoHistory history;
    EditorState e = StartEditorState(*s);
    auto before = CaptureEditedParts(*s);
    history.Record(CaptureEditedParts(*s), *s);
    EXPECT_EQ(history.UndoLevels(), 0u) << "nothing changed";
    PaintSquare(*s, 1, 1, 3);
    PaintSquare(*s, 2, 1, 3);  // one stroke
    history.Record(std::move(before), *s);
    before = CaptureEditedParts(*s);
    AddRow(*s, e);
    AddPiece(*s, 2, 1, 3, 6);
    history.Record(std::move(before), *s);
    EXPECT_EQ(history.UndoLevels(), 2u);
    ASSERT_TRUE(history.Undo(*s));
    EXPECT_EQ(s->BoardHeight, 5);
    EXPECT_EQ(s->Sides[2].PieceCount, 0);
    EXPECT_EQ(s->Board[2][1].Type, 3);
    ASSERT_TRUE(history.Undo(*s));
    EXPECT_EQ(s->Board[1][1].Type, 1);
    EXPECT_EQ(s->Board[2][1].Type, 1);
    EXPECT_FALSE(history.Undo(*s));
    ASSERT_TRUE(history.Redo(*s));
    ASSERT_TRUE(history.Redo(*s));
    EXPECT_EQ(s->BoardHeight, 6);
    EXPECT_EQ(s->Sides[2].PieceCount, 1);
    EXPECT_FALSE(history.Redo(*s));
    // A new change forgets what could be redone.
    history.Undo(*s);
    before = CaptureEditedParts(*s);
    s->Rules.HalfDamage = !s->Rules.HalfDamage;
    history.Record(std::move(before), *s);
    EXPECT_EQ(history.RedoLevels(), 0u);
}

// 250 changes are recorded. However many levels are kept, undoing them all moves the same number
// onto the redo side, and each undo steps RoundLimit back by one.
TEST(OrvaneUndo, KeepsAtLeastAHundredLevels) {
    auto s = Board(5, 5);
    UndoHistory history;
    for (int i = 0; i < 250; ++i) {
        auto before = CaptureEditedParts(*s);
        s->Header.RoundLimit = static_cast<uint16_t>(i + 1);
        history.Record(std::move(before), *s);
    }
    EXPECT_GE(history.UndoLevels(), 100u);
    size_t undone = 0;
    while (history.Undo(*s)) ++undone;
    EXPECT_EQ(undone, history.RedoLevels());
    EXPECT_EQ(s->Header.RoundLimit, 250 - undone);
}

// The board is shrunk under the editor state, as an undo can do. KeepStateOnBoard clamps the
// cursors, recomputes the view sizes, resets the origin now that the 10x12 board fits in the view,
// and lowers PlacementSide to the last side.
TEST(OrvaneUndo, TheStateIsKeptOnTheBoard) {
    auto s = Board(30, 30, 3);
    EditorState e = StartEditorState(*s);
    e.TerrainCursor = {30, 30};
    e.PieceCursor = {25, 3};
    e.TerrainOrigin = {16, 16};
    e.PlacementSide = 3;
    s->BoardWidth = 10;
    s->BoardHeight = 12;
    s->SideCount = 2;
    KeepStateOnBoard(e, *s);
    EXPECT_EQ(e.TerrainCursor, (Cursor{10, 12}));
    EXPECT_EQ(e.PieceCursor, (Cursor{10, 3}));
    EXPECT_EQ(e.TerrainOrigin, (Cursor{1, 1}));
    EXPECT_EQ(e.EditorViewWidth, 10);
    EXPECT_EQ(e.EditorViewHeight, 12);
    EXPECT_EQ(e.PlacementSide, 2);
}

// CheckEditorInvariants returns "" when every rule holds and a non-empty message otherwise. Each
// case breaks one rule on a 5x5 two-side board with one piece and one victory square. For example,
// origin 2 is wrong because a 5-wide view shows the whole board from 1, view height 4 is not the
// board's 5, and side 2 has no slot 1 to carry.
TEST(OrvaneInvariants, FindWhatIsWrong) {
    struct Case {
        const char* what;
        void (*spoil)(Scenario&, EditorState&);
    } cases[] = {
        {"piece off the board", [](Scenario& s, EditorState&) { s.Sides[1].Pieces[1].X = 9; }},
        {"slot", [](Scenario& s, EditorState&) { s.Sides[1].Pieces[1].Index = 2; }},
        {"piece type", [](Scenario& s, EditorState&) { s.Sides[1].Pieces[1].Type = 4; }},
        {"unlisted flag", [](Scenario& s, EditorState&) { s.Board[3][3].IsVictorySquare = true; }},
        {"cursor", [](Scenario&, EditorState& e) { e.PieceCursor = {6, 1}; }},
        {"origin", [](Scenario&, EditorState& e) { e.TerrainOrigin = {2, 1}; }},
        {"view size", [](Scenario&, EditorState& e) { e.EditorViewHeight = 4; }},
        {"placement side", [](Scenario&, EditorState& e) { e.PlacementSide = 3; }},
        {"carried piece", [](Scenario&, EditorState& e) { e.Carrying = true, e.CarriedSide = 2, e.CarriedSlot = 1; }},
        {"sides", [](Scenario& s, EditorState&) { s.SideCount = 1; }},
    };
    for (const Case& c : cases) {
        auto s = Board(5, 5);
        AddPiece(*s, 1, 1, 2, 2);
        ToggleVictorySquare(*s, 4, 4);
        EditorState e = StartEditorState(*s);
        // Checking the untouched state first ties the later failure to the broken rule alone.
        EXPECT_EQ(CheckEditorInvariants(*s, e), "");
        c.spoil(*s, e);
        EXPECT_NE(CheckEditorInvariants(*s, e), "") << c.what;
    }
}

}  // namespace
}  // namespace tessarok
