#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "scenario/ProgramVersion.h"
#include "screen/Console.h"
#include "screen/FieldEditors.h"
#include "screen/Fonts.h"
#include "screen/Graphics.h"
#include "screen/Keyboard.h"
#include "screen/Mouse.h"
#include "screen/TextScreen.h"
#include "services/Random.h"
#include "services/Settings.h"

namespace tessarok {

// Everything one program run keeps between calls: the units of the shared
// library over one platform. A test can make as many as it likes.
struct Library {
    explicit Library(Platform& machine)
        : platform(machine),
          text(machine),
          console(machine),
          mouse(machine),
          keyboard(machine),
          graphics(machine),
          fonts(graphics),
          editors(machine, text, keyboard, mouse) {}

    Platform& platform;
    TextScreen text;
    Console console;
    Mouse mouse;
    Keyboard keyboard;
    Graphics graphics;
    Fonts fonts;
    FieldEditors editors;
    Settings settings;
    Random random;
    std::string ProgramVersion;
    std::string ProgramTitle;

    // The program's one copy of the screen for its dialogs, made at first use.
    ScreenBuffer& Buffer();

private:
    std::unique_ptr<ScreenBuffer> screenBuffer_;
};

// The start of the shared units, in their fixed order: text display, mouse,
// keyboard, fonts, version.
void StartLibrary(Library& library);

// The program's own start-up: settings from the file (messages on the text
// screen), then the random seed from the time of day.
void StartSettingsAndSeed(Library& library);

// The pointer, shown or hidden only while the Mouse setting is on.
void ShowMouse(Library& library);
void HideMouse(Library& library);

// The pointer out of the way of drawing for the guard's life: hidden at its
// start (only when `hide`, such as when the pointer is over what is drawn) and
// shown at its end (only when `show`), so that no drawing forgets to show it
// again. Left by an exception it does nothing more: what runs next decides.
class PointerHidden {
public:
    explicit PointerHidden(Library& library, bool hide = true, bool show = true);
    ~PointerHidden();
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

private:
    Library& library_;
    bool show_;
    int exceptions_;
};

// The standard text screen: light cyan on blue, cleared.
void ShowStandardTextScreen(Library& library);

// A page on the text screen over the graphics screen (a form, the description
// editor): the pointer hidden, the graphics screen saved into the buffer, the
// standard text screen. CloseTextPage brings the graphics screen back as it
// was; the caller shows the pointer again when it has drawn what it must.
void OpenTextPage(Library& library);
void CloseTextPage(Library& library);

// A program's help over its graphics screen: the pointer hidden, the screen
// saved, the pages shown, the screen back as it was and the pointer with it;
// keys typed at the help's end are dropped.
void OpenHelp(Library& library, void (*showPages)(Library&));

// Back to the standard text screen, cleared, and the program stops with exit code 0.
[[noreturn]] void EndProgram(Library& library);

}  // namespace tessarok
