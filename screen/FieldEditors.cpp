/*
 * Edits one field of a text-screen form in place: free text, numbers entered from the right, masks
 * filled from the left, and a list of choices stepped with Tab. Number and masked fields turn
 * their mask into a PlaceList. Its display string is what gets drawn, and its places are the
 * positions that keystrokes fill, so editing changes only display and entered, and the result is
 * the display text. Each editor loops drawing the field, placing the cursor and reading a key
 * through the shared Keyboard until CurrentKey is one of its exits. CurrentKey is therefore both
 * the editing command and the way out.
 */
#include "screen/FieldEditors.h"

#include <algorithm>
#include <vector>

#include "platform/Platform.h"
#include "screen/Mouse.h"
#include "screen/TextScreen.h"

namespace tessarok {
namespace {

// The places of a number or masked field (0-based positions in the display
// text) and how many of them hold an entered character.
struct PlaceList {
    // The mask with each underscore replaced by kFillCharacter; other mask characters stay as they
    // are and are never edited.
    std::string display;
    // Indexes into display in entry order: rightmost first for number fields, leftmost first for
    // masked ones.
    std::vector<size_t> places;
    // How many places, counted from the start of places, hold a character; from 0 to
    // places.size().
    size_t entered = 0;
    bool full() const { return entered == places.size(); }
};

// Underscores become fill characters and places, from the left or the right.
PlaceList MakePlaces(const std::string& mask, bool fromRight) {
    PlaceList list;
    list.display = mask;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i] == '_') {
            list.display[i] = kFillCharacter;
            list.places.push_back(i);
        }
    // Reversing makes places[0] the rightmost place. Example: mask "__-__" gives places 0,1,3,4,
    // or 4,3,1,0 from the right.
    if (fromRight) std::reverse(list.places.begin(), list.places.end());
    return list;
}

// Number fields: the first place is the rightmost; entries push earlier ones left.
void Push(PlaceList& list, char c) {
    if (list.full()) return;
    // Each entered character moves one place leftward, freeing places[0]. Example with mask "___"
    // (places 2,1,0): entering 1 then 2 gives fill, 1, 2.
    for (size_t i = list.entered; i > 0; --i) list.display[list.places[i]] = list.display[list.places[i - 1]];
    list.display[list.places[0]] = c;
    ++list.entered;
}

void Pop(PlaceList& list) {
    if (list.entered == 0) return;
    // The reverse shift: each character moves back one place to the right, which drops the latest
    // entry at places[0], and the leftmost entered place becomes fill again.
    for (size_t i = 0; i + 1 < list.entered; ++i) list.display[list.places[i]] = list.display[list.places[i + 1]];
    list.display[list.places[list.entered - 1]] = kFillCharacter;
    --list.entered;
}

// Masked fields: the first place is the leftmost; entries fill the next free place.
void Append(PlaceList& list, char c) {
    if (list.full()) return;
    // Places fill in mask order, so entered is also the index of the next free place.
    list.display[list.places[list.entered++]] = c;
}

void Remove(PlaceList& list) {
    if (list.entered == 0) return;
    list.display[list.places[--list.entered]] = kFillCharacter;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

PlaceList NumberPlaces(const std::string& value, const std::string& mask) {
    PlaceList list = MakePlaces(mask, true);
    // Only digits and minus signs are kept, and characters past the capacity of the mask are
    // dropped, so "12345" in a "___" mask shows 123.
    for (char c : value)
        if (IsDigit(c) || c == '-') Push(list, c);
    return list;
}

PlaceList MaskedPlaces(const std::string& value, const std::string& mask) {
    PlaceList list = MakePlaces(mask, false);
    for (char c : value)
        if (IsDigit(c)) Append(list, c);
    return list;
}

}  // namespace

std::string FormatNumberField(const std::string& value, const std::string& mask) {
    return NumberPlaces(value, mask).display;
}

std::string FormatMaskedField(const std::string& value, const std::string& mask) {
    return MaskedPlaces(value, mask).display;
}

std::string FormatChoice(const ChoiceList& items, int index, int count) {
    size_t longest = 0;
    // The width is the longest of items 1 to count, capped at kMaxChoices, so every item is drawn
    // at the same width and a shorter one covers all of a longer one drawn before it.
    for (int i = 1; i <= count && i <= kMaxChoices; ++i) longest = std::max(longest, items[i].size());
    // An index outside 1 to kMaxChoices gives only blanks of the longest width.
    std::string item = index >= 1 && index <= kMaxChoices ? items[index] : std::string();
    if (item.size() < longest) item.append(longest - item.size(), ' ');
    return item;
}

void FieldEditors::placeCursor(int column, int row) { platform_.setCursorPosition(column, row); }

bool FieldEditors::known(const Keystroke& key) const { return KeyCodeOf(key.extended, key.character).has_value(); }

void FieldEditors::EditTextField(std::string& text, int column, int row, int maxLength, uint8_t foreground,
                                 uint8_t background, KeySet exits) {
    // A negative maxLength counts as 0; the text is then cut or filled to exactly this length,
    // which every edit below keeps.
    const size_t length = static_cast<size_t>(std::max(maxLength, 0));
    if (text.size() >= length)
        text.resize(length);
    else
        text.append(length - text.size(), kFillCharacter);
    // 1-based cursor position within the text, kept between 1 and length.
    size_t place = 1;
    do {
        text_.WriteAt(column, row, text, foreground, background);
        placeCursor(column + static_cast<int>(place) - 1, row);
        // The normal cursor shows insert mode, the block cursor overwrite mode.
        if (keyboard_.InsertMode)
            text_.NormalCursor();
        else
            text_.BlockCursor();
        const Keystroke key = keyboard_.ReadKeyCode();
        text_.HideCursor();
        // continue in a do-while still runs the exit test; for an unknown key CurrentKey still
        // holds the earlier key. With zero length there is no place to edit, so keys only decide
        // when to leave.
        if (!known(key) || length == 0) continue;
        switch (keyboard_.CurrentKey) {
            case KeyCharacter:
            case KeyDigit:
            case KeySpace:
                if (keyboard_.InsertMode) {
                    // Inserting makes the text one longer, and the resize drops its last character
                    // to restore the length.
                    text.insert(place - 1, 1, static_cast<char>(key.character));
                    text.resize(length);
                } else {
                    text[place - 1] = static_cast<char>(key.character);
                }
                // The cursor stops on the last place, so further characters overwrite or insert
                // there.
                if (place < length) ++place;
                break;
            case KeyInsert:
                keyboard_.InsertMode = !keyboard_.InsertMode;
                break;
            case KeyBackspace:
                // Backspace at the first place does nothing; elsewhere it moves left and then
                // deletes as Delete does.
                if (place <= 1) break;
                --place;
                [[fallthrough]];
            case KeyDelete:
                text.erase(place - 1, 1);
                // Adding a fill at the end keeps the length after the erase.
                text.push_back(kFillCharacter);
                break;
            case KeyLeft:
                if (place > 1) --place;
                break;
            case KeyRight: {
                // Right goes no further than the first fill character, so the cursor can stand
                // just after the entered text but not deeper in the empty tail. Example: "ab" plus
                // fill has its first fill at index 2, so place stops at 3.
                const size_t firstFill = text.find(kFillCharacter);
                if (firstFill != std::string::npos) {
                    if (place + 1 <= firstFill + 1) ++place;  // up to the first fill character
                } else if (place < length) {
                    ++place;
                }
                break;
            }
            default:
                break;
        }
    } while (!exits.Contains(keyboard_.CurrentKey));
    // The result ends at the first fill character, which drops the padding.
    const size_t firstFill = text.find(kFillCharacter);
    if (firstFill != std::string::npos) text.resize(firstFill);
}

void FieldEditors::EditNumberField(std::string& text, int column, int row, const std::string& mask,
                                   uint8_t foreground, uint8_t background, KeySet exits, bool mouse) {
    // The incoming text is read again through the mask, so fill and mask characters from an
    // earlier edit are dropped and only digits and minus signs are placed.
    PlaceList list = NumberPlaces(text, mask);
    text_.NormalCursor();
    do {
        // With a mouse, a press of button 1 sets CurrentKey to KeyAltX, which ends the loop when
        // the exits contain it.
        if (mouse) {
            mouse_.ReadPress(1);
            if (mouse_.State().PressCount != 0) keyboard_.CurrentKey = KeyAltX;
        }
        // The cursor stays on places[0], the rightmost place, where every entry lands.
        if (!list.places.empty()) placeCursor(column + static_cast<int>(list.places[0]), row);
        text_.WriteAt(column, row, list.display, foreground, background);
        // Without a waiting key nothing is read, and the exit test sees CurrentKey unchanged, so
        // the loop keeps polling the mouse and redrawing.
        if (keyboard_.KeyPressed()) {
            const Keystroke key = keyboard_.ReadKeyCode();
            if (!known(key)) continue;
            const KeyCode code = keyboard_.CurrentKey;
            if (code == KeyDigit) Push(list, static_cast<char>(key.character));
            // A minus sign is accepted only as the first entry.
            if (code == KeyCharacter && key.character == '-' && list.entered == 0) Push(list, '-');
            if (code == KeyBackspace || code == KeyDelete) Pop(list);
        }
    } while (!exits.Contains(keyboard_.CurrentKey));
    // The result is the display text, fill and mask characters included.
    text = list.display;
}

void FieldEditors::EditMaskedField(std::string& text, int column, int row, const std::string& mask,
                                   uint8_t foreground, uint8_t background, KeySet exits) {
    PlaceList list = MaskedPlaces(text, mask);
    text_.NormalCursor();
    do {
        if (!list.places.empty()) {
            // The cursor marks the next free place, or the last place once all are full.
            const size_t at = list.full() ? list.places.back() : list.places[list.entered];
            placeCursor(column + static_cast<int>(at), row);
        }
        text_.WriteAt(column, row, list.display, foreground, background);
        const Keystroke key = keyboard_.ReadKeyCode();
        if (!known(key)) continue;
        const KeyCode code = keyboard_.CurrentKey;
        // Letters are accepted here as well as digits.
        if (code == KeyCharacter || code == KeyDigit) Append(list, static_cast<char>(key.character));
        if (code == KeyBackspace || code == KeyDelete) Remove(list);
    } while (!exits.Contains(keyboard_.CurrentKey));
    text = list.display;
}

void FieldEditors::EditChoiceField(std::string& text, int column, int row, const ChoiceList& items, int& index,
                                   int count, uint8_t foreground, uint8_t background, KeySet exits) {
    text_.HideCursor();
    do {
        // While editing, the item is drawn in colour 0 on 7; the field colours are used only for
        // the final drawing after the loop.
        text_.WriteAt(column, row, FormatChoice(items, index, count), 0, 7);
        const Keystroke key = keyboard_.ReadKeyCode();
        // Tab moves to the next item and wraps from past count back to 1. Because index is the
        // caller's variable, the choice outlasts the call.
        if (known(key) && keyboard_.CurrentKey == KeyTab && ++index > count) index = 1;
    } while (!exits.Contains(keyboard_.CurrentKey));
    text_.WriteAt(column, row, FormatChoice(items, index, count), foreground, background);
    // The chosen item's text becomes the result; an index outside 1 to kMaxChoices gives an empty
    // text.
    text = index >= 1 && index <= kMaxChoices ? items[index] : std::string();
    text_.NormalCursor();
}

}  // namespace tessarok
