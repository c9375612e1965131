/*
 * Checks that sound effects reach the platform's sound log as frequency and length pairs and move
 * its virtual clock on, that nothing plays once Settings.Sound is off, and that a pending key
 * shortens a tone.
 */
#include <gtest/gtest.h>

#include "services/Settings.h"
#include "services/Sound.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::ReadFile;
using testing::TemporaryFolder;

TEST(PlaySoundEffect, PlaysItsTonesOnlyWhenSoundIsOn) {
    TemporaryFolder folder;
    auto platform = testing::IdlePlatform();
    Settings settings;
    PlaySoundEffect(platform, settings, 7);
    PlaySoundEffect(platform, settings, 0);
    PlaySoundEffect(platform, settings, 18);
    PlaySoundEffect(platform, settings, 255);
    PlaySoundEffect(platform, settings, 11);
    EXPECT_EQ(ReadFile("sound.log"), "500 100\n250 100\n375 100\n5000 500\n1500 100\n");
    // The five tones last 100 + 100 + 100 + 500 + 100 milliseconds, so the clock reads 900.
    EXPECT_EQ(platform.virtualMilliseconds(), 900u);

    settings.Sound = false;
    PlaySoundEffect(platform, settings, 0);
    PlayTone(platform, settings, 440, 1000);
    EXPECT_EQ(platform.virtualMilliseconds(), 900u);
}

TEST(PlayTone, AKeyWaitingCutsTheToneToAQuarter) {
    TemporaryFolder folder;
    ScriptedPlatform platform(ParseScript("key Enter\n"), ".");
    // Spins until the scripted Enter is pending, so the error tone starts with a key waiting and
    // its 500 ms becomes 125.
    while (!platform.keyWaiting()) {
    }
    PlaySoundEffect(platform, Settings{}, SoundSignal::Error);
    EXPECT_EQ(ReadFile("sound.log"), "5000 125\n");
}

}  // namespace
}  // namespace tessarok
