/*
 * Checks saving and loading of a game in progress. SetUp reads the small scenario through a
 * recorder, so the saved position carries the scenario's own files, and then changes pieces,
 * points and turn state by hand. The tests write the position and scenario to text with
 * WriteSavedGame and read it back with ReadSavedGame, comparing the fields. They check that
 * repeated writes give identical bytes, and that damaged or edited texts are refused with the
 * expected messages. They also cover the first format's default level, the victory-point ceiling,
 * the writer's own check and the size limit. A last test checks that LogAttack keeps only the
 * newest records.
 */
#include <gtest/gtest.h>

#include "game/SavedGame.h"
#include "scenario/ScenarioReader.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

// The small scenario's files as the game reads them, and a game under way on
// it: a piece moved and damaged, one dead, points scored, two attacks made.
class SavedGameTest : public ::testing::Test {
protected:
    // The order matters: the scenario files must exist before ReadScenario runs, and
    // RecordingFiles captures the bytes the reader reads into files.Recorded, which become the
    // files embedded in the saved game.
    void SetUp() override {
        testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF");
        RecordingFiles files;
        SilentProgress silent;
        ReadScenario(play_, "SCEN0001.INF", ReaderProgram::Game, silent, files);
        position_.Files = files.Recorded;
        position_.InfFileName = "SCEN0001.INF";
        // Piece 2 of side 1 goes to square 3, 2; the checks below expect its old square 2, 1 to be
        // free and the new one to name side 1, piece 2.
        Piece& moved = testing::MovePieceTo(play_, 1, 2, 3, 2);
        moved.Damaged = true;
        moved.AttackStrength = 3;
        moved.MovementPointsLeft = 1;
        moved.Done = true;
        // Killing piece 1 of side 1 does not clear its square, so the next line clears it by hand
        // to keep board and pieces in agreement.
        play_.Sides[1].Pieces[1].Alive = false;
        play_.Board[1][1].OccupantSide = 0;
        // Together the sides hold 22 points, below the 30 that two rounds of victory squares worth
        // 15 can give by round 3, so the reader accepts them.
        play_.Sides[2].VictoryPoints = 7;
        play_.Sides[1].VictoryPoints = 15;
        position_.Round = 3;
        position_.Order = {2, 1};
        position_.OrderPosition = 1;
        position_.Phase = PhaseKind::Combat;
        position_.CurrentPiece = 2;
        // The top bit is set, so the round trip covers the whole unsigned 64-bit range.
        position_.RandomState = 0xFEDCBA9876543210ULL;
        position_.ComputerSides = {2};
        position_.Level = ComputerLevel::Hard;
        // Two attack records with different outcomes and lists of different lengths, compared
        // whole after the round trip.
        position_.Attacks = {{2, 2, 1, 1, 1, {4, 0}, AttackOutcome::DefenderKilled},
                             {3, 1, 2, 2, 1, {1, 2, 3, 0}, AttackOutcome::AttackerDamaged}};
    }

    testing::TemporaryFolder folder_;
    Scenario play_;
    SavedPosition position_;
};

TEST_F(SavedGameTest, ReadsBackWhatWasWritten) {
    const std::string text = WriteSavedGame(position_, play_);
    // rfind with position 0 checks that the text starts with the version 2 header line.
    EXPECT_EQ(text.rfind("Tessarok saved game 2\r\n", 0), 0u);
    const SavedGame game = ReadSavedGame(text);
    const SavedPosition& p = game.Position;
    EXPECT_EQ(p.InfFileName, "SCEN0001.INF");
    EXPECT_EQ(p.Files, position_.Files);
    // One entry each for the .INF, .DAT and .SQR files the reader recorded.
    EXPECT_EQ(p.Files.size(), 3u);
    EXPECT_EQ(p.Round, 3);
    EXPECT_EQ(p.Order, (std::vector<int>{2, 1}));
    EXPECT_EQ(p.OrderPosition, 1u);
    EXPECT_EQ(p.Phase, PhaseKind::Combat);
    EXPECT_EQ(p.CurrentPiece, 2);
    EXPECT_EQ(p.RandomState, 0xFEDCBA9876543210ULL);
    EXPECT_EQ(p.ComputerSides, (std::vector<int>{2}));
    EXPECT_EQ(p.Level, ComputerLevel::Hard);
    EXPECT_EQ(p.Attacks, position_.Attacks);
    const Scenario& s = *game.Play;
    EXPECT_EQ(s.Header.Name, "Two Rivers");
    EXPECT_EQ(s.Sides[1].VictoryPoints, 15);
    EXPECT_EQ(s.Sides[2].VictoryPoints, 7);
    const Piece& moved = s.Sides[1].Pieces[2];
    EXPECT_EQ(moved.X, 3);
    EXPECT_EQ(moved.Y, 2);
    EXPECT_TRUE(moved.Damaged && moved.Done && moved.Alive);
    EXPECT_EQ(moved.AttackStrength, 3);
    EXPECT_EQ(moved.MovementPointsLeft, 1);
    // The saved piece line carries a type number and no name, so the name comes from the piece
    // type in the embedded .DAT data.
    EXPECT_EQ(moved.Name, "Cavalry");
    EXPECT_FALSE(s.Sides[1].Pieces[1].Alive);
    EXPECT_EQ(s.Board[1][1].OccupantSide, 0);  // the dead piece's square is free
    EXPECT_EQ(s.Board[3][2].OccupantSide, 1);
    EXPECT_EQ(s.Board[3][2].OccupantPiece, 2);
    EXPECT_EQ(s.Board[2][1].OccupantSide, 0);  // where the moved piece stood
}

TEST_F(SavedGameTest, SavingTwiceWritesTheSameBytes) {
    const std::string first = WriteSavedGame(position_, play_);
    // Writing is deterministic, and reading then writing again gives the same bytes, so a load
    // loses and reorders nothing.
    EXPECT_EQ(WriteSavedGame(position_, play_), first);
    const SavedGame again = ReadSavedGame(first);
    EXPECT_EQ(WriteSavedGame(again.Position, *again.Play), first);
}

TEST_F(SavedGameTest, NeedsNoScenarioFiles) {
    const std::string text = WriteSavedGame(position_, play_);
    // With the scenario files gone from disk, the reader can only build the scenario from the
    // copies embedded in the text.
    for (const char* name : {"SCEN0001.INF", "SCEN0001.DAT", "SCEN0001.SQR"}) std::filesystem::remove(name);
    const SavedGame game = ReadSavedGame(text);
    EXPECT_EQ(game.Play->SquareTypes[3].Name, "Water");
    EXPECT_EQ(game.Play->PieceTypes[2].Picture[0], 102);
}

// The text with the first occurrence of what replaced.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    // A search text missing from the input is reported as a failure and the text comes back
    // unchanged, so a case cannot pass on an unedited file by accident.
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST_F(SavedGameTest, RefusesDamagedFilesWithTheirMessage) {
    const std::string good = WriteSavedGame(position_, play_);
    std::string noise;
    // 3000 bytes from a fixed formula, so every run feeds the same noise to the reader.
    for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
    const std::string pieceLine = "Piece 2 3 2 1 1 1";
    // The moved piece's line must appear as written, or the piece cases below would edit nothing.
    ASSERT_NE(good.find(pieceLine), std::string::npos);
    // Each case names itself, gives the whole text to read and a part of the message expected. The
    // board is 4 by 3 with a round limit of 12, so x 5 fails the board check, x 51 already fails
    // the 1 to 50 range, and Round 13 passes the limit.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "This is not a saved game of Tessarok."},
        {"binary noise", noise, "This is not a saved game of Tessarok."},
        {"noise after the first line", "Tessarok saved game 1\r\n" + noise, "The saved game is damaged: line 2"},
        {"truncated in the files", good.substr(0, good.size() / 2), "The saved game is damaged"},
        {"truncated before the end line", good.substr(0, good.size() - 5), "The saved game is damaged: it ends too early."},
        {"cut in the middle of a line", good.substr(0, good.size() - 2), "the file ends in the middle of a line"},
        {"wrong version line", Replaced(good, "saved game 2", "saved game one"), "line 1"},
        {"an older version", Replaced(good, "saved game 2", "saved game 0"), "the version is not known"},
        {"a newer version", Replaced(good, "saved game 2", "saved game 3"),
         "The game was saved by a newer version of Tessarok (format 3)."},
        {"a piece off the board", Replaced(good, pieceLine, "Piece 2 5 2 1 1 1"), "the piece is off the board"},
        {"a piece far off the board", Replaced(good, pieceLine, "Piece 2 51 2 1 1 1"), "is not a number from 1 to 50"},
        {"two pieces on one square", Replaced(good, pieceLine, "Piece 2 4 3 1 1 1"), "two pieces stand on one square"},
        {"a piece type that does not exist", Replaced(good, pieceLine, "Piece 7 3 2 1 1 1"),
         "the piece type does not exist"},
        {"a current piece past the side's pieces", Replaced(good, "\r\nCurrent 2\r\n", "\r\nCurrent 7\r\n"),
         "the current piece does not exist"},
        {"an order naming a side twice", Replaced(good, "Order 2 1", "Order 2 2"), "the order of the sides is wrong"},
        {"a draw out of range", Replaced(good, "1 2 3 0", "1 2 5 0"), "is not a number from 0 to 4"},
        {"a stray character in a file", Replaced(good, "\r\nFile ", "\r\nFile x"), "is not a number"},
        {"the computer playing a side that does not exist", Replaced(good, "Computer 2", "Computer 2 3"),
         "the computer plays a side that does not exist"},
        {"the computer's sides twice", Replaced(good, "Computer 2", "Computer 2 2"), "out of order"},
        {"a level that does not exist", Replaced(good, "\r\nLevel hard\r\n", "\r\nLevel expert\r\n"),
         "line 10, the computer's level is not easy, normal or hard"},
        {"no level in the second format", Replaced(good, "\r\nLevel hard\r\n", "\r\n"),
         "line 10, a \"Level\" line was expected"},
        {"a level in the first format", Replaced(good, "saved game 2", "saved game 1"),
         "line 10, a \"Sides\" line was expected"},
        {"something after the end", good + "More\r\n", "something follows the end"},
        {"a round past the limit", Replaced(good, "Round 3", "Round 13"), "past the round limit"},
        {"a file more than the count says", Replaced(good, "File ", "File 1 X\r\n00\r\nFile "),
         "The saved game is damaged"},
        // Two rounds of squares worth 15 give the two sides 30 at most (no
        // points for kills in this scenario).
        {"more points than the rounds before give", Replaced(good, "Side 15 ", "Side 24 "),
         "line 11, the sides hold more victory points than the game can have given by round 3"},
        {"negative points", Replaced(good, "Side 7 ", "Side -1 "), "\"-1\" is not a number from 0 to 257709834000"},
        {"points past 64 bits", Replaced(good, "Side 15 ", "Side 99999999999999999999 "), "is not a number from 0"},
        {"a file over the limit", good + std::string(LargestSavedGame + 1 - good.size(), ' '),
         "The saved game is larger than 16 MiB."},
    };
    // Each case must throw a SavedGameError whose message contains the expected part; any other
    // exception ends the test, and a case that reads without error is a failure.
    for (const auto& c : cases) {
        try {
            ReadSavedGame(c.text);
            ADD_FAILURE() << c.what << " was read";
        } catch (const SavedGameError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// A game saved before the computer's level was kept goes on at normal, the
// level every game was played at then, and is saved again in the new format.
TEST_F(SavedGameTest, AGameOfTheFirstFormatIsPlayedAtNormal) {
    const std::string now = WriteSavedGame(position_, play_);
    // The text is turned into the first format by lowering the version and deleting the Level
    // line; the rest stays as written.
    const SavedGame game =
        ReadSavedGame(Replaced(Replaced(now, "saved game 2", "saved game 1"), "\r\nLevel hard\r\n", "\r\n"));
    EXPECT_EQ(game.Position.Level, ComputerLevel::Normal);
    EXPECT_EQ(game.Position.ComputerSides, (std::vector<int>{2}));
    // Writing again uses format 2, so the result equals the original with only the level changed
    // from hard to normal.
    EXPECT_EQ(WriteSavedGame(game.Position, *game.Play), Replaced(now, "Level hard", "Level normal"));
}

TEST_F(SavedGameTest, PointsUpToWhatTheRoundsBeforeCanGiveAreRead) {
    // Raising 15 to 23 gives, with side 2's 7, exactly 30, the most two rounds of squares worth 15
    // can give, so the bound is inclusive; 24 in the refusal case gives 31.
    const SavedGame game = ReadSavedGame(Replaced(WriteSavedGame(position_, play_), "Side 15 ", "Side 23 "));
    EXPECT_EQ(game.Play->Sides[1].VictoryPoints + game.Play->Sides[2].VictoryPoints, 30);
}

// What the reader would refuse is refused before it is written, with the
// reader's reason.
TEST_F(SavedGameTest, AGameThatWouldNotLoadIsNotWritten) {
    // Gives the writer's error text, or "written" when WriteLoadableSavedGame returns without
    // throwing.
    const auto refusal = [&](const SavedPosition& position, const Scenario& play) {
        try {
            WriteLoadableSavedGame(position, play);
        } catch (const SavedGameError& error) {
            return std::string(error.what());
        }
        return std::string("written");
    };
    SavedPosition unreadable = position_;
    // The embedded .INF copy, not the one on disk, is what the writer reads back; its version 9.00
    // makes the reader's scenario error appear inside the writer's message.
    unreadable.Files["SCEN0001.INF"] = "Two Rivers\r\nVersion 9.00\r\n";
    EXPECT_EQ(refusal(unreadable, play_),
              "The saved game would not load. The scenario in the saved game cannot be read: The scenario can only be "
              "used with version 9.00 of Tessarok or higher.");
    Scenario tooRich = play_;
    // 24 plus side 2's 7 is 31, one past the 30 that two rounds of victory squares can give.
    tooRich.Sides[1].VictoryPoints = 24;
    EXPECT_NE(refusal(position_, tooRich).find("more victory points than the game can have given by round 3"),
              std::string::npos);
    EXPECT_EQ(refusal(position_, play_), "written");
}

// The .SQR file padded so that the saved game takes exactly the reader's
// limit: it is written and reads back; one byte more (a longer random state)
// is refused by the writer.
TEST_F(SavedGameTest, TheLargestFileTheReaderTakesIsWrittenAndOneByteMoreIsNot) {
    // So base below counts a one-digit random state, which is later widened to fill the leftover
    // bytes.
    position_.RandomState = 0;  // one digit
    const std::string sqr = position_.Files.at("SCEN0001.SQR");
    // For the 700-byte .SQR file this gives 1400 digits plus 22 two-character line ends, 1444 in
    // all.
    const auto hexSize = [](size_t bytes) { return 2 * bytes + 2 * ((bytes + 31) / 32); };  // digits and line ends
    const auto digits = [](size_t n) { return std::to_string(n).size(); };
    // The saved text without the .SQR file's hex body and its size digits; every other part keeps
    // its length as the file grows.
    const size_t base = WriteSavedGame(position_, play_).size() - hexSize(sqr.size()) - digits(sqr.size());
    // Each byte costs about 2 plus 2/32 characters, so this estimate starts near the answer; the
    // two loops then move it to the largest size whose total still fits.
    size_t padded = (LargestSavedGame - base) / 2 - (LargestSavedGame - base) / 33;
    while (base + hexSize(padded + 1) + digits(padded + 1) <= LargestSavedGame) ++padded;
    while (base + hexSize(padded) + digits(padded) > LargestSavedGame) --padded;
    // Zero bytes pad the .SQR copy to that size and leave its first bytes as they were.
    position_.Files["SCEN0001.SQR"] = sqr + std::string(padded - sqr.size(), '\0');
    // The characters still free are fewer than one more byte would cost: 2 digits, 2 for a new
    // line end and 1 for a longer size, so at most 4.
    const size_t left = LargestSavedGame - (base + hexSize(padded) + digits(padded));
    ASSERT_LE(left, 4u);
    position_.RandomState = 1;
    // 10 to the power of left has left + 1 digits, replacing the single digit of 0 and filling the
    // text to exactly the limit.
    for (size_t i = 0; i < left; ++i) position_.RandomState *= 10;

    const std::string largest = WriteLoadableSavedGame(position_, play_);
    ASSERT_EQ(largest.size(), LargestSavedGame);
    const SavedGame back = ReadSavedGame(largest);
    EXPECT_EQ(back.Position.Files, position_.Files);
    EXPECT_EQ(back.Position.RandomState, position_.RandomState);

    // One more digit puts the text one byte over the limit, and WriteSavedGame itself refuses it,
    // giving the byte count.
    position_.RandomState *= 10;
    try {
        WriteSavedGame(position_, play_);
        ADD_FAILURE() << "written";
    } catch (const SavedGameError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The saved game would take 16777217 bytes, and no saved game over 16 MiB (16777216 bytes) can be "
                  "loaded.");
    }
}

// Logs MaxAttackLog + 5 records with rounds counting up from 1. The log keeps MaxAttackLog of them
// by dropping the oldest, so the first kept is round 6 and the last is round MaxAttackLog + 5.
TEST(AttackLog, KeepsTheNewestAttacks) {
    std::vector<AttackRecord> log;
    for (int i = 1; i <= static_cast<int>(MaxAttackLog) + 5; ++i)
        LogAttack(log, {static_cast<uint16_t>(i), 1, 1, 2, 1, {0, 0}, AttackOutcome::NobodyHit});
    ASSERT_EQ(log.size(), MaxAttackLog);
    EXPECT_EQ(log.front().Round, 6);
    EXPECT_EQ(log.back().Round, MaxAttackLog + 5);
}

}  // namespace
}  // namespace tessarok
