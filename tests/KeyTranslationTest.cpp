/*
 * Checks how platform key presses become the bytes a PC keyboard would deliver. TranslateKeyPress
 * turns a KeyPress (key name, number, modifiers, typed text) into a KeyBytes holding bytes and
 * flags. TranslateTypedText turns UTF-8 text into code-page bytes. DescribeBrowserKey builds a
 * KeyPress from a browser's key and code strings. The first table pins the rule for each key, and
 * the browser table sends its events through DescribeBrowserKey and then TranslateKeyPress, so
 * both paths must give the same bytes. Results are compared as decimal strings so that a mismatch
 * prints readable bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyTranslation.h"

namespace tessarok {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes each byte as a decimal number followed by a space, so {0, 15} prints as "0 15 " and an
// empty result as an empty string; comparing these strings gives failure messages a reader can
// follow.
std::string Show(const Bytes& bytes) {
    std::string out;
    for (const uint8_t b : bytes) out += std::to_string(b) + " ";
    return out;
}

// Bit flags meant to be combined with |. NumLockOff is inverted compared with the others, so None,
// the default, means Num Lock is on.
enum Mods { None = 0, Shift = 1, Ctrl = 2, Alt = 4, NumLockOff = 8 };

// Builds a KeyPress from the flag word: each modifier bit sets its own field, numLock is true
// unless NumLockOff is given, and text defaults to empty.
KeyPress Press(KeyName name, int number, int mods, std::string_view text = {}) {
    KeyPress press;
    press.name = name;
    press.number = number;
    press.shift = (mods & Shift) != 0;
    press.control = (mods & Ctrl) != 0;
    press.alt = (mods & Alt) != 0;
    press.numLock = (mods & NumLockOff) == 0;
    press.text = text;
    return press;
}

TEST(TranslateKeyPress, GivesTheBytesOfAPcKeyboard) {
    // Each row gives the key name, its number (the letter index from 0 for 'a', the digit, or the
    // function key number), the modifier flags, the typed text (nullptr for none), the expected
    // bytes and typesText. For example, Ctrl with 'a' expects 1 and Ctrl with letter 25 expects
    // 26, one above the index. Every two-byte result in the table begins with 0.
    const struct {
        KeyName name;
        int number;
        int mods;
        const char* text;
        Bytes bytes;
        // Expected true where the character is left to the typed text. This includes rows with no
        // bytes at all, such as the euro sign, empty text and function key 13.
        bool typesText;
    } cases[] = {
        // Ordinary keys deliver the text they type.
        {KeyName::Letter, 0, None, "a", {'a'}, true},
        {KeyName::Letter, 0, Shift, "A", {'A'}, true},
        {KeyName::Digit, 1, Shift, "!", {'!'}, true},
        {KeyName::Other, 0, None, "\xC3\xA9", {130}, true},  // é in code page 437
        {KeyName::Other, 0, None, "\xE2\x82\xAC", {}, true},  // the euro sign is not in it
        {KeyName::Letter, 0, None, "", {}, true},             // text that comes in its own event
        // Control characters.
        {KeyName::Enter, 0, None, "\r", {13}, false},
        {KeyName::Enter, 0, Ctrl, nullptr, {10}, false},
        {KeyName::KeypadEnter, 0, None, nullptr, {13}, false},
        {KeyName::Tab, 0, None, "\t", {9}, false},
        {KeyName::Tab, 0, Shift, nullptr, {0, 0x0F}, false},
        {KeyName::Tab, 0, Ctrl, nullptr, {0, 0x94}, false},
        {KeyName::Tab, 0, Alt, nullptr, {}, false},
        {KeyName::Backspace, 0, None, nullptr, {8}, false},
        {KeyName::Backspace, 0, Ctrl, nullptr, {127}, false},
        {KeyName::Escape, 0, None, nullptr, {27}, false},
        {KeyName::Letter, 0, Ctrl, "a", {1}, false},
        {KeyName::Letter, 25, Ctrl | Shift, nullptr, {26}, false},
        // Alt with letters and digits: extended keys.
        {KeyName::Letter, 'x' - 'a', Alt, "x", {0, 0x2D}, false},
        {KeyName::Letter, 's' - 'a', Alt, nullptr, {0, 0x1F}, false},
        {KeyName::Letter, 'm' - 'a', Alt | Ctrl, nullptr, {0, 0x32}, false},
        {KeyName::Digit, 1, Alt, nullptr, {0, 0x78}, false},
        {KeyName::Digit, 9, Alt, nullptr, {0, 0x80}, false},
        {KeyName::Digit, 0, Alt, nullptr, {0, 0x81}, false},
        {KeyName::Digit, 5, Ctrl, nullptr, {}, false},
        {KeyName::Other, 0, Ctrl, "+", {}, false},
        // Function keys in their four forms.
        {KeyName::Function, 1, None, nullptr, {0, 0x3B}, false},
        {KeyName::Function, 10, None, nullptr, {0, 0x44}, false},
        {KeyName::Function, 1, Shift, nullptr, {0, 0x54}, false},
        {KeyName::Function, 5, Ctrl, nullptr, {0, 0x62}, false},
        {KeyName::Function, 9, Alt, nullptr, {0, 0x70}, false},
        {KeyName::Function, 11, None, nullptr, {0, 0x85}, false},
        {KeyName::Function, 12, Shift, nullptr, {0, 0x88}, false},
        {KeyName::Function, 11, Ctrl, nullptr, {0, 0x89}, false},
        {KeyName::Function, 12, Alt, nullptr, {0, 0x8C}, false},
        // Navigation keys; Shift with an arrow gives the keypad digit.
        {KeyName::Home, 0, None, nullptr, {0, 0x47}, false},
        {KeyName::Up, 0, None, nullptr, {0, 0x48}, false},
        {KeyName::PageUp, 0, None, nullptr, {0, 0x49}, false},
        {KeyName::Left, 0, None, nullptr, {0, 0x4B}, false},
        {KeyName::Right, 0, None, nullptr, {0, 0x4D}, false},
        {KeyName::End, 0, None, nullptr, {0, 0x4F}, false},
        {KeyName::Down, 0, None, nullptr, {0, 0x50}, false},
        {KeyName::PageDown, 0, None, nullptr, {0, 0x51}, false},
        {KeyName::Insert, 0, None, nullptr, {0, 0x52}, false},
        {KeyName::Delete, 0, None, nullptr, {0, 0x53}, false},
        {KeyName::Up, 0, Shift, nullptr, {'8'}, false},
        {KeyName::Left, 0, Shift, nullptr, {'4'}, false},
        {KeyName::Home, 0, Shift, nullptr, {0, 0x47}, false},
        {KeyName::Left, 0, Ctrl, nullptr, {0, 0x73}, false},
        {KeyName::Right, 0, Ctrl, nullptr, {0, 0x74}, false},
        {KeyName::Up, 0, Shift | Ctrl, nullptr, {0, 0x8D}, false},
        {KeyName::Delete, 0, Alt, nullptr, {0, 0xA3}, false},
        // The keypad: digits with Num Lock on, navigation with it off.
        {KeyName::KeypadDigit, 7, None, "7", {'7'}, true},
        {KeyName::KeypadDigit, 7, NumLockOff, nullptr, {0, 0x47}, false},
        {KeyName::KeypadDigit, 8, NumLockOff | Shift, nullptr, {'8'}, false},
        {KeyName::KeypadDigit, 0, NumLockOff, nullptr, {0, 0x52}, false},
        {KeyName::KeypadDigit, 5, NumLockOff, "", {}, true},
        {KeyName::KeypadPeriod, 0, NumLockOff, nullptr, {0, 0x53}, false},
        {KeyName::KeypadPeriod, 0, None, ".", {'.'}, true},
        // Out of range numbers are no keys of their own.
        {KeyName::Letter, 26, Ctrl, nullptr, {}, false},
        {KeyName::Function, 13, None, nullptr, {}, true},
    };
    for (const auto& c : cases) {
        // A null text is passed as "" because building a std::string_view from a null char pointer
        // is undefined.
        const KeyBytes got = TranslateKeyPress(Press(c.name, c.number, c.mods, c.text ? c.text : ""));
        // KeyName is printed by its integer value, so the label needs no printer for the enum.
        const std::string label = "key " + std::to_string(static_cast<int>(c.name)) + " number " +
                                  std::to_string(c.number) + " mods " + std::to_string(c.mods);
        EXPECT_EQ(Show(got.bytes), Show(c.bytes)) << label;
        EXPECT_EQ(got.typesText, c.typesText) << label;
        // Alt with either Enter key is absent from this table; the next case checks it.
        EXPECT_FALSE(got.toggleFullScreen) << label;
    }
}

// Alt with Enter or keypad Enter asks for a full-screen toggle and delivers neither bytes nor
// text, where plain Enter gives 13.
TEST(TranslateKeyPress, AltEnterTogglesFullScreenWithoutBytes) {
    for (const KeyName name : {KeyName::Enter, KeyName::KeypadEnter}) {
        const KeyBytes got = TranslateKeyPress(Press(name, 0, Alt));
        EXPECT_TRUE(got.toggleFullScreen);
        EXPECT_TRUE(got.bytes.empty());
        EXPECT_FALSE(got.typesText);
    }
}

// The input is UTF-8. Each decoded character is kept as its code-page byte when the code page has
// it and dropped otherwise, so é gives 130 and the euro sign disappears.
TEST(TranslateTypedText, KeepsWhatTheCodePageHasOneCharacterAtATime) {
    EXPECT_EQ(Show(TranslateTypedText("ab")), Show({'a', 'b'}));
    EXPECT_EQ(Show(TranslateTypedText("\xC3\xA9\xE2\x82\xAC" "x")), Show({130, 'x'}));  // é, euro, x
    // A lead byte whose continuation is missing yields nothing, not a stray byte.
    EXPECT_EQ(Show(TranslateTypedText("\xC3")), Show({}));                              // cut short
    // The literal is split because a hex escape takes in every following hex digit, and "\xFFab"
    // would be read as one escape. Here 0xFF as a lead consumes 'a' and 'b', so only 'x' survives.
    EXPECT_EQ(Show(TranslateTypedText("x\xFF" "ab")), Show({'x'}));  // a bad lead takes what it claims along
    EXPECT_EQ(Show(TranslateTypedText("")), Show({}));
}

// The browser's key events as the page hands them over, through to the bytes.
TEST(DescribeBrowserKey, GivesTheSameBytesAsTheWindow) {
    // key is the layout's character or key name, and code names the physical key, as in browser
    // keyboard events. Ctrl letters follow key: "q" on KeyA gives 17, the index of 'q' (16) plus
    // one. Alt combinations follow code, so "!" on Digit1, or another character on KeyX, still
    // gives Alt-1 or Alt-X. Modifier-only keys, dead keys and unidentified keys give nothing.
    const struct {
        const char* key;
        const char* code;
        int mods;
        Bytes bytes;
    } cases[] = {
        {"a", "KeyA", None, {'a'}},
        {"A", "KeyA", Shift, {'A'}},
        {" ", "Space", None, {' '}},
        {"\xC3\xA9", "Digit2", None, {130}},  // é on a French board
        {"!", "Digit1", Shift, {'!'}},
        {"1", "Digit1", Alt, {0, 0x78}},
        {"!", "Digit1", Alt | Shift, {0, 0x78}},
        {"x", "KeyX", Alt, {0, 0x2D}},
        {"\xE2\x89\x88", "KeyX", Alt, {0, 0x2D}},  // Alt-X where Alt types a character of its own
        {"s", "KeyS", Ctrl, {19}},
        {"q", "KeyA", Ctrl, {17}},  // the layout's letter counts
        {"F1", "F1", None, {0, 0x3B}},
        {"F5", "F5", None, {0, 0x3F}},
        {"F9", "F9", None, {0, 0x43}},
        {"F10", "F10", Shift, {0, 0x5D}},
        {"F11", "F11", None, {0, 0x85}},
        {"F12", "F12", None, {0, 0x86}},
        {"F13", "F13", None, {}},
        {"Enter", "Enter", None, {13}},
        {"Enter", "NumpadEnter", None, {13}},
        {"Tab", "Tab", None, {9}},
        {"Tab", "Tab", Shift, {0, 0x0F}},
        {"Backspace", "Backspace", None, {8}},
        {"Escape", "Escape", None, {27}},
        {"ArrowUp", "ArrowUp", None, {0, 0x48}},
        {"ArrowDown", "ArrowDown", None, {0, 0x50}},
        {"ArrowLeft", "ArrowLeft", Ctrl, {0, 0x73}},
        {"ArrowRight", "ArrowRight", Shift, {'6'}},
        {"Home", "Numpad7", None, {0, 0x47}},  // the keypad with Num Lock off
        {"7", "Numpad7", None, {'7'}},
        {"7", "Numpad7", Alt, {}},
        {"Delete", "Delete", None, {0, 0x53}},
        {"PageDown", "PageDown", None, {0, 0x51}},
        {"Shift", "ShiftLeft", Shift, {}},
        {"Dead", "BracketLeft", None, {}},
        {"Unidentified", "", None, {}},
    };
    for (const auto& c : cases) {
        // No Num Lock state is passed; the two Numpad7 rows differ only in key ("Home" or "7").
        const KeyBytes got = TranslateKeyPress(
            DescribeBrowserKey(c.key, c.code, (c.mods & Shift) != 0, (c.mods & Ctrl) != 0, (c.mods & Alt) != 0));
        EXPECT_EQ(Show(got.bytes), Show(c.bytes)) << c.key << " " << c.code << " mods " << c.mods;
    }
    // The full-screen request also comes through the browser path.
    EXPECT_TRUE(TranslateKeyPress(DescribeBrowserKey("Enter", "Enter", false, false, true)).toggleFullScreen);
}

}  // namespace
}  // namespace tessarok
