/*
 * Runs the description editor on the text screen, with the scenario name on row 1, the description
 * lines on the rows below and the key help on row 25. Each key is turned into a key code and
 * handed to the matching operation on DescriptionEditorState, which edits s.Header in place. After
 * every key all lines are redrawn, and an error signal sounds the error effect. Esc ends the loop,
 * after which the text page is closed and the mouse shown again.
 */
#include "scenedit/DescriptionEditor.h"

#include <optional>

#include "scenedit/DescriptionText.h"
#include "services/Library.h"
#include "services/Sound.h"

namespace tessarok {
namespace {

constexpr uint8_t kBackground = 1;
constexpr uint8_t kNameColour = 15, kLineColour = 11, kHelpColour = 12;

// Every line is written padded to 80 columns, so text left from a longer earlier version of the
// line is overwritten.
void ShowLines(Library& lib, const ScenarioHeader& header) {
    for (int k = 1; k <= MaxDescriptionLines; ++k)
        lib.text.WriteAt(1, k + 1, ShownDescriptionLine(header.Description[k]), kLineColour, kBackground);
}

}  // namespace

void DescriptionEditor(Library& lib, Scenario& s) {
    OpenTextPage(lib);
    lib.text.WriteCentred(25, "Esc-Exit  Ins-Inserts a line  Arrows-Move Cursor  Other: Home,End,Del,Enter",
                          kHelpColour, kBackground);
    lib.text.WriteCentred(1, s.Header.Name, kNameColour, kBackground);
    ShowLines(lib, s.Header);
    lib.text.NormalCursor();

    DescriptionEditorState state{s.Header};
    for (bool done = false; !done;) {
        // The hardware cursor follows the state's column and row, which are screen positions
        // counted from 1.
        lib.console.GotoXY(state.X, state.Y);
        const Keystroke key = lib.keyboard.ReadKeyCode();
        // A keystroke without a key code does nothing (the previous key is not repeated).
        const std::optional<KeyCode> code = KeyCodeOf(key.extended, key.character);
        if (!code) continue;
        EditSignal signal = EditSignal::None;
        switch (*code) {
            case KeyCharacter:
            case KeyDigit:
            case KeySpace: signal = TypeCharacter(state, key.character); break;
            case KeyBackspace: signal = DeleteBackwards(state); break;
            case KeyDelete: signal = DeleteAtCursor(state); break;
            case KeyInsert: signal = InsertEmptyLine(state); break;
            case KeyEnter: signal = NextLine(state); break;
            case KeyUp: signal = CursorUp(state); break;
            case KeyDown: signal = CursorDown(state); break;
            case KeyLeft: CursorLeft(state); break;
            case KeyRight: CursorRight(state); break;
            case KeyHome: CursorHome(state); break;
            case KeyEnd: CursorEnd(state); break;
            case KeyEscape: done = true; break;
            default: break;
        }
        ShowLines(lib, s.Header);
        if (signal == EditSignal::Error) PlaySoundEffect(lib.platform, lib.settings, SoundSignal::Error);
    }

    // The mode loop that opened the editor must not act on the Esc.
    lib.keyboard.CurrentKey = KeyNone;
    CloseTextPage(lib);
    ShowMouse(lib);
}

}  // namespace tessarok
