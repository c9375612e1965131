#pragma once

#include <functional>
#include <string>

#include "scenario/Scenario.h"
#include "services/Library.h"

namespace tessarok {

struct SaveState {
    bool NewScenario = false;
    std::string NewInfFileName;
    bool ShareOldFiles = true;
    bool LoadedWithDefaultDataName = false;
};

std::string NewScenarioDialogue(Library& lib, const std::string& chosenInfFile, SaveState& state);
void EditGeneralInfo(Library& lib, Scenario& s, const std::function<void()>& drawTitleBar);
void AskRule(Library& lib, const std::string& ruleName, bool& rule);
bool SaveInfo(Library& lib, const Scenario& s, const SaveState& state);

}  // namespace tessarok
