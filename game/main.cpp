#include <iostream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/SdlPlatform.h"

int main(int argc, char** argv) {
    tessarok::GameOptions options;
    try {
        options = tessarok::ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const tessarok::GameOptionsError& error) {
        std::cerr << "tessarok: " << error.what() << "\nusage: tessarok [OPTIONS]\n" << tessarok::GameOptionsHelp();
        return 2;
    }
    return tessarok::RunInWindow("tessarok", "Tessarok",
                                 [&options](tessarok::Platform& platform) { tessarok::RunGame(platform, options); });
}
