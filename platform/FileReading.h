#pragma once

#include <cstddef>
#include <string>

namespace tessarok {

// Scenario, script and settings files are small text; anything larger than this
// is refused unread rather than filling the memory.
constexpr size_t kLargestReadFile = size_t{16} << 20;

// A whole file, or why it could not be had.
struct FileContents {
    bool Read = false;
    // Nothing could be opened under the name (missing, or not permitted); the
    // callers with a message of their own for a file that is not there use it.
    bool NotOpened = false;
    std::string Bytes;
    // What stands in a message after the file's name when Read is false, such as
    // "does not exist" or "is a folder, not a file".
    std::string Problem;
};

// Reads the whole file, refusing anything but a regular file (a folder, FIFO,
// device or socket is named as such), a file over the limit, and a name with a
// NUL byte or other control character. Never waits on a FIFO and never reads
// without end from a device, so it cannot hang or exhaust the memory.
FileContents ReadRegularFile(const std::string& name, size_t limit = kLargestReadFile);

// Whether the name holds a control character (a NUL byte included), which no
// name we read or write may hold: the system would see a different name.
bool HasControlCharacter(const std::string& name);

// The name as a message shows it, control characters written as \xNN.
std::string ShownName(const std::string& name);

}  // namespace tessarok
