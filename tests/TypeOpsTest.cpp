/*
 * Checks the picture editor's type operations on a small sample scenario. These are form values
 * applied to square and piece types, making and entering a new type, the cap of 100 types per
 * kind, removing the last type and the capacity check made at load. MakeNewType grows the count
 * and sets up the slot; EnterNewType then moves the editor state onto that type, so the tests call
 * them in that order. Each fixture test starts from a fresh SmallScenario and a default editor
 * state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "picedit/PictureOps.h"
#include "picedit/TypeOps.h"
#include "tests/ScenarioSamples.h"

namespace tessarok {
namespace {

// A cost is taken only from 1 to 255 and a bonus only from -127 to 127; anything else keeps the
// old value, 9 or -5 here. Values are rounded to nearest, so 2.6 becomes 3 and -0.4 becomes 0.
TEST(ApplySquareForm, TakesOnlyValuesInTheirRanges) {
    struct Case {
        double cost, bonus;
        int expectedCost, expectedBonus;
    } cases[] = {
        {0, 3, 9, 3},        // cost 0 keeps the old cost
        {-5, 3, 9, 3},       // so does a negative one
        {255, 3, 255, 3},    // 255 is taken
        {256, 3, 9, 3},      {1, -127, 1, -127}, {1, 127, 1, 127}, {1, 200, 1, -5},  // 200 is refused
        {1, -99, 1, -99},    {1, -128, 1, -5},   {1, 128, 1, -5},  {2.4, 0, 2, 0},   {2.6, -0.4, 3, 0},
    };
    for (const Case& c : cases) {
        SquareType type{"Water", 9, -5, {}};
        ApplySquareForm(type, {"", c.cost, c.bonus});
        EXPECT_EQ(type.MovementCost, c.expectedCost) << c.cost << " " << c.bonus;
        EXPECT_EQ(type.DefenseBonus, c.expectedBonus) << c.cost << " " << c.bonus;
        EXPECT_EQ(type.Name, "Water");  // an empty name keeps the old one
    }
    // A non-empty name replaces the old one.
    SquareType type{"Water", 9, -5, {}};
    ApplySquareForm(type, {"Lake", 3, 1});
    EXPECT_EQ(type.Name, "Lake");
}

// Every statistic is taken only up to 255. Attacks accepts 0 and up, while movement, attack and
// defense accept only 1 and up, so 256 attacks keeps the old 2.
TEST(ApplyPieceForm, AttacksMayBeZeroTheOtherStatisticsNot) {
    struct Case {
        double movement, attacks, attack, defense;
        int m, a, at, d;
    } cases[] = {
        {0, 0, 0, 0, 4, 0, 6, 3},            // attacks 0 stored, the rest kept
        {7, 2, 8, 9, 7, 2, 8, 9},            {300, 300, 300, 300, 4, 2, 6, 3},  // above 255: unchanged
        {-5, -1, -99, -2, 4, 2, 6, 3},       {255, 255, 255, 255, 255, 255, 255, 255},
        {1, 256, 1, 1, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        PieceType type{"Cavalry", 4, 2, 6, 3, {}};
        ApplyPieceForm(type, {"", c.movement, c.attacks, c.attack, c.defense});
        EXPECT_EQ(type.MovementPoints, c.m) << c.movement;
        EXPECT_EQ(type.Attacks, c.a) << c.attacks;
        EXPECT_EQ(type.AttackStrength, c.at) << c.attack;
        EXPECT_EQ(type.DefenseStrength, c.d) << c.defense;
        EXPECT_EQ(type.Name, "Cavalry");
    }
}

class TypeOpsTest : public ::testing::Test {
protected:
    // The scenario is rebuilt for each test, so edits never carry into the next one.
    void SetUp() override { s_ = std::make_unique<Scenario>(testing::SmallScenario()); }
    std::unique_ptr<Scenario> s_;
    PictureEditorState st_;
};

TEST_F(TypeOpsTest, ANewPieceTypeHasOneInEveryStatisticAndABlackPicture) {
    st_.CurrentKind = PictureKind::PiecePictures;
    st_.Block = 2;
    // Slot 3 is filled with leftovers to show that the new type does not inherit them; the sample
    // has two piece types, so the new one takes slot 3.
    s_->PieceTypes[3].Picture.fill(7);  // whatever the slot held before
    s_->PieceTypes[3].Name = "Old";
    EXPECT_EQ(MakeNewType(*s_, PictureKind::PiecePictures), 3);
    EXPECT_EQ(s_->PieceTypeCount, 3);
    const PieceType& t = s_->PieceTypes[3];
    EXPECT_EQ(t.Name, "");
    EXPECT_EQ(t.MovementPoints, 1);
    EXPECT_EQ(t.Attacks, 1);
    EXPECT_EQ(t.AttackStrength, 1);
    EXPECT_EQ(t.DefenseStrength, 1);
    // EnterNewType moves the editor's Block to the type just made.
    EnterNewType(*s_, st_);
    EXPECT_EQ(st_.Block, 3);
    for (uint8_t p : t.Picture) EXPECT_EQ(p, 0);
}

TEST_F(TypeOpsTest, ANewSquareTypeKeepsTheBonusItsSlotHeld) {
    st_.Block = 3;
    // Slot 4 holds leftovers; the new square type clears the name and sets cost 0, but its bonus
    // stays at -7.
    s_->SquareTypes[4] = {"Gone", 5, -7, {}};
    EXPECT_EQ(MakeNewType(*s_, PictureKind::SquarePictures), 4);
    EXPECT_EQ(s_->SquareTypes[4].Name, "");
    EXPECT_EQ(s_->SquareTypes[4].MovementCost, 0);
    EXPECT_EQ(s_->SquareTypes[4].DefenseBonus, -7);
    // With the pen down the new black picture gives its colour.
    st_.PenDown = true;
    st_.Colour = 90;
    EnterNewType(*s_, st_);
    EXPECT_EQ(st_.Colour, 0);
}

TEST_F(TypeOpsTest, TheHundredFirstTypeIsRefusedAndNothingIsMade) {
    // At 99 square types one more is allowed and becomes type 100. After that the refusal text is
    // non-empty, and MakeNewType returns 0 without raising the count.
    s_->SquareTypeCount = 99;
    EXPECT_EQ(AddTypeRefusal(*s_, PictureKind::SquarePictures), "");
    EXPECT_EQ(MakeNewType(*s_, PictureKind::SquarePictures), 100);
    EXPECT_NE(AddTypeRefusal(*s_, PictureKind::SquarePictures), "");
    EXPECT_EQ(MakeNewType(*s_, PictureKind::SquarePictures), 0);
    EXPECT_EQ(s_->SquareTypeCount, 100);
    s_->PieceTypeCount = 100;
    EXPECT_EQ(MakeNewType(*s_, PictureKind::PiecePictures), 0);
    EXPECT_EQ(s_->PieceTypeCount, 100);
    // The special pictures are always two.
    EXPECT_NE(AddTypeRefusal(*s_, PictureKind::SpecialPictures), "");
    EXPECT_EQ(MakeNewType(*s_, PictureKind::SpecialPictures), 0);
}

TEST_F(TypeOpsTest, TheFirstTypeOfAnEmptyKind) {
    // With no piece types NextPicture has nowhere to go, and the first new type is number 1.
    s_->PieceTypeCount = 0;
    st_.CurrentKind = PictureKind::PiecePictures;
    st_.Block = 0;
    EXPECT_FALSE(NextPicture(*s_, st_));  // so "Next" offers a new type
    EXPECT_EQ(MakeNewType(*s_, PictureKind::PiecePictures), 1);
    EnterNewType(*s_, st_);
    EXPECT_EQ(st_.Block, 1);
    EXPECT_EQ(CheckEditorState(*s_, st_), "");
}

TEST_F(TypeOpsTest, RemoveLastType) {
    // Three square types while picture 1 shows: type 3 goes, picture 1 stays.
    st_.Block = 1;
    ASSERT_TRUE(CanRemoveLastType(*s_, PictureKind::SquarePictures));
    RemoveLastTypeOfKind(*s_, st_);
    EXPECT_EQ(s_->SquareTypeCount, 2);
    EXPECT_EQ(st_.Block, 1);
    EXPECT_EQ(s_->SquareTypes[3].Name, "Water");  // stays in its slot, beyond the count
    // On the last picture Block steps back.
    st_.Block = 2;
    RemoveLastTypeOfKind(*s_, st_);
    EXPECT_EQ(s_->SquareTypeCount, 1);
    EXPECT_EQ(st_.Block, 1);
    // One type: nothing happens.
    EXPECT_FALSE(CanRemoveLastType(*s_, PictureKind::SquarePictures));
    RemoveLastTypeOfKind(*s_, st_);
    EXPECT_EQ(s_->SquareTypeCount, 1);
    EXPECT_FALSE(CanRemoveLastType(*s_, PictureKind::SpecialPictures));
    // With no piece types there is nothing to remove either.
    s_->PieceTypeCount = 0;
    EXPECT_FALSE(CanRemoveLastType(*s_, PictureKind::PiecePictures));
}

TEST_F(TypeOpsTest, ThePictureCapacityAtLoad) {
    // The sample passes as loaded, and 100 types of each kind are still within the limit.
    EXPECT_EQ(PictureCapacityProblem(*s_), "");
    s_->SquareTypeCount = 100;
    s_->PieceTypeCount = 100;
    EXPECT_EQ(PictureCapacityProblem(*s_), "");
    s_->PieceTypeCount = 101;
    EXPECT_EQ(PictureCapacityProblem(*s_),
              "The .DAT file SCEN0001.DAT has 101 piece types; the picture editor can edit at most 100.");
    // With both counts too high the message names the square types, so they are checked before the
    // piece types.
    s_->SquareTypeCount = 255;
    EXPECT_EQ(PictureCapacityProblem(*s_),
              "The .DAT file SCEN0001.DAT has 255 square types; the picture editor can edit at most 100.");
}

}  // namespace
}  // namespace tessarok
