/*
 * Shows four help pages in turn on the graphics screen, each built as a list of lines with their
 * own colours. A line either wraps as a paragraph or is written as a single line. Page one puts
 * the program title at the top and starts its text below it. After each page the program waits for
 * the user to go on, then clears the text area before the next page. The text font is set back to
 * 1 at the end.
 */
#include <string>
#include <vector>

#include "scenedit/Orvane.h"
#include "services/Dialogs.h"

namespace tessarok {
namespace {

struct HelpLine {
    std::string text;
    uint8_t colour;
    // When set, the text is word-wrapped as a paragraph rather than written as one line.
    bool paragraph;
};

// The arrow is passed as a character code and pasted between the "Shift-" prefix and the
// description.
std::string ShiftArrow(char arrow, const char* what) { return std::string("  Shift-") + arrow + what; }

}  // namespace

void ShowHelpPages(Library& lib) {
    Fonts& fonts = lib.fonts;
    const std::vector<HelpLine> pages[4] = {
        {{"  This is a board and piece placement editor for Tessarok", 14, true},
         {"Anywhere:", 13, false},
         {"  Arrow keys move the cursor", 12, false},
         {"  Enter toggles the pen up/down", 12, true},
         {"  F10 switches between terrain & pieces", 12, false},
         {"  q/a changes current object up/down", 12, false},
         {"  S saves the scenario", 12, false},
         {"  E edits general scenario information", 12, false},
         {"  Alt-X Exits " + lib.ProgramTitle + ".", 11, false},
         {"  Alt-S Toggles sound On/Off.", 11, false},
         {"  F1 brings up this help.", 10, false},
         {"  F2 displays the pieces and terrain", 10, false},
         {"  V toggles the victory square display mode between normal and circle mode", 9, true}},
        {{"Rules:", 14, false},
         {"  Ctrl-z toggles the Zone of Control rule on/off", 12, true},
         {"  Ctrl-h toggles the Half Damage rule on/off", 12, true},
         {"  Ctrl-t toggles the Terrain Modifies Defense Value rule on/off", 12, true},
         {"  Ctrl-c toggles the Combat Victory Generates Victory Points rule on/off", 12, true}},
        {{"Terrain Editor:", 14, false},
         {ShiftArrow(24, " shrinks board vertically"), 13, false},
         {ShiftArrow(27, " shrinks board horizontally"), 13, false},
         {ShiftArrow(25, " expands board vertically"), 13, false},
         {ShiftArrow(26, " expands board horizontally"), 13, false},
         {"  Ctrl-Q & A change terrain under cursor up/down", 12, true},
         {"  v adds or removes a victory square under the cursor", 10, true},
         {"  e edits the value of a victory square under the cursor", 10, true}},
        {{"Piece Editor:", 14, false},
         {"  Ctrl-Q & A change placement side up/down", 13, true},
         {"  Shift-Q & A change side of piece under cursor up/down", 13, true},
         {"  q/a changes current piece type up/down", 13, true},
         {"  w/s changes type of piece under cursor up/down", 13, true},
         {"  Tab grabs/drops a piece to move it", 12, false},
         {"  +/- Adds/Removes a side", 12, false},
         {"  Ins/Del Adds/Removes a unit under cursor", 11, true},
         {"  e edits the name of the current side", 10, false}}};
    fonts.SetFont(2);
    lib.graphics.ClearScreen(0);
    fonts.SetTextWindow(0, 0, 319, 199);
    // Pages are counted from 1, so the table is indexed with page - 1.
    for (int page = 1; page <= 4; ++page) {
        if (page == 1) {
            fonts.DrawCentredText(lib.ProgramTitle, 15, 0);
            fonts.CurrentLine = 16;
        } else {
            fonts.CurrentLine = 0;
        }
        for (const HelpLine& line : pages[page - 1]) {
            if (line.paragraph) fonts.WriteWrapped(line.text, line.colour);
            else fonts.WriteLine(line.text, line.colour, 0);
        }
        // Only pages 1 and 2 draw the prompt at row 184, but every page, the last included, waits
        // for the user to go on.
        if (page <= 2) ShowContinuePrompt(lib, 184);
        WaitForContinue(lib);
        // Only rows 0 to 183 are cleared, so the prompt row from row 184 down is left as it is;
        // the screen is not cleared after the last page.
        if (page < 4) lib.graphics.FillRect(0, 0, 319, 183, 0);
    }
    fonts.SetFont(1);
}

}  // namespace tessarok
