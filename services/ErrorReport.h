#pragma once

#include <string>

#include "scenario/ScenarioFiles.h"
#include "scenario/ScenarioReader.h"

namespace tessarok {

struct Library;

// The error report on the standard text screen, with the error signal.
void ReportErrorText(Library& library, const std::string& message);

// Reports an unrecoverable scenario-file error and stops the program with exit
// code 0. (Files are closed by their owners as the stop unwinds.)
[[noreturn]] void FatalError(Library& library, const std::string& message);

// Reads a scenario with its progress on the text screen; a file that cannot be
// loaded ends the program through FatalError.
void LoadScenario(Library& library, Scenario& scenario, const std::string& infFileName, ReaderProgram program);
// The same over the given files (the game keeps a copy of what it read).
void LoadScenario(Library& library, Scenario& scenario, const std::string& infFileName, ReaderProgram program,
                  ScenarioFiles& files);

}  // namespace tessarok
