#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/Invariants.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"
#include "tools/RandomInput.h"

namespace tessarok {
namespace {

// A folder with our bundled scenarios, as a player's would be.
class RandomInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(TESSAROK_SCENARIOS_DIR))
            if (entry.path().extension() == ".INF" || entry.path().extension() == ".DAT" ||
                entry.path().extension() == ".SQR")
                std::filesystem::copy_file(entry.path(), folder_.path() / entry.path().filename());
    }
    RandomRunReport Run(RandomProgram program, uint64_t seed) {
        const RandomRunReport r = RunRandomInput(program, seed, 20000, folder_.path());
        std::cout << "[ random    ] " << r.events << " events, " << r.runs << " runs, " << r.screens
                  << " distinct screens, up to round " << r.highestRound << ", " << r.saves
                  << " saves read back\n";
        EXPECT_FALSE(r.failed) << r.failure << "\nreplay with: tessarok-headless PROGRAM "
                               << r.reproduction.string();
        EXPECT_EQ(r.events, 20000);
        return r;
    }
    testing::TemporaryFolder folder_;
};

TEST_F(RandomInputTest, TheGameSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Game, 20261212);
    // It got past the title and the list into games, and played rounds.
    EXPECT_GE(r.screens, 20u);
    EXPECT_GE(r.highestRound, 3);
}

TEST_F(RandomInputTest, SundrelSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Sundrel, 20261212);
    EXPECT_EQ(r.screens, 8u);  // every combination of the three switches
    EXPECT_GT(r.runs, 100);
}

TEST_F(RandomInputTest, OrvaneSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Orvane, 20261212);
    // Both modes, the forms, the help pages and the dialogs were reached, and
    // saved files were read back.
    EXPECT_GE(r.screens, 50u);
    EXPECT_GE(r.saves, 1);
}

TEST_F(RandomInputTest, PellitonSurvivesTwentyThousandRandomEvents) {
    const RandomRunReport r = Run(RandomProgram::Pelliton, 20261212);
    // It drew, switched kinds, opened forms, dialogs and help, and saved.
    EXPECT_GE(r.screens, 50u);
    EXPECT_GT(r.runs, 1);
}

TEST(RandomScript, IsReproducibleAndReplaysFromALine) {
    const std::string all = RandomScript(RandomProgram::Game, 5, 300);
    EXPECT_EQ(all, RandomScript(RandomProgram::Game, 5, 300));
    EXPECT_NE(all, RandomScript(RandomProgram::Game, 6, 300));
    const std::string tail = RandomScript(RandomProgram::Game, 5, 300, 101);
    const size_t line101 = [&] {
        size_t at = 0;
        for (int i = 1; i < 101; ++i) at = all.find('\n', at) + 1;
        return at;
    }();
    EXPECT_EQ(tail, all.substr(0, all.find('\n') + 1) + all.substr(line101));
    EXPECT_NO_THROW(ParseScript(all));
}

TEST(CheckInvariants, FindsWhatIsWrong) {
    auto s = std::make_unique<Scenario>(testing::SmallScenario());
    EXPECT_EQ(CheckInvariants(*s), "");
    s->Board[1][1].OccupantSide = 0;  // a live piece its cell does not name
    EXPECT_NE(CheckInvariants(*s), "");
    s->Board[1][1].OccupantSide = 1;
    s->Sides[1].Pieces[1].Alive = false;  // an occupant without its live piece
    EXPECT_NE(CheckInvariants(*s), "");
    s->Sides[1].Pieces[1].Alive = true;
    s->Board[4][1].IsVictorySquare = true;  // a flag on a square not listed
    EXPECT_NE(CheckInvariants(*s), "");
    s->Board[4][1].IsVictorySquare = false;
    s->Board[2][3].Type = 9;
    EXPECT_NE(CheckInvariants(*s), "");
    s->Board[2][3].Type = 1;
    EXPECT_EQ(CheckInvariants(*s), "");
}

}  // namespace
}  // namespace tessarok
