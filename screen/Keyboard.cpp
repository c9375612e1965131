#include "screen/Keyboard.h"

namespace tessarok {

std::optional<KeyCode> KeyCodeOf(bool extended, uint8_t character) {
    if (extended) {
        if (character >= 0x3B && character <= 0x44) return static_cast<KeyCode>(KeyF1 + (character - 0x3B));
        switch (character) {
            case 0x48: return KeyUp;
            case 0x50: return KeyDown;
            case 0x4D: return KeyRight;
            case 0x4B: return KeyLeft;
            case 0x53: return KeyDelete;
            case 0x52: return KeyInsert;
            case 0x47: return KeyHome;
            case 0x4F: return KeyEnd;
            case 0x49: return KeyPageUp;
            case 0x51: return KeyPageDown;
            case 0x2D: return KeyAltX;
            default: return std::nullopt;
        }
    }
    switch (character) {
        case 13: return KeyEnter;
        case 9: return KeyTab;
        case 8: return KeyBackspace;
        case 27: return KeyEscape;
        case 32: return KeySpace;
        default: break;
    }
    if (character >= '0' && character <= '9') return KeyDigit;
    if (character >= 33) return KeyCharacter;
    return std::nullopt;  // the other control characters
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
