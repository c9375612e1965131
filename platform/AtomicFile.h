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

// Whether the name is one RandomTemporaryNames gives for a target of that name
// (names only, no folders).
bool IsTemporaryName(const std::string& name, const std::string& targetName);

// Writes the bytes to a temporary file in the same folder and renames it over
// the target, so that a failed write leaves the old file whole. The temporary is
// created afresh and never through a link: a name that is taken, by anything,
// is passed over for the next one. Temporaries of this kind left for the target
// by a process that has ended are removed first. A target that exists but may
// not be written (a read-only file, whoever we are) is refused and left as it
// is. The new file keeps the old one's mode; a file that did not exist gets the
// mode the umask allows. Returns an empty string on success, otherwise the reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, TemporaryNames& names);

// The first half of WriteFileAtomically: every check, then the bytes complete
// and flushed under a fresh temporary name beside the target, with the mode the
// target will have. The target is untouched. On failure nothing is left behind
// and the reason is returned.
std::string WriteTemporaryFor(const std::filesystem::path& target, std::string_view bytes, TemporaryNames& names,
                              std::filesystem::path& temporary);

// Makes the renames and removals in a folder last through a power cut.
void SyncFolder(const std::filesystem::path& folder);

// The folder a file name lies in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Appends the bytes to the file, creating it when missing but never writing
// through a link. Returns an empty string on success, otherwise the reason.
std::string AppendToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarok
