#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/RandomInput.h"

namespace tessarok {

extern const char* const kRandomUsage;

// tessarok-random's command line, checked: numbers are plain decimal digits
// within their ranges, never read as far as they go.
struct RandomArguments {
    enum class Action { Run, Script, Help, Version, Wrong };
    Action action = Action::Run;
    RandomProgram program = RandomProgram::Game;  // Script only
    long events = 200000;
    uint64_t seed = 20261212;
    long fromLine = 0;     // Script only
    std::string problem;   // Wrong: what is wrong, for the line before the usage
};

RandomArguments ParseRandomArguments(const std::vector<std::string>& arguments);

}  // namespace tessarok
