/*
 * Draws the title screen in graphics mode and then waits for the user's answer. Pointer buttons
 * and keys are polled in turn, and the result is true only when the instructions were asked for. A
 * mouse setting with no mouse present is switched off first, so the prompt offers keys instead.
 */
#include "services/TitleScreen.h"

#include "services/Dialogs.h"
#include "services/Library.h"

namespace tessarok {

const char* const kAuthorshipLines[3] = {"A Tessarok Project production", "Programmed by the Tessarok team",
                                         "Maps and pictures by our own hands"};

bool TitleScreen(Library& library) {
    library.graphics.SetGraphicsMode();
    // This writes back to library.settings, so later screens also see the mouse as off.
    if (library.settings.Mouse && !library.mouse.State().MousePresent) library.settings.Mouse = false;
    const bool mouse = library.settings.Mouse;
    Fonts& fonts = library.fonts;
    fonts.DrawCentredText(library.ProgramTitle, 15, 32);
    fonts.DrawCentredText("Version " + library.ProgramVersion, 13, 48);
    fonts.DrawCentredText(kAuthorshipLines[0], 12, 80);
    fonts.DrawCentredText(kAuthorshipLines[1], 13, 112);
    fonts.DrawCentredText(kAuthorshipLines[2], 13, 128);
    // Only the prompt text follows the setting. The loop below accepts both buttons and keys
    // either way.
    fonts.DrawCentredText(mouse ? "Click right button for Instructions," : "Press I for Instructions,", 14, 168);
    fonts.DrawCentredText(mouse ? "or left button to continue." : "or any other key to continue.", 14, 184);

    // The pointer answers whatever the setting says, when there is one.
    for (;;) {
        bool answered = false, instructions = false;
        library.mouse.ReadPointer();
        const uint8_t buttons = library.mouse.State().Buttons;
        // Any other button value, such as 0 or both buttons at once, is ignored for this pass.
        if (buttons == 1 || buttons == 2) {
            answered = true;
            instructions = buttons == 2;
            library.mouse.ReadPress(buttons);  // forget that press
        }
        // The keyboard is checked after the pointer, so when both answer in the same pass the key
        // decides.
        if (library.keyboard.KeyPressed()) {
            const Keystroke key = library.keyboard.ReadKeyCode();
            // PgUp's scan code is the code of I.
            answered = true;
            instructions = key.character == 'I' || key.character == 'i';
        }
        // Nothing waits between passes; the loop polls until an answer comes.
        if (answered) return instructions;
    }
}

}  // namespace tessarok
