#pragma once

#include <string>

namespace tessarok {

// What Pelliton's --keys prints: every key and click, screen by screen.
std::string PellitonKeyList();

}  // namespace tessarok
