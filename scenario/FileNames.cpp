#include "scenario/Letters.h"
#include "scenario/FileNames.h"

#include <filesystem>
#include <fstream>

namespace tessarok {
namespace {

}  // namespace

std::string MatchFileName(const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(name, error)) return name;
    const std::string wanted = UpperCase(name);
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string candidate = entry.path().filename().string();
        if (UpperCase(candidate) == wanted) return candidate;
    }
    return name;
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find(':') == std::string::npos && name.find("..") == std::string::npos;
}

bool CanRead(const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error)) return false;
    std::ifstream file(name, std::ios::binary);
    return static_cast<bool>(file);
}

}  // namespace tessarok
