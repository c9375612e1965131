/*
 * Tests three parts of starting a new scenario: reading the --new option, picking the squares
 * where a blank scenario's pieces start, and building and first saving that scenario. The option
 * test runs a table of argument lists through ParseOrvaneOptions. Each case must either give the
 * expected ID, size and side count, or throw a CommandLineError with exactly the table's text. The
 * save test works in a temporary folder, so files it writes or plants are gone after it. It checks
 * that a clashing data file stops the save before any of the three files is written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/ScenarioFiles.h"
#include "scenario/ScenarioReader.h"
#include "scenedit/BlankScenario.h"
#include "scenedit/OrvaneOptions.h"
#include "scenedit/SaveChoices.h"
#include "scenedit/ScenarioInfo.h"
#include "services/CommandLine.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

TEST(OrvaneOptions, NewScenarioArgumentsAsATable) {
    testing::TemporaryFolder folder;
    testing::WriteFile("scenab12.inf", "x");  // taken whatever the case
    testing::WriteFile("SCENQQ77.SQR", "x");  // a data file alone takes the ID too
    // A case with an empty refusal must be accepted, and a width of 0 marks a list without --new.
    // When the fifth argument is left out, the side count comes out as 2, as in the ZZ99 20 15
    // case.
    const struct {
        std::vector<std::string> arguments;
        const char* refusal;  // empty: accepted
        int width, height, sides;
    } cases[] = {
        {{}, "", 0, 0, 0},
        {{"--new", "ZZ99", "20", "15"}, "", 20, 15, 2},
        {{"--new", "zz99", "2", "50", "5"}, "", 2, 50, 5},
        {{"--new", "Ab3x", "50", "2", "2"}, "", 50, 2, 2},
        {{"--new", "0003", "3", "3", "5"}, "", 3, 3, 5},
        {{"--new", "0003", "2", "3", "5"}, "", 2, 3, 5},
        {{"--new"}, "--new needs an ID, a width and a height, such as --new AB12 20 15", 0, 0, 0},
        {{"--new", "ZZ99", "20"}, "--new needs an ID, a width and a height, such as --new AB12 20 15", 0, 0, 0},
        {{"--new", "ZZ99", "20", "--new"}, "--new needs an ID, a width and a height, such as --new AB12 20 15", 0, 0, 0},
        {{"--new", "ZZ99", "1", "15"}, "--new: WIDTH \"1\" is not a number from 2 to 50", 0, 0, 0},
        {{"--new", "ZZ99", "51", "15"}, "--new: WIDTH \"51\" is not a number from 2 to 50", 0, 0, 0},
        {{"--new", "ZZ99", "20", "0"}, "--new: HEIGHT \"0\" is not a number from 2 to 50", 0, 0, 0},
        {{"--new", "ZZ99", "20", "+5"}, "--new: HEIGHT \"+5\" is not a number from 2 to 50", 0, 0, 0},
        {{"--new", "ZZ99", "20", "1e1"}, "--new: HEIGHT \"1e1\" is not a number from 2 to 50", 0, 0, 0},
        {{"--new", "ZZ99", "20", "00000000000000000020"}, "--new: HEIGHT \"00000000000000000020\" is not a number from 2 to 50", 0, 0, 0},
        {{"--new", "ZZ99", "20", "15", "1"}, "--new: SIDES \"1\" is not a number from 2 to 5", 0, 0, 0},
        {{"--new", "ZZ99", "20", "15", "6"}, "--new: SIDES \"6\" is not a number from 2 to 5", 0, 0, 0},
        {{"--new", "ZZ99", "2", "2", "5"}, "--new: a board of 2 by 2 has no room for 5 sides with a piece each", 0, 0, 0},
        {{"--new", "ZZ99", "20", "15", "2", "7"}, "unknown option \"7\"", 0, 0, 0},
        {{"--new", "ZZ99", "20", "15", "--new", "YY88", "20", "15"}, "--new is given twice", 0, 0, 0},
        {{"--frobnicate"}, "unknown option \"--frobnicate\"", 0, 0, 0},
        {{"--new", "AB1", "20", "15"}, "--new: \"AB1\": The ID must be four characters long.", 0, 0, 0},
        {{"--new", "A/12", "20", "15"}, "--new: \"A/12\": The ID must be made of letters and digits only.", 0, 0, 0},
        {{"--new", "AB12", "20", "15"}, "--new: \"AB12\": That scenario ID already exists.  Please choose another.", 0, 0, 0},
        {{"--new", "qq77", "20", "15"}, "--new: \"qq77\": That scenario ID already exists.  Please choose another.", 0, 0, 0},
    };
    // what joins the arguments with spaces, so a failing expectation names its case.
    for (const auto& c : cases) {
        std::string what;
        for (const std::string& a : c.arguments) what += a + " ";
        try {
            const OrvaneOptions options = ParseOrvaneOptions(c.arguments);
            // Getting here means the parser accepted the list, so a case that expects a refusal
            // fails on this line.
            EXPECT_STREQ(c.refusal, "") << what;
            if (c.width == 0) {
                EXPECT_FALSE(options.NewScenario) << what;
                continue;
            }
            ASSERT_TRUE(options.NewScenario) << what;
            // The ID is kept as it was typed, so "zz99" stays lower case even though existing IDs
            // are matched whatever the case.
            EXPECT_EQ(options.NewScenario->Id, c.arguments[1]);
            EXPECT_EQ(options.NewScenario->Width, c.width) << what;
            EXPECT_EQ(options.NewScenario->Height, c.height) << what;
            EXPECT_EQ(options.NewScenario->Sides, c.sides) << what;
        } catch (const CommandLineError& error) {
            // The message must match the table word for word, so changing a message in the parser
            // means changing the table too.
            EXPECT_EQ(std::string(error.what()), c.refusal) << what;
        }
    }
}

// Corners come first, in the order (1, 1), (W, H), (W, 1), (1, H), then a middle square: (10, 8)
// on 20 by 15 and (1, 2) on 2 by 3. On 2 by 2 the middle is corner (1, 1), already taken, so five
// sides get an empty list.
TEST(BlankScenario, PiecesStartApartOnSquaresOfTheirOwn) {
    using P = std::vector<BoardPosition>;
    EXPECT_EQ(BlankPiecePlaces(20, 15, 2), (P{{1, 1}, {20, 15}}));
    EXPECT_EQ(BlankPiecePlaces(20, 15, 5), (P{{1, 1}, {20, 15}, {20, 1}, {1, 15}, {10, 8}}));
    EXPECT_EQ(BlankPiecePlaces(2, 2, 4), (P{{1, 1}, {2, 2}, {2, 1}, {1, 2}}));
    EXPECT_EQ(BlankPiecePlaces(2, 3, 5), (P{{1, 1}, {2, 3}, {2, 1}, {1, 3}, {1, 2}}));
    EXPECT_EQ(BlankPiecePlaces(2, 2, 5), P{});
}

TEST(BlankScenario, IsWhatOrvaneWouldLoadFromTheDefaultDataFiles) {
    // The default data files are the learning scenario's, byte for byte.
    const DataFileBytes data = DefaultDataFiles();
    EXPECT_EQ(data.Dat, testing::ReadFile(std::filesystem::path(TESSAROK_SCENARIOS_DIR) / "SCEN0001.DAT"));
    EXPECT_EQ(data.Sqr, testing::ReadFile(std::filesystem::path(TESSAROK_SCENARIOS_DIR) / "SCEN0001.SQR"));

    // A blank scenario of each side count must load like the defaults: grass everywhere, no
    // victory squares, all four rules off, and one piece of type 1 per side.
    for (const int sides : {2, 3, 5}) {
        auto s = std::make_unique<Scenario>();
        MakeBlankScenario(*s, {"Xy12", 7, 4, sides});
        EXPECT_EQ(s->Header.Name, "New scenario Xy12");
        EXPECT_EQ(s->Header.InfFileName, "SCENXy12.INF");
        EXPECT_EQ(s->Header.DataName, "default");
        EXPECT_EQ(s->Header.RoundLimit, 0);
        EXPECT_EQ(s->Header.DescriptionLineCount, 0);
        EXPECT_EQ(s->BoardWidth, 7);
        EXPECT_EQ(s->BoardHeight, 4);
        for (int x = 1; x <= 7; ++x)
            for (int y = 1; y <= 4; ++y) EXPECT_EQ(s->Board[x][y].Type, 1) << x << "," << y;
        EXPECT_EQ(s->SquareTypeCount, 8);
        EXPECT_EQ(s->SquareTypes[1].Name, "Grass");
        EXPECT_EQ(s->VictorySquareCount, 0);
        EXPECT_FALSE(s->Rules.ZoneOfControl || s->Rules.HalfDamage || s->Rules.TerrainModifiesDefense ||
                     s->Rules.CombatVictoryGeneratesVPs);
        ASSERT_EQ(s->SideCount, sides);
        const std::vector<BoardPosition> places = BlankPiecePlaces(7, 4, sides);
        for (int side = 1; side <= sides; ++side) {
            EXPECT_EQ(s->Sides[side].Name, "Side " + std::to_string(side));
            ASSERT_EQ(s->Sides[side].PieceCount, 1);
            const Piece& p = s->Sides[side].Pieces[1];
            EXPECT_EQ(p.Type, 1);
            // Side n's piece stands on place n-1 of BlankPiecePlaces for the same board.
            EXPECT_EQ((BoardPosition{p.X, p.Y}), places[static_cast<size_t>(side - 1)]);
        }
        EXPECT_EQ(SideWithoutPieces(*s), 0);  // it can be saved as it is
    }
}

TEST(BlankScenario, TheFirstSaveWritesTheThreeFilesTogetherAndNeverOverOthers) {
    testing::TemporaryFolder folder;
    auto s = std::make_unique<Scenario>();
    MakeBlankScenario(*s, {"AB12", 5, 3, 2});
    const DataFileBytes data = DefaultDataFiles();
    const DataFilesCopy copy{"", "AB12", data};
    // A data file that appeared after the ID was checked stops the whole save.
    testing::WriteFile("scenab12.sqr", "someone else's");
    // The planted file is lower case while the save asks for upper case names, so the clash check
    // must ignore case.
    const WriteFailure refused = WriteInfFileWithCopies(*s, "SCENAB12.INF", "1.00", "default", copy);
    EXPECT_TRUE(refused.Failed());
    EXPECT_FALSE(std::filesystem::exists("SCENAB12.INF"));
    EXPECT_FALSE(std::filesystem::exists("SCENAB12.DAT"));
    // The file that was already there keeps its own bytes.
    EXPECT_EQ(testing::ReadFile("scenab12.sqr"), "someone else's");

    std::filesystem::remove("scenab12.sqr");
    // With the clash gone, the same copy request succeeds. The data files get the default bytes,
    // and the INF text matches BlankInfText for the same ID, size and sides.
    ASSERT_FALSE(WriteInfFileWithCopies(*s, "SCENAB12.INF", "1.00", "default", copy).Failed());
    EXPECT_EQ(testing::ReadFile("SCENAB12.DAT"), data.Dat);
    EXPECT_EQ(testing::ReadFile("SCENAB12.SQR"), data.Sqr);
    EXPECT_EQ(testing::ReadFile("SCENAB12.INF"), BlankInfText({"AB12", 5, 3, 2}));
    // The game's own reader takes it.
    EXPECT_EQ(GameReaderRefusal("SCENAB12.INF"), "");
}

}  // namespace
}  // namespace tessarok
