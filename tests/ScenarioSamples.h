#pragma once

#include <string>

#include "scenario/Scenario.h"

namespace tessarok::testing {

// A small scenario made in code: 4 by 3 board, 3 square types, 2 piece types,
// 2 sides, 2 victory squares, 3 description lines, data files SCEN0001.DAT/.SQR.
Scenario SmallScenario();

// A plain field of grass for whole games, with no pieces, victory squares or
// rules and no round limit; sides named Red, Blue, Green, Gold and Grey. Piece
// type 1 (Lancer) moves 20 and strikes hard; type 2 (Wagon) never attacks.
Scenario Fixture(int width, int height, int sides);
// A piece of the type in the side's next slot.
void Place(Scenario& s, int side, int type, int x, int y);
void AddVictorySquare(Scenario& s, int x, int y, int value);

// Writes the three files of a scenario into the current folder.
void WriteScenarioFiles(const Scenario& scenario, const std::string& infFileName);

// Puts a piece on another square of the board, as if it had gone there.
Piece& MovePieceTo(Scenario& scenario, int side, int slot, int x, int y);

// The text with line n (1-based, CR LF lines) replaced.
std::string ReplaceLine(const std::string& text, int n, const std::string& line);

}  // namespace tessarok::testing
