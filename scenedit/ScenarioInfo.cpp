#include "scenedit/ScenarioInfo.h"

#include "scenario/ScenarioWriter.h"
#include "services/Dialogs.h"

namespace tessarok {

std::string NewScenarioDialogue(Library&, const std::string&, SaveState& state) {
    state.NewScenario = false;
    return "";
}

void EditGeneralInfo(Library&, Scenario&, const std::function<void()>&) {}

void AskRule(Library& lib, const std::string& ruleName, bool& rule) {
    rule = MessageBox(lib, "Old rule:  " + ruleName + "=" + (rule ? "Yes" : "No"),
                      "Choose new rule value:  " + ruleName + "= ?", DialogKind::Question);
}

bool SaveInfo(Library& lib, const Scenario& s, const SaveState& state) {
    for (int side = 1; side <= s.SideCount; ++side)
        if (s.Sides[side].PieceCount == 0) return false;
    const std::string file = state.NewScenario ? state.NewInfFileName : s.Header.InfFileName;
    if (!WriteInfFile(s, file).empty()) return false;
    MessageBox(lib, "Scenario Save Completed", s.Header.Name + " has been saved to " + file + ".",
               DialogKind::Acknowledge);
    return true;
}

}  // namespace tessarok
