#pragma once

namespace tessarok {

struct Library;

// The editor's two help pages on the graphics screen; the lines about Tab and the
// palette keys only when the mouse is not in use. Ends in font 1.
void ShowEditorHelpPages(Library& library);

}  // namespace tessarok
