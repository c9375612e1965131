#pragma once

#include "scenario/Scenario.h"

namespace tessarok {

struct Library;

// The full-screen editor of the description lines on the text screen, until Esc.
// It leaves no key for the loop that opened it, and the graphics screen as it was.
void DescriptionEditor(Library& lib, Scenario& s);

}  // namespace tessarok
