#pragma once

#include "scenedit/EditorState.h"

namespace tessarok {

// The square takes the type; its victory mark and any piece on it stay.
void PaintSquare(Scenario& s, int x, int y, int type);
// Ctrl-Q and Ctrl-A: the square's own type one up or down, without wrapping.
bool RaiseSquareType(Scenario& s, int x, int y);
bool LowerSquareType(Scenario& s, int x, int y);

// Growing and shrinking the board by its last row or column. Adding stops at
// 50, removing at 2 (false then, nothing done). A new row's cells are type 1
// without victory marks. A removed row takes its pieces and victory squares
// with it, and the cursors and origins stay on the board.
bool AddRow(Scenario& s, EditorState& e);
bool AddColumn(Scenario& s, EditorState& e);
bool RemoveLastRow(Scenario& s, EditorState& e);
bool RemoveLastColumn(Scenario& s, EditorState& e);

// "v" at (x, y); a full list refuses an eleventh square.
enum class VictoryToggle { Added, Removed, ListFull };
VictoryToggle ToggleVictorySquare(Scenario& s, int x, int y);
constexpr uint16_t NewVictorySquareValue = 100;

// The first entry of the list on the square, 0 for none.
int FirstVictoryEntry(const Scenario& s, int x, int y);
// The value form's number, taken to the nearest whole number; a negative number
// keeps the old value.
void SetVictoryValue(VictorySquare& entry, double number);

}  // namespace tessarok
