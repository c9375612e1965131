#pragma once

namespace tessarok {

class Platform;

constexpr const char* kSundrelTitle = "Tessarok Configuration Editor";

// The configuration editor: shows the three switches of TESSAROK.CFG in a menu,
// flips them by key or click, and writes the file back or leaves it untouched.
// Ends by throwing ProgramExit.
void RunSundrel(Platform& platform);

}  // namespace tessarok
