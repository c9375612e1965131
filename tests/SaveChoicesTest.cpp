/*
 * Tests the scenario editor's save decisions. It checks which four-character IDs a new scenario
 * may take given the files already present, and the wording of each refusal. It also checks which
 * data-name line and which INF file a save writes, for in-place edits and for new scenarios with
 * shared or own data files. The remaining tests cover which side is found without pieces and what
 * the game's reader says about scenario files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/ScenarioReader.h"
#include "scenedit/SaveChoices.h"
#include "scenedit/ScenarioInfo.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

TEST(NewScenarioId, OnlyFourLettersOrDigitsOfNoExistingScenario) {
    testing::TemporaryFolder folder;
    // These four files mark IDs 0001, AB12, 0002 and QQ77 as taken, from an upper- and a lowercase
    // INF, a DAT and a lowercase sqr.
    testing::WriteFile("SCEN0001.INF", "x");
    testing::WriteFile("scenab12.inf", "x");  // found whatever the case
    testing::WriteFile("SCEN0002.DAT", "x");  // another scenario's data files count too
    testing::WriteFile("scenqq77.sqr", "x");
    const struct {
        const char* id;
        IdCheck check;
    } cases[] = {
        {"AB34", IdCheck::Accepted},
        {"zz99", IdCheck::Accepted},
        {"AB1", IdCheck::WrongLength},
        {"", IdCheck::WrongLength},
        {"ABCDE", IdCheck::WrongLength},
        {"A/12", IdCheck::NotLettersAndDigits},
        {"A.12", IdCheck::NotLettersAndDigits},
        {"AB 2", IdCheck::NotLettersAndDigits},
        {"..\\a", IdCheck::NotLettersAndDigits},
        {"AB*2", IdCheck::NotLettersAndDigits},
        {"\x82" "AB2", IdCheck::NotLettersAndDigits},
        {"0001", IdCheck::Exists},
        {"AB12", IdCheck::Exists},
        {"ab12", IdCheck::Exists},
        {"aB12", IdCheck::Exists},
        {"0002", IdCheck::Exists},
        {"QQ77", IdCheck::Exists},
    };
    // The ID is the failure message, so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(CheckNewScenarioId(c.id), c.check) << c.id;
}

TEST(NewScenarioId, RefusalsSpeakInOneStyle) {
    EXPECT_EQ(IdRefusal(IdCheck::WrongLength), "The ID must be four characters long.");
    EXPECT_EQ(IdRefusal(IdCheck::Exists), "That scenario ID already exists.  Please choose another.");
    EXPECT_EQ(IdRefusal(IdCheck::NotLettersAndDigits), "The ID must be made of letters and digits only.");
    EXPECT_EQ(IdRefusal(IdCheck::Accepted), "");
}

// In place, the loaded name is kept and the loaded INF is overwritten. A new scenario goes to
// SCENAB12.INF and writes "default" for its own copies. When it shares files, a loaded "default"
// becomes the old ID SCEN0007, while a named base SCEN0003 is kept.
TEST(SaveChoices, DataNameLineAndTarget) {
    ScenarioHeader byDefault;
    byDefault.InfFileName = "SCEN0007.INF";
    byDefault.DataName = "default";
    ScenarioHeader byName;
    byName.InfFileName = "SCEN0007.INF";
    byName.DataName = "SCEN0003";
    const struct {
        const char* what;
        const ScenarioHeader& loaded;
        bool isNew, share;
        const char* line;
        const char* target;
    } cases[] = {
        {"edited in place, loaded with default", byDefault, false, true, "default", "SCEN0007.INF"},
        {"edited in place, loaded with a base name", byName, false, true, "SCEN0003", "SCEN0007.INF"},
        {"new, own copies", byDefault, true, false, "default", "SCENAB12.INF"},
        {"new from a base name, own copies", byName, true, false, "default", "SCENAB12.INF"},
        {"new, shared, old said default", byDefault, true, true, "SCEN0007", "SCENAB12.INF"},
        {"new, shared, old named its files", byName, true, true, "SCEN0003", "SCENAB12.INF"},
    };
    for (const auto& c : cases) {
        SaveState state;
        state.NewScenario = c.isNew;
        state.NewInfFileName = c.isNew ? "SCENAB12.INF" : "";
        state.ShareOldFiles = c.share;
        // The state must agree with the header's own DataName for the choices to match.
        state.LoadedWithDefaultDataName = c.loaded.DataName == "default";
        EXPECT_EQ(DataNameLine(c.loaded, state), c.line) << c.what;
        EXPECT_EQ(SaveTargetFile(c.loaded, state), c.target) << c.what;
    }
}

TEST(SaveChoices, ABaseNameOfTheScenariosOwnIdStaysABaseName) {
    // Only a loaded "default" is written back as "default".
    ScenarioHeader h;
    h.InfFileName = "SCEN0001.INF";
    h.DataName = "SCEN0001";
    EXPECT_EQ(DataNameLine(h, SaveState{}), "SCEN0001");
}

TEST(SaveChoices, SideWithoutPieces) {
    Scenario s = testing::SmallScenario();
    // 0 means every side has pieces.
    EXPECT_EQ(SideWithoutPieces(s), 0);
    s.SideCount = 3;
    // Raising SideCount exposes side 3, which the sample leaves without pieces.
    EXPECT_EQ(SideWithoutPieces(s), 3);
    s.Sides[2].PieceCount = 0;
    // With sides 2 and 3 both empty, the lower one is reported.
    EXPECT_EQ(SideWithoutPieces(s), 2);
}

TEST(SaveChoices, TheGameReaderNamesTheSquareItRefuses) {
    testing::TemporaryFolder folder;
    Scenario s = testing::SmallScenario();
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    EXPECT_EQ(GameReaderRefusal("SCEN0001.INF"), "");
    s.PlacePiece(2, 1, 1, 2, 1);  // onto side 1's cavalry
    testing::WriteScenarioFiles(s, "SCEN0001.INF");
    const std::string refusal = GameReaderRefusal("SCEN0001.INF");
    // The refusal names the shared square as "2, 1".
    EXPECT_NE(refusal.find("Two pieces stand on 2, 1"), std::string::npos) << refusal;
    // A missing file gets a fixed sentence naming it.
    EXPECT_EQ(GameReaderRefusal("SCEN0009.INF"), "The scenario file SCEN0009.INF cannot be read.");
}

}  // namespace
}  // namespace tessarok
