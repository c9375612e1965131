#pragma once

#include <cstdint>
#include <string>

namespace tessarok {

struct Library;

enum class DialogKind : uint8_t {
    Acknowledge = 0,  // show the continue prompt and wait for the user to go on
    Question = 1,     // show the yes/no prompt and wait for yes or no
};

// The prompts, chosen by the Mouse setting.
std::string ContinuePrompt(const Library& library);
std::string YesNoPrompt(const Library& library);

// Until a key or, with the mouse on, a left click.
void WaitForContinue(Library& library);
void ShowContinuePrompt(Library& library, int y);
void ShowContinuePromptText(Library& library);
void ShowYesNoPrompt(Library& library);
void ShowYesNoPromptText(Library& library);
// Y or a left click is yes; N or a right click is no. Extended keys never answer.
bool AskYesNo(Library& library);

// A framed box over the screen, which it restores exactly; true unless a
// question was answered no. Clicks made before it opened are forgotten.
bool MessageBox(Library& library, const std::string& title, const std::string& text, DialogKind kind);

// The editors' report of a failed operation, naming where it happened. With
// Question it waits without a prompt.
void ErrorDialog(Library& library, const std::string& module, const std::string& function,
                 const std::string& description, DialogKind kind);

// The run-time switches, each confirmed in a message box; the file is not written.
void ToggleSound(Library& library);
void ToggleInfoMessages(Library& library);

}  // namespace tessarok
