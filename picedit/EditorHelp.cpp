/*
 * Draws the picture editor's two help pages in font 2 over the whole 320 by 200 screen. The first
 * has a title, an intro line and the cursor and colour keys; the second has the navigation and
 * file keys. Each page waits for the user to continue.
 */
#include "picedit/EditorHelp.h"

#include <string>

#include "picedit/Pelliton.h"
#include "services/Dialogs.h"
#include "services/Library.h"

namespace tessarok {
namespace {

// One help line and the colour it is written in.
struct Line {
    uint8_t colour;
    std::string text;
};

}  // namespace

void ShowEditorHelpPages(Library& lib) {
    Fonts& fonts = lib.fonts;
    fonts.SetFont(2);
    fonts.SetTextWindow(0, 0, 319, 199);
    lib.graphics.ClearScreen(0);
    fonts.DrawCentredText(lib.ProgramTitle, 15, 0);
    fonts.CurrentLine = 16;
    fonts.WriteWrapped("This is a terrain and piece picture and data editor for Tessarok", 14);
    const Line keys[] = {{13, "Keys:"},
                         {12, "  Arrow keys move the cursor"},
                         {10, "  -/+ puts pen up/down"},
                         {11, "  q/a: current color up/down"},
                         {11, "  Ctrl-q changes the color up by 128"},
                         {11, "  Ctrl-a changes the color down by 128"}};
    for (const Line& line : keys) fonts.WriteLine(line.text, line.colour, 0);
    // These two key lines appear only when the mouse setting is off.
    if (!lib.settings.Mouse) {
        fonts.WriteWrapped("  Tab makes the color under the cursor the current color", 11);
        fonts.WriteWrapped("  i/k/j/l moves the palette cursor up/down/left/right", 11);
    }
    ShowContinuePrompt(lib, 184);
    WaitForContinue(lib);

    // Clears only down to row 182, so the continue prompt drawn at 184 stays for the second wait.
    lib.graphics.FillRect(0, 0, 319, 182, 0);
    fonts.CurrentLine = 0;
    const Line more[] = {{14, std::string("  Ctrl-") + '\x1B' + " goes to previous square"},
                         {14, std::string("  Ctrl-") + '\x1A' + " goes to next square"},
                         {13, "  Ctrl-c copies the current square"},
                         {13, "  Ctrl-v pastes to the current square"},
                         {13, "  r removes the last square"},
                         {12, "  F10 switches between types"},
                         {11, "  e edits data for the current object"},
                         {10, "  s saves the pictures and data"},
                         {9, "  F1 brings up this help."},
                         {9, "  F2 displays the pieces and terrain"},
                         {8, "  Alt-X Exits PELLITON."}};
    for (const Line& line : more) fonts.WriteLine(line.text, line.colour, 0);
    // Switched back before the last wait, so the screen is left in font 1.
    fonts.SetFont(1);
    WaitForContinue(lib);
}

}  // namespace tessarok
