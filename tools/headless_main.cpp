// tessarok-headless PROGRAM SCRIPT [OUTDIR]: runs one of the programs with
// scripted input on a virtual clock. See docs/headless.md.
#include <exception>
#include <iostream>
#include <string>

#include "config/Sundrel.h"
#include "game/Game.h"
#include "picedit/Pelliton.h"
#include "platform/FileReading.h"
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

int Run(int argc, char** argv) {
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
        // Bounded like a script file: a pipe that never ends must not fill the memory.
        char block[65536];
        while (std::cin.read(block, sizeof block) || std::cin.gcount() > 0) {
            text.append(block, static_cast<size_t>(std::cin.gcount()));
            if (text.size() > tessarok::kLargestReadFile) {
                std::cerr << "tessarok-headless: the script on standard input is larger than 16 MiB\n";
                return tessarok::kStatusScriptError;
            }
        }
    } else {
        // A folder, FIFO or device is refused by name, never waited on or read without end.
        tessarok::FileContents file = tessarok::ReadRegularFile(argv[2]);
        if (!file.Read) {
            std::cerr << "tessarok-headless: the script " << tessarok::ShownName(argv[2]) << " " << file.Problem
                      << "\n";
            return tessarok::kStatusScriptError;
        }
        text = std::move(file.Bytes);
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

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "tessarok-headless: " << failure.what() << "\n";
        return tessarok::kStatusScriptError;
    }
}
