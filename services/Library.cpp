/*
 * Starts the shared units held by Library and manages its one saved copy of the screen. Buffer
 * creates that copy on first use. OpenTextPage, OpenHelp and the matching restore steps all save
 * into it and restore from it, so each save replaces what it held before. Showing and hiding the
 * pointer goes through the Mouse setting.
 */
#include "services/Library.h"

#include "platform/ProgramExit.h"

namespace tessarok {

ScreenBuffer& Library::Buffer() {
    if (!screenBuffer_) screenBuffer_ = std::make_unique<ScreenBuffer>();
    return *screenBuffer_;
}

void StartLibrary(Library& library) {
    library.text.DetectTextDisplay();
    library.mouse.InitMouse();
    library.keyboard.InitKeyboard();
    library.fonts.StartFonts();
    library.ProgramVersion = kProgramVersion;
}

void StartSettingsAndSeed(Library& library) {
    ReadSettings(library.settings, library.console);
    const TimeOfDay t = library.platform.timeOfDay();
    // The seed is the time of day in hundredths of a second: 13:05:07.42 gives
    // ((13*60+5)*60+7)*100+42 = 4710742.
    library.random.Seed(((static_cast<uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
}

void ShowMouse(Library& library) {
    if (library.settings.Mouse) library.mouse.ShowPointer();
}

void HideMouse(Library& library) {
    if (library.settings.Mouse) library.mouse.HidePointer();
}

PointerHidden::PointerHidden(Library& library, bool hide, bool show)
    : library_(library), show_(show), exceptions_(std::uncaught_exceptions()) {
    if (hide) HideMouse(library_);
}

PointerHidden::~PointerHidden() {
    if (show_ && std::uncaught_exceptions() == exceptions_) ShowMouse(library_);
}

void ShowStandardTextScreen(Library& library) {
    library.platform.setTextMode();
    library.console.SetColours(11, 1);
    library.console.Clear();
}

void OpenTextPage(Library& library) {
    HideMouse(library);
    library.graphics.SaveScreen(library.Buffer());
    ShowStandardTextScreen(library);
}

void CloseTextPage(Library& library) {
    library.graphics.SetGraphicsMode();
    library.graphics.RestoreScreen(library.Buffer());
}

void OpenHelp(Library& library, void (*showPages)(Library&)) {
    {
        // The inner block ends the guard before the flush, so the pointer is shown again first.
        const PointerHidden hidden(library);
        library.graphics.SaveScreen(library.Buffer());
        showPages(library);
        library.graphics.RestoreScreen(library.Buffer());
    }
    library.keyboard.FlushKeyboard();
}

void EndProgram(Library& library) {
    HideMouse(library);
    ShowStandardTextScreen(library);
    throw ProgramExit{0};
}

}  // namespace tessarok
