/*
 * Checks the Mouse unit against HandPlatform, whose device the test moves and clicks directly.
 * Mouse copies what it reads into State(), so each check follows a ReadPointer, ReadPress or
 * ReadRelease call. Every case calls InitMouse first, which sets MousePresent from the platform.
 */
#include <gtest/gtest.h>

#include "platform/PointerDevice.h"
#include "screen/Mouse.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

using testing::HandPlatform;

// Showing twice and then hiding once leaves the pointer hidden, so shows are not counted. Hiding a
// pointer that is already hidden is allowed.
TEST(Mouse, ShowAndHideDoNotNest) {
    HandPlatform platform;
    Mouse mouse(platform);
    mouse.InitMouse();
    EXPECT_TRUE(mouse.State().MousePresent);
    EXPECT_FALSE(mouse.State().PointerShown);
    mouse.HidePointer();
    EXPECT_FALSE(platform.pointerVisible());
    mouse.ShowPointer();
    mouse.ShowPointer();
    mouse.HidePointer();
    EXPECT_FALSE(mouse.State().PointerShown);
    EXPECT_FALSE(platform.pointerVisible());
}

// Horizontal device units are halved into pixels (639 gives 319, 1 gives 0), while vertical units
// pass through unchanged. RawX keeps the value before halving.
TEST(Mouse, PositionsInDeviceUnitsAndPixels) {
    HandPlatform platform;
    Mouse mouse(platform);
    mouse.InitMouse();
    platform.device.moveTo(639, 199);
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().RawX, 639);
    EXPECT_EQ(mouse.State().PointerX, 319);
    EXPECT_EQ(mouse.State().PointerY, 199);
    platform.device.moveTo(1, 0);
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().PointerX, 0);
}

// Buttons reports bits 1 and 2 but never 4. A reading with only 4 held leaves Buttons as it was
// instead of setting 0.
TEST(Mouse, MiddleButtonIsNeverSeen) {
    HandPlatform platform;
    Mouse mouse(platform);
    mouse.InitMouse();
    platform.device.press(1);
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().Buttons, 1);
    platform.device.press(4);
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().Buttons, 1);
    platform.device.release(1);
    mouse.ReadPointer();  // middle alone: still the old state
    EXPECT_EQ(mouse.State().Buttons, 1);
    platform.device.release(4);
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().Buttons, 0);
    platform.device.press(1);
    platform.device.press(2);
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().Buttons, 3);
}

// The device goes to raw (100,50), then (200,60), then (300,70), with a click at each of the first
// two. ReadPress returns the count since the last query for that button and the position of the
// last press, (200,60), with x halved to 100. It also puts that position into PointerX.
TEST(Mouse, PressesAreCountedBetweenQueriesWithTheLastPosition) {
    HandPlatform platform;
    Mouse mouse(platform);
    mouse.InitMouse();
    platform.device.moveTo(100, 50);
    platform.device.press(1);
    platform.device.release(1);
    platform.device.moveTo(200, 60);
    platform.device.press(1);
    platform.device.release(1);
    platform.device.moveTo(300, 70);

    mouse.ReadPress(1);
    EXPECT_EQ(mouse.State().PressCount, 2);
    // The last press, not the live position.
    EXPECT_EQ(mouse.State().PressX, 100);
    EXPECT_EQ(mouse.State().PressY, 60);
    EXPECT_EQ(mouse.State().PointerX, 100);
    // Querying again at once reports 0 presses, because the count restarts at each query.
    mouse.ReadPress(1);
    EXPECT_EQ(mouse.State().PressCount, 0);

    mouse.ReadRelease(1);
    EXPECT_EQ(mouse.State().ReleaseCount, 2);
    EXPECT_EQ(mouse.State().PressX, 100);  // releases leave the press position alone
    // ReadPointer replaces the press position in PointerX with the live one, 300 halved to 150.
    mouse.ReadPointer();
    EXPECT_EQ(mouse.State().PointerX, 150);
    // The other button keeps its own record: never pressed, so position 0.
    mouse.ReadPress(2);
    EXPECT_EQ(mouse.State().PressCount, 0);
    EXPECT_EQ(mouse.State().PressX, 0);
}

// When HandPlatform is told there is no device, moves and presses on its device reach none of the
// readings.
TEST(Mouse, WithoutADeviceOnlyButtonsChange) {
    HandPlatform platform("", false);
    Mouse mouse(platform);
    mouse.InitMouse();
    EXPECT_FALSE(mouse.State().MousePresent);
    platform.device.moveTo(300, 100);
    platform.device.press(1);
    mouse.ReadPointer();
    mouse.ReadPress(1);
    EXPECT_EQ(mouse.State().Buttons, 0);
    EXPECT_EQ(mouse.State().PressCount, 0);
    EXPECT_EQ(mouse.State().RawX, 0);
}

}  // namespace
}  // namespace tessarok
