#include "config/Sundrel.h"

#include <iostream>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/ProgramExit.h"
#include "services/Dialogs.h"
#include "services/ErrorReport.h"
#include "services/Files.h"
#include "services/Library.h"

namespace tessarok {
namespace {

constexpr uint8_t kMenuForeground = 11;
constexpr uint8_t kBlue = 1;

enum class Action { None, FlipMouse, FlipSound, FlipInfoMessages, SaveAndExit, ExitWithoutSaving };

struct MenuTarget {
    int row, firstColumn, lastColumn;
    Action action;
};

constexpr MenuTarget kTargets[] = {{6, 3, 16, Action::FlipMouse},
                                   {7, 3, 16, Action::FlipSound},
                                   {8, 3, 34, Action::FlipInfoMessages},
                                   {10, 3, 20, Action::SaveAndExit},
                                   {11, 3, 25, Action::ExitWithoutSaving}};

const char* State(bool on) { return on ? "on" : "off"; }

class Sundrel {
public:
    explicit Sundrel(Platform& platform) : lib_(platform) {}

    void Run() {
        StartLibrary(lib_);
        lib_.ProgramTitle = kSundrelTitle;
        lib_.platform.setTitle(lib_.ProgramTitle);

        lib_.platform.setTextMode();
        lib_.console.WriteLine();
        lib_.console.WriteLine("Welcome to " + lib_.ProgramTitle + ".");
        lib_.console.WriteLine();
        lib_.console.WriteLine("Reading configuration file...");
        // The menu would cover the reports of a bad file at once: they stay
        // until the user has read them.
        if (ReadSettings(lib_.settings, lib_.console)) WaitUntilRead();

        // The menu answers the pointer whenever a device is there; the Mouse
        // switch is only edited here, not obeyed.
        lib_.mouse.InitMouse();
        mouse_ = lib_.mouse.State().MousePresent;

        DrawMenu();
        if (mouse_) lib_.mouse.ShowPointer();
        while (!done_) {
            if (mouse_) {
                lib_.mouse.ReadPress(1);
                const MouseState& m = lib_.mouse.State();
                if (m.PressCount != 0) Do(TargetAt(m.RawX / 8 + 1, m.RawY / 8 + 1));
            }
            if (!done_ && lib_.keyboard.KeyPressed()) {
                const Keystroke key = lib_.keyboard.ReadKeyCode();
                // An extended key never counts as a letter, even when its scan code
                // happens to be one and CurrentKey still holds an earlier letter.
                if (lib_.keyboard.CurrentKey == KeyCharacter && !key.extended)
                    Do(ActionOfLetter(UpperCase(std::string(1, static_cast<char>(key.character)))[0]));
                // Closing the window arrives as Alt-X: leave as Z does, since the
                // menu has no exit question of its own to ask.
                if (key.Is(ScanAltX)) Do(Action::ExitWithoutSaving);
            }
        }
        if (mouse_) lib_.mouse.HidePointer();
        EndProgram(lib_);
    }

private:
    static Action TargetAt(int column, int row) {
        for (const MenuTarget& t : kTargets)
            if (row == t.row && column >= t.firstColumn && column <= t.lastColumn) return t.action;
        return Action::None;
    }

    static Action ActionOfLetter(char letter) {
        switch (letter) {
            case 'A': return Action::FlipMouse;
            case 'B': return Action::FlipSound;
            case 'C': return Action::FlipInfoMessages;
            case 'Y': return Action::SaveAndExit;
            case 'Z': return Action::ExitWithoutSaving;
            default: return Action::None;
        }
    }

    void DrawMenu() {
        lib_.text.HideCursor();
        lib_.console.SetColours(15, kBlue);
        lib_.console.Clear();
        lib_.text.DrawBox(1, 1, 80, 25, 15, kBlue, 0);
        lib_.text.WriteCentred(3, lib_.ProgramTitle, 14, kBlue);
        WriteSwitch(6);
        WriteSwitch(7);
        WriteSwitch(8);
        lib_.text.WriteAt(3, 10, " Y. Save then exit", kMenuForeground, kBlue);
        lib_.text.WriteAt(3, 11, " Z. Exit without saving", kMenuForeground, kBlue);
    }

    // The trailing blank wipes the last letter of "off" when "on" replaces it.
    void WriteSwitch(int row) {
        const Settings& s = lib_.settings;
        std::string line = row == 6   ? std::string(" A. Mouse: ") + State(s.Mouse)
                           : row == 7 ? std::string(" B. Sound: ") + State(s.Sound)
                                      : std::string(" C. Informational Messages: ") + State(s.InfoMessages);
        lib_.text.WriteAt(3, row, line + " ", kMenuForeground, kBlue);
    }

    void Flip(bool& setting, int row) {
        setting = !setting;
        if (mouse_) lib_.mouse.HidePointer();
        WriteSwitch(row);
        if (mouse_) lib_.mouse.ShowPointer();
    }

    void Do(Action action) {
        switch (action) {
            case Action::None: break;
            case Action::FlipMouse: Flip(lib_.settings.Mouse, 6); break;
            case Action::FlipSound: Flip(lib_.settings.Sound, 7); break;
            case Action::FlipInfoMessages: Flip(lib_.settings.InfoMessages, 8); break;
            case Action::SaveAndExit: Save(); done_ = true; break;
            case Action::ExitWithoutSaving: done_ = true; break;
        }
    }

    void Save() {
        const std::string failure = WriteFileAtomically(kSettingsFileName, FormatSettingsFile(lib_.settings));
        if (failure.empty()) return;
        // The old file stays whole. A window that simply closed would tell the
        // user nothing, so the reason stays on the screen until a key or click.
        std::cerr << "sundrel: cannot write " << kSettingsFileName << ": " << failure << "\n";
        if (mouse_) lib_.mouse.HidePointer();
        ReportErrorText(lib_, std::string(kSettingsFileName) + " cannot be written: " + failure + ".");
        lib_.console.WriteLine("The settings were not saved; nothing was changed.");
        ShowContinuePromptText(lib_);
        // Keys and clicks made before the report appeared (a held Y repeating)
        // must not take it away unread.
        lib_.keyboard.FlushKeyboard();
        if (mouse_) {
            lib_.mouse.ReadPress(1);
            lib_.mouse.ShowPointer();
        }
        WaitForContinue(lib_);
        throw ProgramExit{1};
    }

    void WaitUntilRead() {
        ShowContinuePromptText(lib_);
        WaitForContinue(lib_);
    }

    Library lib_;
    bool mouse_ = false;
    bool done_ = false;
};

}  // namespace

void RunSundrel(Platform& platform) { Sundrel(platform).Run(); }

}  // namespace tessarok
