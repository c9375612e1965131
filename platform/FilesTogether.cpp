/*
 * Writes a set of files in one folder as one change, and finishes such a change that a killed
 * process left behind. PrepareFilesTogether writes each new file under a temporary name and then a
 * journal listing each temporary and its target. CommitFilesTogether renames every temporary over
 * its target and removes the journal. The journal on disk is the only state shared between a save
 * and a later recovery, and FinishInterruptedSaves reads it back. Interrupted saves in the folder
 * are finished before a new save is prepared, and Prepare must succeed before Commit is called.
 */
#include "platform/FilesTogether.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "platform/FileReading.h"

namespace tessarok {
namespace {

namespace fs = std::filesystem;

// A journal is the header line, then one line per move holding the temporary's name, a tab and the
// target's name, then the end line; ParseJournal accepts nothing else.
constexpr const char* kJournalHeader = "Tessarok save journal 1";
constexpr const char* kJournalEnd = "end";
// A journal names a handful of files; anything longer is not one of ours.
constexpr size_t kLargestJournal = 64 * 1024;

// The process id in a journal's name, or 0 when the name is not a journal's.
long JournalProcess(const std::string& name) {
    // For example "TESSAROK-1234.JNL" gives 1234. A leading zero or more than nine digits gives 0,
    // so stol cannot overflow and each process id has only one journal name.
    const std::string prefix = "TESSAROK-", suffix = ".JNL";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
        return 0;
    return std::stol(digits);
}

// A target must be a single entry of the journal's own folder, so a journal cannot move a file out
// of it through "/" or "..".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           !HasControlCharacter(name);
}

std::string FormatJournal(const PendingReplacement& pending) {
    std::string out = std::string(kJournalHeader) + "\n";
    for (const auto& [temporary, target] : pending.Moves)
        out += temporary.filename().string() + "\t" + target.filename().string() + "\n";
    return out + kJournalEnd + "\n";
}

// The moves of a journal, as names in its folder; false for anything we would
// not have written, so that a planted journal cannot rename what it likes.
bool ParseJournal(const std::string& text, std::vector<std::pair<std::string, std::string>>& moves) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader) return false;
    while (std::getline(lines, line)) {
        // The end line must be the last line and follow at least one move. A journal that stops
        // before it falls through to the final false.
        if (line == kJournalEnd) return !std::getline(lines, line) && !moves.empty();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        std::string temporary = line.substr(0, tab), target = line.substr(tab + 1);
        // IsTemporaryName requires the temporary to be the target's name with ".tmp", a process id
        // and 16 hexadecimal digits, so each temporary can only be renamed onto its own target.
        if (!IsPlainName(target) || !IsTemporaryName(temporary, target)) return false;
        moves.emplace_back(std::move(temporary), std::move(target));
    }
    return false;
}

bool ProcessHasEnded(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;  // we are not in the middle of a save now
    // A live process of another user gives EPERM and counts as running, so its journal is left
    // alone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string FinishJournal(const fs::path& folder, const std::string& journalName) {
    const fs::path journal = folder / journalName;
    const FileContents contents = ReadRegularFile(journal.string(), kLargestJournal);
    std::vector<std::pair<std::string, std::string>> moves;
    // A journal that cannot be read or parsed is reported but not removed, so every later call
    // reports it again.
    if (!contents.Read || !ParseJournal(contents.Bytes, moves))
        return ShownName(journalName) + " is not a save journal of ours; it was left as it is.";
    std::string finished;
    for (const auto& [temporary, target] : moves) {
        struct stat status {};
        // Only a regular file under the temporary name is renamed. Every target is listed as
        // finished, whether it was renamed now or before the interruption.
        const fs::path from = folder / temporary;
        // A temporary that is gone was renamed before the interruption.
        if (::lstat(from.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            std::rename(from.c_str(), (folder / target).c_str()) != 0)
            return "The save of " + ShownName(target) + " that was cut short could not be finished: " +
                   std::strerror(errno) + ".";
        finished += (finished.empty() ? "" : ", ") + ShownName(target);
    }
    // The renames must last before the journal goes. Otherwise a power cut could undo renames that
    // no journal records any more.
    SyncFolder(folder);
    ::unlink(journal.c_str());
    SyncFolder(folder);
    return "A save that was cut short was finished: " + finished + ".";
}

void RemoveTemporaries(const PendingReplacement& pending) {
    for (const auto& move : pending.Moves) ::unlink(move.first.c_str());
}

}  // namespace

// Decimal without leading zeros, as JournalProcess requires to read the name back.
std::string JournalName(long processId) { return "TESSAROK-" + std::to_string(processId) + ".JNL"; }

// Journals are collected first, so no renames or removals happen while the folder is being listed.
std::vector<std::string> FinishInterruptedSaves(const fs::path& folder) {
    std::vector<std::string> journals;
    std::error_code error;
    // An error stops the listing without a report, so an unreadable folder gives an empty result.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const long pid = JournalProcess(name);
        if (pid > 0 && ProcessHasEnded(pid)) journals.push_back(name);
    }
    std::vector<std::string> report;
    for (const std::string& name : journals) report.push_back(FinishJournal(folder, name));
    return report;
}

void FinishInterruptedSavesHere(const char* programName) {
    for (const std::string& line : FinishInterruptedSaves(".")) std::cerr << programName << ": " << line << "\n";
}

WriteFailure PrepareFilesTogether(const std::vector<FileReplacement>& files, TemporaryNames& names,
                                  PendingReplacement& pending) {
    pending = {};
    if (files.empty()) return {};
    const fs::path folder = FolderOf(files.front().Path);
    for (const FileReplacement& file : files)
        if (FolderOf(file.Path) != folder) return {"the files of one save must lie in one folder", file.Path};
    // Earlier interrupted saves are finished before any new temporary is written beside them.
    FinishInterruptedSaves(folder);
    for (const FileReplacement& file : files) {
        fs::path temporary;
        if (std::string reason = WriteTemporaryFor(file.Path, file.Bytes, names, temporary); !reason.empty()) {
            // Only the temporaries written so far are in pending, and each one is removed.
            RemoveTemporaries(pending);
            pending = {};
            return {reason, file.Path};
        }
        pending.Moves.emplace_back(temporary, file.Path);
    }
    // The journal bears this process's id, so ProcessHasEnded treats it as live while this process
    // runs.
    pending.Journal = folder / JournalName(::getpid());
    // Written atomically, the journal appears whole or not at all. Once it exists, every temporary
    // it names is complete.
    if (std::string reason = WriteFileAtomically(pending.Journal, FormatJournal(pending)); !reason.empty()) {
        RemoveTemporaries(pending);
        const fs::path journal = pending.Journal;
        pending = {};
        return {reason, journal};
    }
    return {};
}

WriteFailure CommitFilesTogether(const PendingReplacement& pending) {
    if (pending.Moves.empty()) return {};
    // Renames go in order. If one fails, the earlier targets are already new.
    for (const auto& [temporary, target] : pending.Moves)
        // The journal stays, so the next start finishes what this could not.
        if (std::rename(temporary.c_str(), target.c_str()) != 0) return {std::strerror(errno), target};
    const fs::path folder = FolderOf(pending.Journal);
    // As in FinishJournal, the renames are made to last before the journal's removal, and the
    // removal after it.
    SyncFolder(folder);
    ::unlink(pending.Journal.c_str());
    SyncFolder(folder);
    return {};
}

WriteFailure WriteFilesTogether(const std::vector<FileReplacement>& files) {
    RandomTemporaryNames names;
    return WriteFilesTogether(files, names);
}

WriteFailure WriteFilesTogether(const std::vector<FileReplacement>& files, TemporaryNames& names) {
    PendingReplacement pending;
    // A failed Prepare leaves pending empty, so there is nothing to commit.
    if (WriteFailure failure = PrepareFilesTogether(files, names, pending); failure.Failed()) return failure;
    return CommitFilesTogether(pending);
}

}  // namespace tessarok
