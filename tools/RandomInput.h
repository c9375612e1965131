#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

namespace tessarok {

enum class RandomProgram { Game, Sundrel, Orvane, Pelliton };

struct RandomRunReport {
    long events = 0;         // random events handed to the program
    int runs = 0;            // program starts: a program that ends is started again
    size_t screens = 0;      // distinct screens seen when the program had settled
    int highestRound = 0;    // the game only
    int saves = 0;           // Orvane only: saved files read back and compared
    bool failed = false;
    std::string failure;     // what went wrong, with the seed
    std::filesystem::path reproduction;  // a script for tessarok-headless that replays the failing run
};

// Feeds the program a reproducible stream of random keys, clicks and drags
// through the scripted platform, in the given folder (which must hold the
// scenarios for the game and Orvane). After every event in the game, the
// scenario's invariants are checked and victory points must not fall; in
// Orvane, the editor's invariants are checked, and every file it saves must
// read back to the scenario it holds.
RandomRunReport RunRandomInput(RandomProgram program, uint64_t seed, long events,
                               const std::filesystem::path& folder);

// The most events a run takes: their line numbers stay within a script's.
constexpr long kMostRandomEvents = 100'000'000;

// The script of that many random events, as the runner reads it; with line
// numbers, only the time and the lines from one to the other (a failed run's
// replay). Written as it is made, so that any length fits in the memory.
void WriteRandomScript(std::ostream& out, RandomProgram program, uint64_t seed, long events, long fromLine = 0,
                       long toLine = std::numeric_limits<long>::max());
std::string RandomScript(RandomProgram program, uint64_t seed, long events, long fromLine = 0,
                         long toLine = std::numeric_limits<long>::max());

}  // namespace tessarok
