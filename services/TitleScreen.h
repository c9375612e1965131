#pragma once

namespace tessarok {

struct Library;

// The graphical programs' title: name, version, credits and how to go on.
// True when the user asked for the instructions. The title stays on the screen.
bool TitleScreen(Library& library);

// The three lines of credits under the version.
extern const char* const kAuthorshipLines[3];

}  // namespace tessarok
