// Feeds arbitrary scripts to the runner's parser. A script is either refused
// with a ScriptError naming a line of the text, or parsed into commands whose
// output names stay plain names inside the output folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/FileReading.h"
#include "platform/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tessarok::Script script;
    try {
        script = tessarok::ParseScript(input);
    } catch (const tessarok::ScriptError& error) {
        if (error.line < 1) std::abort();
        return 0;
    }
    for (const tessarok::ScriptCommand& c : script.commands) {
        if (c.file.empty()) continue;
        if (c.file.find('/') != std::string::npos || c.file == "." || c.file == ".." ||
            tessarok::HasControlCharacter(c.file))
            std::abort();
    }
    return 0;
}
