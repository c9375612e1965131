// tessarok-headless PROGRAM SCRIPT [OUTDIR] [OPTIONS]: runs one of the programs
// with scripted input on a virtual clock. See docs/headless.md.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/Sundrel.h"
#include "game/Game.h"
#include "platform/HeadlessRun.h"
#include "scenedit/Orvane.h"

namespace {

constexpr const char* kProgramNames[] = {"tessarok", "sundrel", "orvane"};

int Usage() {
    std::cerr << "usage: tessarok-headless PROGRAM SCRIPT [OUTDIR] [OPTIONS]\n  PROGRAM:";
    for (const char* name : kProgramNames) std::cerr << " " << name;
    std::cerr << "\n  SCRIPT: a file, or - for standard input\n  OPTIONS, for tessarok only:\n"
              << tessarok::GameOptionsHelp();
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string name = argv[1];
    // After the script: the output folder unless it is an option, then the options.
    std::vector<std::string> rest(argv + 3, argv + argc);
    std::filesystem::path output = ".";
    if (!rest.empty() && !rest.front().starts_with("--")) {
        output = rest.front();
        rest.erase(rest.begin());
    }

    tessarok::ProgramEntry entry;
    if (name == "tessarok") {
        try {
            const tessarok::GameOptions options = tessarok::ParseGameOptions(rest);
            entry = [options](tessarok::Platform& platform) { tessarok::RunGame(platform, options); };
        } catch (const tessarok::GameOptionsError& error) {
            std::cerr << "tessarok-headless: " << error.what() << "\n";
            return Usage();
        }
    } else if (name == "sundrel" || name == "orvane") {
        if (!rest.empty()) {
            std::cerr << "tessarok-headless: " << name << " takes no options\n";
            return Usage();
        }
        entry = name == "sundrel" ? tessarok::ProgramEntry(&tessarok::RunSundrel)
                                  : tessarok::ProgramEntry(&tessarok::RunOrvane);
    } else {
        std::cerr << "tessarok-headless: unknown program \"" << name << "\"\n";
        return Usage();
    }

    std::string text;
    if (std::string(argv[2]) == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(argv[2], std::ios::binary);
        if (!file) {
            std::cerr << "tessarok-headless: cannot read the script " << argv[2] << "\n";
            return tessarok::kStatusScriptError;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (!std::filesystem::is_directory(output)) {
        std::cerr << "tessarok-headless: the output folder " << output.string() << " does not exist\n";
        return tessarok::kStatusScriptError;
    }

    tessarok::Script script;
    try {
        script = tessarok::ParseScript(text);
    } catch (const tessarok::ScriptError& error) {
        std::cerr << "tessarok-headless: " << argv[2] << ": " << error.what() << "\n";
        return tessarok::kStatusScriptError;
    }
    const tessarok::HeadlessResult result = tessarok::RunHeadless(entry, script, output, std::chrono::seconds(30));
    if (!result.message.empty()) std::cerr << "tessarok-headless: " << argv[2] << ": " << result.message << "\n";
    return result.status;
}
