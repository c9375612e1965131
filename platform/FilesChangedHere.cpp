#include "platform/FilesChanged.h"

namespace tessarok {

// The files live in the file system itself: the folder's own sync was enough.
void FilesChanged(const std::filesystem::path&) {}

}  // namespace tessarok
