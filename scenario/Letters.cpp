/*
 * Upper-cases the ASCII letters a to z only, leaving every other byte unchanged.
 */
#include "scenario/Letters.h"

namespace tessarok {

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace tessarok
