#pragma once

#include <functional>

namespace tessarok {

class Platform;

// A program's entry: it runs the program on the platform and ends by returning
// or by throwing ProgramExit. A program with command-line options is handed
// over as a function that carries them.
using ProgramEntry = std::function<void(Platform&)>;

}  // namespace tessarok
