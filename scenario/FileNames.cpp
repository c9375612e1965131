/*
 * Maps a requested name onto a file in the current directory, and tests that a name cannot reach
 * outside that directory.
 */
#include "scenario/Letters.h"
#include "scenario/FileNames.h"

#include <filesystem>

#include "platform/FileReading.h"

namespace tessarok {

std::string MatchFileName(const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(name, error)) return name;
    const std::string wanted = UpperCase(name);
    // When several names differ only in case, directory order decides which one wins. If the
    // directory cannot be read, the loop ends at once and the name comes back as given.
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string candidate = entry.path().filename().string();
        if (UpperCase(candidate) == wanted) return candidate;
    }
    return name;
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && !HasControlCharacter(name) && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find(':') == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace tessarok
