/*
 * Checks the program-wide Library. StartLibrary sets up the text display, mouse, keyboard and
 * fonts on a scripted platform. StartSettingsAndSeed seeds the shared Random from the platform's
 * time of day. Random is pinned to a fixed sequence. EndProgram restores the text screen and
 * leaves through a ProgramExit exception. Each case builds its own platform and library, so no
 * state carries over between them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/ProgramExit.h"
#include "services/Library.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

// CurrentKey and CurrentFont are set to other values first so that the reset to KeyNone and font 1
// shows. The "nomouse" script line makes the mouse absent.
TEST(StartLibrary, SetsTheSharedUnitsUp) {
    ScriptedPlatform platform(ParseScript("nomouse\n"), ".");
    Library library(platform);
    library.keyboard.CurrentKey = KeyEnter;
    library.fonts.CurrentFont = 2;
    StartLibrary(library);
    EXPECT_EQ(library.text.Display(), TextDisplay::Colour);
    EXPECT_FALSE(library.mouse.State().MousePresent);
    EXPECT_EQ(library.keyboard.CurrentKey, KeyNone);
    EXPECT_EQ(library.fonts.CurrentFont, 1);
    EXPECT_EQ(library.fonts.LineHeight(), 16);
    EXPECT_EQ(library.ProgramVersion, "1.00");
}

TEST(StartSettingsAndSeed, TheTimeOfDayFixesTheRandomDraws) {
    testing::TemporaryFolder folder;
    // Builds a fresh library from the script and returns its first five draws below 6, so two
    // calls with equal scripts must give equal lists.
    auto draws = [](const char* script) {
        ScriptedPlatform platform(ParseScript(script), ".");
        Library library(platform);
        StartSettingsAndSeed(library);
        std::vector<uint32_t> values;
        for (int i = 0; i < 5; ++i) values.push_back(library.random.Below(6));
        return values;
    };
    EXPECT_EQ(draws("time 09:15:00\n"), draws("time 09:15:00\n"));
    // A difference of one second in the time already changes the draws.
    EXPECT_NE(draws("time 09:15:00\n"), draws("time 09:15:01\n"));
}

TEST(Random, AFixedAlgorithm) {
    Random a(1234), b(1234);
    std::set<uint32_t> seen;
    // Two generators with the same seed stay in step for 1000 draws, every value is below 6, and
    // all six values turn up.
    for (int i = 0; i < 1000; ++i) {
        const uint32_t x = a.Below(6);
        EXPECT_EQ(x, b.Below(6));
        EXPECT_LT(x, 6u);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A bound of 0 yields 0 rather than failing.
    EXPECT_EQ(Random(0).Below(0), 0u);
    // PCG32 (XSH RR) as seeded here; the values were worked out separately. Pinned
    // so that a change of algorithm, which would change every scripted game, shows.
    Random pinned(42);
    EXPECT_EQ(pinned.Next(), 3270867926u);
    EXPECT_EQ(pinned.Next(), 1795671209u);
    EXPECT_EQ(pinned.Next(), 1924641435u);
}

// The setup turns on what EndProgram has to undo: the mouse setting with the pointer shown, and
// graphics mode.
TEST(EndProgram, ClearsTheStandardTextScreenAndExitsWithZero) {
    ScriptedPlatform platform(Script{}, ".");
    Library library(platform);
    StartLibrary(library);
    library.settings.Mouse = true;
    library.mouse.ShowPointer();
    platform.setGraphicsMode();
    try {
        EndProgram(library);
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(platform.displayMode(), DisplayMode::Text);
    EXPECT_FALSE(platform.pointerVisible());
    // Every cell is blanked to a space with one and the same attribute.
    for (const TextCell& cell : platform.textCells()) ASSERT_EQ(cell, (TextCell{' ', 0x1B}));
}

}  // namespace
}  // namespace tessarok
