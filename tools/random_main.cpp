// tessarok-random [EVENTS] [SEED]: the long random-input run of every program
// (200,000 events each by default) with our bundled scenarios, in a fresh
// temporary folder. Prints what each run reached; exit status 1 on a failure,
// whose replay script is kept and named.
// tessarok-random --script PROGRAM EVENTS SEED LINE: prints the script that
// replays a run from that line of the whole script on, for tessarok-headless.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/RandomInput.h"

namespace {

int Run(int argc, char** argv) {
    // --script PROGRAM EVENTS SEED LINE: the replay of a run from that script line on.
    if (argc == 6 && std::string(argv[1]) == "--script") {
        const std::string name = argv[2];
        const auto program = name == "sundrel"    ? tessarok::RandomProgram::Sundrel
                             : name == "orvane"   ? tessarok::RandomProgram::Orvane
                             : name == "pelliton" ? tessarok::RandomProgram::Pelliton
                                                  : tessarok::RandomProgram::Game;
        std::cout << tessarok::RandomScript(program, std::strtoull(argv[4], nullptr, 10), std::atol(argv[3]),
                                            std::atol(argv[5]));
        return 0;
    }
    const long events = argc > 1 ? std::atol(argv[1]) : 200000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261212;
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

}  // namespace

int main(int argc, char** argv) {
    // A folder that cannot be made or a scenario that cannot be copied ends the
    // run with its reason, never with an uncaught exception.
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "tessarok-random: " << failure.what() << "\n";
        return 2;
    }
}
