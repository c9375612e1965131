#pragma once

#include "scenario/Scenario.h"
#include "services/Buttons.h"
#include "services/PiecesAndTerrain.h"

namespace tessarok {

struct Library;

// The help menu and its four pages; returns when the user leaves it.
void HelpMenu(Library& library);

// Which parts of the unit panel to draw.
struct UnitPanelParts {
    bool Clear = false, Name = false;
    bool MovementPoints = false, MovementPointsLeft = false;
    bool Attacks = false, AttacksLeft = false, Attack = false, Defense = false;
};

constexpr int ButtonRow = 158;

// The current piece described left of the board.
void ShowUnitPanel(Library& library, const Piece& piece, const Button& panelArea, const UnitPanelParts& parts);

// The credits page's paragraphs.
extern const char* const kCreditsParagraphs[4];

}  // namespace tessarok
