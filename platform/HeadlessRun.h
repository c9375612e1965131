#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/ProgramEntry.h"
#include "platform/Script.h"

namespace tessarok {

// Exit statuses of a scripted run besides the program's own.
constexpr int kStatusScriptDone = 3;
constexpr int kStatusScriptError = 4;
constexpr int kStatusHang = 5;

struct HeadlessResult {
    int status = 0;
    std::string message;  // for a script error
};

// Runs a program on the scripted platform in the current folder. With a hang
// limit, a watchdog ends the whole process with status 5 when the program has
// not polled for that long in real time.
HeadlessResult RunHeadless(const ProgramEntry& program, const Script& script, const std::filesystem::path& outputFolder,
                           std::chrono::seconds hangLimit = std::chrono::seconds(0));

}  // namespace tessarok
