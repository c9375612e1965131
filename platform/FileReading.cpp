#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessarok {
namespace {

FileContents Refused(std::string problem, bool notOpened = false) {
    FileContents result;
    result.NotOpened = notOpened;
    result.Problem = std::move(problem);
    return result;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO (named pipe), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

std::string TooLarge(size_t limit) {
    return limit % (size_t{1} << 20) == 0 ? "is larger than " + std::to_string(limit >> 20) + " MiB"
                                           : "is larger than " + std::to_string(limit) + " bytes";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool HasControlCharacter(const std::string& name) {
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

std::string ShownName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

FileContents ReadRegularFile(const std::string& name, size_t limit) {
    if (name.empty()) return Refused("has no name", true);
    if (HasControlCharacter(name)) return Refused("has a control character in its name", true);
    // O_NONBLOCK: opening a FIFO must not wait for a writer. What was opened is
    // then looked at, so a link to a device is refused as the device it is.
    const Descriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int reason = errno;
        if (reason == ENOENT || reason == ENOTDIR) return Refused("does not exist", true);
        // A socket (and a device without its driver) cannot be opened at all; the
        // system's "No such device or address" would not tell the user what it is.
        struct stat info {};
        if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return Refused(KindOf(info.st_mode));
        return Refused(std::string("cannot be opened (") + std::strerror(reason) + ")", true);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return Refused(KindOf(info.st_mode));
    if (static_cast<unsigned long long>(info.st_size) > limit) return Refused(TooLarge(limit));

    FileContents result;
    // The file may grow while we read: read no more than one byte past the limit.
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (got == 0) break;
        result.Bytes.append(block, static_cast<size_t>(got));
        if (result.Bytes.size() > limit) return Refused(TooLarge(limit));
    }
    result.Read = true;
    return result;
}

}  // namespace tessarok
