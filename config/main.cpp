/*
 * Entry point of the configuration editor: AnswerCommandLine sees the arguments without the
 * program name first, and only when it returns no exit status does RunSundrel run in a window
 * titled kSundrelTitle.
 */
#include <iostream>
#include <string>
#include <vector>

#include "config/Sundrel.h"
#include "config/SundrelKeys.h"
#include "platform/SdlPlatform.h"
#include "services/CommandLine.h"

int main(int argc, char** argv) {
    const tessarok::CommandLineInfo info{
        "sundrel",
        "Sundrel, the configuration editor of Tessarok: the mouse, sound and informational\n"
        "messages switches of TESSAROK.CFG in the current folder.",
        "", "", &tessarok::SundrelKeyList};
    // A status here means the command line was fully answered, for example by printing the key
    // list through SundrelKeyList, so no window opens.
    if (const auto status = tessarok::AnswerCommandLine(info, std::vector<std::string>(argv + 1, argv + argc), nullptr,
                                                        std::cout, std::cerr))
        return *status;
    return tessarok::RunInWindow("sundrel", tessarok::kSundrelTitle, &tessarok::RunSundrel);
}
