/*
 * Turns key presses into the bytes a PC keyboard delivers. DescribeBrowserKey maps a browser key
 * event onto a KeyPress, and TranslateKeyPress turns any KeyPress into bytes. It applies Num Lock
 * first, then takes scan codes from fixed tables or sums for function keys, navigation keys and
 * Alt or Ctrl combinations. Any other key falls back to its typed text, which TranslateTypedText
 * converts from UTF-8 to code page 437 one character at a time.
 */
#include "platform/KeyTranslation.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "platform/CodePage437.h"

namespace tessarok {

namespace {

// One extended key's scan code under each modifier; FromExtendedKey chooses among them.
struct ExtendedKey {
    KeyName name;
    uint8_t plain, shifted, control, alt;  // shifted 0: as plain
    char shiftDigit;                        // what Shift gives instead, or 0
};

// Scan codes of the PC keyboard for the navigation keys. Shift with an arrow
// gives the keypad digit, as on a PC whose Num Lock is on.
constexpr ExtendedKey kNavigationKeys[] = {
    {KeyName::Home, 0x47, 0, 0x77, 0x97, 0},     {KeyName::Up, 0x48, 0, 0x8D, 0x98, '8'},
    {KeyName::PageUp, 0x49, 0, 0x84, 0x99, 0},   {KeyName::Left, 0x4B, 0, 0x73, 0x9B, '4'},
    {KeyName::Right, 0x4D, 0, 0x74, 0x9D, '6'},  {KeyName::End, 0x4F, 0, 0x75, 0x9F, 0},
    {KeyName::Down, 0x50, 0, 0x91, 0xA0, '2'},   {KeyName::PageDown, 0x51, 0, 0x76, 0xA1, 0},
    {KeyName::Insert, 0x52, 0, 0x92, 0xA2, 0},   {KeyName::Delete, 0x53, 0, 0x93, 0xA3, 0},
};
// F11 and F12 carry their own Shift codes, while F1 to F10 are computed as base plus number in
// TranslateKeyPress.
constexpr ExtendedKey kF11 = {KeyName::Function, 0x85, 0x87, 0x89, 0x8B, 0};
constexpr ExtendedKey kF12 = {KeyName::Function, 0x86, 0x88, 0x8A, 0x8C, 0};

// The keypad's digits 0 to 9 as navigation keys while Num Lock is off (5 has none).
constexpr KeyName kKeypadNavigation[10] = {KeyName::Insert, KeyName::End,   KeyName::Down, KeyName::PageDown,
                                           KeyName::Left,   KeyName::Other, KeyName::Right, KeyName::Home,
                                           KeyName::Up,     KeyName::PageUp};

// PC scan codes of the letters a to z.
constexpr uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Neither helper sets typesText, so a platform drops any separate text event for a key answered
// this way.
KeyBytes Character(uint8_t character) { return {{character}, false, false}; }
KeyBytes Extended(uint8_t scanCode) { return {{0, scanCode}, false, false}; }

// Shift alone on an arrow types its digit as a plain character, e.g. Shift+Up gives '8'. Otherwise
// Alt wins over Control, which wins over Shift, so Ctrl+Shift+Up still gives Up's control code.
// Shift counts only where the key has a shifted code.
KeyBytes FromExtendedKey(const ExtendedKey& k, const KeyPress& press) {
    if (press.shift && !press.control && !press.alt && k.shiftDigit != 0)
        return Character(static_cast<uint8_t>(k.shiftDigit));
    return Extended(press.alt ? k.alt : press.control ? k.control : (press.shift && k.shifted != 0) ? k.shifted : k.plain);
}

// The browser's names of the keys the PC keyboard gives a meaning of their own.
constexpr std::pair<std::string_view, KeyName> kBrowserKeyNames[] = {
    {"Home", KeyName::Home},       {"ArrowUp", KeyName::Up},       {"PageUp", KeyName::PageUp},
    {"ArrowLeft", KeyName::Left},  {"ArrowRight", KeyName::Right}, {"End", KeyName::End},
    {"ArrowDown", KeyName::Down},  {"PageDown", KeyName::PageDown}, {"Insert", KeyName::Insert},
    {"Delete", KeyName::Delete},   {"Enter", KeyName::Enter},      {"Tab", KeyName::Tab},
    {"Backspace", KeyName::Backspace}, {"Escape", KeyName::Escape},
};

// How many characters the UTF-8 text holds (bytes that do not continue one).
size_t CharacterCount(std::string_view utf8) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx); "é" is C3 A9, and only C3
    // counts, giving 1.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

KeyPress DescribeBrowserKey(std::string_view key, std::string_view code, bool shift, bool control, bool alt) {
    KeyPress press;
    press.shift = shift;
    press.control = control;
    press.alt = alt;
    // Named keys such as "Enter" are longer than one character, so they carry no text.
    const bool oneCharacter = !key.empty() && CharacterCount(key) == 1;
    if (oneCharacter) press.text = key;
    // Checked before the name table, because the keypad's Enter reports its key as "Enter" too and
    // would otherwise become the main Enter.
    if (code == "NumpadEnter") {
        press.name = KeyName::KeypadEnter;
        return press;
    }
    for (const auto& [name, keyName] : kBrowserKeyNames)
        if (key == name) {
            press.name = keyName;
            return press;
        }
    // Accepts "F1" to "F9" and three-character names starting "F1" up to 12; "F13" parses to 13
    // and falls through. stoi cannot throw because key[1] is a digit.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        const int number = std::stoi(std::string(key.substr(1)));
        if (number <= 12 && (key.size() == 2 || key[1] == '1')) {
            press.name = KeyName::Function;
            press.number = number;
            return press;
        }
    }
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) != 0) {
        press.name = KeyName::Letter;
        press.number = std::tolower(static_cast<unsigned char>(key[0])) - 'a';
    } else if (code.size() == 6 && code.starts_with("Digit")) {
        press.name = KeyName::Digit;
        press.number = code[5] - '0';
    } else if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9') {
        press.name = KeyName::KeypadDigit;  // Num Lock is on: with it off the key is named Home, End and so on
        press.number = code[6] - '0';
    } else if (code == "NumpadDecimal") {
        press.name = KeyName::KeypadPeriod;
    } else if ((control || alt) && code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        // Alt with a letter types another character on some systems.
        press.name = KeyName::Letter;
        // Code "KeyQ" gives 16; this applies only when the key's character was not a letter.
        press.number = code[3] - 'A';
    }
    // Anything unmatched stays Other, and only its text can produce bytes.
    return press;
}

KeyBytes TranslateKeyPress(const KeyPress& original) {
    // Works on a copy so that Num Lock off can rename keypad keys without touching the caller's
    // press.
    KeyPress press = original;
    if (!press.numLock) {
        // Keypad 7 becomes Home. Keypad 5 maps to Other and so stays a KeypadDigit.
        if (press.name == KeyName::KeypadDigit && press.number >= 0 && press.number <= 9 &&
            kKeypadNavigation[press.number] != KeyName::Other)
            press.name = kKeypadNavigation[press.number];
        else if (press.name == KeyName::KeypadPeriod)
            press.name = KeyName::Delete;
    }
    const bool shift = press.shift, control = press.control, alt = press.alt;

    // Alt+Enter on either Enter key only asks for the full-screen toggle and delivers no bytes.
    if (alt && (press.name == KeyName::Enter || press.name == KeyName::KeypadEnter)) return {{}, false, true};
    if (press.name == KeyName::Function && press.number >= 1 && press.number <= 10) {
        const auto n = static_cast<uint8_t>(press.number - 1);
        // The base depends on the modifier and the key number is added to it: F1 plain is 0x3B,
        // Shift+F3 is 0x54+2=0x56, Alt+F10 is 0x68+9=0x71.
        return Extended(static_cast<uint8_t>((alt ? 0x68 : control ? 0x5E : shift ? 0x54 : 0x3B) + n));
    }
    if (press.name == KeyName::Function && press.number == 11) return FromExtendedKey(kF11, press);
    if (press.name == KeyName::Function && press.number == 12) return FromExtendedKey(kF12, press);
    // Runs after the Num Lock renaming, so keypad navigation gives the same codes as the dedicated
    // keys.
    for (const ExtendedKey& k : kNavigationKeys)
        if (k.name == press.name) return FromExtendedKey(k, press);
    switch (press.name) {
        case KeyName::Enter:
        case KeyName::KeypadEnter:
            return Character(control ? 10 : 13);
        case KeyName::Tab:
            // Alt+Tab gives no bytes and no text.
            if (alt) return {};
            if (control) return Extended(0x94);
            if (shift) return Extended(0x0F);
            return Character(9);
        case KeyName::Backspace:
            return Character(control ? 127 : 8);
        case KeyName::Escape:
            return Character(27);
        case KeyName::Letter:
            // An out-of-range letter number skips the letter rules and reaches the Alt/Ctrl check
            // below.
            if (press.number < 0 || press.number > 25) break;
            if (alt) return Extended(kLetterScanCodes[press.number]);
            // Ctrl+a gives 1 and Ctrl+z gives 26.
            if (control) return Character(static_cast<uint8_t>(press.number + 1));
            // A plain or shifted letter goes on to the typed-text path.
            break;
        case KeyName::Digit:
            // Alt-1 to Alt-9 are 0x78 to 0x80, Alt-0 is 0x81.
            if (alt && press.number >= 0 && press.number <= 9)
                return Extended(static_cast<uint8_t>(press.number == 0 ? 0x81 : 0x78 + (press.number - 1)));
            break;
        default:
            break;
    }
    // Ctrl with a digit or with a keypad digit ends here with no bytes.
    if (alt || control) return {};  // no character for other combinations
    // An ordinary key: its character is the text it types.
    return {TranslateTypedText(press.text), true, false};
}

std::vector<uint8_t> TranslateTypedText(std::string_view utf8) {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    while (at < utf8.size()) {
        // The sequence length comes from the lead byte. A stray continuation byte counts as one
        // byte.
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut short at the end is clamped to the bytes that remain, so substr never
        // runs past the text.
        length = std::min(length, utf8.size() - at);
        // A character Utf8ToCodePage437 gives no value for adds nothing; the loop still moves past
        // its bytes.
        if (const std::optional<std::string> code = Utf8ToCodePage437(utf8.substr(at, length)))
            for (const char c : *code) bytes.push_back(static_cast<uint8_t>(c));
        at += length;
    }
    return bytes;
}

}  // namespace tessarok
