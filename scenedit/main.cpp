#include <iostream>
#include <string>
#include <vector>

#include "platform/SdlPlatform.h"
#include "scenedit/Orvane.h"
#include "services/CommandLine.h"

int main(int argc, char** argv) {
    const tessarok::CommandLineInfo info{
        "orvane",
        "Orvane, the scenario editor of Tessarok: board, terrain, sides, pieces, rules and\n"
        "description of the scenarios (SCEN????.INF) in the current folder.",
        "", "", {}};
    if (const auto status = tessarok::AnswerCommandLine(info, std::vector<std::string>(argv + 1, argv + argc), nullptr,
                                                        std::cout, std::cerr))
        return *status;
    return tessarok::RunInWindow("orvane", "Tessarok Editor", &tessarok::RunOrvane);
}
