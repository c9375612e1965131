#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace tessarok {

// A fault in a headless script, or in carrying out one of its output commands.
struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line) {}
    // A fault of the run that no line of the script caused.
    explicit ScriptError(const std::string& message) : std::runtime_error(message), line(0) {}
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

// A script's commands handed out by index, for a platform that runs it. Indices
// asked for never go back by more than one, so a feed may make its commands as
// they are asked for and forget the old ones (a random run of any length).
class CommandFeed {
public:
    virtual ~CommandFeed() = default;
    // The command at that index, or nullptr past the end of the script. Valid
    // until the next call.
    virtual const ScriptCommand* At(size_t index) = 0;
    bool mousePresent = true;
    TimeOfDay time{12, 0, 0, 0};
};

// A whole parsed script as a feed.
class WholeScript : public CommandFeed {
public:
    explicit WholeScript(Script script) : script_(std::move(script)) {
        mousePresent = script_.mousePresent;
        time = script_.time;
    }
    const ScriptCommand* At(size_t index) override {
        return index < script_.commands.size() ? &script_.commands[index] : nullptr;
    }

private:
    Script script_;
};

// Parses the script language of the headless runner (docs/headless.md); a fault
// throws ScriptError naming the line.
Script ParseScript(std::string_view text);

}  // namespace tessarok
