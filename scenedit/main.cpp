/*
 * The editor's entry point: it reads the command line through AnswerCommandLine and then runs the
 * editor in a window with the parsed options.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/SdlPlatform.h"
#include "scenedit/Orvane.h"
#include "scenedit/OrvaneKeys.h"
#include "scenedit/OrvaneOptions.h"
#include "services/CommandLine.h"

int main(int argc, char** argv) {
    tessarok::OrvaneOptions options;
    const tessarok::CommandLineInfo info{
        "orvane",
        "Orvane, the scenario editor of Tessarok: board, terrain, sides, pieces, rules and\n"
        "description of the scenarios (SCEN????.INF) in the current folder.",
        "[--new ID WIDTH HEIGHT [SIDES]]", tessarok::OrvaneOptionsHelp(), &tessarok::OrvaneKeyList};
    const auto parse = [&options](const std::vector<std::string>& arguments) {
        options = tessarok::ParseOrvaneOptions(arguments);
    };
    // When AnswerCommandLine returns a status, the program exits with it and no window opens.
    // Otherwise the parse callback has already stored the options.
    if (const auto status = tessarok::AnswerCommandLine(info, std::vector<std::string>(argv + 1, argv + argc), parse,
                                                        std::cout, std::cerr))
        return *status;
    return tessarok::RunInWindow("orvane", "Tessarok Editor",
                                 [&options](tessarok::Platform& platform) { tessarok::RunOrvane(platform, options); });
}
