#pragma once

#include <filesystem>

namespace tessarok {

// Called whenever a write has renamed or removed files in a folder and has made
// that last on this machine, before the program goes on. A platform that keeps
// the files somewhere besides the file system (the browser's store) copies the
// folder there; on an ordinary file system there is nothing more to do. Each
// build links the one implementation its platform needs.
void FilesChanged(const std::filesystem::path& folder);

}  // namespace tessarok
