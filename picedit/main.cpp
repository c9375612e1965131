/*
 * Hands the arguments, without the program name, to AnswerCommandLine along with the program's
 * name, description and key list. When that gives a status, the program ends with it; otherwise
 * RunPelliton runs in a window, and its result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "picedit/Pelliton.h"
#include "picedit/PellitonKeys.h"
#include "platform/SdlPlatform.h"
#include "services/CommandLine.h"

int main(int argc, char** argv) {
    const tessarok::CommandLineInfo info{
        "pelliton",
        "Pelliton, the picture and statistics editor of Tessarok: the pictures and numbers of a\n"
        "scenario's square and piece types, in the .DAT and .SQR files of the current folder.",
        "", "", &tessarok::PellitonKeyList};
    if (const auto status = tessarok::AnswerCommandLine(info, std::vector<std::string>(argv + 1, argv + argc), nullptr,
                                                        std::cout, std::cerr))
        return *status;
    return tessarok::RunInWindow("pelliton", tessarok::kPellitonTitle, &tessarok::RunPelliton);
}
