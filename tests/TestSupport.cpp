/*
 * Provides helpers shared by the tests. TemporaryFolder makes an empty folder, enters it for the
 * life of the object, then leaves it and deletes it. Further helpers read and write whole files,
 * run a program headless on a script, and turn a program's exit or a spent script into a code.
 * Others run a check without root rights and compare a 320×200 screen dump with an indexed PNG.
 */
#include "tests/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/Palette.h"
#include "platform/PngFile.h"
#include "platform/ProgramExit.h"

namespace tessarok::testing {

// The old directory is saved first, so the destructor can return to it.
TemporaryFolder::TemporaryFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarok-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates the folder, so a
    // null result leaves nothing to clean up.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

// The error_code overloads keep the destructor from throwing. It leaves the folder before deleting
// the folder and all its contents.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
    // A missing file gives an empty string, because a stream that failed to open ends at once.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

HeadlessResult RunScript(const ProgramEntry& program, const std::string& script) {
    return RunHeadless(program, ParseScript(script), ".");
}

// A run that returns by itself also gives -1, the same as a script that ran out.
int RunToTheEnd(const std::function<void()>& run) {
    try {
        run();
    } catch (const ProgramExit& exit) {
        return exit.code;
    } catch (const ScriptExhausted&) {
    }
    return -1;
}

std::string TextRow(const Platform& platform, int row) {
    std::string text;
    for (int column = 0; column < kTextColumns; ++column)
        text += static_cast<char>(platform.textCells()[(row - 1) * kTextColumns + column].character);
    return text;
}

bool AsOrdinaryUser(const std::function<bool()>& check, bool openFolder) {
    // Only root can write a read-only file, so other users run the check directly.
    if (::geteuid() != 0) return check();
    if (openFolder) std::filesystem::permissions(".", std::filesystem::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is set before the user id, since once the user is no longer root it can no
        // longer change its group. _exit ends the child without running the parent's exit
        // handlers.
        const bool passed = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    // Passes only when the fork worked and the child exited normally with status 0. A failed fork
    // or a crash counts as failure.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Waiting on the child releases its process id, so no process holds that id until the system hands
// it out again.
int EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void ExpectScreenLike(const std::string& screen, const std::filesystem::path& reference) {
    // 320 × 200 pixels at one byte each. ASSERT_EQ returns from this function on a size mismatch.
    ASSERT_EQ(screen.size(), 64000u);
    DecodedPng png;
    const std::string failure = DecodePng(ReadFile(reference), 320, 200, png);
    const std::vector<uint8_t> pixels(screen.begin(), screen.end());
    // A PNG that fails to decode, is not indexed, or differs in any pixel falls through and is
    // reported.
    if (failure.empty() && png.indexed && png.image.pixels == pixels) return;
    const auto& palette = DefaultPalette8();
    const auto actual = std::filesystem::temp_directory_path() / ("actual-" + reference.filename().string());
    // The actual screen is saved as "actual-" plus the reference's name in the temp directory, in
    // the default palette, so it can be viewed.
    WriteFile(actual, EncodeIndexedPng({320, 200, pixels}, {palette.begin(), palette.end()}));
    ADD_FAILURE() << "the screen differs from " << reference << " (" << failure << "); it is in " << actual;
}

}  // namespace tessarok::testing
