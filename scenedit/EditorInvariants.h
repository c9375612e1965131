#pragma once

#include <string>

#include "scenedit/EditorState.h"

namespace tessarok {

// What the editor keeps true after every event: every piece on the board and
// named by its side and slot, counts and types within their limits, victory
// flags exactly on the listed squares, both cursors on the board, the views
// sized to the board and their origins within the scroll rule's range, a carried
// piece that exists. Gives the first thing found wrong, or an empty string.
std::string CheckEditorInvariants(const Scenario& s, const EditorState& e);

}  // namespace tessarok
