#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"

namespace tessarok {

// Files that belong together, such as a scenario's .DAT and .SQR pair, change
// together or not at all, whatever moment the program is killed:
//
// 1. every new file is written completely and flushed under a temporary name
//    beside its target (nothing old is touched yet; a failure removes them all);
// 2. a journal naming each temporary and its target is put in place atomically;
// 3. the temporaries are renamed over their targets and the journal removed.
//
// A program killed during step 3 leaves the journal; the next start of any
// program of the suite (and any later write in that folder) finishes the renames
// with FinishInterruptedSaves. Before the journal exists the old files are
// whole; once it exists every new file is whole, so the set is always either the
// old one or the new one.

struct FileReplacement {
    std::filesystem::path Path;
    std::string Bytes;
};

// Why a set of files was not written, and which file stopped it; an empty
// reason is success.
struct WriteFailure {
    std::string Reason;
    std::filesystem::path File;
    bool Failed() const { return !Reason.empty(); }
};

// Steps 1 and 2 done, step 3 still to come.
struct PendingReplacement {
    std::filesystem::path Journal;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> Moves;  // temporary, target
};

// The journal's name for a process: TESSAROK-<process id>.JNL.
std::string JournalName(long processId);

// Writes the files, all in one folder, as one change. On a refusal or a failed
// write nothing was changed.
WriteFailure WriteFilesTogether(const std::vector<FileReplacement>& files);
WriteFailure WriteFilesTogether(const std::vector<FileReplacement>& files, TemporaryNames& names);

// The two halves of WriteFilesTogether.
WriteFailure PrepareFilesTogether(const std::vector<FileReplacement>& files, TemporaryNames& names,
                                  PendingReplacement& pending);
WriteFailure CommitFilesTogether(const PendingReplacement& pending);

// Finishes the saves in the folder that a process which has ended left between
// steps 2 and 3, and says what it did, a line each (nothing when there was
// nothing to do). A journal that is not one of ours is left as it is.
std::vector<std::string> FinishInterruptedSaves(const std::filesystem::path& folder);

// What every program and tool of the suite does first: finishes the current
// folder's interrupted saves and says so on standard error, after its name.
void FinishInterruptedSavesHere(const char* programName);

}  // namespace tessarok
