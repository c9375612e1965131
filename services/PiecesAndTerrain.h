#pragma once

#include "scenario/Scenario.h"
#include "services/KeyList.h"

namespace tessarok {

struct Library;

// The paged reference of all piece types and square types; returns on Esc.
// The game and both editors open it with F2.
void PiecesAndTerrainScreen(Library& library, const Scenario& scenario);

// Its keys, for every program's --keys.
KeyScreen PiecesAndTerrainKeys();

}  // namespace tessarok
