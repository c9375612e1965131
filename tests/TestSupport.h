#pragma once

#include <filesystem>
#include <functional>
#include <functional>
#include <string>

#include "platform/HeadlessRun.h"
#include "platform/PointerDevice.h"
#include "platform/ScriptedPlatform.h"

namespace tessarok::testing {

// A fresh empty folder that is the current directory while the object lives,
// since the programs work in the current directory.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Runs a program in the current folder with the script; output goes there too.
HeadlessResult RunScript(const ProgramEntry& program, const std::string& script);

// Runs a program's main line in-process: its exit code, or -1 when the script
// ran out first.
int RunToTheEnd(const std::function<void()>& run);

// A scripted platform with no input, for tests that drive the units directly.
inline ScriptedPlatform IdlePlatform() { return ScriptedPlatform(Script{}, "."); }

// A graphics screen (a runner's dump of 64,000 bytes) against a reference
// picture of ours, an indexed PNG in the default palette, pixel for pixel. On a
// difference the screen is written to the temporary folder as a PNG to be
// looked at (and, once checked, to become the reference).
void ExpectScreenLike(const std::string& screen, const std::filesystem::path& reference);

// Keys from a script, and a pointing device the test moves by hand (so that
// several presses can wait at once, which a script cannot arrange).
class HandPlatform : public ScriptedPlatform {
public:
    explicit HandPlatform(const std::string& script = "", bool present = true)
        : ScriptedPlatform(ParseScript(script), "."), present_(present) {}
    bool resetPointer() override {
        device.reset();
        return present_;
    }
    PointerReport queryPointer() override { return device.state(); }
    PointerReport queryPresses(int button) override { return device.takePresses(button); }
    PointerReport queryReleases(int button) override { return device.takeReleases(button); }
    // A whole click of a button at a graphics pixel.
    void Click(int button, int x, int y) {
        device.moveTo(static_cast<uint16_t>(x * 2), static_cast<uint16_t>(y));
        device.press(static_cast<uint8_t>(button));
        device.release(static_cast<uint8_t>(button));
    }

    PointerDevice device;

private:
    bool present_;
};

// Runs the check as a user without the power to write every file: as is when
// we are not root; as root, in a child process that has become "nobody" (whom
// the current folder lets in, unless openFolder is false), since root may write
// even a read-only file.
bool AsOrdinaryUser(const std::function<bool()>& check, bool openFolder = true);

// A process id that no process has now (a child that has ended and been reaped).
int EndedProcess();

// The text of one row of the text screen (1-based), code page 437 codes as bytes.
std::string TextRow(const Platform& platform, int row);

}  // namespace tessarok::testing
