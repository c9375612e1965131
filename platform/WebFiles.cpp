#include <emscripten.h>

#include "platform/FilesChanged.h"

// The page keeps the player's folder in the browser's IndexedDB (web/files.js
// mounts it). The program waits here until the folder has reached it, so that
// a save's completion box never shows before the save would survive a reload.
EM_ASYNC_JS(void, tessarok_store_files, (), {
    if (!Module.storeFiles) return;
    await Module.storeFiles();
});

namespace tessarok {

void FilesChanged(const std::filesystem::path&) { tessarok_store_files(); }

}  // namespace tessarok
