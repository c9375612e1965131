/*
 * Shows modal dialogs on the graphics screen and waits for the user's answer from the keyboard or
 * mouse. MessageBox and ErrorDialog each hold a DialogFrame, which saves the screen and draws the
 * frame before any text and puts the screen back on return. The text goes through the font's
 * wrapped writing inside that window. WaitForContinue and AskYesNo poll in a busy loop, where the
 * mouse counts only when the Mouse setting is on.
 */
#include "services/Dialogs.h"

#include <exception>

#include "services/Buttons.h"
#include "services/Library.h"

namespace tessarok {
namespace {

constexpr int kFrameLeft = 10, kFrameTop = 10, kFrameRight = 309, kFrameBottom = 189;
constexpr int kPromptY = 172;

// A dialog's frame for the dialog's life: the pointer hidden, the screen saved,
// the frame and interior drawn and the text window set at its start; the screen
// restored and the pointer shown at its end. Left by an exception it leaves
// the screen as it is.
class DialogFrame {
public:
    DialogFrame(Library& library, uint8_t interior)
        : library_(library), hidden_(library), exceptions_(std::uncaught_exceptions()) {
        library.graphics.SaveScreen(library.Buffer());
        library.graphics.FrameRect(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, 15);
        library.graphics.FillRect(kFrameLeft + 1, kFrameTop + 1, kFrameRight - 1, kFrameBottom - 1, interior);
        library.fonts.SetTextWindow(kFrameLeft + 1, kFrameTop + 1, kFrameRight - 1, kFrameBottom - 1);
    }
    ~DialogFrame() {
        if (std::uncaught_exceptions() == exceptions_) library_.graphics.RestoreScreen(library_.Buffer());
    }
    // One frame makes one save and one restore; a copy would restore the same buffer a second
    // time.
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

private:
    Library& library_;
    const PointerHidden hidden_;  // shown again after the screen is back
    int exceptions_;
};

// Only ASCII a to z change; other bytes, such as digits, pass through unchanged.
char UpperLetter(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

}  // namespace

std::string ContinuePrompt(const Library& library) {
    return library.settings.Mouse ? "Click left mouse button to continue" : "Press any key to continue";
}

std::string YesNoPrompt(const Library& library) {
    return library.settings.Mouse ? "Click left mouse button for \"Yes\" or the right button for \"No\"."
                                   : "Press either \"Y\" or \"N\".";
}

void WaitForContinue(Library& library) {
    for (;;) {
        if (library.keyboard.KeyPressed()) {
            library.keyboard.ReadKeyCode();
            return;
        }
        // Without the Mouse setting, the loop waits for a key alone.
        if (!library.settings.Mouse) continue;
        CountPresses(library, 1);
        if (library.mouse.State().PressCount == 0) continue;
        // Only the release of that left press ends the wait.
        do CountReleases(library, 1);
        while (library.mouse.State().ReleaseCount == 0);
        // Forget the right button's clicks of the meantime.
        CountPresses(library, 2);
        CountReleases(library, 2);
        return;
    }
}

void ShowContinuePrompt(Library& library, int y) { library.fonts.DrawCentredText(ContinuePrompt(library), 15, y); }

void ShowContinuePromptText(Library& library) { library.text.WriteCentred(25, ContinuePrompt(library), 11, 1); }

void ShowYesNoPrompt(Library& library) { library.fonts.WriteWrapped(YesNoPrompt(library), 12); }

void ShowYesNoPromptText(Library& library) {
    library.console.GotoXY(1, 25);
    library.console.Write(YesNoPrompt(library));
}

bool AskYesNo(Library& library) {
    for (;;) {
        if (library.keyboard.KeyPressed()) {
            const Keystroke key = library.keyboard.ReadKeyCode();
            // Extended keys and letters other than Y and N are ignored, and lower-case y and n
            // count as well as upper case.
            if (key.extended) continue;
            const char letter = UpperLetter(key.character);
            if (letter == 'Y' || letter == 'N') return letter == 'Y';
            continue;
        }
        if (!library.settings.Mouse) continue;
        CountPresses(library, 1);
        const bool left = library.mouse.State().PressCount != 0;
        CountPresses(library, 2);
        const bool right = library.mouse.State().PressCount != 0;
        if (!left && !right) continue;
        // Both in one pass: the right button decides.
        const int button = right ? 2 : 1;
        do CountReleases(library, button);
        while (library.mouse.State().ReleaseCount == 0);
        // The left button means Yes and the right means No.
        return button == 1;
    }
}

bool MessageBox(Library& library, const std::string& title, const std::string& text, DialogKind kind) {
    // Reads both buttons' press counts before the dialog opens, as WaitForContinue does for the
    // right button after a click.
    CountPresses(library, 1);
    CountPresses(library, 2);
    const DialogFrame frame(library, 125);
    library.fonts.WriteWrapped(title + ":", 13);
    library.fonts.WriteWrapped(text, 14);
    // Two blank lines set the prompt apart from the text.
    library.fonts.WriteWrapped(" ", 14);
    library.fonts.WriteWrapped(" ", 14);
    bool answer = true;
    if (kind == DialogKind::Acknowledge) {
        // The continue prompt sits at a fixed height near the frame's bottom, while the yes-no
        // prompt follows on from the text.
        ShowContinuePrompt(library, kPromptY);
        WaitForContinue(library);
    } else {
        ShowYesNoPrompt(library);
        answer = AskYesNo(library);
    }
    return answer;
}

void ErrorDialog(Library& library, const std::string& module, const std::string& function,
                 const std::string& description, DialogKind kind) {
    const DialogFrame frame(library, 0);
    library.fonts.WriteWrapped("Error:", 13);
    library.fonts.WriteWrapped("In module " + module, 12);
    library.fonts.WriteWrapped("Function " + function, 11);
    library.fonts.WriteWrapped("Description:", 10);
    library.fonts.WriteWrapped(description, 10);
    // Every kind waits for a key or a left click, but only Acknowledge shows the prompt.
    if (kind == DialogKind::Acknowledge) ShowContinuePrompt(library, kPromptY);
    WaitForContinue(library);
}

void ToggleSound(Library& library) {
    library.settings.Sound = !library.settings.Sound;
    // The setting is flipped first, so the message reports the new state.
    MessageBox(library, "Sound Status Change", library.settings.Sound ? "Sound is now On" : "Sound is now Off",
               DialogKind::Acknowledge);
}

void ToggleInfoMessages(Library& library) {
    library.settings.InfoMessages = !library.settings.InfoMessages;
    MessageBox(library, "Message Status Change",
               library.settings.InfoMessages ? "Informational Messages are On" : "Informational Messages are Off",
               DialogKind::Acknowledge);
}

}  // namespace tessarok
