#pragma once

#include <string>

#include "scenario/Scenario.h"

namespace tessarok {

struct SaveState;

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

// What the game's own reader says against the saved file (the editor allows some
// things the game refuses, such as two pieces on one square); empty when the
// game opens it.
std::string GameReaderRefusal(const std::string& infFileName);

}  // namespace tessarok
