#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessarok {

// Where WriteFileAtomically may put its temporary file: names beside the target.
class TemporaryNames {
public:
    virtual ~TemporaryNames() = default;
    virtual std::filesystem::path Next(const std::filesystem::path& target) = 0;
};

// The target's name, ".tmp", the process id and 16 random hexadecimal digits, so
// that nobody can plant a file or a link under the name before we make it.
class RandomTemporaryNames : public TemporaryNames {
public:
    std::filesystem::path Next(const std::filesystem::path& target) override;
};

// Writes the bytes to a temporary file in the same folder and renames it over
// the target, so that a failed write leaves the old file whole. The temporary is
// created afresh and never through a link: a name that is taken, by anything,
// is passed over for the next one. Temporaries of this kind left for the target
// by a process that has ended are removed first. A target that exists but may
// not be written (a read-only file) is refused and left as it is. Returns an
// empty string on success, otherwise the reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, TemporaryNames& names);

// Appends the bytes to the file, creating it when missing but never writing
// through a link. Returns an empty string on success, otherwise the reason.
std::string AppendToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarok
