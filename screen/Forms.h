#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/FieldEditors.h"
#include "screen/Keyboard.h"

namespace tessarok {

class Mouse;
class TextScreen;

enum class FieldKind : uint8_t { TextField = 0, MaskedField = 1, ChoiceField = 2, NumberField = 3 };

struct FormField {
    int LabelColumn = 1, LabelRow = 1;
    int FieldColumn = 1, FieldRow = 1;
    std::string Label;
    int MaxLength = 0;  // of a TextField
    bool HoldsNumber = false;
    FieldKind Kind = FieldKind::TextField;
    std::string Value;
    double Number = 0;
    int Decimals = 0;
    std::string Mask;  // underscores are places
    ChoiceList Choices{};
    int ChoiceIndex = 1;
    int ChoiceCount = 0;
};

constexpr int kMaxFormFields = 30;

struct Form {
    std::string Title;
    int FieldCount = 0;
    std::array<FormField, kMaxFormFields + 1> Fields{};  // 1-based
    KeySet Exits;
    bool Mouse = false;
};

// A field whose label and field stand on one row. A text field starts with the
// value, cut to its length; a number field of whole numbers starts with the
// value and holds its number, which a field the user never enters keeps.
FormField TextFormField(const std::string& label, int labelColumn, int fieldColumn, int row, int maxLength,
                        const std::string& value);
FormField NumberFormField(const std::string& label, int labelColumn, int fieldColumn, int row,
                          const std::string& mask, long value);

// The text cut to the length or filled up to it with the fill character.
std::string PadField(const std::string& text, size_t length);

// Keeps the minus signs and digits, puts the decimal point in, and gives the
// number; 0 for nothing, a lone minus sign or a minus after a digit.
double ParseFieldNumber(std::string& value, int decimals);

// Title, labels and the fields' display texts; the screen is not cleared.
void DrawForm(TextScreen& text, const Form& form);

// Draws the form and edits its fields until one of its exit keys, and gives
// that key (CurrentKey holds it too). Tab and Down go to the next field, Up to
// the previous. A form without fields gives CurrentKey as it was.
KeyCode RunForm(FieldEditors& editors, TextScreen& text, Keyboard& keyboard, Mouse& mouse, Form& form);

}  // namespace tessarok
