#pragma once

#include <string>

namespace tessarok {

// What Orvane's --keys prints: every key and click, screen by screen.
std::string OrvaneKeyList();

}  // namespace tessarok
