/*
 * Tests the picture editor's operations on a small scenario: colour stepping, cursor movement with
 * pen painting, picture and kind switching, flood fill, rotation, copy and paste, mouse clicks,
 * palette hit-testing and the editor-state check. Each fixture test starts from a fresh scenario
 * with the editor state at picture 1 of the square kind. Current() resolves the picture through
 * CurrentPicture from both scenario and state, so any test that changes Block or CurrentKind also
 * changes which picture Current() and PixelAt() read and write.
 */
#include <gtest/gtest.h>

#include <memory>

#include "picedit/PictureOps.h"
#include "tests/ScenarioSamples.h"

namespace tessarok {
namespace {

// Three square types, two piece types and the two markers, each picture of its own colour.
class PictureOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh scenario for every test keeps pictures painted by one test from leaking into the
        // next.
        s_ = std::make_unique<Scenario>(testing::SmallScenario());
        // Pictures are numbered from 1; Block 0 is reported as wrong while the kind has pictures.
        st_.Block = 1;
    }
    // Dereferences without a null check, so it is only usable while the current kind has at least
    // one picture.
    Picture& Current() { return *CurrentPicture(*s_, st_); }
    // Cursor and pixel coordinates run from 1 to 10 in both directions, with the column given
    // first.
    uint8_t PixelAt(int column, int row) { return Current()[PixelIndex(column, row)]; }
    std::unique_ptr<Scenario> s_;
    PictureEditorState st_;
};

// The fields are int rather than uint8_t so that -1 can mark "no result" outside the colour range.
struct ColourCase {
    ColourKey key;
    int from;
    int to;  // -1: the key does nothing
};

// Up and Down stop at 0 and 255, while the palette keys wrap modulo 256: PaletteUp from 5 is
// 5-16+256 = 245, and PaletteDown from 250 is 250+16-256 = 10. The half keys move by 128 and
// clamp, so UpByHalf gives 100+128 = 228 but 127+128 = 255, and DownByHalf gives 129-128 = 1.
TEST(StepColour, WrapsAndStopsAtTheEnds) {
    const ColourCase cases[] = {
        {ColourKey::Up, 255, -1},          {ColourKey::Down, 0, -1},           {ColourKey::Up, 7, 8},
        {ColourKey::Down, 7, 6},           {ColourKey::PaletteRight, 255, 0},  {ColourKey::PaletteLeft, 0, 255},
        {ColourKey::PaletteRight, 10, 11}, {ColourKey::PaletteLeft, 10, 9},    {ColourKey::PaletteUp, 5, 245},
        {ColourKey::PaletteUp, 16, 0},     {ColourKey::PaletteUp, 255, 239},   {ColourKey::PaletteDown, 250, 10},
        {ColourKey::PaletteDown, 239, 255}, {ColourKey::PaletteDown, 0, 16},   {ColourKey::UpByHalf, 100, 228},
        {ColourKey::UpByHalf, 128, 255},   {ColourKey::UpByHalf, 127, 255},    {ColourKey::UpByHalf, 255, 255},
        {ColourKey::DownByHalf, 128, 0},   {ColourKey::DownByHalf, 200, 72},   {ColourKey::DownByHalf, 129, 1},
        {ColourKey::DownByHalf, 0, 0},
    };
    for (const ColourCase& c : cases) {
        const std::optional<uint8_t> to = StepColour(static_cast<uint8_t>(c.from), c.key);
        if (c.to < 0)
            EXPECT_FALSE(to.has_value()) << "key " << static_cast<int>(c.key) << " from " << c.from;
        else
            EXPECT_EQ(to, std::optional<uint8_t>(static_cast<uint8_t>(c.to)))
                << "key " << static_cast<int>(c.key) << " from " << c.from;
    }
}

// PaintAt puts the cursor on (1, 1) with the pen down.
TEST_F(PictureOpsTest, AColourKeyWhoseConditionFailsDoesNotPaintWithThePenDown) {
    st_.Colour = 255;
    PutPenDown(*s_, st_);
    PaintAt(*s_, st_, 1, 1);
    // Overwriting the pixel lets the test see whether the refused Up key repaints it.
    Current()[PixelIndex(1, 1)] = 9;
    EXPECT_FALSE(ApplyColourKey(*s_, st_, ColourKey::Up));
    EXPECT_EQ(PixelAt(1, 1), 9);
    EXPECT_TRUE(ApplyColourKey(*s_, st_, ColourKey::Down));
    EXPECT_EQ(st_.Colour, 254);
    EXPECT_EQ(PixelAt(1, 1), 254);  // a colour change with the pen down paints
}

// The square pictures of the sample scenario start filled with colour 1, so a pixel still at 1 was
// not painted.
TEST_F(PictureOpsTest, ThePenPaintsEveryPixelTheCursorEnters) {
    st_.Colour = 40;
    st_.Column = 3;
    st_.Row = 5;
    EXPECT_TRUE(MoveCursor(*s_, st_, 1, 0));  // pen up: nothing painted
    EXPECT_EQ(PixelAt(4, 5), 1);
    // The column is put back so that PutPenDown acts on a fresh pixel at (3, 5).
    st_.Column = 3;
    PutPenDown(*s_, st_);
    EXPECT_EQ(PixelAt(3, 5), 40);  // "+" paints at once
    EXPECT_TRUE(MoveCursor(*s_, st_, 1, 0));
    EXPECT_EQ(st_.Column, 4);
    EXPECT_EQ(PixelAt(4, 5), 40);
    // A diagonal step paints only the destination and not the pixel passed at a corner, here (5,
    // 5).
    EXPECT_TRUE(MoveCursor(*s_, st_, 1, 1));  // diagonally, as PgDn
    EXPECT_EQ(PixelAt(5, 6), 40);
    EXPECT_EQ(PixelAt(5, 5), 1);
    LiftPen(st_);
    EXPECT_TRUE(MoveCursor(*s_, st_, 0, 1));
    EXPECT_EQ(PixelAt(5, 7), 1);
}

// A move is refused as a whole when either coordinate would leave 1 to 10; for example, (10, 1)
// moving by (1, -1) fails on both axes, and (5, 10) moving by (-1, 1) fails on the row alone.
TEST_F(PictureOpsTest, TheCursorStaysInsideThePicture) {
    struct Case {
        int column, row, dx, dy;
        bool moves;
    } cases[] = {{1, 1, -1, 0, false}, {1, 1, 0, -1, false}, {1, 1, -1, -1, false}, {10, 10, 1, 0, false},
                 {10, 10, 0, 1, false}, {10, 1, 1, -1, false}, {10, 5, -1, 1, true}, {1, 10, 1, -1, true},
                 {5, 10, -1, 1, false}, {1, 5, -1, 1, false}};
    for (const Case& c : cases) {
        st_.Column = static_cast<uint8_t>(c.column);
        st_.Row = static_cast<uint8_t>(c.row);
        // With the pen down and a new colour, any painting done by a refused move would show in
        // the comparison.
        st_.PenDown = true;
        st_.Colour = 77;
        const Picture before = Current();
        EXPECT_EQ(MoveCursor(*s_, st_, c.dx, c.dy), c.moves) << c.column << "," << c.row;
        if (!c.moves) {
            EXPECT_EQ(st_.Column, c.column);
            EXPECT_EQ(st_.Row, c.row);
            EXPECT_EQ(Current(), before);  // a refused move paints nothing
        }
    }
}

// Unlike a colour key, which paints with the pen down, taking the colour under the cursor never
// writes a pixel.
TEST_F(PictureOpsTest, TabTakesTheColourAndNeverPaints) {
    Current()[PixelIndex(2, 2)] = 200;
    st_.Column = st_.Row = 2;
    st_.Colour = 5;
    st_.PenDown = true;
    const Picture before = Current();
    TakeColourUnderCursor(*s_, st_);
    EXPECT_EQ(st_.Colour, 200);
    EXPECT_EQ(Current(), before);
}

// The pixel at (4, 6) of square picture 2 is set to 99, so the colour taken on arrival shows which
// picture was read. Going back to picture 1 takes its base colour 1.
TEST_F(PictureOpsTest, ChangingThePictureWithThePenDownTakesItsColourAndPaintsNothing) {
    s_->SquareTypes[2].Picture[PixelIndex(4, 6)] = 99;
    st_.Column = 4;
    st_.Row = 6;
    st_.Colour = 33;
    st_.PenDown = true;
    const Picture first = s_->SquareTypes[1].Picture, second = s_->SquareTypes[2].Picture;
    EXPECT_TRUE(NextPicture(*s_, st_));
    EXPECT_EQ(st_.Block, 2);
    EXPECT_EQ(st_.Colour, 99);
    EXPECT_EQ(s_->SquareTypes[1].Picture, first);
    EXPECT_EQ(s_->SquareTypes[2].Picture, second);
    EXPECT_TRUE(PreviousPicture(*s_, st_));
    EXPECT_EQ(st_.Colour, 1);
    // With the pen up the colour stays.
    st_.PenDown = false;
    st_.Colour = 33;
    EXPECT_TRUE(NextPicture(*s_, st_));
    EXPECT_EQ(st_.Colour, 33);
    EXPECT_EQ(st_.Column, 4);  // the cursor stays where it was
}

// The sample has three square pictures, so Next on Block 3 refuses. The special kind holds two
// pictures: Block 1 is the victory marker and Block 2 is the damage marker.
TEST_F(PictureOpsTest, PrevAtPictureOneAndNextOnTheLastDoNothing) {
    EXPECT_FALSE(PreviousPicture(*s_, st_));
    EXPECT_EQ(st_.Block, 1);
    st_.Block = 3;
    EXPECT_FALSE(NextPicture(*s_, st_));
    EXPECT_EQ(st_.Block, 3);
    st_.CurrentKind = PictureKind::SpecialPictures;
    st_.Block = 2;
    EXPECT_FALSE(NextPicture(*s_, st_));  // the second special picture
    EXPECT_EQ(st_.Block, 2);
    EXPECT_EQ(&Current(), &s_->DamageMarker);
    st_.Block = 1;
    EXPECT_EQ(&Current(), &s_->VictoryMarker);
}

// The fill spreads only through pixels of the starting colour, and only to the four orthogonal
// neighbours.
TEST_F(PictureOpsTest, FloodFill) {
    // On a picture of one colour every pixel changes.
    FloodFillPicture(Current(), 5, 5, 60);
    for (uint8_t p : Current()) EXPECT_EQ(p, 60);
    // Filling with the colour the pixel already has changes nothing.
    Current()[PixelIndex(1, 1)] = 7;
    const Picture before = Current();
    FloodFillPicture(Current(), 5, 5, 60);
    EXPECT_EQ(Current(), before);
    // A wall of column 5 keeps the fill on its side; diagonal neighbours do not count.
    Picture p{};
    // Column 5 becomes a solid wall of colour 9 splitting the zero pixels into a left part and a
    // right part.
    for (int r = 1; r <= 10; ++r) p[PixelIndex(5, r)] = 9;
    p[PixelIndex(7, 7)] = 9;
    p[PixelIndex(8, 8)] = 9;  // touches (7, 7) only at a corner
    // The fill starts on the 9 at (8, 8). Its region is that single pixel, because (7, 7) is only
    // a diagonal neighbour.
    FloodFillPicture(p, 8, 8, 4);
    EXPECT_EQ(p[PixelIndex(8, 8)], 4);
    EXPECT_EQ(p[PixelIndex(7, 7)], 9);
    EXPECT_EQ(p[PixelIndex(5, 3)], 9);
    // The left side is columns 1 to 4 across 10 rows, giving 40 pixels. Column 6 lies beyond the
    // wall and keeps 0.
    FloodFillPicture(p, 1, 1, 3);
    int threes = 0, fours = 0;
    for (uint8_t v : p) threes += v == 3, fours += v == 4;
    EXPECT_EQ(threes, 40);  // columns 1 to 4
    EXPECT_EQ(fours, 1);  // only (8, 8) from before
    EXPECT_EQ(p[PixelIndex(6, 1)], 0);
}

// The keys follow the numeric keypad, and every pixel shifts one place with wrap-around. For
// example, '6' moves (10, 3) to (1, 3), and '1' moves (5, 5) by (-1, +1) to (4, 6).
TEST(RotatePicture, MovesOnePixelAndWraps) {
    struct Case {
        char key;
        int fromColumn, fromRow, toColumn, toRow;
    } cases[] = {{'6', 10, 3, 1, 3}, {'6', 4, 4, 5, 4}, {'4', 1, 3, 10, 3}, {'2', 3, 10, 3, 1}, {'8', 3, 1, 3, 10},
                 {'3', 10, 10, 1, 1}, {'7', 1, 1, 10, 10}, {'9', 10, 1, 1, 10}, {'1', 1, 10, 10, 1},
                 {'1', 5, 5, 4, 6}, {'9', 5, 5, 6, 4}};
    for (const Case& c : cases) {
        Picture p{};
        p[PixelIndex(c.fromColumn, c.fromRow)] = 50;
        const std::optional<Step> step = RotationOfKey(static_cast<uint8_t>(c.key));
        ASSERT_TRUE(step.has_value()) << c.key;
        RotatePicture(p, step->dx, step->dy);
        EXPECT_EQ(p[PixelIndex(c.toColumn, c.toRow)], 50) << "key " << c.key;
        int set = 0;
        // Exactly one set pixel shows that the picture is shifted, not smeared or duplicated.
        for (uint8_t v : p) set += v != 0;
        EXPECT_EQ(set, 1) << "key " << c.key;
    }
    EXPECT_FALSE(RotationOfKey('5').has_value());
    EXPECT_FALSE(RotationOfKey('0').has_value());
    EXPECT_FALSE(RotationOfKey('a').has_value());
}

TEST(RotatePicture, TenStepsGiveThePictureBack) {
    Picture p{};
    // Because 7 is odd, i * 7 mod 256 differs for every i below 256, so all 100 pixels are
    // distinct and no shift short of ten can match.
    for (int i = 0; i < 100; ++i) p[i] = static_cast<uint8_t>(i * 7);
    for (const char key : {'1', '2', '3', '4', '6', '7', '8', '9'}) {
        Picture q = p;
        const Step step = *RotationOfKey(static_cast<uint8_t>(key));
        for (int i = 0; i < 10; ++i) {
            RotatePicture(q, step.dx, step.dy);
            if (i < 9) {
                EXPECT_NE(q, p) << key << " after " << i + 1;
            }
        }
        EXPECT_EQ(q, p) << key;
    }
}

// The kinds cycle from squares to pieces to specials and back to squares. Each switch resets Block
// and the cursor to 1 but keeps the colour and the pen.
TEST_F(PictureOpsTest, SwitchKindThreeTimesComesBackToTheSquares) {
    st_.Block = 3;
    st_.Column = 7;
    st_.Row = 8;
    st_.Colour = 123;
    st_.PenDown = true;
    const Picture before = Current();
    const PictureKind order[] = {PictureKind::PiecePictures, PictureKind::SpecialPictures,
                                 PictureKind::SquarePictures};
    for (const PictureKind kind : order) {
        SwitchKind(*s_, st_);
        EXPECT_EQ(st_.CurrentKind, kind);
        EXPECT_EQ(st_.Block, 1);
        EXPECT_EQ(st_.Column, 1);
        EXPECT_EQ(st_.Row, 1);
        EXPECT_EQ(st_.Colour, 123);
        EXPECT_TRUE(st_.PenDown);
    }
    EXPECT_EQ(s_->SquareTypes[3].Picture, before);
    // The pen was down on arrival at square picture 1, yet its first pixel still has its base
    // colour 1.
    EXPECT_EQ(s_->SquareTypes[1].Picture[0], 1);  // nothing painted on arrival
}

TEST_F(PictureOpsTest, CopyAndPaste) {
    // Before any copy, the clipboard pastes colour 0 into every pixel.
    PastePicture(*s_, st_);  // before any copy: all black
    for (uint8_t p : Current()) EXPECT_EQ(p, 0);
    st_.Block = 3;
    CopyPicture(*s_, st_);
    SwitchKind(*s_, st_);  // the clipboard is shared by the kinds
    PastePicture(*s_, st_);
    EXPECT_EQ(s_->PieceTypes[1].Picture, s_->SquareTypes[3].Picture);
}

TEST_F(PictureOpsTest, MouseOperations) {
    st_.Colour = 70;
    // A click moves the cursor to the clicked pixel as well as painting it; the result is false
    // when the pixel already has the colour.
    EXPECT_TRUE(PaintAt(*s_, st_, 6, 2));
    EXPECT_EQ(PixelAt(6, 2), 70);
    EXPECT_EQ(st_.Column, 6);
    EXPECT_EQ(st_.Row, 2);
    EXPECT_FALSE(PaintAt(*s_, st_, 6, 2));  // already that colour
    Current()[PixelIndex(9, 9)] = 12;
    PickColourAt(*s_, st_, 9, 9);
    EXPECT_EQ(st_.Colour, 12);
    EXPECT_EQ(st_.Column, 9);
}

// The expected values fit colour = (y - 46) / 6 * 16 + (x - 208) / 6. For the last case, the x
// offset is 32, giving column 5, and the y offset is 20, giving row 3, so the colour is 3 * 16 + 5
// = 53.
TEST(PaletteColourAt, SixteenColoursOfSixPixelsARow) {
    EXPECT_EQ(PaletteColourAt(208, 46), 0);
    EXPECT_EQ(PaletteColourAt(213, 51), 0);
    EXPECT_EQ(PaletteColourAt(214, 46), 1);
    EXPECT_EQ(PaletteColourAt(303, 46), 15);
    EXPECT_EQ(PaletteColourAt(208, 52), 16);
    EXPECT_EQ(PaletteColourAt(303, 141), 255);
    EXPECT_EQ(PaletteColourAt(208 + 6 * 5 + 2, 46 + 6 * 3 + 2), 53);
}

// With no piece pictures, Block becomes 0, which CheckEditorState accepts for an empty kind. The
// cursor still moves, but painting, pasting, colour taking and picture switching do nothing. The
// 44s show that piece slot 1, beyond the count, is never written.
TEST_F(PictureOpsTest, AnEmptyKindHasNoPictureAndNothingTouchesOutsideIt) {
    s_->PieceTypeCount = 0;
    s_->PieceTypes[1].Picture.fill(44);
    SwitchKind(*s_, st_);
    EXPECT_EQ(st_.CurrentKind, PictureKind::PiecePictures);
    EXPECT_EQ(st_.Block, 0);
    EXPECT_EQ(CurrentPicture(*s_, st_), nullptr);
    EXPECT_EQ(CheckEditorState(*s_, st_), "");
    st_.Colour = 9;
    PutPenDown(*s_, st_);
    EXPECT_TRUE(MoveCursor(*s_, st_, 1, 0));
    EXPECT_FALSE(PaintAt(*s_, st_, 3, 3));
    PastePicture(*s_, st_);
    TakeColourUnderCursor(*s_, st_);
    EXPECT_EQ(st_.Colour, 9);
    EXPECT_FALSE(PreviousPicture(*s_, st_));
    EXPECT_FALSE(NextPicture(*s_, st_));
    for (uint8_t p : s_->PieceTypes[1].Picture) EXPECT_EQ(p, 44);
}

// An empty string means the state is consistent, and any other string reports a problem. Block
// must lie between 1 and the count, the cursor between 1 and 10, and a square type count of 101 is
// rejected.
TEST_F(PictureOpsTest, CheckEditorStateFindsWhatIsWrong) {
    EXPECT_EQ(CheckEditorState(*s_, st_), "");
    st_.Block = 4;
    EXPECT_NE(CheckEditorState(*s_, st_), "");
    st_.Block = 0;
    EXPECT_NE(CheckEditorState(*s_, st_), "");
    st_.Block = 1;
    st_.Column = 11;
    EXPECT_NE(CheckEditorState(*s_, st_), "");
    st_.Column = 10;
    st_.Row = 0;
    EXPECT_NE(CheckEditorState(*s_, st_), "");
    st_.Row = 1;
    s_->SquareTypeCount = 101;
    EXPECT_NE(CheckEditorState(*s_, st_), "");
}

}  // namespace
}  // namespace tessarok
