#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace tessarok {

// A fault in a headless script, or in carrying out one of its output commands.
struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line) {}
    int line;
};

struct ScriptCommand {
    // Tap: a press and release that one look of the program finds together.
    enum class Kind { Key, Move, Down, Up, Tap, Wait, Shot, Screen, Text };
    Kind kind = Kind::Key;
    int line = 0;
    // Key: the character, or the scan code of an extended key.
    uint8_t character = 0;
    bool extended = false;
    // Pointer commands: device units.
    uint16_t x = 0, y = 0;
    uint8_t button = 1;  // 1 left, 2 right
    uint32_t milliseconds = 0;
    std::string file;

    bool isInput() const { return kind == Kind::Key || kind == Kind::Move || kind == Kind::Down || kind == Kind::Up ||
                                   kind == Kind::Tap; }
};

struct Script {
    bool mousePresent = true;
    TimeOfDay time{12, 0, 0, 0};
    std::vector<ScriptCommand> commands;
};

// Parses the script language of the headless runner (docs/headless.md); a fault
// throws ScriptError naming the line.
Script ParseScript(std::string_view text);

}  // namespace tessarok
