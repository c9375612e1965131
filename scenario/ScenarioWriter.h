#pragma once

#include <optional>
#include <string>

#include "platform/FilesTogether.h"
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
// Replaces DatFileName and SqrFileName together: either both change or neither
// does, whatever moment the program is killed. A failure names the file and the
// reason.
std::string WriteDataFiles(const Scenario& scenario);

// The bytes of a .DAT and .SQR pair held in memory.
struct DataFileBytes {
    std::string Dat, Sqr;
};

// A new scenario's own copies of the data files it was made from: the old
// scenario's .SQR and .DAT files under SCEN<NewScenarioId>, or, for a scenario
// made from nothing, the bytes given.
struct DataFilesCopy {
    std::string OldBaseName;
    std::string NewScenarioId;
    std::optional<DataFileBytes> Bytes;  // when set, written instead of reading OldBaseName's files
};
// The copies as files to write; a source that does not exist is skipped. Empty
// when they can be made, else why not: a source that cannot be read, or a
// target that exists already (another scenario's files are never replaced).
std::string DataFileCopies(const DataFilesCopy& copy, std::vector<FileReplacement>& files);
// Writes the .INF file, and with it the data files' copies when asked, as one
// change. On a failure nothing was written; File is empty when the copies'
// sources were the trouble.
WriteFailure WriteInfFileWithCopies(const Scenario& scenario, const std::string& infFileName,
                                    const std::string& versionText, const std::string& dataNameLine,
                                    const std::optional<DataFilesCopy>& copy);

}  // namespace tessarok
