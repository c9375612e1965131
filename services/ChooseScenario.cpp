/*
 * Lets the user choose a scenario on the text screen. ChooseScenario lists the catalogue built
 * from the scenario files in two columns of 20. It then calls AskScenarioNumber until that gives a
 * listed number. AskScenarioNumber runs a one-field form and turns either the typed number or a
 * left click on the list into an entry number.
 */
#include "services/ChooseScenario.h"

#include <cmath>
#include <cstdio>

#include "platform/ProgramExit.h"
#include "scenario/Catalogue.h"
#include "screen/Forms.h"
#include "services/Library.h"
#include "services/Sound.h"

namespace tessarok {

uint8_t AskScenarioNumber(Library& library) {
    Form form;
    form.Title = "Select a scenario:";
    form.FieldCount = 1;
    form.Exits = KeySet{KeyEnter, KeyEscape, KeyAltX};
    form.Mouse = library.settings.Mouse;
    FormField& field = form.Fields[1];
    field.Label = "Enter the number of a scenario:";
    field.LabelColumn = 1;
    field.LabelRow = 23;
    field.FieldColumn = 34;
    field.FieldRow = 23;
    field.Kind = FieldKind::NumberField;
    field.HoldsNumber = true;
    field.Decimals = 0;
    field.Mask = "__";

    long answer = 0;
    for (;;) {
        // A press left over from earlier would read as a click on the list, so the count is
        // cleared before the form runs.
        library.mouse.ClearPressCount();
        library.keyboard.CurrentKey = KeyNone;
        RunForm(library.editors, library.text, library.keyboard, library.mouse, form);
        const MouseState& m = library.mouse.State();
        if (m.PressCount == 0) {
            answer = std::lround(std::fabs(field.Number));
            break;
        }
        // A left click ended the field: the entry shown where it was, if any.
        const int column = m.RawX / 8 + 1, row = m.RawY / 8 + 1;
        if (row >= 2 && row <= 21) {
            // Rows 2 to 21 hold entries: a click on row 4 gives 3 in the left half, and 23 (4 +
            // 19) in the right half.
            answer = column <= 40 ? row - 1 : row + 19;
            break;
        }
    }
    while (library.keyboard.KeyPressed()) library.keyboard.ReadKeyCode();
    return static_cast<uint8_t>(answer);
}

std::string ChooseScenario(Library& library) {
    HideMouse(library);
    ShowStandardTextScreen(library);

    const std::vector<std::string> files = FindScenarioFiles();
    if (files.empty()) {
        std::string explanation;
        for (const char* line : {"There must be scenario files in the current directory.",
                                 "Scenario files are files that match \"SCEN????.INF\".",
                                 "There must be accompanying data files SCEN????.DAT and SCEN????.SQR."}) {
            library.console.WriteLine(line);
            library.console.WriteLine();
            explanation += explanation.empty() ? line : std::string("\n") + line;
        }
        PlaySoundEffect(library.platform, library.settings, SoundSignal::Error);
        throw ProgramExit{0, explanation};
    }
    const std::vector<CatalogueEntry> entries = BuildCatalogue(files);
    for (size_t k = 1; k <= entries.size(); ++k) {
        // Entry k goes to column 2 or 42 depending on whether k is past 20, and to row (k-1) mod
        // 20 + 2; these are the rows and halves that AskScenarioNumber decodes from a click.
        library.console.GotoXY(static_cast<int>((k - 1) / 20) * 40 + 2, static_cast<int>((k - 1) % 20) + 2);
        char number[8];
        std::snprintf(number, sizeof number, "%3zu", k);
        library.console.Write(std::string(number) + ". " + entries[k - 1].ScenarioName);
    }
    ShowMouse(library);
    uint8_t chosen = 0;
    do chosen = AskScenarioNumber(library);
    while (chosen < 1 || chosen > entries.size());
    HideMouse(library);
    return entries[chosen - 1].FileName;
}

}  // namespace tessarok
