/*
 * Checks the keyboard unit above the platform. KeyCodeOf maps a keystroke (extended flag plus
 * character byte) to an optional KeyCode. Keyboard reads keystrokes from a scripted platform and
 * updates CurrentKey only for keys that have a code. KeySet packs codes into a bit mask. The
 * keyboard cases call InitKeyboard first; it resets CurrentKey to KeyNone and InsertMode to true.
 */
#include <gtest/gtest.h>

#include "screen/Keyboard.h"
#include "tests/TestSupport.h"

namespace tessarok {
namespace {

// Plain bytes fall into classes: '0' to '9' give KeyDigit, while their neighbours '/' and ':' give
// KeyCharacter, as do 127 and 255. 8, 9, 13, 27 and space have codes of their own.
TEST(KeyCodeOf, MapsEveryKeyOfTheTable) {
    const struct {
        bool extended;
        uint8_t character;
        KeyCode code;
    } cases[] = {
        {true, 0x3B, KeyF1},       {true, 0x44, KeyF10},      {false, 13, KeyEnter},     {false, 9, KeyTab},
        {false, 8, KeyBackspace},  {true, 0x48, KeyUp},       {true, 0x50, KeyDown},     {true, 0x4D, KeyRight},
        {true, 0x4B, KeyLeft},     {true, 0x53, KeyDelete},   {true, 0x52, KeyInsert},   {true, 0x47, KeyHome},
        {true, 0x4F, KeyEnd},      {false, '!', KeyCharacter}, {false, '/', KeyCharacter}, {false, ':', KeyCharacter},
        {false, 'a', KeyCharacter}, {false, 127, KeyCharacter}, {false, 255, KeyCharacter}, {false, '0', KeyDigit},
        {false, '9', KeyDigit},    {false, ' ', KeySpace},    {true, 0x49, KeyPageUp},   {true, 0x51, KeyPageDown},
        {false, 27, KeyEscape},    {true, 0x2D, KeyAltX},
    };
    // ASSERT stops at the first unmapped key, because dereferencing an empty optional is
    // undefined.
    for (const auto& c : cases) {
        const auto code = KeyCodeOf(c.extended, c.character);
        ASSERT_TRUE(code.has_value()) << int(c.character) << (c.extended ? " extended" : "");
        EXPECT_EQ(*code, c.code) << int(c.character) << (c.extended ? " extended" : "");
    }
}

// An empty optional means the key has no code at all, which is distinct from KeyNone.
TEST(KeyCodeOf, KeysWithoutACode) {
    // Control characters other than 8, 9, 13, 27; Alt letters, F11, F12, Ctrl arrows.
    for (uint8_t c : {1, 7, 10, 12, 14, 26, 28, 31}) EXPECT_FALSE(KeyCodeOf(false, c).has_value()) << int(c);
    for (uint8_t s : {0x1E, 0x10, 0x85, 0x86, 0x73, 0x74, 0x45, 0x3A})
        EXPECT_FALSE(KeyCodeOf(true, s).has_value()) << int(s);
}

// Each ReadKeyCode returns the raw keystroke whatever it is, but CurrentKey changes only when
// KeyCodeOf finds a code. Ctrl-A (1), Alt-A, F11 and byte 10 leave it at KeyEnter from the first
// line, while 127 sets KeyCharacter.
TEST(ReadKeyCode, UnknownKeysReportThemselvesButLeaveCurrentKeyAlone) {
    ScriptedPlatform platform(ParseScript("key Enter\nctrl A\nkey Alt-A\nkey F11\ncode 10\n"
                                          "code 127\nkey Alt-X\nkey Left\n"),
                              ".");
    Keyboard keyboard(platform);
    keyboard.InitKeyboard();
    const struct {
        uint8_t character;
        bool extended;
        KeyCode after;
    } expected[] = {{13, false, KeyEnter}, {1, false, KeyEnter},      {0x1E, true, KeyEnter},
                    {0x85, true, KeyEnter}, {10, false, KeyEnter},    {127, false, KeyCharacter},
                    {0x2D, true, KeyAltX},  {0x4B, true, KeyLeft}};
    for (const auto& e : expected) {
        const Keystroke key = keyboard.ReadKeyCode();
        EXPECT_EQ(key.character, e.character);
        EXPECT_EQ(key.extended, e.extended);
        EXPECT_EQ(keyboard.CurrentKey, e.after) << int(e.character);
    }
    // Once the eight scripted keys are used up, the scripted platform throws ScriptExhausted
    // instead of waiting.
    EXPECT_THROW(keyboard.ReadKeyCode(), ScriptExhausted);
}

// CurrentKey and InsertMode are preset to other values so that InitKeyboard's reset shows.
TEST(Keyboard, InitKeyboardAndFlush) {
    ScriptedPlatform platform(ParseScript("key Alt-X\nkey Enter\n"), ".");
    Keyboard keyboard(platform);
    keyboard.CurrentKey = KeyEnter;
    keyboard.InsertMode = false;
    keyboard.InitKeyboard();
    EXPECT_EQ(keyboard.CurrentKey, KeyNone);
    EXPECT_TRUE(keyboard.InsertMode);

    // Waits until KeyPressed reports the first scripted key.
    while (!keyboard.KeyPressed()) {
    }
    keyboard.FlushKeyboard();  // both bytes of the extended key
    EXPECT_FALSE(platform.keyWaiting());
    // Flushing with nothing waiting returns at once, and the next key still comes.
    keyboard.FlushKeyboard();
    keyboard.ReadKeyCode();
    EXPECT_EQ(keyboard.CurrentKey, KeyEnter);
}

// Each code sets the bit numbered by its enumerator value, so the mask is a plain OR of three
// single bits. KeyNone was never added, so it is absent.
TEST(KeySet, HoldsCodesAsBits) {
    constexpr KeySet exits{KeyEnter, KeyEscape, KeyAltX};
    EXPECT_TRUE(exits.Contains(KeyEnter));
    EXPECT_TRUE(exits.Contains(KeyAltX));
    EXPECT_FALSE(exits.Contains(KeyTab));
    EXPECT_FALSE(exits.Contains(KeyNone));
    EXPECT_EQ(exits.Bits(), (1u << 11) | (1u << 27) | (1u << 28));
}

}  // namespace
}  // namespace tessarok
