#pragma once

#include <cstdint>
#include <string>

namespace tessarok {

struct Library;

// An on-screen rectangle that can be clicked; edges included.
struct Button {
    std::string Caption;  // empty for a bare click area
    uint8_t FrameColour = 15;
    uint8_t FillColour = 0;
    uint8_t TextColour = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Sized to its caption in the 8 by 8 font: 8 per character plus 4 across, 12 down.
Button CreateButton(const std::string& caption, uint8_t frame, uint8_t fill, uint8_t text, int left, int top);
Button CreateArea(int left, int top, int right, int bottom);

// With the Mouse setting off, buttons are neither drawn nor hit, and the mouse
// is not asked; DrawButtonAlways draws all the same.
void DrawButton(Library& library, const Button& button);
void DrawButtonAlways(Library& library, const Button& button);
void ToggleButtonHighlight(Library& library, Button& button);
// Whether a point (graphics pixels) lies on the button, edges included.
bool InsideButton(const Button& button, int x, int y);
// Whether the press that the latest CountPresses found lies on the button.
bool ButtonPressed(Library& library, const Button& button);
bool MouseOverButton(Library& library, const Button& button);
void CountPresses(Library& library, int mouseButton);
void CountReleases(Library& library, int mouseButton);
// Waits for the end of a click that has begun.
void WaitForRelease(Library& library, int mouseButton);

}  // namespace tessarok
