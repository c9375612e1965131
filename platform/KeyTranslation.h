#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessarok {

// Which key was pressed, as far as the PC keyboard cares. A platform names its
// own keys with these; letters and digits go by what the key shows in the
// layout (Alt-X is the key marked X), not by its place on the board.
enum class KeyName : uint8_t {
    Other,  // a key with no meaning of its own: only the text it types counts
    Letter,        // `number`: 0 for a to 25 for z
    Digit,         // the typewriter row; `number`: 0 to 9
    Function,      // `number`: 1 to 12
    Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
    Enter, Tab, Backspace, Escape,
    KeypadDigit,   // `number`: 0 to 9
    KeypadPeriod,
    KeypadEnter,
};

// One key going down, described the same way on every platform.
struct KeyPress {
    KeyName name = KeyName::Other;
    int number = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;  // Alt itself, not the AltGr that types a layout's third characters
    bool numLock = true;
    // What the press types as UTF-8 (layout and Shift applied), when the
    // platform knows it with the press; empty when the text comes separately.
    std::string_view text = {};
};

struct KeyBytes {
    // The bytes a PC keyboard delivers: a character, or 0 followed by a scan code.
    std::vector<uint8_t> bytes;
    // The key delivers its character through the text it types: a platform whose
    // text comes in a separate event takes that event; otherwise the text was
    // dropped (a key handled here must not arrive a second time as text).
    bool typesText = false;
    // Alt+Enter: the platform's full screen goes on or off, no bytes.
    bool toggleFullScreen = false;
};

KeyBytes TranslateKeyPress(const KeyPress& press);

// A browser's key event (its `key` and `code` strings and modifier flags) as a
// key press. Letters and digits are known by the key's character, or under Ctrl
// and Alt by the key's place where the character is none of them; the text is
// `key` when it is one character. The press's text points into `key`.
KeyPress DescribeBrowserKey(std::string_view key, std::string_view code, bool shift, bool control, bool alt);

// Typed text (UTF-8) as code page 437 bytes; characters the code page lacks are
// dropped one by one.
std::vector<uint8_t> TranslateTypedText(std::string_view utf8);

}  // namespace tessarok
