/*
 * Turns raw key bytes from the platform into the suite's key codes and cursor steps. ReadKeyCode
 * reads one byte, and a zero byte marks an extended key whose scan code follows. KeyCodeOf maps
 * that pair to a KeyCode, which ReadKeyCode stores in the shared CurrentKey. DirectionOfKey maps
 * the same scan codes to one-cell steps, and FlushKeyboard drains whatever is waiting.
 */
#include "screen/Keyboard.h"

namespace tessarok {

std::optional<KeyCode> KeyCodeOf(bool extended, uint8_t character) {
    if (extended) {
        // F1 to F10 take consecutive scan codes and consecutive key codes, so the offset carries
        // over: scan 0x3D, two past ScanF1, gives KeyF1 + 2, which is KeyF3.
        if (character >= ScanF1 && character <= ScanF10) return static_cast<KeyCode>(KeyF1 + (character - ScanF1));
        switch (character) {
            case ScanUp: return KeyUp;
            case ScanDown: return KeyDown;
            case ScanRight: return KeyRight;
            case ScanLeft: return KeyLeft;
            case ScanDelete: return KeyDelete;
            case ScanInsert: return KeyInsert;
            case ScanHome: return KeyHome;
            case ScanEnd: return KeyEnd;
            case ScanPageUp: return KeyPageUp;
            case ScanPageDown: return KeyPageDown;
            case ScanAltX: return KeyAltX;
            default: return std::nullopt;
        }
    }
    switch (character) {
        case CharEnter: return KeyEnter;
        case CharTab: return KeyTab;
        case CharBackspace: return KeyBackspace;
        case CharEscape: return KeyEscape;
        case CharSpace: return KeySpace;
        default: break;
    }
    // Digits are tested before the catch-all below, so '7' gives KeyDigit, not KeyCharacter; every
    // other byte above the space, 127 and 128 to 255 included, is a character.
    if (character >= '0' && character <= '9') return KeyDigit;
    if (character > CharSpace) return KeyCharacter;
    return std::nullopt;  // the other control characters
}

std::optional<KeyDirection> DirectionOfKey(const Keystroke& key) {
    if (!key.extended) return std::nullopt;
    switch (key.character) {
        case ScanHome: return KeyDirection{-1, -1};
        case ScanUp: return KeyDirection{0, -1};
        case ScanPageUp: return KeyDirection{1, -1};
        case ScanLeft: return KeyDirection{-1, 0};
        case ScanRight: return KeyDirection{1, 0};
        case ScanEnd: return KeyDirection{-1, 1};
        case ScanDown: return KeyDirection{0, 1};
        case ScanPageDown: return KeyDirection{1, 1};
        default: return std::nullopt;
    }
}

void Keyboard::InitKeyboard() {
    InsertMode = true;
    CurrentKey = KeyNone;
}

Keystroke Keyboard::ReadKeyCode() {
    Keystroke key;
    key.character = platform_.readKeyByte();
    if (key.character == 0) {
        key.extended = true;
        key.character = platform_.readKeyByte();
    }
    if (const std::optional<KeyCode> code = KeyCodeOf(key.extended, key.character)) CurrentKey = *code;
    return key;
}

void Keyboard::FlushKeyboard() {
    while (platform_.keyWaiting()) platform_.readKeyByte();
}

}  // namespace tessarok
