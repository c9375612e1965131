#pragma once

#include <string>
#include <string_view>

namespace tessarok {

// The text with every letter a to z turned to upper case; other codes stay.
std::string UpperCase(std::string_view text);

}  // namespace tessarok
