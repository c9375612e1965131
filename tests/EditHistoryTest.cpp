/*
 * Tests EditHistory on the small sample scenario, in which every picture starts in a single
 * colour. Each change is bracketed by Before, which takes the scenario and the editor state, and
 * After; a bracket that changes nothing adds no undo level. Brackets with the stroke flag set
 * merge into one level until EndStroke, and Undo or Redo restores both the scenario and the editor
 * state, returning false when nothing is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "picedit/EditHistory.h"
#include "picedit/PictureOps.h"
#include "picedit/TypeOps.h"
#include "tests/ScenarioSamples.h"

namespace tessarok {
namespace {

// Our small scenario: three square types, two piece types, each picture of its own colour.
class EditHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { s_ = std::make_unique<Scenario>(testing::SmallScenario()); }
    std::unique_ptr<Scenario> s_;
    PictureEditorState st_;
};

TEST_F(EditHistoryTest, UndoAndRedoOfSingleChanges) {
    EditHistory h;
    st_.Colour = 50;
    h.Before(*s_, st_);
    FloodFillPicture(s_->SquareTypes[1].Picture, 1, 1, 50);
    h.After(*s_);
    h.Before(*s_, st_);
    // Rotating a picture of one colour changes nothing, so this bracket adds no level and only the
    // fill can be undone.
    RotatePicture(s_->SquareTypes[1].Picture, 1, 0);  // a picture of one colour does not change
    h.After(*s_);
    EXPECT_EQ(h.UndoLevels(), 1u);
    EXPECT_TRUE(h.Undo(*s_, st_));
    EXPECT_EQ(s_->SquareTypes[1].Picture[0], 1);
    EXPECT_FALSE(h.Undo(*s_, st_));
    EXPECT_TRUE(h.Redo(*s_, st_));
    EXPECT_EQ(s_->SquareTypes[1].Picture[0], 50);
    EXPECT_FALSE(h.Redo(*s_, st_));
}

TEST_F(EditHistoryTest, AStrokeIsOneChangeAndUndoShowsWhereItWasMade) {
    EditHistory h;
    st_.CurrentKind = PictureKind::PiecePictures;
    st_.Block = 2;
    st_.Colour = 9;
    // Pen down and the five moves carry the stroke flag and merge into one level; the move after
    // EndStroke starts a second level.
    h.Before(*s_, st_, true);
    PutPenDown(*s_, st_);
    h.After(*s_);
    for (int i = 0; i < 5; ++i) {
        h.Before(*s_, st_, true);
        MoveCursor(*s_, st_, 1, 0);
        h.After(*s_);
    }
    h.EndStroke();
    h.Before(*s_, st_, true);
    MoveCursor(*s_, st_, 0, 1);
    h.After(*s_);
    EXPECT_EQ(h.UndoLevels(), 2u);
    // SwitchKind runs outside any bracket, so it is not recorded.
    SwitchKind(*s_, st_);  // moving elsewhere is no change
    EXPECT_EQ(h.UndoLevels(), 2u);
    ASSERT_TRUE(h.Undo(*s_, st_));
    ASSERT_TRUE(h.Undo(*s_, st_));
    // Undoing puts the editor back on the kind and block where the stroke was made, and the piece
    // picture back to its starting colour 102.
    EXPECT_EQ(st_.CurrentKind, PictureKind::PiecePictures);
    EXPECT_EQ(st_.Block, 2);
    for (uint8_t p : s_->PieceTypes[2].Picture) EXPECT_EQ(p, 102);
}

TEST_F(EditHistoryTest, UndoOfAddedAndRemovedTypesAndANewChangeClearsRedo) {
    EditHistory h;
    st_.Block = 3;
    // Undo removes the added type and also restores Block from 4 to 3, leaving an editor state
    // that CheckEditorState accepts.
    h.Before(*s_, st_);
    MakeNewType(*s_, PictureKind::SquarePictures);
    EnterNewType(*s_, st_);
    h.After(*s_);
    EXPECT_EQ(st_.Block, 4);
    ASSERT_TRUE(h.Undo(*s_, st_));
    EXPECT_EQ(s_->SquareTypeCount, 3);
    EXPECT_EQ(st_.Block, 3);
    EXPECT_EQ(CheckEditorState(*s_, st_), "");
    h.Before(*s_, st_);
    RemoveLastTypeOfKind(*s_, st_);
    h.After(*s_);
    // A new change after an undo discards what could have been redone.
    EXPECT_EQ(h.RedoLevels(), 0u);
    ASSERT_TRUE(h.Undo(*s_, st_));
    EXPECT_EQ(s_->SquareTypeCount, 3);
    EXPECT_EQ(s_->SquareTypes[3].Name, "Water");
}

TEST_F(EditHistoryTest, KeepsAtLeastAHundredLevels) {
    EditHistory h;
    // Every one of the 150 changes is undone, back to the original colour 1.
    for (int i = 0; i < 150; ++i) {
        h.Before(*s_, st_);
        s_->SquareTypes[1].Picture[0] = static_cast<uint8_t>(i + 10);
        h.After(*s_);
    }
    int undone = 0;
    while (h.Undo(*s_, st_)) ++undone;
    EXPECT_EQ(undone, 150);
    EXPECT_EQ(s_->SquareTypes[1].Picture[0], 1);
}

}  // namespace
}  // namespace tessarok
