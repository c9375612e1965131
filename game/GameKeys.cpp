/*
 * Builds the text the game prints for --keys. It is a list of screens, each a title with pairs of
 * a key or click and what it does, handed to RenderKeyList in the order a player meets them.
 * Screens shared with other parts of the program come from their own functions, such as WindowKeys
 * and TitleScreenKeys. The game's own screens are written out here by hand, so a changed binding
 * in the phases needs its line changed here as well.
 */
#include "game/GameKeys.h"

namespace tessarok {

// Declared in the header so it can be called on its own; GameKeyList also lists it, after the
// state-of-play screen.
KeyScreen HelpMenuKeys() {
    return {"Help menu (F1 or the Help button)",
            {{"1, 2, 3, 4", "overview, movement, combat and credits pages"},
             {"5", "leave the help"},
             {"left click on a button", "the same"},
             {"any key, left click", "from a page back to the menu"}}};
}

std::string GameKeyList() {
    // Some entries carry a third value, true. It goes to RenderKeyList with the rest of the entry,
    // and RenderKeyList decides what it shows.
    const std::vector<KeyScreen> screens{
        WindowKeys(),
        TitleScreenKeys(),
        ScenarioListKeys(),
        {"Scenario description", {{"any key, left click", "on to the board"}}},
        {"Both phases",
         {{"Tab, Next button", "next piece that may still act"},
          {"Space, Skip button", "this piece is done for the phase; next piece"},
          {"Esc, End button", "end the phase"},
          {"c", "centre the view on the current piece"},
          {"i, j, k, l", "move the view up, left, down, right"},
          {"right click on the board", "centre the view there"},
          {"F1, Help button", "help menu"},
          {"F2", "pieces and terrain"},
          {"Alt-S", "sound on or off"},
          {"Alt-M", "informational messages on or off"},
          {"Alt-X, Quit button", "leave the scenario (asks first)"},
          {"Alt-C", "the computer plays this side from now on", true},
          {"F3", "state of play: scores, pieces, victory squares, odds, the last attacks", true},
          {"F5", "save the game to TESSAROK.SAV", true},
          {"F9", "load the saved game (asks first)", true}}},
        {"Movement phase",
         {{"arrows, Home, End, PgUp, PgDn", "step the current piece that way (Home, PgUp, End, PgDn: the diagonals)"},
          {"left click on a square next to the piece", "step there (around the square when it cannot be entered)"},
          {"left click on a piece of the side", "make it the current piece, if it may still move"},
          {"left click on a distant square", "walk there along the cheapest path within this phase's points", true}}},
        {"Combat phase",
         {{"arrows, Home, End, PgUp, PgDn", "attack the enemy piece that way"},
          {"left click on an enemy next to the piece", "attack it"},
          {"left click on a piece of the side", "make it the current piece, if it may still attack"}}},
        {"While the computer plays a side",
         {{"Alt-C", "the side back to a person at its next piece", true},
          {"Alt-X, Quit button", "leave the scenario (asks first)", true},
          {"Alt-S, Alt-M, F1, F2, F3", "as in the phases", true},
          {"other keys and clicks", "dropped: it is not the person's turn", true}}},
        {"State of play (F3)",
         {{"PgUp, PgDn", "turn the pages", true},
          {"any other key, a click", "back to the board as it was", true}}},
        HelpMenuKeys(),
        PiecesAndTerrainKeys(),
        QuestionAndMessageKeys(),
        {"End of the game",
         {{"any key, left click", "on from the totals"},
          {"y, n (or clicks)", "play again? the same scenario?"}}},
    };
    // The first argument is the heading above all the screens; the screens come out in the
    // vector's order.
    return RenderKeyList("tessarok: every key and click of the game, screen by screen.", screens);
}

}  // namespace tessarok
