#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

}  // namespace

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

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, TemporaryNames& names) {
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = names.Next(path);
        // O_EXCL fails on any existing name, a link included; O_NOFOLLOW makes
        // sure no link is followed even where O_EXCL were not honoured.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST && errno != ELOOP) return std::strerror(errno);
    }
    if (fd < 0) return "no free name for a temporary file beside " + path.string();
    std::string reason = WriteAll(fd, bytes);
    if (reason.empty() && ::fsync(fd) != 0) reason = std::strerror(errno);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (reason.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) ::unlink(temporary.c_str());
    return reason;
}

std::string AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string reason = WriteAll(fd, bytes);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    return reason;
}

}  // namespace tessarok
