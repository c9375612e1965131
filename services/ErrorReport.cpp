/*
 * Reports errors on the standard text screen and turns scenario-read failures into a program stop.
 * LoadScenario gives ReadScenario a progress sink that writes each step to the console. A
 * ScenarioError from the read goes to FatalError, which prints it, sounds the error signal and
 * throws ProgramExit, so a LoadScenario call returns only when the read succeeded.
 */
#include "services/ErrorReport.h"

#include "platform/ProgramExit.h"
#include "scenario/ScenarioError.h"
#include "services/Library.h"
#include "services/Sound.h"

namespace tessarok {
namespace {

class ConsoleProgress : public LoadProgress {
public:
    explicit ConsoleProgress(Console& console) : console_(console) {}
    // Each step is followed by an empty line.
    void Step(std::string_view text) override {
        console_.WriteLine(text);
        console_.WriteLine();
    }

private:
    Console& console_;
};

}  // namespace

void ReportErrorText(Library& library, const std::string& message) {
    ShowStandardTextScreen(library);
    library.console.WriteLine("An error has occurred:");
    library.console.WriteLine();
    library.console.WriteLine(message);
    library.console.WriteLine();
    PlaySoundEffect(library.platform, library.settings, SoundSignal::Error);
}

void FatalError(Library& library, const std::string& message) {
    ReportErrorText(library, message);
    // The exit code is 0 even here; the message travels with the exception.
    throw ProgramExit{0, message};
}

void LoadScenario(Library& library, Scenario& scenario, const std::string& infFileName, ReaderProgram program) {
    FolderFiles folder;
    LoadScenario(library, scenario, infFileName, program, folder);
}

void LoadScenario(Library& library, Scenario& scenario, const std::string& infFileName, ReaderProgram program,
                  ScenarioFiles& files) {
    ConsoleProgress progress(library.console);
    try {
        ReadScenario(scenario, infFileName, program, progress, files);
    } catch (const ScenarioError& error) {
        FatalError(library, error.what());
    }
}

}  // namespace tessarok
