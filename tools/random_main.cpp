// tessarok-random [EVENTS] [SEED]: the long random-input run of every program
// (200,000 events each by default) with our bundled scenarios, in a fresh
// temporary folder. Prints what each run reached; exit status 1 on a failure,
// whose replay script is kept and named.
// tessarok-random --script PROGRAM EVENTS SEED LINE: prints the script that
// replays a run from that line of the whole script on, for tessarok-headless.
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/SuiteVersion.h"
#include "tools/RandomArguments.h"
#include "tools/RandomInput.h"

namespace {

int RunAll(long events, uint64_t seed) {
    int status = 0;
    for (const auto& [program, name] : {std::pair{tessarok::RandomProgram::Game, "tessarok"},
                                        std::pair{tessarok::RandomProgram::Sundrel, "sundrel"},
                                        std::pair{tessarok::RandomProgram::Orvane, "orvane"},
                                        std::pair{tessarok::RandomProgram::Pelliton, "pelliton"}}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessarok-random-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "tessarok-random: cannot make a folder in " << std::filesystem::temp_directory_path().string()
                      << "\n";
            return 2;
        }
        const std::filesystem::path folder = pattern;
        for (const auto& entry : std::filesystem::directory_iterator(TESSAROK_SCENARIOS_DIR))
            if (entry.path().extension() != ".md" && entry.path().extension() != ".art")
                std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
        const auto start = std::chrono::steady_clock::now();
        const tessarok::RandomRunReport r = tessarok::RunRandomInput(program, seed, events, folder);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << name << ": " << r.events << " events in " << r.runs << " runs, " << r.screens
                  << " distinct screens";
        if (program == tessarok::RandomProgram::Game) std::cout << ", up to round " << r.highestRound;
        if (program == tessarok::RandomProgram::Orvane) std::cout << ", " << r.saves << " saves read back";
        std::cout << ", " << seconds << " s\n";
        if (r.failed) {
            std::cout << "  FAILED: " << r.failure << "\n  replay: " << r.reproduction.string() << "\n";
            status = 1;
        } else {
            std::filesystem::remove_all(folder);
        }
    }
    return status;
}

int Run(const std::vector<std::string>& arguments) {
    const tessarok::RandomArguments parsed = tessarok::ParseRandomArguments(arguments);
    switch (parsed.action) {
        case tessarok::RandomArguments::Action::Help:
            std::cout << tessarok::kRandomUsage;
            return 0;
        case tessarok::RandomArguments::Action::Version:
            std::cout << tessarok::VersionLine("tessarok-random") << "\n";
            return 0;
        case tessarok::RandomArguments::Action::Wrong:
            std::cerr << "tessarok-random: " << parsed.problem << "\n" << tessarok::kRandomUsage;
            return 2;
        case tessarok::RandomArguments::Action::Script:
            tessarok::WriteRandomScript(std::cout, parsed.program, parsed.seed, parsed.events, parsed.fromLine);
            std::cout.flush();
            return std::cout ? 0 : 1;
        case tessarok::RandomArguments::Action::Run:
            break;
    }
    return RunAll(parsed.events, parsed.seed);
}

}  // namespace

int main(int argc, char** argv) {
    // A folder that cannot be made or a scenario that cannot be copied ends the
    // run with its reason, never with an uncaught exception.
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& failure) {
        std::cerr << "tessarok-random: " << failure.what() << "\n";
        return 2;
    }
}
