#pragma once

#include <cstdint>
#include <string>

#include "scenario/Scenario.h"

namespace tessarok {

// The description editor's text operations, without a screen. The lines are the
// scenario's own; row Y of the text screen (2 to 24) shows line Y - 1.
struct DescriptionEditorState {
    ScenarioHeader& Header;
    int X = 1;  // column 1 to 80
    int Y = 2;  // row 2 to 24
};

constexpr int kDescriptionWidth = 80;
constexpr int kFirstDescriptionRow = 2;
constexpr int kLastDescriptionRow = kFirstDescriptionRow + MaxDescriptionLines - 1;

// Whether the operation asks for the error signal. A refused edit or move changes
// nothing; a join whose cursor column would lie beyond 80 signals after its change.
enum class EditSignal : uint8_t { None, Error };

// Inserts the character at the cursor, reflowing what runs past column 80 into
// the lines below. A control character (below 32) never enters a line: nothing
// happens and nothing sounds.
EditSignal TypeCharacter(DescriptionEditorState& state, uint8_t character);
// Del: removes the character under the cursor.
EditSignal DeleteAtCursor(DescriptionEditorState& state);
// Backspace: removes the character left of the cursor, or at column 1 joins the
// line to the one above.
EditSignal DeleteBackwards(DescriptionEditorState& state);
// Ins: an empty line at the cursor's row, the lines below moving down.
EditSignal InsertEmptyLine(DescriptionEditorState& state);

EditSignal CursorUp(DescriptionEditorState& state);
EditSignal CursorDown(DescriptionEditorState& state);
// Enter: down as CursorDown, then to column 1 whether or not the step was refused.
EditSignal NextLine(DescriptionEditorState& state);
// Left and right wrap round to the row above or below, and past the last row
// to the first (and back).
void CursorLeft(DescriptionEditorState& state);
void CursorRight(DescriptionEditorState& state);
void CursorHome(DescriptionEditorState& state);
void CursorEnd(DescriptionEditorState& state);

// Keeps line k (1 to 23) to 80 characters: the rest goes in front of line k + 1,
// which is reflowed in turn; beyond line 23 it is lost. The count of lines to
// save grows to k.
void ReflowLine(ScenarioHeader& header, int k);

// A line as its row shows it: cut at column 80 and filled with blanks up to it.
std::string ShownDescriptionLine(const std::string& line);

}  // namespace tessarok
