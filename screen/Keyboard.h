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
};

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
