/*
 * Tests what LoadScenario puts on the text screen. A board that is too wide makes the loader
 * switch the screen from graphics back to text, write a report, log one sound and end by throwing
 * ProgramExit with code 0. A good load with ReaderProgram::Orvane writes its progress lines to
 * text rows.
 */
#include <gtest/gtest.h>

#include "platform/ProgramExit.h"
#include "services/ErrorReport.h"
#include "services/Library.h"
#include "tests/ScenarioSamples.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::TextRow;

std::string Trim(std::string row) {
    // On an all-space row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
    // is erased and "" comes back, as row 2 expects.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

TEST(LoadScenario, AFailureEndsWithTheReportAndTheErrorSignal) {
    testing::TemporaryFolder folder;
    testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF");
    testing::WriteFile("SCEN0001.INF", testing::ReplaceLine(testing::ReadFile("SCEN0001.INF"), 9, "51"));
    ScriptedPlatform platform(Script{}, ".");
    Library library(platform);
    StartLibrary(library);
    // Graphics mode is set first so the test can show that the report turns the screen back to
    // text.
    platform.setGraphicsMode();
    auto scenario = std::make_unique<Scenario>();
    // Stays -1 if no ProgramExit is thrown, so the check below fails when the loader returns
    // normally.
    int code = -1;
    try {
        LoadScenario(library, *scenario, "SCEN0001.INF", ReaderProgram::Game);
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(platform.displayMode(), DisplayMode::Text);
    EXPECT_EQ(Trim(TextRow(platform, 1)), "An error has occurred:");
    EXPECT_EQ(Trim(TextRow(platform, 2)), "");
    EXPECT_EQ(Trim(TextRow(platform, 3)), "Board is too wide.");
    EXPECT_EQ(platform.textCells()[0].attribute, 0x1B);
    EXPECT_EQ(platform.cursorRow(), 5);
    // The platform logs the report's sound to sound.log, and exactly one line is expected there.
    EXPECT_EQ(testing::ReadFile("sound.log"), "5000 500\n");
}

TEST(LoadScenario, ProgressGoesToTheTextScreen) {
    testing::TemporaryFolder folder;
    testing::WriteScenarioFiles(testing::SmallScenario(), "SCEN0001.INF");
    ScriptedPlatform platform(Script{}, ".");
    Library library(platform);
    auto scenario = std::make_unique<Scenario>();
    // Orvane selects the editor's heading, "Tessarok Editor", on row 1, and the victory-square
    // line has reached row 19 by the end.
    LoadScenario(library, *scenario, "SCEN0001.INF", ReaderProgram::Orvane);
    EXPECT_EQ(Trim(TextRow(platform, 1)), "Tessarok Editor");
    EXPECT_EQ(Trim(TextRow(platform, 2)), "");
    EXPECT_EQ(Trim(TextRow(platform, 3)), "Please wait... Loading Data.");
    EXPECT_EQ(Trim(TextRow(platform, 19)), "Loading victory square information.");
    EXPECT_EQ(scenario->Header.Name, "Two Rivers");
}

}  // namespace
}  // namespace tessarok
