// tessarok-pictures export|import SCENXXXX.INF SHEET.png: the scenario's pictures
// as one PNG sheet for drawing in other paint programs, and back.
#include <iostream>
#include <string>
#include <vector>

#include "platform/FilesTogether.h"
#include "tools/PicturesCommand.h"

int main(int argc, char** argv) {
    tessarok::FinishInterruptedSavesHere("tessarok-pictures");
    return tessarok::RunPicturesCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
