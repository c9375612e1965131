#pragma once

#include <string>
#include <string_view>

#include "scenario/Scenario.h"

namespace tessarok {

class ScenarioFiles;
class TextFileReader;

// Which program reads: each has its own progress texts and a few differences.
enum class ReaderProgram { Game, Orvane, Pelliton };

// Where the reader reports its progress; the programs show it on the text screen.
class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    // One progress text, which the program follows by an empty line.
    virtual void Step(std::string_view text) = 0;
};

// Progress for readers that show none, such as the command-line tools.
class SilentProgress : public LoadProgress {
public:
    void Step(std::string_view) override {}
};

struct DataFileNames {
    std::string Dat, Sqr;
};

// "default" (exactly) names the data files after the .INF file; any other word is
// their base name.
DataFileNames ResolveDataFiles(const std::string& infFileName, const std::string& dataName);

// Checks the version line (line 2) and gives the version number text.
std::string CheckVersion(const std::string& line);

// The value of a rule line such as "Zone of control rule=Yes".
bool ReadRuleLine(const std::string& ruleName, const std::string& line, int lineNumber);

// Reads up to 23 description lines, ended by "-----".
void ReadDescription(TextFileReader& in, ScenarioHeader& header);

// Reads the scenario into the Scenario, replacing all it held. Throws
// ScenarioError with the message of the load-error report.
void ReadScenario(Scenario& scenario, const std::string& infFileName, ReaderProgram program,
                  LoadProgress& progress);
// The same, reading the files from the given place instead of the current folder.
void ReadScenario(Scenario& scenario, const std::string& infFileName, ReaderProgram program, LoadProgress& progress,
                  ScenarioFiles& files);

// What the game's own reader says against the scenario in the current folder
// (the editors allow some things the game refuses, such as two pieces on one
// square, or a square type taken away that the board still uses); empty when
// the game opens it.
std::string GameReaderRefusal(const std::string& infFileName);

// The rule names as they stand in the .INF file, in file order.
extern const char* const kRuleNames[4];

}  // namespace tessarok
