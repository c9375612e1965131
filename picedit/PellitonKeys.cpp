/*
 * Builds the text of the editor's full key list from screens. The shared window, title, scenario
 * list, pieces-and-terrain, form and question screens surround the picture editor's own keys and
 * those of its fill mode and help pages, and all of them are rendered under one heading.
 */
#include "picedit/PellitonKeys.h"

#include "services/PiecesAndTerrain.h"
#include "services/KeyList.h"

namespace tessarok {

// Returns the whole list as one string, ready to print.
std::string PellitonKeyList() {
    // The shared screens come from the functions of those screens. The picture editor's entries
    // cover more than its help pages show, such as the Home, End, PgUp and PgDn diagonals, f, the
    // digit rolls, and u and U.
    const std::vector<KeyScreen> screens{
        WindowKeys(),
        TitleScreenKeys(),
        ScenarioListKeys(),
        {"Picture editor",
         {{"arrows, Home, End, PgUp, PgDn", "move the cursor one pixel (Home, PgUp, End, PgDn: the diagonals)"},
          {"+", "pen down: the cursor's pixel, and each one it moves to, takes the colour, also on a colour change"},
          {"-", "pen up"},
          {"q, a", "colour up or down by one"},
          {"Ctrl-Q, Ctrl-A", "colour up or down by 128"},
          {"i, k, j, l", "palette cursor up, down, left, right"},
          {"Tab", "take the colour under the cursor"},
          {"f", "fill from the cursor with the colour"},
          {"1 to 4, 6 to 9", "roll the picture one pixel that way on the keypad (what leaves one edge comes in at the other)"},
          {"Ctrl-C, Copy button", "copy the picture"},
          {"Ctrl-V, Paste button", "paste over the picture"},
          {"Ctrl-Left, Prev button", "previous picture"},
          {"Ctrl-Right, Next button", "next picture; after the last one, add a type (asks)"},
          {"F10, Next Type button", "square types or piece types"},
          {"e, Edit button", "edit the type's name and numbers"},
          {"r", "remove the last type (asks)"},
          {"s, Save button", "save the .DAT and .SQR files"},
          {"F1, Help button", "help pages"},
          {"F2", "pieces and terrain, as edited"},
          {"Alt-X, Quit button", "leave Pelliton (asks, and asks whether to save)"},
          {"left click or drag on the picture", "paint with the colour"},
          {"right button on the picture", "move the cursor there and take that pixel's colour"},
          {"left click or drag on the palette", "choose that colour"},
          {"Fill button", "fill mode (below)"},
          {"u", "undo the last change and show the picture it was made on", true},
          {"U", "redo the last change undone", true}}},
        {"Fill mode (Fill button)",
         {{"left click on the picture", "fill from there with the colour, and leave fill mode"},
          {"left click or drag on the palette", "choose that colour"},
          {"Fill button", "leave fill mode without filling"}}},
        {"Help pages (F1)", {{"any key, left click", "next page, and back after the second"}}},
        PiecesAndTerrainKeys(),
        FormKeys(),
        QuestionAndMessageKeys(),
    };
    // The screens go to RenderKeyList in this order, after the heading line.
    return RenderKeyList("pelliton: every key and click of the picture and statistics editor, screen by screen.", screens);
}

}  // namespace tessarok
