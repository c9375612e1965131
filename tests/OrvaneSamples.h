#pragma once

#include <memory>

#include "scenario/Scenario.h"

namespace tessarok::testing {

// A grass board of the size with 4 square types (pictures of colours 1 to 4),
// 3 piece types (colours 101 to 103 inside a transparent edge) and the sides named "Side 1" and on,
// without pieces or victory squares; data files SCEN0001.DAT and .SQR.
std::unique_ptr<Scenario> EditorBoard(int width, int height, int sides = 2);

// One piece of type 1 for side 1, on square (2, 2).
void AddPieceForTest(Scenario& s);

}  // namespace tessarok::testing
