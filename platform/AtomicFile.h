#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessarok {

// Writes the bytes to a temporary file in the same folder and renames it over
// the target, so that a failed write leaves the old file whole. Returns an empty
// string on success, otherwise the reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarok
