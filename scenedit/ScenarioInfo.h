#pragma once

#include <functional>
#include <optional>
#include <string>

#include "scenario/Scenario.h"
#include "scenario/ScenarioWriter.h"
#include "scenedit/SaveChoices.h"

namespace tessarok {

struct Library;

// Asks on the text screen, before loading, whether to derive a new scenario from
// the chosen one, and if so its identifier, its name and whether it keeps the old
// data files (else the first save copies them under the new identifier; nothing
// is written before that). Gives the new name,
// at most 22 characters, for a new scenario, else an empty text.
std::string NewScenarioDialogue(Library& lib, const std::string& chosenInfFile, SaveState& state);

// The form of name, round limit and combat victory points. drawTitleBar is called
// when a name was entered, after the graphics screen is back.
void EditGeneralInfo(Library& lib, Scenario& s, const std::function<void()>& drawTitleBar);

// Shows the rule's old value and sets it from the answer.
void AskRule(Library& lib, const std::string& ruleName, bool& rule);

// Writes the .INF file, with the data files' copies at a new scenario's first
// save, and reports it; true when the files were written. Refused while a side
// has no pieces; a failed write is reported and changes nothing.
bool SaveInfo(Library& lib, const Scenario& s, SaveState& state);

}  // namespace tessarok
