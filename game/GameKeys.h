#pragma once

#include <string>

#include "services/KeyList.h"
#include "services/PiecesAndTerrain.h"

namespace tessarok {

// The help menu with its pages.
KeyScreen HelpMenuKeys();

// What the game's --keys prints: every key and click, screen by screen.
std::string GameKeyList();

}  // namespace tessarok
