#pragma once

#include <string>

namespace tessarok {

// Thrown to end a program run: the programs stop from deep inside their loops
// (EndProgram, a fatal report, a closed window), and unwinding to the entry point
// keeps every run an ordinary object that a test can start again in one process.
struct ProgramExit {
    int code = 0;
    // A report the program leaves on the screen as it ends (a file that cannot
    // be loaded, no scenarios to choose from): the window keeps it for the user
    // to read. Empty for an ordinary end, which clears the screen first.
    std::string report = {};
};

}  // namespace tessarok
