#include "services/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/FileReading.h"

namespace tessarok {

bool FileExists(const std::string& name) {
    // A file we may read but not write (read-only, or a program running) exists
    // all the same. A folder never counted; O_NONBLOCK keeps a FIFO from waiting
    // for a writer.
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) return false;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool CopyFile(const std::string& source, const std::string& destination) {
    // A FIFO or device as the source must neither hang nor fill the memory.
    const FileContents in = ReadRegularFile(source);
    if (!in.Read) return in.NotOpened;
    std::FILE* out = std::fopen(destination.c_str(), "wb");
    if (out == nullptr) return false;
    bool ok = std::fwrite(in.Bytes.data(), 1, in.Bytes.size(), out) == in.Bytes.size();
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& name) {
    const FileContents file = ReadRegularFile(name);
    if (!file.Read) return std::nullopt;
    const std::string& data = file.Bytes;

    std::vector<std::string> lines;
    size_t at = 0;
    do {
        const size_t end = data.find_first_of("\r\n", at);
        const size_t stop = end == std::string::npos ? data.size() : end;
        lines.push_back(data.substr(at, std::min<size_t>(stop - at, 255)));
        at = stop;
        if (at < data.size() && data[at] == '\r') {
            ++at;
            if (at < data.size() && data[at] == '\n') ++at;
        } else if (at < data.size()) {
            ++at;  // a line feed
        }
    } while (at < data.size());
    return lines;
}

}  // namespace tessarok
