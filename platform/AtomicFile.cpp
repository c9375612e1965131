#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/FilesChanged.h"
#include "platform/FilesTogether.h"

namespace tessarok {
namespace {

// Taken names are skipped; this many in a row means someone is filling the folder.
constexpr int kNameAttempts = 100;

std::string WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        written += static_cast<size_t>(n);
    }
    return {};
}

// Whether the name is one RandomTemporaryNames gives for the target, and the
// process id in it.
bool IsTemporaryOf(const std::string& name, const std::string& targetName, pid_t& pid) {
    const std::string prefix = targetName + ".tmp";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() - dash - 1 != 16) return false;
    if (rest.find_first_not_of("0123456789") != dash) return false;
    if (rest.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos) return false;
    pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    return pid > 0;
}

// A temporary of ours whose process has ended is what an interrupted write
// (the power cut, kill -9) left behind; the next write of that file removes it.
// Saves of several files that were interrupted are finished first, so that no
// temporary they still need is taken for litter.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = FolderOf(target);
    FinishInterruptedSaves(folder);
    const std::string targetName = target.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        pid_t pid = 0;
        if (!IsTemporaryOf(entry->path().filename().string(), targetName, pid)) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(entry->path().c_str());
    }
}

// What the replaced file was, so that the new one is the same to its owner.
struct OldFile {
    bool Exists = false;
    struct stat Status {};
};

// The rename would replace a file its owner made read-only; such a file is
// refused as an ordinary write to it would be. The file's own mode decides, not
// only access(), which says yes to root for any file.
std::string CheckReplaceable(const std::filesystem::path& path, OldFile& old) {
    if (::lstat(path.c_str(), &old.Status) != 0) {
        if (errno == ENOENT) return {};
        return std::strerror(errno);
    }
    old.Exists = true;
    if (S_ISDIR(old.Status.st_mode)) return std::strerror(EISDIR);
    if (S_ISLNK(old.Status.st_mode)) {
        // A link is replaced, not written through; the new file is a plain one.
        old.Exists = false;
        return {};
    }
    if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    if ((old.Status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::strerror(EACCES);
    return {};
}

// The temporary gets the old file's mode and, where we may, its owner, before
// anyone can see it under the target's name.
std::string TakeOverMode(int fd, const OldFile& old) {
    if (!old.Exists) return {};
    if ((old.Status.st_uid != ::geteuid() || old.Status.st_gid != ::getegid()) &&
        ::fchown(fd, old.Status.st_uid, old.Status.st_gid) != 0) {
        // Only root may give a file away; an ordinary user's new file stays theirs.
    }
    if (::fchmod(fd, old.Status.st_mode & 07777) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

bool IsTemporaryName(const std::string& name, const std::string& targetName) {
    pid_t pid = 0;
    return IsTemporaryOf(name, targetName, pid);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    FilesChanged(folder);
}

std::filesystem::path RandomTemporaryNames::Next(const std::filesystem::path& target) {
    std::random_device random;
    const uint64_t number = (static_cast<uint64_t>(random()) << 32) ^ random();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
    std::filesystem::path name = target;
    name += ".tmp" + std::to_string(::getpid()) + "-" + digits;
    return name;
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    RandomTemporaryNames names;
    return WriteFileAtomically(path, bytes, names);
}

std::string WriteTemporaryFor(const std::filesystem::path& target, std::string_view bytes, TemporaryNames& names,
                              std::filesystem::path& temporary) {
    OldFile old;
    if (std::string refusal = CheckReplaceable(target, old); !refusal.empty()) return refusal;
    RemoveStaleTemporaries(target);
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = names.Next(target);
        // O_EXCL fails on any existing name, a link included; O_NOFOLLOW makes
        // sure no link is followed even where O_EXCL were not honoured. A new
        // file gets what the umask allows; a replaced one its old mode below.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, old.Exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST && errno != ELOOP) return std::strerror(errno);
    }
    if (fd < 0) return "no free name for a temporary file beside " + target.string();
    std::string reason = TakeOverMode(fd, old);
    if (reason.empty()) reason = WriteAll(fd, bytes);
    if (reason.empty() && ::fsync(fd) != 0) reason = std::strerror(errno);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (!reason.empty()) ::unlink(temporary.c_str());
    return reason;
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, TemporaryNames& names) {
    std::filesystem::path temporary;
    std::string reason = WriteTemporaryFor(path, bytes, names, temporary);
    if (!reason.empty()) return reason;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return reason;
    }
    SyncFolder(FolderOf(path));
    return {};
}

std::string AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string reason = WriteAll(fd, bytes);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    return reason;
}

}  // namespace tessarok
