/*
 * Supplies scenario files either from the current folder, through the shared name matching and
 * regular-file reading, or from an in-memory map of names to bytes. The in-memory match follows
 * the same order: an exact name first, then the first case-insensitive match in map order, and
 * otherwise the name unchanged.
 */
#include "scenario/ScenarioFiles.h"

#include "scenario/FileNames.h"
#include "scenario/Letters.h"

namespace tessarok {

std::string FolderFiles::Match(const std::string& name) { return MatchFileName(name); }

FileContents FolderFiles::Read(const std::string& name) { return ReadRegularFile(name); }

std::string MemoryFiles::Match(const std::string& name) {
    if (Files.count(name) != 0) return name;
    const std::string wanted = UpperCase(name);
    for (const auto& [candidate, bytes] : Files)
        if (UpperCase(candidate) == wanted) return candidate;
    return name;
}

FileContents MemoryFiles::Read(const std::string& name) {
    FileContents result;
    const auto found = Files.find(name);
    if (found == Files.end()) {
        result.NotOpened = true;
        // Marked as not opened, so the readers show their own wording for a missing file instead
        // of this text.
        result.Problem = "does not exist";
    } else {
        result.Read = true;
        result.Bytes = found->second;
    }
    return result;
}

}  // namespace tessarok
