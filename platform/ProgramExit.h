#pragma once

namespace tessarok {

// Thrown to end a program run: the programs stop from deep inside their loops
// (EndProgram, a fatal report, a closed window), and unwinding to the entry point
// keeps every run an ordinary object that a test can start again in one process.
struct ProgramExit {
    int code = 0;
};

}  // namespace tessarok
