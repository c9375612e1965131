/*
 * Builds clickable rectangles and answers mouse questions about them, all gated on the Mouse
 * setting. CountPresses records presses in the mouse state, and ButtonPressed then tests the
 * position of that press, so it must follow a CountPresses. MouseOverButton reads the pointer
 * afresh instead.
 */
#include "services/Buttons.h"

#include "services/Library.h"

namespace tessarok {
bool InsideButton(const Button& b, int x, int y) { return x >= b.Left && x <= b.Right && y >= b.Top && y <= b.Bottom; }

Button CreateButton(const std::string& caption, uint8_t frame, uint8_t fill, uint8_t text, int left, int top) {
    // A 2-character caption at left 10, top 20 gives right 30 and bottom 31, leaving room for the
    // text drawn 2 pixels in from the corner.
    return {caption, frame, fill, text, left, top, left + 8 * static_cast<int>(caption.size()) + 4, top + 11};
}

Button CreateArea(int left, int top, int right, int bottom) { return {"", 15, 0, 0, left, top, right, bottom}; }

void DrawButtonAlways(Library& library, const Button& b) {
    const PointerHidden hidden(library);
    library.graphics.FrameRect(b.Left, b.Top, b.Right, b.Bottom, b.FrameColour);
    library.graphics.FillRect(b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1, b.FillColour);
    library.fonts.SetFont(2);
    library.fonts.DrawText(b.Caption, b.TextColour, b.Left + 2, b.Top + 2);
    // This leaves font 1 selected, whichever font was current before the call.
    library.fonts.SetFont(1);
}

void DrawButton(Library& library, const Button& button) {
    if (library.settings.Mouse) DrawButtonAlways(library, button);
}

void ToggleButtonHighlight(Library& library, Button& button) {
    if (!library.settings.Mouse) return;
    // Swapping fill and text colour inverts the button, and a second toggle brings the colours
    // back.
    std::swap(button.FillColour, button.TextColour);
    DrawButtonAlways(library, button);
}

bool ButtonPressed(Library& library, const Button& button) {
    if (!library.settings.Mouse) return false;
    const MouseState& m = library.mouse.State();
    return m.PressCount != 0 && InsideButton(button, m.PressX, m.PressY);
}

bool MouseOverButton(Library& library, const Button& button) {
    if (!library.settings.Mouse) return false;
    library.mouse.ReadPointer();
    return InsideButton(button, library.mouse.State().PointerX, library.mouse.State().PointerY);
}

void CountPresses(Library& library, int mouseButton) {
    if (library.settings.Mouse) library.mouse.ReadPress(mouseButton);
}

void CountReleases(Library& library, int mouseButton) {
    if (library.settings.Mouse) library.mouse.ReadRelease(mouseButton);
}

void WaitForRelease(Library& library, int mouseButton) {
    if (!library.settings.Mouse) return;
    CountPresses(library, mouseButton);
    // With no press counted there is no click to finish, so this returns at once instead of
    // waiting for a release.
    if (library.mouse.State().PressCount == 0) return;
    do CountReleases(library, mouseButton);
    while (library.mouse.State().ReleaseCount == 0);
}

}  // namespace tessarok
