#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/Letters.h"  // UpperCase

namespace tessarok {

// True when the file can be opened for reading, whether or not it could be
// written; a folder or any failure counts as missing.
bool FileExists(const std::string& name);

// Copies the source over the destination (created or truncated); nothing when
// the source does not exist or cannot be opened. Returns false when the copy
// failed, or the source is no regular file (a folder, FIFO or device).
bool CopyFile(const std::string& source, const std::string& destination);

// The lines of a text file, ended by CR LF, LF or CR. At least one line is read,
// so an empty file gives one empty line; a line end after the last line does not
// make another. Lines longer than 255 characters are cut to their first 255.
// Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& name);

}  // namespace tessarok
