/*
 * Entry point of the game: parses the command line into GameOptions, lets the shared command-line
 * handler answer or reject the arguments, and otherwise runs the game in a window with those
 * options.
 */
#include <iostream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/GameKeys.h"
#include "platform/SdlPlatform.h"
#include "services/CommandLine.h"

int main(int argc, char** argv) {
    tessarok::GameOptions options;
    const tessarok::CommandLineInfo info{
        "tessarok",
        "Tessarok, turn-based strategy for two to five sides on a square-cell board, at one\n"
        "keyboard and mouse or against the computer, with the scenarios of the current folder.",
        "[--computer LIST] [--level LEVEL] [--resume]", tessarok::GameOptionsHelp(), &tessarok::GameKeyList};
    // Turns option errors into CommandLineError so AnswerCommandLine reports them like its own; on
    // success the captured options are filled in before the window opens.
    const auto parse = [&options](const std::vector<std::string>& arguments) {
        try {
            options = tessarok::ParseGameOptions(arguments);
        } catch (const tessarok::GameOptionsError& error) {
            throw tessarok::CommandLineError(error.what());
        }
    };
    // A returned status means the arguments were answered or refused, and the program exits with
    // it without opening a window.
    if (const auto status = tessarok::AnswerCommandLine(info, std::vector<std::string>(argv + 1, argv + argc), parse,
                                                        std::cout, std::cerr))
        return *status;
    return tessarok::RunInWindow("tessarok", "Tessarok",
                                 [&options](tessarok::Platform& platform) { tessarok::RunGame(platform, options); });
}
