#pragma once

#include <string>

namespace tessarok {

// What Sundrel's --keys prints: every key and click.
std::string SundrelKeyList();

}  // namespace tessarok
