#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "game/GameRules.h"
#include "game/SavedGame.h"
#include "platform/ProgramExit.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;

// Two lines of five pieces that cannot move, face to face across a 6 by 5
// field, with a forest and a victory square under each line: every combat
// phase attacks, and the draws decide who is damaged, killed and scores.
Scenario Skirmish() {
    Scenario s = testing::SmallScenario();
    s.Header.Name = "Skirmish";
    s.Header.RoundLimit = 6;
    s.Header.CombatVictoryPoints = 4;
    s.Rules = {false, true, true, true};
    s.BoardWidth = 6;
    s.BoardHeight = 5;
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y) s.Board[x][y] = BoardSquare{1, false, 0, 0};
    s.Board[4][3].Type = 2;  // forest under the middle of the south line
    s.PieceTypes[1] = {"Spear", 0, 1, 3, 4, {}};
    s.PieceTypes[2] = {"Horse", 0, 1, 4, 3, {}};
    for (int t = 1; t <= 2; ++t) s.PieceTypes[t].Picture.fill(static_cast<uint8_t>(100 + t));
    for (int side = 1; side <= 2; ++side) s.Sides[side].PieceCount = 0;
    for (int i = 1; i <= 5; ++i) {
        s.Sides[1].PieceCount = s.Sides[2].PieceCount = static_cast<uint8_t>(i);
        s.PlacePiece(1, i, 1 + i % 2, 3, i);
        s.PlacePiece(2, i, 2 - i % 2, 4, i);
    }
    s.VictorySquareCount = 2;
    s.VictorySquares[1] = {3, 3, 2};
    s.VictorySquares[2] = {4, 4, 3};
    s.Board[3][3].IsVictorySquare = s.Board[4][4].IsVictorySquare = true;
    return s;
}

struct GameRun {
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Game> game;
    int status = -1;  // the exit code, or -1 when the script ran out
};

// The game with the script, from the title on, or with --resume.
// A level names --level; without one the game has the default, or a resumed game's.
GameRun PlayGame(const std::string& script, bool resume, std::vector<int> computerSides = {},
                 std::optional<ComputerLevel> level = std::nullopt) {
    GameRun run;
    run.platform = std::make_unique<ScriptedPlatform>(ParseScript("time 10:00:00\n" + script), ".");
    GameOptions options;
    options.Resume = resume;
    options.ComputerSides = std::move(computerSides);
    if (level) {
        options.Level = *level;
        options.LevelGiven = true;
    }
    run.game = std::make_unique<Game>(*run.platform, options);
    try {
        run.game->RunGame();
    } catch (const ProgramExit& exit) {
        run.status = exit.code;
    } catch (const ScriptExhausted&) {
    }
    return run;
}

constexpr const char* kOpening = "key Enter\nchar 1\nkey Enter\nkey Enter\n";

// One side's turn: Esc ends its movement phase (its pieces cannot move), and
// each piece attacks an enemy next to it with one of the six keys. Whatever the
// draws leave, the same keys do the same in every run in the same state.
std::string Turns(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) {
        keys += "key Esc\n";
        for (int piece = 0; piece < 5; ++piece) keys += "key Right\nkey Left\nkey PgUp\nkey PgDn\nkey Home\nkey End\n";
    }
    return keys;
}

// The rest of the game, with the screen after every key.
std::string Tail(const std::string& prefix) {
    std::string keys = Turns(10);
    std::string script;
    int n = 0;
    size_t at = 0;
    while (at < keys.size()) {
        const size_t end = keys.find('\n', at);
        script += keys.substr(at, end - at + 1) + "screen " + prefix + std::to_string(n++) + ".bin\n";
        at = end + 1;
    }
    for (int i = 0; i < 12; ++i) script += "key Enter\nscreen " + prefix + std::to_string(n++) + ".bin\n";
    return script + "char n\n";
}

int ScreensIn(const std::string& prefix) {
    int n = 0;
    while (std::filesystem::exists(prefix + std::to_string(n) + ".bin")) ++n;
    return n;
}

class SaveResumeTest : public ::testing::Test {
protected:
    void SetUp() override { testing::WriteScenarioFiles(Skirmish(), "SCEN0001.INF"); }
    testing::TemporaryFolder folder_;
};

// Plays the game three times: never saved, saved after the keys before, and
// resumed from that save; the keys after it are the same in all three.
// The computer may play some sides from the start; the resumed game has them
// from the save.
void ExpectExactContinuation(const std::string& before, const std::string& phase,
                             const std::vector<int>& computerSides = {}) {
    const GameRun plain = PlayGame(kOpening + before + Tail("plain"), false, computerSides);
    const GameRun saving = PlayGame(kOpening + before + "key F5\nscreen saved.bin\nkey Enter\n" + Tail("unbroken"), false,
                                    computerSides);
    const std::string save = ReadFile(SaveFileName);
    ASSERT_NE(save.find("\r\nRound 3\r\n"), std::string::npos) << save.substr(0, 200);
    ASSERT_NE(save.find(" " + phase + "\r\n"), std::string::npos) << save.substr(0, 200);
    ASSERT_EQ(save.find("\r\nAttacks 0\r\n"), std::string::npos);  // the draws so far matter
    const GameRun resumed = PlayGame(Tail("resumed"), true);

    const int screens = ScreensIn("unbroken");
    ASSERT_GT(screens, 100);
    ASSERT_EQ(ScreensIn("resumed"), screens);
    bool totalsShown = false;
    for (int i = 0; i < screens; ++i) {
        const std::string unbroken = ReadFile("unbroken" + std::to_string(i) + ".bin");
        ASSERT_EQ(ReadFile("resumed" + std::to_string(i) + ".bin"), unbroken) << "screen " << i;
        ASSERT_EQ(ReadFile("plain" + std::to_string(i) + ".bin"), unbroken) << "screen " << i;
        totalsShown = totalsShown || static_cast<uint8_t>(unbroken[100 * 320 + 5]) == 1;
    }
    EXPECT_TRUE(totalsShown);
    for (int side = 1; side <= 2; ++side) {
        EXPECT_EQ(resumed.game->PlayedScenario().Sides[side].VictoryPoints,
                  saving.game->PlayedScenario().Sides[side].VictoryPoints);
        EXPECT_EQ(resumed.game->PlayedScenario().Sides[side].VictoryPoints,
                  plain.game->PlayedScenario().Sides[side].VictoryPoints);
    }
    EXPECT_EQ(resumed.game->State().AttackLog, saving.game->State().AttackLog);
    EXPECT_EQ(resumed.status, 0);
    EXPECT_GT(resumed.game->State().AttackLog.back().Round, 3);  // the draws after the save matter too
}

TEST_F(SaveResumeTest, AGameSavedInAMovementPhaseEndsExactlyAsTheUnbrokenOne) {
    ExpectExactContinuation(Turns(4), "Movement");
}

TEST_F(SaveResumeTest, AGameSavedInACombatPhaseEndsExactlyAsTheUnbrokenOne) {
    ExpectExactContinuation(Turns(4) + "key Esc\n", "Combat");
}

TEST_F(SaveResumeTest, AGameWithTheComputerPlayingASideEndsExactlyAsTheUnbrokenOne) {
    ExpectExactContinuation(Turns(2), "Movement", {2});
}

// The saved level holds unless the command line names one.
TEST_F(SaveResumeTest, AResumedGameKeepsItsLevelUnlessOneIsGiven) {
    PlayGame(kOpening + Turns(2) + "key F5\nkey Enter\n", false, {2}, ComputerLevel::Hard);
    EXPECT_NE(ReadFile(SaveFileName).find("\r\nLevel hard\r\n"), std::string::npos);
    EXPECT_EQ(PlayGame("", true).game->ComputerLevelInPlay(), ComputerLevel::Hard);
    EXPECT_EQ(PlayGame("", true, {}, ComputerLevel::Easy).game->ComputerLevelInPlay(), ComputerLevel::Easy);
}

void ExpectScreenLike(const std::string& dump, const std::string& reference) {
    testing::ExpectScreenLike(ReadFile(dump), std::filesystem::path(TESSAROK_REFERENCES_DIR) / reference);
}

TEST_F(SaveResumeTest, TheStateOfPlayInTheMovementPhase) {
    const GameRun run = PlayGame(std::string(kOpening) + "screen before.bin\nkey F3\nscreen state.bin\nkey Esc\n"
                                 "screen after.bin\nkey Esc\n",
                                 false);
    ExpectScreenLike("state.bin", "state_of_play_movement.png");
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
    EXPECT_EQ(run.game->State().Phase, PhaseKind::Combat);  // the Esc after it ended the phase
}

TEST_F(SaveResumeTest, TheStateOfPlayInTheCombatPhaseWithTheOdds) {
    // The first side's movement ends; its first piece attacks; then the screen.
    const GameRun run = PlayGame(std::string(kOpening) + "key Esc\nkey Right\nkey Left\nscreen before.bin\n"
                                 "key F3\nscreen state.bin\nclick 100 100\nscreen after.bin\n",
                                 false);
    ASSERT_EQ(run.game->State().AttackLog.size(), 1u);
    ExpectScreenLike("state.bin", "state_of_play_combat.png");
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
}

TEST_F(SaveResumeTest, TheStateOfPlayTurnsItsPages) {
    PlayGame(std::string(kOpening) + "key Esc\nkey Right\nkey Left\nscreen before.bin\nkey F3\nscreen first.bin\n"
             "key PgUp\nscreen stays.bin\nkey PgDn\nscreen second.bin\nkey PgDn\nscreen last.bin\nkey PgUp\n"
             "screen back.bin\nkey Enter\nscreen after.bin\n",
             false);
    EXPECT_EQ(ReadFile("stays.bin"), ReadFile("first.bin"));
    EXPECT_NE(ReadFile("second.bin"), ReadFile("first.bin"));
    EXPECT_EQ(ReadFile("last.bin"), ReadFile("second.bin"));
    EXPECT_EQ(ReadFile("back.bin"), ReadFile("first.bin"));
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
}

// Whether a message box stands over the screen (its frame's fill).
bool MessageBoxShown(const std::string& dump) { return static_cast<uint8_t>(ReadFile(dump)[11 * 320 + 11]) == 125; }

TEST_F(SaveResumeTest, F5SavesAndSaysSo) {
    PlayGame(std::string(kOpening) + "key Right\nscreen before.bin\nkey F5\nscreen box.bin\nkey Enter\n"
             "screen after.bin\n",
             false);
    EXPECT_TRUE(MessageBoxShown("box.bin"));
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
    const std::string once = ReadFile(SaveFileName);
    EXPECT_NE(once.find("\r\nRound 1\r\n"), std::string::npos);
    // The same moment saved twice over gives the same bytes.
    PlayGame(std::string(kOpening) + "key Right\nkey F5\nkey Enter\nkey F5\nkey Enter\n", false);
    EXPECT_EQ(ReadFile(SaveFileName), once);
}

TEST_F(SaveResumeTest, F9GoesBackToTheSavedGame) {
    // Saved at the start; then the first side's movement ends and the second's
    // first piece... whatever came after, F9 brings back the saved moment.
    const GameRun run = PlayGame(std::string(kOpening) + "key F5\nkey Enter\nscreen saved.bin\nkey Esc\n"
                                 "key Right\nkey Left\nkey F9\nscreen question.bin\nchar y\nscreen loaded.bin\n",
                                 false);
    EXPECT_TRUE(MessageBoxShown("question.bin"));
    EXPECT_EQ(ReadFile("loaded.bin"), ReadFile("saved.bin"));
    EXPECT_TRUE(run.game->State().AttackLog.empty());
    EXPECT_EQ(run.game->State().Phase, PhaseKind::Movement);
}

TEST_F(SaveResumeTest, F9AnsweredNoChangesNothing) {
    const GameRun run = PlayGame(std::string(kOpening) + "key F5\nkey Enter\nkey Esc\nkey Right\nkey Left\n"
                                 "screen before.bin\nkey F9\nchar n\nscreen after.bin\n",
                                 false);
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
    EXPECT_EQ(run.game->State().AttackLog.size(), 1u);
}

// A damaged file is refused with its message, and the game goes on as it was;
// the file is left as it is.
TEST_F(SaveResumeTest, F9RefusesADamagedSave) {
    PlayGame(std::string(kOpening) + "key F5\nkey Enter\n", false);
    const std::string good = ReadFile(SaveFileName);
    std::string noise(4000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 % 251);
    std::string offBoard = good;
    offBoard.replace(offBoard.find("\r\nPiece 2 3 1 "), 16, "\r\nPiece 2 9 1 ");
    for (const std::string& damaged :
         {good.substr(0, good.size() / 3), "Tessarok saved game 7\r\n" + good.substr(good.find('\n') + 1), offBoard,
          noise}) {
        testing::WriteFile(SaveFileName, damaged);
        const GameRun run = PlayGame(std::string(kOpening) + "key Esc\nkey Right\nkey Left\nscreen before.bin\n"
                                     "key F9\nchar y\nscreen refused.bin\nkey Enter\nscreen after.bin\n",
                                     false);
        EXPECT_TRUE(MessageBoxShown("refused.bin"));
        EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
        EXPECT_EQ(run.game->State().AttackLog.size(), 1u);
        EXPECT_EQ(ReadFile(SaveFileName), damaged);
    }
}

TEST_F(SaveResumeTest, ResumeSkipsTheTitleAndTheList) {
    PlayGame(std::string(kOpening) + "key Esc\nkey Right\nkey F5\nkey Enter\nscreen saved.bin\n", false);
    // Without the scenario's files: the saved game carries them.
    for (const char* name : {"SCEN0001.INF", "SCEN0001.DAT", "SCEN0001.SQR"}) std::filesystem::remove(name);
    const GameRun run = PlayGame("screen resumed.bin\n", true);
    EXPECT_EQ(ReadFile("resumed.bin"), ReadFile("saved.bin"));
    EXPECT_EQ(run.game->State().Phase, PhaseKind::Combat);
    EXPECT_EQ(run.game->State().AttackLog.size(), 1u);
}

TEST_F(SaveResumeTest, ResumeWithoutAUsableSaveStartsAsUsual) {
    for (const std::string& damaged : {std::string(), std::string("Tessarok saved game 2\r\n")}) {
        if (damaged.empty())
            std::filesystem::remove(SaveFileName);
        else
            testing::WriteFile(SaveFileName, damaged);
        const GameRun run = PlayGame("screen refused.bin\nkey Enter\nscreen title.bin\n" + std::string(kOpening) +
                                         "screen board.bin\n",
                                     true);
        EXPECT_TRUE(MessageBoxShown("refused.bin"));
        EXPECT_FALSE(MessageBoxShown("title.bin"));
        EXPECT_EQ(run.game->PlayedScenario().Header.Name, "Skirmish");
        EXPECT_EQ(run.game->State().CurrentRound, 1);
    }
}

TEST_F(SaveResumeTest, AFailedSaveSaysSoAndPlayGoesOn) {
    std::filesystem::create_directory(SaveFileName);  // nothing can be renamed over a folder
    const GameRun run = PlayGame(std::string(kOpening) + "screen before.bin\nkey F5\nscreen box.bin\nkey Enter\n"
                                 "screen after.bin\nkey Esc\n",
                                 false);
    EXPECT_TRUE(MessageBoxShown("box.bin"));
    EXPECT_NE(ReadFile("box.bin"), ReadFile("before.bin"));
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
    EXPECT_TRUE(std::filesystem::is_directory(SaveFileName));
    EXPECT_EQ(run.game->State().Phase, PhaseKind::Combat);  // the Esc after it ended the movement
}

// A scenario whose files make a saved game over the reader's limit: F5 says
// why it saves nothing, the earlier save stays whole, and play goes on.
TEST_F(SaveResumeTest, ASaveTooLargeToLoadIsNotWritten) {
    PlayGame(std::string(kOpening) + "key F5\nscreen saved.bin\nkey Enter\n", false);
    const std::string earlier = ReadFile(SaveFileName);
    std::filesystem::resize_file("SCEN0001.SQR", LargestSavedGame / 2);  // as hexadecimal, more than the limit
    const GameRun run = PlayGame(std::string(kOpening) + "screen before.bin\nkey F5\nscreen refused.bin\nkey Enter\n"
                                 "screen after.bin\nkey Esc\n",
                                 false);
    EXPECT_TRUE(MessageBoxShown("refused.bin"));
    EXPECT_NE(ReadFile("refused.bin"), ReadFile("saved.bin"));  // not "Game saved."
    EXPECT_EQ(ReadFile("after.bin"), ReadFile("before.bin"));
    EXPECT_EQ(ReadFile(SaveFileName), earlier);
    EXPECT_EQ(run.game->State().Phase, PhaseKind::Combat);
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(SaveFileName + std::string(".")), std::string::npos)
            << "a temporary file is left: " << entry.path();
}

// Ten squares worth 65535 under the pieces, kills worth 65535: a game resumed
// in its last round, the points near the most it can hold, ends after that
// round with the totals past 32 bits; a game without a limit ends there too.
TEST_F(SaveResumeTest, TheLastRoundWithPointsAtTheLimits) {
    for (const int limit : {LastRound, 0}) {
        SCOPED_TRACE(limit);
        Scenario s = Skirmish();
        s.Header.RoundLimit = static_cast<uint16_t>(limit);
        s.Header.CombatVictoryPoints = 65535;
        s.VictorySquareCount = 0;
        for (int y = 1; y <= 5; ++y)
            for (const int x : {3, 4}) {
                s.VictorySquares[++s.VictorySquareCount] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 65535};
                s.Board[x][y].IsVictorySquare = true;
            }
        testing::WriteScenarioFiles(s, "SCEN0001.INF");
        PlayGame(std::string(kOpening) + "key F5\nkey Enter\n", false);
        const VictoryPointTotal most = MostVictoryPoints(s, LastRound);
        const VictoryPointTotal first = most / 2, second = most - first;
        std::string save = ReadFile(SaveFileName);
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"\r\nRound 1\r\n", "\r\nRound 65535\r\n"},
              {"\r\nSide 0 0 0 5\r\n", "\r\nSide " + std::to_string(first) + " 0 0 5\r\n"},
              {"\r\nSide 0 0 0 5\r\n", "\r\nSide " + std::to_string(second) + " 0 0 5\r\n"}}) {
            ASSERT_NE(save.find(from), std::string::npos) << from;
            save.replace(save.find(from), from.size(), to);
        }
        testing::WriteFile(SaveFileName, save);
        // Both sides end both phases at once: nobody is killed, each holds five squares.
        const GameRun run = PlayGame("key Esc\nkey Esc\nkey Esc\nkey Esc\nscreen limit.bin\nkey Enter\n"
                                     "screen totals.bin\nkey Enter\nchar n\n",
                                     true);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(MessageBoxShown("limit.bin"));
        const std::string totals = ReadFile("totals.bin");
        EXPECT_EQ(static_cast<uint8_t>(totals[100 * 320 + 5]), 1);
        // Side 1's twelve digits end before its share (" 50", first a blank at x = 228).
        int pastTheirColumn = 0, inTheirColumn = 0;
        for (int y = 48; y < 64; ++y)
            for (int x = 130; x < 236; ++x)
                (x < 226 ? inTheirColumn : pastTheirColumn) += static_cast<uint8_t>(totals[y * 320 + x]) == 9;
        EXPECT_GT(inTheirColumn, 0);
        EXPECT_EQ(pastTheirColumn, 0);
        EXPECT_TRUE(run.game->State().RoundLimitReached);
        EXPECT_EQ(run.game->State().CurrentRound, LastRound + 1);
        EXPECT_EQ(run.game->PlayedScenario().Sides[1].VictoryPoints, first + 5 * 65535);
        EXPECT_EQ(run.game->PlayedScenario().Sides[2].VictoryPoints, second + 5 * 65535);
        EXPECT_GT(first, std::numeric_limits<int32_t>::max());
    }
}

TEST_F(SaveResumeTest, TheSameScenarioAgainAfterAResumedGameComesFromTheSave) {
    PlayGame(std::string(kOpening) + "key F5\nkey Enter\n", false);
    for (const char* name : {"SCEN0001.INF", "SCEN0001.DAT", "SCEN0001.SQR"}) std::filesystem::remove(name);
    // Quit, the totals, play again, the same scenario: its description page.
    const GameRun run = PlayGame("key Alt-X\nchar y\nkey Enter\nchar y\nchar y\ntext description.txt\nkey Enter\n", true);
    EXPECT_EQ(run.status, -1);  // still playing: no load error ended the program
    EXPECT_NE(ReadFile("description.txt").find("Skirmish"), std::string::npos);
    EXPECT_EQ(run.game->State().CurrentRound, 1);
}

}  // namespace
}  // namespace tessarok
