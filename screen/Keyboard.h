#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "platform/Platform.h"

namespace tessarok {

// The closed vocabulary of keys that every key loop tests.
enum KeyCode : uint8_t {
    KeyNone = 0,
    KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10,
    KeyEnter = 11,
    KeyTab,
    KeyBackspace,
    KeyUp,
    KeyDown,
    KeyRight,
    KeyLeft,
    KeyDelete,
    KeyInsert,
    KeyHome,
    KeyEnd,
    KeyCharacter,
    KeyDigit,
    KeySpace,
    KeyPageUp,
    KeyPageDown,
    KeyEscape,
    KeyAltX = 28,
};

// The scan codes of the extended keys the programs act on: an extended key
// reads as a zero byte and then its scan code.
enum ScanCode : uint8_t {
    ScanAltS = 0x1F,
    ScanAltX = 0x2D,
    ScanAltC = 0x2E,
    ScanAltM = 0x32,
    ScanF1 = 0x3B,
    ScanF2 = 0x3C,
    ScanF3 = 0x3D,
    ScanF5 = 0x3F,
    ScanF9 = 0x43,
    ScanF10 = 0x44,
    ScanHome = 0x47,
    ScanUp = 0x48,
    ScanPageUp = 0x49,
    ScanLeft = 0x4B,
    ScanRight = 0x4D,
    ScanEnd = 0x4F,
    ScanDown = 0x50,
    ScanPageDown = 0x51,
    ScanInsert = 0x52,
    ScanDelete = 0x53,
    ScanCtrlLeft = 0x73,
    ScanCtrlRight = 0x74,
};

// The control characters the programs act on, as an ordinary key reads them
// (Ctrl with a letter is the letter's place in the alphabet).
enum ControlCharacter : uint8_t {
    CharCtrlA = 1,
    CharCtrlC = 3,
    CharBackspace = 8,  // also Ctrl-H
    CharTab = 9,
    CharEnter = 13,
    CharCtrlQ = 17,
    CharCtrlT = 20,
    CharCtrlV = 22,
    CharCtrlZ = 26,
    CharEscape = 27,
    CharSpace = 32,
};

// A set of key codes 0 to 31; bit k stands for code k.
class KeySet {
public:
    constexpr KeySet() = default;
    constexpr KeySet(std::initializer_list<KeyCode> codes) {
        for (KeyCode c : codes) bits_ |= 1u << c;
    }
    constexpr bool Contains(KeyCode code) const { return code < 32 && (bits_ >> code & 1u) != 0; }
    constexpr uint32_t Bits() const { return bits_; }

private:
    uint32_t bits_ = 0;
};

// The code of a keystroke, or nothing for keys without one.
std::optional<KeyCode> KeyCodeOf(bool extended, uint8_t character);

struct Keystroke {
    uint8_t character = 0;  // the scan code for an extended key
    bool extended = false;

    bool Is(ScanCode scan) const { return extended && character == scan; }
    bool Is(ControlCharacter control) const { return !extended && character == control; }
    // An ordinary key of that character ('q' and 'Q' differ).
    bool IsCharacter(char typed) const { return !extended && character == static_cast<uint8_t>(typed); }
};

// One step of the board's or the picture's cursor: -1, 0 or 1 each way.
struct KeyDirection {
    int dx = 0, dy = 0;
};

// The eight cursor keys (arrows; Home, PgUp, End, PgDn the diagonals up-left,
// up-right, down-left, down-right) as the step they stand for; nothing for the rest.
std::optional<KeyDirection> DirectionOfKey(const Keystroke& key);

// Reads the keyboard into the program-wide CurrentKey.
class Keyboard {
public:
    explicit Keyboard(Platform& platform) : platform_(platform) {}

    void InitKeyboard();
    // Waits for one keystroke; sets CurrentKey from its code, or leaves it as it
    // was for a key without one.
    Keystroke ReadKeyCode();
    // Discards what is waiting; returns at once when nothing is.
    void FlushKeyboard();
    bool KeyPressed() { return platform_.keyWaiting(); }

    KeyCode CurrentKey = KeyNone;
    bool InsertMode = true;

private:
    Platform& platform_;
};

}  // namespace tessarok
