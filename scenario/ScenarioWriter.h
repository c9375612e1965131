#pragma once

#include <string>

#include "scenario/Scenario.h"

namespace tessarok {

// The .INF file of the scenario as it would be saved under that file name.
std::string FormatInfFile(const Scenario& scenario, const std::string& infFileName);
// The same with the version number text of line 2 and the data-name line 3 as
// given: the editor keeps the scenario's own version and chooses line 3 itself.
std::string FormatInfFileWith(const Scenario& scenario, const std::string& versionText,
                              const std::string& dataNameLine);
std::string FormatDatFile(const Scenario& scenario);
std::string FormatSqrFile(const Scenario& scenario);

// The writers replace the file through a temporary one, so a failed write leaves
// the old file whole. Each returns an empty string on success, else the reason.
std::string WriteInfFile(const Scenario& scenario, const std::string& infFileName);
std::string WriteInfFileWith(const Scenario& scenario, const std::string& infFileName,
                             const std::string& versionText, const std::string& dataNameLine);
// Writes DatFileName, then SqrFileName; a failure names the file and the reason.
std::string WriteDataFiles(const Scenario& scenario);
// Copies the old scenario's .SQR and then .DAT file to SCEN<newId>.SQR and .DAT;
// a source that does not exist is skipped.
std::string CopyDataFiles(const std::string& oldBaseName, const std::string& newScenarioId);

}  // namespace tessarok
