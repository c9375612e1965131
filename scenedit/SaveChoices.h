#pragma once

#include <optional>
#include <string>

#include "scenario/Scenario.h"
#include "scenario/ScenarioWriter.h"

namespace tessarok {

// The scenario-level flags that only saving reads.
struct SaveState {
    bool NewScenario = false;
    std::string NewInfFileName;  // "SCEN" + identifier + ".INF" when NewScenario
    bool ShareOldFiles = true;
    bool LoadedWithDefaultDataName = false;  // line 3 of the loaded .INF file was "default"
    // The base name of the data files that the first save copies under the new
    // identifier; empty when nothing is to be copied (or it was, by an earlier save).
    std::string CopyDataFrom;
    // For a scenario made from nothing: the data files that its first save
    // writes under the new identifier (nothing when they were written).
    std::optional<DataFileBytes> CopyDataBytes;
};

// The answer to a typed identifier of a new scenario.
enum class IdCheck { Accepted, WrongLength, NotLettersAndDigits, Exists };

// Four letters A to Z, a to z or digits, and no .INF, .DAT or .SQR file of the
// current folder with that identifier, whatever the letter case of its name.
IdCheck CheckNewScenarioId(const std::string& id);
// The line that refuses the identifier; empty for an accepted one.
std::string IdRefusal(IdCheck check);

// Line 3 of the saved file: "default" when the data files carry the saved
// scenario's own identifier, else the base name the scenario was loaded with.
std::string DataNameLine(const ScenarioHeader& loaded, const SaveState& state);
// The new scenario's file, or the file that was loaded.
std::string SaveTargetFile(const ScenarioHeader& loaded, const SaveState& state);
// The first side with no pieces, or 0.
int SideWithoutPieces(const Scenario& s);

}  // namespace tessarok
