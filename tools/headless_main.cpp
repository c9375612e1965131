// tessarok-headless PROGRAM SCRIPT [OUTDIR] [OPTIONS]: runs one of the programs
// with scripted input on a virtual clock. See docs/headless.md.
#include <exception>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "config/Sundrel.h"
#include "game/Game.h"
#include "game/GameOptions.h"
#include "picedit/Pelliton.h"
#include "platform/FileReading.h"
#include "platform/FilesTogether.h"
#include "platform/HeadlessRun.h"
#include "platform/SuiteVersion.h"
#include "scenedit/Orvane.h"
#include "scenedit/OrvaneOptions.h"
#include "services/CommandLine.h"

namespace {

// The programs that take no options.
struct Program {
    // Matched exactly against the program name given as the first argument.
    const char* name;
    // Stored directly as the ProgramEntry, so these programs need no wrapping lambda.
    void (*entry)(tessarok::Platform&);
};

constexpr Program kPlainPrograms[] = {
    {"sundrel", &tessarok::RunSundrel},
    {"pelliton", &tessarok::RunPelliton},
};

// Lists tessarok and orvane by hand, then each name in kPlainPrograms, then each option parser's
// own help text.
void WriteUsage(std::ostream& out) {
    out << "usage: tessarok-headless PROGRAM SCRIPT [OUTDIR] [OPTIONS]\n"
           "       tessarok-headless --help | --version\n  PROGRAM: tessarok orvane";
    for (const Program& p : kPlainPrograms) out << " " << p.name;
    out << "\n  SCRIPT: a file, or - for standard input\n  OPTIONS, for tessarok:\n"
        << tessarok::GameOptionsHelp() << "  OPTIONS, for orvane:\n" << tessarok::OrvaneOptionsHelp();
}

// Exit status 2 marks a command-line mistake, kept apart from kStatusScriptError, which marks a
// bad script, folder or run.
int Usage() {
    WriteUsage(std::cerr);
    return 2;
}

int Run(int argc, char** argv) {
    // Help and version are recognised only as the sole argument; with more arguments they fall
    // through as a program name.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        WriteUsage(std::cout);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << tessarok::VersionLine("tessarok-headless") << "\n";
        return 0;
    }
    // Fewer than three arguments means the program or the script is missing; a lone argument
    // starting with "-" is reported as an unknown option instead.
    if (argc < 3) {
        if (argc == 2 && argv[1][0] == '-')
            std::cerr << "tessarok-headless: unknown option \"" << argv[1] << "\"\n";
        else
            std::cerr << "tessarok-headless: a program and a script are needed\n";
        return Usage();
    }
    const std::string name = argv[1];
    // After the script: the output folder unless it is an option, then the options.
    std::vector<std::string> rest(argv + 3, argv + argc);
    std::filesystem::path output = ".";
    if (!rest.empty() && !rest.front().starts_with("--")) {
        output = rest.front();
        rest.erase(rest.begin());
    }

    // Left empty until a program matches, which the !entry test below relies on.
    tessarok::ProgramEntry entry;
    if (name == "tessarok") {
        try {
            const tessarok::GameOptions options = tessarok::ParseGameOptions(rest);
            // The options are captured by value, so the entry keeps its own copy for the run.
            entry = [options](tessarok::Platform& platform) { tessarok::RunGame(platform, options); };
        } catch (const tessarok::GameOptionsError& error) {
            std::cerr << "tessarok-headless: " << error.what() << "\n";
            return Usage();
        }
    } else if (name == "orvane") {
        try {
            const tessarok::OrvaneOptions options = tessarok::ParseOrvaneOptions(rest);
            entry = [options](tessarok::Platform& platform) { tessarok::RunOrvane(platform, options); };
        } catch (const tessarok::CommandLineError& error) {
            std::cerr << "tessarok-headless: " << error.what() << "\n";
            return Usage();
        }
    } else {
        for (const Program& p : kPlainPrograms)
            if (name == p.name) entry = p.entry;
        if (!entry) {
            std::cerr << "tessarok-headless: unknown program \"" << name << "\"\n";
            return Usage();
        }
        // Anything left over after the output folder is an option, which these programs refuse.
        if (!rest.empty()) {
            std::cerr << "tessarok-headless: " << name << " takes no options\n";
            return Usage();
        }
    }

    std::string text;
    if (std::string(argv[2]) == "-") {
        // Bounded like a script file: a pipe that never ends must not fill the memory.
        char block[65536];
        // The gcount test keeps the final short block, for which read fails but still delivered
        // bytes.
        while (std::cin.read(block, sizeof block) || std::cin.gcount() > 0) {
            text.append(block, static_cast<size_t>(std::cin.gcount()));
            // Checked after each append, so the text can pass the limit by up to one block before
            // the run stops.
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
    // The error_code overloads report problems instead of throwing; symlink_status lets a dangling
    // link count as present and so be called "not a folder".
    if (std::error_code error; !std::filesystem::is_directory(output, error)) {
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(output, error));
        std::cerr << "tessarok-headless: the output folder " << tessarok::ShownName(output.string())
                  << (there ? " is not a folder" : " does not exist") << "\n";
        return tessarok::kStatusScriptError;
    }

    tessarok::Script script;
    try {
        script = tessarok::ParseScript(text);
    } catch (const tessarok::ScriptError& error) {
        std::cerr << "tessarok-headless: " << argv[2] << ": " << error.what() << "\n";
        return tessarok::kStatusScriptError;
    }
    // Called only after every argument, the script and the output folder have been accepted.
    tessarok::FinishInterruptedSavesHere("tessarok-headless");
    const tessarok::HeadlessResult result =
        tessarok::RunHeadless(entry, script, output, std::chrono::seconds(30));
    // RunHeadless decides the exit status; a message is printed only when it gives one.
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
