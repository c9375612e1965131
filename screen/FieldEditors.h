#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/Keyboard.h"

namespace tessarok {

class Platform;
class TextScreen;
class Mouse;

// Marks an empty place of a field on the screen (a light shaded block).
constexpr char kFillCharacter = static_cast<char>(176);
constexpr int kMaxChoices = 10;

// Up to 10 items of up to 30 characters, 1-based.
using ChoiceList = std::array<std::string, kMaxChoices + 1>;

// How number and masked fields look when not being edited.
std::string FormatNumberField(const std::string& value, const std::string& mask);
std::string FormatMaskedField(const std::string& value, const std::string& mask);
// The item at the index, padded with blanks to the longest of the items.
std::string FormatChoice(const ChoiceList& items, int index, int count);

// The four editors of one field on the text screen. Each returns when
// CurrentKey is in its exits; the caller reads CurrentKey to learn how.
class FieldEditors {
public:
    FieldEditors(Platform& platform, TextScreen& text, Keyboard& keyboard, Mouse& mouse)
        : platform_(platform), text_(text), keyboard_(keyboard), mouse_(mouse) {}

    // Free text with insert and overwrite; gives the text without trailing fill.
    void EditTextField(std::string& text, int column, int row, int maxLength, uint8_t foreground, uint8_t background,
                       KeySet exits);
    // Characters enter at the right, as on a calculator. Polls without waiting;
    // with mouse set, a left click ends it with KeyAltX.
    void EditNumberField(std::string& text, int column, int row, const std::string& mask, uint8_t foreground,
                         uint8_t background, KeySet exits, bool mouse);
    // Characters fill the places from the left.
    void EditMaskedField(std::string& text, int column, int row, const std::string& mask, uint8_t foreground,
                         uint8_t background, KeySet exits);
    // Tab steps to the next item, past the last back to the first.
    void EditChoiceField(std::string& text, int column, int row, const ChoiceList& items, int& index, int count,
                         uint8_t foreground, uint8_t background, KeySet exits);

private:
    void placeCursor(int column, int row);
    // The key just read, or nothing when it has no code: such keys change no field,
    // even though CurrentKey still holds an earlier one.
    bool known(const Keystroke& key) const;

    Platform& platform_;
    TextScreen& text_;
    Keyboard& keyboard_;
    Mouse& mouse_;
};

}  // namespace tessarok
