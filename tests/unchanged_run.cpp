// unchanged_run PROGRAM SCRIPT OUTDIR [OPTIONS]: runs a program on the scripted
// platform as the headless runner does, and writes OUTDIR/trace.log: after every
// event the program settled on, a fingerprint of both displays, the text cursor
// and the pointer, with every show and hide of the pointer since the previous
// event (and what the display held at that moment); at the end the exit status
// and a fingerprint of every file in the current folder. The sound log comes
// from the platform as always. tests/unchanged_test.sh compares both with the
// references in tests/unchanged, so that a change meant to keep behaviour shows
// any screen, sound, file or pointer change it makes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/Sundrel.h"
#include "game/Game.h"
#include "game/GameOptions.h"
#include "picedit/Pelliton.h"
#include "platform/FileReading.h"
#include "platform/ProgramExit.h"
#include "platform/ScriptedPlatform.h"
#include "scenedit/Orvane.h"
#include "scenedit/OrvaneOptions.h"

namespace {

using namespace tessarok;

// FNV-1a over bytes, 64 bits: a fingerprint, not a guard against intent.
struct Fingerprint {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(uint64_t number) { Add(&number, sizeof number); }
};

std::string Hex(uint64_t value) {
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << value;
    return out.str();
}

uint64_t DisplaysOf(const Platform& platform) {
    Fingerprint f;
    f.Add(platform.screen().data(), platform.screen().size());
    for (const TextCell& cell : platform.textCells()) {
        f.Add(&cell.character, 1);
        f.Add(&cell.attribute, 1);
    }
    f.Add(static_cast<uint64_t>(platform.displayMode()));
    return f.value;
}

class TracingPlatform : public ScriptedPlatform {
public:
    TracingPlatform(Script script, const std::filesystem::path& folder) : ScriptedPlatform(std::move(script), folder) {
        setSettledHook([this] { settled(); });
    }

    void setPointerVisible(bool visible) override {
        ScriptedPlatform::setPointerVisible(visible);
        pointerCalls_.Add(visible ? 1u : 0u);
        pointerCalls_.Add(DisplaysOf(*this));
        ++pointerCount_;
    }

    void settled() {
        lines_ << "step " << step_++ << " command " << nextCommand() << " displays " << Hex(DisplaysOf(*this))
               << " mode " << (displayMode() == DisplayMode::Text ? "text" : "graphics") << " cursor " << cursorColumn()
               << "," << cursorRow() << "," << int(cursorStart()) << "," << int(cursorEnd()) << " pointer "
               << (pointerVisible() ? "shown" : "hidden") << " pointer-calls " << pointerCount_ << " "
               << Hex(pointerCalls_.value) << " clock " << virtualMilliseconds() << "\n";
        pointerCalls_ = {};
        pointerCount_ = 0;
    }

    std::string Lines() const { return lines_.str(); }

private:
    std::ostringstream lines_;
    Fingerprint pointerCalls_;
    int pointerCount_ = 0;
    int step_ = 0;
};

std::string FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string lines;
    for (const std::string& name : names) {
        std::ifstream in(name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Fingerprint f;
        f.Add(bytes.data(), bytes.size());
        lines += "file " + name + " " + std::to_string(bytes.size()) + " " + Hex(f.value) + "\n";
    }
    return lines;
}

int Run(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: unchanged_run PROGRAM SCRIPT OUTDIR [OPTIONS]\n";
        return 2;
    }
    const std::string name = argv[1];
    const std::vector<std::string> options(argv + 4, argv + argc);
    const std::filesystem::path folder = argv[3];
    const FileContents file = ReadRegularFile(argv[2]);
    if (!file.Read) {
        std::cerr << "unchanged_run: the script " << argv[2] << " " << file.Problem << "\n";
        return 2;
    }
    TracingPlatform platform(ParseScript(file.Bytes), folder);
    int status = 0;
    try {
        try {
            if (name == "tessarok") RunGame(platform, ParseGameOptions(options));
            else if (name == "orvane")
                RunOrvane(platform, ParseOrvaneOptions(options));
            else if (name == "pelliton")
                RunPelliton(platform);
            else if (name == "sundrel")
                RunSundrel(platform);
            else {
                std::cerr << "unchanged_run: unknown program " << name << "\n";
                return 2;
            }
        } catch (const ProgramExit& exit) {
            status = exit.code;
        }
        platform.settled();  // the last screen
        platform.runRemainingOutput();
    } catch (const ScriptExhausted&) {
        status = 3;
    }
    std::ofstream trace(folder / "trace.log", std::ios::binary);
    trace << platform.Lines() << "status " << status << "\n" << FilesHere();
    return trace ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "unchanged_run: " << failure.what() << "\n";
        return 1;
    }
}
