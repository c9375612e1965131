/*
 * Draws the help screens and the unit panel. HelpMenu draws five buttons and takes a choice from a
 * button click or the digit keys 1 to 5. It passes choices 1 to 4 to ShowPage, which clears the
 * screen, writes that page and waits for the player to go on, after which the menu is drawn again.
 * ShowUnitPanel writes a piece's name and figures on fixed 16-pixel rows left of the board. It
 * either redraws the whole panel or repaints only the values its parts select.
 */
#include "game/Panels.h"

#include <string>
#include <vector>

#include "services/Dialogs.h"
#include "services/Library.h"

namespace tessarok {

// Declared extern in the header; ShowPage writes these in order, each wrapped inside the credits
// text window in its own colour.
const char* const kCreditsParagraphs[4] = {
    "Tessarok: written by a small team of our own.",
    "Boards, pieces and scenarios drawn by hand, one pixel at a time.",
    "Letters from the free console-data fonts, under the GPL.",
    "Thank you for playing!",
};

namespace {

struct Line {
    uint8_t colour;
    const char* text;
};

// Any page number other than 1, 2 or 3 shows the credits; HelpMenu passes only 1 to 4.
void ShowPage(Library& lib, int page) {
    HideMouse(lib);
    lib.graphics.ClearScreen(0);
    Fonts& fonts = lib.fonts;
    if (page == 1) {
        fonts.SetFont(2);
        fonts.CurrentLine = 0;
        const Line lines[] = {{15, "Tessarok is a game of military strategy."},
                              {14, "Each team goes in order, performing"},
                              {13, "  1. Movement Phase"},
                              {12, "  2. Combat Phase"},
                              {11, "Keys:"},
                              {10, "  Tab goes to the next available unit"},
                              {10, "  Space skips this unit for this phase"},
                              {10, "  Esc ends the current phase."},
                              {9, "  i, j, k, and l move the view."},
                              {9, "  c centers the board around the"},
                              {9, "   current piece."},
                              {8, "  Alt-x Exits the game."},
                              {8, "  Alt-m Toggles Messages On/Off"},
                              {8, "  Alt-s Toggles Sound On/Off"},
                              {7, "  F1 displays this help"},
                              {7, "  F2 displays the pieces and terrain"},
                              {6, "Mouse:"},
                              {5, "  Right button centers the screen"},
                              {5, "   about the mouse cursor"}};
        // Lines go on from the fonts' CurrentLine, which was reset to 0 above, so the page starts
        // at the top of the cleared screen.
        for (const Line& line : lines) fonts.WriteLine(line.text, line.colour, 0);
    } else if (page == 2 || page == 3) {
        fonts.SetFont(2);
        fonts.DrawCentredText(page == 2 ? "Movement" : "Combat", 14, 0);
        // The lines start one text line below the centred title, so they do not write over it.
        fonts.CurrentLine = fonts.LineHeight();
        const std::vector<Line> lines =
            page == 2 ? std::vector<Line>{{13, "Mouse:"},
                                          {12, "  Left button moves current unit"},
                                          {12, "   towards square clicked on"},
                                          {12, "   or selects a unit to move"},
                                          {11, "Keys:"},
                                          {10, "  The arrow keys (including diagonals)"},
                                          {10, "   move a unit"}}
                      : std::vector<Line>{{13, "Mouse:"},
                                          {12, "    Left button attacks unit clicked"},
                                          {12, "     on using the current unit"},
                                          {12, "     or selects a unit to attack with"},
                                          {11, "Keys:"},
                                          {10, "  The arrow keys attack."}};
        for (const Line& line : lines) fonts.WriteLine(line.text, line.colour, 0);
    } else {
        fonts.SetFont(1);
        fonts.DrawCentredText("Tessarok Credits", 14, 0);
        // The wrapped paragraphs are kept two text lines below the title and inside the window's
        // right and bottom edges.
        fonts.SetTextWindow(0, static_cast<uint16_t>(2 * fonts.LineHeight()), 319, 199);
        const uint8_t colours[4] = {13, 12, 11, 9};
        for (int i = 0; i < 4; ++i) fonts.WriteWrapped(kCreditsParagraphs[i], colours[i]);
    }
    // Every page ends the same way: a prompt at y 184, then a wait before control goes back to the
    // menu.
    ShowContinuePrompt(lib, 184);
    WaitForContinue(lib);
}

}  // namespace

void HelpMenu(Library& lib) {
    struct Entry {
        const char* caption;
        int top;
        uint8_t textColour;
    };
    // The exit entry sits lower, at y 120, apart from the four page entries above it.
    const Entry entries[5] = {{"1. Overview", 20, 14},
                              {"2. Movement", 40, 11},
                              {"3. Combat", 60, 11},
                              {"4. Credits", 80, 10},
                              {"5. Exit Help", 120, 12}};
    Button buttons[5];
    // The buttons are rebuilt and drawn on entry and again after each page, because ShowPage
    // clears the whole screen.
    auto drawMenu = [&] {
        const PointerHidden hidden(lib);
        lib.graphics.ClearScreen(0);
        lib.fonts.CurrentLine = 0;
        lib.fonts.SetFont(1);
        for (int i = 0; i < 5; ++i) {
            buttons[i] = CreateButton(entries[i].caption, 15, 9, entries[i].textColour, 0, entries[i].top);
            DrawButtonAlways(lib, buttons[i]);
        }
    };
    drawMenu();
    for (;;) {
        int choice = 0;
        WaitForRelease(lib, 1);
        // The exit button is tested first, so it wins over a page button in the same pass.
        if (ButtonPressed(lib, buttons[4])) {
            choice = 5;
        } else {
            for (int i = 0; i < 4 && choice == 0; ++i)
                if (ButtonPressed(lib, buttons[i])) choice = i + 1;
        }
        // Keys are read only when no button was chosen. Only the digit keys 1 to 5 count; any
        // other key is read and ignored.
        if (choice == 0 && lib.keyboard.KeyPressed()) {
            const Keystroke key = lib.keyboard.ReadKeyCode();
            if (lib.keyboard.CurrentKey == KeyDigit && key.character >= '1' && key.character <= '5')
                choice = key.character - '0';
        }
        if (choice == 5) break;
        if (choice != 0) {
            ShowPage(lib, choice);
            drawMenu();
        }
    }
    lib.fonts.SetFont(1);
    HideMouse(lib);
}

// With Clear set, the whole panel is blanked and every selected row is drawn with its label.
// Without it, only the selected values are repainted in place, which is how the movement phase
// refreshes "MPs Left" after each step.
void ShowUnitPanel(Library& lib, const Piece& piece, const Button& panelArea, const UnitPanelParts& parts) {
    // Whether the pointer lies over the panel area decides the hiding. The guard lives until the
    // function returns, so it covers all the drawing below.
    const PointerHidden hidden(lib, MouseOverButton(lib, panelArea));
    Fonts& fonts = lib.fonts;
    // A full redraw blanks from y 16 down to just above the button row at 158, so the labels must
    // then be written again.
    if (parts.Clear) lib.graphics.FillRect(0, 16, 139, ButtonRow - 1, 0);
    fonts.CurrentLine = 16;
    if (parts.Name) {
        lib.graphics.FillRect(0, 16, 139, 31, 0);
        fonts.DrawTextOpaque(piece.Name, 15, 0, 8, 16);
    }
    // The six figure rows start at y 32. In a partial redraw each row takes 16 pixels, so "MPs
    // Left:" is always repainted at y 48.
    fonts.CurrentLine = 32;
    const struct {
        const char* label;
        int value;
        bool shown;
    } lines[6] = {{"MPs:", piece.MovementPoints, parts.MovementPoints},
                  {"MPs Left:", piece.MovementPointsLeft, parts.MovementPointsLeft},
                  {"Attacks:", piece.Attacks, parts.Attacks},
                  {"Attacks left:", piece.AttacksLeft, parts.AttacksLeft},
                  {"Att:", piece.AttackStrength, parts.Attack},
                  {"Def:", piece.DefenseStrength, parts.Defense}};
    for (const auto& line : lines) {
        // Two blanks after the value cover a longer old number.
        const std::string value = std::to_string(line.value) + "  ";
        // The value starts one 8-pixel cell past the label. "MPs:" has 4 letters, so its value
        // goes at x 40.
        const int x = 8 * static_cast<int>(std::string(line.label).size()) + 8;
        // The panel has just been blanked, so the value needs no opaque background, and the label
        // is written with it.
        if (parts.Clear && line.shown) {
            fonts.DrawText(value, 15, x, fonts.CurrentLine);
            fonts.WriteLine(line.label, 15, 0);
        } else {
            // Only the value is repainted over its own background and the label stays. A row that
            // is not shown still takes its 16 pixels, so the rows below keep their places.
            if (line.shown) fonts.DrawTextOpaque(value, 15, 0, x, fonts.CurrentLine);
            fonts.CurrentLine = static_cast<uint16_t>(fonts.CurrentLine + 16);
        }
    }
}

}  // namespace tessarok
