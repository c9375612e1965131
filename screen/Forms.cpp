/*
 * Builds forms of labelled fields and runs them on the text screen. DrawForm writes the title,
 * labels and each field's display text. RunForm then hands the current field to the matching
 * FieldEditors editor and turns the edited value into Number for numeric fields. It moves between
 * fields by Tab, Down and Up until a form exit key. Field and choice arrays are 1-based with
 * element 0 unused, and FieldCount is capped at kMaxFormFields.
 */
#include "screen/Forms.h"

#include <cstdlib>

#include "screen/Mouse.h"
#include "screen/TextScreen.h"

namespace tessarok {
namespace {

// Labels and title share one pair of colours and field values the other, both in DrawForm and in
// the editors.
constexpr uint8_t kLabelForeground = 11, kLabelBackground = 1;
constexpr uint8_t kValueForeground = 15, kValueBackground = 0;

// These sets decide when an editor returns; the form's own Exits decide whether RunForm returns
// too.
const KeySet kTextAndNumberExits{KeyF1, KeyEnter, KeyTab, KeyUp, KeyDown, KeyEscape, KeyAltX};
// Tab does not leave these: in a choice field it steps through the items.
const KeySet kMaskedAndChoiceExits{KeyF1, KeyEnter, KeyUp, KeyDown, KeyEscape};

// An optional minus sign, digits, and an optional point with digits after it.
bool ValidNumber(const std::string& text) {
    size_t i = 0, digits = 0;
    if (i < text.size() && text[i] == '-') ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // At least one digit is needed and nothing may follow: "12." and "-0.5" pass, while "-", "."
    // and "1-2" fail.
    return digits > 0 && i == text.size();
}

std::string DisplayText(const FormField& f) {
    switch (f.Kind) {
        // A text field shows its value padded with fill characters to MaxLength, as its editor
        // does.
        case FieldKind::TextField: return PadField(f.Value, static_cast<size_t>(std::max(f.MaxLength, 0)));
        case FieldKind::NumberField: return FormatNumberField(f.Value, f.Mask);
        case FieldKind::MaskedField: return FormatMaskedField(f.Value, f.Mask);
        case FieldKind::ChoiceField: return FormatChoice(f.Choices, f.ChoiceIndex, f.ChoiceCount);
    }
    // Reached only for a Kind outside the four enumerators.
    return {};
}

FormField LabelledField(const std::string& label, int labelColumn, int fieldColumn, int row, FieldKind kind) {
    FormField f;
    f.Label = label;
    f.LabelColumn = labelColumn;
    f.LabelRow = f.FieldRow = row;
    f.FieldColumn = fieldColumn;
    f.Kind = kind;
    return f;
}

}  // namespace

FormField TextFormField(const std::string& label, int labelColumn, int fieldColumn, int row, int maxLength,
                        const std::string& value) {
    FormField f = LabelledField(label, labelColumn, fieldColumn, row, FieldKind::TextField);
    f.MaxLength = maxLength;
    // Cut to maxLength so the text editor starts within its length.
    f.Value = value.substr(0, static_cast<size_t>(maxLength));
    return f;
}

FormField NumberFormField(const std::string& label, int labelColumn, int fieldColumn, int row,
                          const std::string& mask, long value) {
    FormField f = LabelledField(label, labelColumn, fieldColumn, row, FieldKind::NumberField);
    f.HoldsNumber = true;
    f.Decimals = 0;
    f.Mask = mask;
    // Value holds the decimal digits, with a minus sign for a negative number, and Number the same
    // value, so a field never edited keeps it.
    f.Value = std::to_string(value);
    f.Number = static_cast<double>(value);
    return f;
}

std::string PadField(const std::string& text, size_t length) {
    std::string padded = text.substr(0, length);
    // substr leaves padded no longer than length, so the count appended is never negative.
    padded.append(length - padded.size(), kFillCharacter);
    return padded;
}

double ParseFieldNumber(std::string& value, int decimals) {
    // An empty value is left unchanged.
    if (value.empty()) return 0;
    std::string kept;
    for (char c : value)
        if (c == '-' || (c >= '0' && c <= '9')) kept += c;
    if (!kept.empty() && decimals > 0) {
        // The point goes decimals places from the right: "1234" with 2 decimals becomes "12.34". A
        // value with no more characters than decimals gets the point at the front and a 0 before
        // it.
        const size_t point = kept.size() > static_cast<size_t>(decimals) ? kept.size() - decimals : 0;
        kept.insert(point, 1, '.');
        if (kept[0] == '.') kept.insert(0, 1, '0');
    }
    // The field's value is replaced by the cleaned text, point included.
    value = kept;
    // Text that ValidNumber rejects gives 0.
    return ValidNumber(kept) ? std::strtod(kept.c_str(), nullptr) : 0;
}

void DrawForm(TextScreen& text, const Form& form) {
    text.WriteCentred(1, form.Title, kLabelForeground, kLabelBackground);
    for (int i = 1; i <= form.FieldCount && i <= kMaxFormFields; ++i) {
        const FormField& f = form.Fields[i];
        text.WriteAt(f.LabelColumn, f.LabelRow, f.Label, kLabelForeground, kLabelBackground);
        text.WriteAt(f.FieldColumn, f.FieldRow, DisplayText(f), kValueForeground, kValueBackground);
    }
}

KeyCode RunForm(FieldEditors& editors, TextScreen& text, Keyboard& keyboard, Mouse& mouse, Form& form) {
    if (form.Mouse) mouse.HidePointer();
    DrawForm(text, form);
    if (form.Mouse) mouse.ShowPointer();
    const int count = std::min(form.FieldCount, kMaxFormFields);
    // With no field to edit, the form returns at once.
    if (count < 1) return keyboard.CurrentKey;
    for (int i = 1; i <= count; ++i) {
        FormField& f = form.Fields[i];
        // Choice values are set from their index first, so a choice field never visited still
        // holds its item.
        if (f.Kind == FieldKind::ChoiceField)
            f.Value = f.ChoiceIndex >= 1 && f.ChoiceIndex <= kMaxChoices ? f.Choices[f.ChoiceIndex] : std::string();
    }
    int current = 1;
    // Movement wraps: Tab or Down on the last field goes to field 1, and Up on field 1 goes to the
    // last. An editor exit key that is not in form.Exits only moves the focus.
    do {
        // Cleared before each editor so that the key which ended the last field does not end this
        // one; the number editor tests CurrentKey without having read a key.
        keyboard.CurrentKey = KeyNone;
        FormField& f = form.Fields[current];
        switch (f.Kind) {
            case FieldKind::TextField:
                editors.EditTextField(f.Value, f.FieldColumn, f.FieldRow, f.MaxLength, kValueForeground,
                                      kValueBackground, kTextAndNumberExits);
                break;
            case FieldKind::NumberField:
                editors.EditNumberField(f.Value, f.FieldColumn, f.FieldRow, f.Mask, kValueForeground,
                                        kValueBackground, kTextAndNumberExits, form.Mouse);
                break;
            case FieldKind::MaskedField:
                editors.EditMaskedField(f.Value, f.FieldColumn, f.FieldRow, f.Mask, kValueForeground,
                                        kValueBackground, kMaskedAndChoiceExits);
                break;
            case FieldKind::ChoiceField:
                editors.EditChoiceField(f.Value, f.FieldColumn, f.FieldRow, f.Choices, f.ChoiceIndex, f.ChoiceCount,
                                        kValueForeground, kValueBackground, kMaskedAndChoiceExits);
                break;
        }
        // Number is recomputed after each edit of a numeric field, and ParseFieldNumber also
        // rewrites Value in its cleaned form.
        f.Number = f.HoldsNumber ? ParseFieldNumber(f.Value, f.Decimals) : 0;
        // The move happens also on the key that ends the form.
        if (keyboard.CurrentKey == KeyTab || keyboard.CurrentKey == KeyDown)
            current = current == count ? 1 : current + 1;
        else if (keyboard.CurrentKey == KeyUp)
            current = current == 1 ? count : current - 1;
    } while (!form.Exits.Contains(keyboard.CurrentKey));
    // The key that ended the form; which field was current is not returned.
    return keyboard.CurrentKey;
}

}  // namespace tessarok
