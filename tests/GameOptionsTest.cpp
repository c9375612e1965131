/*
 * Tests ParseGameOptions, which turns command-line arguments into GameOptions. It reads --computer
 * with a comma list of sides from 1 to 5, --level with easy, normal or hard, given either as the
 * next argument or after "=", and --resume. A bad line throws GameOptionsError, whose message says
 * why.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameOptions.h"

namespace tessarok {
namespace {

TEST(GameOptions, NoneMeansPeopleOnly) {
    // With no arguments there are no computer sides, no resume and the Normal level.
    const GameOptions options = ParseGameOptions({});
    EXPECT_TRUE(options.ComputerSides.empty());
    EXPECT_FALSE(options.Resume);
    EXPECT_EQ(options.Level, ComputerLevel::Normal);
}

TEST(GameOptions, LevelsInBothSpellings) {
    EXPECT_EQ(ParseGameOptions({"--level", "easy"}).Level, ComputerLevel::Easy);
    // Options may come in any order.
    EXPECT_EQ(ParseGameOptions({"--level=hard", "--computer", "2"}).Level, ComputerLevel::Hard);
    EXPECT_EQ(ParseGameOptions({"--computer", "2", "--level", "normal"}).Level, ComputerLevel::Normal);
    // Named or not: a resumed game keeps its own level only when none is named.
    EXPECT_TRUE(ParseGameOptions({"--level", "normal"}).LevelGiven);
    EXPECT_FALSE(ParseGameOptions({"--computer", "2"}).LevelGiven);
}

TEST(GameOptions, ComputerSidesInBothSpellings) {
    EXPECT_EQ(ParseGameOptions({"--computer", "2,3"}).ComputerSides, (std::vector<int>{2, 3}));
    // The sides come back in ascending order, whatever order they were given in.
    EXPECT_EQ(ParseGameOptions({"--computer=5,1"}).ComputerSides, (std::vector<int>{1, 5}));
    EXPECT_EQ(ParseGameOptions({"--computer", "4"}).ComputerSides, (std::vector<int>{4}));
    const GameOptions both = ParseGameOptions({"--resume", "--computer", "1,2,3,4,5"});
    EXPECT_TRUE(both.Resume);
    EXPECT_EQ(both.ComputerSides, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(GameOptions, BadCommandLinesSayWhy) {
    struct Bad {
        std::vector<std::string> arguments;
        std::string says;
    };
    // The cases cover an empty list, an empty item after a comma, signs, an overflowing number, a
    // repeated side, a repeated option, unknown options and a bare list.
    const std::vector<Bad> cases{
        {{"--computer"}, "needs a list of sides"},
        {{"--computer", ""}, "\"\" is not a side number from 1 to 5"},
        {{"--computer", "0"}, "\"0\" is not a side number"},
        {{"--computer", "6"}, "\"6\" is not a side number"},
        {{"--computer", "2,"}, "\"\" is not a side number"},
        {{"--computer", "2;3"}, "\"2;3\" is not a side number"},
        {{"--computer", "-1"}, "\"-1\" is not a side number"},
        {{"--computer", "+2"}, "\"+2\" is not a side number"},
        {{"--computer", "99999999999"}, "\"99999999999\" is not a side number"},
        {{"--computer", "2,2"}, "side 2 is named twice"},
        {{"--computer", "2", "--computer", "3"}, "--computer is given twice"},
        {{"--computers", "2"}, "unknown option \"--computers\""},
        {{"2,3"}, "unknown option \"2,3\""},
        {{"--level"}, "--level needs easy, normal or hard"},
        {{"--level", "Hard"}, "--level: \"Hard\" is not easy, normal or hard"},
        {{"--level=computer"}, "\"computer\" is not easy, normal or hard"},
        {{"--level", "easy", "--level", "hard"}, "--level is given twice"},
    };
    for (const Bad& bad : cases) {
        // Names the expected text in any failure from this case.
        SCOPED_TRACE(bad.says);
        try {
            ParseGameOptions(bad.arguments);
            // Reached only when the arguments were accepted without a throw.
            ADD_FAILURE() << "accepted";
        } catch (const GameOptionsError& error) {
            // Only a substring is checked, so the message may say more than the expected text.
            EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tessarok
