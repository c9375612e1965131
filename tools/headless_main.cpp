// tessarok-headless PROGRAM SCRIPT [OUTDIR]: runs one of the programs with
// scripted input on a virtual clock. See docs/headless.md.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "config/Sundrel.h"
#include "game/Game.h"
#include "picedit/Pelliton.h"
#include "platform/HeadlessRun.h"
#include "scenedit/Orvane.h"

namespace {

struct Program {
    const char* name;
    tessarok::ProgramEntry entry;
};

constexpr Program kPrograms[] = {
    {"tessarok", &tessarok::RunGame},
    {"sundrel", &tessarok::RunSundrel},
    {"orvane", &tessarok::RunOrvane},
    {"pelliton", &tessarok::RunPelliton},
};

int Usage() {
    std::cerr << "usage: tessarok-headless PROGRAM SCRIPT [OUTDIR]\n  PROGRAM:";
    for (const Program& p : kPrograms) std::cerr << " " << p.name;
    std::cerr << "\n  SCRIPT: a file, or - for standard input\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return Usage();
    const std::string name = argv[1];
    tessarok::ProgramEntry entry = nullptr;
    for (const Program& p : kPrograms)
        if (name == p.name) entry = p.entry;
    if (entry == nullptr) {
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
    const std::filesystem::path output = argc == 4 ? argv[3] : ".";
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
    const tessarok::HeadlessResult result =
        tessarok::RunHeadless(entry, script, output, std::chrono::seconds(30));
    if (!result.message.empty()) std::cerr << "tessarok-headless: " << argv[2] << ": " << result.message << "\n";
    return result.status;
}
