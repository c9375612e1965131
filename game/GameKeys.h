#pragma once

#include <string>

#include "services/KeyList.h"

namespace tessarok {

// The help menu with its pages, and the pieces and terrain screen (which the
// editors open with F2 as well).
KeyScreen HelpMenuKeys();
KeyScreen PiecesAndTerrainKeys();

// What the game's --keys prints: every key and click, screen by screen.
std::string GameKeyList();

}  // namespace tessarok
